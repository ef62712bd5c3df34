// Times one named section of work at a time in processor time and warns when
// a section takes longer than a 30th of a second. Callers open sections only
// when the build settings Debug and ProfilerEnabled are both on.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/base/Class.h"

namespace core {

class Profiler : public Object {
  CLIENT_CLASS(Profiler, Object, "core.Profiler")

 public:
  // Shows a message box: title, text (the tip service's showMessage).
  using MessageHook = std::function<void(const std::string& title, const std::string& text)>;

  // The profiler of this run (the game object's Profiler).
  static Profiler& instance();

  // Opens a section; one opened while another is open replaces it.
  void beginFrame(const std::string& name);
  // Closes the section: a section slower than 1/30 s is shown and logged,
  // once the tip service exists.
  void endFrame();

  // Installed by the tip service once it exists; until then slow sections
  // are neither shown nor logged.
  void setMessageHook(MessageHook hook) { message_ = std::move(hook); }

  const std::string& sectionName() const { return name_; }
  bool hasSection() const { return start_.has_value(); }

  // Runs work, inside a section of this name when the build profiles (Debug
  // and ProfilerEnabled both on); the section closes however work ends.
  static void timed(const std::string& section, const std::function<void()>& work);

  static constexpr double kSlowSeconds = 1.0 / 30.0;
  // The warning text for a slow section.
  static std::string slowText(double seconds, const std::string& name);

 private:
  std::string name_;
  std::optional<double> start_;
  MessageHook message_;
};

}  // namespace core
