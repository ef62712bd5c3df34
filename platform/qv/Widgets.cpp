/*
 * Gives the built-in widgets their behaviour and registers their kinds. Skin properties climb a
 * chain of applyProperty calls: a class takes the keys it knows and passes the rest to its base.
 * Touch handlers, called by WidgetManager, change a widget's state and report it through
 * fireEvent. Since a handler may destroy the widget that fired, code that goes on after an event
 * often holds a reference and looks at destroyed_ again. Edit boxes share the input focus with the
 * manager, and sprite widgets ask it for frame updates.
 */
#include "platform/qv/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/String.h"
#include "platform/qv/WidgetKinds.h"
#include "platform/qv/WidgetManager.h"

namespace qv {

// --- Label ---

bool Label::applyProperty(const std::string& key, const nlohmann::json& v) {
  // The result says whether the key was taken. WidgetManager::build turns a false into an error,
  // so a branch that handles a key must end in true.
  if (key == "font") setFontName(v.get<std::string>());
  else return Widget::applyProperty(key, v);
  return true;
}

// The cast is unchecked: other has to be a Label or a class derived from it. The same holds for
// the other copyStateFrom methods with their own class.
void Label::copyStateFrom(const Widget& other) {
  Widget::copyStateFrom(other);
  auto& o = static_cast<const Label&>(other);
  fontSize_ = o.fontSize_;
  font_ = o.font_;
}

// --- Button ---

const std::string& Button::getShownPicture() const {
  // Disabled comes before pressed, and an empty picture falls through to the next choice: a
  // disabled, pressed button without a disabled picture shows the pressed one.
  if (!enabled_ && !disabledPicture_.empty()) return disabledPicture_;
  if (pressed_ && !pressedPicture_.empty()) return pressedPicture_;
  return picture_;
}

bool Button::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "pressedPicture") setPressedPicture(v.get<std::string>());
  else if (key == "disabledPicture") setDisabledPicture(v.get<std::string>());
  else return Label::applyProperty(key, v);
  return true;
}

void Button::onTouchBegan(const EventArgs& touch) {
  pressed_ = true;
  Widget::onTouchBegan(touch);
}
void Button::onTouchEnded(const EventArgs& touch, bool inside) {
  pressed_ = false;
  Widget::onTouchEnded(touch, inside);
}
// The manager also cancels when the touch slides off the button or a scroll takes it over, so the
// button comes up then and stays up even if the finger returns.
void Button::onTouchCancelled(const EventArgs& touch) {
  pressed_ = false;
  Widget::onTouchCancelled(touch);
}

// pressed_ is left out: a touch belongs to the original, not to its copy.
void Button::copyStateFrom(const Widget& other) {
  Label::copyStateFrom(other);
  auto& o = static_cast<const Button&>(other);
  pressedPicture_ = o.pressedPicture_;
  disabledPicture_ = o.disabledPicture_;
}

// --- Checkbox and RadioButton ---

bool Checkbox::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "checked") setChecked(v.get<bool>());
  else if (key == "checkedPicture") setCheckedPicture(v.get<std::string>());
  else return Label::applyProperty(key, v);
  return true;
}

void Checkbox::toggleByTouch() {
  checked_ = !checked_;
  EventArgs args;
  args.value = checked_ ? 1 : 0;
  fireEvent("ValueChanged", args);
}

void Checkbox::onTouchEnded(const EventArgs& touch, bool inside) {
  // Fired here and not through Widget::onTouchEnded, so that the toggle falls between the two
  // events and a "Clicked" handler reads the new state.
  fireEvent("TouchEnded", touch);
  if (!inside) return;
  // A "ValueChanged" handler may destroy the box; the reference keeps destroyed_ readable
  // afterwards.
  engine::RefPtr<Widget> keep(this);
  toggleByTouch();
  if (!destroyed_) fireEvent("Clicked", touch);
}

void Checkbox::copyStateFrom(const Widget& other) {
  Label::copyStateFrom(other);
  auto& o = static_cast<const Checkbox&>(other);
  checked_ = o.checked_;
  checkedPicture_ = o.checkedPicture_;
}

void RadioButton::setChecked(bool checked) {
  checked_ = checked;
  if (!checked) return;
  Widget* parent = getParentWidget();
  if (!parent) return;
  // Siblings of the same group are cleared by writing checked_ directly, so they fire no
  // "ValueChanged". A button without a parent has none to clear.
  for (Widget* sibling : parent->getChildWidgets()) {
    auto* r = dynamic_cast<RadioButton*>(sibling);
    if (r && r != this && r->group_ == group_) r->checked_ = false;
  }
}

void RadioButton::toggleByTouch() {
  // A touch cannot uncheck a radio button; only choosing another of its group does.
  if (checked_) return;
  setChecked(true);
  EventArgs args;
  args.value = 1;
  fireEvent("ValueChanged", args);
}

bool RadioButton::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "group") setGroup(v.get<std::string>());
  else return Checkbox::applyProperty(key, v);
  return true;
}

void RadioButton::copyStateFrom(const Widget& other) {
  Checkbox::copyStateFrom(other);
  group_ = static_cast<const RadioButton&>(other).group_;
}

// --- StateContainer ---

void StateContainer::setState(int index) {
  // An index out of range is ignored, leaving state and picture as they were: three states allow 0
  // to 2.
  if (index < 0 || index >= static_cast<int>(states_.size())) return;
  state_ = index;
  setPicture(states_[index]);
}

bool StateContainer::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "states") setStates(v.get<std::vector<std::string>>());
  else if (key == "state") setState(v.get<int>());
  else return Widget::applyProperty(key, v);
  return true;
}

void StateContainer::copyStateFrom(const Widget& other) {
  Widget::copyStateFrom(other);
  auto& o = static_cast<const StateContainer&>(other);
  states_ = o.states_;
  state_ = o.state_;
}

// --- ProgressBar and Slider ---

void ProgressBar::setPercent(double percent) {
  percent_ = std::clamp(percent, 0.0, 100.0);
  value_ = percent_ * max_ / 100.0;
}

void ProgressBar::setValue(double value) {
  // Kept unclamped, unlike the percent: 250 of a maximum of 200 shows 100 percent, and raising the
  // maximum to 500 then gives 50.
  value_ = value;
  updatePercent();
}

void ProgressBar::setMaxValue(double maximum) {
  // The value stays and the percent follows, so order counts: with a maximum of 100, percent 50
  // and then maximum 200 ends at 25 percent; the other way round it stays 50.
  max_ = maximum;
  updatePercent();
}

void ProgressBar::updatePercent() {
  // A maximum of zero or less gives 0 percent and avoids the division.
  percent_ = max_ > 0 ? std::clamp(value_ / max_ * 100.0, 0.0, 100.0) : 0.0;
}

bool ProgressBar::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "percent") setPercent(v.get<double>());
  else if (key == "value") setValue(v.get<double>());
  else if (key == "maxValue") setMaxValue(v.get<double>());
  else if (key == "barPicture") setBarPicture(v.get<std::string>());
  else return Widget::applyProperty(key, v);
  return true;
}

void ProgressBar::copyStateFrom(const Widget& other) {
  Widget::copyStateFrom(other);
  auto& o = static_cast<const ProgressBar&>(other);
  percent_ = o.percent_;
  value_ = o.value_;
  max_ = o.max_;
  barPicture_ = o.barPicture_;
}

void Slider::dragTo(const EventArgs& touch) {
  float width = getContentSize().width;
  if (width <= 0) return;
  engine::Vec2 local = convertToNodeSpace(touch.position);
  // On a slider 200 wide, a touch at local x 50 gives 25 percent; touches beyond either end clamp
  // to 0 or 100.
  double percent = std::clamp(static_cast<double>(local.x / width * 100.0f), 0.0, 100.0);
  if (percent == percent_) return;
  percent_ = percent;
  EventArgs args;
  args.value = percent_;
  args.position = touch.position;
  fireEvent("ValueChanged", args);
}

void Slider::onTouchBegan(const EventArgs& touch) {
  Widget::onTouchBegan(touch);
  dragTo(touch);
}
void Slider::onTouchMoved(const EventArgs& touch, bool inside) {
  Widget::onTouchMoved(touch, inside);
  dragTo(touch);
}
void Slider::onTouchEnded(const EventArgs& touch, bool inside) {
  // Before the base class, so whatever runs from there finds the final percent.
  dragTo(touch);
  Widget::onTouchEnded(touch, inside);
}

// --- EditBox ---

std::string EditBox::capped(const std::string& text) const {
  // Zero or less means no limit. Otherwise length is counted by String, not in bytes: a limit of 5
  // cuts "abcdefg" to "abcde".
  if (maxLength_ <= 0) return text;
  String s(text);
  if (s.length() <= static_cast<size_t>(maxLength_)) return text;
  return s.substr(0, maxLength_).asUTF8();
}

void EditBox::setText(const std::string& text) { text_ = capped(text); }

std::string EditBox::getDisplayText() const {
  // The placeholder is shown as it is, even in a password box.
  if (text_.empty()) return placeholder_;
  if (!password_) return text_;
  return std::string(String(text_).length(), '*');
}

void EditBox::attachWithIme() {
  if (attached_) return;
  // Set before the focus moves, since setFocus may run the old box's "DetachWithIme" handlers.
  attached_ = true;
  WidgetManager::getSingleton().setFocus(this);
}

void EditBox::detachWithIme() {
  if (!attached_) return;
  // Cleared first, because setFocus(nullptr) calls this method again on the same box; that inner
  // call returns at once, and the event fires a single time.
  attached_ = false;
  if (WidgetManager::getSingleton().getFocus() == this) WidgetManager::getSingleton().setFocus(nullptr);
  fireEvent("DetachWithIme");
}

void EditBox::insertText(const std::string& text) {
  std::string next = capped(text_ + text);
  // A full box or an empty insert changes nothing and fires nothing. With a limit of 5, "abcd"
  // plus "xyz" becomes "abcdx".
  if (next == text_) return;
  text_ = next;
  EventArgs args;
  args.text = text_;
  fireEvent("TextChanged", args);
}

void EditBox::deleteBackward() {
  String s(text_);
  size_t n = s.length();
  // Also keeps n - 1 below from wrapping around.
  if (n == 0) return;
  text_ = s.substr(0, n - 1).asUTF8();
  EventArgs args;
  args.text = text_;
  fireEvent("TextChanged", args);
}

bool EditBox::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "placeholder") setPlaceholder(v.get<std::string>());
  else if (key == "maxLength") setMaxLength(v.get<int>());
  else if (key == "password") setPassword(v.get<bool>());
  else if (key == "inputMode") setInputMode(v.get<int>());
  else return Label::applyProperty(key, v);
  return true;
}

void EditBox::onTouchEnded(const EventArgs& touch, bool inside) {
  engine::RefPtr<Widget> keep(this);
  Widget::onTouchEnded(touch, inside);
  if (inside && !destroyed_ && enabled_) attachWithIme();
}

void EditBox::copyStateFrom(const Widget& other) {
  Label::copyStateFrom(other);
  auto& o = static_cast<const EditBox&>(other);
  placeholder_ = o.placeholder_;
  maxLength_ = o.maxLength_;
  password_ = o.password_;
  inputMode_ = o.inputMode_;
}

// --- SpriteWidget ---

void SpriteWidget::play(const std::string& action, bool loop) {
  action_ = action;
  loop_ = loop;
  playing_ = true;
  time_ = 0;
  // Puts the widget on the manager's frame list; updateWidget is called from there.
  WidgetManager::getSingleton().trackUpdates(this);
}

void SpriteWidget::updateWidget(float dt) {
  if (!playing_) return;
  time_ += dt;
  if (time_ < duration_) return;
  if (loop_) {
    // The overshoot is carried into the next round: with a duration of 0.5, a time of 0.55 becomes
    // 0.05. A zero duration must not reach fmod, which would give NaN.
    time_ = duration_ > 0 ? std::fmod(time_, duration_) : 0;
    return;
  }
  time_ = duration_;
  // Cleared before the event, so a handler can call play again and have it last.
  playing_ = false;
  fireEvent("AnimFinished");
}

bool SpriteWidget::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "sprite") setSprite(v.get<std::string>());
  else if (key == "action") action_ = v.get<std::string>();
  else if (key == "loop") loop_ = v.get<bool>();
  else if (key == "duration") setAnimDuration(v.get<float>());
  else return Widget::applyProperty(key, v);
  return true;
}

void SpriteWidget::copyStateFrom(const Widget& other) {
  Widget::copyStateFrom(other);
  auto& o = static_cast<const SpriteWidget&>(other);
  sprite_ = o.sprite_;
  action_ = o.action_;
  loop_ = o.loop_;
  duration_ = o.duration_;
}

// --- UIWidget ---

void UIWidget::load(const std::string& file) {
  Widget* root = WidgetManager::getSingleton().buildSkin(file);  // throws before anything changes
  // Holds the new tree while unload runs the old skin's destruction.
  engine::RefPtr<Widget> keep(root);
  unload();
  file_ = file;
  addChild(root, root->getLocalZOrder());
  loaded_ = true;
}

void UIWidget::unload() {
  for (Widget* c : getChildWidgets()) c->destroy();
  loaded_ = false;
  invalidateLookups();
}

Widget* UIWidget::getSkinRoot() const {
  auto children = getChildWidgets();
  return children.empty() ? nullptr : children.front();
}

void UIWidget::adaptScreen() {
  engine::Size screen = WidgetManager::getSingleton().getScreenSize();
  setAnchorPoint(engine::Vec2(0, 0));
  setPosition(engine::Vec2(0, 0));
  setContentSize(screen);
  if (Widget* root = getSkinRoot()) {
    if (root->getContentSize().width <= 0 && root->getContentSize().height <= 0) root->setContentSize(screen);
    engine::Vec2 anchor = root->getAnchorPoint();
    engine::Size s = root->getContentSize();
    // Places the anchor so that the root's centre meets the screen's. On a 1600 x 720 screen, a
    // 1280 x 720 root with anchor (0, 0) lands at x = 800 - 640 = 160, y = 0.
    root->setPosition(engine::Vec2(screen.width / 2 + (anchor.x - 0.5f) * s.width,
                                   screen.height / 2 + (anchor.y - 0.5f) * s.height));
    coverScreen(*root, screen);
  }
}

void UIWidget::coverScreen(Widget& root, const engine::Size& screen) {
  // A root made for the whole design screen (1280 x 720) on a wider or
  // taller screen stays centred; a picture that covers the whole root (a
  // backdrop, a mask) grows to cover the screen. Smaller windows keep their
  // own backdrops.
  const engine::Size s = root.getContentSize();
  if (s.width >= screen.width && s.height >= screen.height) return;
  if (s.width < 1280 || s.height < 720) return;
  const engine::Vec2 origin = root.getPosition() - engine::Vec2(root.getAnchorPoint().x * s.width,
                                                                root.getAnchorPoint().y * s.height);
  for (Widget* c : root.getChildWidgets()) {
    const engine::Size cs = c->getContentSize();
    const engine::Vec2 a = c->getAnchorPoint();
    const engine::Vec2 low = c->getPosition() - engine::Vec2(a.x * cs.width, a.y * cs.height);
    const bool covers = cs.width >= s.width && cs.height >= s.height && low.x <= 0 && low.y <= 0 &&
                        low.x + cs.width >= s.width && low.y + cs.height >= s.height;
    // Children would not follow the growth, and the box worked out above ignores scale and
    // rotation, so such pictures are left alone.
    if (!covers || !c->getChildWidgets().empty() || c->getScaleX() != 1 || c->getScaleY() != 1 ||
        c->getRotation() != 0)
      continue;
    const engine::Size grown(std::max(cs.width, screen.width), std::max(cs.height, screen.height));
    c->setContentSize(grown);
    // In the root's coordinates the screen begins at -origin. With the root at x 160, a centred
    // 1280 picture grows to 1600 and goes to -160 + 800 = 640; its left edge is at -160, the
    // screen's edge. A picture wider than the screen overhangs equally on both sides.
    c->setPosition(engine::Vec2(-origin.x + a.x * grown.width - (grown.width - screen.width) / 2,
                                -origin.y + a.y * grown.height - (grown.height - screen.height) / 2));
  }
}

// --- the registry ---

void registerBuiltinWidgetKinds(WidgetKinds& k) {
  // The property lists answer acceptsProperty, while build goes by what applyProperty returns, so
  // a new property belongs in both.
  k.add("Widget", [] { return Widget::create(); });
  k.add("UI", [] { return UIWidget::create(); });
  k.add("Picturebox", [] { return Picturebox::create(); });
  k.add("Label", [] { return Label::create(); }, {"text", "fontSize", "textColour", "align", "font"});
  k.add("BitmapLabel", [] { return BitmapLabel::create(); }, {}, "Label");
  k.add("Button", [] { return Button::create(); }, {"pressedPicture", "disabledPicture"}, "Label");
  k.add("Checkbox", [] { return Checkbox::create(); }, {"checked", "checkedPicture"}, "Label");
  k.add("RadioButton", [] { return RadioButton::create(); }, {"group"}, "Checkbox");
  k.add("StateContainer", [] { return StateContainer::create(); }, {"states", "state"});
  k.add("ProgressBar", [] { return ProgressBar::create(); }, {"percent", "value", "maxValue", "barPicture"});
  k.add("Slider", [] { return Slider::create(); }, {}, "ProgressBar");
  k.add("EditBox", [] { return EditBox::create(); }, {"placeholder", "maxLength", "password", "inputMode"}, "Label");
  k.add("SpriteWidget", [] { return SpriteWidget::create(); }, {"sprite", "action", "loop", "duration"});
  k.add("RichText", [] { return RichText::create(); }, {"text", "fontSize", "textColour", "align"});
  k.add("ScrollView", [] { return ScrollView::create(); }, {"direction", "innerSize", "scrollBar"});
  k.add("ListView", [] { return ListView::create(); }, {"itemSize", "gap", "template", "paging", "itemCount"},
        "ScrollView");
  k.add("GridView", [] { return GridView::create(); }, {}, "ListView");
}

}  // namespace qv
