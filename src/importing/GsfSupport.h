#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

typedef struct _GsfInput GsfInput;
typedef struct _GsfInfile GsfInfile;

// Small helpers around libgsf: one-time initialisation, ownership of its objects and
// bounded reads of container members.
namespace GsfSupport {

void ensureInitialised();

struct Unref {
    void operator()(void *object) const;
};
template <typename T> using Ptr = std::unique_ptr<T, Unref>;

// A read-only input over `bytes`, which must outlive it.
Ptr<GsfInput> memoryInput(const QByteArray &bytes);
// The member at `path` ("word/document.xml"), descending through folders.
Ptr<GsfInput> child(GsfInfile *container, const QByteArray &path);
// The whole member, or nothing when it is larger than `cap` or cannot be read.
std::optional<QByteArray> readAll(GsfInput *input, qint64 cap);

} // namespace GsfSupport
