/*
 * Turns JSON skin files into checked SkinNode trees and caches them by module name. loadSkin()
 * reads a file and hands it to parseSkin(), where parseNode() descends through the children and
 * raises on the first problem, naming the source and the node's path. flattenSkin() turns a
 * finished tree into the parent-indexed list that building over frames consumes.
 */
#include "core/oldui/SkinRecord.h"

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/base/Error.h"
#include "platform/engine/FileUtils.h"

namespace oldui {

namespace {

using json = nlohmann::json;

// Messages read like: skin ui/A: Root/Title: missing "x". An empty path is left out together with
// its colon.
[[noreturn]] void fail(const std::string& source, const std::string& where, const std::string& what) {
  platform::raise("skin " + source + ": " + (where.empty() ? "" : where + ": ") + what);
}

double number(const json& j, const char* key, const std::string& source, const std::string& where) {
  // at() throws the JSON library's own exception for an absent key, so callers pass only keys they
  // have already found.
  const json& v = j.at(key);
  if (!v.is_number()) fail(source, where, std::string("\"") + key + "\" must be a number");
  double d = v.get<double>();
  if (!std::isfinite(d)) fail(source, where, std::string("\"") + key + "\" must be finite");
  return d;
}

std::string text(const json& j, const char* key, const std::string& source, const std::string& where) {
  const json& v = j.at(key);
  if (!v.is_string()) fail(source, where, std::string("\"") + key + "\" must be a string");
  return v.get<std::string>();
}

// Fields not named in the object keep their SkinProps defaults. An unknown name raises, so a
// misspelt property is not silently ignored.
SkinProps parseProps(const json& j, const std::string& source, const std::string& where) {
  if (!j.is_object()) fail(source, where, "\"props\" must be an object");
  SkinProps p;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "text") {
      p.text = text(j, "text", source, where);
    } else if (k == "image") {
      p.image = text(j, "image", source, where);
    } else if (k == "fontSize") {
      double s = number(j, "fontSize", source, where);
      if (s <= 0 || s > 512) fail(source, where, "\"fontSize\" out of range");
      p.fontSize = s;
    } else if (k == "visible" || k == "selected") {
      if (!it->is_boolean()) fail(source, where, "\"" + k + "\" must be true or false");
      (k == "visible" ? p.visible : p.selected) = it->get<bool>();
    } else if (k == "color") {
      if (!it->is_array() || it->size() != 3) fail(source, where, "\"color\" must be [r, g, b]");
      std::vector<int> c;
      for (const json& e : *it) {
        // The range is tested on 64 bits before narrowing to int, so a huge value cannot wrap into
        // range. 255 passes, while 256 and 1.0 fail, the latter because it is not stored as an
        // integer.
        if (!e.is_number_integer() || e.get<int64_t>() < 0 || e.get<int64_t>() > 255)
          fail(source, where, "\"color\" parts must be integers 0 to 255");
        c.push_back(e.get<int>());
      }
      p.color = c;
    } else {
      fail(source, where, "unknown property \"" + k + "\"");
    }
  }
  return p;
}

// The root has depth 0 and each child one more, so the limit also bounds this recursion. path
// belongs to the parent; where adds the node's own name.
SkinNode parseNode(const json& j, const std::string& source, const std::string& path, int depth) {
  if (depth > kMaxSkinDepth) fail(source, path, "nested too deep");
  if (!j.is_object()) fail(source, path, "a skin node must be an object");
  if (!j.contains("name")) fail(source, path, "missing \"name\"");
  SkinNode n;
  // Read ahead of the other keys, since later messages use the name to say where the fault is.
  n.name = text(j, "name", source, path);
  if (n.name.empty()) fail(source, path, "empty \"name\"");
  const std::string where = path.empty() ? n.name : path + "/" + n.name;
  // The loop below only sees keys that are present, so required ones need their own test.
  for (const char* k : {"x", "y", "width", "height"})
    if (!j.contains(k)) fail(source, where, std::string("missing \"") + k + "\"");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "name") continue;
    if (k == "type") {
      n.type = text(j, "type", source, where);
    } else if (k == "x") {
      n.x = number(j, "x", source, where);
    } else if (k == "y") {
      n.y = number(j, "y", source, where);
    } else if (k == "width" || k == "height") {
      double d = number(j, k.c_str(), source, where);
      if (d < 0) fail(source, where, "\"" + k + "\" must not be negative");
      (k == "width" ? n.width : n.height) = d;
    } else if (k == "uiEffect") {
      n.uiEffect = text(j, "uiEffect", source, where);
    } else if (k == "anchorTo") {
      n.anchorTo = text(j, "anchorTo", source, where);
    } else if (k == "apx" || k == "apy") {
      (k == "apx" ? n.apx : n.apy) = number(j, k.c_str(), source, where);
    } else if (k == "props") {
      n.props = parseProps(*it, source, where);
    } else if (k == "children") {
      if (!it->is_array()) fail(source, where, "\"children\" must be a list");
      for (const json& c : *it) n.children.push_back(parseNode(c, source, where, depth + 1));
    } else {
      fail(source, where, "unknown key \"" + k + "\"");
    }
  }
  return n;
}

struct Cache {
  std::mutex lock;
  std::map<std::string, std::shared_ptr<const SkinNode>> records;
};
Cache& cache() {
  static Cache c;
  return c;
}

// Writes a node before its children, so parents come earlier in the list, as Panel::makeEntry()
// demands. For A with children B and D, where B holds C, the result is A(0), B(1), C(2), D(1),
// with 1-based parent indexes and 0 for the root.
void flattenInto(const SkinNode& node, int parentIndex, SkinList& out) {
  SkinNode copy = node;
  copy.children.clear();
  copy.parent = parentIndex;
  out.push_back(std::move(copy));
  // Taken right after the push, the size equals this node's own 1-based index.
  const int self = static_cast<int>(out.size());
  for (const SkinNode& c : node.children) flattenInto(c, self, out);
}

}  // namespace

SkinNode parseSkin(std::string_view text, const std::string& source) {
  // With exceptions switched off, bad input yields a discarded value, reported below in the same
  // form as other skin errors.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) fail(source, "", "not valid JSON");
  return parseNode(j, source, "", 0);
}

std::shared_ptr<const SkinNode> loadSkin(const std::string& module) {
  {
    std::lock_guard<std::mutex> g(cache().lock);
    auto it = cache().records.find(module);
    if (it != cache().records.end()) return it->second;
  }
  // The lock is not held while reading and parsing. Two threads may therefore load the same module
  // at once; emplace() keeps the first record and both get that one. A failed load raises before
  // anything is cached, so a later call tries again.
  std::string bytes;
  if (!engine::FileUtils::getInstance()->readFile(module + ".json", bytes))
    platform::raise("skin " + module + ": file not found");
  auto rec = std::make_shared<const SkinNode>(parseSkin(bytes, module));
  std::lock_guard<std::mutex> g(cache().lock);
  return cache().records.emplace(module, rec).first->second;
}

void clearSkinCache() {
  std::lock_guard<std::mutex> g(cache().lock);
  // Records still held by callers stay valid through their shared pointers; the next loadSkin()
  // reads the file anew.
  cache().records.clear();
}

SkinList flattenSkin(const SkinNode& root) {
  SkinList out;
  flattenInto(root, 0, out);
  return out;
}

}  // namespace oldui
