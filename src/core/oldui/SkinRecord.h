// Skin records of the older panel layer: a tree of controls (name, kind,
// rectangle, a few properties) written by the UI editor, stored as JSON:
//
//   {"name": "TipsUI", "type": "Panel", "x": 0, "y": 0, "width": 480, "height": 300,
//    "uiEffect": "scaleIn",                         (optional)
//    "anchorTo": "bg", "apx": 0.5, "apy": 0.5,      (optional)
//    "props": {"text": "...", "fontSize": 22, "color": [255, 255, 255],
//              "visible": true, "selected": false, "image": "bg.png"},   (optional)
//    "children": [ ...skin nodes... ]}
//
// x, y is the lower left corner in design pixels. The parser is strict: a
// key it does not know, a value of the wrong type, a missing name or
// rectangle, or nesting beyond kMaxDepth is refused with an error naming the
// file and the node. Nothing in a record is evaluated.
//
// A flattened list (for creation over several frames) holds the root first;
// every later entry carries `parent`, the 1-based index of its parent entry,
// which always precedes it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oldui {

struct SkinProps {
  std::optional<std::string> text;
  std::optional<double> fontSize;
  std::optional<std::vector<int>> color;  // r, g, b
  std::optional<bool> visible;
  std::optional<bool> selected;
  std::optional<std::string> image;
};

struct SkinNode {
  std::string name;
  std::string type;  // control kind; empty: plain control
  double x = 0, y = 0, width = 0, height = 0;
  std::optional<std::string> uiEffect;
  std::optional<std::string> anchorTo;
  std::optional<double> apx, apy;
  SkinProps props;
  std::vector<SkinNode> children;
  int parent = 0;  // flattened lists only: 1-based index of the parent entry
};

using SkinList = std::vector<SkinNode>;

inline constexpr int kMaxSkinDepth = 32;

// Parses a record; raises platform::Error ("skin <source>: <what>") on bad input.
SkinNode parseSkin(std::string_view json, const std::string& source = "<memory>");

// The record of a skin module ("ui/common/TipsUISkin" reads
// "ui/common/TipsUISkin.json" through the file search paths), parsed once and
// then kept for the process. Raises when the file is missing or bad.
std::shared_ptr<const SkinNode> loadSkin(const std::string& module);
// Forgets the kept records (tests that rewrite skin files).
void clearSkinCache();

// The tree as a flattened list: depth first, parents before children, each
// entry's children moved out into the list.
SkinList flattenSkin(const SkinNode& root);

}  // namespace oldui
