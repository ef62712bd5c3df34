/*
 * Builds trees of controls from skin records and runs their timers. make picks a factory by the
 * skin's type; initFromSkin then creates the node, places it, applies the kind's properties and
 * last builds the children. owned_ keeps the children alive while _children and named_ hold plain
 * pointers to them, so the three change together. Callbacks may drop the control, which is why
 * onStageFrame tests a life token after running them.
 */
#include "core/oldui/Control.h"

#include <algorithm>
#include <unordered_map>

#include "core/base/Event.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/base/Error.h"
#include "platform/engine/Label.h"
#include "platform/qv/RichMarkup.h"

namespace oldui {

namespace {

std::unordered_map<std::string, Control::Factory>& kinds() {
  static std::unordered_map<std::string, Control::Factory> k;
  return k;
}

template <class T>
void kind(const std::string& name) {
  Control::registerKind(name, [] { return core::create<T>(); });
}

struct BuiltInKinds {
  BuiltInKinds() {
    kind<Control>("Control");
    kind<Label>("Label");
    kind<RichText>("RichText");
    kind<Button>("Button");
    kind<CheckBox>("CheckBox");
    kind<Image>("Image");
    kind<ProgressBar>("ProgressBar");
    kind<List>("List");
  }
};

// The built-ins register on the first call only. registerKind must not call this, or it would
// re-enter the static's initialisation.
void ensureBuiltIns() { static BuiltInKinds once; }

}  // namespace

const SkinNode& Control::UI_CONTROL_DEFAULT_SKIN() {
  static const SkinNode skin = [] {
    SkinNode s;
    s.name = "Control";
    s.type = "Control";
    return s;
  }();
  return skin;
}

void Control::registerKind(const std::string& type, Factory factory) { kinds()[type] = std::move(factory); }

bool Control::hasKind(const std::string& type) {
  ensureBuiltIns();
  return kinds().count(type) != 0;
}

ControlPtr Control::make(const SkinNode& skin) {
  ensureBuiltIns();
  auto it = kinds().find(skin.type);
  ControlPtr c = it != kinds().end() ? it->second() : core::create<Control>();
  // Runs after construction, so the virtual calls in it reach the overrides of the made kind; from
  // the Control constructor they would not.
  c->initFromSkin(skin);
  return c;
}

ControlPtr Control::create(const SkinNode& skin) {
  ControlPtr c = core::create<Control>();
  c->initFromSkin(skin);
  return c;
}

Control::Control() { _uiType = UI_CONTROL_TYPE; }

Control::~Control() {
  // The scheduled callback holds a plain `this`, so it must not outlive the control.
  if (frameId_) engine::Director::getInstance()->getScheduler()->cancelUpdate(frameId_);
}

void Control::dtor() { closeTimer(); }

void Control::holdNode(engine::Node* node) {
  hold_ = engine::RefPtr<engine::Node>(node);
  setNode(node);
}

engine::Node* Control::makeNode() { return engine::Node::create(); }

// A node is positioned by its anchor, so the anchor's offset is added to the skin's corner: x 100,
// width 50 and apx 0.5 give position 125, with the left edge at 100.
void Control::placeBySkin(const SkinNode& skin) {
  engine::Node* n = node();
  n->setContentSize(engine::Size(static_cast<float>(skin.width), static_cast<float>(skin.height)));
  const double ax = skin.apx.value_or(0), ay = skin.apy.value_or(0);
  n->setAnchorPoint(engine::Vec2(static_cast<float>(ax), static_cast<float>(ay)));
  n->setPosition(static_cast<float>(skin.x + ax * skin.width), static_cast<float>(skin.y + ay * skin.height));
}

void Control::applySkin(const SkinNode& skin) {
  if (skin.props.visible) node()->setVisible(*skin.props.visible);
  if (skin.props.color) {
    const auto& c = *skin.props.color;
    node()->setColor(engine::Color3B(static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])));
  }
}

void Control::initFromSkin(const SkinNode& skin) {
  initSelf(skin);
  createChildren(skin);
}

void Control::initSelf(const SkinNode& skin) {
  auto own = std::make_shared<SkinNode>(skin);
  own->children.clear();
  skin_ = own;
  _name = skin.name;
  holdNode(makeNode());
  node()->setName(skin.name);
  placeBySkin(skin);
  applySkin(skin);
}

void Control::replaceNode(engine::Node* node, const std::string& kindName) {
  holdNode(node);
  _uiType = kindName;
}

void Control::createChildren(const SkinNode& skin) {
  for (const SkinNode& c : skin.children) adoptChild(make(c));
}

Control& Control::adoptChild(ControlPtr child, std::optional<int> zOrder) {
  Control& c = *child;
  addChild(c, zOrder);
  _children.push_back(&c);
  owned_.push_back(std::move(child));
  // emplace keeps the first child of a repeated name: a later one is owned and listed, but find
  // does not return it.
  if (!c.getName().empty()) named_.emplace(c.getName(), &c);
  return c;
}

void Control::dropChild(Control& child) {
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](const ControlPtr& p) { return p.get() == &child; });
  if (it == owned_.end()) return;
  // This share keeps the child alive through the erasures and the destroy and clear calls below;
  // owned_ may hold the last one.
  ControlPtr keep = *it;
  if (node() && child.node()) removeChild(child);
  owned_.erase(it);
  _children.erase(std::remove(_children.begin(), _children.end(), &child), _children.end());
  for (auto n = named_.begin(); n != named_.end();) n = n->second == &child ? named_.erase(n) : std::next(n);
  keep->destroy();
  keep->clear();
}

Control* Control::find(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second;
}

Control& Control::at(const std::string& name) const {
  Control* c = find(name);
  if (!c) platform::raise("no control " + name + " in " + _name);
  return *c;
}

void Control::raiseWrongKind(const std::string& name) const {
  platform::raise("control " + name + " in " + _name + " is not of the asked kind");
}

void Control::openTimer() {
  if (timerOpened) return;
  timerOpened = true;
  if (!frameId_) {
    frameId_ = engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [this](float dt) {
          onStageFrame(core::Value::table({{"etype", core::Event::Frame}, {"delay", static_cast<double>(dt)}}));
        },
        0, nullptr, false);
  }
}

// Also discards the timers, so after a new openTimer they have to be added again.
void Control::closeTimer() {
  timerOpened = false;
  _timeEvents.clear();
  if (frameId_) engine::Director::getInstance()->getScheduler()->cancelUpdate(frameId_);
  frameId_ = 0;
}

// Only queues the timer: its time counts in frames while the control's timer is open, so openTimer
// is needed too.
ControlTimerHandle Control::addTimer(std::function<void(ControlTimer&)> func, double interval, int times,
                                     void* listener) {
  auto t = std::make_shared<ControlTimer>();
  t->func = std::move(func);
  t->interval = interval;
  t->times = times;
  t->listener = listener ? listener : this;
  _timeEvents.push_back(t);
  return t;
}

void Control::delTimer(const ControlTimerHandle& timer) {
  _timeEvents.erase(std::remove(_timeEvents.begin(), _timeEvents.end(), timer), _timeEvents.end());
}

void Control::onStageFrame(const core::Value& event) {
  if (!timerOpened || isDestroyed()) return;
  // A listener may close the timer or drop this control's last owner.
  std::weak_ptr<int> life = lifeToken();
  dispatchEvent(core::Event::Frame, event);
  if (life.expired() || !timerOpened) return;
  const double dt = event.get("delay").asNumber();
  // Run from a copy, since a callback may add or delete timers and so change _timeEvents. A timer
  // added here first counts on the next frame.
  std::vector<ControlTimerHandle> due = _timeEvents;
  for (const ControlTimerHandle& t : due) {
    if (!timerOpened) return;
    if (std::find(_timeEvents.begin(), _timeEvents.end(), t) == _timeEvents.end()) continue;
    t->elapsed += dt;
    // The small margin lets a timer run when rounding leaves the summed frame times just short of
    // the interval.
    if (t->elapsed + 1e-9 < t->interval) continue;
    // Keeping the remainder avoids drift. With interval 0.1, a frame of 0.25 runs the timer once
    // and leaves 0.15, so the next frame runs it again.
    t->elapsed -= t->interval;
    // Counts down only from a positive number; 0 and negatives run without end. The timer is
    // removed before its last callback, and `due` keeps it alive meanwhile.
    if (t->times > 0 && --t->times == 0) delTimer(t);
    if (t->func) t->func(*t);
    if (life.expired()) return;
  }
}

void Control::click() { dispatchEvent(core::Event::Click, core::Value::table({{"etype", core::Event::Click}})); }

void Control::touchPhase(core::EventId phase, double x, double y) {
  dispatchEvent(core::Event::TouchEvent, core::Value::table({{"etype", phase}, {"x", x}, {"y", y}}));
}

void Control::setLayout(core::DisplayObject* target, int horizontal, int vertical) {
  layoutTarget_ = target;
  layoutH_ = horizontal;
  layoutV_ = vertical;
  refreshLayout();
}

// Centres the node on the target, in the coordinates of the node's own parent. It works once per
// call, so a later move or resize needs another. Without a parent or target it does nothing.
void Control::refreshLayout() {
  engine::Node* n = node();
  if (!n || !layoutTarget_ || !layoutTarget_->node() || !n->getParent()) return;
  engine::Node* t = layoutTarget_->node();
  engine::Vec2 centre;
  if (t == n->getParent()) {
    centre = engine::Vec2(t->getContentSize().width / 2, t->getContentSize().height / 2);
  } else {
    // The box is in the target's parent's space, so its middle goes through world space to reach
    // ours.
    engine::Rect b = t->getBoundingBox();
    engine::Vec2 mid(b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2);
    engine::Vec2 world = t->getParent() ? t->getParent()->convertToWorldSpace(mid) : mid;
    centre = n->getParent()->convertToNodeSpace(world);
  }
  const engine::Size& s = n->getContentSize();
  const engine::Vec2& a = n->getAnchorPoint();
  engine::Vec2 p = n->getPosition();
  // Positions name the anchor point, so its distance from the middle is added: centre 200, width
  // 100, scale 1 and anchor 0 give 150, which spans 150 to 250.
  if (layoutH_ == LAYOUT_CENTER) p.x = centre.x + (a.x - 0.5f) * s.width * n->getScaleX();
  if (layoutV_ == LAYOUT_CENTER) p.y = centre.y + (a.y - 0.5f) * s.height * n->getScaleY();
  n->setPosition(p);
}

// Timers stop first, and the children are cleared while owned_ still holds them. The node leaves
// its parent before hold_ lets go, as that may be the last reference to it.
void Control::clear() {
  closeTimer();
  for (const ControlPtr& c : owned_) {
    c->destroy();
    c->clear();
  }
  owned_.clear();
  named_.clear();
  _children.clear();
  if (engine::Node* n = node()) {
    n->stopAllActions();
    n->removeFromParentAndCleanup(true);
  }
  hold_ = nullptr;
  core::DisplayObject::clear();
}

// --- Label ---

Label::Label() { _uiType = UI_LABEL_TYPE; }

engine::Node* Label::makeNode() { return engine::Label::createWithTTF("", UI_DEFAULT_FONT, 20); }

engine::Label* Label::label() const { return dynamic_cast<engine::Label*>(node()); }

void Label::applySkin(const SkinNode& skin) {
  engine::Label* l = label();
  if (skin.props.fontSize) l->setSystemFontSize(static_cast<float>(*skin.props.fontSize));
  Control::applySkin(skin);
  if (skin.props.text) setString(*skin.props.text);
}

void Label::setString(const std::string& text) {
  if (engine::Label* l = label()) {
    // Put back after the change so the text keeps the anchor that placeBySkin chose.
    engine::Vec2 a = l->getAnchorPoint();
    l->setString(text);
    l->setAnchorPoint(a);
  }
}

std::string Label::getString() const { return label() ? label()->getString() : std::string(); }

void Label::setHAlign(const std::string& align) {
  if (engine::Label* l = label())
    l->setHorizontalAlignment(align == "center"  ? engine::TextHAlignment::CENTER
                              : align == "right" ? engine::TextHAlignment::RIGHT
                                                 : engine::TextHAlignment::LEFT);
}

// --- RichText ---

RichText::RichText() { _uiType = "RichText"; }

engine::Node* RichText::makeNode() { return engine::Label::createWithTTF("", Label::UI_DEFAULT_FONT, 20); }

engine::Label* RichText::label() const { return dynamic_cast<engine::Label*>(node()); }

void RichText::applySkin(const SkinNode& skin) {
  engine::Label* l = label();
  if (skin.props.fontSize) fontSize_ = *skin.props.fontSize;
  l->setSystemFontSize(static_cast<float>(fontSize_));
  if (skin.width > 0) l->setDimensions(static_cast<float>(skin.width), 0);
  Control::applySkin(skin);
  if (skin.props.text) setString(*skin.props.text);
}

void RichText::setVerticalSpace(double space) {
  space_ = space;
  if (engine::Label* l = label()) l->setLineHeight(static_cast<float>(fontSize_ * 1.2 + space_));
}

void RichText::setString(const std::string& markup) {
  markup_ = markup;
  elements_.clear();
  for (const qv::RichElement& e : qv::parseRichMarkup(markup)) {
    // Only text spans become elements, so the index tapElement takes does not count line breaks.
    if (e.kind != qv::RichElement::Kind::Text) continue;
    Element el;
    el.text = e.text;
    el.attributes = e.attributes;
    auto link = e.attributes.find("linkindex");
    el.link = link != e.attributes.end();
    if (el.link) el.linkIndex = link->second;
    elements_.push_back(std::move(el));
  }
  if (engine::Label* l = label()) {
    engine::Vec2 a = l->getAnchorPoint();
    l->setString(qv::richMarkupPlainText(markup));
    l->setAnchorPoint(a);
  }
}

std::string RichText::plainText() const { return label() ? label()->getString() : std::string(); }

bool RichText::tapElement(size_t index) {
  if (index >= elements_.size() || !elements_[index].link) return false;
  // A copy, because the handler may call setString, which rebuilds elements_ and would free the
  // element in use.
  Element copy = elements_[index];
  if (onLinkClicked) onLinkClicked(copy);
  return true;
}

// --- Button, CheckBox, Image ---

Button::Button() {
  _uiType = "Button";
  touchEnabled = true;
  isClickThrough = false;
}

CheckBox::CheckBox() {
  _uiType = "CheckBox";
  touchEnabled = true;
  isClickThrough = false;
}

void CheckBox::applySkin(const SkinNode& skin) {
  Control::applySkin(skin);
  if (skin.props.selected) selected_ = *skin.props.selected;
}

void CheckBox::click() {
  // Toggled before the event so that listeners read the new state; setSelected changes it without
  // an event.
  selected_ = !selected_;
  Control::click();
}

void Image::applySkin(const SkinNode& skin) {
  Control::applySkin(skin);
  if (skin.props.image) image_ = *skin.props.image;
}

// --- List ---

void List::applySkin(const SkinNode& skin) {
  Control::applySkin(skin);
  // The first child of the skin is the item template; it never shows itself.
  for (const SkinNode& c : skin.children)
    if (c.name != "bg") {
      // Copied with its children, because skin_ drops them and setItemNum needs the whole record
      // to build items.
      template_ = c;
      break;
    }
}

// Rebuilds the items from nothing, so pointers to earlier ones must not be kept. A count of 0 or
// less leaves the list empty.
void List::setItemNum(int n) {
  if (template_)
    if (Control* t = find(template_->name)) t->setVisible(false);
  for (Control* item : items_) dropChild(*item);
  items_.clear();
  if (!template_) return;
  for (int i = 0; i < n; ++i) {
    SkinNode s = *template_;
    // Names count from 1 like getItemByNum: a template named item gives item1, item2.
    s.name = template_->name + std::to_string(i + 1);
    if (direction_ == UI_LIST_HORIZONTAL) {
      s.x = template_->x + i * template_->width;
    } else {
      // y grows upwards, so a column runs down: template y 300 and height 40 give 300, 260, 220.
      s.y = template_->y - i * template_->height;
    }
    items_.push_back(&adoptChild(make(s)));
  }
}

Control* List::getItemByNum(int i) const {
  if (i < 1 || i > static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<size_t>(i - 1)];
}

void List::setBgVisible(bool flag) {
  bgVisible_ = flag;
  if (Control* bg = find("bg")) bg->setVisible(flag);
}

// --- CommonGrid ---

CommonGrid& CommonGrid::bind(Control& control, const std::string& style) {
  // A second bind returns the same grid with its item type and takes the new style.
  if (!control.commonGrid) control.commonGrid = std::make_shared<CommonGrid>();
  control.commonGrid->style_ = style;
  return *control.commonGrid;
}

void CommonGrid::setItemIcon(int64_t itemType) { itemType_ = itemType; }

std::string CommonGrid::iconPath() const {
  // 0 stands for no item; type 1001 gives icon/item/1001.png.
  return itemType_ ? "icon/item/" + std::to_string(itemType_) + ".png" : std::string();
}

}  // namespace oldui
