#include "core/update/model/VersionRecord.h"

namespace core::update {

std::optional<nlohmann::json> parseVersionRecord(std::string_view text, int* code) {
  auto fail = [&](int c) -> std::optional<nlohmann::json> {
    if (code) *code = c;
    return std::nullopt;
  };
  if (text.size() > kMaxVersionRecord) return fail(2);
  nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail(2);
  for (const char* key : {"exitVersion", "updataVersion", "hideVersion"}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fail(3);
  }
  if (code) *code = 0;
  return j;
}

}  // namespace core::update
