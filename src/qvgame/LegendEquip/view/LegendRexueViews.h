// The supreme hot-blood page behind the hot-blood container's "至尊" tab:
// the eight supreme positions as tiles (six at the sides, the supreme sword
// and armour below), the suit pop-ups, and the raise of the selected
// position's worn piece by one level.
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class LegendRexuePartView : public BaseView {
  CLIENT_CLASS(LegendRexuePartView, BaseView, "qvgame.LegendEquip.view.LegendRexuePartView")

 public:
  static constexpr int kTiles = 8;
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/LegendRexuePartView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void addAllGlobalEventHandler() override;
  // Tile i (1 to 8) as a tap selects it.
  void selectTile(int tile);
  void onCompose();
  int selectedTile() const { return curSelect_; }
  int64_t selectedPosition() const { return selectPos_; }
  int64_t currentItemType() const { return curItemType_; }
  const std::string& tipsText() const { return tipsTxt_; }
  // The position a tile shows.
  static int64_t positionOf(int tile);
  // Whether a worn piece's next level is affordable: its tile's badge.
  static bool tileRed(const core::Value& worn);

 private:
  void updateTiles();
  void updataRoleShow();
  void setComposeInfo();
  static std::string tileName(int tile);
  int curSelect_ = 1;
  int64_t selectPos_ = 0;
  int64_t curItemType_ = 0;
  std::string tipsTxt_;
};

}  // namespace game
