/*
 * Loads the engine's data once, from environment paths, for all tests.
 */
#include "EngineTestResources.h"

namespace quorvane::engine::test {

const EngineResources &resources()
{
    static const auto loaded = EngineResources::load(DataPaths::fromEnvironment());
    return *loaded;
}

} // namespace quorvane::engine::test
