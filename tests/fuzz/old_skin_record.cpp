// Fuzz target: a skin record of the older panel layer either becomes a
// checked tree of controls or is refused with a platform::Error.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/oldui/SkinRecord.h"
#include "platform/base/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    oldui::SkinNode root = oldui::parseSkin(text, "fuzz.json");
    if (root.name.empty() || root.width < 0 || root.height < 0) __builtin_trap();
    oldui::SkinList list = oldui::flattenSkin(root);
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i].parent < 1 || static_cast<size_t>(list[i].parent) > i) __builtin_trap();
  } catch (const platform::Error&) {
  }
  return 0;
}
