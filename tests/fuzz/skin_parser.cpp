// Fuzz target: skin text either becomes a checked tree of widget
// descriptions or is refused with a SkinError; nothing else may happen.
// What the one-pass reader takes, the general JSON tree takes too, into the
// same tree.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/qv/SkinDocument.h"

namespace {
// Equal values of equal types at every depth (== takes an unsigned 5 and a
// signed 5 for one value).
bool sameJson(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !sameJson(*ia, *ib)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

bool same(const qv::SkinNode& a, const qv::SkinNode& b) {
  if (a.kind != b.kind || a.name != b.name || a.path != b.path || a.children.size() != b.children.size()) return false;
  if (!sameJson(a.propsJson(), b.propsJson())) return false;
  for (size_t i = 0; i < a.children.size(); ++i)
    if (!same(a.children[i], b.children[i])) return false;
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    qv::SkinDocument doc = qv::parseSkin(text, "ui/fuzz.ui");
    if (doc.root.kind.empty()) __builtin_trap();
  } catch (const qv::SkinError&) {
  }
  qv::SkinDocument plain;
  if (qv::readPlainSkin(text, "ui/fuzz.ui", plain)) {
    try {
      if (!same(plain.root, qv::parseSkinAsTree(text, "ui/fuzz.ui").root)) __builtin_trap();
    } catch (const qv::SkinError&) {
      __builtin_trap();
    }
  }
  return 0;
}
