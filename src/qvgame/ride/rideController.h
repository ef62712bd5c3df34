// The mount feature: the mount record the server reports, its level
// arithmetic (tier and star of a big level, shared with the wings), the
// mount page's record and its level-up and ride actions, the mount's badges,
// and the skill books of mount and wing. The bag, the scene and the other
// features ask the static queries, which answer "no mount" before the
// feature is made.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "qvgame/mvc/BaseController.h"
#include "qvgame/ride/constData/rideConst.h"
#include "qvgame/ride/model/rideModel.h"

namespace core {
struct NetMessage;
}

namespace game {

// What the mount/wing page draws for the mount or the wings.
struct RideViewData {
  int64_t module_id = 0;
  std::string name;
  int64_t stage = 1;
  int64_t cur_attr_id = 0;
  int64_t next_attr_id = 0;
  int64_t starNum = 0;
  int64_t big_level = 0;
  int64_t jie = 1;
  int64_t needItem = 0;
  int64_t needNum = 0;
  int64_t maxIndex = 1;
  bool full = false;
  std::function<void()> uplevelCall;
  std::function<void()> setBtnCall;  // empty: no ride button
  std::string uplv_btnTxt, set_btnTxt, full_levelTxt;
};

// What the controller asks of the open mount/wing page.
class RidePage {
 public:
  virtual ~RidePage() = default;
  virtual void updateView(int type) = 0;
};

class rideController : public BaseController {
  CLIENT_CLASS(rideController, BaseController, "qvgame.ride.rideController")

 public:
  static rideController* instance();

  void ctor(int);
  void dtor() override;

  // --- server messages ---
  void s2c_horse_info(const core::NetMessage& m);
  void groom_system_skin_result(const core::NetMessage& m);
  void hw_magic_info(const core::NetMessage& m);

  // --- the mount ---
  static HorseRecord getHorseInfo();
  static int64_t get_ride_level() { return getHorseInfo().level; }
  // (tier, star, big level) of the own mount; all 0 without one.
  static std::tuple<int64_t, int64_t, int64_t> get_horse_level();
  // The tier of any big level, mount or wing (at least 1).
  static int64_t getJieByBigLevel(int64_t bigLevel);
  static bool hasHorseAct() { return getHorseInfo().horse_id > 0; }
  // The model drawn for the main player's mount; 0 without one.
  static int64_t getRideModelID();
  // (skin_id, name) of the first level of a stage.
  static std::optional<std::pair<int64_t, std::string>> getCurStageLevel(int64_t stage);
  static int64_t getHHRideLevel(int64_t look);
  RideViewData makeRideViewData(std::optional<int64_t> stage = std::nullopt) const;
  // The ride button: asks the server to mount, or to dismount while riding.
  void requestRide() const;
  void changePage(int index);
  // The new-tier announcement of the mount (1) or the wings (2).
  void showUplevelView(int type);
  bool checkHorse() const;

  // --- skill books (type 1 mount, 2 wing; slots 1..5) ---
  static int64_t getXinFaItemUtype(int64_t itemType);
  static int64_t getXinFayType(int64_t itemType) { return itemType / 10 % 100; }
  core::Value getMagicSkillId(int64_t type) const;
  MagicSlot getMagicInfoByPos(int64_t type, int64_t pos) const;
  bool isActXinFa(int64_t type, int64_t pos) const { return getMagicInfoByPos(type, pos).level > 0; }
  bool reachCondition(int64_t type, int64_t pos) const;
  bool isUnLock(int64_t type, int64_t pos) const { return !isActXinFa(type, pos) && reachCondition(type, pos); }
  bool isHasLearnType(int64_t itemType) const;
  // Any player's last skill-book record of a kind (uid, type, poss,
  // item_types, levels); nil when none was reported.
  core::Value get_player_MagicInfo(int64_t uid, int64_t type) const { return model().get_player_MagicInfo(uid, type); }
  // The skill of a book at a level (its HWMagicData row's magic_type); 0 without a row.
  static int64_t getMagicTypeOfBook(int64_t itemType, int64_t level);
  // One entry (item type, count) per book of the type in the bag, by item type.
  std::vector<std::pair<int64_t, int64_t>> getLearnViewItemData(int64_t type) const;
  // Learns a bag book into an open slot; refused with a tip otherwise.
  void learnBook(int64_t type, int64_t pos, int64_t itemType) const;

  rideModel& model() const;

 private:
  rideModel* modelOrNull() const;
  bool enterFinish_ = false;
};

}  // namespace game
