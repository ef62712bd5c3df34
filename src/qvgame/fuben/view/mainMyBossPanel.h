// The tracking panel of the personal-boss map: the player's own bosses with
// their states (killed, counting down to the respawn, or standing), ordered
// by how soon each can be fought. A tap on a boss walks there and fights; the
// exit picks up what lies in view and leaves the map. The map's countdown
// runs unseen. Closing closes the reward window and stops automatic play and any walk.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/fuben/view/mainBaseView.h"

namespace game {

class mainMyBossPanel : public mainBaseView {
  CLIENT_CLASS(mainMyBossPanel, mainBaseView, "qvgame.fuben.view.mainMyBossPanel")

 public:
  static constexpr int kTiles = 4;
  static constexpr const char* kNameFormat = "<font underline = 1>Lv.%d %s</font>";
  static void declareClassValues(core::ClassValues& v);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;
  void onEnter(int64_t activityId, int64_t mapId) override;
  void exit() override;

  struct Row {
    int64_t bossId = 0;
    int64_t state = 0;  // the boss state table's value
  };
  // The rows shown, in list order.
  const std::vector<Row>& rows() const { return rows_; }
  // The state line of a boss state at server time `now`: killed today, the
  // time to its respawn, or standing.
  static std::string stateText(int64_t state, int64_t now);
  // The shown order: standing bosses first, then by the time to the respawn;
  // a boss killed for the day comes last.
  static void sortRows(std::vector<Row>& rows, int64_t now);
  // A state's place in that order (smaller first).
  static int64_t orderKey(int64_t state, int64_t now);
  // Walks to the boss of a tile (1-based) and fights it there.
  void walkTo(int tile);

  // The hunt, every 0.2 s while the panel stands: with the player standing
  // and the wait over, one automatic fighting step; with nothing to attack,
  // a walk to the first boss of the list the player may fight that stands
  // (then a wait of 5 s of standing), or, when that boss has no place on
  // this map, the guide arrow on the exit. A monster near stops the hunt's
  // walk for a fight.
  static constexpr double kHuntStep = 0.2, kHuntWait = 5, kFightStep = 0.5;
  void hunt();
  // The boss the hunt goes for next, or none.
  std::optional<int64_t> nextTarget() const;
  int64_t target() const { return target_; }
  bool guideArrowShown() const { return arrowShown_; }

 protected:
  void _setTimeShow(const std::string&) override {}
  void buildList();
  void showTiles();
  void refreshStates();
  virtual bool listsBosses() const { return true; }

 private:
  void onTile(int tile);
  std::map<int64_t, core::Value> positions_;  // the current map's boss cells by boss id
  std::vector<Row> rows_;
  core::TimerId listTick_ = core::kNoTimer;
  core::TimerId huntTick_ = core::kNoTimer;
  double wait_ = kHuntWait;
  int64_t target_ = 0;
  bool arrowShown_ = false;
  bool walking_ = false;  // the hunt's own walk to a boss is on
  void showGuideArrow();
};

}  // namespace game
