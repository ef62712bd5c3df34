// The PK list window: the nearby players the main player can fight (the HUD
// controller's list: attackers and boss owners first), each row with job
// icon, name coloured by whether the player may be attacked now, the attacker
// or owner mark and HP and SP bars refreshed every 0.2 s. A tap on a row
// attacks that player, asking the server first for a mode that allows
// striking back when the row's player attacked the main player.
#pragma once

#include <cstdint>
#include <map>

#include "qvgame/mvc/BaseView.h"

namespace game {

class pkListView : public BaseView {
  CLIENT_CLASS(pkListView, BaseView, "qvgame.hud.view.pkListView")

 public:
  static constexpr double kBarTick = 0.2;
  static constexpr int kMarkerRows = 4;
  static constexpr float kRowStride = 60;
  static constexpr char kEmptyRow[] = "无可攻击目标";
  static constexpr char kSwitchTip[] = "请切换pk模式";

  struct Row {
    qv::Widget* node = nullptr;
    int64_t pid = 0;  // 0: the empty row
    bool attack = false;
  };

  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void dtor();
  void active(const ViewArgs& args) override;
  void deactive() override {}

  void updateAllPkItems();
  void attackRow(int row);
  void updateBars();
  const std::map<int, Row>& rows() const { return rows_; }

  void onItemAdd(const qv::EventArgs& a);
  void onItemRemove(const qv::EventArgs& a);
  void onScrolling(const qv::EventArgs&);
  void onAutoScrollEnded(const qv::EventArgs& a);
  void onRowTap(const qv::EventArgs& a);
  void onGuaJi(const qv::EventArgs&);
  void onClose(const qv::EventArgs&) { close(); }

 private:
  void fillRow(int row, qv::Widget* node);
  size_t players() const;

  std::map<int, Row> rows_;
};

}  // namespace game
