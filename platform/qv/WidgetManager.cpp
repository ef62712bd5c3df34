/*
 * Turns skins into widget trees and feeds those trees touches, typed text and frame time. A skin's
 * text is parsed into nodes, each node becomes a widget through the kind registry, and the load
 * callbacks run once the whole tree stands. A touch is aimed once, when it begins, and kept by id,
 * so its later moves and its end reach the same widget or the scroll container that took it over.
 * Touch targets, the focused box and tracked widgets are held weakly and checked again at use,
 * since handlers may destroy widgets.
 */
#include "platform/qv/WidgetManager.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Error.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/ResourceGroupManager.h"
#include "platform/qv/WidgetKinds.h"
#include "platform/qv/Widgets.h"

namespace fs = std::filesystem;

namespace qv {

WidgetManager& WidgetManager::getSingleton() {
  // Never destroyed: widgets freed during static destruction would reach
  // services already gone.
  static auto* manager = new WidgetManager();
  return *manager;
}

WidgetManager::WidgetManager() {
#ifdef CLIENT_RES_DIR
  searchPaths_.push_back(CLIENT_RES_DIR);
#endif
}

Widget* WidgetManager::getRootWidget() {
  if (!root_) {
    Widget* root = Widget::create("root");
    root->setAnchorPoint(engine::Vec2(0, 0));
    root->setPosition(engine::Vec2(0, 0));
    root->setContentSize(screenSize_);
    // Stored before onEnter, so code run from there that asks for the root gets this one and does
    // not start a second.
    root_ = root;
    // The widget tree is always on stage: its node schedules and engine
    // actions run whether or not a scene is.
    root->onEnter();
  }
  return root_.get();
}

// The root itself survives. Touches and focus go first, so handlers run by the destruction find no
// focused box; tracked_ goes last, so widgets those handlers put on the list are dropped too.
void WidgetManager::reset() {
  touches_.clear();
  focus_.reset();
  if (root_) {
    for (Widget* child : root_->getChildWidgets()) child->destroy();
    root_->removeAllChildren();
  }
  tracked_.clear();
}

void WidgetManager::setScreenSize(const engine::Size& size) {
  screenSize_ = size;
  if (root_) root_->setContentSize(size);
}

Widget* WidgetManager::createWidget(const std::string& kind, const std::string& name) {
  Widget* w = WidgetKinds::instance().create(kind);
  if (!w) platform::raise("unknown widget kind \"" + kind + "\"");
  w->setName(name);
  return w;
}

void WidgetManager::destroyWidget(Widget* widget) {
  if (widget) widget->destroy();
}

// --- resources ---

void WidgetManager::addSearchPath(const std::string& folder) {
  // A folder already listed keeps its place, and with it its priority.
  for (auto& p : searchPaths_)
    if (p == folder) return;
  searchPaths_.push_back(folder);
}

std::optional<std::string> WidgetManager::resolveResource(const std::string& file) const {
  std::error_code ec;
  if (fs::path(file).is_absolute()) {
    if (fs::is_regular_file(file, ec)) return file;
    return std::nullopt;
  }
  if (auto found = ResourceGroupManager::getSingleton().findFile(file)) return found;
  // Checked before the name is joined to a folder below, where "../a.json" would lead out of it.
  if (!ResourceGroupManager::isSafeRelativeName(file)) return std::nullopt;
  // The engine's search paths (update folders, the resource root) next.
  std::string engineHit = engine::FileUtils::getInstance()->fullPathForFilename(file);
  if (!engineHit.empty() && fs::is_regular_file(engineHit, ec)) return engineHit;
  // From the last added to the first: with folders A then B, B/ui.json hides A/ui.json.
  for (auto it = searchPaths_.rbegin(); it != searchPaths_.rend(); ++it) {
    fs::path full = fs::path(*it) / file;
    if (fs::is_regular_file(full, ec)) return full.string();
  }
  return std::nullopt;
}

std::string WidgetManager::readResource(const std::string& file) const {
  if (!fs::path(file).is_absolute()) {
    if (auto bytes = ResourceGroupManager::getSingleton().readFile(file)) return *bytes;
  }
  auto path = resolveResource(file);
  if (!path) throw SkinError(file + ": file not found");
  std::ifstream in(*path, std::ios::binary);
  if (!in) throw SkinError(file + ": cannot be read");
  // Read whole by its size where the size is known (one copy, no stream
  // buffer growing), else streamed.
  std::error_code ec;
  const auto size = fs::file_size(*path, ec);
  if (!ec) {
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank yields fewer bytes than its size promised; the unread zero bytes are cut
    // off. That short read also fails the stream, which skips the check for more.
    bytes.resize(static_cast<size_t>(in.gcount()));
    // A file that grew since its size was taken is read to its end.
    if (in && in.peek() != std::ifstream::traits_type::eof()) {
      std::ostringstream rest;
      rest << in.rdbuf();
      bytes += rest.str();
    }
    return bytes;
  }
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WidgetManager::loadUIResourceConfig(const std::string& file) {
  std::string text = readResource(file);
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, the text is indexed from 0: byte 5 is index 4. Byte 0 stays
    // 0, as subtracting would wrap.
    auto [line, column] = lineColumnAt(text, e.byte > 0 ? e.byte - 1 : 0);
    throw SkinError(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": invalid JSON");
  } catch (const nlohmann::json::exception& e) {
    throw SkinError(file + ": invalid JSON: " + e.what());
  }
  if (!j.is_object()) throw SkinError(file + ": expected a JSON object");
  // Gathered apart from pictureSizes_, so a throw at a later entry or at "groups" leaves the known
  // sizes as they were.
  std::map<std::string, engine::Size> sizes;
  if (auto p = j.find("pictures"); p != j.end()) {
    if (!p->is_object()) throw SkinError(file + ": \"pictures\" must be an object");
    for (auto it = p->begin(); it != p->end(); ++it) {
      const auto& v = it.value();
      if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw SkinError(file + ": pictures/" + it.key() + ": expected [width, height]");
      sizes[it.key()] = engine::Size(v[0].get<float>(), v[1].get<float>());
    }
  }
  if (auto g = j.find("groups"); g != j.end() && !g->is_object())
    throw SkinError(file + ": \"groups\" must be an object");
  for (auto& [k, v] : sizes) pictureSizes_[k] = v;  // only once the whole file is good
}

std::optional<engine::Size> WidgetManager::pictureSize(const std::string& picture) const {
  // A listed size wins over the provider, whose answer is not stored but asked for again next
  // time.
  if (auto it = pictureSizes_.find(picture); it != pictureSizes_.end()) return it->second;
  if (pictureSizeProvider_) return pictureSizeProvider_(picture);
  return std::nullopt;
}

// --- skins ---

namespace {
// A property is handed to its widget as JSON: a pair or a text is written
// into one kept JSON value of its shape (no allocation once it has room),
// any other value is handed as it is held. A widget's properties take the
// thread's kept values; one applied while they are in use (a property that
// builds a skin of its own) takes values of its own.
struct Scratch {
  nlohmann::json pair = nlohmann::json::array({0, 0});
  nlohmann::json text = std::string();
  bool busy = false;
};

class PropertyScratch {
 public:
  // The first user on a thread takes the shared values and marks them busy; one nested inside it
  // sees the mark and makes its own. The destructor clears the mark, also when a property throws.
  PropertyScratch() : at_(shared().busy ? &own_.emplace() : &shared()) { at_->busy = true; }
  ~PropertyScratch() { at_->busy = false; }
  PropertyScratch(const PropertyScratch&) = delete;
  PropertyScratch& operator=(const PropertyScratch&) = delete;

  // For a pair or a text the reference is good until the next such call, which overwrites the same
  // value; a widget has to copy what it keeps.
  const nlohmann::json& view(const SkinProperty& p) {
    switch (p.form) {
      case SkinProperty::Form::Pair: {
        auto& items = *at_->pair.get_ptr<nlohmann::json::array_t*>();
        items[0] = p.value;
        items[1] = p.second;
        return at_->pair;
      }
      case SkinProperty::Form::Text:
        *at_->text.get_ptr<std::string*>() = p.text;
        return at_->text;
      case SkinProperty::Form::Value: break;
    }
    return p.value;
  }

 private:
  static Scratch& shared() {
    static thread_local Scratch kept;
    return kept;
  }
  // Declared before at_, whose initialiser may fill it: members are built in this order.
  std::optional<Scratch> own_;
  Scratch* at_;
};
}  // namespace

Widget* WidgetManager::build(const SkinNode& node, const std::string& file) {
  Widget* w = WidgetKinds::instance().create(node.kind);
  if (!w) throw SkinError(file + ": " + node.path + ": unknown widget kind \"" + node.kind + "\"");
  engine::RefPtr<Widget> keep(w);
  w->setName(node.name);
  {
    // The block ends before the children are built, so their recursive calls find the thread's
    // values free again and need not make their own.
    PropertyScratch use;
    // Applied in the node's order, which some widgets depend on: StateContainer::setState ignores
    // an index that its states do not reach yet.
    for (const SkinProperty& p : node.props) {
      bool known = false;
      try {
        // A value of the wrong JSON type throws in here, while an unknown key comes back false;
        // both end as a SkinError naming file, node and key.
        known = w->applyProperty(p.key, use.view(p));
      } catch (const std::exception& e) {
        throw SkinError(file + ": " + node.path + ": property \"" + p.key + "\": " + e.what());
      }
      if (!known) throw SkinError(file + ": " + node.path + ": property \"" + p.key + "\" is not used by a " + node.kind);
    }
  }
  for (const auto& c : node.children) {
    Widget* child = build(c, file);
    w->addChild(child, child->getLocalZOrder());
  }
  return w;
}

namespace {
void finishTree(Widget* w) {
  for (Widget* c : w->getChildWidgets()) finishTree(c);
  w->onSkinLoaded();
}
}  // namespace

// Two passes: onSkinLoaded runs only after all nodes are built, children before their parent, and
// not at all when build throws.
Widget* WidgetManager::buildFromDocument(const SkinDocument& doc) {
  Widget* root = build(doc.root, doc.file);
  finishTree(root);
  return root;
}

Widget* WidgetManager::buildSkinFromText(const std::string& text, const std::string& file) {
  return buildFromDocument(parseSkin(text, file));
}

Widget* WidgetManager::buildSkin(const std::string& file) { return buildSkinFromText(readResource(file), file); }

// --- touches ---

Widget* WidgetManager::hit(Widget* w, const engine::Vec2& p) {
  // A hidden or destroyed widget shuts out its whole subtree. A clipping one does so for points
  // outside it; without clipping, a child can be hit beyond its parent's box.
  if (!w->isVisible() || w->isDestroyed()) return nullptr;
  if (w->isClippingEnabled() && !w->hitTest(p)) return nullptr;
  const auto& children = w->getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* cw = dynamic_cast<Widget*>(*it);
    if (!cw) continue;
    if (Widget* found = hit(cw, p)) return found;
  }
  // Asked after the children, so a child wins over its parent. isEnabled plays no part: a disabled
  // widget still keeps the touch from what lies under it.
  if (w->isTouchEnabled() && w->hitTest(p)) return w;
  return nullptr;
}

Widget* WidgetManager::hitWidget(const engine::Vec2& point) { return hit(getRootWidget(), point); }

bool WidgetManager::touchBegan(int id, const engine::Vec2& point) {
  touches_.erase(id);
  Widget* target = hitWidget(point);
  if (!target) return false;
  Touch t;
  t.target = target;
  t.start = point;
  for (Widget* w = target; w; w = w->getParentWidget()) {
    if (w->isScrollContainer() && w->isEnabled()) {
      t.scroller = w;
      break;
    }
  }
  // Recorded before onTouchBegan runs, and for a disabled target too, whose moves are then found
  // and ignored.
  touches_[id] = t;
  // The container around the target is held from the press on; touchEnded settles it when no
  // scroll came of the touch.
  if (Widget* s = t.scroller.get(); s && s != target) s->scrollHold();
  if (!target->isEnabled()) return true;  // taken, silently
  EventArgs args;
  args.position = point;
  args.touchId = id;
  target->onTouchBegan(args);
  return true;
}

void WidgetManager::touchMoved(int id, const engine::Vec2& point) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch& t = it->second;
  Widget* target = t.target.get();
  EventArgs args;
  args.position = point;
  args.touchId = id;
  if (t.scrolling) {
    if (Widget* s = t.scroller.get()) s->scrollDragMove(point);
    return;
  }
  if (!target || target->isDestroyed() || !target->isEnabled()) return;
  Widget* scroller = t.scroller.get();
  // A widget that follows its touch outside itself (a slider) keeps the drag;
  // the list around it does not take it over.
  if (scroller && scroller != target && !t.left && !target->tracksTouchOutside() &&
      point.distance(t.start) > kScrollThreshold) {
    // t refers into touches_, so both flags are written before the handlers run. The drag begins
    // at the first point, not the present one: pressed at y 100 and now at 111, the distance 11
    // exceeds the threshold of 10, and the scroller gets all 11.
    t.left = true;
    t.scrolling = true;
    target->onTouchCancelled(args);
    scroller->scrollDragBegin(t.start);
    scroller->scrollDragMove(point);
    return;
  }
  bool inside = target->hitTest(point);
  if (target->tracksTouchOutside()) {
    target->onTouchMoved(args, inside);
    return;
  }
  // Leaving is final: the cancel was sent once, and coming back inside does not revive the touch.
  if (t.left) return;
  if (!inside) {
    t.left = true;
    target->onTouchCancelled(args);
    return;
  }
  target->onTouchMoved(args, true);
}

void WidgetManager::touchEnded(int id, const engine::Vec2& point) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  // Copied and erased before any handler runs, so handlers may change touches_ without disturbing
  // this call.
  Touch t = it->second;
  touches_.erase(it);
  if (t.scrolling) {
    if (Widget* s = t.scroller.get()) s->scrollDragEnd(point);
    return;
  }
  Widget* target = t.target.get();
  // A strong reference, since the target's handler may close the window around both.
  engine::RefPtr<Widget> scroller(t.scroller.get());
  if (target && !target->isDestroyed() && target->isEnabled() && !t.left) {
    EventArgs args;
    args.position = point;
    args.touchId = id;
    target->onTouchEnded(args, target->hitTest(point));
  }
  if (scroller && scroller.get() != target && !scroller->isDestroyed()) scroller->scrollSettle();
}

void WidgetManager::touchCancelled(int id) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return;
  Touch t = it->second;
  touches_.erase(it);
  if (t.scrolling) {
    if (Widget* s = t.scroller.get()) s->scrollDragEnd(t.start);
    return;
  }
  Widget* target = t.target.get();
  if (!target || target->isDestroyed() || !target->isEnabled() || t.left) return;
  EventArgs args;
  args.position = t.start;
  args.touchId = id;
  target->onTouchCancelled(args);
}

// --- text input ---

void WidgetManager::setFocus(EditBox* box) {
  EditBox* old = getFocus();
  if (old == box) return;
  // The new focus is in place before the old box is detached. That box then sees it is no longer
  // the focused one and does not clear the newcomer.
  focus_ = box;
  if (old) old->detachWithIme();
}

EditBox* WidgetManager::getFocus() const {
  Widget* w = focus_.get();
  if (!w || w->isDestroyed()) return nullptr;
  return static_cast<EditBox*>(w);
}

void WidgetManager::insertText(const std::string& text) {
  if (EditBox* box = getFocus()) box->insertText(text);
}

void WidgetManager::deleteBackward() {
  if (EditBox* box = getFocus()) box->deleteBackward();
}

void WidgetManager::returnKey() {
  EditBox* box = getFocus();
  if (!box) return;
  // Held across the event: what it runs may close the box's window.
  box->retain();
  EventArgs args;
  args.text = box->getText();
  box->fireEvent("Return", args);
  // The handler may have destroyed the box or moved the focus to another; then there is nothing to
  // close here.
  if (!box->isDestroyed() && getFocus() == box) detachWithIme();
  box->release();
}

void WidgetManager::detachWithIme() {
  if (EditBox* box = getFocus()) {
    focus_.reset();
    box->detachWithIme();
  }
}

// --- frame ---

void WidgetManager::track(Widget* widget) {
  if (!widget) return;
  // The key is a bare address, which a new widget can receive after an old one is freed. An
  // expired entry is therefore replaced, not taken for the new widget's.
  auto it = tracked_.find(widget);
  if (it == tracked_.end() || it->second.expired()) tracked_[widget] = engine::Weak<Widget>(widget);
}

void WidgetManager::update(float dt) {
  // Strong references are stepped, not tracked_ itself, because a step can destroy widgets or
  // track new ones. A widget first tracked during the loop is stepped from the next frame on.
  std::vector<engine::RefPtr<Widget>> live;
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    Widget* w = it->second.get();
    if (!w || w->isDestroyed()) {
      it = tracked_.erase(it);
      continue;
    }
    live.emplace_back(w);
    ++it;
  }
  for (auto& w : live) {
    if (w->isDestroyed()) continue;
    w->stepActions(dt);
    w->updateWidget(dt);
  }
  // Widgets with nothing left to step leave the list until they ask again.
  for (auto& w : live)
    if (w->getNumberOfRunningWidgetActions() == 0 && !w->needsFrameUpdates()) tracked_.erase(w.get());
}

}  // namespace qv

namespace qv {

void WidgetManager::attachToDirector() {
  auto* director = engine::Director::getInstance();
  director->getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, 0, this);
  // A listener that a purge of the director removed is no longer registered and gets replaced
  // below.
  if (touchListener_ && touchListener_->isRegistered()) return;
  auto* listener = engine::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) { return touchBegan(t->getId(), t->getLocation()); };
  listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) { touchMoved(t->getId(), t->getLocation()); };
  listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) { touchEnded(t->getId(), t->getLocation()); };
  listener->onTouchCancelled = [this](engine::Touch* t, engine::Event*) { touchCancelled(t->getId()); };
  director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, kTouchPriority);
  touchListener_ = listener;
}

void WidgetManager::detachFromDirector() {
  auto* director = engine::Director::getInstance();
  director->getScheduler()->unscheduleUpdate(this);
  if (touchListener_ && touchListener_->isRegistered())
    director->getEventDispatcher()->removeEventListener(touchListener_.get());
  touchListener_.reset();
}

}  // namespace qv
