// The god domain's tracking panel: on the maps that show it, the list of
// the god domain's bosses with their refresh state (a tap on a boss walks to
// its marker and fights there); elsewhere the current map's boss with its
// level and state. Both are redrawn every second.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainShenYuTrace : public mainBaseView {
  CLIENT_CLASS(mainShenYuTrace, mainBaseView, "qvgame.fuben.view.mainShenYuTrace")

 public:
  static constexpr int kBossReach = 3;
  static constexpr const char* kNoMarker = "该首领暂无位置，无法前往";
  struct Row {
    int64_t mapId = 0, bossId = 0;
  };
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updataInfo() override {}

  // A boss stands (refreshed) when its state is 0 or below.
  static bool refreshed(int64_t bossId);
  // The text of list row n (from 1).
  static std::string cellText(int n, const Row& row);
  // The marker cell of a row's boss on its map: the last marker of the boss, or nothing.
  static std::optional<std::pair<int, int>> markerOf(const Row& row);
  // Whether the list shows on a map (ShenYuData's showFirstMap).
  static bool showsList(int64_t mapId);

  const std::vector<Row>& rows() const { return rows_; }
  // Walks to row n's boss (a tap on its cell).
  void goToBoss(int n);
  void tick();

 private:
  std::vector<Row> rows_;
  std::vector<qv::Widget*> cells_;
  std::optional<Row> current_;
  core::TimerId timer_ = core::kNoTimer;
};

}  // namespace game
