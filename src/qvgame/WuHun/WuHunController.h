// The martial souls: two rows of twelve worn souls (attack and defence), the
// soul level raised with soul power, stars of high-quality souls, recycling,
// five artifacts and the incubation slots in which soul stones ripen on the
// server's clock. Worn and bag souls are bag records, the soul level, power
// and shown artifact are player attributes; the model keeps what the server
// sends to this feature alone (incubation slots, artifact levels).
//
// The artifact record message (artifact_info) is received here alone and
// handed on to the one reader that registers for it (the spirit-stove
// artifacts, when built); a second reader is refused at start-up.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/WuHun/WuHunRules.h"
#include "qvgame/WuHun/constData/WuHunConst.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class WuHunModel;

// Another feature that reads the artifact records this controller receives.
class ArtifactRecordReader {
 public:
  virtual ~ArtifactRecordReader() = default;
  // A player's artifact levels (type -> level) as the server sent them.
  virtual void artifactRecord(int64_t roleId, const std::map<int64_t, int64_t>& levels) = 0;
};

// The soul tip as the controller fills it.
class SoulTipApi {
 public:
  virtual ~SoulTipApi() = default;
  // Shows a soul (a bag record); `starLv` a star level to show for another player's soul.
  virtual void updateView(const core::Value& record, int64_t starLv) = 0;
};

// The summed-attribute tip as the controller fills it.
class SoulAttrTipApi {
 public:
  virtual ~SoulAttrTipApi() = default;
  virtual void updateView(const std::vector<int64_t>& attributeIds) = 0;
};

// The replace window as the controller fills it.
class SoulReplaceApi {
 public:
  virtual ~SoulReplaceApi() = default;
  virtual void updateViewInfo(const core::Value& worn) = 0;
};

class WuHunController : public BaseController {
  CLIENT_CLASS(WuHunController, BaseController, "qvgame.WuHun.WuHunController")

 public:
  static constexpr int64_t kFeature = 14100;
  static WuHunController* instance();
  void ctor(int);
  void dtor() override;
  WuHunModel* model() const;

  // --- server messages ---
  void wuhun_pregnant_info(const core::NetMessage& m);
  void artifact_info(const core::NetMessage& m);
  void wuhun_award_tip(const core::NetMessage& m);
  // The one reader the artifact records are handed to; a second one throws.
  static void setArtifactRecordReader(ArtifactRecordReader* reader);

  // --- item types and levels ---
  static int64_t getWuhunEquipType(int64_t itemType) { return WuHunRules::kindOf(itemType); }
  static int64_t getWuhunColor(int64_t itemType) { return WuHunRules::qualityDigit(itemType); }
  static int64_t getWuHunSmallType(int64_t itemType) { return WuHunRules::elementOf(itemType); }
  static std::pair<int64_t, int64_t> getWuHunJieAndStar(int64_t level) { return WuHunRules::stageAndStar(level); }
  static std::pair<int64_t, int64_t> getWuHunJieAndStar() { return getWuHunJieAndStar(soulLevel()); }
  static int64_t soulLevel();
  static int64_t soulPower();
  static int64_t starOf(const core::Value& record);
  static WuHunRules::Soul soulOf(const core::Value& record);

  // --- slots and wearing ---
  static int64_t packageOf(int64_t kind);
  static WuHunRules::Worn worn(int64_t kind);
  static bool isGridLock(int64_t slot) { return WuHunRules::slotLocked(slot, soulLevel()); }
  static int64_t getCanWearEquipPos(int64_t kind) { return WuHunRules::firstFreeSlot(worn(kind), soulLevel()); }
  static bool isAllPutOn(int64_t kind);
  static core::Value getEquipByPos(int64_t kind, int64_t slot);
  static bool hasEmptypePos(int64_t kind) { return WuHunRules::hasEmptySlot(worn(kind), soulLevel()); }
  // Wears a bag soul in the first free open slot of its kind, or tells the
  // player the kind is full; false when nothing was sent.
  static bool puOnWuhun(const core::Value& record);
  // Wears a bag soul in place of a worn one (the worn one's slot).
  static void replaceWuHun(const core::Value& worn, const core::Value& bagSoul);
  static void putDownWuhun(const core::Value& worn);

  // --- quality comparisons ---
  static int64_t getLowerColor(int64_t kind) { return WuHunRules::lowestWornQuality(worn(kind)); }
  static int64_t getBagMaxColor(int64_t kind);
  static bool isBetterWuHun(const core::Value& record);
  static bool isCanReplaceWuHun(const core::Value& record, int64_t quality);
  static std::vector<core::Value> getBagCanRepWuHun(int64_t wornType);
  static bool checkReplaceRed(int64_t kind);

  // --- attributes and tips ---
  static std::vector<int64_t> getOneEquipAttId(const core::Value& record);
  static std::vector<int64_t> getAllEquipAttrId();
  void showWuHunEquipTip(const core::Value& record, int64_t starLv = 0);
  // The summed attributes of a list of attribute sets (the player's worn
  // souls when none is given); nothing opens for an empty list.
  void showRoleAttrTip(const std::vector<int64_t>& attributeIds);
  void showRoleAttrTip() { showRoleAttrTip(getAllEquipAttrId()); }
  // The attribute sets of a soul of another player (its type and star level).
  static std::vector<int64_t> soulAttrIds(int64_t itemType, int64_t star);
  void showReplaceView(const core::Value& worn);

  // --- recycling ---
  static std::vector<core::Value> getWuHunEquip();
  // The recyclable bag souls under filter `index` (1-based).
  static std::vector<core::Value> getCanRecycleWH(size_t index);
  // Soul power {107, n} that recycling souls of these types gives.
  static std::pair<int64_t, int64_t> getRecycleAward(const std::vector<int64_t>& itemTypes);
  static bool checkUpWuRecycle() { return false; }
  // Sends the ids in requests of at most 100.
  static void sendRecycle(const std::vector<int64_t>& itemIds);

  // --- star-up ---
  static std::vector<core::Value> getCanUpStarEquip();
  static WuHunRules::StarCost starCost(int64_t itemType, int64_t star);
  static bool checkIsCanUp(const core::Value& record);
  static size_t getFirstRedIndex();
  static bool check_wuhun_upstar_red();

  // --- soul level ---
  static int64_t levelNeed(int64_t level);
  static bool check_whhouse_canUplv();

  // --- artifacts ---
  static int64_t getShenQiLevel(int64_t type);
  // The artifact's level rows (level 1 first); a type has only its own rows.
  static std::vector<core::Value> artifactRows(int64_t type);
  static int64_t artifactMaxLevel(int64_t type) { return static_cast<int64_t>(artifactRows(type).size()); }
  static core::Value getShenQiConf(int64_t type, int64_t level);
  static bool canJinJieShenQi(int64_t type);
  static bool check_wuhun_shenqi();
  static std::map<int64_t, int64_t> getOtherSQInfo(int64_t roleId);
  // The magic weapon's look at a level (level 0 looks as level 1); 0 without a row.
  static int64_t weaponLook(int64_t level);

  // --- incubation ---
  static std::optional<std::pair<int64_t, double>> getPregnantInfo(int64_t slot);
  static bool isPreganantLock(int64_t slot) { return soulLevel() < WuHunConst::UnLockPreganant(slot); }
  static double getPregnantLeftTime(int64_t slot);
  static bool isCanGetStone(int64_t slot);
  // The shortest time left over the occupied slots, and whether any is occupied.
  static std::pair<double, bool> getPregnantTime();
  static bool checkPregnantRed();
  static void takeWuHun(int64_t slot);

 private:
  static ArtifactRecordReader*& reader();
};

}  // namespace game
