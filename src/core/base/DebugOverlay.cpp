/*
 * Builds the error panel from widgets under the root widget, with no state kept here: the widget
 * tree itself tells whether a panel exists. show() looks for one through panel(), then creates the
 * dimmed layout, the scroll view holding the text and the close label. wrappedHeight() estimates
 * the text's height beforehand, because the scroll area and the label are sized from it.
 */
#include "core/base/DebugOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Director.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "platform/qv/WidgetManager.h"

namespace core::DebugOverlay {

namespace {

// The height a label of this width needs for the text, every line wrapped.
float wrappedHeight(const std::string& text, int fontSize, float width) {
  const float lineHeight = fontSize * 1.25f;
  size_t lines = 0;
  size_t from = 0;
  // The <= lets an empty last line count too: "\nabc\n\n" gives four lines, so 4 * 37.5 = 150 at
  // font size 30.
  while (from <= text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const float w = qv::estimateTextWidth(text.substr(from, end - from), fontSize);
    // An empty line still takes one row, and a width of zero or less skips the division. A text
    // 1000 wide in a width of 400 takes ceil(2.5) = 3 rows.
    lines += width > 0 ? std::max<size_t>(1, static_cast<size_t>(std::ceil(w / width))) : 1;
    from = end + 1;
  }
  return lines * lineHeight;
}

}  // namespace

qv::Widget* panel() {
  qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget();
  if (!root) return nullptr;
  // A destroyed panel may still be listed among the children, so it is skipped and the next error
  // can open a new one.
  for (qv::Widget* w : root->getChildWidgets())
    if (w->getName() == kPanelName && !w->isDestroyed()) return w;
  return nullptr;
}

void show(const std::string& errorText) {
  auto* director = engine::Director::getInstance();
  if (!director->getRunningScene() || panel()) return;
  qv::Widget* root = qv::WidgetManager::getSingleton().getRootWidget();
  if (!root) return;
  const engine::Size size = director->getVisibleSize();
  const engine::Vec2 origin = director->getVisibleOrigin();

  qv::Widget* layout = root->createChild(kPanelName, "Widget");
  layout->setAnchorPoint(engine::Vec2(0, 0));
  layout->setPosition(origin);
  layout->setSize(size.width, size.height);
  layout->setOrder(kPanelOrder);
  layout->setMaskColour(qv::ColourValue(0, 0, 0, 128 / 255.0f));
  layout->setMaskEnabled(true);

  auto* scroll = static_cast<qv::ScrollView*>(layout->createChild("debugScroll", "ScrollView"));
  scroll->setDirection(qv::ScrollView::Direction::Vertical);
  scroll->setAnchorPoint(engine::Vec2(0, 0));
  scroll->setPosition(engine::Vec2(0, 0));
  scroll->setContentSize(size);
  scroll->setClippingEnabled(true);
  scroll->setOrder(1);

  const std::string shown = "\n" + errorText + "\n\n";
  const float textHeight = wrappedHeight(shown, kTextFontSize, size.width);
  // At least the visible height, so that short text starts at the top. With 640 visible and 150 of
  // text, the label hangs from y = 640 down to 490.
  const float innerHeight = std::max(textHeight, size.height);
  scroll->setInnerContainerSize(engine::Size(size.width, innerHeight));
  qv::Widget* label = scroll->getInnerContainer()->createChild("debugText", "Label");
  label->setFontSize(kTextFontSize);
  label->setAnchorPoint(engine::Vec2(0, 1));
  label->setSize(size.width, textHeight);
  label->setPosition(engine::Vec2(0, innerHeight));
  label->setText(shown);

  qv::Widget* close = layout->createChild("debugClose", "Label");
  close->setFontSize(kCloseFontSize);
  close->setText(kCloseText);
  const float w = qv::estimateTextWidth(kCloseText, kCloseFontSize);
  const float h = kCloseFontSize * 1.25f;
  close->setSize(w, h);
  close->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  // The anchor is the label's centre, so half its size plus 5 leaves a gap of 5 to the top and
  // right edges.
  close->setPosition(engine::Vec2(size.width - (w / 2 + 5), size.height - (h / 2 + 5)));
  close->setOrder(2);
  close->setTouchEnabled(true);
  // Destroys the whole layout, not just the label.
  close->subscribeEvent("TouchEnded", [layout](const qv::EventArgs&) { layout->destroy(); });
}

}  // namespace core::DebugOverlay
