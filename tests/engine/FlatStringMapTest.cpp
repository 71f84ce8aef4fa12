#include "FlatStringMap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace quorvane::engine;

// Enough keys to grow a table started small several times, with prefixes stored as views into
// their word's bytes, as the jieba dictionary does.
TEST(FlatStringMap, findsEveryKeyAfterGrowingAndSharedPrefixes)
{
    FlatStringMap<std::uint32_t> map;
    map.reset(4, 8); // far too small: the table and the key text must grow
    std::map<std::string, std::uint32_t> expected;
    for (std::uint32_t i = 0; i < 20000; ++i) {
        const std::string word = "w" + std::to_string(i * 7919u) + "/" + std::to_string(i);
        bool fresh = false;
        map.insert(word, &fresh) = i;
        ASSERT_TRUE(fresh) << word;
        expected[word] = i;
        // Its first four bytes as a key of its own, sharing the bytes just appended.
        const std::string_view prefix(word.data(), 4);
        bool newPrefix = false;
        std::uint32_t &p =
            map.insertStored(map.text().size() - word.size(), 4, map.hashOf(prefix), &newPrefix);
        if (newPrefix) {
            p = 1000000 + i;
            expected[std::string(prefix)] = p;
        }
    }
    bool fresh = true;
    EXPECT_EQ(map.insert("w0/0", &fresh), 0u);
    EXPECT_FALSE(fresh) << "a key inserted again is found, not added";
    EXPECT_EQ(map.size(), expected.size());
    for (const auto &[key, value] : expected) {
        const std::uint32_t *found = map.find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    std::size_t visited = 0;
    map.forEach([&](std::string_view key, std::uint32_t value) {
        ++visited;
        EXPECT_EQ(expected.at(std::string(key)), value);
    });
    EXPECT_EQ(visited, expected.size());
    for (const char *missing : {"", "w", "w0", "w0/00", "x0/0", "w0/0 "})
        EXPECT_EQ(map.find(missing), nullptr) << missing;
}

TEST(FlatStringMap, refusesEmptyAndOverlongKeys)
{
    FlatStringMap<int> map;
    EXPECT_THROW(map.insert(""), std::length_error);
    EXPECT_THROW(map.insert(std::string(FlatStringMap<int>::kMaxKeyLength + 1, 'a')), std::length_error);
    map.insert(std::string(FlatStringMap<int>::kMaxKeyLength, 'a')) = 3;
    EXPECT_EQ(*map.find(std::string(FlatStringMap<int>::kMaxKeyLength, 'a')), 3);
    EXPECT_EQ(map.find(std::string(FlatStringMap<int>::kMaxKeyLength + 1, 'a')), nullptr);
}
