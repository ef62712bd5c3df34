/*
 * Shows the inner-power level and plays a rise as a chain of bar fills. shown_ is the level on
 * display and may lag behind the player's attribute: an update that finds them different builds
 * the steps with fillSteps and hands them to runSteps, which calls itself through the bar effect
 * and a timer. onLevelUp only sends the request and holds the tips; the end of the chain catches
 * up with the attribute and releases them. rising_ keeps a second chain from starting meanwhile.
 */
#include "qvgame/neigong/view/NeiGongView.h"

#include <algorithm>
#include <cstdio>

#include "config/AttributeConsts.h"
#include "config/AttributeData.h"
#include "config/CombatPower.h"
#include "core/uiutil/EffectShows.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/WidgetKit.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/neigong/NeiGongController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.neigong.view.NeiGongView", NeiGongView);
CLIENT_REGISTER_UI("NeiGongView", {.filename = "qvgame.neigong.view.NeiGongView", .ctrl = "NeiGongController"});

namespace {
using core::Value;
MainPlayData& me() { return MainPlayData::instance(); }
int64_t spiritLevel() { return me().attr("spiritLevel").asInt(); }
int64_t spiritExp() { return me().attr("spiritExp").asInt(); }
std::string num(int64_t v) { return std::to_string(v); }
constexpr int64_t kRiseEffect = 79984, kGlowEffect = 79985, kExpJump = 104;
constexpr double kFillStep = 0.04;
}  // namespace

// From 3 to 5 gives 4, 5; from 10 to 20 gives 11, 12, 13, 14, 20. When now is not above shown the
// list is empty, and runSteps then goes straight to its closing draw.
std::vector<int64_t> NeiGongView::fillSteps(int64_t shown, int64_t now) {
  std::vector<int64_t> out;
  for (int64_t k = 1; shown + k <= now; ++k) {
    if (k == 5) {
      out.push_back(now);
      break;
    }
    out.push_back(shown + k);
  }
  return out;
}

void NeiGongView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Starting from the present level means that levels gained while the page was closed are not
  // played.
  shown_ = spiritLevel();
  draw(shown_);
  bindEvent(widget("btn1"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<NeiGongView&>(v).onLevelUp(); });
  bindEvent(widget("getBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    TipController::TipJump j;
    j.parent = v.widget("getBtn");
    j.id = kExpJump;
    TipController::instance().showTipJumpView(j);
  });
  bindEvent(widget("tipBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips("内功经验达到要求即可提升内功等级，内功越高属性越强。");
  });
}

// Drops the pending step and clears rising_, since a chain cut off here never reaches the end that
// would clear it, and later rises would not be played.
void NeiGongView::close() {
  if (stepTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(stepTimer_);
  stepTimer_ = core::kNoTimer;
  rising_ = false;
  BaseView::close();
}

void NeiGongView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
    if (it == AttributeConsts::ATTR_DATA_LIST.end()) return;
    if (it->second != "spiritExp" && it->second != "spiritLevel") return;
    // With the level unchanged only the experience can alter the page, so a level event needs no
    // redraw.
    if (spiritLevel() == shown_) {
      if (it->second == "spiritExp") draw(shown_);
      return;
    }
    // Updates that arrive during a rise do not restart it; its last step reads the attribute again
    // and so includes them.
    if (!rising_) {
      rising_ = true;
      runSteps(fillSteps(shown_, spiritLevel()), 0);
    }
  });
}

void NeiGongView::draw(int64_t level) {
  if (qv::Widget* w = widget("s_level")) w->setText(num(level));
  // Level 0 borrows the attributes of row 1, the lowest row asked for.
  const int64_t id = ConfigManager::getConfig("SpiritData", Value(std::max<int64_t>(1, level))).get("attribute_id").asInt();
  const Value set = ConfigManager::getAttributeData(id);
  char reduce[32];
  // The table holds hundredths of a percent: 1250 is written as 12.50%.
  std::snprintf(reduce, sizeof reduce, "%0.2f%%", set.get("sp_reduce").asNumber() / 100);
  if (qv::Widget* w = widget("s_attr"))
    w->setText("内力攻击：" + num(set.get("base_sp_atk").asInt()) + "<br/>内力免伤：" + reduce + "<br/>内力值：" +
               num(set.get("base_sp").asInt()));
  if (qv::Widget* w = widget("s_fight")) w->setText("战力：" + num(config::fightCapacity(id)));
  const int64_t need = NeiGongController::getCurLevelSpriteExp(level + 1), exp = spiritExp();
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("expBar"))) {
    // A maximum of at least 1 keeps the bar from having an empty range. The bar's value stops at
    // the need, while the label below shows all the experience, such as 1500/1000.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(need, 1)));
    bar->setValue(static_cast<double>(std::min(exp, need)));
  }
  if (qv::Widget* w = widget("expLab")) w->setText(num(exp) + "/" + num(need));
  showGlow(exp > need);
}

// The effect is created the first time the glow is wanted and afterwards only shown or hidden, so
// repeated draws do not stack effects on the bar.
void NeiGongView::showGlow(bool shown) {
  qv::Widget* bar = widget("expBar");
  if (!bar) return;
  if (!glow_.first && shown) glow_ = core::EffectShows::addEffect2(bar, kGlowEffect);
  if (glow_.first) glow_.first->setVisible(shown);
}

bool NeiGongView::glowShown() const { return glow_.first && glow_.first->isVisible(); }

void NeiGongView::onLevelUp() {
  auto& tips = TipController::instance();
  if (shown_ >= NeiGongController::kMaxLevel) return tips.showTip("您的内功已经满级");
  if (spiritExp() < NeiGongController::getCurLevelSpriteExp(shown_ + 1)) return tips.showTip("内功经验不足");
  // The rise's tips wait for the bar; once both are held the hold ends.
  std::weak_ptr<BaseView> self = weak_from_this();
  tips.setDelayShowChange(2, [self](int which, const std::map<std::string, double>* attrs, const TipController::FightChange* fight) {
    auto v = std::dynamic_pointer_cast<NeiGongView>(self.lock());
    if (!v) return;
    // The two tips come in separate calls, 1 with the attributes and 2 with the combat power, so
    // each is stored until both are there.
    if (which == 1 && attrs) v->heldAttrs_ = *attrs;
    if (which == 2 && fight) v->heldFight_ = *fight;
    if (v->heldAttrs_ && v->heldFight_) TipController::instance().setDelayShowChange(0, nullptr);
  });
  core::Network::instance().sendMsg("up_spirit_level", {Value(NeiGongController::kMaxLevel)});
}

// Plays the step at index at and arranges the next one. Past the end it closes the rise: the page
// takes the player's actual level, and the held tips are shown and cleared so that the next rise
// cannot repeat them.
void NeiGongView::runSteps(std::vector<int64_t> steps, size_t at) {
  // The timer that led here has fired, so its id is forgotten and close will not try to remove it.
  stepTimer_ = core::kNoTimer;
  if (at >= steps.size()) {
    rising_ = false;
    shown_ = spiritLevel();
    draw(shown_);
    auto& tips = TipController::instance();
    if (heldAttrs_) tips.playerAttrChange(*heldAttrs_);
    if (heldFight_) tips.playerFightChange(*heldFight_);
    heldAttrs_.reset();
    heldFight_.reset();
    return;
  }
  // The rise plays once on the page's own effect holder.
  if (qv::Widget* holder = widget("effectHolder"))
    core::EffectShows::addEffect3(holder, kRiseEffect, 0, 0, false, nullptr, true);
  showGlow(false);
  // The level and its attributes switch as the bar starts to fill for it.
  shown_ = steps[at];
  draw(shown_);
  // draw lights the glow when the experience exceeds the need, so it is put out again before the
  // fill.
  showGlow(false);
  // This is the need of the level just reached, whereas draw measures against the one after it;
  // the closing draw sets the bar back to that measure. With 700 held and 500 needed the target is
  // 500, a full bar.
  const int64_t need = std::max<int64_t>(NeiGongController::getCurLevelSpriteExp(shown_), 1);
  const double target = static_cast<double>(std::min(spiritExp(), need));
  std::weak_ptr<BaseView> self = weak_from_this();
  auto next = [self, steps = std::move(steps), at] {
    auto v = std::dynamic_pointer_cast<NeiGongView>(self.lock());
    if (!v) return;
    // The last step goes on to the closing part at once; earlier ones glow for the 0.2 delay
    // before the next fill.
    if (at + 1 >= steps.size()) return v->runSteps(steps, at + 1);
    v->showGlow(true);
    std::weak_ptr<BaseView> again = v->weak_from_this();
    // The id is kept so that close can cancel the pause between two steps.
    v->stepTimer_ = core::TimerManager::instance().delayToTime(
        [again, steps, at](double) {
          if (auto w = std::dynamic_pointer_cast<NeiGongView>(again.lock())) w->runSteps(steps, at + 1);
        },
        0.2);
  };
  if (qv::Widget* bar = widget("expBar"))
    core::WidgetKit::playProEffect(bar, 0, target, static_cast<double>(need), kFillStep, next, std::nullopt, widget("expLab"));
  else
    next();
}

}  // namespace game
