/*
 * Points the process's error descriptor at a temporary file, then puts the saved one back and
 * copies or discards what gathered there.
 */
#include "platform/sdl/HeldErrorOutput.h"

#include <unistd.h>

namespace sdl {

HeldErrorOutput::HeldErrorOutput() {
  std::fflush(stderr);
  held_ = std::tmpfile();
  if (!held_) return;  // nothing held: the complaints go out as they come
  saved_ = ::dup(STDERR_FILENO);
  if (saved_ < 0 || ::dup2(::fileno(held_), STDERR_FILENO) < 0) {
    if (saved_ >= 0) ::close(saved_);
    saved_ = -1;
    std::fclose(held_);
    held_ = nullptr;
  }
}

HeldErrorOutput::~HeldErrorOutput() { finish(true); }

void HeldErrorOutput::finish(bool passOn) {
  // Null once finished, so the destructor does nothing after drop() or release().
  if (!held_) return;
  // Flushed before the switch back, so text still buffered in stderr lands in the held file.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
  saved_ = -1;
  if (passOn) {
    std::rewind(held_);
    char buf[4096];
    while (size_t n = std::fread(buf, 1, sizeof buf, held_)) {
      if (::write(STDERR_FILENO, buf, n) < 0) break;
    }
  }
  std::fclose(held_);
  held_ = nullptr;
}

}  // namespace sdl
