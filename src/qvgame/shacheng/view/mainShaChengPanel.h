// The castle siege's tracking panel in the siege maps (the royal city with
// the statue, the palace with the throne): which guild holds the throne,
// one action button that leads to the statue, the palace or the throne by
// the map the player stands on, and the countdown to the siege's end, when
// the panel leaves the siege and closes. Every update hands the holder to
// the castle controller (the capture effect, the throne holder the names
// above the players follow); the holder goes back to none when the panel goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainShaChengPanel : public mainBaseView {
  CLIENT_CLASS(mainShaChengPanel, mainBaseView, "qvgame.shacheng.view.mainShaChengPanel")

 public:
  // Map values: 1 the end stamp, 3 the holding guild, 4 the statue destroyed (> 0); text 1 the holder's name.
  static constexpr int64_t kValueEnd = 1, kValueHolder = 3, kValueStatue = 4, kTextHolder = 1;
  static constexpr const char* kHolderColour = "#0055ff";
  static constexpr const char* kNoHolderColour = "#00ff00";
  // Where the action button walks: the throne, the palace gate, the statue.
  static constexpr int kThroneGx = 11, kThroneGy = 15, kThroneRadius = 2;
  static constexpr int kGateGx = 35, kGateGy = 33, kStatueGx = 48, kStatueGy = 49;
  // The throne's interactive type.
  static constexpr int64_t kThroneType = 1000016;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;

  void onEnter(int64_t activityId, int64_t mapId) override;
  void updataInfo() override;
  // One update of the siege's map values ({InitValues, StrValues}); nothing without a record.
  void _updataInfo(const core::Value& record);

  // The action button's text for a map: the throne (green while the holder
  // is none or the own guild), the palace or the statue; other maps none.
  static std::optional<std::string> btnText(int64_t mapId, const std::string& holderName,
                                            const std::string& ownGuildName, bool statueDown);
  void setBtnTxt(const std::string& holderName);
  void onTxtBtnClick();

  int64_t holderId() const { return holderId_; }
  const std::string& shownHolder() const { return shownHolder_; }
  bool statueDown() const { return statueDown_; }
  int64_t btnMap() const { return btnMap_; }

 private:
  void onMapChange(const core::Value& e);
  void onPlayerData(const core::Value& e);
  void atThrone();
  void showHolder(const std::string& name);
  static int64_t currentMapId();

  int64_t holderId_ = 0;
  std::string shownHolder_;
  bool statueDown_ = false;
  int64_t btnMap_ = 0;
};

}  // namespace game
