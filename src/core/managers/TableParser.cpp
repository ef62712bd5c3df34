#include "core/managers/TableParser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/utils/ShortBytes.h"

namespace core::tables {

namespace {

constexpr int kMaxDepth = 64;

std::string positionText(const std::string& table, int line, int column, const std::string& reason) {
  return table + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

// Where a byte offset stands, counted from 1; columns count characters.
void locate(std::string_view text, size_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  if (offset > text.size()) offset = text.size();
  for (size_t i = 0; i < offset; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++line;
      column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++column;
    }
  }
}

// Offset of the first byte that breaks UTF-8, or npos.
// Whether the three bytes starting with a lead byte 1110xxxx are one sound
// character (continuation bytes, not overlong, not a surrogate).
// The lead's four bits and the next byte's bit 5 tell the two refusals
// apart: E0 before 80..9F is overlong, ED before A0..BF a surrogate.
inline bool soundThreeByte(unsigned c, unsigned c1, unsigned c2) {
  const uint32_t w = c | (c1 << 8) | (c2 << 16);
  const unsigned kind = ((c & 0x0F) << 1) | ((c1 >> 5) & 1);
  return (w & 0xC0C0F0) == 0x8080E0 && !((0x08000001u >> kind) & 1);
}

size_t firstInvalidUtf8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size();
  size_t i = 0;
  while (i < n) {
    // ASCII runs, eight bytes at a time.
    while (i + 8 <= n) {
      uint64_t w;
      std::memcpy(&w, p + i, 8);
      if (w & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    unsigned char c = p[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Three-byte characters (the Chinese texts) without the general loop.
    if ((c & 0xF0) == 0xE0 && i + 3 <= n) {
      if (!soundThreeByte(c, p[i + 1], p[i + 2])) return i;
      i += 3;
      continue;
    }
    size_t len;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    } else {
      return i;
    }
    if (i + len > n) return i;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return i;
    i += len;
  }
  return std::string_view::npos;
}

// Character classes, one table lookup per character on the hot paths.
// kSkip: what blank skipping stops for (blanks and the dash of a comment);
// kStringStop: what a string's plain run stops at (quotes, escapes, line
// ends and every byte of a multi-byte character); kNumberTail: what may not
// follow a number (a name's characters and the decimal point).
enum : uint8_t { kIdentStart = 1, kIdent = 2, kDigit = 4, kBlank = 8, kDash = 16, kStringStop = 32, kNumberTail = 64 };
constexpr std::array<uint8_t, 256> makeClasses() {
  std::array<uint8_t, 256> c{};
  for (int i = 'a'; i <= 'z'; ++i) c[i] = kIdentStart | kIdent;
  for (int i = 'A'; i <= 'Z'; ++i) c[i] = kIdentStart | kIdent;
  c['_'] = kIdentStart | kIdent;
  for (int i = '0'; i <= '9'; ++i) c[i] = kIdent | kDigit;
  for (char b : {' ', '\t', '\r', '\n'}) c[static_cast<unsigned char>(b)] = kBlank;
  c['-'] = kDash;
  for (char b : {'"', '\'', '\\', '\n'}) c[static_cast<unsigned char>(b)] |= kStringStop;
  for (int i = 0x80; i < 0x100; ++i) c[i] = kStringStop;
  for (int i = 0; i < 0x100; ++i)
    if (c[i] & kIdent) c[i] |= kNumberTail;
  c['.'] |= kNumberTail;
  return c;
}
constexpr std::array<uint8_t, 256> kClasses = makeClasses();
constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
inline uint8_t classOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

// Eight bytes read as one word, the first byte lowest.
inline uint64_t loadWord(const char* p) {
  uint64_t w;
  std::memcpy(&w, p, 8);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;
}
// How many of the word's bytes, from the first, are ASCII digits (0..8). A
// byte is a digit when its high nibble is 3 both as it is and with 6 added;
// the addition may carry only out of a byte that is no digit, into bytes
// after it, which are not counted.
inline unsigned leadingDigits(uint64_t w) {
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kThree = 0x3030303030303030ull;
  const uint64_t off = ((w & kHigh) ^ kThree) | (((w + 0x0606060606060606ull) & kHigh) ^ kThree);
  return off ? static_cast<unsigned>(std::countr_zero(off)) / 8 : 8;
}
// The value of the first n digits of the word (1 <= n <= 8).
inline uint64_t digitsValue(uint64_t w, unsigned n) {
  // The digits moved to the word's top, leading zeros before them.
  uint64_t v = (w - 0x3030303030303030ull) << (8 * (8 - n));
  v = v * 10 + (v >> 8);  // pairs of digits in every other byte
  v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
       (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
      32;
  return v;
}
bool isIdentStart(char c) { return classOf(c) & kIdentStart; }
bool isIdentChar(char c) { return classOf(c) & kIdent; }
bool isDigit(char c) { return classOf(c) & kDigit; }

// A remembered field name: its key and, to match it without reading the
// key's record, its text (which lives as long as the key).
struct ShapeName {
  explicit ShapeName(Key k) : key(std::move(k)), text(key.asString()), spelled(std::string(text) + " = ") {}
  Key key;
  std::string_view text;
  // The name in the usual spelling of a field, "name = ", up to its value.
  std::string spelled;
};

class Parser {
 public:
  Parser(std::string_view text, std::string_view name) : text_(text), name_(name), p_(text.data()), end_(text.data() + text.size()) {}

  ~Parser() { arena_->done(); }

  ParsedTable run() {
    if (text_.size() >= 3 && std::memcmp(text_.data(), "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    ParsedTable out;
    readHead(out.head);
    repeated_ = out.head.scheme == KeyScheme::Repeated;
    skipBlank();
    if (p_ >= end_ || *p_ != '{') fail("expected '{' to open the table");
    out.value = readTable(0, true);
    skipBlank();
    if (p_ != end_) fail("unexpected text after the table");
    return out;
  }

 private:
  // A file that is not valid UTF-8 is reported as such whatever else is wrong
  // with it. Non-ASCII bytes may stand only in strings and comments, which are
  // checked as they are read; anything else ends in a failure, which checks
  // the whole file first.
  [[noreturn]] void failAt(size_t offset, const std::string& reason) {
    size_t bad = firstInvalidUtf8(text_);
    if (bad != std::string_view::npos) throwAt(bad, "the file is not valid UTF-8");
    throwAt(offset, reason);
  }
  [[noreturn]] void throwAt(size_t offset, const std::string& reason) {
    int line, column;
    locate(text_, offset, line, column);
    throw TableSyntaxError(std::string(name_), line, column, reason);
  }
  [[noreturn]] void fail(const std::string& reason) { failAt(static_cast<size_t>(p_ - text_.data()), reason); }
  void checkUtf8(const char* from, const char* to) {
    if (firstInvalidUtf8(std::string_view(from, static_cast<size_t>(to - from))) != std::string_view::npos)
      failAt(static_cast<size_t>(from - text_.data()), "the file is not valid UTF-8");
  }

  // Head: the comment lines before the literal, some of which are directives.
  void readHead(TableHead& head) {
    for (;;) {
      while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\r' || *p_ == '\n')) ++p_;
      if (end_ - p_ < 2 || p_[0] != '-' || p_[1] != '-') return;
      const char* lineStart = p_;
      p_ += 2;
      const char* eol = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
      if (!eol) eol = end_;
      std::string_view line(p_, static_cast<size_t>(eol - p_));
      checkUtf8(p_, eol);
      p_ = eol;
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
      size_t s = line.find_first_not_of(" \t");
      if (s == std::string_view::npos) continue;
      line.remove_prefix(s);
      auto directive = [&](std::string_view word, std::string_view& rest) {
        if (line.substr(0, word.size()) != word) return false;
        rest = line.substr(word.size());
        size_t b = rest.find_first_not_of(" \t");
        rest = b == std::string_view::npos ? std::string_view() : rest.substr(b);
        return true;
      };
      std::string_view rest;
      if (directive("workbook:", rest)) {
        head.workbook = std::string(rest);
      } else if (directive("keys:", rest)) {
        std::string_view word = rest.substr(0, rest.find_first_of(" \t"));
        std::string_view field = word.size() < rest.size() ? rest.substr(word.size()) : std::string_view();
        size_t b = field.find_first_not_of(" \t");
        field = b == std::string_view::npos ? std::string_view() : field.substr(b);
        if (word == "id") head.scheme = KeyScheme::ById;
        else if (word == "group") head.scheme = KeyScheme::ByGroup;
        else if (word == "list") head.scheme = KeyScheme::List;
        else if (word == "record") head.scheme = KeyScheme::Record;
        else if (word == "repeated") head.scheme = KeyScheme::Repeated;
        else failAt(static_cast<size_t>(lineStart - text_.data()), "unknown key scheme '" + std::string(word) + "'");
        for (char c : field)
          if (!isIdentChar(c)) failAt(static_cast<size_t>(lineStart - text_.data()), "bad key field name");
        head.keyField = std::string(field);
      }
    }
  }

  // Blanks and comments; most runs are one space or none.
  [[gnu::always_inline]] void skipBlank() {
    const char* p = p_;
    if (end_ - p >= 2) {
      p += *p == ' ';
      if (!(classOf(*p) & (kBlank | kDash))) {
        p_ = p;
        return;
      }
      p_ = p;
    }
    skipBlankRun();
  }
  void skipBlankRun() {
    while (p_ < end_) {
      char c = *p_;
      if (classOf(c) & kBlank) {
        ++p_;
      } else if (c == '-' && p_ + 1 < end_ && p_[1] == '-') {
        const char* eol = static_cast<const char*>(std::memchr(p_, '\n', static_cast<size_t>(end_ - p_)));
        checkUtf8(p_, eol ? eol : end_);
        p_ = eol ? eol + 1 : end_;
      } else {
        return;
      }
    }
  }

  Value readValue(int depth) {
    skipBlank();
    if (p_ >= end_) fail("unexpected end of file, expected a value");
    char c = *p_;
    if (c == '{') return readTable(depth + 1, false);
    if (c == '"' || c == '\'') return readString();
    if (isDigit(c) || c == '-' || c == '.') return readNumber();
    if (isIdentStart(c)) {
      const char* start = p_;
      std::string_view word = readIdent();
      if (word == "true") return Value(true);
      if (word == "false") return Value(false);
      p_ = start;
      fail("expected a value, found '" + std::string(word) + "'");
    }
    fail(std::string("unexpected character '") + c + "'");
  }

  std::string_view readIdent() {
    const char* s = p_;
    while (p_ < end_ && isIdentChar(*p_)) ++p_;
    return std::string_view(s, static_cast<size_t>(p_ - s));
  }

  // A value where numbers, the most common values, are read without the
  // general dispatch.
  [[gnu::always_inline]] Value readFieldValue(int depth) {
    skipBlank();
    if (p_ < end_ && (isDigit(*p_) || *p_ == '-')) return readNumber();
    return readValue(depth);
  }

  // A value that starts at p_, where mostly no blank stands: numbers, rows
  // and strings straight away, anything else through the general reading.
  [[gnu::always_inline]] Value readValueAt(int depth) {
    if (p_ < end_) {
      const char c = *p_;
      if (isDigit(c) || (c == '-' && !(end_ - p_ >= 2 && p_[1] == '-'))) return readNumber();
      if (c == '{') return readTable(depth + 1, false);
      if (c == '"') return readString();
    }
    return readFieldValue(depth);
  }

  [[gnu::always_inline]] Value readNumber() {
    const char* start = p_;
    const char* q = p_;
    if (q < end_ && *q == '-') ++q;
    const char* digits = q;
    // A lone digit, the commonest number of the tables (counts, flags,
    // small amounts): nothing that could carry the number on follows it.
    if (end_ - q >= 2 && static_cast<unsigned>(*q - '0') < 10 && !(classOf(q[1]) & kNumberTail)) {
      p_ = q + 1;
      const auto v = static_cast<int64_t>(*q - '0');
      return Value(digits > start ? -v : v);
    }
    // The common case in one pass: a plain integer of up to 18 digits.
    uint64_t acc = 0;
    if (end_ - q >= 8) {
      // Up to eight digits at once; longer runs go on digit by digit.
      const uint64_t w = loadWord(q);
      const unsigned n = leadingDigits(w);
      if (n > 0) {
        acc = digitsValue(w, n);
        q += n;
      }
      if (n == 8)
        while (q < end_ && static_cast<unsigned>(*q - '0') < 10) acc = acc * 10 + static_cast<unsigned>(*q++ - '0');
    } else {
      while (q < end_ && static_cast<unsigned>(*q - '0') < 10) acc = acc * 10 + static_cast<unsigned>(*q++ - '0');
    }
    if (q > digits && q - digits <= 18 && (q == end_ || !(classOf(*q) & kNumberTail))) {
      p_ = q;
      const auto v = static_cast<int64_t>(acc);
      return Value(digits > start ? -v : v);
    }
    // A plain decimal of up to 15 digits: the digits and the power of ten are
    // exact doubles, so their quotient is the correctly rounded value, as the
    // general conversion gives it.
    if (q < end_ && *q == '.' && q - digits <= 15) {
      const char* f = q + 1;
      const char* const stop = f + (15 - (q - digits));
      while (f < end_ && f < stop && static_cast<unsigned>(*f - '0') < 10) acc = acc * 10 + static_cast<unsigned>(*f++ - '0');
      const auto fraction = static_cast<size_t>(f - (q + 1));
      if ((q > digits || fraction > 0) && (f == end_ || !(classOf(*f) & kNumberTail))) {
        p_ = f;
        const double d = static_cast<double>(acc) / kPowersOfTen[fraction];
        return Value(digits > start ? -d : d);
      }
    }
    return readNumberInFull(start, digits, q);
  }

  // Any other number: `start` is its first byte, `digits` the first after the
  // sign, `q` the first after the integer digits.
  [[gnu::noinline]] Value readNumberInFull(const char* start, const char* digits, const char* q) {
    bool real = false;
    bool anyDigit = q > digits;
    if (q < end_ && *q == '.') {
      real = true;
      ++q;
      const char* frac = q;
      while (q < end_ && isDigit(*q)) ++q;
      anyDigit = anyDigit || q > frac;
    }
    if (!anyDigit) fail("malformed number");
    if (q < end_ && (*q == 'e' || *q == 'E')) {
      real = true;
      ++q;
      if (q < end_ && (*q == '+' || *q == '-')) ++q;
      const char* exp = q;
      while (q < end_ && isDigit(*q)) ++q;
      if (q == exp) fail("malformed number");
    }
    if (q < end_ && (isIdentChar(*q) || *q == '.')) fail("malformed number");
    p_ = q;
    if (!real && q - digits <= 18) {
      int64_t v = 0;
      for (const char* d = digits; d < q; ++d) v = v * 10 + (*d - '0');
      return Value(digits > start ? -v : v);
    }
    if (!real) {
      int64_t v = 0;
      auto r = std::from_chars(start, q, v);
      if (r.ec != std::errc() || r.ptr != q) {
        p_ = start;
        fail("integer out of the 64-bit range");
      }
      return Value(v);
    }
    double d = 0;
    auto r = std::from_chars(start, q, d);
    if (r.ec != std::errc() || r.ptr != q) {
      p_ = start;
      fail("real number out of range");
    }
    return Value(d);
  }

  // Out of line: the value reader, which the table loop calls for every
  // value that is not a number, keeps a small frame. The usual text, with
  // no escape and no character beyond the three-byte ones, is made from the
  // file's bytes in place; any other goes to the general reading.
  [[gnu::noinline]] Value readString() {
    const char quote = *p_;
    const char* s = p_ + 1;
    bool other = false;
    const char* p = textRun(s, quote, other);
    if (!other && p < end_ && *p == quote) {
      p_ = p + 1;
      return arena_->text(std::string_view(s, static_cast<size_t>(p - s)));
    }
    return readEscapedString();
  }

  // The bytes of a text from p up to its first quote of this kind, escape or
  // line end (or the end of the file). Three-byte characters (the Chinese
  // texts) are checked as they are passed; any other byte above ASCII sets
  // `other`, for the general check.
  [[gnu::always_inline]] const char* textRun(const char* p, char quote, bool& other) const {
    for (;;) {
      while (p < end_ && !(classOf(*p) & kStringStop)) ++p;
      if (p >= end_) return p;
      const auto c = static_cast<unsigned char>(*p);
      if (c < 0x80) {
        if (c == static_cast<unsigned char>(quote) || c == '\\' || c == '\n') return p;
        ++p;  // the other quote
        continue;
      }
      // A run of three-byte characters, as the usual texts have them.
      const char* q = p;
      while (end_ - q >= 3 && soundThreeByte(static_cast<unsigned char>(q[0]), static_cast<unsigned char>(q[1]),
                                             static_cast<unsigned char>(q[2])))
        q += 3;
      other = other || q == p;
      p = q == p ? p + 1 : q;
    }
  }

  // A text in general, escapes and all; p_ stands on its opening quote.
  [[gnu::noinline]] Value readEscapedString() {
    char quote = *p_++;
    std::string out;
    for (bool first = true;; first = false) {
      const char* s = p_;
      bool other = false;
      const char* p = textRun(p_, quote, other);
      p_ = p;
      if (other) checkUtf8(s, p_);
      if (p_ >= end_ || *p_ == '\n') fail("unfinished string");
      if (first && *p_ == quote) {
        // No escape: the value is made from the text in place.
        ++p_;
        return arena_->text(std::string_view(s, static_cast<size_t>(p_ - 1 - s)));
      }
      out.append(s, static_cast<size_t>(p_ - s));
      if (*p_ == quote) {
        ++p_;
        return arena_->text(out);
      }
      // Escape.
      ++p_;
      if (p_ >= end_) fail("unfinished string");
      char e = *p_++;
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case '\n': out += '\n'; break;
        case 'x': {
          int v = 0;
          for (int k = 0; k < 2; ++k) {
            if (p_ >= end_) fail("bad escape in string");
            char h = *p_++;
            int d = isDigit(h) ? h - '0' : (h >= 'a' && h <= 'f') ? h - 'a' + 10 : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : -1;
            if (d < 0) {
              --p_;
              fail("bad escape in string");
            }
            v = v * 16 + d;
          }
          out += static_cast<char>(v);
          break;
        }
        default:
          if (isDigit(e)) {
            int v = e - '0';
            for (int k = 0; k < 2 && p_ < end_ && isDigit(*p_); ++k) v = v * 10 + (*p_++ - '0');
            if (v > 255) fail("bad escape in string");
            out += static_cast<char>(v);
          } else {
            --p_;
            fail("bad escape in string");
          }
      }
    }
  }

  // A brace literal; p_ stands on '{'.
  Value readTable(int depth, bool top) {
    if (depth > kMaxDepth) fail("tables nested too deeply");
    ++p_;
    // Every turn of the field loop starts past the blanks before a field, as
    // the list reader leaves the text when it hands over.
    skipBlank();
    // Rows of one table tend to share their shape: make room for as many
    // keyed fields and items as the last table read at this depth had. Every
    // table of the file lives in one arena. A list that opens with numbers,
    // as most do, is gathered first (in room kept from list to list: no
    // table is read while a list's numbers are) and handed to the arena,
    // which keeps its items. A list of numbers alone, the usual one, is
    // done here, without the field loop's frame.
    if (!top && p_ < end_ && (isDigit(*p_) || *p_ == '-')) {
      const bool closed = readNumberItems(listItems_);
      const auto position = static_cast<int64_t>(listItems_.size());  // positional items are keys 1, 2, ...
      Ref<Table> table = arena_->makeList(hint_[depth], listItems_);
      if (!closed) return readFields(std::move(table), depth, top, position);
      hint_[depth] = table->fields().size();
      itemHint_[depth] = static_cast<size_t>(position);
      return Value(std::move(table));
    }
    Ref<Table> table = arena_->make(hint_[depth]);
    if (itemHint_[depth] > 0) table->reserveItems(itemHint_[depth]);
    return readFields(std::move(table), depth, top, 0);
  }

  // The fields of a brace literal up to its closing brace, into the table
  // made for it, which holds `position` items so far.
  [[gnu::noinline]] Value readFields(Ref<Table> table, int depth, bool top, int64_t position) {
    bool closed = false;  // the closing brace was read
    std::vector<ShapeName>& shape = shapes_[depth];
    size_t shapeSize = shape.size();  // only a new name below changes it
    int64_t intTop = INT64_MIN;  // no integer key above this one stands in the keyed part
    size_t named = 0;  // named fields read so far, to guess the next name from the last row's
    bool onlyGuessed = !top;  // every keyed field so far was a guessed name
    bool intKeyed = false;  // a [n] field was written: an item may find its key taken
    while (!closed) {
      if (p_ >= end_) fail("unexpected end of file, expected '}'");
      if (*p_ == '}') {
        ++p_;
        closed = true;
        break;
      }
      size_t fieldStart = static_cast<size_t>(p_ - text_.data());
      if (*p_ == '[') {
        ++p_;
        skipBlank();
        Value k = p_ < end_ && isDigit(*p_) ? readNumber() : readValue(depth);
        Key key(int64_t(0));
        if (k.isInt())
          key = Key(k.asInt());  // the rows' usual key
        else if (k.isTable() || k.isBool() || !keyOf(k, key))
          failAt(fieldStart, "a key must be an integer or a string");
        skipBlank();
        if (p_ >= end_ || *p_ != ']') fail("expected ']'");
        ++p_;
        expectEquals();
        onlyGuessed = false;
        intKeyed = intKeyed || key.isInt();
        skipBlank();
        store(*table, std::move(key), readValueAt(depth), fieldStart, top, intTop);
      } else if (isIdentStart(*p_)) {
        const char* s = p_;
        // The name the last row had at this place, when it stands here too.
        const ShapeName* guess = named < shapeSize ? &shape[named] : nullptr;
        std::string_view word;
        if (guess && onlyGuessed && matchesSpelled(guess->spelled)) {
          // The row's shape so far, spelt the usual way: the key is known,
          // its value follows at once.
          p_ += guess->spelled.size();
          ++named;
          Value v = readValueAt(depth);
          if (!v.isNil()) table->appendField(Key(guess->key), std::move(v));
        } else {
          if (guess && matchesWord(guess->text)) {
            p_ += guess->text.size();
            // The usual spelling, "name = value": straight to the '='.
            if (end_ - p_ >= 2 && p_[0] == ' ' && p_[1] == '=')
              ++p_;
            else
              skipBlank();
          } else {
            guess = nullptr;
            word = readIdent();
            skipBlank();
          }
          if (p_ < end_ && *p_ == '=') {
            // A remembered name passed this check when it was first read.
            if (!guess && word.size() <= 5 && (word == "true" || word == "false" || word == "nil"))
              failAt(fieldStart, "a keyword cannot name a field");
            ++p_;
            Key key = guess ? guess->key : fieldKey(shape, named, word);
            shapeSize = shape.size();
            ++named;
            if (guess && onlyGuessed) {
              // The names so far were the shape's first ones, all different:
              // this one cannot be among them.
              Value v = readFieldValue(depth);
              if (!v.isNil()) table->appendField(std::move(key), std::move(v));
            } else {
              onlyGuessed = false;
              store(*table, std::move(key), readFieldValue(depth), fieldStart, top, intTop);
            }
          } else {
            p_ = s;
            storeItem(*table, ++position, readValue(depth), fieldStart, intKeyed);
          }
        }
      } else {
        Value v = readFieldValue(depth);
        ++position;
        if (!intKeyed)
          table->appendItem(std::move(v));  // the common list: straight after the items before it
        else
          storeItem(*table, position, std::move(v), fieldStart, intKeyed);
      }
      // Mostly the separator follows the value at once.
      if (p_ >= end_ || *p_ != ',') skipBlank();
      if (p_ < end_ && (*p_ == ',' || *p_ == ';')) {
        ++p_;
        skipBlank();
        continue;
      }
      if (p_ < end_ && *p_ == '}') continue;
      if (p_ >= end_) fail("unexpected end of file, expected '}'");
      fail("expected ',' or '}' after a field");
    }
    hint_[depth] = table->fields().size();
    itemHint_[depth] = table->size();
    return Value(std::move(table));
  }

  // The items of a table that opens with a number, as most lists do, read
  // straight through while numbers follow their separators: true when the
  // closing brace was read; false at anything else past a separator, where
  // the table's general reading goes on.
  [[gnu::noinline]] bool readNumberItems(std::vector<Value>& items) {
    for (;;) {
      items.push_back(readNumber());
      if (p_ >= end_ || *p_ != ',') skipBlank();
      if (p_ < end_ && (*p_ == ',' || *p_ == ';')) {
        ++p_;
        skipBlank();
        if (p_ < end_ && (isDigit(*p_) || *p_ == '-')) continue;
        return false;
      }
      if (p_ < end_ && *p_ == '}') {
        ++p_;
        return true;
      }
      if (p_ >= end_) fail("unexpected end of file, expected '}'");
      fail("expected ',' or '}' after a field");
    }
  }

  // Whether the text at p_ begins with these bytes, and more follow them.
  bool matchesSpelled(const std::string& w) const {
    const size_t n = w.size();
    return static_cast<size_t>(end_ - p_) > n && core::sameBytes(p_, w.data(), n);
  }

  // Whether the text at p_ is this whole word.
  bool matchesWord(std::string_view w) const {
    const size_t n = w.size();
    return static_cast<size_t>(end_ - p_) > n && core::sameBytes(p_, w.data(), n) && !isIdentChar(p_[n]);
  }

  // The key of the n-th named field, remembered as the shape's n-th name: the
  // rows of a table mostly share their names, which are then looked up once.
  // The names after it, left by an earlier table, go: the shape stays the
  // names of one table in their order, all different, which is what lets a
  // row that follows the shape skip the check for a repeated name.
  static Key fieldKey(std::vector<ShapeName>& shape, size_t n, std::string_view word) {
    if (n < shape.size()) {
      shape.erase(shape.begin() + static_cast<std::ptrdiff_t>(n) + 1, shape.end());
      shape[n] = ShapeName(Key(word));
      return shape[n].key;
    }
    shape.emplace_back(Key(word));  // n is the shape's size: names come one by one
    return shape.back().key;
  }

  // Stores the n-th positional item, which a keyed field of the same number
  // may have taken before it. Never the top of a repeated-key table's rows.
  // While no integer key was written, the items are the whole array part and
  // the item goes straight after them.
  void storeItem(Table& table, int64_t n, Value&& value, size_t offset, bool intKeyed) {
    if (!intKeyed) {
      table.appendItem(std::move(value));
      return;
    }
    if (!table.insertNew(Key(n), std::move(value))) failAt(offset, "duplicate key " + std::to_string(n));
  }

  // Stores a field; a key written twice is an error, except at the top of a
  // repeated-key table, where further rows take their derived keys. intTop
  // bounds the integer keys of the table's keyed part: a key above it and
  // beyond the items cannot be taken yet (rows mostly come in rising keys).
  // The rows' usual case, a key above all before it, is added in place;
  // the rest are checked out of line.
  [[gnu::always_inline]] void store(Table& table, Key&& key, Value&& value, size_t offset, bool top, int64_t& intTop) {
    if (key.isInt()) {
      const int64_t k = key.asInt();
      if (k > intTop && k > static_cast<int64_t>(table.size()) + 1 && !value.isNil()) {
        intTop = k;
        table.appendField(std::move(key), std::move(value));
        return;
      }
    }
    storeChecked(table, std::move(key), std::move(value), offset, top, intTop);
  }
  [[gnu::noinline]] void storeChecked(Table& table, Key key, Value value, size_t offset, bool top, int64_t& intTop) {
    const bool isInt = key.isInt();
    const int64_t k = isInt ? key.asInt() : 0;
    // The key is taken only when the field is added.
    if (table.insertNew(key, std::move(value))) {
      if (isInt && k > intTop) intTop = k;
      return;
    }
    if (top && repeated_ && isInt) {
      int64_t j = ++further_[k];
      int64_t stored = repeatedKey(k, j);
      if (stored >= 0 && table.insertNew(Key(stored), std::move(value))) {
        if (stored > intTop) intTop = stored;
        return;
      }
    }
    failAt(offset, "duplicate key " + key.toString());
  }

  void expectEquals() {
    skipBlank();
    if (p_ >= end_ || *p_ != '=') fail("expected '='");
    ++p_;
  }

  std::string_view text_;
  std::string_view name_;
  const char* p_;
  const char* end_;
  bool repeated_ = false;
  std::unordered_map<int64_t, int64_t> further_;
  size_t hint_[kMaxDepth + 2] = {};
  std::vector<ShapeName> shapes_[kMaxDepth + 2];
  TableArena* arena_ = TableArena::create();
  size_t itemHint_[kMaxDepth + 2] = {};
  std::vector<Value> listItems_;  // the numbers of the list being read
};

}  // namespace

TableSyntaxError::TableSyntaxError(std::string table, int line, int column, std::string reason)
    : platform::Error(positionText(table, line, column, reason)),
      table_(std::move(table)),
      line_(line),
      column_(column),
      reason_(std::move(reason)) {}

ParsedTable parseTable(std::string_view text, std::string_view name) { return Parser(text, name).run(); }

int64_t repeatedKey(int64_t k, int64_t j) {
  // k * 1000000 + k + j - 1, refusing what does not fit.
  if (k <= 0 || j < 1 || k > (INT64_MAX - j) / 1000001) return -1;
  return k * 1000001 + j - 1;
}

bool splitRepeatedKey(int64_t stored, int64_t& k, int64_t& j) {
  if (stored <= 0) return false;
  if (stored < 1000001) {
    k = stored;
    j = 0;
    return true;
  }
  k = stored / 1000001;
  j = stored % 1000001 + 1;
  return true;
}

const char* schemeName(KeyScheme s) {
  switch (s) {
    case KeyScheme::Unstated: return "unstated";
    case KeyScheme::ById: return "id";
    case KeyScheme::ByGroup: return "group";
    case KeyScheme::List: return "list";
    case KeyScheme::Record: return "record";
    case KeyScheme::Repeated: return "repeated";
  }
  return "?";
}

}  // namespace core::tables
