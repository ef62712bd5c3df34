// The system menu: rows of feature buttons in the bottom-right corner that
// take the skill bar's place when the player switches the map corner's
// toggle to the system menu. Each row of SystemConfig is one line (the first
// the lowest); a row's buttons are the entries whose feature the gate opens,
// the largest u_pos rightmost. The panel slides up into place when shown.
#pragma once

#include <set>
#include <vector>

#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/BaseView.h"

namespace game {

class hudrSystem : public BaseView {
  CLIENT_CLASS(hudrSystem, BaseView, "qvgame.hud.view.hudrSystem")

 public:
  static constexpr const char* kUIName = "hudrSystem";
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr float kShownX = -334, kShownY = 356, kHeight = 708;
  // Where the element at position i (from 1, rightmost first) of row r (from 1) stands.
  static float cellX(int i) { return 705.0f - 83.0f * static_cast<float>(i); }
  static float rowY(int r) { return -35.0f + 80.0f * static_cast<float>(r); }
  // The cells of the fourth row and above that the map corner's buttons take.
  static constexpr int kCornerCells = 3;

  struct Placed {
    int id = 0;
    qv::Widget* item = nullptr;
    int pos = 0;  // the entry's u_pos
  };

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions&) {}
  void active(const ViewArgs& args) override;
  void deactive() override { BaseView::deactive(); }
  void addAllGlobalEventHandler() override;

  // Re-evaluates every row.
  void checkOpen();
  // Shows (sliding up) or hides the menu panel.
  void setShowState(bool show);

  const std::vector<std::vector<Placed>>& rows() const { return sysData_; }
  // How often rows were laid out (a row where nothing changed is not).
  int layoutCount() const { return layouts_; }

 private:
  void dock();
  static bool entryDone(const HudDefine::SystemEntry& e);
  bool checkRow(size_t r);
  void addButton(size_t r, const HudDefine::SystemEntry& e);
  void removeButton(size_t r, int id);
  void layoutRow(size_t r);
  void onTap(qv::Widget* btn);

  std::vector<std::vector<Placed>> sysData_;
  std::set<int> havaOpen_;
  int layouts_ = 0;
};

}  // namespace game
