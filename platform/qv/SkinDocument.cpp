#include "platform/qv/SkinDocument.h"

#include "platform/qv/WidgetKinds.h"

namespace qv {

namespace {
// Deeper widget trees are refused: no skin needs them, and building one
// would only exhaust the stack.
constexpr int kMaxDepth = 64;
}  // namespace

std::pair<int, int> lineColumnAt(const std::string& text, size_t offset) {
  int line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // columns count characters, not bytes
    }
  }
  return {line, column};
}

namespace {

[[noreturn]] void fail(const std::string& file, const std::string& path, const std::string& what) {
  throw SkinError(file + ": " + (path.empty() ? std::string("<root>") : path) + ": " + what);
}

// `j` is taken apart: what is left of it becomes the node's properties.
SkinNode readNode(nlohmann::json& j, const std::string& file, const std::string& parentPath, size_t position,
                  int depth) {
  // Where the widget is before its name is known (spelt out only for a fault).
  auto where = [&] { return parentPath.empty() ? std::string("<root>") : parentPath + "/#" + std::to_string(position); };
  if (!j.is_object()) fail(file, where(), "a widget must be a JSON object");
  SkinNode node;
  auto name = j.find("name");
  if (name != j.end()) {
    if (!name->is_string()) fail(file, where(), "\"name\" must be a string");
    node.name = name->get<std::string>();
    if (node.name.find('/') != std::string::npos) fail(file, where(), "a widget name must not contain \"/\"");
  }
  node.path = parentPath.empty() ? node.name : parentPath + "/" + (node.name.empty() ? "#" + std::to_string(position) : node.name);
  if (node.path.empty()) node.path = "<root>";
  auto kind = j.find("kind");
  if (kind == j.end()) fail(file, node.path, "missing \"kind\"");
  if (!kind->is_string()) fail(file, node.path, "\"kind\" must be a string");
  node.kind = kind->get<std::string>();
  if (!WidgetKinds::instance().has(node.kind)) fail(file, node.path, "unknown widget kind \"" + node.kind + "\"");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "kind" || key == "name" || key == "children") continue;
    if (!WidgetKinds::instance().acceptsProperty(node.kind, key))
      fail(file, node.path, "unknown property \"" + key + "\" for a " + node.kind);
    std::string problem = WidgetKinds::instance().checkProperty(key, it.value());
    if (!problem.empty()) fail(file, node.path, "property \"" + key + "\": " + problem);
  }
  nlohmann::json children;
  if (auto found = j.find("children"); found != j.end()) {
    if (!found->is_array()) fail(file, node.path, "\"children\" must be an array");
    if (depth >= kMaxDepth && !found->empty())
      fail(file, node.path, "widgets nested deeper than " + std::to_string(kMaxDepth) + " levels");
    children = std::move(*found);
  }
  // The properties are what is left of the widget's object.
  j.erase("kind");
  j.erase("name");
  j.erase("children");
  node.props = std::move(j);
  if (children.is_array()) {
    size_t i = 0;
    node.children.reserve(children.size());
    for (auto& c : children) node.children.push_back(readNode(c, file, node.path, i++, depth + 1));
  }
  return node;
}

}  // namespace

SkinDocument parseSkin(const std::string& text, const std::string& file) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    size_t offset = e.byte > 0 ? e.byte - 1 : 0;
    auto [line, column] = lineColumnAt(text, offset);
    std::string what = e.what();
    // nlohmann's text repeats the position; keep its description only.
    if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
    throw SkinError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": invalid JSON: " + what);
  } catch (const nlohmann::json::exception& e) {
    // A number too large for any type, and the like: no position is known.
    throw SkinError(file + ": invalid JSON: " + e.what());
  }
  SkinDocument doc;
  doc.file = file;
  doc.root = readNode(j, file, "", 0, 0);
  return doc;
}

}  // namespace qv
