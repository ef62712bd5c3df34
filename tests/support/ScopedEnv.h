// Environment variables set (or removed) for one scope, restored after it.
//
//   testhost::ScopedEnv env({{"SDL_AUDIODRIVER", "alsa"}, {"DISPLAY", std::nullopt}});
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testhost {

// Saves each variable's old value before changing it, and the destructor puts those values back.
// The environment belongs to the whole process, so overlapping scopes must end in reverse order.
class ScopedEnv {
 public:
  using Setting = std::pair<std::string, std::optional<std::string>>;  // nullopt: removed
  explicit ScopedEnv(const std::vector<Setting>& settings) {
    for (const auto& [name, value] : settings) {
      const char* old = std::getenv(name.c_str());
      // Copied into a string because a later setenv may invalidate getenv's pointer.
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      apply(name, value);
    }
  }
  ~ScopedEnv() {
    // Backwards, for repeated names: with A unset, {A,1},{A,2} saves unset, then 1; undoing 1
    // first leaves A unset.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) apply(it->first, it->second);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  static void apply(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name.c_str());
    }
  }
  std::vector<Setting> saved_;
};

}  // namespace testhost
