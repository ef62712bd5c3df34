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

// One property of a widget as its skin gives it. The usual values are held
// in place: a number, true or false (`value`), a pair of numbers (`value`
// and `second`) or a text (`text`); any other value (an object of
// parameters, a list of texts) is `value` whole.
struct SkinProperty {
  enum class Form : unsigned char { Value, Pair, Text };
  std::string key;
  Form form = Form::Value;
  nlohmann::json value;
  nlohmann::json second;
  std::string text;

  nlohmann::json toJson() const;
};

struct SkinNode {
  std::string kind;
  std::string name;
  std::string path;  // names from the skin's root, joined by "/"
  // Every member but "kind", "name" and "children", in the order of their
  // names, each once.
  std::vector<SkinProperty> props;
  std::vector<SkinNode> children;

  // The properties as one JSON object.
  nlohmann::json propsJson() const;
};

struct SkinDocument {
  std::string file;
  SkinNode root;
};

// Parses skin text. `file` is only used in messages. Throws SkinError.
SkinDocument parseSkin(const std::string& text, const std::string& file);

// The two ways parseSkin reads: in one pass straight into `doc`, true only
// for a good skin in its usual spelling (false leaves `doc` as it was, the
// text may still be good); and through the general JSON tree, which takes
// every good skin and words every fault.
bool readPlainSkin(const std::string& text, const std::string& file, SkinDocument& doc);
SkinDocument parseSkinAsTree(const std::string& text, const std::string& file);

// Line and column (both from 1) of byte offset `offset` of `text`.
std::pair<int, int> lineColumnAt(const std::string& text, size_t offset);

}  // namespace qv
