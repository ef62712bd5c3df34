// The toolkit's effect animations and figures on widgets, the pictures of the
// resource packages that arrive by the split download, and the decorations of
// item icons (fusion marks, star rows, set and stage icons, quality frames,
// rune stars).
#include <cmath>
#include <memory>

#include "Config.h"
#include "core/UIUtil.h"
#include "core/UIConsts.h"
#include "core/UIGameData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/Profiler.h"
#include "core/update/DownloadExtLogic.h"
#include "core/update/model/FileMd5Data.h"
#include "platform/base/Error.h"
#include "platform/engine/Sprite.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/qv/Widgets.h"

namespace core {

namespace {

// Icon width at which decorations have scale 1. Frames and rune stars are scaled by width / 68, so
// a 136-wide icon doubles them.
constexpr float kDesignIconWidth = 68;
constexpr int kEffectLoadPriority = 2;

// Folder and file share the id: 12 gives effect/12/12.csprite.
std::string effectSpritePath(int64_t id) {
  const std::string s = std::to_string(id);
  return "effect/" + s + "/" + s + ".csprite";
}

Value row(std::string_view table, int64_t key) { return ConfigManager::getConfig(table, Value(key)); }

void destroyNamed(qv::Widget* parent, const std::string& name) {
  if (!parent) return;
  if (qv::Widget* c = parent->getChild(name)) c->destroy();
}

void destroyChildren(qv::Widget* w) {
  for (qv::Widget* c : w->getChildWidgets()) c->destroy();
}

// The first "%s" or "%d" of a pattern filled with a value.
std::string fillIn(const std::string& pattern, const std::string& value) {
  // "%s" wins over "%d" wherever each stands, and a pattern with neither comes back unchanged.
  // Only one placeholder is filled.
  std::string out = pattern;
  auto p = out.find("%s");
  if (p == std::string::npos) p = out.find("%d");
  if (p != std::string::npos) out.replace(p, 2, value);
  return out;
}

// Ties an effect's life to its widget.
void endWithWidget(qv::Widget* w, const EffectShows::EffectPtr& effect) {
  // The capture shares ownership, so the handle outlives a caller that drops it. If the effect was
  // already destroyed by hand, destroy() finds no node and returns.
  w->subscribeEvent("Destroy", [effect](const qv::EventArgs&) { effect->destroy(); });
}

}  // namespace

// ------------------------------------------------------------ effect object

EffectShows::EffectAnimation::EffectAnimation(int64_t effectId) : effectId_(effectId) {
  node_ = engine::RefPtr<engine::Node>(AnimationNode::create());
}

// The node belongs to the tree it was added to; a handle that goes away
// without destroy() leaves it there (an auto-released effect ends itself).
EffectShows::EffectAnimation::~EffectAnimation() { *alive_ = false; }

engine::Node* EffectShows::EffectAnimation::node() const { return node_.get(); }

// Plays the effect's animation on the node, taking frame count and delay from the effect's record.
// It does not attach the node to anything; callers add it to a widget or layer themselves.
void EffectShows::EffectAnimation::playAnimation(int dir, bool repeat, std::function<void()> done, bool autoRelease) {
  auto* anim = static_cast<AnimationNode*>(node_.get());
  if (!anim) return;
  const Value r = getEffectRow(effectId_);
  // Clamped to at least 1, so a record with 0 frames still asks the cache for the range 1 to 1.
  const int frames = static_cast<int>(std::max<int64_t>(1, r.get("frames").asInt(1)));
  const auto delay = static_cast<float>(r.get("delay").asNumber(0.1));
  const std::string path = effectSpritePath(effectId_);
  AnimationSet* set = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      static_cast<int>(effectId_), {path}, kEffectLoadPriority, 1, path, {1, frames}, delay);
  // The cache can hand back a set whose earlier load failed, so loading is started again here
  // before the node switches to it.
  if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
  anim->switchTo(set, 1);
  (void)dir;  // effects have one animation, whichever direction is asked
  // The animation may finish after this handle is gone. The callback therefore carries a weak
  // flag, which the destructor also clears, and a weak node, and checks them before touching self.
  std::weak_ptr<bool> alive = alive_;
  engine::Weak<engine::Node> weakNode(anim);
  EffectAnimation* self = this;
  anim->playAnimationInSet(0, repeat, [alive, weakNode, self, done, autoRelease] {
    if (done) done();
    if (!autoRelease) return;
    // Removal waits for the next frame, so the node is not taken out of the tree from inside its
    // own animation callback. The caller's done has already run by then.
    TimerManager::instance().delayToNextFrame([alive, weakNode, self](double) {
      // While the handle lives, destroy() also empties its node_. Once the handle is gone only the
      // node remains, and it is just detached from its parent.
      if (auto a = alive.lock(); a && *a) {
        self->destroy();
      } else if (engine::Node* n = weakNode.get()) {
        n->removeFromParent();
      }
    });
  });
}

void EffectShows::EffectAnimation::setPosition(float x, float y) {
  if (node_) node_->setPosition(x, y);
}

void EffectShows::EffectAnimation::setFlipX(bool flip) {
  if (node_) static_cast<engine::Sprite*>(node_.get())->setFlippedX(flip);
}

void EffectShows::EffectAnimation::setAlphaAdd() {
  if (node_) static_cast<engine::Sprite*>(node_.get())->setBlendFunc(engine::BlendFunc::ADDITIVE);
}

// Moving node_ into a local empties the handle first, so a second call returns at once and node()
// gives nullptr from then on. The local reference keeps the node valid through stop and removal.
void EffectShows::EffectAnimation::destroy() {
  if (!node_) return;
  engine::RefPtr<engine::Node> node = std::move(node_);
  static_cast<AnimationNode*>(node.get())->stop();
  node->removeFromParent();
}

// --------------------------------------------------------- effects on widgets

Value EffectShows::getEffectRow(int64_t effectId) { return row("effect", effectId); }

// Starts a looping effect placed relative to the widget's centre: on a 100 by 60 widget, offsets
// -2 and -2 give 48 and 28. With a null widget the effect is still created, but unattached and
// with nothing tied to its life, so the caller must keep the returned handle.
EffectShows::EffectShow EffectShows::addEffect2(qv::Widget* w, int64_t effectId, float x, float y, int order, bool additive) {
  auto effect = std::make_shared<EffectAnimation>(effectId);
  effect->playAnimation(0, true);
  if (w) {
    effect->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
    w->addChild(effect->node(), order);
  }
  if (effectId == 100040053) effect->setFlipX(true);
  if (additive) effect->setAlphaAdd();
  if (w) endWithWidget(w, effect);
  return {effect->node(), effect};
}

// Unlike addEffect2 this returns nothing for a null widget, can play once, and can report the end
// through done. With autoRelease the node removes itself after a finished run; otherwise it stays
// until destroyed or until the widget goes.
std::optional<EffectShows::EffectShow> EffectShows::addEffect3(qv::Widget* w, int64_t effectId, float x, float y, bool repeat,
                                                     std::function<void()> done, bool autoRelease, int order) {
  if (!w) return std::nullopt;
  auto effect = std::make_shared<EffectAnimation>(effectId);
  effect->playAnimation(0, repeat, std::move(done), autoRelease);
  effect->node()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  effect->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
  w->addChild(effect->node(), order);
  endWithWidget(w, effect);
  return EffectShow{effect->node(), effect};
}

// Plays the effect through a named child widget rather than a bare node, so a repeated call with
// the same id replaces the first while different ids can stand side by side.
qv::Widget* EffectShows::addEffect(qv::Widget* w, int64_t effectId, std::optional<float> x, std::optional<float> y) {
  if (!w) return nullptr;
  const std::string name = "effect" + std::to_string(effectId);
  destroyNamed(w, name);
  const Value r = getEffectRow(effectId);
  // An explicit offset wins over the record's, and an explicit 0 counts as given.
  const float ox = x ? *x : static_cast<float>(r.get("offsetX").asNumber(0));
  const float oy = y ? *y : static_cast<float>(r.get("offsetY").asNumber(0));
  auto* sprite = static_cast<qv::SpriteWidget*>(w->createChild(name, "SpriteWidget"));
  sprite->setSprite(effectSpritePath(effectId));
  sprite->play("", true);
  sprite->setPosition(w->getWidth() / 2 + ox, w->getHeight() / 2 + oy);
  return sprite;
}

// Raises on a null widget, where the effect helpers quietly return. The profiler section is built
// from the widget's name at binding time, so a later rename does not show in it.
void EffectShows::bindEvent(qv::Widget* w, const std::string& eventName, WidgetCallback callback) {
  if (!w) platform::raise("the widget is nil!");
  const std::string section = w->getName() + " " + eventName;
  w->subscribeEvent(eventName, [section, callback = std::move(callback)](const qv::EventArgs& args) {
    if (!callback) return;
    // Asked on each event, not at binding, so switching profiling on or off also affects handlers
    // already bound.
    if (!Config::instance().profiling()) {
      callback(UIUtil::instance(), args);
      return;
    }
    Profiler& profiler = Profiler::instance();
    profiler.beginFrame(section);
    // Ends the profiler frame on scope exit, so begin and end stay paired even when the callback
    // throws.
    struct Close {
      Profiler& p;
      ~Close() { p.endFrame(); }
    } close{profiler};
    callback(UIUtil::instance(), args);
  });
}

// Adds one looping effect per piece of the look and returns the nodes keyed by the piece's id,
// without kModelEffectBase. Pieces sharing an id would share one map entry, holding the later
// node. Nothing is removed first, so calling again adds a second set.
std::map<int64_t, engine::Node*> EffectShows::addRoleShow(qv::Widget* w, const RoleLook& look, float x, float y) {
  std::map<int64_t, engine::Node*> shown;
  if (!w) return shown;
  // A shield value below 100, other than 0, is not a model but the order for the hat. Shield 8
  // puts the hat at order 8 and draws no shield; shield 1200 is drawn as a piece at order 5, and
  // the hat stays at 5.
  const bool shieldIsOrder = look.shield != 0 && look.shield < 100;
  const int hatOrder = shieldIsOrder ? static_cast<int>(look.shield) : 5;
  const std::pair<int64_t, int> pieces[] = {
      {look.body, 3},   {look.weapon, 999},                   {look.wing, 2}, {look.hat, hatOrder},
      {shieldIsOrder ? 0 : look.shield, 5}, {look.mask, 7}, {look.cloak, 1},
  };
  for (const auto& [id, order] : pieces) {
    // Pieces with no id or no effect record are skipped and missing from the result, so callers
    // must look an id up before using its node.
    if (id <= 0 || getEffectRow(id + kModelEffectBase).isNil()) continue;
    shown[id] = addEffect2(w, id + kModelEffectBase, x, y, order).first;
  }
  return shown;
}

// Handed out by reference so that the provider can be assigned from outside. While it is empty,
// addPlayerShow draws nothing.
std::function<std::optional<EffectShows::RoleLook>()>& EffectShows::mainPlayerLookSource() {
  static std::function<std::optional<RoleLook>()> source;
  return source;
}

void EffectShows::addPlayerShow(qv::Widget* w, float x, float y) {
  auto& source = mainPlayerLookSource();
  const std::optional<RoleLook> player = source ? source() : std::nullopt;
  if (!player) return;
  RoleLook look;
  // Only body, weapon and wing are copied; the other pieces keep RoleLook's defaults.
  look.body = player->body;
  look.weapon = player->weapon;
  look.wing = player->wing;
  addRoleShow(w, look, x, y);
}

std::optional<EffectShows::EffectShow> EffectShows::addMountShow(qv::Widget* w, int64_t mountModel, float x, float y) {
  if (mountModel <= 0) return std::nullopt;
  return addEffect2(w, mountModel + kModelEffectBase, x, y, 1);
}

// ------------------------------------------------------------------ figures

std::shared_ptr<EffectShows::PlayerFigure> EffectShows::createPlayerFigure(qv::Widget* w) {
  // Puts a holder at the widget's centre, replacing an earlier one, so a figure object from a
  // previous call on this widget no longer has a live holder to draw in.
  if (!w) return nullptr;
  destroyNamed(w, "figure");
  qv::Widget* figure = w->createChild("figure", "Widget");
  figure->setPosition(w->getWidth() / 2, w->getHeight() / 2);
  figure->setOrder(100);
  auto f = std::make_shared<PlayerFigure>();
  f->node_ = w;
  f->figure_ = figure;
  return f;
}

namespace {

// A packed-sprite child of the figure playing the row's show sprite.
qv::Widget* figureSprite(qv::Widget* figure, const std::string& name, const Value& r) {
  // Yields nullptr when the holder is gone or the record is missing, so the figure simply lacks
  // that part.
  if (!figure || figure->isDestroyed() || r.isNil()) return nullptr;
  const int64_t show = r.get("show_id").asInt(0);
  auto* sprite = static_cast<qv::SpriteWidget*>(figure->createChild(name, "SpriteWidget"));
  sprite->setSprite(effectSpritePath(show));
  sprite->play("", true);
  return sprite;
}

void destroyWeak(engine::Weak<qv::Widget>& w) {
  if (qv::Widget* p = w.get(); p && !p->isDestroyed()) p->destroy();
  w.reset();
}

}  // namespace

// Ids of 0 or less leave a part as it is; they do not take it off. An unchanged id is skipped, so
// the running animation is not restarted.
void EffectShows::PlayerFigure::update(int64_t dressId, int64_t wingId) {
  if (dressId > 0 && dressId != dressId_) {
    // The old sprite goes first because the new one takes the same child name.
    destroyWeak(dress_);
    dress_ = figureSprite(figure_.get(), "dress", row("dress", dressId));
    // Stored even if no sprite could be made, so an id without a record is not tried again until
    // another id or remove() intervenes.
    dressId_ = dressId;
  }
  if (wingId > 0 && wingId != wingId_) {
    destroyWeak(wings_);
    wings_ = figureSprite(figure_.get(), "wings", row("wing", wingId));
    wingId_ = wingId;
  }
}

void EffectShows::PlayerFigure::remove() {
  destroyWeak(dress_);
  destroyWeak(wings_);
  // Without this reset, update() with the same ids would take the parts as already shown and build
  // nothing. The holder itself stays, so the figure can be dressed again.
  dressId_ = wingId_ = 0;
  if (qv::Widget* f = figure_.get(); f && !f->isDestroyed()) destroyChildren(f);
}

// --------------------------------------------------------------- footprints

std::function<engine::Node*()>& EffectShows::backEffectLayerSource() {
  static std::function<engine::Node*()> source;
  return source;
}

// Drops a one-shot effect on the back layer at the given point, raised by 13. It returns nothing
// for id 0, an unknown record or an absent layer.
std::optional<EffectShows::EffectShow> EffectShows::addZuJiEffect(int64_t footprintId, float x, float y) {
  if (footprintId == 0) return std::nullopt;
  const Value r = row("LongYinData", footprintId);
  if (r.isNil()) return std::nullopt;
  auto& source = backEffectLayerSource();
  engine::Node* layer = source ? source() : nullptr;
  if (!layer) return std::nullopt;
  auto effect = std::make_shared<EffectAnimation>(r.get("effectId").asInt(0));
  // No widget's life bounds this effect, so it plays once with autoRelease. It removes itself even
  // if the caller discards the handle.
  effect->playAnimation(0, false, nullptr, true);
  effect->node()->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  effect->setPosition(x, y + 13);
  layer->addChild(effect->node());
  return EffectShow{effect->node(), effect};
}

std::optional<TimerId> EffectShows::addZuJiShowEffect(qv::Widget* w, int64_t itemType) {
  if (!w) return std::nullopt;
  // Takes the two digits above the last three: 1234567 / 1000 is 1234, and its remainder by 100 is
  // 34.
  const int64_t slot = itemType / 1000 % 100;
  const Value r = row("LongYinData", slot);
  if (r.isNil()) return std::nullopt;
  const int64_t show = r.get("showEffect").asInt(0);
  engine::Weak<qv::Widget> weak(w);
  // The counter sits behind a shared pointer because a non-mutable lambda cannot change its own
  // captures.
  auto tick = std::make_shared<int>(0);
  const TimerId id = TimerManager::instance().addTimer(
      [weak, tick, show](double) {
        const int k = ++*tick;
        qv::Widget* target = weak.get();
        // The effects step downwards: k of 1, 2 and 3 gives vertical offsets of 220, 140 and 60
        // from the widget's centre.
        if (target && !target->isDestroyed()) addEffect2(target, show, 0, 300.0f - 80.0f * k);
      },
      0.25, 3);
  // Cancels ticks still due when the widget goes. The weak reference in the timer covers a widget
  // that is gone without this event.
  w->subscribeEvent("Destroy", [id](const qv::EventArgs&) { TimerManager::instance().removeTimer(id); });
  return id;
}

// ------------------------------------------------------ package pictures

namespace {

// The handle a download carries back: which widget asked.
struct PictureRequester : Referent {
  // Serves only as a map key and is not dereferenced; whether the widget still lives is asked of
  // the weak reference.
  const qv::Widget* key = nullptr;
  engine::Weak<qv::Widget> widget;
};

struct PendingPicture {
  engine::Weak<qv::Widget> widget;
  std::string path;
  std::function<void()> done;
};

// Requests wait here with at most one per widget, and the poll timer starts downloads one at a
// time. inFlight holds back the next start until an answer or the deadline; arrived notes that
// saveMD5 has something to write.
struct PictureQueue {
  std::map<const qv::Widget*, PendingPicture> pending;
  TimerId poll = kNoTimer;
  bool inFlight = false;
  double deadline = 0;
  bool arrived = false;
  const qv::Widget* last = nullptr;  // whose download started last
};

PictureQueue& pictureQueue() { return Runtime::current().get<PictureQueue>(); }

void showPicture(qv::Widget* w, const std::string& path) {
  w->setPicture(path);
  w->sizeToPicture();
}

// One tick of the poll timer. It waits for the running download, or drops requests of vanished
// widgets and starts the next one, or stops the timer when none are left.
void pollPictures() {
  PictureQueue& q = pictureQueue();
  auto& tm = TimerManager::instance();
  if (q.inFlight) {
    // A timeout only frees the slot. The request stays pending and gets another turn, and the next
    // download starts on the following tick.
    if (tm.getCurrentTime() > q.deadline) q.inFlight = false;
    return;
  }
  for (auto it = q.pending.begin(); it != q.pending.end();) {
    if (it->second.widget.get() == nullptr) {
      it = q.pending.erase(it);
    } else {
      ++it;
    }
  }
  if (!q.pending.empty()) {
    // Take turns: the request after the one started last, so one picture
    // that never arrives does not keep the others waiting.
    auto it = q.pending.upper_bound(q.last);
    // Wraps round after the highest key: with A, B and C waiting and C started last, A is next.
    // The last widget may be gone by now, as only its key is compared.
    if (it == q.pending.end()) it = q.pending.begin();
    q.last = it->first;
    auto handle = std::make_shared<PictureRequester>();
    handle->key = it->first;
    handle->widget = it->second.widget;
    // Copied because an answer arriving inside download() can erase the entry it came from.
    const std::string path = it->second.path;
    // Set before the call, so that an answer given during download() can clear it. Set afterwards,
    // it would block the queue until the deadline.
    q.inFlight = true;
    q.deadline = tm.getCurrentTime() + 2;
    auto& download = PackagePictures::pictureStore().download;
    if (download) download(path, Value(handle));
    return;
  }
  // The timer removes itself when idle; clearing the id is what lets setRoleImgAsync start a new
  // one.
  tm.removeTimer(q.poll);
  q.poll = kNoTimer;
}

}  // namespace

PackagePictures::PictureStore& PackagePictures::pictureStore() {
  // One store for the process, returned by reference so its functions can be replaced. Callers
  // test each function before use, so an empty one is allowed.
  static PictureStore store{
      [](const std::string& path) { return update::FileMd5Data::instance().haveLoadUI(path); },
      [](const std::string& path, Value widget) {
        auto& logic = update::DownloadExtLogic::instance();
        // Registered before the download starts, so the finished file finds its way to
        // loadUICallBack.
        logic.setUiImageHandler(
            [](const std::string& p, const Value& w) { UIUtil::instance().loadUICallBack(p, w); });
        logic.downUIFile(path, std::move(widget));
      },
      [](const std::string& path) { update::FileMd5Data::instance().setLoadUI(path); },
      [] { update::FileMd5Data::instance().saveUI(); },
  };
  return store;
}

bool PackagePictures::pictureDownloadInFlight() const { return pictureQueue().inFlight; }
bool PackagePictures::picturePollRunning() const { return pictureQueue().poll != kNoTimer; }
size_t PackagePictures::pendingPictureCount() const { return pictureQueue().pending.size(); }

// Sets the picture at once, without asking the store or joining the queue, and leaves the widget's
// size alone.
void PackagePictures::setImgAsync(qv::Widget* w, const std::string& path) {
  if (w) w->setPicture(path);
}

// Shows a picture already present immediately and runs done before returning. Otherwise the
// request waits for pollPictures to download it and loadUICallBack to show it, so done may run
// later or, if the widget goes first, not at all.
void PackagePictures::setRoleImgAsync(qv::Widget* w, const std::string& path, std::function<void()> done) {
  if (!w) return;
  auto& store = pictureStore();
  if (store.present && store.present(path)) {
    showPicture(w, path);
    if (done) done();
    return;
  }
  PictureQueue& q = pictureQueue();
  // Must be read before the entry is written, or every widget would look as if it were already
  // waiting and none would get the Destroy handler.
  const bool waiting = q.pending.count(w) != 0;
  // A newer request from the same widget replaces path and callback; the earlier done is dropped
  // uncalled.
  q.pending[w] = PendingPicture{w, path, std::move(done)};
  if (q.poll == kNoTimer) q.poll = TimerManager::instance().addTimer([](double) { pollPictures(); }, 0.1);
  if (!waiting) w->subscribeEvent("Destroy", [w](const qv::EventArgs&) { pictureQueue().pending.erase(w); });
}

// Takes a finished download. The slot is freed and the file recorded as present even if the asking
// widget has gone or changed its mind, so a later request for that path shows at once.
void PackagePictures::loadUICallBack(const std::string& path, const Value& widget) {
  PictureQueue& q = pictureQueue();
  q.inFlight = false;
  if (auto handle = widget.as<PictureRequester>()) {
    auto it = q.pending.find(handle->key);
    qv::Widget* w = handle->widget.get();
    // The path must still match: a widget that asked for a.png and then b.png ignores the arrival
    // of a.png and goes on waiting for b.png.
    if (it != q.pending.end() && w && it->second.widget.get() == w && it->second.path == path && !w->isDestroyed()) {
      // Callback out and entry erased before done runs, since done may ask for another picture on
      // the same widget, and that new request must survive.
      std::function<void()> done = std::move(it->second.done);
      q.pending.erase(it);
      showPicture(w, path);
      if (done) done();
    }
  }
  q.arrived = true;
  if (auto& add = pictureStore().addPresent) add(path);
}

void PackagePictures::saveMD5() {
  PictureQueue& q = pictureQueue();
  // Writes only if a picture has arrived since the last call, so it can be called often at little
  // cost.
  if (q.arrived) {
    if (auto& save = pictureStore().save) save();
  }
  q.arrived = false;
}

// ---------------------------------------------------- item icon decorations

ItemMarks::ItemKinds& ItemMarks::itemKinds() {
  // Default rules that read the kind and stage from an item type's decimal digits. For instance
  // 4312345 / 100000 is 43, which the first test accepts, and 6012345 / 1000000 is 6, which the
  // second accepts. The functions can be replaced through the returned reference.
  static ItemKinds kinds{
      [](int64_t t) { return t / 100000 == 43; },
      [](int64_t t) { return t / 1000000 == 6; },
      [](int64_t t) { return static_cast<int>(t / 10 % 100); },
      [](int64_t) { return false; },
      [](int64_t) { return 0; },
      [](int64_t t) { return static_cast<int>(t % 1000 / 10); },
      [](int64_t t) { return static_cast<int>(t % 1000000 / 10000); },
  };
  return kinds;
}

// Maps group, then star count, to star positions in the pixels of a 68-wide icon. Only group 1 is
// filled here, for counts 1 to 6; the table is open to further groups.
std::map<int, std::map<int, std::vector<std::pair<float, float>>>>& ItemMarks::shenWenStarPos() {
  // Group 1: a row along the bottom of the icon, centred, 11 pixels apart.
  static std::map<int, std::map<int, std::vector<std::pair<float, float>>>> pos = [] {
    std::map<int, std::map<int, std::vector<std::pair<float, float>>>> p;
    for (int n = 1; n <= 6; ++n) {
      // Centred on 34: two stars stand at 28.5 and 39.5, three at 23, 34 and 45.
      for (int i = 1; i <= n; ++i) p[1][n].emplace_back(34 + (i - (n + 1) / 2.0f) * 11, 10);
    }
    return p;
  }();
  return pos;
}

namespace {

// A decoration child of an icon: reused when there, else made.
qv::Widget* decoration(qv::Widget* icon, const std::string& name, const std::string& kind = "Picturebox") {
  // A reused child still has its earlier children, so callers that fill it must empty it first.
  if (qv::Widget* c = icon->getChild(name)) return c;
  return icon->createChild(name, kind);
}

// A fresh decoration child, replacing any earlier one.
qv::Widget* freshDecoration(qv::Widget* icon, const std::string& name, const std::string& kind = "Picturebox") {
  destroyNamed(icon, name);
  return icon->createChild(name, kind);
}

std::string legendSetPicture(int setType) {
  switch (setType) {
    case 1: return "a_com_rx%s.png";
    case 2:
    case 3: return "a_rx_%s.png";
    case 4: return "a_jie_%s.png";
    default: return "";
  }
}

// The frame effect in a holder at the widget's centre plus the offsets.
qv::Widget* frameHolder(qv::Widget* w, int effect, float x, float y) {
  qv::Widget* holder = freshDecoration(w, "effectBg", "Widget");
  holder->setPosition(w->getWidth() / 2 + x, w->getHeight() / 2 + y);
  EffectShows::addEffect2(holder, effect, -2, -2);
  return holder;
}

}  // namespace

void ItemMarks::addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType) {
  addItemEffect(icon, itemType, ItemEffectOptions{});
}

// Brings the icon's marks in line with the item: each is drawn or removed by its own condition, so
// a reused tile loses the previous item's marks. With no item type it returns early and leaves the
// icon untouched.
void ItemMarks::addItemEffect(qv::Widget* icon, std::optional<int64_t> itemType, const ItemEffectOptions& o) {
  if (!icon || !itemType) return;
  const int64_t t = *itemType;
  const ItemKinds& kinds = itemKinds();
  const float h = icon->getHeight();

  int fusion = o.fusionLevel;
  // A level passed in counts only if a table knows the item. Fusion needs its own record, while a
  // star level is kept if either of two tables has one.
  if (row("EquipFusionData", t).isNil()) fusion = 0;
  int star = o.starLevel;
  if (row("deputyUplevelData", t).isNil() && row("WuHunStarData", t).isNil()) star = 0;

  // Fusion marks, only where no star row is drawn.
  if (fusion > 0 && star == 0) {
    qv::Widget* bg = decoration(icon, "jinjieTagBg");
    bg->setPicture("a_gray_bg.png");
    bg->setSize(64, 18);
    bg->setPosition(32, h - 9);
    bg->setOrder(1);
    destroyChildren(bg);
    MarkRow marks;
    marks.parent = bg;
    marks.lv = fusion;
    createRH(marks);
  } else {
    destroyNamed(icon, "jinjieTagBg");
  }

  // Comes after the fusion test on purpose of order: such an item with a star level shows neither
  // fusion marks nor stars, though a spirit row can still take the strip.
  if (kinds.isWuHunEquip && kinds.isWuHunEquip(t)) star = 0;
  // Stars and the spirit row share one strip, and stars win when both are given.
  if (star > 0 || o.spiritLevel > 0) {
    qv::Widget* bg = decoration(icon, "starTagBg");
    bg->setPicture("title_bg_5.png");
    bg->setSize(64, 18);
    bg->setPosition(30, 10);
    bg->setOrder(999);
    destroyChildren(bg);
    if (star > 0) {
      MarkRow stars;
      stars.parent = bg;
      stars.showStarBg = true;
      stars.sizeX = 12;
      stars.sizeY = 11;
      // Above 5 the row starts over with the next picture, the former star becoming the
      // background: 3 gives level 3 in a_xing.png, and 8 gives level 3 in star2.png over
      // a_xing.png.
      if (star <= 5) {
        stars.lv = star;
        stars.path = "a_xing.png";
        stars.pathBg = "small_star_bg.png";
      } else {
        stars.lv = star - 5;
        stars.path = "star2.png";
        stars.pathBg = "a_xing.png";
      }
      createRH(stars);
    } else {
      updataTLXingXing(bg, o.spiritLevel, 2, -2);
    }
  } else {
    destroyNamed(icon, "starTagBg");
  }

  // Legend-set icon.
  const int setType = kinds.szType ? kinds.szType(t) : 0;
  // Removed unconditionally and rebuilt only for a set type with a level above 0. The two stage
  // icons below follow the same pattern.
  destroyNamed(icon, "szIcon");
  if (setType > 0) {
    const int level = kinds.equipLevel ? kinds.equipLevel(t) : 0;
    if (level > 0) {
      qv::Widget* sz = icon->createChild("szIcon", "Picturebox");
      const std::string pattern = legendSetPicture(setType);
      if (!pattern.empty()) sz->setPicture(fillIn(pattern, std::to_string(level)));
      sz->sizeToPicture();
      sz->setScale(0.9f);
      sz->setPosition(10, h - 18);
      sz->setOrder(999);
    }
  }

  // Sub-equipment stage.
  destroyNamed(icon, "fzIcon");
  if (kinds.isFuZhuangEquip && kinds.isFuZhuangEquip(t)) {
    qv::Widget* fz = icon->createChild("fzIcon", "Picturebox");
    fz->setPicture(fillIn("%sjie.png", std::to_string(kinds.fzEquipLevel ? kinds.fzEquipLevel(t) : 0)));
    fz->sizeToPicture();
    fz->setPosition(15, h - 10);
    fz->setOrder(999);
  }

  // Holy-armour stage.
  destroyNamed(icon, "sjIcon");
  if (kinds.isShengZhuangEquip && kinds.isShengZhuangEquip(t)) {
    qv::Widget* sj = icon->createChild("sjIcon", "Picturebox");
    // The stage is the tens and hundreds digits of the type: 6012345 % 1000 is 345, and dividing
    // by 10 gives 34.
    sj->setPicture(fillIn("a_ql_stage_%s.png", std::to_string(t % 1000 / 10)));
    sj->sizeToPicture();
    sj->setPosition(9, h - 30);
    sj->setOrder(999);
  }

  // Quality frame.
  const std::optional<int> frame = getShowEffectID(t, o.special);
  if (!o.hideFrame && frame) {
    qv::Widget* holder = frameHolder(icon, *frame, 0, 0);
    // The frame effect has a fixed size, so its holder is scaled to the icon's width.
    holder->setScale(icon->getWidth() / kDesignIconWidth);
  } else {
    destroyNamed(icon, "effectBg");
  }

  if (o.runeStars > 0) {
    addShenWenStar(icon, t, o.runeStars);
  } else {
    destroyNamed(icon, "swBg");
  }
}

// Rebuilds the rune star row in a holder covering the icon; a count of 0 or less removes it. The
// picture depends on the item's slot group and colour, the positions on group and count.
void ItemMarks::addShenWenStar(qv::Widget* icon, int64_t itemType, int count) {
  if (!icon) return;
  if (count <= 0) {
    destroyNamed(icon, "swBg");
    return;
  }
  const Value colour = UIGameData::current().itemRecord(itemType)["name_color"];
  // An item without a colour in its record is drawn with colour 3.
  const int64_t c = colour.isNil() ? 3 : colour.asInt(3);
  qv::Widget* holder = icon->getChild("swBg");
  if (holder) {
    destroyChildren(holder);
  } else {
    holder = icon->createChild("swBg", "Widget");
  }
  holder->setVisible(true);
  holder->setSize(icon->getWidth(), icon->getHeight());
  holder->setPosition(icon->getWidth() / 2, icon->getHeight() / 2);
  holder->setOrder(999);

  const float f = icon->getWidth() / kDesignIconWidth;
  const ItemKinds& kinds = itemKinds();
  const int slot = kinds.shenWenPos ? kinds.shenWenPos(itemType) : 0;
  // Six slots to a group: 1 to 6 give 1, and 7 gives 2. With colour 3, group 2 uses
  // a_sw_star23.png.
  const int group = static_cast<int>(std::ceil(slot / 6.0));
  const std::string picture = "a_sw_star" + std::to_string(group) + std::to_string(c) + ".png";

  auto& table = shenWenStarPos();
  auto g = table.find(group);
  // A group without positions of its own borrows those of group 1 but keeps its own picture.
  if (g == table.end()) g = table.find(1);
  if (g == table.end()) return;
  auto entry = g->second.find(count);
  // A count missing from the table, such as 7 in the default group 1, leaves the holder empty.
  if (entry == g->second.end()) return;
  int k = 0;
  for (const auto& [x, y] : entry->second) {
    qv::Widget* star = holder->createChild("swStar" + std::to_string(++k), "Picturebox");
    star->setPicture(picture);
    star->setSize(19, 19);
    star->sizeToPicture();
    star->setScale(f);
    // Positions are in design pixels, so they scale with the star: on a 34-wide icon f is 0.5, and
    // 34, 10 becomes 17, 5.
    star->setPosition(x * f, y * f);
  }
}

// Uses the same child name as the quality frame of addItemEffect, so on one widget each replaces
// the other. The holder is not scaled to the widget's width here.
void ItemMarks::addViewItemEffect(qv::Widget* w, int viewType, float x, float y) {
  if (!w) return;
  const std::optional<int> frame = frameEffectOfViewType(viewType);
  if (!frame) {
    destroyNamed(w, "effectBg");
    return;
  }
  frameHolder(w, *frame, x, y)->setOrder(999);
}

}  // namespace core
