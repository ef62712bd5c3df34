/*
 * Implements the base node of the widget tree: lookup by name or path, cloning, destruction,
 * events, parameters, actions and skin properties. Lookups go through a per-widget cache checked
 * against a global tree epoch, which destruction advances. Touch callbacks become named events
 * that reach the widget's own subscribers first and the global event set second. Destruction marks
 * a whole subtree and raises its "Destroy" events before the node leaves its parent, and from then
 * on the flags set there block other events and new actions.
 */
#include "platform/qv/Widget.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

#include "platform/engine/TreeEpoch.h"
#include "platform/qv/WidgetManager.h"

namespace qv {

Widget* Widget::create(const std::string& name) {
  auto* w = new Widget();
  w->setName(name);
  w->autorelease();
  return w;
}

// The centred anchor makes a widget's position that of its middle; opacity and colour are passed
// on to its children.
Widget::Widget() {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
}

Widget::~Widget() {
  // Still unset when the widget was released without destroy(). The event is sent by hand because
  // fireEvent refuses a widget with no references left and takes a reference of its own. Handlers
  // see only the Widget part of the sender, as derived parts are already gone.
  if (!destroyFired_) {
    destroyFired_ = true;
    EventArgs args;
    args.name = "Destroy";
    args.sender = this;
    slots_.fire("Destroy", args);
    GlobalEventSet::getSingleton().fireEvent("Widget/Destroy", args);
  }
  slots_.disconnectAll();
}

// A hidden widget btnOk with text OK gives: Widget "btnOk" text="OK" hidden.
std::string Widget::describe() const {
  std::string s = std::string(getTypeName()) + " \"" + getName() + "\"";
  if (!text_.empty()) s += " text=\"" + text_ + "\"";
  if (!picture_.empty()) s += " picture=\"" + picture_ + "\"";
  if (!isVisible()) s += " hidden";
  return s;
}

// Climbs to the top and joins the names in reverse. The manager's root is left out, so btnOk in
// panel under it gives "panel/btnOk" and the root itself gives "". A detached tree keeps the name
// of its topmost widget.
std::string Widget::getPath() const {
  std::vector<std::string> names;
  for (const Widget* w = this; w; w = w->getParentWidget()) {
    if (w->getParentWidget() == nullptr && w == WidgetManager::getSingleton().getRootWidget()) break;
    names.push_back(w->getName());
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += *it;
  }
  return path;
}

// Null also when the parent is a plain node, so climbs by this method end there.
Widget* Widget::getParentWidget() const { return dynamic_cast<Widget*>(getParent()); }

std::vector<Widget*> Widget::getChildWidgets() const {
  std::vector<Widget*> out;
  for (engine::Node* n : getChildren())
    if (auto* w = dynamic_cast<Widget*>(n)) out.push_back(w);
  return out;
}

// The index counts widgets only; plain nodes among the children are skipped.
Widget* Widget::getChildAtIndex(size_t index) const {
  auto children = getChildWidgets();
  return index < children.size() ? children[index] : nullptr;
}

void Widget::invalidateLookups() const { lookupCache_.clear(); }

Widget* Widget::getChild(const std::string& name) const {
  if (Found* found = lookupCache_.find(name)) {
    // Unchanged trees (a rename in a tree moves the epoch too): the widget
    // is still below this one under that name, so held by it and alive.
    // Nor is it destroyed: destroying a widget moves the epoch too.
    if (found->epoch == engine::treeEpoch()) return found->raw;
    // The tree has changed somewhere, but this entry may still hold: the widget must be alive,
    // carry the same name and have this one among its ancestors. The entry then gets the current
    // epoch, so the next lookup skips the climb.
    if (Widget* hit = found->widget.get(); hit && !hit->destroyed_ && hit->getName() == name) {
      for (engine::Node* p = hit->getParent(); p; p = p->getParent())
        if (p == this) {
          found->epoch = engine::treeEpoch();
          return hit;
        }
    }
    lookupCache_.erase(name);
  }
  // Breadth first: the nearest level wins.
  std::deque<const engine::Node*> queue{this};
  // Descends through plain nodes and destroyed widgets too, though neither is returned. Misses are
  // not cached, so an absent name costs a full walk each time.
  while (!queue.empty()) {
    const engine::Node* n = queue.front();
    queue.pop_front();
    for (engine::Node* c : n->getChildren()) {
      if (c->getName() == name) {
        if (auto* w = dynamic_cast<Widget*>(c); w && !w->destroyed_) {
          lookupCache_.put(name, Found{engine::Weak<Widget>(w), w, engine::treeEpoch()});
          return w;
        }
      }
      queue.push_back(c);
    }
  }
  return nullptr;
}

// Each part is looked up by getChild, so it may lie at any depth below the previous one. Empty
// parts are skipped: "a//b" and "a/b/" work as "a/b", and "" returns this widget.
Widget* Widget::getChildByPath(const std::string& path) const {
  const Widget* at = this;
  size_t start = 0;
  while (at && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) at = at->getChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Widget*>(at);
}

Widget* Widget::makeEmptyCopy() const { return new Widget(); }

// Subscriptions and running actions stay with the original.
void Widget::copyStateFrom(const Widget& o) {
  setPosition(o.getPosition());
  setAnchorPoint(o.getAnchorPoint());
  setContentSize(o.getContentSize());
  setScaleX(o.getScaleX());
  setScaleY(o.getScaleY());
  setRotation(o.getRotation());
  setVisible(o.isVisible());
  setLocalZOrder(o.getLocalZOrder());
  setTag(o.getTag());
  text_ = o.text_;
  picture_ = o.picture_;
  textColour_ = o.textColour_;
  textAlign_ = o.textAlign_;
  // Alpha and colour go through their setters so that the node's opacity and colour follow.
  setAlpha(o.alpha_);
  setColour(o.colour_);
  maskColour_ = o.maskColour_;
  maskEnabled_ = o.maskEnabled_;
  clipping_ = o.clipping_;
  enabled_ = o.enabled_;
  grey_ = o.grey_;
  touchEnabled_ = o.touchEnabled_;
  params_ = o.params_;
}

// makeEmptyCopy picks the concrete type. onSkinLoaded comes last, when state, name and children
// are in place. The result is autoreleased: a caller that keeps it must retain it or add it to a
// parent.
Widget* Widget::clone(const std::string& newName) const {
  Widget* copy = makeEmptyCopy();
  copy->autorelease();
  copy->copyStateFrom(*this);
  copy->setName(newName);
  cloneChildrenInto(copy);
  copy->onSkinLoaded();
  return copy;
}

void Widget::cloneChildrenInto(Widget* copy) const {
  for (Widget* child : getChildWidgets()) {
    if (child->destroyed_) continue;
    Widget* c = child->clone(child->getName());
    copy->addChild(c, child->getLocalZOrder());
  }
}

// Children go first, so a parent's handlers run after those of its descendants. The flags are set
// before the event to stop a second round from inside a handler; fireEvent still lets "Destroy"
// itself through. Subscribers are cut off only after they have heard it.
void Widget::fireDestroyTree() {
  for (Widget* child : getChildWidgets()) child->fireDestroyTree();
  if (destroyFired_) return;
  destroyFired_ = true;
  destroyed_ = true;
  ++engine::treeEpochCounter;  // lookups that found it look again
  actions_.clear();
  fireEvent("Destroy");
  slots_.disconnectAll();
}

// Works only on a detached tree. Handlers and actions dropped by the destruction do not come back.
void Widget::reviveTree() {
  if (getParent()) return;
  struct Walk {
    static void run(Widget* w) {
      w->destroyed_ = false;
      w->destroyFired_ = false;
      for (Widget* c : w->getChildWidgets()) run(c);
      w->invalidateLookups();
    }
  };
  Walk::run(this);
}

// The events run while the widget is still attached, so handlers can reach its parent. A repeated
// call does nothing.
void Widget::destroy() {
  if (destroyed_) return;
  engine::RefPtr<Widget> keep(this);  // handlers may drop the last other reference
  fireDestroyTree();
  if (getParent()) removeFromParentAndCleanup(true);
}

Widget* Widget::createChild(const std::string& name, const std::string& kind) {
  Widget* child = WidgetManager::getSingleton().createWidget(kind, name);
  addChild(child, child->getLocalZOrder());
  return child;
}

// Takes the screen size as it is now; a later change needs another call.
void Widget::adapScreenSize() {
  setAnchorPoint(engine::Vec2(0, 0));
  setPosition(engine::Vec2(0, 0));
  setContentSize(WidgetManager::getSingleton().getScreenSize());
}

// The upright box around all four corners, since rotation can make any of them the extreme one:
// 100 by 50 turned by 90 degrees gives 50 by 100.
engine::Rect Widget::getWorldRect() const {
  const engine::Size& s = getContentSize();
  engine::Vec2 corners[4] = {convertToWorldSpace(engine::Vec2(0, 0)), convertToWorldSpace(engine::Vec2(s.width, 0)),
                             convertToWorldSpace(engine::Vec2(0, s.height)),
                             convertToWorldSpace(engine::Vec2(s.width, s.height))};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Tested in the widget's own space, so rotation and scale are respected. Edges count as inside.
bool Widget::hitTest(const engine::Vec2& worldPoint) const {
  engine::Vec2 local = convertToNodeSpace(worldPoint);
  const engine::Size& s = getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

engine::Vec2 Widget::getWorldCenter() const {
  const engine::Size& s = getContentSize();
  return convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
}

// 0.5 becomes opacity 128 (127.5 rounded); alpha_ keeps the unrounded value.
void Widget::setAlpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  setOpacity(static_cast<std::uint8_t>(std::lround(alpha_ * 255.0f)));
}

void Widget::setColour(const ColourValue& colour) {
  colour_ = colour;
  setColor(engine::Color3B(colour.redByte(), colour.greenByte(), colour.blueByte()));
}

void Widget::setEnabled(bool enabled, bool recursive) {
  enabled_ = enabled;
  if (recursive)
    for (Widget* c : getChildWidgets()) c->setEnabled(enabled, true);
}

void Widget::setGrey(bool grey, bool recursive) {
  grey_ = grey;
  if (recursive)
    for (Widget* c : getChildWidgets()) c->setGrey(grey, true);
}

void Widget::setText(const std::string& text) { text_ = text; }

void Widget::setPicture(const std::string& picture) { picture_ = picture; }

void Widget::sizeToPicture() {
  if (picture_.empty()) return;
  if (auto size = WidgetManager::getSingleton().pictureSize(picture_)) setContentSize(*size);
}

void Widget::setIntParam(const std::string& name, long long value) {
  Param& p = params_[name];
  p.isInt = true;
  p.intValue = value;
  p.text.clear();
}

// A missing name gives 0. Text is read up to its first non-digit: "12px" gives 12, "abc" gives 0.
long long Widget::getIntParam(const std::string& name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return 0;
  if (it->second.isInt) return it->second.intValue;
  return std::strtoll(it->second.text.c_str(), nullptr, 10);
}

void Widget::setStringParam(const std::string& name, const std::string& value) {
  Param& p = params_[name];
  p.isInt = false;
  p.intValue = 0;
  p.text = value;
}

std::string Widget::getStringParam(const std::string& name) const {
  auto it = params_.find(name);
  if (it == params_.end()) return "";
  return it->second.isInt ? std::to_string(it->second.intValue) : it->second.text;
}

EventConnection Widget::subscribeEvent(const std::string& name, EventHandler handler) {
  return slots_.subscribe(name, std::move(handler));
}

void Widget::fireEvent(const std::string& name, EventArgs args) {
  args.name = name;
  args.sender = this;
  // Once destruction has begun, only "Destroy" may still go out.
  bool alive = getReferenceCount() > 0 && !(destroyFired_ && name != "Destroy");
  if (!alive) return;
  engine::RefPtr<Widget> keep(this);  // a handler may destroy the sender
  slots_.fire(name, args);
  GlobalEventSet::getSingleton().fireEvent("Widget/" + name, args);
}

// A destroyed widget gets its action back unstarted.
ActionPtr Widget::runAction(ActionPtr action) {
  if (!action || destroyed_) return action;
  action->start(this);
  actions_.push_back(action);
  WidgetManager::getSingleton().trackActions(this);
  return action;
}

void Widget::stopAllActions() {
  actions_.clear();
  engine::Node::stopAllActions();
}

// Stops only the earliest started action with this tag.
void Widget::stopActionByTag(int tag) {
  for (auto it = actions_.begin(); it != actions_.end(); ++it) {
    if ((*it)->getTag() == tag) {
      actions_.erase(it);
      return;
    }
  }
}

ActionPtr Widget::getActionByTag(int tag) const {
  for (auto& a : actions_)
    if (a->getTag() == tag) return a;
  return nullptr;
}

void Widget::stepActions(float dt) {
  if (actions_.empty()) return;
  engine::RefPtr<Widget> keep(this);
  auto running = actions_;  // actions may start or stop others
  for (auto& a : running) {
    // Skips an action that an earlier one stopped during this pass. Those started meanwhile are
    // not in the copy and wait for the next call.
    if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
    float left = dt;
    if (a->step(left)) {
      // Searched afresh, because the step may have changed the list.
      auto it = std::find(actions_.begin(), actions_.end(), a);
      if (it != actions_.end()) actions_.erase(it);
    }
  }
}

void Widget::cleanup() {
  actions_.clear();
  engine::Node::cleanup();
}

void Widget::onTouchBegan(const EventArgs& touch) { fireEvent("TouchBegan", touch); }

void Widget::onTouchMoved(const EventArgs& touch, bool inside) {
  if (inside || tracksOutside_) fireEvent("TouchMoved", touch);
}

// "Clicked" follows "TouchEnded", and only for a release inside the widget.
void Widget::onTouchEnded(const EventArgs& touch, bool inside) {
  fireEvent("TouchEnded", touch);
  if (inside) fireEvent("Clicked", touch);
}

// A cancelled touch raises neither "TouchEnded" nor "Clicked".
void Widget::onTouchCancelled(const EventArgs& touch) { fireEvent("TouchLeaved", touch); }

namespace {
// Needs an array of two numbers.
engine::Vec2 pair(const nlohmann::json& v) { return engine::Vec2(v[0].get<float>(), v[1].get<float>()); }
}  // namespace

// Returns false for a key it does not know. Colours that cannot be parsed become white.
bool Widget::applyProperty(const std::string& key, const nlohmann::json& v) {
  if (key == "pos") setPosition(pair(v));
  else if (key == "size") {
    auto p = pair(v);
    setContentSize(engine::Size(p.x, p.y));
  } else if (key == "anchor") setAnchorPoint(pair(v));
  else if (key == "scale") {
    // One number scales both axes; a pair gives x and y.
    if (v.is_number()) {
      setScaleX(v.get<float>());
      setScaleY(v.get<float>());
    } else {
      setScaleX(v[0].get<float>());
      setScaleY(v[1].get<float>());
    }
  } else if (key == "rotation") setRotation(v.get<float>());
  else if (key == "visible") setVisible(v.get<bool>());
  else if (key == "alpha") setAlpha(v.get<float>());
  else if (key == "colour") setColour(ColourValue::fromHex(v.get<std::string>()).value_or(ColourValue::White));
  else if (key == "order") setLocalZOrder(v.get<int>());
  else if (key == "touchEnabled") setTouchEnabled(v.get<bool>());
  else if (key == "enabled") setEnabled(v.get<bool>());
  else if (key == "grey") setGrey(v.get<bool>());
  else if (key == "picture") setPicture(v.get<std::string>());
  else if (key == "clip") setClippingEnabled(v.get<bool>());
  else if (key == "text") setText(v.get<std::string>());
  else if (key == "fontSize") setFontSize(v.get<int>());
  else if (key == "textColour") setTextColour(ColourValue::fromHex(v.get<std::string>()).value_or(ColourValue::White));
  else if (key == "align") setTextAlign(v.get<std::string>());
  else if (key == "params") {
    for (auto it = v.begin(); it != v.end(); ++it) {
      // Whole numbers become integer parameters; anything else must be text, or get throws.
      if (it->is_number_integer()) setIntParam(it.key(), it->get<long long>());
      else setStringParam(it.key(), it->get<std::string>());
    }
  } else return false;
  return true;
}

}  // namespace qv
