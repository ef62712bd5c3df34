// The windows around one arena fight: the waiting window while the server
// looks for opponents, and the result window when the fight has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseView.h"

namespace core {
struct NetMessage;
}

namespace game {

// The two matched teams.
struct ArenaMatch {
  std::vector<int64_t> ids1, ids2, looks1, looks2;
  std::vector<std::string> names1, names2;
  static ArenaMatch of(const core::NetMessage& m);
};

// A fight's result: both sides' fighters in parallel lists.
struct ArenaResult {
  int64_t win_camp = 0, score1 = 0, score2 = 0, mvp_id = 0;
  std::vector<int64_t> ids, camps, combats, kills, deads, stars;
  std::vector<std::string> names;
  static ArenaResult of(const core::NetMessage& m);
  // The camp of a fighter (1 when he is not listed).
  int64_t campOf(int64_t roleId) const;
};

class KuaFu3V3EnterView : public BaseView {
  CLIENT_CLASS(KuaFu3V3EnterView, BaseView, "qvgame.kuafuAct.view.KuaFu3V3EnterView")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/KuaFu3V3EnterView.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void updateView(const ArenaMatch& match);

 private:
  void fillSlot(int side, size_t slot, int64_t look, const std::string& name);
};

class kuafu3V3Jiesuan : public BaseView {
  CLIENT_CLASS(kuafu3V3Jiesuan, BaseView, "qvgame.kuafuAct.view.kuafu3V3Jiesuan")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/kuafu3V3Jiesuan.ui"); }
  void active(const ViewArgs& args) override;
  void deactive() override;
  void updateView(const ArenaResult& result);
  int64_t countdown() const { return count_; }
  bool won() const { return won_; }
  // One second of the countdown.
  void countdownStep();

 private:
  void showResult();
  void fillRow(qv::Widget* row, size_t n);
  ArenaResult result_;
  int64_t ownCamp_ = 1, count_ = 10;
  bool won_ = false;
  core::TimerId timer_ = core::kNoTimer;
  std::optional<int64_t> effect_;
};

}  // namespace game
