// The player's own head on the main screen: portrait, name, level and rebirth
// level, combat power, VIP level, the two currency totals, the PK mode button
// and the row of the player's status icons (the rebirth cooldown first while
// it runs), with the celebrations of a VIP rise and a currency gain.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudSubViewApi.h"

namespace game {

class HudHeadView : public HudMainNewBase, public HudHeadViewApi {
  CLIENT_CLASS(HudHeadView, HudMainNewBase, "qvgame.hud.view.HudHeadView")

 public:
  // The rebirth cooldown's pseudo status (a row of the status table).
  static constexpr int64_t kRebirthEntry = 99999999999;
  static constexpr int64_t kVipRedDot = 2050;
  static constexpr double kCoinGainFloor = 1000000;
  static constexpr double kRemovalWait = 0.1;
  static constexpr char kNoviceTip[] = "新手保护期间不能改变模式";

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();
  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;

  void showOrHide(bool shown) override;
  // The portrait's place on the screen, or nothing without a portrait.
  std::optional<engine::Vec2> getHeadPos() const override;

  void updateVip(int64_t vip);
  void updateGold();
  void updateMoney();
  void updateLevel();
  void refreshStatus();

  // --- read by tests ---
  const std::vector<int64_t>& statusInfo() const { return statusInfo_; }
  int64_t oldVip() const { return oldVip_; }

  void onPortrait(const qv::EventArgs&);
  void onVip(const qv::EventArgs&);
  void onPk(const qv::EventArgs&);
  void onStatusItem(const qv::EventArgs& a);

 private:
  void cooldownTick();
  qv::Widget* w(const std::string& name) const;

  double gold_ = 0, bindGold_ = 0;
  int64_t oldVip_ = -1;
  std::vector<int64_t> statusInfo_;
  std::map<int64_t, qv::Widget*> statusItem_;
  core::TimerId timerStatus_ = core::kNoTimer;
  core::TimerId refreshTimer_ = core::kNoTimer;
};

}  // namespace game
