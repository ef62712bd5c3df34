/*
 * Draws the tip service's running state in five small windows. The floating tips, the marquee and
 * the progress bar read the service again on each update, so they hold no timing of their own. The
 * waiting window updates just its turning mark, and the revive window draws on activation or when
 * refresh() is called. The registrations at the end tie each class to its window name.
 */
#include "qvgame/tip/view/TipStatusViews.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/UIDefine.h"
#include "platform/qv/RichText.h"
#include "platform/qv/Widgets.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {

TipController& tips() { return TipController::instance(); }

// How far a floating tip has risen when its time is up, and how long it fades.
constexpr float kFloatRise = 50;
// The marquee's words are drawn in its yellow.
constexpr qv::ColourValue kRunTextColour = qv::ColourValue::fromBytes(0xff, 0xe6, 0x58);
constexpr double kFloatFadeSeconds = 0.5;
// Height between the rows of two neighbouring tips, before the rise is added.
constexpr float kFloatLineGap = 40;

}  // namespace

// ------------------------------------------------------------- floating tips

void TipFloatView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipFloatView.ui"); }

void TipFloatView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Height and opacity follow the time a tip has left, so the labels must be redrawn on each
  // update.
  enableUpdate(true);
  refresh();
}

void TipFloatView::onUpdate(double) { refresh(); }

void TipFloatView::refresh() {
  qv::Widget* holder = widget("floatTips");
  if (!holder) return;
  const auto& list = tips().floatingEntries();
  // One label per tip on screen: reuse, then drop the extra ones.
  size_t i = 0;
  for (; i < list.size(); ++i) {
    // Labels are named from 1 without gaps, which lets the clean-up loop below stop at the first
    // missing name.
    const std::string name = "floatTip" + std::to_string(i + 1);
    qv::Widget* label = holder->getChild(name);
    if (!label) {
      // Size, font and alignment are set once here; text, position and opacity are set on each
      // pass, because a label passes to another tip when the list shifts.
      label = holder->createChild(name, "Label");
      label->setSize(holder->getWidth(), 34);
      label->setFontSize(24);
      label->setTextAlign("center");
      label->setTouchEnabled(false);
    }
    const auto& tip = list[i];
    // The time left counts down, so the time shown is the full time minus it. Halfway through, the
    // share is 0.5 and the rise 25.
    const double shown = TipController::kTipSeconds - tip.left;
    const float rise = kFloatRise * static_cast<float>(std::clamp(shown / TipController::kTipSeconds, 0.0, 1.0));
    // Newer tips stand below older ones.
    const float row = static_cast<float>(list.size() - 1 - i);
    label->setText(tip.text);
    // The last tip in the list has row 0. With three tips the first has row 2 and stands 80
    // higher, plus its own rise.
    label->setPosition(holder->getWidth() / 2, holder->getHeight() / 2 + row * kFloatLineGap + rise);
    // The quotient is cut to 1 until the last half second, so the tip stays opaque until then;
    // with 0.25 seconds left it is at 0.5.
    label->setAlpha(static_cast<float>(std::clamp(tip.left / kFloatFadeSeconds, 0.0, 1.0)));
    label->setVisible(true);
  }
  // The index goes on from the list's size: when five tips become three, floatTip4 and floatTip5
  // are destroyed.
  for (;; ++i) {
    qv::Widget* extra = holder->getChild("floatTip" + std::to_string(i + 1));
    if (!extra) break;
    extra->destroy();
  }
}

// ----------------------------------------------------------------- marquee

void HudRunTips::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudTextNoticeHigh.ui"); }

void HudRunTips::active(const ViewArgs& args) {
  BaseView::active(args);
  enableUpdate(true);
  refresh();
}

void HudRunTips::onUpdate(double) { refresh(); }

void HudRunTips::refresh() {
  qv::Widget* notice = widget("runNotice");
  qv::Widget* text = widget("runText");
  if (!notice || !text) return;
  const std::string running = tips().runningTip();
  // The strip stands only while a line runs.
  notice->setVisible(!running.empty());
  // The label is sized to its text, so a short line and a long one both run
  // from beyond the strip's right edge until wholly past its left one.
  if (text->getText() != running) {
    text->setText(running);
    // The lower bound of 1 keeps the label's width above zero, also when no line is running and
    // the text is empty.
    text->setSize(std::max(1.0f, qv::estimateTextWidth(running, text->getFontSize())), text->getHeight());
  }
  text->setTextColour(kRunTextColour);
  // The strip's picture is how far a line scrolls: from just beyond its right
  // edge to just beyond the left one.
  qv::Widget* strip = widget("Picturebox_1");
  // Without the picture the whole notice serves as the strip.
  const float width = strip ? strip->getWidth() : notice->getWidth();
  // Half the text's width is added because the position is the label's middle. For a strip of 600
  // and a text of 200 the line runs from 700 to -100, and halfway it stands at 300.
  const float start = width + text->getWidth() / 2;
  const float end = -text->getWidth() / 2;
  const float t = static_cast<float>(std::clamp(tips().runTipProgress(), 0.0, 1.0));
  text->setPositionX(start + (end - start) * t);
}

// ------------------------------------------------------------------ waiting

void TipWaitView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipWaitView.ui"); }

void TipWaitView::active(const ViewArgs& args) {
  BaseView::active(args);
  enableUpdate(true);
  refresh();
}

void TipWaitView::onUpdate(double dt) {
  // One full turn takes kTurnSeconds, so 0.7 seconds add 180 degrees whatever the frame rate. The
  // remainder keeps the angle from growing without end.
  if (qv::Widget* icon = widget("waitIcon"))
    icon->setRotation(std::fmod(icon->getRotation() + static_cast<float>(360.0 * dt / kTurnSeconds), 360.0f));
}

// The update does not call this, so a text changed while the window is open shows after another
// refresh().
void TipWaitView::refresh() {
  if (qv::Widget* text = widget("waitText")) text->setText(tips().waitText());
}

// ------------------------------------------------------------------- revive

void TipReBornView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipReBornView.ui"); }

void TipReBornView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

// No updates are enabled for this window; a new text needs another call.
void TipReBornView::refresh() {
  if (qv::Widget* text = widget("rtKiller")) text->setText(tips().reBornText());
}

// ----------------------------------------------------------------- progress

void TipProgressView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/tipProgressView.ui"); }

void TipProgressView::active(const ViewArgs& args) {
  BaseView::active(args);
  enableUpdate(true);
  refresh();
}

void TipProgressView::onUpdate(double) { refresh(); }

void TipProgressView::refresh() {
  // The share is held within 0 to 1, so the bar and the label stay between 0 and 100.
  const double share = std::clamp(tips().progressShare(), 0.0, 1.0);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("progressBar"))) bar->setValue(share * 100);
  // The cast cuts off the fraction: a share of 0.999 reads 99%, and 100% appears when the bar is
  // full.
  if (qv::Widget* text = widget("lblProgress")) text->setText(std::to_string(static_cast<int>(share * 100)) + "%");
}

// ------------------------------------------------------------- registrations

CLIENT_REGISTER_VIEW("qvgame.tip.view.TipFloatView", TipFloatView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.HudRunTips", HudRunTips);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipWaitView", TipWaitView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipReBornView", TipReBornView);
CLIENT_REGISTER_VIEW("qvgame.tip.view.TipProgressView", TipProgressView);

// The name is joined to the path as adjacent string literals, so uiName must be a literal, and the
// result must equal a view name registered above.
#define TIP_STATUS_ROW(uiName, rowOrder, rowStyle)                                                   \
  CLIENT_REGISTER_UI(uiName, {.filename = "qvgame.tip.view." uiName, .ctrl = "TipController",         \
                              .order = (rowOrder), .style = (rowStyle), .sys_id = std::nullopt})
TIP_STATUS_ROW("TipFloatView", core::UI_ORDER_TIP + 60, core::UI_STYLE::NONE);
TIP_STATUS_ROW("HudRunTips", core::UI_ORDER_TIP + 40, core::UI_STYLE::NONE);
TIP_STATUS_ROW("TipWaitView", core::UI_ORDER_WAIT, core::UI_STYLE::NONE);
TIP_STATUS_ROW("TipReBornView", core::UI_ORDER_DIALOG, core::UI_STYLE::NONE);
TIP_STATUS_ROW("TipProgressView", core::UI_ORDER_TIP - 40, core::UI_STYLE::NONE);
#undef TIP_STATUS_ROW

}  // namespace game
