// The god equipment: the pieces of the weapon and clothes slots raised tier
// by tier with legend fragments (god_item_upgrade), each entry's badge, the
// hot-blood pieces held (which take the badge away), and the ten-piece
// hot-blood set's skill, placed on the skill bar once when the set becomes
// complete, never over a skill the player put there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "qvgame/ShenZhuang/ShenZhuangRules.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class ShenZhuangModel;

// The god-equipment page as the controller redraws it.
struct ShenZhuangPage {
  virtual ~ShenZhuangPage() = default;
  virtual void refresh() = 0;
};

class ShenZhuangController : public BaseController {
  CLIENT_CLASS(ShenZhuangController, BaseController, "qvgame.ShenZhuang.ShenZhuangController")

 public:
  static ShenZhuangController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  void sz_info(const core::NetMessage& m);
  core::Value getSZData() const;
  int getShowNum() const { return 2; }
  static int64_t getEquipRealPos(int64_t itemType);
  // The god piece worn in an entry's slot (nil when none).
  static core::Value wornGod(int64_t entry);
  static ShenZhuangRules::Target targetOf(int64_t entry);
  // The upgrade row of a target (nil when the table has none).
  static core::Value upgradeRow(const ShenZhuangRules::Target& t);
  // The hot-blood piece worn in an entry's slot (nil when none), the upgrade it asks for and its row.
  static core::Value wornHotBlood(int64_t entry);
  static ShenZhuangRules::Target hotBloodTargetOf(int64_t entry);
  static core::Value hotBloodRow(const ShenZhuangRules::Target& t);
  // A hot-blood set's title (with its progress, or "(已激活)") and its skill record (nil when none).
  struct SetSkill {
    std::string title;
    core::Value skill;
  };
  static SetSkill get_skill_1_data() { return setSkill(1); }
  static SetSkill get_skill_2_data() { return setSkill(2); }
  static SetSkill setSkill(int kind);
  static core::Value getSuitEquipData(int kind, int64_t tier);
  // "基础属性" and the piece's attributes for the player's profession.
  static std::string getAttrStr(int64_t itemType);
  bool holdsHotBlood(int64_t slot) const;
  // A real slot for which a hot-blood piece is held, worn or in the bag; nothing when none is.
  std::optional<int64_t> getIsHaveRX() const;
  // The item type's real slot is the weapon's or the clothes'.
  static bool judge_is_swordOrCloth(int64_t itemType);
  // The set of ten worn god pieces: its text, whether it is complete, the piece
  // holding it back (none with a tier given) and its tier.
  struct SZAttr {
    std::string text;
    bool complete = false;
    std::optional<int64_t> heldBack;
    int64_t tier = 0;
  };
  static SZAttr getSZAttr(std::optional<int64_t> nextLevel = std::nullopt);
  // The skill text of a suit (its magic_type at its magic_level), closed by the fixed skill's.
  static std::string geSZEquipExtraAttr(int64_t suitId);
  bool check_red_dot(int64_t index = 1) const;
  static ShenZhuangRules::SetState getRXSkillState(int kind);
  void checkIsHaveRX();
  void sendUpgrade(const ShenZhuangRules::Target& t, bool autoBuy, int64_t consumedId = 0);

 private:
  ShenZhuangModel* model() const;
  void onUpdateItem(const core::Value& e);
  void onSynchroEnd(const core::Value& e);
  void placeSetSkill();
};

}  // namespace game
