// Reading skin files (see SKIN_FORMAT.md beside this file): JSON text into a
// tree of widget descriptions, checked before any widget is made, so a bad
// file fails with its name and the place of the fault and changes nothing.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Error.h"

namespace qv {

// A skin that cannot be read: the message names the file and the place
// ("ui/x.ui:3:14: ..." for JSON faults, "ui/x.ui: root/panel/btnOk: ..." for
// faults of one widget).
class SkinError : public platform::Error {
 public:
  using platform::Error::Error;
};

struct SkinNode {
  std::string kind;
  std::string name;
  std::string path;         // names from the skin's root, joined by "/"
  nlohmann::json props;     // every member but "kind", "name" and "children"
  std::vector<SkinNode> children;
};

struct SkinDocument {
  std::string file;
  SkinNode root;
};

// Parses skin text. `file` is only used in messages. Throws SkinError.
SkinDocument parseSkin(const std::string& text, const std::string& file);

// Line and column (both from 1) of byte offset `offset` of `text`.
std::pair<int, int> lineColumnAt(const std::string& text, size_t offset);

}  // namespace qv
