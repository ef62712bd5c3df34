// The spirit stove: four stove types raised level by level with an essence
// of their own and coins, the four soul bones raised with bag items, and the
// soul refining whose level and soul power are player attributes. The
// controller turns the server's records into the model, answers stage, star,
// power and badge questions, and reaches the open stove page through the
// typed page interface below.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/shenlu/model/ShenluModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the controller asks of the open stove page.
class ShenluPageApi {
 public:
  virtual ~ShenluPageApi() = default;
  virtual void onChangePage(int tab) = 0;
  virtual void updataInfo(const StoveRecord& rec) = 0;
};

class ShenluController : public BaseController {
  CLIENT_CLASS(ShenluController, BaseController, "qvgame.shenlu.ShenluController")

 public:
  static ShenluController* instance();
  void ctor(int);
  ShenluModel* model() const;

  // --- server messages ---
  void user_spirit_stove_data(const core::NetMessage& m);
  void hungu_info(const core::NetMessage& m);
  void up_sprit_stove_result(const core::NetMessage& m);
  // Stores a stove record; the gain of essence is shown only on a rise over a held record.
  void storeStove(int64_t type, int64_t level, int64_t data);
  void storeBones(int64_t uid, const std::map<int64_t, int64_t>& bones);

  // --- questions ---
  const StoveRecord* getShenLuData(int64_t type) const;
  const std::map<int64_t, StoveRecord>& getAllShenLuData() const;
  static core::Value stoveRows(int64_t type);
  int64_t getShenluFight(int64_t type) const;
  bool checkRed(int64_t type) const;
  bool check_HunGu(int64_t bone) const;
  static bool checkLHUpLv();
  int64_t getHunGuLevel(int64_t bone, std::optional<int64_t> uid = std::nullopt) const;
  static std::pair<bool, int64_t> boneIsLock(int64_t bone);
  int64_t getBonePosFight() const;
  static std::pair<bool, std::string> checkLHOpen();
  static std::pair<bool, std::string> clickBagPage(int tab);
  static int64_t refiningLevel();
  static int64_t soulPower();
  static core::Value boneRows(int64_t bone);

  void onChangePage(int tab);
  // The stove tip of a tab's stove, only once that stove has a level.
  void showShenLuTips(int tab, bool showBtn) const;
  // The stove tip of another player's stove at its level, for that player's profession.
  static void showOtherShenlu(int64_t type, std::optional<int64_t> level, bool showBtn, std::optional<int64_t> job);
  // The stage icon of a stove on the character screen ("" before its first level).
  static std::string stageIcon(int64_t type);

 private:
  ShenluModel* modelOrNull() const;
};

}  // namespace game
