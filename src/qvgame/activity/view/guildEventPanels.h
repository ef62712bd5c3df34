// The tracking panels of the guild's timed events on their maps: the guild
// gathering (places 1 to 3 of the guilds and the player's own points), the
// flag capture (the holders of the three flags, the guild's points and
// place, the reward multiplier and the ways to the flags) and the guild
// secret realm (its level, the wave and the reward ready to be claimed).
// The flag capture and the secret realm are left as soon as the player is
// no longer in a guild; leaving the gathering or the flag capture in the
// last 30 seconds, or after the end, opens the event's final ranking.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <string>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

// What the gathering and the flag capture share: the rank type and the end ranking.
class guildEventPanel : public mainBaseView {
  CLIENT_CLASS(guildEventPanel, mainBaseView, "qvgame.activity.view.guildEventPanel")

 public:
  static constexpr int64_t kEndWindow = 30;
  void onExit() override;
  virtual int64_t rankType() const { return 0; }
  // The map's record as the instance controller keeps it.
  core::Value record() const;

 protected:
  void openLiveRank();
  // Asks to leave the map once the player is no longer in a guild.
  void leaveForGuildLoss();
};

class mainBPCJPanel : public guildEventPanel {
  CLIENT_CLASS(mainBPCJPanel, guildEventPanel, "qvgame.activity.view.mainBPCJPanel")

 public:
  // Values: 1 end, 2 own points, 3 points of the guild of value 5, 4 its place.
  static constexpr int64_t kValueGuildPoints = 3, kValuePlace = 4, kValueGuild = 5;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { guildEventPanel::deactive(); }
  int64_t rankType() const override;
  void updataInfo() override;
  // One message of the map: a place line of 1 to 3, then the own line.
  void updateInfo(const core::Value& record);
  // "%s(第%s名)" of the own entry; 0 points and "未上榜" without a place.
  static std::string ownLine(int64_t value, int64_t order);
  // The hand-in character and its map, from the map's row of the floor table; nothing without one.
  static std::optional<std::pair<int64_t, int>> handInOf(int64_t mapId);
  void goHandIn();

 private:
  void drawOwn();
};

class mainBPDQPanel : public guildEventPanel {
  CLIENT_CLASS(mainBPDQPanel, guildEventPanel, "qvgame.activity.view.mainBPDQPanel")

 public:
  // Values: 1 end, 2 the guild's points, 3 the multiplier's bonus, 4 the guild's place; strings 1-3 the flag holders.
  static constexpr int64_t kValueGuildPoints = 2, kValueBonus = 3, kValuePlace = 4;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { guildEventPanel::deactive(); }
  int64_t rankType() const override;
  void updataInfo() override;
  // "(第%s名)", or "(未上榜)" for no place.
  static std::string placeText(int64_t place);
  // The flag's cell and the walk to it.
  static std::pair<int, int> flagCell(int flag);
  void goToFlag(int flag);

 private:
  void drawOwn();
};

class mainBPMJPanel : public mainBaseView {
  CLIENT_CLASS(mainBPMJPanel, mainBaseView, "qvgame.activity.view.mainBPMJPanel")

 public:
  static constexpr int64_t kValueLevel = 2, kValueWave = 3, kValueReward = 4;
  static constexpr int64_t kRewardItem = 4050101;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override { mainBaseView::deactive(); }
  void updataInfo() override;
};

}  // namespace game
