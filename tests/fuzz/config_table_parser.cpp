// Fuzz target: the data-table parser must either read a table or reject the
// text with a syntax error; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/managers/TableParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto parsed = core::tables::parseTable(text, "config/Fuzz");
    if (!parsed.value.isTable()) __builtin_trap();
  } catch (const core::tables::TableSyntaxError&) {
  }
  return 0;
}
