// Runs independent jobs on all cores. The first failure is rethrown once every job is done.
#pragma once

#include <cstddef>
#include <functional>

namespace assetgen {

void ParallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace assetgen
