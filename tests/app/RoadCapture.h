// What the renderer draws now, as a PNG under the build's captures/roads, for
// a reader to look at what a road's player sees. Without SDL nothing is drawn.
#pragma once

#include <filesystem>
#include <string>

#include "support/ScreenCapture.h"

namespace apptest {

// The file written, or "" when none was.
inline std::string roadCapture(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::path(CLIENT_BINARY_DIR) / "captures" / "roads";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / (name + ".png")).string();
  return testhost::drawScreenPng(path) ? path : "";
}

}  // namespace apptest
