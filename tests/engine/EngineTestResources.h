#pragma once

#include "EngineResources.h"

namespace quorvane::engine::test {

// The engine's data, loaded once per test binary from the installed packages.
const EngineResources &resources();

} // namespace quorvane::engine::test
