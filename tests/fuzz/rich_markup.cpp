// Fuzz target: any text (chat lines, bulletins) parses into elements whose
// texts together are never longer than the input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/qv/RichMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  size_t total = 0;
  for (const auto& e : qv::parseRichMarkup(text)) total += e.text.size();
  if (total > size) __builtin_trap();
  return 0;
}
