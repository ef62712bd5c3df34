/*
 * Holds the text of an input field and applies its length limit and input mode, counting UTF-8
 * characters rather than bytes. Typed text passes through insertText, which filters it, cuts it to
 * the room left and then reports the change. Typing and deleting work only between openKeyboard
 * and closeKeyboard, while setText works at any time. Callbacks run through platform::guarded.
 */
#include "platform/engine/EditBox.h"

#include <cctype>

#include "platform/base/Guard.h"
#include "platform/engine/FileUtils.h"

namespace engine {

namespace {
// Byte length of a UTF-8 character, read from its first byte: 0xC3 >> 5 is 6, giving 2. A stray
// continuation byte counts as 1, so loops over the text always move forward.
std::size_t charLen(unsigned char c) {
  return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}
std::size_t countChars(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += charLen(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}
// The first n characters of s.
std::string firstChars(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size() && n > 0) {
    i += charLen(static_cast<unsigned char>(s[i]));
    --n;
  }
  // A character cut short at the end of s can carry i past the size, hence the min.
  return s.substr(0, std::min(i, s.size()));
}
}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& backgroundImage) {
  // An empty name means no background and skips the check; a named file that doesn't exist yields
  // nullptr.
  if (!backgroundImage.empty() && !FileUtils::getInstance()->isFileExist(backgroundImage)) return nullptr;
  EditBox* e = makeAutoreleased<EditBox>();
  e->setContentSize(size);
  e->background_ = backgroundImage;
  return e;
}

bool EditBox::init() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

// Zero or a negative n lifts the limit. Longer text is cut at once, without calling onTextChanged.
void EditBox::setMaxLength(int n) {
  maxLength_ = n;
  if (n > 0 && countChars(text_) > static_cast<std::size_t>(n)) text_ = firstChars(text_, n);
}

// Applies the length limit but not the input mode's filter, and does not call onTextChanged.
void EditBox::setText(const std::string& text) {
  text_ = maxLength_ > 0 ? firstChars(text, static_cast<std::size_t>(maxLength_)) : text;
}

std::string EditBox::filter(const std::string& text) const {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = charLen(static_cast<unsigned char>(text[i]));
    std::string ch = text.substr(i, len);
    i += len;
    bool keep = true;
    switch (inputMode_) {
      // The size test rejects multi-byte characters before isdigit sees a lone byte of one.
      case InputMode::NUMERIC: keep = ch.size() == 1 && std::isdigit(static_cast<unsigned char>(ch[0])); break;
      case InputMode::DECIMAL:
        keep = ch.size() == 1 && (std::isdigit(static_cast<unsigned char>(ch[0])) || ch == "." || ch == "-");
        break;
      case InputMode::PHONE_NUMBER:
        keep = ch.size() == 1 && (std::isdigit(static_cast<unsigned char>(ch[0])) || ch == "+" || ch == "-" || ch == " ");
        break;
      case InputMode::ANY: break;
      default: keep = ch != "\n" && ch != "\r"; break;
    }
    if (keep) out += ch;
  }
  return out;
}

void EditBox::openKeyboard() {
  if (!enabled_ || editing_) return;
  editing_ = true;
  if (onEditingDidBegin) platform::guarded([&] { onEditingDidBegin(this); });
}

void EditBox::insertText(const std::string& text) {
  if (!editing_) return;
  std::string add = filter(text);
  if (maxLength_ > 0) {
    std::size_t have = countChars(text_);
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 5 and 3
    // characters present, room is 2 and "abcd" adds "ab".
    std::size_t room = have >= static_cast<std::size_t>(maxLength_) ? 0 : maxLength_ - have;
    add = firstChars(add, room);
  }
  if (add.empty()) return;
  text_ += add;
  if (onTextChanged) platform::guarded([&] { onTextChanged(this, text_); });
}

void EditBox::deleteBackward() {
  if (!editing_ || text_.empty()) return;
  std::size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.resize(i);
  if (onTextChanged) platform::guarded([&] { onTextChanged(this, text_); });
}

void EditBox::closeKeyboard(bool returned) {
  if (!editing_) return;
  editing_ = false;
  // Keeps the box alive should onEditingDidEnd release the last other reference, as onReturn still
  // needs it. editing_ is already false, so a nested closeKeyboard returns at once.
  RefPtr<EditBox> keep(this);
  if (onEditingDidEnd) platform::guarded([&] { onEditingDidEnd(this); });
  if (returned && onReturn) platform::guarded([&] { onReturn(this); });
}

}  // namespace engine
