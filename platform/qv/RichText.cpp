/*
 * Turns markup into positioned elements and finds the one under a tap. setText() keeps the markup
 * and parses it; layout() parses it again, breaks the elements into lines and writes position,
 * line and index back into elements_. A change of font size or label size runs layout() again, so
 * pointers into elements_ last just until the next layout. A tap is matched against the rectangles
 * stored there and passed on as "ElementClicked".
 */
#include "platform/qv/RichText.h"

#include <algorithm>

#include "platform/qv/String.h"

namespace qv {

// Steps by UTF-8 sequence, so a character of several bytes counts once. At size 20, two ASCII
// letters and one Chinese character measure 10 + 10 + 20 = 40.
float estimateTextWidth(const std::string& text, int fontSize) {
  float w = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len = utf8SequenceLength(c);
    w += (c < 0x80 ? 0.5f : 1.0f) * fontSize;
    i += len;
  }
  return w;
}

void RichText::setText(const std::string& markup) {
  text_ = markup;
  elements_ = parseRichMarkup(markup);
  // Touch is switched on here but not off: a label that was touchable before stays so when the new
  // markup has no touch span.
  bool touchable = std::any_of(elements_.begin(), elements_.end(), [](const RichElement& e) { return e.touch; });
  if (touchable) touchEnabled_ = true;
  layout();
}

void RichText::setFontSize(int size) {
  Label::setFontSize(size);
  layout();
}

void RichText::setContentSize(const engine::Size& size) {
  Label::setContentSize(size);
  layout();
}

std::string RichText::getPlainText() const {
  std::string out;
  for (auto& e : elements_) {
    // A text that layout() wrapped lies here as several Text elements, which join again without
    // "\n"; just a "<br/>" adds one.
    if (e.kind == RichElement::Kind::Text) out += e.text;
    if (e.kind == RichElement::Kind::NewLine) out += '\n';
  }
  return out;
}

namespace {
// The longest head of `text` whose estimated width at `size` stays within `room`.
size_t fittingHead(const std::string& text, int size, float room) {
  float w = 0;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const float cw = (c < 0x80 ? 0.5f : 1.0f) * static_cast<float>(size);
    if (w + cw > room) break;
    w += cw;
    i += utf8SequenceLength(c);
  }
  return std::min(i, text.size());
}
}  // namespace

void RichText::layout() {
  const float maxWidth = getContentSize().width;
  // From the markup afresh: a text wider than the label is broken into lines
  // of the label's width (a long description wraps instead of running out of
  // its window), and a new width breaks it anew.
  if (!text_.empty()) elements_ = parseRichMarkup(text_);
  struct Line {
    std::vector<size_t> items;
    float width = 0, height = 0;
  };
  std::vector<Line> lines(1);
  int line = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    RichElement& e = elements_[i];
    int size = e.fontSize > 0 ? e.fontSize : fontSize_;
    // A break belongs to the line it ends, which gives an empty line between two breaks the height
    // of the font.
    if (e.kind == RichElement::Kind::NewLine) {
      e.width = 0;
      e.height = static_cast<float>(size);
      lines.back().height = std::max(lines.back().height, e.height);
      e.line = line;
      lines.back().items.push_back(i);
      lines.emplace_back();
      ++line;
      continue;
    }
    e.width = e.kind == RichElement::Kind::Image ? static_cast<float>(size) : estimateTextWidth(e.text, size);
    e.height = static_cast<float>(size);
    // With width 100, size 20 and 25 ASCII letters, 10 letters stay, and the tail of 15 is
    // inserted behind them and met by the next pass, which splits it into 10 and 5: three lines in
    // all.
    if (maxWidth > 0 && e.kind == RichElement::Kind::Text && lines.back().width + e.width > maxWidth) {
      // The part that fits stays on this line; the rest follows as an element of its own.
      if (!lines.back().items.empty() && fittingHead(e.text, size, maxWidth - lines.back().width) == 0) {
        lines.emplace_back();
        ++line;
      }
      size_t head = fittingHead(e.text, size, maxWidth - lines.back().width);
      // A label narrower than one character still takes one per line; with head at 0 the text
      // would be placed unsplit.
      if (head == 0 && !e.text.empty()) head = utf8SequenceLength(static_cast<unsigned char>(e.text[0]));
      if (head > 0 && head < e.text.size()) {
        RichElement tail = e;
        tail.text = e.text.substr(head);
        e.text.resize(head);
        e.width = estimateTextWidth(e.text, size);
        // The insert may move the vector's storage and leave e dangling, which is why the element
        // is fetched again as placed below.
        elements_.insert(elements_.begin() + static_cast<long>(i) + 1, std::move(tail));
      }
    }
    RichElement& placed = elements_[i];
    // An element that does not fit starts a new line (unless it opens one).
    if (maxWidth > 0 && !lines.back().items.empty() && lines.back().width + placed.width > maxWidth) {
      lines.emplace_back();
      ++line;
    }
    placed.line = line;
    lines.back().items.push_back(i);
    lines.back().width += placed.width;
    lines.back().height = std::max(lines.back().height, placed.height);
  }
  for (size_t i = 0; i < elements_.size(); ++i) elements_[i].index = static_cast<int>(i);
  // Markup that ends in a break, or is empty, leaves a last line without items; it is not counted.
  if (!lines.empty() && lines.back().items.empty()) lines.pop_back();
  float top = getContentSize().height;
  float y = top;
  textWidth_ = 0;
  for (auto& l : lines) {
    if (l.height <= 0) l.height = static_cast<float>(fontSize_);
    y -= l.height;
    float x = 0;
    if (maxWidth > 0 && textAlign_ == "center") x = (maxWidth - l.width) / 2;
    if (maxWidth > 0 && textAlign_ == "right") x = maxWidth - l.width;
    for (size_t i : l.items) {
      RichElement& e = elements_[i];
      e.x = x;
      e.y = y;
      x += e.width;
    }
    textWidth_ = std::max(textWidth_, l.width);
  }
  lines_ = static_cast<int>(lines.size());
  textHeight_ = top - y;
}

const RichElement* RichText::elementAt(const engine::Vec2& worldPoint) const {
  engine::Vec2 p = convertToNodeSpace(worldPoint);
  for (auto& e : elements_) {
    if (e.kind == RichElement::Kind::NewLine) continue;
    if (p.x >= e.x && p.x <= e.x + e.width && p.y >= e.y && p.y <= e.y + e.height) return &e;
  }
  return nullptr;
}

engine::Vec2 RichText::elementWorldCenter(size_t index) const {
  if (index >= elements_.size()) return getWorldCenter();
  const RichElement& e = elements_[index];
  return convertToWorldSpace(engine::Vec2(e.x + e.width / 2, e.y + e.height / 2));
}

void RichText::onTouchEnded(const EventArgs& touch, bool inside) {
  // Handlers run by the base call may drop the last reference to the label, so it is held here and
  // destroyed_ is tested before going on.
  engine::RefPtr<Widget> keep(this);
  Widget::onTouchEnded(touch, inside);
  if (!inside || destroyed_) return;
  const RichElement* e = elementAt(touch.position);
  if (!e || !e->touch) return;
  RichElement copy = *e;  // handlers may set new text
  EventArgs args = touch;
  args.elem = &copy;
  args.index = copy.index;
  fireEvent("ElementClicked", args);
}

void RichText::copyStateFrom(const Widget& other) {
  Label::copyStateFrom(other);
  auto& o = static_cast<const RichText&>(other);
  elements_ = o.elements_;
  lines_ = o.lines_;
  textWidth_ = o.textWidth_;
  textHeight_ = o.textHeight_;
}

}  // namespace qv
