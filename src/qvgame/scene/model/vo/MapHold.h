#pragma once

#include <memory>

class SceneInfoVo;

// An object's hold on the map information it marks its block in. It keeps the
// information alive exactly as a shared reference would, but the holders are
// counted in the information itself with a plain count: the first holder takes
// the one shared reference for them all and the last gives it back. An actor's
// making and ending thus change no atomic count; objects are made, marked and
// ended on the scene thread only.
class MapHold {
 public:
  MapHold() = default;
  MapHold(const MapHold& other) : info_(other.info_) {
    if (info_) join();
  }
  MapHold& operator=(const MapHold& other) {
    if (info_ != other.info_) {
      reset();
      info_ = other.info_;
      if (info_) join();
    }
    return *this;
  }
  ~MapHold() { reset(); }

  // Holds `info` (nothing when null), letting go of what was held before.
  // Inline, beside SceneInfoVo (SceneInfoVo.h), whose count it reads: every
  // actor's add takes its hold in its first block mark.
  inline void hold(const std::shared_ptr<SceneInfoVo>& info);
  inline MapHold& operator=(const std::shared_ptr<SceneInfoVo>& info);
  void reset() {
    if (info_) leave();
  }

  SceneInfoVo* get() const { return info_; }
  SceneInfoVo* operator->() const { return info_; }
  explicit operator bool() const { return info_ != nullptr; }

 private:
  void join();
  void leave();

  SceneInfoVo* info_ = nullptr;
};
