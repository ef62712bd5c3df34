#include "core/base/Class.h"

#include "core/base/ObjectPieces.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace core {

namespace detail {

constinit thread_local KeptObjectBlocks keptObjectBlocks{};

namespace {

constinit thread_local ObjectPieceCutting thisThreadCutting{};

using K = KeptObjectBlocks;
constexpr size_t kGrain = K::kGrain;
constexpr size_t kLargestKept = K::kLargestKept;
constexpr size_t kClasses = K::kClasses;
constexpr size_t kMostKeptBytes = K::kMostKeptBytes;
constexpr size_t kPieceBytes = kObjectPieceBytes;
constexpr bool kKeepBlocks = kKeepObjectBlocks;
using FreeBlock = K::FreeBlock;
// This thread's blocks and pieces (functions: a reference made once would
// name the first thread's).
inline KeptObjectBlocks& kept() { return keptObjectBlocks; }
inline ObjectPieceCutting& cutting() { return thisThreadCutting; }

// Gives a block back to the heap, with its size where the compiler passes
// sizes to the heap (clang leaves sized deletion off unless asked).
inline void heapFree(void* block, size_t bytes) noexcept {
#if defined(__cpp_sized_deallocation)
  ::operator delete(block, bytes);
#else
  (void)bytes;
  ::operator delete(block);
#endif
}

constexpr size_t blockBytes(size_t c) { return (c + 1) * kGrain; }

}  // namespace

// The header at the start of every piece; its blocks follow it. Every field
// but `uncut` is read and written under its class's lock; `uncut` belongs to
// the thread cutting the piece while one does, and to the lock otherwise.
struct ObjectPiece {
  FreeBlock* returned;   // blocks given back and not handed out again
  ObjectPiece* prev;     // the class's list of pieces with blocks to hand out
  ObjectPiece* next;
  uint32_t uncut;        // offset of the first block never cut
  uint32_t limit;        // offset past the last block
  int32_t out;           // blocks handed out and not given back, less the cutter's
  uint32_t cutNow;       // blocks the cutter has cut since it took the piece
  uint32_t returnedCount;
  bool beingCut;         // a thread cuts its new blocks from it
  bool listed;           // on the class's list
};

namespace {

// The header takes one cache line, so that blocks of whole lines start on one.
constexpr size_t kHeaderBytes = 64;
static_assert(sizeof(ObjectPiece) <= kHeaderBytes);
static_assert(kHeaderBytes % alignof(std::max_align_t) == 0);
static_assert(kPieceBytes <= UINT32_MAX);

constexpr uint32_t piecePast(size_t c) {
  return uint32_t(kHeaderBytes + (kPieceBytes - kHeaderBytes) / blockBytes(c) * blockBytes(c));
}

inline ObjectPiece* pieceOf(void* block) {
  return reinterpret_cast<ObjectPiece*>(reinterpret_cast<uintptr_t>(block) & ~uintptr_t(kPieceBytes - 1));
}

// The pieces of one class, shared by every thread.
struct PieceClass {
  std::mutex lock;
  ObjectPiece* listed = nullptr;  // pieces with blocks to hand out that nobody cuts
  size_t pieces = 0;
  size_t waiting = 0;
};
constinit PieceClass pieceClasses[kClasses];

// How many blocks a piece can still hand out.
inline size_t available(const ObjectPiece* p, size_t c) {
  return p->returnedCount + (p->limit - p->uncut) / blockBytes(c);
}

void link(PieceClass& pc, ObjectPiece* p) {
  p->prev = nullptr;
  p->next = pc.listed;
  if (pc.listed) pc.listed->prev = p;
  pc.listed = p;
  p->listed = true;
  ++pc.waiting;
}

void unlink(PieceClass& pc, ObjectPiece* p) {
  if (p->prev) p->prev->next = p->next;
  else pc.listed = p->next;
  if (p->next) p->next->prev = p->prev;
  p->prev = p->next = nullptr;
  p->listed = false;
  --pc.waiting;
}

// After blocks came back or a cutter let the piece go: the piece goes to the
// heap once every block is back, or waits on the list with what it can hand
// out. Returns the piece to free once the lock is let go.
ObjectPiece* settleLocked(PieceClass& pc, ObjectPiece* p, size_t c) {
  if (p->beingCut) return nullptr;
  if (p->out == 0) {
    if (p->listed) unlink(pc, p);
    --pc.pieces;
    return p;
  }
  if (!p->listed && available(p, c) != 0) link(pc, p);
  return nullptr;
}

void freePiece(ObjectPiece* p) noexcept { ::operator delete(p, std::align_val_t(kPieceBytes)); }

ObjectPiece* newPiece(size_t c) {
  void* room = ::operator new(kPieceBytes, std::align_val_t(kPieceBytes));
  ObjectPiece* p = static_cast<ObjectPiece*>(room);
  p->returned = nullptr;
  p->prev = p->next = nullptr;
  p->uncut = uint32_t(kHeaderBytes);
  p->limit = piecePast(c);
  p->out = 0;
  p->cutNow = 0;
  p->returnedCount = 0;
  p->beingCut = false;
  p->listed = false;
  return p;
}

// Lets the piece the thread cuts class c from go: its uncut rest stays in it.
void letGo(KeptObjectBlocks& k, ObjectPieceCutting& cut, size_t c) noexcept {
  ObjectPiece* p = cut.pieces[c];
  if (!p) return;
  cut.pieces[c] = nullptr;
  k.keptBytes -= (p->limit - p->uncut);
  PieceClass& pc = pieceClasses[c];
  ObjectPiece* gone;
  {
    std::lock_guard<std::mutex> hold(pc.lock);
    p->out += int32_t(p->cutNow);
    p->cutNow = 0;
    p->beingCut = false;
    gone = settleLocked(pc, p, c);
  }
  if (gone) freePiece(gone);
}

// Hands one block out of a listed piece (under the lock).
void* handOutLocked(PieceClass& pc, ObjectPiece* p, size_t c) {
  void* b;
  if (FreeBlock* r = p->returned) {
    p->returned = r->next;
    --p->returnedCount;
    b = r;
  } else {
    b = reinterpret_cast<char*>(p) + p->uncut;
    p->uncut += uint32_t(blockBytes(c));
  }
  ++p->out;
  if (available(p, c) == 0) unlink(pc, p);
  return b;
}

// Gives blocks of class c back to their pieces, `first` linked to the rest.
void giveBack(FreeBlock* first, size_t c) noexcept {
  if (!first) return;
  PieceClass& pc = pieceClasses[c];
  std::unique_lock<std::mutex> hold(pc.lock);
  for (FreeBlock* b = first; b;) {
    FreeBlock* next = b->next;
    ObjectPiece* p = pieceOf(b);
    b->next = p->returned;
    p->returned = b;
    ++p->returnedCount;
    --p->out;
    if (ObjectPiece* gone = settleLocked(pc, p, c)) {
      hold.unlock();
      freePiece(gone);
      hold.lock();
    }
    b = next;
  }
}

}  // namespace

void* takeObjectBlock(KeptObjectBlocks& k, ObjectPieceCutting& cut, size_t c) {
  const size_t size = blockBytes(c);
  if (FreeBlock* b = k.heads[c]) {
    k.heads[c] = b->next;
    k.keptBytes -= size;
    return b;
  }
  if (ObjectPiece* p = cut.pieces[c]) {
    if (p->uncut < p->limit) {
      void* b = reinterpret_cast<char*>(p) + p->uncut;
      p->uncut += uint32_t(size);
      ++p->cutNow;
      k.keptBytes -= size;
      return b;
    }
    letGo(k, cut, c);
  }
  // Another piece to cut from: one with blocks back first (those become this
  // thread's kept blocks: its list of the class is empty here), else a new
  // one. A thread that keeps all it may already, or is ending, takes a single
  // block and no piece.
  const bool mayHold = !k.closed;
  PieceClass& pc = pieceClasses[c];
  {
    std::lock_guard<std::mutex> hold(pc.lock);
    if (ObjectPiece* p = pc.listed) {
      if (!mayHold || k.keptBytes + available(p, c) * size > kMostKeptBytes) return handOutLocked(pc, p, c);
      unlink(pc, p);
      p->beingCut = true;
      k.keptBytes += available(p, c) * size;
      p->out += int32_t(p->returnedCount);
      k.heads[c] = p->returned;
      p->returned = nullptr;
      p->returnedCount = 0;
      cut.pieces[c] = p;
    }
  }
  if (!cut.pieces[c]) {
    ObjectPiece* p = newPiece(c);
    if (!mayHold || k.keptBytes + (p->limit - p->uncut) > kMostKeptBytes) {
      std::lock_guard<std::mutex> hold(pc.lock);
      ++pc.pieces;
      link(pc, p);
      return handOutLocked(pc, p, c);
    }
    p->beingCut = true;
    k.keptBytes += p->limit - p->uncut;
    {
      std::lock_guard<std::mutex> hold(pc.lock);
      ++pc.pieces;
    }
    cut.pieces[c] = p;
  }
  return takeObjectBlock(k, cut, c);
}

void keepObjectBlock(KeptObjectBlocks& k, void* block, size_t c) noexcept {
  const size_t size = blockBytes(c);
  FreeBlock* b = static_cast<FreeBlock*>(block);
  if (k.closed || k.keptBytes + size > kMostKeptBytes) {
    b->next = nullptr;
    giveBack(b, c);
    return;
  }
  b->next = k.heads[c];
  k.heads[c] = b;
  k.keptBytes += size;
}

void closeObjectBlocks(KeptObjectBlocks& k, ObjectPieceCutting& cut) noexcept {
  k.closed = true;
  for (size_t c = 0; c < kClasses; ++c) {
    FreeBlock* first = k.heads[c];
    k.heads[c] = nullptr;
    giveBack(first, c);
    letGo(k, cut, c);
  }
  k.keptBytes = 0;
}

ObjectPieceCounts objectPieceCounts(size_t c) {
  PieceClass& pc = pieceClasses[c];
  std::lock_guard<std::mutex> hold(pc.lock);
  return {pc.pieces, pc.waiting};
}

size_t objectPieceBlocks(size_t c) { return (piecePast(c) - kHeaderBytes) / blockBytes(c); }

namespace {

// Gives the thread's kept blocks back when it ends.
struct Drainer {
  ~Drainer() { closeObjectBlocks(kept(), cutting()); }
};

void armDrainer() {
  thread_local Drainer drainer;
  (void)drainer;
  kept().drainerArmed = true;
}

}  // namespace

void* allocateObjectBlockSlow(size_t bytes) {
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) return ::operator new(bytes);
  const size_t c = (bytes - 1) / kGrain;
  // A thread that cuts pieces gives their rest back when it ends.
  if (!kept().drainerArmed && !kept().closed) armDrainer();
  return takeObjectBlock(kept(), cutting(), c);
}

void freeObjectBlockSlow(void* block, size_t bytes) noexcept {
  if (!block) return;
  if (!kKeepBlocks || bytes == 0 || bytes > kLargestKept) {
    heapFree(block, bytes);
    return;
  }
  const size_t c = (bytes - 1) / kGrain;
  if (!kept().drainerArmed && !kept().closed) {
    try {
      armDrainer();
    } catch (...) {
      FreeBlock* b = static_cast<FreeBlock*>(block);
      b->next = nullptr;
      giveBack(b, c);
      return;
    }
  }
  keepObjectBlock(kept(), block, c);
}

}  // namespace detail

bool iskindof(const Object* obj, std::string_view name) {
  if (!obj) return false;
  for (const ClassInfo* c = &obj->classInfo(); c; c = c->super) {
    if (c->name == name) return true;
  }
  return false;
}

Value ownClassValue(const ClassInfo& cls, std::string_view name) { return cls.values.get(name); }

Value classValue(const ClassInfo& cls, std::string_view name) {
  for (const ClassInfo* c = &cls; c; c = c->super) {
    if (c->values.has(name)) return c->values.get(name);
  }
  return Value();
}

}  // namespace core
