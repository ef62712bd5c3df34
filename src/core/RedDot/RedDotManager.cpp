/*
 * Polls badge predicates in small batches on a timer and keeps a count per row that decides
 * whether its widget shows a badge. A changed answer climbs from the row through its ancestors in
 * applyChange, and refreshBadge draws or removes the badge as a count leaves or reaches zero.
 * bandRedDot ties one widget to one id, and counts go on without a widget. Children bound through
 * bandRedDotToParent take a separate path: updateChildState sets them directly and leaves the
 * counts alone. Call init before start, because init stops the timer.
 */
#include "core/RedDot/RedDotManager.h"

#include <algorithm>

#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "core/managers/Profiler.h"
#include "platform/base/Clock.h"

namespace core {

namespace {
// The child's name is also the test for "a badge is showing", so every badge must be created under
// it.
constexpr const char* kBadge = "red_dot";
}

// Event handlers and the timer capture `this`, so both are cut here. The life token tells whether
// the timer manager still exists; once expired, it must not be called.
RedDotManager::~RedDotManager() {
  for (auto& c : connections_) c.disconnect();
  if (timer_ != kNoTimer && !timers_.expired()) TimerManager::instance().removeTimer(timer_, true);
}

void RedDotManager::init() { init(RedDotConfig::load()); }

void RedDotManager::init(std::vector<RedDotRow> rows) {
  log_info("======红点管理系统初始化开始======");
  fini();
  rows_.clear();
  byId_.clear();
  checkList_.clear();
  cursor_ = 0;
  for (auto& cfg : rows) {
    // Rows live on the heap so that the pointers in byId_ stay valid while rows_ grows.
    auto copy = std::make_unique<Row>();
    copy->cfg = std::move(cfg);
    if (copy->cfg.check) checkList_.push_back(copy->cfg.id);
    byId_[copy->cfg.id] = copy.get();
    rows_.push_back(std::move(copy));
  }
  log_info("======红点数量:" + std::to_string(rows_.size()));
  log_info("======检测数量:" + std::to_string(checkList_.size()));
  log_info("======红点管理系统初始化结束======");
}

void RedDotManager::start() {
  // Stops an earlier timer first, so calling start twice does not leave two of them polling.
  fini();
  timers_ = TimerManager::instance().lifeToken();
  timer_ = TimerManager::instance().addTimer([this](double) { update(); }, kPollInterval);
}

void RedDotManager::fini() {
  if (timer_ != kNoTimer && !timers_.expired()) TimerManager::instance().removeTimer(timer_);
  timer_ = kNoTimer;
}

// Takes at most one lap of the list per call. The cursor outlives the call, so when the budget
// runs out the next tick goes on with the following row and rows late in the list still get their
// turn.
void RedDotManager::update() {
  if (checkList_.empty()) return;
  auto& clocks = platform::clocks();
  const double begin = clocks.processSeconds();
  // Reading the processor clock costs about as much as a cheap predicate, so
  // it is not read after every poll: from the polls' cost so far, the next
  // read comes after as many polls as would spend half the budget left
  // (after the very next one at first, and whenever the budget is nearly out).
  size_t untilRead = 1;
  for (size_t n = 0; n < checkList_.size(); ++n) {
    if (cursor_ >= checkList_.size()) cursor_ = 0;
    Row* r = findRow(checkList_[cursor_]);
    if (r) poll(*r);
    cursor_ = (cursor_ + 1) % checkList_.size();
    if (--untilRead > 0) continue;
    const double spent = clocks.processSeconds() - begin;
    if (spent >= kPollBudget) break;
    const double perPoll = spent / static_cast<double>(n + 1);
    // With 0.8 ms of budget left and 0.1 ms per poll so far, this gives 0.8 / 2 / 0.1 = 4 polls
    // before the next read. A measured cost of zero is taken as enough for a whole lap.
    const double polls = perPoll > 0 ? (kPollBudget - spent) / 2 / perPoll : static_cast<double>(checkList_.size());
    // The comparison is made in double, before the cast, so a huge quotient never reaches size_t.
    // The floor of 1 matters because untilRead is decremented before it is tested: 0 would wrap
    // round and put off the next read almost forever.
    untilRead = polls >= static_cast<double>(checkList_.size()) ? checkList_.size()
                                                                 : std::max<size_t>(1, static_cast<size_t>(polls));
  }
}

// A skipped row is frozen, not cleared: its last answer, its counts and its badge stay as they
// were until polling resumes.
void RedDotManager::set_no_check(int64_t id, bool flag) {
  if (flag)
    skip_.insert(id);
  else
    skip_.erase(id);
}

const RedDotManager::Row* RedDotManager::row(int64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

RedDotManager::Row* RedDotManager::findRow(int64_t id) {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void RedDotManager::poll(Row& r) {
  if (skip_.count(r.cfg.id)) return;
  bool answer = false;
  // Below the limit level the predicate is not called and the answer is false, which also puts out
  // a row that was lit.
  if (!r.cfg.limitLevel || level() >= *r.cfg.limitLevel) answer = ask(r);
  if (answer != r.result) applyChange(r, answer);
}

// A predicate that fails answers false for its own row only: the poll goes on
// with the others, and the failure is logged once per row (it would otherwise
// be logged thirty times a second).
bool RedDotManager::ask(Row& r) {
  std::string why;
  try {
    return r.cfg.check().value_or(false);
  } catch (const std::exception& e) {
    why = e.what();
  } catch (...) {
    why = "unknown error";
  }
  if (failed_.insert(r.cfg.id).second)
    log_error("red dot " + std::to_string(r.cfg.id) + " predicate " + r.cfg.checkfunc + " failed: " + why);
  return false;
}

// A row's count is its own answer plus those of the lit rows below it. If two children of row 1
// turn true, row 1 goes to 2; when one turns false it drops to 1 and keeps its badge. This holds
// because poll calls here only when the answer flips.
void RedDotManager::applyChange(Row& r, bool answer) {
  r.result = answer;
  moveCount(r, answer);
  // Starts with the row's own id, so a row that names itself as parent is counted once, not twice.
  std::set<int64_t> seen{r.cfg.id};
  Row* at = &r;
  while (at->cfg.parent_id) {
    Row* parent = findRow(*at->cfg.parent_id);
    // A parent id that names no row (or a loop in the registry) ends the climb.
    if (!parent || !seen.insert(parent->cfg.id).second) break;
    moveCount(*parent, answer);
    at = parent;
  }
}

void RedDotManager::moveCount(Row& r, bool up) {
  r.redCount = up ? r.redCount + 1 : std::max(0, r.redCount - 1);
  refreshBadge(r);
}

// Acts only when the badge and the count disagree, so a rise from 1 to 2 does not rebuild the
// badge. Without a live widget just the count is kept, and bandRedDot draws from it later.
void RedDotManager::refreshBadge(Row& r) {
  qv::Widget* w = r.redPot.get();
  if (!w) return;
  const bool has = w->getChild(kBadge) != nullptr;
  if (r.redCount > 0 && !has)
    makeBadge(w, &r.cfg, r.cfg.id);
  else if (r.redCount == 0 && has)
    removeBadge(w);
}

// A null `cfg` gives the default picture at the default place, as the parent-child path uses it.
// `forId` records which row drew the badge, so that unBandRedDot can leave one drawn by another
// path alone.
void RedDotManager::makeBadge(qv::Widget* widget, const RedDotRow* cfg, std::optional<int64_t> forId) {
  if (!widget) return;
  removeBadge(widget);
  float x = cfg && cfg->x ? *cfg->x : widget->getWidth() - 10;
  float y = cfg && cfg->y ? *cfg->y : widget->getHeight() - 10;
  qv::Widget* badge = widget->createChild(kBadge, "Picturebox");
  badgeOwner_[widget] = forId;
  if (cfg && cfg->effect) {
    qv::Widget* layer = cfg->yhred && redEffectLayer ? redEffectLayer() : nullptr;
    qv::Widget* parent = layer ? layer : badge;
    // The hidden badge stays as the marker that refreshBadge looks for, and its Destroy event ends
    // the effect on the layer.
    if (layer) badge->setVisible(false);
    const bool own = cfg->effectid.has_value();
    auto shown = UIUtil::addEffect2(parent, cfg->effectid.value_or(RED_DOT_DEFAULT_EFFECT), 0, 0, 999, own);
    UIUtil::EffectPtr anim = shown.second;
    // Effect rows drop the row's x and y for the widget's centre: a 100 by 40 widget gives 50, 20.
    // Without a layer the badge is then shifted to 62, 35.
    x = widget->getWidth() / 2;
    y = widget->getHeight() / 2;
    Effect e;
    e.badge = badge;
    e.animation = anim;
    e.replay = [weak = std::weak_ptr<UIUtil::EffectAnimation>(anim)] {
      if (auto a = weak.lock(); a && !a->isDestroyed()) a->playAnimation(0, true);
    };
    effects_.push_back(std::move(e));
    // Restarts all live effects, not just the new one.
    rePlayAllEffect();
    if (layer) {
      engine::Weak<qv::Widget> bound(widget), onLayer(layer);
      // x and y are copied here, so the is_left change further down moves the hidden badge but not
      // the effect.
      auto place = [bound, onLayer, anim, x, y] {
        qv::Widget* b = bound.get();
        qv::Widget* l = onLayer.get();
        if (!b || !l || !anim || anim->isDestroyed()) return;
        // Maps the widget's origin through world space into the layer, then adds the centre
        // offset. An origin at 200, 300 on an unscaled layer puts the effect of a 100 by 40 widget
        // at 250, 320.
        engine::Vec2 p = l->convertToNodeSpace(b->convertToWorldSpace(engine::Vec2(0, 0)));
        anim->setPosition(p.x + x, p.y + y);
      };
      place();
      auto moved = widget->subscribeEvent("PositionChanged", [place, badgeRef = engine::Weak<qv::Widget>(badge)](
                                                                 const qv::EventArgs&) {
        // The subscription sits on the widget and can outlast the badge, so a move after the badge
        // has gone must do nothing.
        if (badgeRef.get()) place();
      });
      connections_.push_back(moved);
    } else {
      x += 12;
      y += 15;
    }
    // Used for comparison only and never dereferenced, since the badge may be gone when the
    // handler runs.
    const qv::Widget* key = badge;
    auto gone = badge->subscribeEvent("Destroy", [this, key, anim, onLayer = layer != nullptr](const qv::EventArgs&) {
      effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                    [key](const Effect& e) { return e.badge.get() == key || e.badge.expired(); }),
                     effects_.end());
      // An effect on the layer is not a child of the badge, so it would stay on screen if it were
      // not destroyed here.
      if (onLayer && anim) anim->destroy();
    });
    connections_.push_back(gone);
  } else {
    badge->setPicture(cfg ? cfg->image : RED_DOT_DEFAULT_IMAGE);
  }
  if (cfg && cfg->is_left) {
    x = 15;
    y = widget->getHeight() - 10;
  }
  badge->setSize(25, 25);
  badge->setPosition(engine::Vec2(x, y));
  badge->setOrder(999);
  // The 25 by 25 size remains only for a badge without a picture, as with effect rows.
  if (!badge->getPicture().empty()) badge->sizeToPicture();
}

void RedDotManager::removeBadge(qv::Widget* widget) {
  if (!widget) return;
  if (qv::Widget* badge = widget->getChild(kBadge)) badge->destroy();
  badgeOwner_.erase(widget);
}

void RedDotManager::rePlayAllEffect() {
  // Entries whose badge has died are dropped before any replay runs.
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(), [](const Effect& e) { return e.badge.expired(); }),
                 effects_.end());
  for (auto& e : effects_) e.replay();
}

void RedDotManager::bindEvent(qv::Widget* widget, const std::string& event,
                              std::function<void(RedDotManager&, const qv::EventArgs&)> cb) {
  if (!widget || !cb) return;
  // Built once at binding, so renaming the widget later does not change the profiler section.
  const std::string section = widget->getName() + " " + event;
  connections_.push_back(widget->subscribeEvent(event, [this, section, cb](const qv::EventArgs& args) {
    Profiler::timed(section, [&] { cb(*this, args); });
  }));
}

void RedDotManager::refuse(Refusal r) {
  if (refusals_.size() >= kRefusalsKept) refusals_.erase(refusals_.begin());
  refusals_.push_back(std::move(r));
}

// Keeps the pairing one to one. If widget A holds id 5, binding A to 7 is refused with heldBy 5,
// and binding 5 to widget B is refused with A as holder. Binding the same pair again is logged but
// not recorded as a refusal.
void RedDotManager::bandRedDot(int64_t id, qv::Widget* widget) {
  Row* r = findRow(id);
  if (!r || !widget) {
    Refusal no;
    no.id = id;
    no.widget = widget;
    no.noRow = !r;
    no.noWidget = !widget;
    refuse(std::move(no));
    return;
  }
  if (auto it = widgetIds_.find(widget); it != widgetIds_.end()) {
    log_info(std::to_string(id) + "号红点欲绑定的控件已被" + std::to_string(it->second) + "号红点绑定");
    if (it->second != id) {
      Refusal taken;
      taken.id = id;
      taken.widget = widget;
      taken.heldBy = it->second;
      refuse(std::move(taken));
    }
    return;
  }
  if (qv::Widget* bound = r->redPot.get()) {
    log_info(std::to_string(id) + "号红点已经绑定了控件");
    Refusal taken;
    taken.id = id;
    taken.widget = widget;
    taken.holder = bound;
    refuse(std::move(taken));
    return;
  }
  r->redPot = widget;
  widgetIds_[widget] = id;
  // The row may have been lit before its widget existed, and poll reports only changes, so the
  // badge has to be drawn now.
  if (r->redCount > 0) makeBadge(widget, &r->cfg, id);
  const qv::Widget* key = widget;
  connections_.push_back(widget->subscribeEvent("Destroy", [this, id, key](const qv::EventArgs&) {
    auto it = widgetIds_.find(key);
    // The widget may have been unbound and given to another id since. If it went from 5 to 7, the
    // handler left from 5 must not erase 7's entry.
    if (it != widgetIds_.end() && it->second == id) widgetIds_.erase(it);
    badgeOwner_.erase(key);
    if (Row* row = findRow(id); row && (row->redPot.get() == key || row->redPot.expired())) row->redPot.reset();
  }));
}

void RedDotManager::unBandRedDot(int64_t id, qv::Widget* widget) {
  if (widget) widgetIds_.erase(widget);
  Row* r = findRow(id);
  if (!r) return;
  qv::Widget* bound = r->redPot.get();
  if (!bound) {
    r->redPot.reset();
    return;
  }
  // The badge goes only if this id drew it; one from the parent-child path has no owner id and
  // stays.
  auto owner = badgeOwner_.find(bound);
  if (owner != badgeOwner_.end() && owner->second == id) removeBadge(bound);
  widgetIds_.erase(bound);
  r->redPot.reset();
}

void RedDotManager::bandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget) {
  Row* r = findRow(parentId);
  if (!r) {
    log_info(std::to_string(parentId) + "号父节点红点配置不存在");
    return;
  }
  if (!widget) {
    log_info("_node is nil or  parent_date==nill", "nil", parentId);
    return;
  }
  // Creates the entry if needed. updateChildState may have made it earlier, in which case its
  // stored state is drawn as soon as the widget arrives.
  Child& c = r->children[childId];
  if (c.redPot.get()) {
    log_info(std::to_string(parentId) + "号父节点红点已绑定过" + std::to_string(childId) + "号红点");
    return;
  }
  c.redPot = widget;
  if (c.result) makeBadge(widget, nullptr, std::nullopt);
  connections_.push_back(widget->subscribeEvent("Destroy", [this, parentId, childId](const qv::EventArgs&) {
    // The child's state goes with its widget, so a new widget for the same child starts unlit
    // until updateChildState reports again.
    if (Row* row = findRow(parentId)) row->children.erase(childId);
  }));
}

void RedDotManager::unBandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget) {
  Row* r = findRow(parentId);
  if (!r) {
    log_info(std::to_string(parentId) + "号父节点红点配置不存在");
    return;
  }
  if (!widget) {
    log_info("_node is nil or  parent_date==nill", "nil", parentId);
    return;
  }
  auto it = r->children.find(childId);
  if (it == r->children.end()) return;
  if (qv::Widget* w = it->second.redPot.get()) removeBadge(w);
  // Erases the stored state too, so a later bind starts from false.
  r->children.erase(it);
}

void RedDotManager::updateChildState(const Value& parentId, const Value& childId, const Value& state) {
  // The state must be a real boolean: a number such as 1 is logged and ignored.
  if (parentId.isNil() || childId.isNil() || !state.isBool()) {
    log_info("动态红点更新参数不对", parentId.toText(), childId.toText(), state.toText());
    return;
  }
  Row* r = findRow(parentId.asInt());
  if (!r) {
    log_info(parentId.toText() + "号父节点红点配置不存在");
    return;
  }
  // Made even without a widget, so a state reported early waits here for bandRedDotToParent.
  Child& c = r->children[childId.asInt()];
  const bool on = state.asBool();
  if (on == c.result) return;
  c.result = on;
  qv::Widget* w = c.redPot.get();
  if (!w) return;
  const bool has = w->getChild(kBadge) != nullptr;
  if (on && !has)
    makeBadge(w, nullptr, std::nullopt);
  else if (!on && has)
    removeBadge(w);
}

void NodeBindRedDot(int64_t id, qv::Widget* widget) { RedDotManager::instance().bandRedDot(id, widget); }
void unBandRedDot(int64_t id, qv::Widget* widget) { RedDotManager::instance().unBandRedDot(id, widget); }
void NodeBindRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget) {
  RedDotManager::instance().bandRedDotToParent(parentId, childId, widget);
}
void unBandRedDotToParent(int64_t parentId, int64_t childId, qv::Widget* widget) {
  RedDotManager::instance().unBandRedDotToParent(parentId, childId, widget);
}
void UpdateChildRedDotState(const Value& parentId, const Value& childId, const Value& state) {
  RedDotManager::instance().updateChildState(parentId, childId, state);
}
void UpdateChildUpState(int64_t, bool) {}

}  // namespace core
