// The build settings common to every build. Code reads settings only through
// Config, which falls back to these defaults for every key it does not set.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/base/Value.h"

class ConfigBase {
 public:
  // The default record, made once and never changed.
  static std::shared_ptr<const core::Table> defaults();
  // One default (nil when ConfigBase does not set the key).
  static core::Value get(std::string_view key);

  // Where the client may write (the engine's writable path); DownloadPath and
  // ReleasePath are made from it. Set by the platform before the settings load.
  static void setWritablePath(std::string path);
  static const std::string& writablePath();
};
