/*
 * Shows the player's growth and combat gauges on the main screen and turns attribute updates into
 * bar fills, globe heights and the state of the combo button. initUI takes the starting values
 * from MainPlayData, and afterwards PlayerDataUpdate events reach onAttr, which sends each value
 * to its setter. Experience takes the longest path: setValue and setMaxValue store the numbers,
 * and updateExp then sets the bar directly, starts a fill, or sends a ball ahead of the fill.
 * isplay_ blocks a second fill while one runs, and baseExp_ with baseLevel_ remember what has
 * already been accounted for. Delayed callbacks check alive_ before they touch the view.
 */
#include "qvgame/hud/view/HudExpView.h"

#include "core/UI.h"
#include "qvgame/hud/HudHooks.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/MagicData.h"
#include "config/MessageGrowthData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/sdk/SdkUtil.h"
#include "core/uiutil/WidgetKit.h"
#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/view/HudMainNew.h"
#include "qvgame/hud/view/HudWorld.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/skill/model/SkillVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_HUD_SUBVIEW("HudExpView", HudExpView);

namespace {
using core::Value;
namespace A = AttributeConsts;
// Plays on the combo icon while anger is full; it is created hidden and then only shown or hidden.
constexpr int64_t kReleaseEffect = 79972;
constexpr int64_t kHbRedDot = 2800;
}  // namespace

void HudExpView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudExp.ui");
  v.setTyped("EVENT_BINDINGS", HudBindings{{"mid_blood", bind(&HudExpView::onModeSwitch)},
                                           {"LjBtn", bind(&HudExpView::onLianJi)},
                                           {"btn_hb", bind(&HudExpView::onHb)}});
}

// fastJumpsOffered() yields the hook and the second pair of parentheses runs it. initUI hides the
// button, so it first appears when an attribute or bag event leads here.
void HudExpView::checkBainQing() {
  if (qv::Widget* b = ui_ ? ui_->getChild("btn_bianqiang") : nullptr)
    b->setVisible(HudHooks::fastJumpsOffered()());
}

void HudExpView::initUI(HudController& ctrl, qv::Widget* widget) {
  fillContainer(widget, "ui/hudExp.ui");
  HudMainNewBase::initUI(ctrl, widget);
  if (!ui_) return;
  bar_ = ui_->getChild("expBar");
  // The text may lie outside this view's own tree, so the shared root is searched first and ui_
  // second.
  text_ = allui_ ? allui_->getChild("expValue_exp") : nullptr;
  if (!text_) text_ = ui_->getChild("expValue_exp");
  hpClip_ = ui_->getChild("hpScissorPK");
  mpClip_ = ui_->getChild("mpScissorPK");
  angClip_ = ui_->getChild("angScissor");
  midBlood_ = ui_->getChild("mid_blood");
  ljBtn_ = ui_->getChild("LjBtn");
  ljIcon_ = ui_->getChild("LjIcon");
  // The full heights must be read before anything is drawn: drawGlobes and the anger gauge shrink
  // these same widgets, and a later reading would take a reduced height for the full one.
  if (hpClip_) hpFull_ = hpClip_->getHeight();
  if (mpClip_) mpFull_ = mpClip_->getHeight();
  if (angClip_) angFull_ = angClip_->getHeight();
  if (qv::Widget* hb = ui_->getChild("btn_hb")) {
    if (core::sdk::SdkUtil::isShenHe()) hb->setVisible(false);
    core::NodeBindRedDot(kHbRedDot, hb);
  }
  // The become-stronger button shows while a quick jump is offered; its list opens beside it.
  if (qv::Widget* b = ui_->getChild("btn_bianqiang")) {
    b->setVisible(false);
    bindEvent(b, "Clicked", [b](HudMainNewBase&, const qv::EventArgs&) {
      const engine::Vec2 at = b->getWorldCenter();
      core::UI::instance().open("guide_be_strong", nullptr,
                                {core::Value(static_cast<double>(at.x)), core::Value(static_cast<double>(at.y)),
                                 core::Value(int64_t{150}), core::Value(int64_t{220})});
    });
  }
  auto& player = MainPlayData::instance();
  // Both start equal, so the first updateExp sees a gain of 0 and sets the bar without an
  // animation or a ball.
  exp_ = baseExp_ = player.attr("exp").asInt();
  baseLevel_ = player.getLevel();
  struct Looping {
    const char* widget;
    int64_t effect;
    float x, y;
  };
  // Each effect loops on its own widget at the given offset; a widget the layout lacks is skipped.
  for (const Looping& e : {Looping{"hpPkNode", 79977, -29, 8}, Looping{"mpPkNode", 79975, -29, 12},
                           Looping{"mid_blood", 79976, -30, 10}, Looping{"angNode", 79974, 0, 0},
                           Looping{"LjIcon", 79973, 23, 3}})
    if (qv::Widget* w = ui_->getChild(e.widget)) core::EffectShows::addEffect2(w, e.effect, e.x, e.y, 1, true);
  // The effect and anger_ have to be in place before refreshCombo below, which reads both to
  // decide whether the effect shows.
  if (ljIcon_) {
    release_ = core::EffectShows::addEffect2(ljIcon_, kReleaseEffect, 23, 3, 1, true);
    if (release_.first) release_.first->setVisible(false);
  }
  anger_ = player.attr("anger").asNumber(0);
  refreshCombo();
  setMaxValue(baseLevel_);
  if (qv::Widget* tile = ui_->getChild("globItemBase")) core::UIUtil::instance().initGloabItemBase(tile);
  hp_ = player.attr("hp").asNumber(0);
  maxHp_ = player.attr("maxHp").asNumber(0);
  mp_ = player.attr("mp").asNumber(0);
  maxMp_ = player.attr("maxMp").asNumber(0);
  drawGlobes();
  // setMaxValue has already drawn the bar if the needed experience changed, but it returns early
  // when it did not, so the bar and text are drawn here in either case.
  updateExp();
  if (hpClip_) hpClip_->setVisible(ctrl.model().getTheViewShowState() == HudDefine::PK_VIEW_SHOW_TYPE);
  if (mpClip_) mpClip_->setVisible(ctrl.model().getTheViewShowState() == HudDefine::PK_VIEW_SHOW_TYPE);
}

void HudExpView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) { onAttr(e); });
  addGlobalEventHandler(core::Event::SkillInfoChange, [this](const Value& e) {
    if (e.get("magic_type").asInt() == LegendSkillConst::LEGNED_SKILL_ID) refreshCombo();
  });
  // What the normal bag holds changes what the become-stronger list offers.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    // An event without a package type may concern the normal bag, so it counts as one that does.
    const Value pkg = e.get("package_type");
    if (pkg.isNil() || pkg.asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) checkBainQing();
  });
}

// Attributes not listed leave through default, so they do not reach the button check after the
// switch.
void HudExpView::onAttr(const Value& e) {
  const int64_t key = e.get("key").asInt();
  const Value value = e.get("value");
  switch (key) {
    case A::_ROLEATTRIB_NQ: setAnger(value.asNumber(0)); break;
    case A::_ROLEATTRIB_LEVEL: setMaxValue(value.asInt()); break;
    case A::_ROLEATTRIB_EXP: setValue(value.asInt()); break;
    case A::_ROLEATTRIB_HP: hp_ = value.asNumber(0); drawGlobes(); break;
    case A::_ROLEATTRIB_MAXHP: maxHp_ = value.asNumber(0); drawGlobes(); break;
    case A::_ROLEATTRIB_MP: mp_ = value.asNumber(0); drawGlobes(); break;
    case A::_ROLEATTRIB_MAXMP: maxMp_ = value.asNumber(0); drawGlobes(); break;
    default: return;
  }
  // A growth may bring a quick jump to the become-stronger list, or take one away.
  checkBainQing();
}

void HudExpView::drawGlobes() {
  // A maximum of 0 shows an empty globe.
  auto fill = [](qv::Widget* clip, float full, double v, double max) {
    if (!clip) return;
    // The share is clamped, so a value above its maximum cannot draw past the full height. With 50
    // of 200 and a full height of 80 the clip becomes 20 high.
    const double share = max > 0 ? std::clamp(v / max, 0.0, 1.0) : 0.0;
    clip->setSize(clip->getWidth(), static_cast<float>(full * share));
  };
  fill(hpClip_, hpFull_, hp_, maxHp_);
  fill(mpClip_, mpFull_, mp_, maxMp_);
}

bool HudExpView::releaseShown() const { return release_.first && release_.first->isVisible(); }

// The gauge is full at 100 and anger beyond that adds no height: 40 fills 40 percent, 130 fills
// all of it. While the combo is not available the gauge stays at height 0 whatever the anger, and
// the release effect stays hidden.
void HudExpView::setAnger(double anger) {
  anger_ = anger;
  const bool full = anger >= 100;
  if (release_.first) release_.first->setVisible(showLJ_ && full);
  if (angClip_)
    angClip_->setSize(angClip_->getWidth(), showLJ_ ? static_cast<float>(angFull_ * std::clamp(anger, 0.0, 100.0) / 100) : 0.f);
}

void HudExpView::refreshCombo() {
  // Either the learned skill or a combo level above 0 from the hook makes the combo available.
  // setAnger relies on this flag, so it has to be refreshed when the skill changes.
  showLJ_ = HudWorld::get().skill(LegendSkillConst::LEGNED_SKILL_ID) != nullptr || HudHooks::comboLevel()() > 0;
  if (angClip_)
    angClip_->setSize(angClip_->getWidth(), showLJ_ ? static_cast<float>(angFull_ * std::clamp(anger_, 0.0, 100.0) / 100) : 0.f);
  if (release_.first) release_.first->setVisible(anger_ >= 100);
  if (ljBtn_) setWidgetEnabled(ljBtn_, showLJ_);
  if (ljIcon_) {
    ljIcon_->setGrey(!showLJ_);
    const Value rec = ConfigManager::getMagic(LegendSkillConst::LEGNED_SKILL_ID);
    // The configuration may return one record or a table keyed by level; without an icon at the
    // top, the entry for level 1 is used.
    const Value first = rec.get("icon").isNil() ? rec.get(static_cast<int64_t>(1)) : rec;
    if (first.get("icon").isString()) ljIcon_->setPicture(first.get("icon").asString());
  }
}

// Takes the new total, not a gain. The award effect needs a gain strictly above kAwardGain:
// 1000001 plays it, 1000000 does not. A total that falls, as after a level-up, gives a negative
// difference and plays nothing.
void HudExpView::setValue(int64_t value) {
  if (value == exp_) return;
  if (value - exp_ > kAwardGain) TipController::instance().showUserItemEffectByAward_type(kAwardTypeExp, double(value - exp_));
  exp_ = value;
  core::log_info("experience bar:", exp_, "of", maxExp_);
  updateExp();
}

// Takes a level and looks up the experience it needs. If the need is unchanged nothing is redrawn.
void HudExpView::setMaxValue(int64_t level) {
  const Value row = ConfigManager::getLevelExp(Value(level));
  const int64_t need = row.get("exp").asInt();
  if (need == maxExp_) return;
  maxExp_ = need;
  updateExp();
}

// Compares the current totals with baseExp_ and baseLevel_ and picks the way to show the
// difference. A change that arrives during a fill is not lost: the fill's end enables updates
// again, and onUpdate comes back here.
void HudExpView::updateExp() {
  if (isplay_) return;
  if (text_) text_->setText(std::to_string(exp_) + "/" + std::to_string(maxExp_));
  // Experience can exceed the known maximum until the new level's need arrives. The text already
  // shows it, but the bases stay as they are, so the whole gain is still there to animate on the
  // next call.
  if (exp_ > maxExp_) return;
  const int64_t gain = exp_ - baseExp_;
  const int64_t level = MainPlayData::instance().getLevel();
  // A level-up can make the gain negative and must still animate. From 900 at level 10 to 100 at
  // level 11 the gain is -800 and levels is 1, so the fill starts at 900 and passes one full bar.
  const int levels = static_cast<int>(std::max<int64_t>(0, level - baseLevel_));
  if (levels > 0) baseLevel_ = level;
  if (gain <= 0 && levels == 0) {
    if (auto* pb = dynamic_cast<qv::ProgressBar*>(bar_)) {
      pb->setMaxValue(static_cast<double>(maxExp_));
      pb->setValue(static_cast<double>(exp_));
    }
    enableUpdate(false);
    return;
  }
  // Kept as a copy because baseExp_ moves on below, before the delayed callbacks run.
  const int64_t from = baseExp_;
  if (gain > kFlyGain) {
    // The timer and the ball's landing can come after the view is torn down. The weak pointer does
    // not prolong the flag's life, and each callback checks both that it exists and that it is
    // still true.
    std::weak_ptr<bool> alive = alive_;
    core::TimerManager::instance().delayToTime(
        [this, alive, from, levels](double) {
          // Only one ball flies at a time; a large gain during a flight starts no other. The fill
          // after landing runs to exp_ as it is then, not as it was at take-off.
          if (auto a = alive.lock(); !a || !*a || fly_.flying()) return;
          HudMainNew* win = parentClass_;
          qv::Widget* layer = win ? win->widget("otherLay") : nullptr;
          ++flights_;
          fly_.showExpEffect(layer ? layer : ui_, bar_, [this, alive, from, levels] {
            if (auto a = alive.lock(); !a || !*a) return;
            isplay_ = true;
            startAnimation(from, levels);
          });
        },
        0.01);
  } else {
    isplay_ = true;
    startAnimation(from, levels);
  }
  // The gain counts as handled as soon as its ball or fill is scheduled; otherwise the next call
  // would animate it again.
  baseExp_ = exp_;
  enableUpdate(false);
}

// Fills from the given experience through the given number of level-ups to the current exp_.
void HudExpView::startAnimation(int64_t from, int levels) {
  std::weak_ptr<bool> alive = alive_;
  auto done = [this, alive] {
    if (auto a = alive.lock(); !a || !*a) return;
    // The flag has to fall before the next update, or updateExp would return at once and changes
    // made during the fill would stay undrawn.
    isplay_ = false;
    enableUpdate(true);
  };
  // Without a bar there is nothing to play, but the end must still run, since the caller has set
  // isplay_ and it would block every later update.
  if (!bar_) return done();
  core::WidgetKit::playProEffect(bar_, levels, static_cast<double>(exp_), static_cast<double>(maxExp_), kFillStep, done,
                                 kFillStep, nullptr, static_cast<double>(from));
}

void HudExpView::onUpdate(double) { updateExp(); }

// Checks the cost and the target first, then strikes now or queues the strike. The skill's use_mp
// is paid from anger here, so it is compared with anger_ and not with the MP globe's value.
void HudExpView::onLianJiClicked() {
  HudWorld& w = HudWorld::get();
  // The learned level's record, else the first level's.
  double useMp = 0;
  if (SkillVo* vo = w.skill(LegendSkillConst::LEGNED_SKILL_ID)) {
    useMp = static_cast<double>(vo->getUseMp());
  } else {
    const Value rec = ConfigManager::getMagic(LegendSkillConst::LEGNED_SKILL_ID);
    const Value first = rec.get("use_mp").isNil() ? rec.get(static_cast<int64_t>(1)) : rec;
    useMp = first.get("use_mp").asNumber(0);
  }
  if (useMp > anger_) return w.tip("怒气不足");
  const int64_t current = w.targetId();
  // Only a selected player refuses the strike. With no target, id 0, it goes on and a monster is
  // looked for below.
  if (current != 0 && w.actorIsPlayer(current)) return w.tip("只能对怪物使用");
  // Captures nothing and reads the world and target afresh, because it may run later from the
  // queue, when the target chosen at the tap is gone.
  auto strike = [] {
    HudWorld& world = HudWorld::get();
    int64_t target = world.targetId();
    // A missing or unattackable target is replaced by the nearest monster; if there is none the id
    // is 0 and the strike ends without an attack.
    if (target == 0 || !world.canAttack(target)) target = world.nearestMonster(true).value_or(0);
    if (target == 0 || !world.actorShown(target)) return;
    world.idle();
    world.comboAttack(LegendSkillConst::LEGNED_SKILL_ID, target);
  };
  // A running attack is not cut off: the strike waits as the main command.
  if (w.isAttacking())
    w.addMainCommand(strike, 1.3);
  else
    strike();
}

void HudExpView::onModeSwitch(const qv::EventArgs&) {
  if (ctrl_) ctrl_->setTheViewShowState();
}

void HudExpView::onHb(const qv::EventArgs&) { TransportUtil::instance().split_event_by_str("@use,3,3400,1"); }

// The two globes beside the bar belong to the PK layout; in the normal one
// the chat's ball and strip stand where they would lie.
void HudExpView::setTheShowState(bool pk) {
  if (midBlood_) midBlood_->setVisible(pk);
  if (hpClip_) hpClip_->setVisible(pk);
  if (mpClip_) mpClip_->setVisible(pk);
}

// The flag falls first, so a callback that still runs, even during the cancel, returns before it
// touches the view.
void HudExpView::dtor() {
  *alive_ = false;
  fly_.cancel();
  isplay_ = false;
}

}  // namespace game
