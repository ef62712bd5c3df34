#include "platform/qv/SkinDocument.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/qv/WidgetKinds.h"

namespace qv {

namespace {
// Deeper widget trees are refused: no skin needs them, and building one
// would only exhaust the stack.
constexpr int kMaxDepth = 64;
}  // namespace

nlohmann::json SkinProperty::toJson() const {
  switch (form) {
    case Form::Pair: return nlohmann::json::array({value, second});
    case Form::Text: return text;
    case Form::Value: break;
  }
  return value;
}

nlohmann::json SkinNode::propsJson() const {
  nlohmann::json j = nlohmann::json::object();
  for (const SkinProperty& p : props) j[p.key] = p.toJson();
  return j;
}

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
  auto& members = *j.get_ptr<nlohmann::json::object_t*>();
  node.props.reserve(members.size());
  for (auto& [key, value] : members) {
    SkinProperty& p = node.props.emplace_back();
    p.key = key;
    if (value.is_string()) {
      p.form = SkinProperty::Form::Text;
      p.text = std::move(*value.get_ptr<std::string*>());
    } else if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number()) {
      p.form = SkinProperty::Form::Pair;
      p.value = value[0];
      p.second = value[1];
    } else {
      p.value = std::move(value);
    }
  }
  if (children.is_array()) {
    size_t i = 0;
    node.children.reserve(children.size());
    for (auto& c : children) node.children.push_back(readNode(c, file, node.path, i++, depth + 1));
  }
  return node;
}

}  // namespace

SkinDocument parseSkinAsTree(const std::string& text, const std::string& file) {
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

// --- the plain reader ---
//
// Skins as they are written (plain JSON, every member once, numbers that fit
// their types) are read here in one pass straight into the document. Anything
// else, faults included, makes it give up, and parseSkin reads the text again
// through the general JSON tree, which words the fault or takes the rare
// spelling (escapes of the \u form, duplicate members, numbers out of range).

namespace {

class PlainReader {
 public:
  explicit PlainReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) { stack_.reserve(64); }

  bool document(SkinNode& root) {
    // A byte-order mark, and anything else the general reader may take or
    // refuse, is left to it.
    skip();
    if (!widget(root, 0)) return false;
    skip();
    return p_ == end_;
  }

 private:
  const char* p_;
  const char* end_;

  void skip() {
    while (p_ != end_) {
      // Indentation eight spaces at a time.
      std::uint64_t eight;
      while (end_ - p_ >= 8 && (std::memcpy(&eight, p_, 8), eight == 0x2020202020202020ull)) p_ += 8;
      if (p_ == end_) return;
      const char c = *p_;
      if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
      ++p_;
    }
  }
  bool take(char c) {
    skip();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }

  // One string after its opening quote, well-formed UTF-8, no control bytes.
  bool stringBody(std::string& out) {
    out.clear();
    const char* run = p_;
    while (true) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out.append(run, p_);
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        out.append(run, p_);
        if (++p_ == end_) return false;
        switch (*p_) {
          case '"': out += '"'; break;
          case '\\': out += '\\'; break;
          case '/': out += '/'; break;
          case 'b': out += '\b'; break;
          case 'f': out += '\f'; break;
          case 'n': out += '\n'; break;
          case 'r': out += '\r'; break;
          case 't': out += '\t'; break;
          default: return false;  // \u and faults: the general reader
        }
        run = ++p_;
        continue;
      }
      if (c < 0x80) {
        ++p_;
        continue;
      }
      if (!utf8()) return false;
    }
  }

  // One multi-byte UTF-8 character at p_ (RFC 3629 ranges), stepped over.
  bool utf8() {
    const auto b = [&](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const auto c = b(0);
    auto in = [](unsigned char v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    ptrdiff_t left = end_ - p_;
    if (in(c, 0xC2, 0xDF)) {
      if (left < 2 || !in(b(1), 0x80, 0xBF)) return false;
      p_ += 2;
      return true;
    }
    if (in(c, 0xE0, 0xEF)) {
      if (left < 3) return false;
      unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
      if (!in(b(1), lo, hi) || !in(b(2), 0x80, 0xBF)) return false;
      p_ += 3;
      return true;
    }
    if (in(c, 0xF0, 0xF4)) {
      if (left < 4) return false;
      unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
      if (!in(b(1), lo, hi) || !in(b(2), 0x80, 0xBF) || !in(b(3), 0x80, 0xBF)) return false;
      p_ += 4;
      return true;
    }
    return false;
  }

  bool string(std::string& out) { return take('"') && stringBody(out); }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  // A number as the general reader types it: without a fraction or an
  // exponent an unsigned integer, or a signed one when negative; else a
  // double. Numbers past their type's range are left to the general reader.
  bool number(nlohmann::json& out) {
    const char* start = p_;
    const bool negative = p_ != end_ && *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    if (*p_ == '0') ++p_;
    else
      while (p_ != end_ && digit(*p_)) ++p_;
    const char* intEnd = p_;
    bool isFloat = false;
    if (p_ != end_ && *p_ == '.') {
      isFloat = true;
      ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      isFloat = true;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (isFloat) {
      double d = 0;
      auto [ptr, ec] = std::from_chars(start, p_, d);
      if (ec != std::errc() || ptr != p_ || !std::isfinite(d)) return false;
      out = d;
      return true;
    }
    std::uint64_t magnitude = 0;
    for (const char* q = start + (negative ? 1 : 0); q != intEnd; ++q) {
      const std::uint64_t d = static_cast<std::uint64_t>(*q - '0');
      if (magnitude > (std::numeric_limits<std::uint64_t>::max() - d) / 10) return false;
      magnitude = magnitude * 10 + d;
    }
    if (!negative) {
      out = static_cast<nlohmann::json::number_unsigned_t>(magnitude);
      return true;
    }
    constexpr std::uint64_t kMostNegative = std::uint64_t{1} << 63;
    if (magnitude > kMostNegative) return false;
    out = magnitude == kMostNegative ? std::numeric_limits<std::int64_t>::min()
                                     : -static_cast<std::int64_t>(magnitude);
    return true;
  }

  bool word(const char* w, size_t n) {
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return false;
    p_ += n;
    return true;
  }

  // Any JSON value (a property's); deep nesting is left to the general reader.
  bool value(nlohmann::json& out, int depth) {
    skip();
    if (p_ == end_ || depth > kMaxValueDepth) return false;
    switch (*p_) {
      case '"': {
        ++p_;
        std::string s;
        if (!stringBody(s)) return false;
        out = std::move(s);
        return true;
      }
      case '{': {
        ++p_;
        out = nlohmann::json::object();
        auto& members = *out.get_ptr<nlohmann::json::object_t*>();
        if (take('}')) return true;
        std::string key;
        do {
          if (!string(key) || !take(':')) return false;
          auto [it, fresh] = members.try_emplace(key);
          if (!fresh || !value(it->second, depth + 1)) return false;
        } while (take(','));
        return take('}');
      }
      case '[': {
        ++p_;
        out = nlohmann::json::array();
        auto& items = *out.get_ptr<nlohmann::json::array_t*>();
        if (take(']')) return true;
        do {
          items.emplace_back();
          if (!value(items.back(), depth + 1)) return false;
        } while (take(','));
        return take(']');
      }
      case 't': out = true; return word("true", 4);
      case 'f': out = false; return word("false", 5);
      case 'n': out = nullptr; return word("null", 4);
      default: return number(out);
    }
  }

  // One property's value: a text or a pair of numbers held in place, any
  // other value as JSON.
  bool property(SkinProperty& prop) {
    skip();
    if (p_ == end_) return false;
    if (*p_ == '"') {
      ++p_;
      prop.form = SkinProperty::Form::Text;
      return stringBody(prop.text);
    }
    if (*p_ == '[') {
      const char* at = p_++;
      skip();
      if (number(prop.value) && take(',')) {
        skip();
        if (number(prop.second) && take(']')) {
          prop.form = SkinProperty::Form::Pair;
          return true;
        }
      }
      p_ = at;  // not a pair: read again as a list
      prop.second = nullptr;
    }
    prop.form = SkinProperty::Form::Value;
    return value(prop.value, 0);
  }

  // One widget object with everything readNode checks of it; the paths are
  // set once the whole tree is read (a name may follow the children).
  bool widget(SkinNode& node, int depth) {
    if (!take('{')) return false;
    // The widget's properties gather on the reader's stack (its children's
    // above them while those are read) and move into the node at its end.
    const size_t base = stack_.size();
    bool haveKind = false, haveName = false, haveChildren = false;
    if (!take('}')) {
      std::string key;
      do {
        if (!string(key) || !take(':')) return false;
        if (key == "kind" || key == "name") {
          bool& seen = key == "kind" ? haveKind : haveName;
          if (seen || !string(key == "kind" ? node.kind : node.name)) return false;
          seen = true;
        } else if (key == "children") {
          if (haveChildren || !take('[')) return false;
          haveChildren = true;
          if (take(']')) continue;
          if (depth >= kMaxDepth) return false;
          do {
            node.children.emplace_back();
            if (!widget(node.children.back(), depth + 1)) return false;
          } while (take(','));
          if (!take(']')) return false;
        } else {
          SkinProperty& prop = stack_.emplace_back();
          prop.key = key;
          if (!property(prop)) return false;
        }
      } while (take(','));
      if (!take('}')) return false;
    }
    if (!haveKind || node.name.find('/') != std::string::npos) return false;
    // In the order of their names, as the general tree keeps members; a
    // member given twice is left to the general reader.
    order_.clear();
    for (size_t i = base; i < stack_.size(); ++i) order_.push_back(&stack_[i]);
    std::sort(order_.begin(), order_.end(), [](const SkinProperty* a, const SkinProperty* b) { return a->key < b->key; });
    for (size_t i = 1; i < order_.size(); ++i)
      if (order_[i - 1]->key == order_[i]->key) return false;
    const WidgetKinds& kinds = WidgetKinds::instance();
    const WidgetKinds::Kind* kind = kinds.find(node.kind);
    if (!kind) return false;
    for (const SkinProperty* prop : order_)
      if (!kinds.suits(*kind, *prop)) return false;
    node.props.reserve(order_.size());
    for (SkinProperty* prop : order_) node.props.push_back(std::move(*prop));
    stack_.resize(base);
    return true;
  }

  std::vector<SkinProperty> stack_;
  std::vector<SkinProperty*> order_;  // one widget's properties by name

  static constexpr int kMaxValueDepth = 256;
};

void setPaths(SkinNode& node, const std::string& parentPath, size_t position) {
  if (parentPath.empty()) {
    node.path = node.name.empty() ? std::string("<root>") : node.name;
  } else {
    node.path.reserve(parentPath.size() + 1 + node.name.size());
    node.path = parentPath;
    node.path += '/';
    if (node.name.empty()) node.path += "#" + std::to_string(position);
    else node.path += node.name;
  }
  size_t i = 0;
  for (auto& c : node.children) setPaths(c, node.path, i++);
}

}  // namespace

bool readPlainSkin(const std::string& text, const std::string& file, SkinDocument& doc) {
  SkinNode root;
  if (!PlainReader(text).document(root)) return false;
  setPaths(root, "", 0);
  doc.file = file;
  doc.root = std::move(root);
  return true;
}

SkinDocument parseSkin(const std::string& text, const std::string& file) {
  SkinDocument doc;
  if (readPlainSkin(text, file, doc)) return doc;
  return parseSkinAsTree(text, file);
}

}  // namespace qv
