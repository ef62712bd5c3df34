#include "platform/engine/NodeMemory.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnBlocks = false;
#else
constexpr bool kOwnBlocks = true;
#endif
#else
constexpr bool kOwnBlocks = true;
#endif

constexpr std::size_t kAlign = 64;
// Blocks are aligned to their size, so a place finds its block from its own
// address.
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::size_t kClasses = 32;  // places of 64, 128, ... 2048 bytes
constexpr std::size_t kLargest = kClasses * kAlign;
constexpr std::size_t kWords = kBlockBytes / kAlign / 64;

struct Block {
  std::uint64_t free[kWords];  // a set bit: that place is free
  std::uint32_t places;
  std::uint32_t freePlaces;
  std::uint32_t placeBytes;
};
constexpr std::size_t kFirst = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;

struct Class {
  std::vector<Block*> blocks;     // by address
  std::size_t firstWithRoom = 0;  // no block before this one has a free place
  std::size_t empty = 0;          // blocks with every place free
};

struct Store {
  std::mutex mutex;
  Class classes[kClasses];
  std::size_t held = 0;
};

Store& store() {
  // Never destroyed: nodes freed during static destruction still come back.
  static Store* s = new Store();
  return *s;
}

Block* newBlock(std::size_t placeBytes) {
  auto* b = new (::operator new(kBlockBytes, std::align_val_t{kBlockBytes})) Block{};
  b->placeBytes = static_cast<std::uint32_t>(placeBytes);
  b->places = static_cast<std::uint32_t>((kBlockBytes - kFirst) / placeBytes);
  b->freePlaces = b->places;
  for (std::uint32_t p = 0; p < b->places; ++p) b->free[p / 64] |= std::uint64_t{1} << (p % 64);
  return b;
}

void freeBlock(Block* b) noexcept { ::operator delete(b, std::align_val_t{kBlockBytes}); }

bool ownPlace(std::size_t bytes) { return kOwnBlocks && bytes > 0 && bytes <= kLargest; }

std::size_t indexOf(const Class& k, const Block* b) {
  return static_cast<std::size_t>(
      std::lower_bound(k.blocks.begin(), k.blocks.end(), b, std::less<const Block*>{}) - k.blocks.begin());
}

}  // namespace

void* allocateNodeBlock(std::size_t bytes) {
  if (!ownPlace(bytes)) return ::operator new(bytes, std::align_val_t{kAlign});
  const std::size_t c = (bytes - 1) / kAlign;
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  Class& k = s.classes[c];
  std::size_t i = k.firstWithRoom;
  while (i < k.blocks.size() && k.blocks[i]->freePlaces == 0) ++i;
  if (i == k.blocks.size()) {
    // Every block of the class is full: a new one, in its place by address.
    Block* b = newBlock((c + 1) * kAlign);
    i = indexOf(k, b);
    try {
      k.blocks.insert(k.blocks.begin() + static_cast<std::ptrdiff_t>(i), b);
    } catch (...) {
      freeBlock(b);
      throw;
    }
    ++k.empty;
    ++s.held;
  }
  k.firstWithRoom = i;
  Block* b = k.blocks[i];
  if (b->freePlaces == b->places) --k.empty;
  std::size_t w = 0;
  while (b->free[w] == 0) ++w;
  const std::size_t place = w * 64 + static_cast<std::size_t>(std::countr_zero(b->free[w]));
  b->free[w] &= b->free[w] - 1;
  --b->freePlaces;
  return reinterpret_cast<char*>(b) + kFirst + place * b->placeBytes;
}

void freeNodeBlock(void* block, std::size_t bytes) noexcept {
  if (!block) return;
  if (!ownPlace(bytes)) {
    ::operator delete(block, std::align_val_t{kAlign});
    return;
  }
  auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{kBlockBytes - 1});
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  const std::size_t place =
      static_cast<std::size_t>(static_cast<char*>(block) - reinterpret_cast<char*>(b) - kFirst) / b->placeBytes;
  b->free[place / 64] |= std::uint64_t{1} << (place % 64);
  ++b->freePlaces;
  Class& k = s.classes[b->placeBytes / kAlign - 1];
  const std::size_t i = indexOf(k, b);
  if (i < k.firstWithRoom) k.firstWithRoom = i;
  if (b->freePlaces < b->places) return;
  // One empty block per class is kept for the next nodes; the others go
  // back to the heap.
  if (k.empty == 0) {
    ++k.empty;
    return;
  }
  k.blocks.erase(k.blocks.begin() + static_cast<std::ptrdiff_t>(i));
  --s.held;
  freeBlock(b);
}

bool nodesHaveOwnBlocks() { return kOwnBlocks; }

std::size_t nodeBlocksHeld() {
  Store& s = store();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.held;
}

}  // namespace engine::detail
