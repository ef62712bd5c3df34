/*
 * Splits text into characters, gives each a width from the font size alone, and turns the result
 * into lines and a content size. relayout() is the centre: setters that change the text, font
 * size, dimensions, maximum line width or line height store their value and call it, while those
 * for colours and effects only store. The font name plays no part in the measure, so changing it
 * needs no new layout.
 */
#include "platform/engine/Label.h"

#include <algorithm>

namespace engine {

namespace {

// Splits UTF-8 text into characters (a broken byte counts as one character).
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text falls back to single bytes, so i never passes the
    // end: a final E4 B8 gives two entries.
    if (i + len > s.size()) len = 1;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// The width of one character at a font size. Control characters and the
// invisible format characters (zero-width spaces and joiners, direction
// marks, word joiners, the byte-order mark) take no room in any font.
float charWidth(const std::string& ch, float fontSize) {
  const auto* b = reinterpret_cast<const unsigned char*>(ch.data());
  if (ch.size() == 1) return (b[0] < 0x20 || b[0] == 0x7F) ? 0.f : fontSize * 0.5f;
  // Four-byte characters leave cp at 0 and so get the full width. At font size 12, "a" is 6 wide,
  // U+4E2D is 12 and U+200B is 0.
  unsigned cp = 0;
  if (ch.size() == 2 && (b[0] & 0xE0) == 0xC0) cp = ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
  if (ch.size() == 3 && (b[0] & 0xF0) == 0xE0) cp = ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
  const bool invisible = (cp >= 0x80 && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) ||
                         (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
  return invisible ? 0.f : fontSize;
}

}  // namespace

Label* Label::create() { return makeAutoreleased<Label>(); }

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  Label* l = create();
  l->fontName_ = font;
  l->fontSize_ = fontSize;
  l->dimensions_ = dimensions;
  l->hAlign_ = h;
  l->vAlign_ = v;
  l->setString(text);
  return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  Label* l = createWithSystemFont(text, fontFile, fontSize, dimensions, h, v);
  l->ttf_ = true;
  return l;
}

// Puts every field back to its default from the class, so a reused label keeps nothing of its last
// use; a new field needs a line here too.
void Label::resetForReuse() {
  text_.clear();
  lines_.clear();
  fontName_.clear();
  ttf_ = false;
  fontSize_ = 12;
  dimensions_ = Size();
  maxLineWidth_ = 0;
  lineHeight_ = 0;
  hAlign_ = TextHAlignment::LEFT;
  vAlign_ = TextVAlignment::TOP;
  textColor_ = Color4B::WHITE;
  outlineColor_ = Color4B();
  outlineSize_ = 0;
  shadow_ = false;
  Node::resetForReuse();
}

bool Label::init() {
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  relayout();
  return true;
}

void Label::setString(const std::string& text) {
  // After resetForReuse() lines_ is empty, and then even an unchanged empty text has to be laid
  // out.
  if (text == text_ && !lines_.empty()) return;
  text_ = text;
  relayout();
}

int Label::getStringLength() const { return static_cast<int>(characters(text_).size()); }

void Label::setSystemFontSize(float size) {
  fontSize_ = size;
  relayout();
}

void Label::setDimensions(float w, float h) {
  dimensions_ = Size(w, h);
  relayout();
}

void Label::setMaxLineWidth(float w) {
  maxLineWidth_ = w;
  relayout();
}

void Label::setLineHeight(float h) {
  lineHeight_ = h;
  relayout();
}

float Label::getLineHeight() const { return lineHeight_ > 0 ? lineHeight_ : fontSize_ * 1.2f; }

void Label::enableOutline(const Color4B& color, int size) {
  outlineColor_ = color;
  // The default size of -1 becomes 1, since hasOutline() tests for a size above 0.
  outlineSize_ = size > 0 ? size : 1;
}

void Label::enableShadow(const Color4B&, const Size&, int) { shadow_ = true; }

void Label::disableEffect() {
  outlineSize_ = 0;
  shadow_ = false;
}

float Label::measureWidth(const std::string& text) const {
  float w = 0;
  for (const auto& ch : characters(text)) w += charWidth(ch, fontSize_);
  return w;
}

// Example at font size 12 with a maximum line width of 30 and no dimensions: in "aa bbb" the last
// b would make 36, so "aa" is stored, "bb" (12 wide) starts the next line and the b joins it. The
// content size becomes 18 by 28.8, two lines of 14.4.
void Label::relayout() {
  lines_.clear();
  float limit = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
  std::size_t start = 0;
  for (;;) {
    std::size_t nl = text_.find('\n', start);
    std::string para = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (limit <= 0) {
      lines_.push_back(para);
    } else {
      // Greedy wrap: break after the last space that fits, else before the
      // character that does not fit.
      auto chars = characters(para);
      std::string line;
      float width = 0;
      std::size_t lastSpace = std::string::npos;  // index in `line` after the space
      for (const auto& ch : chars) {
        float cw = charWidth(ch, fontSize_);
        // The small margin absorbs rounding in the summed widths. A character wider than the limit
        // is still placed on an empty line, so no empty line is stored in its stead.
        if (width + cw > limit + 1e-3f && !line.empty()) {
          if (ch == " ") {
            // The space that does not fit is dropped at the break, so the next line does not start
            // with it.
            lines_.push_back(line);
            line.clear();
            width = 0;
            lastSpace = std::string::npos;
            continue;
          }
          if (lastSpace != std::string::npos) {
            std::string rest = line.substr(lastSpace);
            std::string head = line.substr(0, lastSpace);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            lines_.push_back(head);
            line = rest;
            width = measureWidth(line);
          } else {
            lines_.push_back(line);
            line.clear();
            width = 0;
          }
          lastSpace = std::string::npos;
        }
        line += ch;
        width += cw;
        if (ch == " ") lastSpace = line.size();
      }
      lines_.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  float widest = 0;
  for (const auto& l : lines_) widest = std::max(widest, measureWidth(l));
  Size size(dimensions_.width > 0 ? dimensions_.width : widest,
            dimensions_.height > 0 ? dimensions_.height : getLineHeight() * static_cast<float>(lines_.size()));
  // An empty text still has one empty line in lines_, yet takes up no height.
  if (text_.empty() && dimensions_.height <= 0) size.height = 0;
  setContentSize(size);
}

std::string Label::describe() const { return Node::describe() + " text=\"" + text_ + "\""; }

}  // namespace engine
