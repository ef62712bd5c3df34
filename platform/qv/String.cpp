#include "platform/qv/String.h"

#include <algorithm>

namespace qv {

size_t utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

namespace {
// Byte offset of the character after the one starting at `pos`; a sequence cut
// short by the end of the text or by a byte that does not continue it ends early.
size_t nextChar(std::string_view s, size_t pos) {
  size_t len = utf8SequenceLength(static_cast<unsigned char>(s[pos]));
  size_t end = pos + 1;
  while (end < s.size() && end < pos + len && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) ++end;
  return end;
}
}  // namespace

size_t charCount(std::string_view text) {
  size_t n = 0;
  for (size_t pos = 0; pos < text.size(); pos = nextChar(text, pos)) ++n;
  return n;
}

size_t String::length() const { return charCount(text_); }

String String::substr(size_t start, size_t count) const {
  size_t pos = 0, index = 0;
  while (pos < text_.size() && index < start) {
    pos = nextChar(text_, pos);
    ++index;
  }
  size_t from = pos, taken = 0;
  while (pos < text_.size() && taken < count) {
    pos = nextChar(text_, pos);
    ++taken;
  }
  return String(std::string_view(text_).substr(from, pos - from));
}

std::string firstChars(const std::string& text, size_t count) {
  // Characters take at least a byte: a text of no more bytes is left as it is without counting.
  if (text.size() <= count) return text;
  size_t i = 0;
  for (size_t n = 0; i < text.size() && n < count; ++n)
    i += std::min(utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
  return i == text.size() ? text : text.substr(0, i);
}

}  // namespace qv
