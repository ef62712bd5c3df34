// The node trees' epoch: it moves on at every change of any tree's shape (a
// child added or removed, a child added under a name, a node in a tree
// renamed), so what a search found in a tree stands while the epoch has not
// moved. Trees are built and changed on the main thread.
#pragma once

#include <cstdint>

namespace engine {

inline std::uint64_t treeEpochCounter = 0;
inline std::uint64_t treeEpoch() { return treeEpochCounter; }

}  // namespace engine
