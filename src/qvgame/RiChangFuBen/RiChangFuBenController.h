// The daily dungeons: for each dungeon type its map list, its attempts per
// day and the attempts used today.
//
// The use counts are the instance records of the dungeon at the position,
// looked up by its own map id. The VIP privileges add attempts to the
// material dungeons and the experience dungeon; a privilege row without the
// field adds none.
#pragma once

#include <cstdint>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class RiChangFuBenController : public BaseController {
  CLIENT_CLASS(RiChangFuBenController, BaseController, "qvgame.RiChangFuBen.RiChangFuBenController")

 public:
  // The published controller, or nullptr while the feature is not created.
  static RiChangFuBenController* instance();

  void ctor(int);
  void dtor() override { lastLeft_ = 0; }
  void addAllGlobalEventHandler() override;

  // The curtain with the dungeon's name picture on arriving in a material dungeon.
  virtual void showFubenEnterEffect();
  // Plays the arrival curtain with a record (its `fb_name_str` the name
  // picture; none: the curtain alone), unless it plays already.
  void showEnterCurtain(const core::Value& record);

  // After leaving a material dungeon: back to the dungeon NPC's window,
  // whose grade page then opens on the dungeon left.
  virtual void exitFuben(int64_t mapId);
  // The place (from 1) of the material dungeon last left, handed once to
  // the window that opens after it; 0 when none waits.
  int takeLastLeft() { return std::exchange(lastLeft_, 0); }
  static constexpr int64_t kDungeonNpc = 10313;

  // The map ids of a dungeon type in page order (empty for another type).
  virtual std::vector<int64_t> getTheFBMapTabByType(int utype) const;
  // The extra daily attempts the player's VIP level grants under a privilege
  // field: the highest row the level reaches (0 below the first row, or
  // when that row lacks the field).
  static int64_t getTheVipAddTimes(const std::string& key);
  static int64_t vipAddTimes(const core::Value& table, int64_t vip, const std::string& key);
  // Attempts per day, or nothing for a type without a total.
  virtual std::optional<double> getTheAllTimeByType(int utype) const;
  // Attempts used today at a position of the type's list, or nothing.
  virtual std::optional<double> getUsedTimeByType(int utype, int index) const;

  // Whether the dungeon at a position (from 1) can be entered now (its level
  // reached, its entry items held, attempts left) and the attempts left;
  // nothing for a position or type that has no answer.
  struct Availability {
    bool open = false;
    int64_t remaining = 0;
  };
  std::optional<Availability> checkRCRed(int utype, int index) const;
  // The tracker row of the daily dungeons: shown while some material dungeon
  // can be entered, removed otherwise.
  void checkIsShowTask(int utype);
  // Whether every material dungeon has been entered today: one without a
  // use (or without a record) keeps it false. The other types' lists take
  // no part.
  bool getIsFinishFreeTimes() const;

 private:
  void onFuBenInfo(const core::Value& e);
  void onPlayerData(const core::Value& e);
  int lastLeft_ = 0;
};

}  // namespace game
