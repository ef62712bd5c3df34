/*
 * Shows one queued offer at a time, a gear piece, an item or a skill, and confirms it on a tap or
 * when the countdown ends. updateView() resets the shared shown state from an entry, then fills
 * the one panel that fits. clickToClose() acts on that state: gear and items are worn or used
 * through their controllers, while a skill starts a flight whose end callback carries on. These
 * paths meet in checkNext(), which shows the queue's head or hides the window. Used or shown
 * offers must leave the controller's queue before checkNext() runs, or the same head comes up
 * again.
 */
#include "qvgame/changeTip/view/showSkillAndEquipTip.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/ErrorHandler.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/changeTip/constData/changeTipConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.changeTip.view.showSkillAndEquipTip", showSkillAndEquipTip);
CLIENT_REGISTER_UI("showSkillAndEquipTip", {.filename = "qvgame.changeTip.view.showSkillAndEquipTip",
                                            .ctrl = "changeTipController", .order = core::UI_ORDER_MAIN + 10,
                                            .style = core::UI_STYLE::NONE, .sys_id = std::nullopt});

namespace {
namespace C = changeTipConst;
using core::Value;
constexpr const char* kFlyCopy = "s_skillIconFly";

// Puts the seconds in place of the first %s. The text must hold one: without it find() returns
// npos and replace() throws std::out_of_range.
std::string autoText(int seconds) {
  std::string text = C::AUTO_WEAR_TEXT;
  text.replace(text.find("%s"), 2, std::to_string(seconds));
  return text;
}

int64_t typeOf(const ChangeTipEntry& e) {
  return e.item_type != 0 ? e.item_type : e.itemData.get("item_type").asInt();
}
}  // namespace

void showSkillAndEquipTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/showSkillAndEquipTip.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_w", bind(&showSkillAndEquipTip::onConfirm)},
                                            {"btn_use", bind(&showSkillAndEquipTip::onConfirm)},
                                            {"btn_learn", bind(&showSkillAndEquipTip::onConfirm)},
                                            {"baseLayer", bind(&showSkillAndEquipTip::onConfirm)},
                                            {"closeBtn", bind(&showSkillAndEquipTip::onClose)},
                                            {"btn_min", bind(&showSkillAndEquipTip::onStepper)},
                                            {"btn_decr", bind(&showSkillAndEquipTip::onStepper)},
                                            {"btn_add", bind(&showSkillAndEquipTip::onStepper)},
                                            {"btn_max", bind(&showSkillAndEquipTip::onStepper)}});
}

void showSkillAndEquipTip::ctor(const ViewOptions&) {
  if (ui_) ui_->setVisible(false);
}

// The close callback of the entry shown last runs once the window goes.
void showSkillAndEquipTip::dtor() {
  // Cleared before the callback runs, so a callback that asks isShowIng() gets false. Moving
  // clearFun_ into a local keeps the call valid even if the callback changes the member.
  busy_ = false;
  if (auto clear = std::move(clearFun_)) core::pcall([&] { clear(); });
}

void showSkillAndEquipTip::addAllGlobalEventHandler() {
  // Keeps the number in step with the bag while an item offer is up. Only changes in the normal
  // package and of the shown type count, and such a change replaces a number set with the stepper
  // by the full bag count.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (e.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    if (shownKind_ != C::SHOW_ITEM || shownType_ == 0 || e.get("item_type").asInt() != shownType_) return;
    chosenCount_ = bagCount();
    showCount();
  });
}

changeTipController* showSkillAndEquipTip::tips() const { return dynamic_cast<changeTipController*>(ctrl_); }

qv::Widget* showSkillAndEquipTip::part(const char* path) const { return ui_ ? ui_->getChildByPath(path) : nullptr; }

// ---------------------------------------------------------------- showing

void showSkillAndEquipTip::updateView(const ChangeTipEntry& entry) {
  if (ui_) ui_->setVisible(true);
  busy_ = true;
  enableUpdate(true);
  secondsLeft_ = C::AUTO_SECONDS;
  accumulator_ = 0;
  shown_ = entry;
  shownKind_ = entry.showType == C::SHOW_SKILL ? C::SHOW_SKILL : C::SHOW_ITEM;
  skillId_ = 0;
  // The last offer's callbacks are dropped before a panel is filled. The update methods set them
  // again from shown_, and the early return for a placed skill leaves them empty.
  callFunc_ = nullptr;
  clearFun_ = nullptr;
  if (qv::Widget* base = widget("baseLayer")) base->setVisible(true);
  // A skill has type 0, which makes bagCount() return 0 and the bag event handler ignore changes.
  // shownCfg_ is then an empty Value, so its readers test isTable() first.
  shownType_ = shownKind_ == C::SHOW_ITEM ? typeOf(entry) : 0;
  shownCfg_ = shownType_ != 0 ? ConfigManager::getItemData(Value(shownType_)) : Value();

  const bool gear = shownKind_ == C::SHOW_ITEM && C::isGearKind(shownType_);
  if (qv::Widget* w = widget("s_equip")) w->setVisible(gear);
  if (qv::Widget* w = widget("s_item")) w->setVisible(shownKind_ == C::SHOW_ITEM && !gear);
  if (qv::Widget* w = widget("s_skill")) w->setVisible(shownKind_ == C::SHOW_SKILL);
  if (qv::Widget* w = widget("s_skillIcon")) w->setVisible(shownKind_ == C::SHOW_SKILL);

  if (shownKind_ == C::SHOW_SKILL) {
    HudController* hud = HudController::instance();
    // A skill already placed needs no offer. clearSkill() has to take it off the queue, because
    // checkNext() calls back into updateView() with the head and the two would otherwise repeat on
    // the same entry.
    if (hud && hud->getHaveSetSkill(entry.skill_id)) {
      if (changeTipController* c = tips()) c->clearSkill(entry.skill_id);
      checkNext();
      return;
    }
    updateSkill(entry.skill_id);
  } else if (gear) {
    updateEquip(entry.itemData);
  } else {
    updateItem(shownType_);
  }
}

void showSkillAndEquipTip::updateEquip(const Value& record) {
  if (qv::Widget* t = widget("timeLab")) t->setText(autoText(C::AUTO_SECONDS));
  callFunc_ = shown_.callFunc;
  clearFun_ = shown_.clearFun;
  auto& kit = core::UIUtil::instance();
  if (qv::Widget* holder = widget("fightBG"))
    kit.updateFight(holder, {}, C::FIGHT_X, C::FIGHT_Y, true, static_cast<double>(BagController::pieceFight(record)), 0,
                    {.is_show_up = true});
  if (qv::Widget* icon = part("s_equip/itemBG/icon")) icon->setPicture(ConfigManager::getItemIcon(Value(shownType_)));
  if (qv::Widget* name = widget("s_itemname")) {
    name->setText(shownCfg_.isTable() ? shownCfg_.get("name").toText() : std::string());
    // Without a table row, or without a colour in it, quality 1 is used. The clamp keeps the index
    // inside 1 to 7, so a value of 9 takes colour 7.
    const int64_t quality = shownCfg_.isTable() ? shownCfg_.get("name_color").asInt(1) : 1;
    name->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
  }
  if (qv::Widget* btn = widget("btn_w")) core::UIUtil::addFlashEffect(btn);
}

int64_t showSkillAndEquipTip::bagCount() const {
  BagController* bag = BagController::instance();
  return bag && shownType_ != 0 ? bag->getItemCount(shownType_) : 0;
}

void showSkillAndEquipTip::showCount() {
  if (qv::Widget* n = widget("num")) n->setText(std::to_string(chosenCount_));
}

// Offers the whole holding at first: the pile counts of all records of the type are added, so
// stacks of 20 and 5 start the number at 25.
void showSkillAndEquipTip::updateItem(int64_t itemType) {
  int64_t stacks = 0;
  if (BagController* bag = BagController::instance())
    for (const Value& r : bag->getItemDataByTypeId(itemType))
      stacks += r.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM).asInt();
  chosenCount_ = stacks;
  showCount();
  const int64_t quick = shownCfg_.isTable() ? shownCfg_.get("quick_use").asInt() : 0;
  const bool splittable = shownCfg_.isTable() && (shownCfg_.get("flag").asInt() & BagConst::ITEM_FLAG::ITEMFLAG_EXPIRE_PIPLE) != 0;
  if (qv::Widget* input = widget("inputView")) input->setVisible(splittable && quick == C::QUICK_USE_STEPPER);
  if (qv::Widget* img = part("btn_use/img"))
    img->setPicture(quick == C::QUICK_USE_OTHER_PICTURE ? C::USE_PICTURE_OTHER : C::USE_PICTURE);
  if (qv::Widget* icon = part("s_item/itemBG/icon")) icon->setPicture(ConfigManager::getItemIcon(Value(itemType)));
  if (qv::Widget* name = part("s_item/itemBG/name")) name->setText(ConfigManager::getItemName(Value(itemType)));
  callFunc_ = shown_.callFunc;
  clearFun_ = shown_.clearFun;
}

// Prepares a skill offer. Clearing skillStarted_ makes the next confirm start a flight; left true
// from the offer before, it would only hide the popup.
void showSkillAndEquipTip::updateSkill(int64_t skillId) {
  skillStarted_ = false;
  skillId_ = skillId;
  callFunc_ = shown_.callFunc;
  clearFun_ = shown_.clearFun;
  Value rec;
  try {
    rec = ConfigManager::getSkillData(skillId, 1);
  } catch (const std::exception&) {
    rec = Value();  // an unknown skill is shown without icon and name
  }
  qv::Widget* icon = widget("s_icon");
  qv::Widget* name = widget("s_skillname");
  if (rec.isTable()) {
    if (icon) {
      icon->setPicture(rec.get("icon").toText());
      icon->sizeToPicture();
    }
    if (name) name->setText(rec.get("name").toText());
  } else {
    if (icon) icon->setPicture("");
    if (name) name->setText("");
  }
  if (qv::Widget* btn = widget("btn_learn")) core::UIUtil::addFlashEffect(btn);
}

// ---------------------------------------------------------------- the countdown

void showSkillAndEquipTip::onUpdate(double dt) {
  if (!busy_) return;
  // Counts at most one second per call: with frames of 0.4 the third brings the sum to 1.2 and
  // takes one off. A single frame of 3 also takes off just one.
  accumulator_ += dt;
  if (accumulator_ < 1) return;
  accumulator_ = 0;
  --secondsLeft_;
  if (qv::Widget* t = widget("timeLab")) t->setText(autoText(std::max(secondsLeft_, 0)));
  if (secondsLeft_ <= 0) clickToClose();
}

// ---------------------------------------------------------------- confirming

void showSkillAndEquipTip::clickToClose() {
  changeTipController* c = tips();
  if (!c || !busy_) return;
  if (shownKind_ == C::SHOW_ITEM) {
    const bool soul = BagController::judge_is_wuhun_equip(shownType_);
    if (C::isGearKind(shownType_) || soul) {
      // Every gear and item offer waiting goes with the one shown, worn or
      // used on a later frame in queue order.
      for (const ChangeTipEntry& e : c->getShowEquipData()) {
        // Copied for the lambda, which runs on the next frame and cannot rely on the queue entry
        // still existing.
        const Value record = e.itemData;
        core::TimerManager::instance().delayToNextFrame([record](double) {
          BagController* bag = BagController::instance();
          if (!bag || !record.isTable()) return;
          // The queue can mix kinds, so each record is sorted by its own type, not by the one
          // shown.
          const int64_t t = record.get("item_type").asInt();
          if (BagController::judge_is_equip(t))
            bag->equipPutOn(record);
          else if (BagController::judge_is_wuhun_equip(t))
            WuHunController::puOnWuhun(record);
          else
            bag->userItem(record.get("grid").asInt());
        });
      }
      checkNext();
      return;
    }
    // Every stack of the shown type is used, one request per record, each
    // for the chosen count; a request never asks a stack for more than it
    // holds. A record without a stack count asks for 0, which the server
    // reads by its own rule.
    if (BagController* bag = BagController::instance())
      for (const Value& r : bag->getItemDataByTypeId(shownType_))
        bag->useItem(r, {.useNum = std::min(chosenCount_, BagModel::pileOf(r))});
    // The offers have to go first: checkNext() would otherwise show the item just used again.
    c->clearTypeData(C::SHOW_ITEM);
    checkNext();
    return;
  }
  if (shownKind_ != C::SHOW_SKILL) return;
  // A second confirm for the same skill only hides the popup. This is also how a skill leaves when
  // flyToKillRole() found no head icon to fly to.
  if (skillStarted_) {
    hidePopup();
    return;
  }
  // Set before the flight call: when nothing can fly to the bar, flyToKillBtn() goes straight to
  // checkNext(), and a following skill offer clears this flag for itself. Setting it afterwards
  // would mark that new offer as started.
  skillStarted_ = true;
  HudController* hud = HudController::instance();
  if (hud && hud->IsShortCutSkill(skillId_))
    flyToKillBtn(skillId_);
  else
    flyToKillRole(skillId_);
}

void showSkillAndEquipTip::myClose() {
  changeTipController* c = tips();
  // Only a skill is confirmed on closing; gear or an item on show is dropped unused. The queue is
  // emptied after the confirm, which may already have brought up a next offer, and hidePopup()
  // then takes that away too.
  if (busy_ && shownKind_ == C::SHOW_SKILL) clickToClose();
  if (c) {
    c->clearTypeData(C::SHOW_ITEM);
    c->clearTypeData(C::SHOW_SKILL);
  }
  hidePopup();
}

void showSkillAndEquipTip::checkNext() {
  secondsLeft_ = C::AUTO_SECONDS;
  changeTipController* c = tips();
  if (c && !c->getShowTipData().empty()) {
    // Copied because updateView() may remove this very entry through clearSkill() while it still
    // reads it.
    const ChangeTipEntry head = c->getShowTipData().front();
    updateView(head);
  } else {
    hidePopup();
  }
}

void showSkillAndEquipTip::hidePopup() {
  if (ui_) ui_->setVisible(false);
  enableUpdate(false);
  busy_ = false;
}

void showSkillAndEquipTip::onStepper(const qv::EventArgs& e) {
  qv::Widget* w = e.sender;
  if (!w) return;
  const int64_t most = bagCount();
  // The ids mean lowest, one less, one more and all. Stepping down stops at 1 and stepping up at
  // the bag count: with 5 held, 5 stays 5 on the way up. An unknown id leaves the number alone.
  switch (w->getIntParam("id")) {
    case 1: chosenCount_ = 1; break;
    case 2: chosenCount_ = std::max<int64_t>(1, chosenCount_ - 1); break;
    case 3: chosenCount_ = std::min(most, chosenCount_ + 1); break;
    case 4: chosenCount_ = most; break;
    default: return;
  }
  showCount();
}

// ---------------------------------------------------------------- flights

void showSkillAndEquipTip::fly(const engine::Vec2& worldTarget, float seconds,
                               std::function<void(qv::Widget* copy)> landed) {
  qv::Widget* icon = widget("s_skillIcon");
  // With no window or icon nothing flies and the landing callback is not called, so the offer
  // stays until the next confirm.
  if (!ui_ || !icon) return;
  if (qv::Widget* old = ui_->getChild(kFlyCopy)) old->destroy();
  qv::Widget* copy = icon->clone(kFlyCopy);
  ui_->addChildWidget(copy);
  copy->setPosition(ui_->convertToNodeSpace(icon->getWorldCenter()));
  copy->setVisible(true);
  if (qv::Widget* base = widget("baseLayer")) base->setVisible(false);
  icon->setVisible(false);
  const engine::Vec2 to = ui_->convertToNodeSpace(
      engine::Vec2(worldTarget.x, worldTarget.y + icon->getHeight() + C::FLY_RAISE));
  // The actions can outlive the view, so they hold it weakly and test it at each step.
  std::weak_ptr<BaseView> self = weak_from_this();
  // The offer's callback is copied because another updateView() can clear or replace callFunc_
  // during the flight.
  const std::function<void()> confirm = callFunc_;
  copy->runAction(qv::Sequence::create(
      {qv::MoveTo::create(seconds, to.x, to.y), qv::CallFunc::create([self, copy, landed, confirm] {
         // Tested before the landing callback runs, since the one passed by flyToKillBtn()
         // captures the bare view pointer.
         if (self.expired()) return;
         landed(copy);
         copy->setVisible(false);
         if (confirm) confirm();
       }),
       qv::DelayTime::create(C::AFTER_LANDING_SECONDS), qv::CallFunc::create([self] {
         auto v = std::static_pointer_cast<showSkillAndEquipTip>(self.lock());
         if (!v || v->isnil()) return;
         if (changeTipController* c = v->tips()) c->clearTypeData(C::SHOW_SKILL);
         v->checkNext();
       })}));
}

// When there is no HUD, no free slot or no known button position, the skill offers are dropped and
// the next offer comes up at once. callFunc_ is not called on those paths, only at the end of a
// flight.
void showSkillAndEquipTip::flyToKillBtn(int64_t skillId) {
  HudController* hud = HudController::instance();
  changeTipController* c = tips();
  const std::optional<int> slot = hud ? hud->getEmptyPos() : std::nullopt;
  if (!slot) {
    // A full bar: a skill past its first level counts as offered.
    SkillController* skills = SkillController::instance();
    SkillVo* vo = skills ? skills->getSkillInfo(skillId) : nullptr;
    if (hud && vo && vo->getLevel() > 1) {
      hud->setFirstSkillId(skillId);
      core::Network::instance().sendMsg(
          "set_module_data", {Value(int64_t{GameConsts::MODULE_TYPE::MODULE_TYPE_FIRSRT_SKILL}),
                              Value::array({Value(skillId)}), Value::array({Value(1)}), Value::array(), Value::array()});
    }
    if (c) c->clearTypeData(C::SHOW_SKILL);
    checkNext();
    return;
  }
  const std::optional<engine::Vec2> at = hud->getSkillBtnPos(*slot);
  if (!at) {
    if (c) c->clearTypeData(C::SHOW_SKILL);
    checkNext();
    return;
  }
  const int index = *slot;
  const engine::Vec2 button = *at;
  fly(button, C::FLY_TO_BAR_SECONDS, [this, skillId, index, button](qv::Widget* copy) {
    if (HudController* h = HudController::instance()) h->PreSetBtnIcon(skillId, index);
    if (ui_) copy->setPosition(ui_->convertToNodeSpace(button));
  });
}

void showSkillAndEquipTip::flyToKillRole(int64_t) {
  HudController* hud = HudController::instance();
  const std::optional<engine::Vec2> head = hud ? hud->getHeadPos() : std::nullopt;
  if (!head) return;  // nothing flies: the next confirm hides the popup
  fly(*head, C::FLY_TO_HEAD_SECONDS, [](qv::Widget*) {});
}

}  // namespace game
