// The pieces the class system's kept blocks are cut from.
//
// Blocks of one size class are cut in address order from pieces of 64 KiB,
// so that the instances a crowd makes in one go sit side by side rather than
// wherever the heap has room. A piece is aligned to its size and starts with
// a header, which a block finds from its own address; the header counts the
// piece's blocks in use and holds those given back. A thread cuts each class
// from a piece of its own and counts the part it has not cut yet among the
// free blocks it keeps (at most KeptObjectBlocks::kMostKeptBytes); what it
// cannot keep, and everything it keeps when it ends, goes back to the pieces.
// A block may go back on any thread, whichever thread cut it.
//
// A piece whose every block is back goes to the heap at once. Blocks back in
// a piece still in use are handed out again before a new piece of their
// class is made, so the pieces of a class hold at most the most blocks of it
// ever in use or kept at one time, rounded up to whole pieces, plus the piece
// each thread is cutting. The pieces are shared under one lock a class, taken
// only when a thread needs another piece or gives blocks back; taking a kept
// block and keeping a freed one touch nothing but the thread's own lists.
//
// These functions do the work for the thread's own lists in Class.cpp; they
// take the lists as arguments so that tests can stand in for several threads,
// and they work whatever kKeepObjectBlocks says.
#pragma once

#include <cstddef>

#include "core/base/Class.h"

namespace core::detail {

struct ObjectPiece;  // a piece's header

inline constexpr size_t kObjectPieceBytes = size_t(64) << 10;

// The piece each class's next new blocks are cut from, for one thread.
struct ObjectPieceCutting {
  ObjectPiece* pieces[KeptObjectBlocks::kClasses];
};

// A block of class c ((c + 1) * kGrain bytes): a kept one, else one cut from a piece.
void* takeObjectBlock(KeptObjectBlocks& kept, ObjectPieceCutting& cutting, size_t c);
// Keeps a freed block of class c, or gives it back to its piece when the
// lists are full or closed.
void keepObjectBlock(KeptObjectBlocks& kept, void* block, size_t c) noexcept;
// Gives every kept block and every piece being cut back, as a thread does
// when it ends; the lists keep nothing afterwards.
void closeObjectBlocks(KeptObjectBlocks& kept, ObjectPieceCutting& cutting) noexcept;

// For tests: the pieces of class c, and those among them that wait with
// blocks to hand out.
struct ObjectPieceCounts {
  size_t pieces = 0;
  size_t waiting = 0;
};
ObjectPieceCounts objectPieceCounts(size_t c);
// For tests: how many blocks one piece of class c holds.
size_t objectPieceBlocks(size_t c);

}  // namespace core::detail
