// The better-gear and new-skill popup. It shows one offer at a time: a piece
// of gear (worn with one tap, or automatically after the countdown), an item
// marked for quick use (used with one tap, with a number stepper for some) or
// a newly learned skill (its icon flies to the skill bar or to the player's
// head icon, then the skill takes its shortcut). Every offer is confirmed
// when its countdown runs out. Once an offer is dealt with the popup shows
// the oldest one still queued, or hides; it is never closed by this feature,
// so it stays registered for the next offer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/base/Value.h"
#include "platform/engine/Geometry.h"
#include "qvgame/changeTip/changeTipController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class showSkillAndEquipTip : public BaseView, public ChangeTipPopup {
  CLIENT_CLASS(showSkillAndEquipTip, BaseView, "qvgame.changeTip.view.showSkillAndEquipTip")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override { BaseView::active(args); }
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;

  // --- the popup contract ---
  bool isShowIng() const override { return busy_; }
  void updateView(const ChangeTipEntry& entry) override;

  // Shows the queue's head, or hides when the queue is empty.
  void checkNext();
  // Confirms the entry on show: wears or uses it, or lets the skill fly.
  void clickToClose();
  // The close button: a skill on show still flies; every waiting offer is dropped.
  void myClose();
  // The generic close request confirms, as a tap does.
  void close() override { clickToClose(); }

  // --- read by tests ---
  int64_t shownKind() const { return shownKind_; }
  int secondsLeft() const { return secondsLeft_; }
  int64_t chosenCount() const { return chosenCount_; }
  bool skillConfirmStarted() const { return skillStarted_; }

  void onConfirm(const qv::EventArgs&) { clickToClose(); }
  void onClose(const qv::EventArgs&) { myClose(); }
  void onStepper(const qv::EventArgs& e);

 private:
  void hidePopup();
  void updateEquip(const core::Value& record);
  void updateItem(int64_t itemType);
  void updateSkill(int64_t skillId);
  void flyToKillBtn(int64_t skillId);
  void flyToKillRole(int64_t skillId);
  // Copies the skill icon and moves the copy to `worldTarget` raised by the
  // icon's height plus the raise; `landed` runs on arrival, then after the
  // wait the skill offers are dropped and the next offer comes up.
  void fly(const engine::Vec2& worldTarget, float seconds, std::function<void(qv::Widget* copy)> landed);
  void showCount();
  int64_t bagCount() const;
  changeTipController* tips() const;
  qv::Widget* part(const char* path) const;

  int64_t shownKind_ = 0;
  core::Value shownCfg_;
  int64_t shownType_ = 0;
  ChangeTipEntry shown_;
  int64_t chosenCount_ = 0;
  int secondsLeft_ = 0;
  double accumulator_ = 0;
  bool skillStarted_ = false;
  int64_t skillId_ = 0;
  std::function<void()> callFunc_, clearFun_;
  bool busy_ = false;
};

}  // namespace game
