// Where nodes live. Nodes are made and freed all through a session (windows,
// lists, effects), and a frame walks the nodes of a scene over and over: left
// to the general heap, nodes made late in a session land wherever earlier
// objects left holes, scattered over many pages among other objects. So
// nodes come from blocks of their own, in classes of 64 bytes, and a new node
// takes the free place of lowest address among the blocks of its class: the
// nodes a screen makes together lie side by side, in the order they were made,
// whatever the heap's history. Nodes larger than the largest class go to the
// heap. Under the address sanitizer every node goes to the heap, so that the
// sanitizer sees each one come and go.
#pragma once

#include <cstddef>

namespace engine::detail {

// A place for a node of `bytes` bytes, aligned to 64 bytes (a node's own
// alignment; no kind of node asks for more).
void* allocateNodeBlock(std::size_t bytes);
// Gives back a place allocateNodeBlock made for the same size.
void freeNodeBlock(void* block, std::size_t bytes) noexcept;

// Whether nodes come from the blocks at all (not under the sanitizer).
bool nodesHaveOwnBlocks();
// Blocks of nodes currently held (tests and diagnostics).
std::size_t nodeBlocksHeld();

}  // namespace engine::detail
