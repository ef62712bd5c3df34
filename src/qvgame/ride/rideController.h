// The mount feature: the mount record the server reports, its level
// arithmetic (tier and star of a big level, shared with the wings), the
// mount page's record and its level-up and ride actions, the mount's badges,
// and the skill books of mount and wing. The bag, the scene and the other
// features ask the static queries, which answer "no mount" before the
// feature is made.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// What the controller hands the open mount and wing tip.
class HorseTipView {
 public:
  virtual ~HorseTipView() = default;
  virtual void updateView(int type) = 0;
  virtual void updateOtherView(int type, int64_t level, int64_t job) = 0;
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
  // The fight power of the mount's current level (0 without a mount or a set).
  static int64_t getCurHorseFight();
  // Gear waiting in the bag: the mount's deputy (positions 1-4) and divine
  // (5-8) gear, the wing's deputy gear; the mount's gear badge is either.
  static bool hasHorseFuZhuangUp();
  static bool hasHorseShenZhuangUp();
  static bool hasWingFuZhuangUp();
  static bool checkHorseZb();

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
  // The level a player (0: the own one) holds a book at, 0 when he does not.
  int64_t heldBookLevel(int64_t itemType, int64_t roleId) const;
  // The skill of a book at a level (its HWMagicData row's magic_type); 0 without a row.
  static int64_t getMagicTypeOfBook(int64_t itemType, int64_t level);
  // One entry (item type, count) per book of the type in the bag, by item type.
  std::vector<std::pair<int64_t, int64_t>> getLearnViewItemData(int64_t type) const;
  // Learns a bag book into an open slot; refused with a tip otherwise.
  void learnBook(int64_t type, int64_t pos, int64_t itemType) const;
  // The book's quality colour index (4 purple, 5 orange, 6 red).
  static int64_t bookQuality(int64_t itemType);
  // The rich-text colour of a book's (or any item's) quality; white without one.
  static std::string qualityColour(int64_t itemType);
  // The own-job rows of a book by level (empty for no book or no rows).
  const std::map<int64_t, core::Value>& getMagicByItem_type(int64_t itemType) const;
  bool isSameTypeWithPos(int64_t type, int64_t pos, int64_t itemType) const;
  // Whether a bag book may go into an occupied slot of its type in place of its book.
  bool isCanReplace(int64_t pos, int64_t itemType) const;
  bool check_replace_red(int64_t pos, int64_t type) const;
  bool check_horse_wing_page(int64_t type) const;
  bool check_xinfa_combine() const;
  int64_t getFirstActPos(int64_t type) const;
  int64_t getXinFaSKillFight(int64_t itemType, int64_t level) const;
  int64_t getXinFaViewFight(int64_t type) const;
  int64_t getCanReturnNum(int64_t type, int64_t pos) const;
  // The ingots a replacement or removal of the slot's book costs.
  int64_t getCaiXieCost(int64_t type, int64_t pos) const;
  std::string getCaiXieTip(int64_t type, int64_t pos, bool isReplace) const;
  // The bag's book stacks of one type (1 mount, 2 wing), in the bag's order.
  std::vector<core::Value> getBookStacks(int64_t type) const;
  // Item types of the bag's books of a type whose kind is socketed nowhere.
  std::vector<int64_t> getBagUnLearnIitem(int64_t type) const;
  // Every own-job book of a quality: mount books ascending, then wing books.
  std::vector<int64_t> getXinFaItemByQuality(int64_t quality) const;
  // Raises, replaces (after a confirmation naming the cost and the return)
  // and removes (the same) a slot's book; combines three books of one quality.
  // Asks to raise a slot's book; true when the request went out.
  bool upBook(int64_t type, int64_t pos) const;
  void replaceBook(int64_t type, int64_t pos, int64_t itemType) const;
  void forgetBook(int64_t type, int64_t pos) const;
  void combineBooks(const std::vector<int64_t>& materials) const;
  // The main-screen offer of a better book for a socketed one.
  void showReplaceTip(int64_t itemType) const;

  // --- star-up of the deputy gear (slots 1..4 of the mount's and the wing's gear) ---
  struct StarPiece {
    int64_t packageType = 0;
    int64_t grid = 0;
    core::Value record;
    int64_t stars() const;
  };
  std::vector<StarPiece> getCanUpStarEquip() const;
  // The next star's material is in the bag and the player's level reaches its need.
  bool checkIsCanUp(const StarPiece* piece) const;
  bool checkUpdateStar() const;
  int64_t getFirstRedIndex() const;
  // Why the piece cannot take its next star now ("" when it can).
  std::string starRefusal(const StarPiece& piece) const;
  void requestStarUp(const StarPiece& piece) const;

  // --- the tips of a mount or wing (own, or another player's) ---
  void showHorseTip(int type);
  struct OtherHorse {
    std::optional<int> utype;
    std::optional<int64_t> level;
    std::optional<int64_t> look;
  };
  void showOtherHorseTip(const OtherHorse& args);

  rideModel& model() const;

 private:
  static bool hasGearUp(int64_t family);
  rideModel* modelOrNull() const;
  bool enterFinish_ = false;
  // The own-job book rows: item type -> level -> row, built once per job.
  mutable std::map<int64_t, std::map<int64_t, core::Value>> bookRows_;
  mutable int64_t bookRowsJob_ = -1;
};

}  // namespace game
