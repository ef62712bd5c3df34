// BlockPtr: the owner of a block an object makes on its first write (the
// rarely written fields of an object, an actor or a player). Its deletion is
// a call into the block's own source file, to the dropBlock overload that
// the block's class declares as a friend, so that an object's destructor,
// which nearly always finds no block, stays small enough for the compiler to
// make it part of the destructors of the classes built on it.
#pragma once

#include <memory>

template <class T>
struct DropBlock {
  void operator()(T* block) const { dropBlock(block); }
};

template <class T>
using BlockPtr = std::unique_ptr<T, DropBlock<T>>;

// A fresh block, its fields at the values their initialisers give.
template <class T>
BlockPtr<T> makeBlock() {
  return BlockPtr<T>(new T());
}
