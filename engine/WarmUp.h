#pragma once

#include <memory>

namespace quorvane::engine {

class EngineResources;

// The first request after start should cost what later ones do: runs each path once on short
// English and Chinese texts, so that whatever is built on first use, and the pages of the
// tables, are in place before the data counts as loaded. Paths whose data is missing are skipped
// by the service's own checks.
void warmUp(const std::shared_ptr<const EngineResources> &resources);

} // namespace quorvane::engine
