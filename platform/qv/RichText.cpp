#include "platform/qv/RichText.h"

#include <algorithm>

#include "platform/qv/String.h"

namespace qv {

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
    if (e.kind == RichElement::Kind::Text) out += e.text;
    if (e.kind == RichElement::Kind::NewLine) out += '\n';
  }
  return out;
}

void RichText::layout() {
  const float maxWidth = getContentSize().width;
  struct Line {
    std::vector<size_t> items;
    float width = 0, height = 0;
  };
  std::vector<Line> lines(1);
  int line = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    RichElement& e = elements_[i];
    int size = e.fontSize > 0 ? e.fontSize : fontSize_;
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
    // An element that does not fit starts a new line (unless it opens one).
    if (maxWidth > 0 && !lines.back().items.empty() && lines.back().width + e.width > maxWidth) {
      lines.emplace_back();
      ++line;
    }
    e.line = line;
    lines.back().items.push_back(i);
    lines.back().width += e.width;
    lines.back().height = std::max(lines.back().height, e.height);
  }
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
