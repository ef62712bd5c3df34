// The main screen's short-lived notices, each kind in a zone of its own:
// attribute gains (zone 2), floating centre texts (3), the marquee (4),
// combat-power rises (5) and the gather progress bar (7). A zone's view is
// opened on the zone's first use and stays open. While a screen animates it
// may defer the attribute and combat-power tips to a receiver of its own for
// a while (setDelayShowChange); every such tip inside that window goes to
// the receiver instead of the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "qvgame/mvc/BaseController.h"

namespace game {

class HudTipsController : public BaseController {
  CLIENT_CLASS(HudTipsController, BaseController, "qvgame.HudTips.HudTipsController")

 public:
  // The tip kinds, by zone.
  static constexpr int GET_USE_ITEM_TIPS = 1;
  static constexpr int ATTR_CHANGE_TIPS = 2;
  static constexpr int TEXT_TIPS = 3;
  static constexpr int RUN_TIPS = 4;
  static constexpr int FIGHT_CHANGE_TIPS = 5;
  static constexpr int NEWGUIDE_TIPS = 6;
  static constexpr int CAIJI_PRO_TIPS = 7;
  static constexpr int RUMOR_TIPS = 8;

  using ChangeTab = std::map<std::string, double>;
  // A combat-power change: the attribute id and the new and previous values.
  struct FightArgs {
    int64_t key = 0;
    double value = 0, oldvalue = 0;
  };
  // Receives deferred tips: kind 1 with the change table, kind 2 with the
  // combat-power arguments.
  using DelayReceiver = std::function<void(int kind, const ChangeTab* attrs, const FightArgs* fight)>;

  static HudTipsController* instance();
  // Points the common tip service's zone operations of the same names here
  // (the tip service keeps showing them itself while this controller is absent).
  static void routeTipService();

  void ctor(int) {}
  void dtor() override {}
  void addAllGlobalEventHandler() override {}
  void reconnect() override {}

  void playerAttrChange(const ChangeTab* changeTab);
  void addZoneThreeTip(const std::string& msg);
  // Queues the text `times` times (once when not given).
  void showRunTip(const std::string& msg, std::optional<int> times = std::nullopt);
  void playerFightChange(const FightArgs& args);
  // Opens a deferral window of `time` seconds; (0, no receiver) ends it.
  void setDelayShowChange(double time, DelayReceiver func);
  void showProgress(double seconds, std::function<void()> finishCallback);
  void hideProgress();
  void showNewGuideTip(const core::Value&) {}
  void showRumorTips() {}

  bool deferring() const;

 private:
  // The view of a zone, opened when none is registered.
  BaseView* zoneView(const std::string& name);
  bool deferred(int kind, const ChangeTab* attrs, const FightArgs* fight);

  double delayEnd_ = 0;
  DelayReceiver receiver_;
};

}  // namespace game
