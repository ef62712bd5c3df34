// Text of the widget system: UTF-8 inside, counted and cut by characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

class String {
 public:
  String() = default;
  String(std::string_view utf8) : text_(utf8) {}  // NOLINT: built from UTF-8 freely
  String(const char* utf8) : text_(utf8 ? utf8 : "") {}  // NOLINT

  // Number of characters. A malformed byte counts as one character.
  size_t length() const;
  // `count` characters from character `start` (0-based); npos means to the end.
  String substr(size_t start, size_t count = std::string::npos) const;
  String& append(const String& other) {
    text_ += other.text_;
    return *this;
  }
  const std::string& asUTF8() const { return text_; }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }

  bool operator==(const String& o) const = default;

 private:
  std::string text_;
};

// Byte length of the UTF-8 sequence led by `lead` (1 for bytes that lead none).
size_t utf8SequenceLength(unsigned char lead);
// The characters of `text` as String::length counts them, without a copy.
size_t charCount(std::string_view text);
// The first `count` characters of `text` (all of it when it has no more);
// a malformed byte counts as one character, a sequence cut short at the end as one.
std::string firstChars(const std::string& text, size_t count);

}  // namespace qv
