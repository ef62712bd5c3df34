// The client's copy of the player's combat pet: its level and star, its
// three passives, the beast soul (own level and the soul tier of every player
// seen), the pet skins with their tier and swallowing, and the beast spirits
// (15 chapters of 8 positions). Only the server's messages change it. The
// rules over these records (what can be activated, advanced, swallowed,
// opened, and at what cost) are answered here from the pet tables and the
// bag counts handed in.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

struct PetRecord {
  int64_t level = 0;  // 0: no pet yet
  int64_t xin = 0;    // star 0..10
};

struct PetSoulRecord {
  int64_t level = 0;
  int64_t exp = 0;
  int64_t jie = 1;
};

struct PetSkinRecord {
  int64_t skin_type = 0;
  int64_t level = 0;  // tier
  int64_t swallow_level = 0;
  int64_t swallow_exp = 0;
};

// The tables the rules read, and the bag counts.
struct PetTables {
  core::Value skin;         // PetSkinData: type -> list of tier rows
  core::Value swallow;      // PetSwallowData: level -> {req_exp}
  core::Value spirit;       // PetBeastSpiritData: position -> row
  core::Value spiritParam;  // PetBeastSpiritParamData: level -> {attribute_param, param}
  std::function<int64_t(int64_t itemType)> itemCount;
};

class PetModel : public BaseModel {
  CLIENT_CLASS(PetModel, BaseModel, "qvgame.pet.model.PetModel")

 public:
  void ctor() { reset(); }
  void dtor() override { reset(); }
  void reset();

  // --- records ---
  // The pet's level and passives; the passives that went from 0 to active (1..3).
  std::vector<int> user_pet_data(int64_t level, const std::array<int64_t, 3>& passives);
  // A player's beast-soul level; true when it is the own player's and changed.
  bool yinghun_info(int64_t userId, int64_t level, int64_t ownId);
  void pet_skin_info(const PetSkinRecord& r);
  void setSLInfo(const std::vector<int64_t>& levels) { spirits_ = levels; }
  void setSLOneLv(int64_t pos, int64_t level);

  const PetRecord& getPetInfo() const { return pet_; }
  int64_t getPetLevel() const { return pet_.level; }
  const std::array<int64_t, 3>& getPetSkillInfo() const { return passives_; }
  const PetSoulRecord& getYingHunData() const { return soul_; }
  std::optional<int64_t> soulTierOf(int64_t playerId) const;
  std::string getShouHunPreName(int64_t playerId) const;
  std::string getPlayerPetName(int64_t playerId, const std::string& name) const;
  const PetSkinRecord* getSkinInfoByType(int64_t type) const;
  // A position's level (0 when missing); positions 1..120.
  int64_t getSLInfo(int64_t pos) const;
  const std::vector<int64_t>& getSLInfo() const { return spirits_; }

  // --- skin rules ---
  void setTables(PetTables t) { tables_ = std::move(t); }
  const PetTables& tables() const { return tables_; }
  // Number of skin types, and of tiers of each (taken from skin 1).
  int64_t skinTypeCount() const;
  int64_t petSkinMaxLv() const;
  // The row of a tier (default: the stored tier, or 1 when not activated).
  core::Value getPetSKinConf(int64_t type, std::optional<int64_t> tier = std::nullopt) const;
  bool petIsAct(int64_t type) const { return getSkinInfoByType(type) != nullptr; }
  int64_t getPetSkinLevel(int64_t type) const;
  bool isPetSkinFullLv(int64_t type) const;
  bool petIsCanAct(int64_t type) const;
  bool petIsCanUpLv(int64_t type) const;
  bool isPetSwallowFullLv(int64_t type) const;
  bool isCanSwallowUpLv(int64_t type) const;
  bool swallowRed() const { return swallowRed_; }

  // The swallowing experience of the chosen stacks: swallow_exp of each
  // stack's item type times its count (1 when the record has none).
  static int64_t swallowExpOf(const std::vector<core::Value>& stacks, const std::vector<bool>& chosen,
                              const core::Value& swallowItems);
  // Swallowing progress of a skin: (level, experience, next level, its need).
  struct SwallowProgress {
    int64_t level = 0, exp = 0, next = 0, need = 0;
    bool canLevel = false;
  };
  SwallowProgress swallowProgress(int64_t type) const;
  int64_t swallowRowCount() const { return swallowRows(); }

  // --- beast spirits ---
  // (chapter level, sum of the chapter's levels).
  std::pair<int64_t, int64_t> getSlChapterLv(int64_t chapter) const;
  int64_t getSLChapterSuitLv(int64_t chapter) const;
  int64_t getSLSuitNum(int64_t chapter, int64_t level) const;
  // (open, message, reason 0 open / 1 soul level / 2 previous suit).
  std::tuple<bool, std::string, int> checkChapterOpen(int64_t chapter) const;
  int64_t getChapterUpCost(int64_t chapter) const;

 private:
  int64_t count(int64_t itemType) const { return tables_.itemCount ? tables_.itemCount(itemType) : 0; }
  int64_t swallowRows() const;

  PetRecord pet_;
  std::array<int64_t, 3> passives_{};
  PetSoulRecord soul_;
  std::map<int64_t, int64_t> soulTiers_;
  std::map<int64_t, PetSkinRecord> skins_;
  std::vector<int64_t> spirits_;
  bool swallowRed_ = false;
  PetTables tables_;
};

}  // namespace game
