// Two fixed-reward pages any event family can show: one gift unlocked by a
// recharge amount under two title effects, claimed once; and a preview of
// up to eight prizes with a button to the boss window.
#pragma once

#include <string>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class ActTypeHFHL : public BaseActView2 {
  CLIENT_CLASS(ActTypeHFHL, BaseActView2, "qvgame.ActManager.view.ActTypeHFHL")

 public:
  static constexpr int64_t kEffectCentre = 99838, kEffectAbove = 99926;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeHFHL.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void _updateViewInfo(int type, const core::Value& record) override;

  // What a record shows: recharge R against need N, claimed, and whether
  // the claim is open (R reaches N and not claimed).
  struct State {
    int64_t recharge = 0, need = 0, gift = 0;
    bool claimed = false, open = false;
  };
  static State stateOf(const core::Value& configData, const core::Value& moudleData, const core::Value& record);
  // "(R/N)", its colour by whether R reaches N.
  static std::string progressText(int64_t recharge, int64_t need);
  // The effects shown this opening (one of each, however many updates).
  int effectsShown() const { return effects_; }

 private:
  void draw(const core::Value& record);
  int effects_ = 0;
};

class ActTypeBX : public BaseActView2 {
  CLIENT_CLASS(ActTypeBX, BaseActView2, "qvgame.ActManager.view.ActTypeBX")

 public:
  static constexpr int kTiles = 8;
  static constexpr const char* kJump = "@use,3,2200,1";
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/ActTypeBX.ui"); }
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { BaseActView2::deactive(); }
  void _updateViewInfo(int type, const core::Value& record) override;
};

}  // namespace game
