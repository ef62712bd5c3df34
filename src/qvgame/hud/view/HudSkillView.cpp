/*
 * Runs the shortcut bar. initUI builds slots_ from the layout, fills them from MainPlayData's
 * shortCuts and collapses the quick-use panel; after that, global events call showEntry, startCd
 * and checkProSlot to keep the slots current, and onUpdate counts the masks down. Taps arrive in
 * onSlotTap or in the attack button's press, tap and swipe handlers, which share pressDeadline_
 * and pressPoint_, and end in calls on HudWorld. Slots are numbered from 1, and a slot whose
 * widget was not found keeps a null btn, which is tested before it is drawn. Timers started here
 * check alive_, which dtor sets to false.
 */
#include "qvgame/hud/view/HudSkillView.h"

#include <cstdio>

#include "config/AttributeConsts.h"
#include "config/MagicData.h"
#include "core/UIUtil.h"
#include "core/RedDot/RedDotManager.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widgets.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/hud/view/HudWorld.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/skill/model/SkillVo.h"

namespace game {

CLIENT_REGISTER_HUD_SUBVIEW("HudSkillView", HudSkillView);

namespace {
using core::Value;
namespace SC = SkillConsts;
constexpr int64_t kSkillBox = core::UIUtil::SKILL_BOX;
constexpr int64_t kBagBox = core::UIUtil::BAG_BOX;
constexpr int kTemplateSlots = 5;  // slots made from the templates
constexpr int64_t kBagRedDot = 1750;

double now() { return core::TimerManager::instance().getCurrentTime(); }
// Touch points are floats: a finger that moved exactly the swipe distance
// may read a hair under or over it, and counts as both a tap and a swipe.
constexpr double kTouchSlack = 1e-3;
}  // namespace

void HudSkillView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudSkill.ui");
  // The attack button has four bindings. The press stores a deadline and a point; a release,
  // inside or outside the button, goes to the swipe handler and a click to the tap handler, and
  // each of those decides by distance whether it acts.
  v.setTyped("EVENT_BINDINGS",
             HudBindings{{"guajiBtn", bind(&HudSkillView::onGuaji)},
                         {"kspbBtn", bind(&HudSkillView::onQuickHide)},
                         {"showBtn", bind(&HudSkillView::onShowBtn)},
                         {"pkListBtn", bind(&HudSkillView::onPkList)},
                         {"cqch_icon", bind(&HudSkillView::onPayIcon)},
                         {"shiftBtnIcon", bind(&HudSkillView::onAttackPress), "TouchBegan"},
                         {"shiftBtnIcon", bind(&HudSkillView::onAttackSwipe), "TouchEnded"},
                         {"shiftBtnIcon", bind(&HudSkillView::onAttackSwipe), "TouchLeaved"},
                         {"shiftBtnIcon", bind(&HudSkillView::onAttackTap), "Clicked"}});
}

void HudSkillView::initUI(HudController& ctrl, qv::Widget* widget) {
  fillContainer(widget, "ui/hudSkill.ui");
  HudMainNewBase::initUI(ctrl, widget);
  if (!ui_) return;
  if (qv::Widget* w = allui_ ? allui_->getChild("tscf_icon") : nullptr) w->setVisible(false);
  showPayIcon();
  if (qv::Widget* img = ui_->getChild("clickImg")) img->setVisible(false);
  // The rest position has to be read before toggleQuickUse() below moves the base, because both
  // ends of that slide are computed from it.
  if (qv::Widget* q = ui_->getChild("quick_use_base")) quickBaseX_ = q->getPositionX();
  buildSlots();
  if (qv::Widget* bag = allui_ ? allui_->getChild("bagBtn") : nullptr) core::NodeBindRedDot(kBagRedDot, bag);
  // Needs buildSlots() to have run: showEntry drops an entry whose slot has no button yet.
  for (const auto& [index, entry] : MainPlayData::instance().shortCuts)
    showEntry(index, entry.first, entry.second);
  // quickOpen_ is initially true, so this first flip makes it false and hides slots 7 and up.
  toggleQuickUse();  // starts collapsed
  onMapChange();
  enableUpdate(true);
}

// Slots 1 to 5 get clones of the two template widgets, placed in their skillNode; from 6 on the
// node itself is the button and its "cd" child the mask. A missing node or template leaves the
// slot's btn null, and the rest of the bar still works.
void HudSkillView::buildSlots() {
  qv::Widget* baseBtn = ui_->getChild("shortBaseBtn");
  qv::Widget* baseCd = ui_->getChild("shortBaseCD");
  if (baseBtn) baseBtn->setVisible(false);
  if (baseCd) baseCd->setVisible(false);
  for (int i = 1; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i) {
    qv::Widget* node = ui_->getChild("skillNode_" + std::to_string(i));
    if (!node) continue;
    Slot& s = slots_[i];
    if (i <= kTemplateSlots) {
      if (!baseBtn || !baseCd) continue;
      s.btn = baseBtn->clone("shortBtn_" + std::to_string(i));
      auto* mask = baseCd->clone("shortCD_" + std::to_string(i));
      s.btn->setPosition(engine::Vec2(node->getWidth() / 2, node->getHeight() / 2));
      mask->setPosition(s.btn->getPosition());
      node->addChildWidget(s.btn);
      // Here the mask is a sibling of the button, added after it so that it draws on top. Hiding
      // the button therefore does not hide the mask, which is why the code sets both.
      node->addChildWidget(mask);
      s.btn->setVisible(true);
      s.mask = dynamic_cast<qv::ProgressBar*>(mask);
    } else {
      s.btn = node;
      s.mask = dynamic_cast<qv::ProgressBar*>(node->getChild("cd"));
    }
    s.icon = s.btn->getChild("icon");
    s.num = s.btn->getChild("num");
    s.numBG = s.btn->getChild("numBG");
    if (s.mask) {
      // The mask covers the button and would otherwise take its taps.
      s.mask->setTouchEnabled(false);
      setMask(s, 0, 0);
    }
    // Hidden until checkProSlot() has compared the player's level.
    if (i == HudDefine::PRO_SKILL_POS) {
      s.btn->setVisible(false);
      if (s.mask) s.mask->setVisible(false);
    }
    bindEvent(s.btn, "Clicked", [i](HudMainNewBase& v, const qv::EventArgs&) { static_cast<HudSkillView&>(v).onSlotTap(i); });
  }
}

// Gives nullptr for a number out of range, including 0, and for a slot that was never built.
const HudSkillView::Slot* HudSkillView::slot(int index) const {
  if (index < 1 || index > HudDefine::ROLE_SHORTCUST_NUM || !slots_[index].btn) return nullptr;
  return &slots_[index];
}

void HudSkillView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ShortCutsInfo, [this](const Value& e) {
    showEntry(static_cast<int>(e.get("index").asInt()), e.get("type").asInt(), e.get("value").asInt());
  });
  addGlobalEventHandler(core::Event::MainPlayerSkillCd, [this](const Value& e) {
    const int64_t id = e.get("id").asInt();
    const double ms = e.get("time").asNumber(0);
    // No early exit: a skill placed in two slots starts both masks.
    for (int i = 1; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i)
      if (slots_[i].btn && slots_[i].hasEntry && slots_[i].value == id) startCd(i, ms);
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const Value pkg = e.get("package_type");
    // An event without a package type passes and is treated as the normal bag.
    if (!pkg.isNil() && pkg.asInt() != 1) return;  // the normal bag
    const int64_t item = e.get("item_type").asInt();
    Value items = ConfigManager::getConfig("ShortCutData").get("item");
    // The configured list counts from 1. One match is enough, since refreshItems() redraws all the
    // item slots together.
    for (size_t k = 1; k <= items.size(); ++k)
      if (items.get(static_cast<int64_t>(k)).asInt() == item) return refreshItems();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_TURNPOST_TIMES || key == AttributeConsts::_ROLEATTRIB_LEVEL) checkProSlot();
  });
  addGlobalEventHandler(core::Event::MapChange, [this](const Value&) { onMapChange(); });
}

// The calls use three patterns: 0, 0 clears the mask; 1, 1 covers the button fully and stays, as a
// switched-off skill shows; equal milliseconds start a full cooldown. The mask is never shown over
// a hidden button.
void HudSkillView::setMask(Slot& s, double max, double value) {
  if (!s.mask) return;
  s.mask->setMaxValue(max);
  s.mask->setValue(value);
  s.mask->setVisible(value > 0 && s.btn && s.btn->isVisible());
}

// Redraws one slot from scratch. The entry is stored before the early returns, so an emptied slot
// has hasEntry set with value 0, which onSlotTap treats like a slot that never had an entry.
void HudSkillView::showEntry(int index, int64_t type, int64_t value) {
  if (index < 1 || index > HudDefine::ROLE_SHORTCUST_NUM || !slots_[index].btn) return;
  Slot& s = slots_[index];
  if (index >= 6 && s.numBG) s.numBG->setVisible(type == kBagBox);
  if (index == HudDefine::PRO_SKILL_POS) checkProSlot();
  s.hasEntry = true;
  s.type = type;
  s.value = value;
  // Drops the previous entry's countdown, or onUpdate would go on writing it into the new entry's
  // mask.
  s.cdMs.reset();
  if (s.num) s.num->setVisible(false);
  if (s.icon) s.icon->setGrey(false);
  if (value == 0) {
    if (s.icon) s.icon->setPicture("");
    setMask(s, 0, 0);
    return;
  }
  if (type == kSkillBox) {
    Value rec;
    // A skill without a level 1 record may throw here; the slot then shows an empty picture
    // instead of stopping the whole fill.
    try {
      rec = ConfigManager::getMagicByLv(value, 1);
    } catch (const std::exception&) {
      rec = Value();
    }
    if (s.icon) s.icon->setPicture(rec.get("icon").isString() ? rec.get("icon").asString() : std::string());
  } else {
    const int64_t count = HudWorld::get().itemCount(value);
    if (s.icon) {
      s.icon->setPicture(core::AwardFormats::getItemIcon(value));
      // An item that has run out keeps its slot, greyed and with the count 0.
      s.icon->setGrey(count <= 0);
    }
    if (s.num) {
      s.num->setVisible(true);
      s.num->setText(std::to_string(count));
    }
    return;
  }
  if (SC::SKILL_OPEN().count(value)) {
    // The switch is read when the timer fires, not now. By then the slot may hold another entry,
    // so the value is compared first.
    delay(0.2, [this, index, value] {
      Slot& t = slots_[index];
      if (t.value != value) return;
      if (HudWorld::get().skillSwitchOn(value))
        setMask(t, 0, 0);
      else
        setMask(t, 1, 1);
    });
    return;
  }
  SkillVo* vo = HudWorld::get().skill(value);
  if (vo && HudWorld::get().skillSwitchOn(value) && vo->getRemainCd() > 0) {
    // Picks up a cooldown already running when the slot is filled. The skill is looked up again
    // after the second because it may be gone, and the remaining time is taken at that moment: 3 s
    // left gives 3 * 1000 + 500 = 3500 ms, measured against the skill's configured cooldown.
    delay(1, [this, index, value] {
      SkillVo* v = HudWorld::get().skill(value);
      if (!v || slots_[index].value != value) return;
      const double ms = v->getRemainCd() * 1000 + 500;
      setMask(slots_[index], static_cast<double>(v->getConfigCd()), ms);
      slots_[index].cdMs = ms;
    });
  }
}

// The timer is not cancelled when the view goes, so the callback holds a weak reference to alive_
// and runs f only if the flag still exists and is true. f may then use this.
void HudSkillView::delay(double seconds, std::function<void()> f) {
  std::weak_ptr<bool> alive = alive_;
  core::TimerManager::instance().delayToTime(
      [alive, f = std::move(f)](double) {
        if (auto a = alive.lock(); a && *a) f();
      },
      seconds);
}

// Level 64 hides the slot and 65 shows it. A cooldown mask that still has a value comes back
// together with the button.
void HudSkillView::checkProSlot() {
  Slot& s = slots_[HudDefine::PRO_SKILL_POS];
  if (!s.btn) return;
  const bool shown = MainPlayData::instance().getLevel() >= kProSlotLevel;
  s.btn->setVisible(shown);
  if (s.mask) s.mask->setVisible(shown && s.mask->getValue() > 0);
}

// Full mask at the start: maximum and value are both the given milliseconds, and cdMs is what
// onUpdate counts down.
void HudSkillView::startCd(int index, double ms) {
  Slot& s = slots_[index];
  setMask(s, ms, ms);
  s.cdMs = ms;
}

void HudSkillView::onUpdate(double dt) {
  bool running = false;
  for (int i = 1; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i) {
    Slot& s = slots_[i];
    if (!s.btn) continue;
    // Done in each frame, even with no countdown running, so masks follow buttons that
    // toggleQuickUse() or checkProSlot() hide or show.
    if (s.mask) s.mask->setVisible(s.mask->getValue() > 0 && s.btn->isVisible());
    running = running || s.cdMs.has_value();
  }
  // A switched-off skill has a full mask but no cdMs, so it does not count as running and its mask
  // stays full.
  if (!running) return;
  ++cdFrames_;
  cdElapsed_ += dt;
  // Time is gathered over the skipped frames, so none is lost. With frames of 0.016 s the first
  // only adds up; the second takes 0.032 * 1000 = 32 ms off, and a 2000 ms cooldown reads 1968.
  if (cdFrames_ < kCdUpdateFrame) return;
  for (int i = 1; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i) {
    Slot& s = slots_[i];
    if (!s.cdMs) continue;
    *s.cdMs -= cdElapsed_ * 1000;
    if (s.mask) s.mask->setValue(*s.cdMs);
    // The final value is written to the mask first; the visibility pass at the top of the next
    // update then hides it.
    if (*s.cdMs <= 0) s.cdMs.reset();
  }
  cdFrames_ = 0;
  cdElapsed_ = 0;
}

// Reapplies the switch state of the on/off skills found in the shortcuts; ordinary skills and
// their cooldowns are left alone.
void HudSkillView::updateOpenState() {
  for (const auto& [index, entry] : MainPlayData::instance().shortCuts) {
    if (!SC::SKILL_OPEN().count(entry.second)) continue;
    if (index < 1 || index > HudDefine::ROLE_SHORTCUST_NUM || !slots_[index].btn) continue;
    updateSkillOpen(entry.second, HudWorld::get().skillSwitchOn(entry.second) ? 1 : 0);
  }
}

// Value 1 clears the mask and any other value covers the slot. cdMs is dropped first, so no
// countdown eats away the fixed mask.
void HudSkillView::updateSkillOpen(int64_t skillId, int64_t value) {
  for (int i = 1; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i) {
    Slot& s = slots_[i];
    if (!s.btn || !s.hasEntry || s.value != skillId) continue;
    s.cdMs.reset();
    if (value == 1)
      setMask(s, 0, 0);
    else
      setMask(s, 1, 1);
    return;
  }
}

// Removes the marker effect only; the selected skill in MainPlayData::goundSkillId stays as it is.
// May be called with no effect shown.
void HudSkillView::removeGoundSkillId() {
  if (groundEffect_.second) groundEffect_.second->destroy();
  groundEffect_ = {nullptr, nullptr};
  groundSlot_ = 0;
}

// Runs f at once, or hands it to the world's command queue with a limit of kCommandSeconds while
// an attack is in progress.
void HudSkillView::runOrQueue(std::function<void()> f) {
  HudWorld& w = HudWorld::get();
  if (w.isAttacking())
    w.addMainCommand(std::move(f), kCommandSeconds);
  else
    f();
}

// The order of the checks matters: an empty slot opens the shortcut page, items are used, on/off
// skills flip, ground skills are selected, and what remains is cast if cooldown and mana allow.
void HudSkillView::onSlotTap(int index) {
  if (index < 1 || index > HudDefine::ROLE_SHORTCUST_NUM) return;
  Slot& s = slots_[index];
  HudWorld& w = HudWorld::get();
  if (!s.hasEntry || s.value == 0) return w.openSkillShortcutPage();
  if (s.type == kBagBox) {
    if (w.itemCount(s.value) <= 0) return;
    if (s.value == kTeamSummonItem && !w.hasTeam()) return w.tip("没有队伍");
    if (s.value == kGuildSummonItem && !w.inGuild()) return w.tip("没有行会");
    return w.useItem(s.value);
  }
  const int64_t id = s.value;
  SkillVo* vo = w.skill(id);
  if (!vo) return;
  if (SC::SKILL_OPEN().count(id)) {
    // The new state is the opposite of the current one. The text pair holds the "on" message first
    // and the "off" message second; a skill without a full pair switches silently.
    const bool on = !w.skillSwitchOn(id);
    auto texts = SC::SKILL_OPEN_TEXT().find(id);
    if (texts != SC::SKILL_OPEN_TEXT().end() && texts->second.size() >= 2) w.tip(texts->second[on ? 0 : 1]);
    w.setSkillSwitch(id, on ? 1 : 0);
    return;
  }
  if (SC::SKILL_SELECT().count(id)) {
    // The old marker goes first, which covers both outcomes: a second tap on the selected skill
    // just deselects it, and a tap on another one puts a new marker there.
    removeGoundSkillId();
    if (!vo->isGound()) return;
    auto& player = MainPlayData::instance();
    if (player.goundSkillId == id) {
      player.goundSkillId = 0;
      return;
    }
    player.goundSkillId = id;
    qv::Widget* holder = allui_ ? allui_->getChild("skill_effectNode") : nullptr;
    qv::Widget* wt5 = holder ? holder->getChild("wt5") : nullptr;
    if (wt5) {
      // The effect hangs under wt5, so its position is the distance between the two centres: a
      // button at (500, 120) and wt5 at (460, 100) give (40, 20).
      const engine::Vec2 at = s.btn->getWorldCenter() - wt5->getWorldCenter();
      groundEffect_ = core::EffectShows::addEffect2(wt5, kGroundEffect, at.x, at.y, 99);
      groundSlot_ = index;
    }
    return;
  }
  // A skill on cooldown is noted as the next one instead of being refused. This comes before the
  // mana check, so mana is not looked at in that case. The normal attack skips the cooldown test.
  if (id != SC::MAGIC_NORMALATTACK && vo->getIsCd()) return w.setNextSkillId(id);
  if (MainPlayData::instance().attr("mp").asNumber(0) < static_cast<double>(vo->getUseMp())) return w.tip("蓝不够");
  runOrQueue([this, id] { skillAttack(id); });
}

// Skills in the immediate set are cast with target 0 straight away. For the others the current
// target is kept if it can be attacked and is alive, else the nearest one is taken; 0 stands for
// no target throughout.
void HudSkillView::skillAttack(int64_t skillId) {
  HudWorld& w = HudWorld::get();
  if (SC::SKILL_ATTACK_IMMEDIATELY().count(skillId)) return w.skillAttack(skillId, 0);
  int64_t target = w.targetId();
  if (target != 0 && (!w.canAttack(target) || w.actorDead(target))) target = 0;
  if (target == 0) target = w.nearestAttTarget().value_or(0);
  const bool noTarget = SC::SKILL_NO_TAGERT().count(skillId) != 0;
  if (target != 0) {
    w.idle();
    w.skillAttack(skillId, target);
    // With the AI off, the cast also locks the target and sets the AI to keep fighting it. Skills
    // that need no target skip this, so using one does not start a chase.
    if (!noTarget && w.actorShown(target) && w.aiOff()) {
      w.setTarget(target);
      w.setAIState(AI_STATA_KILLLTARGET, Value::table({{"targetId", Value(target)}}));
    }
    return;
  }
  if (noTarget) {
    w.idle();
    return w.skillAttack(skillId, 0);
  }
  if (w.isReady()) w.forceIdle();
  w.tip("没有找到可攻击目标");
}

void HudSkillView::onAttackPress(const qv::EventArgs& a) {
  pressDeadline_ = now() + kPressSeconds;
  pressPoint_ = a.position;
  // Lets a clearing scheduled by an earlier release see that a newer press has taken over.
  ++pressSerial_;
}

void HudSkillView::onAttackTap(const qv::EventArgs& a) {
  const double deadline = pressDeadline_;
  // Cleared at once, so one press gives at most one attack.
  pressDeadline_ = 0;
  HudWorld& w = HudWorld::get();
  if (deadline <= 0 || now() > deadline) return;
  // At scene scale 1 a tap may drift up to 30.001, while a swipe starts at 29.999.
  if (a.position.distance(pressPoint_) > kSwipeDistance * w.sceneScale() + kTouchSlack) return;
  if (qv::Widget* img = ui_ ? ui_->getChild("clickImg") : nullptr) {
    // A quick second tap can come while the last ripple still runs; its actions are stopped, and
    // scale and alpha reset, so the animation starts from the beginning.
    img->stopAllActions();
    img->setVisible(true);
    img->setScale(1);
    img->setAlpha(1);
    img->runAction(qv::Sequence::create({qv::ScaleTo::create(0.3f, 1.5f), qv::FadeOut::create(0.3f)}));
  }
  runOrQueue([this] { buttonAttack(); });
}

// Unlike skillAttack(), a chosen living target that cannot be attacked is not swapped for another:
// the player gets the tip. With no target, the nearest player is tried, and failing that the AI is
// set to hunt monsters with no target named.
void HudSkillView::buttonAttack() {
  HudWorld& w = HudWorld::get();
  int64_t target = w.targetId();
  if (target != 0 && w.actorExists(target) && w.actorDead(target)) target = 0;
  if (target != 0 && !w.canAttack(target)) {
    if (w.isReady()) w.forceIdle();
    return w.tip("目标无法攻击");
  }
  if (target == 0) target = w.nearestPlayerTarget().value_or(0);
  if (target == 0) {
    if (w.isReady()) w.forceIdle();
    return w.setAIState(AI_STATA_KILLLMONSTER);
  }
  if (w.actorIsPlayerLike(target)) {
    w.setTarget(target);
    return w.setAIState(AI_STATA_KILLLTARGET, Value::table({{"targetId", Value(target)}}));
  }
  w.setAIState(AI_STATA_KILLLMONSTER, Value::table({{"targetId", Value(target)}}));
}

void HudSkillView::onAttackSwipe(const qv::EventArgs& a) {
  // The deadline is copied now but cleared in the next frame, so a click handled later in this
  // same frame still finds it and can count as a tap.
  const double deadline = pressDeadline_;
  std::weak_ptr<bool> alive = alive_;
  // A new press before then keeps its own deadline.
  core::TimerManager::instance().delayToNextFrame([this, alive, serial = pressSerial_](double) {
    if (auto l = alive.lock(); l && *l && serial == pressSerial_) pressDeadline_ = 0;
  });
  HudWorld& w = HudWorld::get();
  if (deadline <= 0 || now() > deadline) return;
  const engine::Vec2 d = a.position - pressPoint_;
  if (d.length() < kSwipeDistance * w.sceneScale() - kTouchSlack) return;
  // The sign of the vertical movement chooses the kind of target: above 0 looks for players, 0 or
  // below for monsters. The horizontal part adds to the swipe's length only.
  const bool players = d.y > 0;
  const bool noTarget = w.targetId() == 0;
  std::optional<int64_t> pick = players ? w.randAttPlayer(noTarget) : w.randAttMonster(noTarget);
  if (pick) return w.setTarget(*pick);
  // Nothing to pick: the selection area and the matching tip are shown instead, and the current
  // target is left as it was.
  w.showSelectArea(players ? 1 : 2);
  auto tips = HudDefine::TargetTips().find(players ? 1 : 2);
  if (tips != HudDefine::TargetTips().end()) w.tip(tips->second);
}

// showGuaji() flips guaji_ first, and the AI state is then chosen from the new value. The actor is
// idled before either.
void HudSkillView::toggleGuaji() {
  HudWorld& w = HudWorld::get();
  w.idle();
  showGuaji(!guaji_);
  if (guaji_)
    w.setAIState(AI_STATA_KILLLMONSTER, Value::table({{"ddgj", Value(true)}}));
  else
    w.setAIState(AI_STATA_NONE);
  w.stopAutoEscort();
}

// Sets the flag, the checkbox and the glow, but not the AI, so the state can be mirrored without
// giving orders. The old effect is destroyed first, so repeated calls do not stack effects.
void HudSkillView::showGuaji(bool on) {
  guaji_ = on;
  if (auto* box = dynamic_cast<qv::Checkbox*>(ui_ ? ui_->getChild("guajiBtn") : nullptr)) box->setChecked(on);
  if (guajiEffect_.second) guajiEffect_.second->destroy();
  guajiEffect_ = {nullptr, nullptr};
  if (on)
    if (qv::Widget* holder = allui_ ? allui_->getChild("guajiBtnEffect") : nullptr) {
      guajiEffect_ = core::EffectShows::addEffect2(holder, kGroundEffect, 2, 30);
      if (guajiEffect_.first) guajiEffect_.first->setScale(0.8f);
    }
}

// A state that is already shown is ignored, which keeps the running effect from restarting.
void HudSkillView::setGuaJiStata(int state) {
  if ((state != 0) != guaji_) showGuaji(state != 0);
}

void HudSkillView::startGuaji() { toggleGuaji(); }

void HudSkillView::onQuickHide(const qv::EventArgs&) {
  SceneController* scene = SceneController::instance();
  const bool hiding = scene && scene->curMapIsHideAll();
  // Writes the opposite of the current state to the setting; the button's picture is drawn in
  // onMapChange(). Without a scene, hiding counts as off and 1 is written.
  if (setController* set = setController::instance()) set->setSetValue(setConst::KSPB, hiding ? 0 : 1);
}

void HudSkillView::onMapChange() {
  qv::Widget* btn = ui_ ? ui_->getChild("kspbBtn") : nullptr;
  if (!btn) return;
  SceneController* scene = SceneController::instance();
  // Without a scene the button is hidden. The scene pointer is used again below only when allowed
  // is true, so it is not null there.
  const bool allowed = scene && scene->curMapIsHide();
  btn->setVisible(allowed);
  btn->setPicture(allowed && scene->curMapIsHideAll() ? "a_main_pingbi2.png" : "a_main_pingbi1.png");
}

void HudSkillView::toggleQuickUse() {
  qv::Widget* base = ui_ ? ui_->getChild("quick_use_base") : nullptr;
  quickOpen_ = !quickOpen_;
  if (qv::Widget* arrow = ui_ ? ui_->getChild("showBtn") : nullptr)
    arrow->setScaleX(quickOpen_ ? 1.0f : -1.0f);
  if (base) {
    base->stopAllActions();
    // Closed, the base slides right until 55 of its width is left before its old right edge: at x
    // 100 and width 300 it goes to 100 + 300 - 55 = 345.
    const float x = quickOpen_ ? quickBaseX_ : quickBaseX_ + base->getWidth() - 55;
    base->runAction(qv::MoveTo::create(0.2f, x, base->getPositionY()));
  }
  for (int i = 7; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i)
    if (slots_[i].btn) slots_[i].btn->setVisible(quickOpen_);
}

void HudSkillView::refreshItems() {
  auto& cuts = MainPlayData::instance().shortCuts;
  // Starts at slot 6, so the countdowns of slots 1 to 5 go on; showEntry() would reset them.
  for (int i = 6; i <= HudDefine::ROLE_SHORTCUST_NUM; ++i) {
    auto it = cuts.find(i);
    if (it != cuts.end()) showEntry(i, it->second.first, it->second.second);
  }
}

void HudSkillView::setShowState(bool shown) {
  qv::Widget* group = ui_ ? ui_->getChild("wt3") : nullptr;
  // The visibility of wt3 stands for the whole group, so a repeated call does not replay the
  // slide.
  if (!group || group->isVisible() == shown) return;
  for (const char* name : {"wt3", "guajiBtnEffect", "skill_effectNode"}) {
    qv::Widget* w = ui_->getChild(name);
    if (!w && allui_) w = allui_->getChild(name);
    if (!w) continue;
    w->setVisible(shown);
    if (!shown) continue;
    const engine::Vec2 at = w->getPosition();
    w->stopAllActions();
    // Starts 430 to the right and slides home in 0.2 s: a widget resting at x 600 jumps to 1030
    // and returns to 600. Hiding has no animation.
    w->setPosition(engine::Vec2(at.x + 430, at.y));
    w->runAction(qv::MoveTo::create(0.2f, at.x, at.y));
  }
}

std::optional<engine::Vec2> HudSkillView::getSkillBtnPos(int index) {
  if (const Slot* s = slot(index)) return s->btn->getWorldCenter();
  return std::nullopt;
}

// Changes the picture alone; the slot's stored entry stays, and the next showEntry() for the slot
// draws over it. An unknown skill leaves the icon as it was. Skill 1001 gives "d1001.png".
void HudSkillView::PreSetBtnIcon(int64_t skillId, int index) {
  const Slot* s = slot(index);
  if (!s || !s->icon) return;
  Value rec;
  try {
    rec = ConfigManager::getMagicByLv(skillId, 1);
  } catch (const std::exception&) {
    return;
  }
  if (rec.isNil()) return;
  char name[32];
  std::snprintf(name, sizeof name, "d%lld.png", static_cast<long long>(skillId));
  s->icon->setPicture(name);
}

void HudSkillView::onPkList(const qv::EventArgs&) {
  if (ctrl_) ctrl_->showPkListView();
}

void HudSkillView::onPayIcon(const qv::EventArgs&) { HudWorld::get().openView("payGZH"); }

// The official account's icon stands where purchases go through it.
void HudSkillView::showPayIcon() {
  if (qv::Widget* w = ui_ ? ui_->getChild("cqch_icon") : nullptr) w->setVisible(HudHooks::payThroughAccount()());
}

void HudSkillView::dtor() {
  *alive_ = false;
  // The flag above is lowered first, so a timer firing from here on does nothing.
  removeGoundSkillId();
  if (guajiEffect_.second) guajiEffect_.second->destroy();
  guajiEffect_ = {nullptr, nullptr};
  guaji_ = false;
  pressDeadline_ = 0;
}

}  // namespace game
