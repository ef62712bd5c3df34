// Sound and display drivers write their own complaints to the process's error
// output while SDL tries them ("ALSA lib ... cannot find card", "XDG_RUNTIME_DIR
// is invalid"): a machine without sound would greet the player with a page of
// them. While one of these tries runs, the error output is held back; when it
// worked the held text is passed on, when it failed it is dropped and the
// caller says what failed in one line of its own.
//
//   HeldErrorOutput held;
//   if (!tryTheDriver()) { held.drop(); log("no sound device: ..."); }
//   // otherwise the destructor passes the held text on
#pragma once

#include <cstdio>

namespace sdl {

class HeldErrorOutput {
 public:
  HeldErrorOutput();
  ~HeldErrorOutput();
  HeldErrorOutput(const HeldErrorOutput&) = delete;
  HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;

  // Stops holding and forgets what was held.
  void drop() { finish(false); }
  // Stops holding and passes on what was held.
  void release() { finish(true); }

 private:
  void finish(bool passOn);
  int saved_ = -1;        // the error output itself, while held
  std::FILE* held_ = nullptr;
};

}  // namespace sdl
