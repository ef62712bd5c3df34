// Fuzz target: skin text either becomes a checked tree of widget
// descriptions or is refused with a SkinError; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/qv/SkinDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    qv::SkinDocument doc = qv::parseSkin(text, "ui/fuzz.ui");
    if (doc.root.kind.empty()) __builtin_trap();
  } catch (const qv::SkinError&) {
  }
  return 0;
}
