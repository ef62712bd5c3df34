// A published object looked up by name once and remembered until the globals
// change (Globals::version() moves): for lookups asked on hot paths, such as
// on every scene object's add or removal. Each thread keeps its own.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/Globals.h"

namespace game {

template <class T>
class RememberedGlobal {
 public:
  explicit constexpr RememberedGlobal(const char* name) : name_(name) {}

  // What Globals::instance().as<T>(name) gives now.
  T* get() {
    const uint64_t now = Globals::version();
    if (now != version_) {
      found_ = Globals::instance().as<T>(name_);
      version_ = now;
    }
    return found_;
  }

 private:
  const char* name_;
  uint64_t version_ = ~uint64_t(0);
  T* found_ = nullptr;
};

}  // namespace game
