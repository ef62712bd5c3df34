// The tracking panel of the temple and the cursed land: the bosses of the
// current map's boss positions with their states, soonest first, refreshed
// every second and on every boss flush; a tap walks to a boss and fights.
// Below them the token line: the curse on the cursed land, the
// demon-slaying tokens elsewhere, against the 100 a full count holds. The
// panel has no exit and its countdown runs unseen; automatic fighting
// starts on entry.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainRXSDPanel : public mainBaseView {
  CLIENT_CLASS(mainRXSDPanel, mainBaseView, "qvgame.fuben.view.mainRXSDPanel")

 public:
  static constexpr int kTiles = 4;
  static constexpr int64_t kFullCount = 100;
  static constexpr int64_t kCursedFirst = 621, kCursedLast = 629;
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;

  struct Row {
    core::Value position;  // the boss position row
    int64_t state = 0;     // the boss state table's value
  };
  const std::vector<Row>& rows() const { return rows_; }
  // The token line of a map: its icon and "<count>/100" coloured by whether the count is full.
  struct TokenLine {
    std::string icon, text;
  };
  static TokenLine tokenLine(int64_t mapId, int64_t curse, int64_t tokens);
  void walkTo(int tile);

 protected:
  void _setTimeShow(const std::string&) override {}

 private:
  void buildList();
  void refresh();
  std::vector<Row> rows_;
  bool built_ = false;
  core::TimerId tick_ = core::kNoTimer;
};

}  // namespace game
