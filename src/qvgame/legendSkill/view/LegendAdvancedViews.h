// The legend skill's page of the legend-skill window and the two small
// windows the controller opens for others: the activation tip (what
// activating costs, and the activation) and the attribute tip (what an
// active addition of the legend skill does).
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

// The legend skill: learnt from the level its feature opens at, with two
// paid additions (module keys 1 and 2) activated through the activation tip.
class LegendAdvancedSkill : public BaseView {
  CLIENT_CLASS(LegendAdvancedSkill, BaseView, "qvgame.legendSkill.view.LegendAdvancedSkill")

 public:
  static constexpr int64_t kAdditionIcons[] = {1000204, 1000205};
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendAdvancedSkill.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // A tap on addition tile k (1 or 2).
  void onTile(int k);
  // The level the legend skill is learnt at, and whether the player has it.
  static int64_t learnLevel();
  static bool learnt();
  int effects() const { return effects_; }

 private:
  void drawLearnState();
  void applyAdditions();
  std::map<int, int64_t> lastSeen_;
  int effects_ = 0;
};

class TipActiveView : public BaseView, public ActiveTipWindow {
  CLIENT_CLASS(TipActiveView, BaseView, "qvgame.legendSkill.view.TipActiveView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TipActiveView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void close() override;
  void updateViewInfo(const ActiveTip& tip) override;
  void onActivate();
  int64_t vipNeeded() const { return vip_; }

 private:
  ActiveTip tip_;
  int64_t vip_ = 0;
};

class TipTextAttrView : public BaseView, public AttrTipWindow {
  CLIENT_CLASS(TipTextAttrView, BaseView, "qvgame.legendSkill.view.TipTextAttrView")

 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/TipTextAttrView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateViewInfo(int64_t id) override;
};

}  // namespace game
