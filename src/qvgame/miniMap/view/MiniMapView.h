// The map page of the map window: the current map fitted into the map panel
// with markers for the player, NPCs, exits and teleport arrays, bosses,
// monsters and mining spots; a tap on the panel walks there, a tap on an NPC
// walks to the NPC; the fixed teleports and the two stones with their counts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "qvgame/miniMap/MiniMapController.h"
#include "qvgame/miniMap/view/MiniMapLayout.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class MiniMapView : public BaseView, public MiniMapPage {
  CLIENT_CLASS(MiniMapView, BaseView, "qvgame.miniMap.view.MiniMapView")

 public:
  static constexpr int64_t kReturnStone = 5061001;
  static constexpr int64_t kRandomStone = 5061002;

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onUpdate(double dt) override;
  // The walk's markers shown, by the index of their point.
  size_t pathMarkerCount() const { return pathMarkers_.size(); }
  bool hasPathMarker(size_t index) const { return pathMarkers_.count(index) != 0; }

  // MiniMapPage
  void updataMonster(const MonsterVo& monster) override;
  void removeMonster(int64_t monsterId) override;

  // The panel point of a cell.
  core::Point CalculationPos(int gx, int gy) const { return layout_.cellToPanel(gx, gy); }
  const MiniMapLayout& layout() const { return layout_; }
  const std::string& picturePath() const { return picture_; }
  int mapId() const { return mapId_; }
  // A tap on the panel at a point in world space.
  void tapPanelAt(double worldX, double worldY);

  // Redraws the counts and the enabling of the stone and teleport buttons.
  void refreshStones();
  void drawBosses();
  // A boss marker's monster, cell and name.
  struct Boss {
    int64_t monsterId;
    int x, y;
    std::string name;
  };
  // The holiday map's bosses: the entries of the boss module's row for the
  // holiday's step and open day whose monster type names a monster.
  static std::vector<Boss> holidayBosses(const core::Value& row, int64_t step, int64_t day);
  void updateMyPos();

  // The map picture that holds the markers.
  qv::Widget* panel() const { return widget("mapbg"); }

 private:
  qv::Widget* addMarker(const std::string& name, const std::string& picture, int gx, int gy, bool touch = false);
  void spreadLabels();
  void addMarkerLabel(qv::Widget* marker, const std::string& name, const std::string& text,
                      const qv::ColourValue& colour, float y, int fontSize = 16);
  void drawNpcs();
  void drawExits();
  void drawMonsters();
  void drawMines();
  void onTapPanel(const qv::EventArgs& e);
  void onTeleportButton(const qv::EventArgs& e);
  void onTurnPost(const qv::EventArgs& e);
  void onStone(const qv::EventArgs& e);
  void onClose(const qv::EventArgs& e);

  int mapId_ = 0;
  std::string picture_;
  double panelW_ = 0, panelH_ = 0;
  int cellsW_ = 0, cellsH_ = 0;
  double tileW_ = 1, tileH_ = 1;
  MiniMapLayout layout_;
  core::Value npcs_;
  std::map<int64_t, qv::Widget*> monsters_;
  qv::Widget* player_ = nullptr;
  // The walk's markers, by the index of their point; the walk they show.
  std::map<size_t, qv::Widget*> pathMarkers_;
  std::vector<core::Point> shownPath_;
  bool pathShown_ = false;
  size_t lastPathIndex_ = 0;
  void drawPath();
  void clearPath();
  core::GridPos lastPos_{0, 0};
  bool posShown_ = false;
};

}  // namespace game
