/*
 * Keeps the player's head panel current: name, portrait, level, VIP, fight value, currencies, PK
 * mode and the row of status icons. initUI fills everything once from MainPlayData, and global
 * events then refresh the part they concern. The status row is rebuilt in two steps: refreshStatus
 * puts the ids in statusInfo_ and refreshes the list, whose ItemAdd events bring each tile to
 * onStatusItem, which fills it and records it in statusItem_. A timer running once a second uses
 * that map to move the rebirth cooldown bar and rebuilds the row when the cooldown ends.
 */
#include "qvgame/hud/view/HudHeadView.h"

#include <cstdio>

#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Logging.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudStatusIcons.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/StatusVo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

namespace {
using core::Value;
namespace A = AttributeConsts;
// Labels that may lie under the shared root instead of this view's own tree; initUI gathers those
// in otherUIs_.
const char* const kRootLabels[] = {"nameRLab_player", "head_fight", "level_my", "have_diamond", "have_yb", "vip_my"};

// Nil gives an empty string, so a value that is not there yet leaves its label blank.
std::string text(const Value& v) { return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText(); }

// A name without a row in UIDefine is ignored, so the tap then does nothing.
void openByName(const std::string& name) {
  if (core::UIDefine::instance().row(name)) core::UI::instance().open(name);
}

// Null while there is no current scene, which callers must expect.
std::shared_ptr<MainPlayerVo> mainVo() {
  SceneModel* scene = SceneModel::current();
  return scene ? scene->getMainPlayer() : nullptr;
}

SkillVo* rebirthSkill() {
  SkillController* skills = SkillController::instance();
  return skills ? skills->getSkillInfo(SkillConsts::MAGIC_REBORN) : nullptr;
}

bool rebirthCooling() {
  SkillController* skills = SkillController::instance();
  return skills && skills->isRebornIsInCD().first;
}
}  // namespace

void HudHeadView::declareClassValues(core::ClassValues& v) {
  // An entry without a third value uses the default event. The status list names ItemAdd because
  // its tiles have to be filled as the list hands them out.
  v.setTyped("EVENT_BINDINGS", HudBindings{
                                   {"icon", bind(&HudHeadView::onPortrait)},
                                   {"vipBtn", bind(&HudHeadView::onVip)},
                                   {"vipBtn_extra", bind(&HudHeadView::onVip)},
                                   {"pkBtn", bind(&HudHeadView::onPk)},
                                   {"pkBtn_extra", bind(&HudHeadView::onPk)},
                                   {"statuList", bind(&HudHeadView::onStatusItem), "ItemAdd"},
                               });
}

// This view's own widgets win over the shared root's when both hold the name; null when neither
// does.
qv::Widget* HudHeadView::w(const std::string& name) const {
  qv::Widget* found = ui_ ? ui_->getChild(name) : nullptr;
  if (!found && allui_) found = allui_->getChild(name);
  return found;
}

void HudHeadView::initUI(HudController& ctrl, qv::Widget* widget) {
  HudMainNewBase::initUI(ctrl, widget);
  // Only labels found outside ui_ are collected; one inside it already belongs to this view's
  // tree.
  for (const char* name : kRootLabels)
    if (qv::Widget* label = w(name); label && (!ui_ || !ui_->getChild(name))) otherUIs_.push_back(label);
  auto& me = MainPlayData::instance();
  if (qv::Widget* name = w("nameRLab_player")) name->setText(text(me.playerName));
  // The starting amounts are stored as well as shown, because updateGold and updateMoney measure
  // gains against them; otherwise the whole balance could appear as a gain on the first update.
  gold_ = me.getGold();
  bindGold_ = me.getMoney();
  if (qv::Widget* l = w("have_diamond")) l->setText(text(core::UIUtil::getFormatNum2(gold_)));
  if (qv::Widget* l = w("have_yb")) l->setText(text(core::UIUtil::getFormatNum2(bindGold_)));
  if (qv::Widget* vip = w("vipBtn")) core::NodeBindRedDot(kVipRedDot, vip);
  if (qv::Widget* fight = w("head_fight"))
    core::UIUtil::instance().updateFight(fight, {}, 70, 18, true, static_cast<double>(me.getFight()));
  // The look is part of the file name: look 3 gives head_a3.png.
  if (qv::Widget* icon = w("icon")) icon->setPicture("head_a" + text(me.look) + ".png");
  updateVip(me.getVip());
  core::UIUtil::addEffect2(w("head_fight"), 79987, 20, 35, -1);
  updateLevel();
  refreshStatus();
  // Runs for the life of the view, cooldown or not; cooldownTick returns early when there is no
  // rebirth tile. dtor must remove it, since the callback holds this view.
  timerStatus_ = core::TimerManager::instance().addTimer([this](double) { cooldownTick(); }, 1.0);
}

void HudHeadView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    switch (e.get("key").asInt()) {
      // Both kinds of level are drawn by the same method, which reads them from MainPlayData and
      // not from the event.
      case A::_ROLEATTRIB_LEVEL:
      case A::_ROLEATTRIB_METEM_LEVEL: return updateLevel();
      case A::_ROLEATTRIB_COMBAT_POWER:
        if (qv::Widget* fight = w("head_fight"))
          core::UIUtil::instance().updateFight(fight, {}, 70, 18, true, e.get("value").asNumber(0));
        return;
      case A::_ROLEATTRIB_VIP_LEVEL: return updateVip(e.get("value").asInt());
      case A::_ROLEATTRIB_GOLD:
      case A::_ROLEATTRIB_GOLD_BIND: return updateGold();
      case A::_ROLEATTRIB_MONEY:
      case A::_ROLEATTRIB_MONEY_BIND: return updateMoney();
      default: return;
    }
  });
  addGlobalEventHandler(core::Event::PK_MODEL_CHANGE, [this](const Value& mode) {
    auto it = HudDefine::PkName().find(static_cast<int>(mode.asInt()));
    // A mode without a picture in the table leaves the button as it is.
    if (it == HudDefine::PkName().end()) return;
    for (const char* name : {"pkBtn"})
      if (qv::Widget* b = w(name)) b->setPicture(it->second);
  });
  addGlobalEventHandler(core::Event::AddStatus, [this](const Value& e) {
    auto s = e.as<StatusVo>();
    // Statuses of other actors arrive on the same event and must not rebuild this row.
    if (s && s->isMainPlayer()) refreshStatus();
  });
  addGlobalEventHandler(core::Event::RemoveStatus, [this](const Value& e) {
    auto s = e.as<StatusVo>();
    if (!s || !s->isMainPlayer()) return;
    // A removal refreshes the row only after kRemovalWait, while an added status shows at once.
    // The pending timer's id is handed over with the new request.
    refreshTimer_ = core::TimerManager::instance().safeDelayToTime(
        refreshTimer_, [this](double) {
          // Cleared before the refresh, so the member does not keep the id of a timer that has
          // already fired.
          refreshTimer_ = core::kNoTimer;
          refreshStatus();
        },
        kRemovalWait);
  });
  addGlobalEventHandler(core::Event::SkillInfoChange, [this](const Value& e) {
    if (e.get("magic_type").asInt() == SkillConsts::MAGIC_REBORN) refreshStatus();
  });
  addGlobalEventHandler(core::Event::MainPlayerNameChange, [this](const Value&) {
    if (qv::Widget* name = w("nameRLab_player")) name->setText(text(MainPlayData::instance().playerName));
  });
}

void HudHeadView::dtor() {
  // The timers are removed only while the scheduler still lives; at shutdown it may be gone before
  // this view.
  if (!schedulerLife_.expired()) {
    core::TimerManager::instance().removeTimer(timerStatus_);
    core::TimerManager::instance().removeTimer(refreshTimer_);
  }
  timerStatus_ = refreshTimer_ = core::kNoTimer;
}

void HudHeadView::showOrHide(bool shown) {
  if (shown)
    show();
  else
    close();
}

// Looks for the icon inside the base widget only, unlike w, and gives no position when either of
// them is absent.
std::optional<engine::Vec2> HudHeadView::getHeadPos() const {
  qv::Widget* base = w("base");
  qv::Widget* icon = base ? base->getChild("icon") : nullptr;
  if (!icon) return std::nullopt;
  return icon->getWorldCenter();
}

void HudHeadView::updateVip(int64_t vip) {
  // The effect plays on a change from a level of at least 1: from 1 to 2 it does, from 0 to 1 it
  // does not. A repeated value plays nothing.
  if (oldVip_ >= 1 && oldVip_ != vip) TipController::instance().showEffect(99889, 0, 0);
  oldVip_ = vip;
  if (qv::Widget* l = w("vip_my")) l->setText(std::to_string(vip));
}

void HudHeadView::updateGold() {
  const double now = MainPlayData::instance().getGold();
  // Any rise shows its gain; spending only updates the label. From 500 to 530 the effect shows 30.
  if (now > gold_) TipController::instance().showUserItemEffectByAward_type(0, now - gold_);
  gold_ = now;
  if (qv::Widget* l = w("have_diamond")) l->setText(text(core::UIUtil::getFormatNum2(now)));
}

void HudHeadView::updateMoney() {
  const double now = MainPlayData::instance().getMoney();
  // Unlike gold, a gain must exceed kCoinGainFloor to show. The stored amount moves on each time,
  // so small gains do not add up to a later effect.
  if (now - bindGold_ > kCoinGainFloor) TipController::instance().showUserItemEffectByAward_type(1, now - bindGold_);
  bindGold_ = now;
  if (qv::Widget* l = w("have_yb")) l->setText(text(core::UIUtil::getFormatNum2(now)));
}

void HudHeadView::updateLevel() {
  auto& me = MainPlayData::instance();
  if (qv::Widget* l = w("level_my")) l->setText(std::to_string(me.getLevel()));
  if (qv::Widget* l = w("mateLevel")) l->setText(std::to_string(me.getmetemLevel()) + "转");
}

// Rebuilds the row from the main player's current statuses. Without a main player the tile map is
// still emptied, so cooldownTick finds no tile to draw on.
void HudHeadView::refreshStatus() {
  // The old cooldown bar is emptied while the map still leads to it; after the clear below the
  // tile can no longer be found by its id.
  if (auto it = statusItem_.find(kRebirthEntry); it != statusItem_.end())
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(it->second->getChild("statuPro"))) {
      bar->setMaxValue(1);
      bar->setValue(0);
    }
  // Has to come before the list is refreshed: onStatusItem fills the map again, and an entry left
  // over would point to a tile that may now show another status.
  statusItem_.clear();
  auto vo = mainVo();
  if (!vo) return;
  statusInfo_ = HudStatusIcons::shown(*vo);
  // The rebirth cooldown is not one of the player's statuses, so it is added by hand, at the
  // front: statuses 5 and 9 then take indices 1 and 2.
  if (rebirthCooling()) statusInfo_.insert(statusInfo_.begin(), kRebirthEntry);
  if (auto* list = dynamic_cast<qv::ListView*>(w("statuList"))) {
    list->setItemCount(static_cast<int>(statusInfo_.size()));
    list->refreshItems();
  }
}

void HudHeadView::onStatusItem(const qv::EventArgs& a) {
  // The index comes from the list and is checked against the ids, since the two need not match at
  // that moment.
  if (a.index < 0 || static_cast<size_t>(a.index) >= statusInfo_.size() || !a.item) return;
  const int64_t id = statusInfo_[a.index];
  // The rebirth entry has no status record to look up, so it skips the check that drops a status
  // which has ended since the row was built.
  if (id != kRebirthEntry) {
    auto vo = mainVo();
    auto status = vo ? vo->getStatusInfo(static_cast<int>(id)) : nullptr;
    if (!status || !status->isMainPlayer()) return;
  }
  // A tile that cannot be filled is neither recorded nor made tappable.
  if (!HudStatusIcons::fill(a.item, id)) return;
  statusItem_[id] = a.item;
  bindEvent(a.item, "Clicked", [](HudMainNewBase&, const qv::EventArgs&) {
    HudStatusIcons::openStatusBar(MainPlayData::instance().playerId);
  });
}

// Does nothing unless the rebirth tile is in the row and the skill is known.
void HudHeadView::cooldownTick() {
  auto it = statusItem_.find(kRebirthEntry);
  SkillVo* skill = rebirthSkill();
  if (it == statusItem_.end() || !skill) return;
  const int64_t now = GameData::instance().getServerMillisecond();
  const int64_t stamp = skill->_timeStamp;
  if (stamp == 0) return;
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(it->second->getChild("statuPro"))) {
    bar->setMaxValue(static_cast<double>(skill->getConfigCd()));
    // The stamp is the moment the cooldown ends, in server milliseconds. With a stamp of 65000 and
    // a time of 60000 the bar stands at 5000 of the configured cooldown; once the moment has
    // passed it stays at 0.
    bar->setValue(static_cast<double>(std::max<int64_t>(0, stamp - now)));
  }
  // When the cooldown is over, the rebuild leaves the rebirth entry out and the other tiles move
  // up.
  if (!rebirthCooling()) refreshStatus();
}

void HudHeadView::onPortrait(const qv::EventArgs&) { openByName("RoleBaseView"); }
void HudHeadView::onVip(const qv::EventArgs&) { openByName("tequanBaseView"); }

void HudHeadView::onPk(const qv::EventArgs&) {
  // The limit itself is still refused: the PK view opens only from the level after PK_LEVEL.
  if (MainPlayData::instance().getLevel() <= GameConsts::PK_LEVEL) {
    TipController::instance().showTip(kNoviceTip);
    return;
  }
  if (ctrl_) ctrl_->showPkView();
}

CLIENT_REGISTER_HUD_SUBVIEW("HudHeadView", HudHeadView);

}  // namespace game
