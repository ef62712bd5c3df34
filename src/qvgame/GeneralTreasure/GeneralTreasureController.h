// The treasure lottery: a chest opened 1, 10 or 20 times at once, each
// opening paid with a key item of the running lottery, or, with automatic
// buying switched on by the player, with diamonds for the missing keys. The
// server draws and keeps the openings and the claimed stages in the
// lottery's own record; the client shows the results it names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/mvc/BaseController.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open lottery window and award pop-up.
class TreasureWindowApi {
 public:
  virtual ~TreasureWindowApi() = default;
  virtual void setAutoBuyChecked(bool on) = 0;
  virtual void showResult(int64_t times, const std::vector<int64_t>& result) = 0;
};
class TreasureAwardApi {
 public:
  virtual ~TreasureAwardApi() = default;
  virtual void fill(int64_t times, const std::vector<int64_t>& result) = 0;
};

class GeneralTreasureController : public BaseController {
  CLIENT_CLASS(GeneralTreasureController, BaseController, "qvgame.GeneralTreasure.GeneralTreasureController")

 public:
  static GeneralTreasureController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;
  void onItemCount(const core::Value& e);
  // Whether a key of the running lottery is in the bag.
  void refreshKeys();
  void onRecord(const core::Value& e);

  static std::optional<int64_t> getOpenTypeByDay();
  static core::Value openRow();
  static core::Value getTheShowConfigByType();
  static core::Value getTheTimesConfigByType();
  static std::optional<int64_t> getTheReplaceItemByType();
  static int64_t getTheEndTimeByType();
  // The end of the running lottery in server seconds (0 when none runs).
  static std::optional<int64_t> endStamp();
  static bool judge_item_is_enough(int64_t itemType, int64_t count);
  static int64_t record(int64_t key);

  void setTheAutoBuyIsChecked(bool on);
  bool getTheAutoBuyIsChecked() const { return is_auto_buy; }
  bool checkGeneralTreasure() const { return have_times_award || have_times; }

  // An opening asked by a button of the window or the pop-up: refused while
  // one is in flight; with too few keys and automatic buying off, the player
  // is asked first and the opening goes out only once diamonds are allowed.
  void open(int64_t count);
  bool inFlight() const { return inFlight_; }
  void endFlight();
  void claim(int64_t stage);

  void xmtl_treasure_result(const core::NetMessage& m);
  void onResult(int64_t times, const std::vector<int64_t>& result);
  void treasure_award_show(int64_t times, const std::vector<int64_t>& result);

 private:
  void send(int64_t count);
  bool is_auto_buy = false;
  bool have_times = false, have_times_award = false;
  bool inFlight_ = false;
  core::TimerId flightTimer_ = core::kNoTimer;
};

}  // namespace game
