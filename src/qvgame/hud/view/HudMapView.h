// The map corner of the main screen (top right): the map's name, the
// player's cell and the safe-zone mark, the map frame that opens the map
// window, the button that expands and collapses the corner's menu, the
// toggle between the skill bar and the system menu, the fixed buttons (boss,
// activity hall and the next activity, bag with its full marks, settings on
// cross servers, recharge, ingot spirit, cross-server hub, war soul, the
// ring quest) and the feature buttons (HudMapButtons). A one-second
// timer keeps the countdowns and the activity line current.
//
// Its widgets come from "ui/hudRightTop.ui", loaded into the container
// "map_view" of the main skin.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudMapButtons.h"
#include "qvgame/hud/view/HudSubViewApi.h"

namespace game {

class HudMapView : public HudMainNewBase, public HudMapViewApi {
  CLIENT_CLASS(HudMapView, HudMainNewBase, "qvgame.hud.view.HudMapView")

 public:
  static constexpr const char* kSkin = "ui/hudRightTop.ui";
  static constexpr int kNearlyFullCells = 5;
  static constexpr int kPreviewLevel = 150;  // combined level up to which a due feature preview wins
  // The map frame's picture and dot (children of "mapbg").
  static constexpr const char* kMiniMapPicture = "miniMapPic";
  static constexpr const char* kMiniMapDot = "miniMapDot";
  static constexpr float kMiniMapBorder = 6;
  static constexpr float kMiniMapDotSize = 8;

  // What the corner asks of features that are not part of this client yet;
  // the wiring sets them. A missing one answers as stated.
  struct Activity {
    std::string icon;
    std::string name;
    std::string openStr;
    bool begun = false;
    double start = 0;  // server seconds
  };
  struct Services {
    // The activity hall's next activity (getLatestActiveData).      nothing
    std::function<std::optional<Activity>()> getLatestActiveData;
    // The recharge state (getChongZhiState): 1 first gift, 2 daily, 3 done.   3
    std::function<int()> getChongZhiState;
    // War soul: the shortest remaining incubation and whether any slot incubates.   none
    std::function<std::pair<double, bool>()> getPregnantTime;
    // Ingot spirit: the two released amounts as shown.                empty
    std::function<std::pair<std::string, std::string>()> getReleaseYBAndBL;
    // The server second a feature's countdown ends (dragon treasure 1703,
    // privilege purchase 11000); 0 for none.                          0
    std::function<double(int sysId)> countdownEnd;
    // The picture a running countdown gives its button (the dragon
    // treasure's show picture).                                       unchanged
    std::function<std::optional<std::string>(int sysId)> countdownPicture;
    // The picture a feature gives its corner button (pet passives, gift
    // stage, treasure of the day, gift pack, holiday entries ...).    its icon
    std::function<std::optional<std::string>(int entryId)> featurePicture;
    // The caption a feature gives its corner button's label (the gameplay
    // preview's opening day).                                         empty
    std::function<std::optional<std::string>(int entryId)> featureCaption;
    // The named predicates of entries that need a feature's records
    // (checkMRFLOpen from day 8, check_MiBaoOpen, check_YuGaoOpen, check_LBOpen).   false
    std::function<bool(const std::string& name)> predicate;
    // Openings of features with their own windows (gotoZC, gotoYK, on_click_Notice).   nothing
    std::function<void(const std::string& name)> openFunc;
  };
  static Services& services();
  // The named rules, openings and pictures of the features' own (hud/HudHooks.h),
  // where services() starts from.
  static Services hookServices();

  static void declareClassValues(core::ClassValues& v);
  void ctor() {}
  void dtor();
  void initUI(HudController& ctrl, qv::Widget* widget) override;
  void addAllGlobalEventHandler() override;

  // --- HudMapViewApi ---
  void checkOpen() override;
  bool getOpenState() const override { return isOpen_; }
  void closeMenu() override;
  void setShowStateValue(bool shown) override;
  void showOrHideMenu(bool shown) override;
  void OnChangeMenu(std::optional<int> mode) override { changeMenu(mode); }
  void setPkViewShow(bool visible) override;
  void removeMenu(int ttype, int id) override { buttons_.removeMenu(ttype, id); }
  void checkShouChong() override;
  void resetItemImg(int id) override { buttons_.resetItemImg(id); }
  void updateBagState(bool full) override;
  // The full icon, and the bubble at kNearlyFullCells free cells or fewer.
  void showBagMarks(bool full, int64_t freeCells);
  void setTJIsVisible(bool) override {}
  void onEnterKuaFu() override;
  void updateBossEffect(bool on) override;

  // Mode 1 selects the skill bar, 2 the system menu, none flips the choice.
  void changeMenu(std::optional<int> mode);
  bool skillBarSelected() const { return isFisrt_; }
  // The privilege limited-purchase button; whether it shows.
  bool checkTqxg();
  qv::Widget* getBtnNodeById(int id) const override { return buttons_.getBtnNodeById(id); }
  HudMapButtons& buttons() { return buttons_; }

  // The one-second tick (also run by the timer).
  void tick();
  void onMapChange();
  void setSafe(bool safe);
  void updatePos();
  // The map frame's picture of the current map and the player's dot on it.
  void drawMiniMap();
  void placeMiniMapDot();

 private:
  qv::Widget* w(const std::string& name) const;
  void onMenu(const qv::EventArgs&);
  void onMapFrame(const qv::EventArgs&);
  void onChangeMenuBtn(const qv::EventArgs&) { changeMenu(std::nullopt); }
  void onActInfo(const qv::EventArgs&);
  void onShouChong(const qv::EventArgs&);
  void setOpen(bool open);
  void showMapName();
  void updateCountdowns();
  void updateActInfo();
  void updateWuHun();
  void updateTowerExp();
  void updateYuanBao();
  bool namedPredicate(const std::string& name);
  void namedOpening(const std::string& name);

  HudMapButtons buttons_{{}};
  bool isOpen_ = true;
  bool isFisrt_ = true;
  std::string lastPath_;
  int lastX_ = 0, lastY_ = 0;
  // The frame's map picture: map pixels to frame points and the picture's bottom left.
  double miniScale_ = 0;
  engine::Vec2 miniOrigin_;
  bool posShown_ = false;
  core::TimerId timeId_ = core::kNoTimer;
};

}  // namespace game
