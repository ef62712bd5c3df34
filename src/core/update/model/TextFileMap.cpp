#include "core/update/model/TextFileMap.h"

#include <algorithm>
#include <cctype>

#include "core/update/model/ContentPath.h"

namespace core::update {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view t) : t_(t) {}

  bool lit(std::string_view s) {
    if (t_.substr(pos_, s.size()) != s) return fail("expected \"" + std::string(s) + "\"");
    pos_ += s.size();
    return true;
  }
  bool peek(std::string_view s) const { return t_.substr(pos_, s.size()) == s; }
  bool name() {
    size_t start = pos_;
    while (pos_ < t_.size() && (std::isalnum(static_cast<unsigned char>(t_[pos_])) || t_[pos_] == '_')) ++pos_;
    if (pos_ == start || std::isdigit(static_cast<unsigned char>(t_[start]))) return fail("expected a name");
    return true;
  }
  // Text up to the next quote; a quote cannot occur inside.
  bool quoted(std::string& out, size_t maxLen) {
    size_t end = t_.find('\'', pos_);
    if (end == std::string_view::npos || end - pos_ > maxLen) return fail("unterminated or long text");
    out.assign(t_.substr(pos_, end - pos_));
    pos_ = end;
    return true;
  }
  bool number(int64_t& out, int64_t max) {
    size_t start = pos_;
    out = 0;
    while (pos_ < t_.size() && t_[pos_] >= '0' && t_[pos_] <= '9') {
      if (pos_ - start >= 15) return fail("number too long");
      out = out * 10 + (t_[pos_] - '0');
      ++pos_;
    }
    if (pos_ == start) return fail("expected a number");
    if (out > max) return fail("number out of range");
    return true;
  }
  bool end() const { return pos_ == t_.size(); }
  bool fail(std::string what) {
    if (error_.what.empty()) error_ = TextMapError{pos_, std::move(what)};
    return false;
  }
  const TextMapError& error() const { return error_; }
  size_t pos() const { return pos_; }

 private:
  std::string_view t_;
  size_t pos_ = 0;
  TextMapError error_;
};

bool header(Reader& r) {
  if (!r.lit("local ") || !r.name() || !r.lit(" = {")) return false;
  if (r.peek("\n")) r.lit("\n");
  return true;
}

bool footer(Reader& r) {
  if (!r.lit("}\nreturn ") || !r.name()) return false;
  if (!r.end()) return r.fail("text after the end");
  return true;
}

bool entryPath(Reader& r, std::string& path) {
  if (!r.lit("['") || !r.quoted(path, kMaxContentPath + 1) || !r.lit("']=")) return false;
  if (!isSafeContentPath(path)) return r.fail("refused path");
  return true;
}

}  // namespace

std::optional<std::vector<std::pair<std::string, FileMapEntry>>> parseClientMap(std::string_view text,
                                                                                TextMapError* error) {
  Reader r(text);
  std::vector<std::pair<std::string, FileMapEntry>> out;
  auto failed = [&]() -> std::optional<std::vector<std::pair<std::string, FileMapEntry>>> {
    if (error) *error = r.error();
    return std::nullopt;
  };
  if (text.size() > kMaxTextMap) {
    r.fail("text map too large");
    return failed();
  }
  if (!header(r)) return failed();
  while (r.peek("['")) {
    std::string path;
    FileMapEntry e;
    if (!entryPath(r, path)) return failed();
    if (!r.lit("{md5 = '") || !r.quoted(e.md5, 64)) return failed();
    if (!isSafeTag(e.md5)) {
      r.fail("refused md5");
      return failed();
    }
    if (!r.lit("',size = ") || !r.number(e.size, kMaxFileSize)) return failed();
    if (!r.lit(",row = ") || !r.number(e.row, kMaxTileRows)) return failed();
    if (!r.lit(",col = ") || !r.number(e.col, kMaxTileCols)) return failed();
    if (!r.lit("},\n")) return failed();
    if ((e.row == 0) != (e.col == 0)) {
      r.fail("a tile folder needs rows and columns");
      return failed();
    }
    out.emplace_back(std::move(path), std::move(e));
  }
  if (!footer(r)) return failed();
  return out;
}

std::optional<std::vector<std::string>> parseUiSet(std::string_view text, TextMapError* error) {
  Reader r(text);
  std::vector<std::string> out;
  auto failed = [&]() -> std::optional<std::vector<std::string>> {
    if (error) *error = r.error();
    return std::nullopt;
  };
  if (text.size() > kMaxTextMap) {
    r.fail("text map too large");
    return failed();
  }
  if (!header(r)) return failed();
  while (r.peek("['")) {
    std::string path;
    if (!entryPath(r, path) || !r.lit("true,\n")) return failed();
    out.push_back(std::move(path));
  }
  if (!footer(r)) return failed();
  return out;
}

std::string writeClientMap(const FileMap& map) {
  // Sorted, so the same map always gives the same bytes.
  std::vector<const std::pair<const std::string, FileMapEntry>*> items;
  items.reserve(map.size());
  for (const auto& kv : map) items.push_back(&kv);
  std::sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string out = "local cexitfileMap = {";
  for (auto* kv : items) {
    out += "['" + kv->first + "']={md5 = '" + kv->second.md5 + "',size = " + std::to_string(kv->second.size) +
           ",row = 0,col = 0},\n";
  }
  out += "}\nreturn cexitfileMap";
  return out;
}

std::string writeUiSet(const std::set<std::string>& paths) {
  std::string out = "local cuifileMap = {";
  for (const auto& p : paths) out += "['" + p + "']=true,\n";
  out += "}\nreturn cuifileMap";
  return out;
}

}  // namespace core::update
