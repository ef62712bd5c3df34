/*
 * Takes over the server's pet records and answers rule questions about them from the handed-in
 * tables. The record methods overwrite what is stored and report what the caller may announce, so
 * they compare before they assign. Nearly all answers are worked out afresh at each call;
 * swallowRed_ is the exception, set when a skin record arrives, so the tables have to be in place
 * before that. Tiers, positions and chapters count from 1.
 */
#include "qvgame/pet/model/PetModel.h"

#include <algorithm>

#include "core/utils/Utility.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/pet/model/constData/PetConst.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.pet.model.PetModel", PetModel);

namespace {
using core::Value;
// A field that is not a number gives the fallback, so an absent requirement reads as 0 and any
// count meets it. petIsCanAct and petIsCanUpLv therefore check that the row is a table first.
int64_t intOf(const Value& row, const char* field, int64_t fallback = 0) {
  const Value v = row.get(field);
  return v.isNumber() ? v.asInt() : fallback;
}
}  // namespace

// tables_ stays as it is, because it comes from setTables and not from the records.
void PetModel::reset() {
  pet_ = {};
  passives_ = {};
  soul_ = {};
  soulTiers_.clear();
  skins_.clear();
  spirits_.clear();
  swallowRed_ = false;
}

// ---------------------------------------------------------------- records

std::vector<int> PetModel::user_pet_data(int64_t level, const std::array<int64_t, 3>& passives) {
  // A level of 0 or less keeps the stored pet. Level 37 stores star 7, level 40 star 10.
  if (level > 0) pet_ = {level, PetConst::petStar(level)};
  std::vector<int> opened;
  // Compares with the old passives, so it must run before they are overwritten: stored {1,0,0} and
  // incoming {1,2,0} return {2}.
  for (int i = 0; i < 3; ++i)
    if (passives_[i] == 0 && passives[i] > 0) opened.push_back(i + 1);
  passives_ = passives;
  return opened;
}

bool PetModel::yinghun_info(int64_t userId, int64_t level, int64_t ownId) {
  bool ownChanged = false;
  if (userId == ownId) {
    // Tested before soul_ is replaced; afterwards the levels would be equal.
    ownChanged = level != soul_.level;
    soul_ = {level, 0, PetConst::soulTier(level)};
  }
  // Level 23 is entered as tier 3. A player reported with no level gets no entry, which the name
  // lookups read as no title.
  if (level > 0) soulTiers_[userId] = PetConst::soulTier(level);
  return ownChanged;
}

void PetModel::pet_skin_info(const PetSkinRecord& r) {
  skins_[r.skin_type] = r;
  // Cleared first because the loop runs only while it is false; it ends at the first skin that can
  // take a swallow level.
  swallowRed_ = false;
  for (int64_t t = 1; t <= skinTypeCount() && !swallowRed_; ++t) swallowRed_ = isCanSwallowUpLv(t);
}

void PetModel::setSLOneLv(int64_t pos, int64_t level) {
  if (pos < 1 || pos > PetConst::SLChapters * PetConst::SLPositions) return;
  // The list grows with zeros: position 20 on an empty list leaves nineteen zeros before it.
  if (spirits_.size() < static_cast<size_t>(pos)) spirits_.resize(pos, 0);
  spirits_[pos - 1] = level;
}

std::optional<int64_t> PetModel::soulTierOf(int64_t playerId) const {
  auto it = soulTiers_.find(playerId);
  if (it == soulTiers_.end()) return std::nullopt;
  return it->second;
}

std::string PetModel::getShouHunPreName(int64_t playerId) const {
  const auto tier = soulTierOf(playerId);
  return tier ? PetConst::YinHunName(*tier) : "";
}

std::string PetModel::getPlayerPetName(int64_t playerId, const std::string& name) const {
  const auto tier = soulTierOf(playerId);
  return tier ? "[" + PetConst::YinHunName(*tier) + "]" + name : name;
}

const PetSkinRecord* PetModel::getSkinInfoByType(int64_t type) const {
  auto it = skins_.find(type);
  return it == skins_.end() ? nullptr : &it->second;
}

// The list may be shorter than the 120 positions, so a position past its end reads as level 0.
int64_t PetModel::getSLInfo(int64_t pos) const {
  return pos >= 1 && static_cast<size_t>(pos) <= spirits_.size() ? spirits_[pos - 1] : 0;
}

// ---------------------------------------------------------------- skins

int64_t PetModel::skinTypeCount() const {
  int64_t n = 0;
  while (tables_.skin.get(n + 1).isTable()) ++n;
  return n;
}

// Without a table this is 0, which makes isPetSkinFullLv true, and no skin is offered for
// activation or advance.
int64_t PetModel::petSkinMaxLv() const {
  const Value first = tables_.skin.get(1);
  return first.isTable() ? static_cast<int64_t>(first.size()) : 0;
}

int64_t PetModel::swallowRows() const {
  int64_t n = 0;
  while (tables_.swallow.get(n + 1).isTable()) ++n;
  return n;
}

Value PetModel::getPetSKinConf(int64_t type, std::optional<int64_t> tier) const {
  const int64_t t = tier ? *tier : std::max<int64_t>(1, getPetSkinLevel(type));
  return tables_.skin.get(type).get(t);
}

int64_t PetModel::getPetSkinLevel(int64_t type) const {
  const PetSkinRecord* r = getSkinInfoByType(type);
  return r ? r->level : 0;
}

bool PetModel::isPetSkinFullLv(int64_t type) const { return getPetSkinLevel(type) >= petSkinMaxLv(); }

bool PetModel::petIsCanAct(int64_t type) const {
  if (isPetSkinFullLv(type) || petIsAct(type)) return false;
  const Value row = getPetSKinConf(type, 1);
  return row.isTable() && count(intOf(row, "req_item_type")) >= intOf(row, "req_num");
}

bool PetModel::petIsCanUpLv(int64_t type) const {
  if (isPetSkinFullLv(type) || !petIsAct(type)) return false;
  // The price stands in the row of the tier to be reached: at tier 3 row 4 is read.
  const Value row = getPetSKinConf(type, std::min(getPetSkinLevel(type) + 1, petSkinMaxLv()));
  return row.isTable() && count(intOf(row, "req_item_type")) >= intOf(row, "req_num");
}

bool PetModel::isPetSwallowFullLv(int64_t type) const {
  const PetSkinRecord* r = getSkinInfoByType(type);
  const int64_t level = r ? r->swallow_level : 1;
  // The cap belongs to the skin's current tier, so advancing the skin can raise it; a row without
  // the field caps at 200.
  return level >= intOf(getPetSKinConf(type), "swallow_max_level", 200);
}

bool PetModel::isCanSwallowUpLv(int64_t type) const {
  const PetSkinRecord* r = getSkinInfoByType(type);
  if (!r || isPetSwallowFullLv(type)) return false;
  const int64_t rows = swallowRows();
  if (rows == 0) return false;
  const Value row = tables_.swallow.get(std::min(r->swallow_level + 1, rows));
  return r->swallow_exp >= intOf(row, "req_exp");
}

// Two chosen stacks worth 50 each, one with a pile of 3 and one without a number, give 150 + 50 =
// 200.
int64_t PetModel::swallowExpOf(const std::vector<Value>& stacks, const std::vector<bool>& chosen, const Value& swallowItems) {
  int64_t sum = 0;
  for (size_t i = 0; i < stacks.size() && i < chosen.size(); ++i) {
    if (!chosen[i]) continue;
    const Value pile = stacks[i].get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    const int64_t count = pile.isNumber() && pile.asInt() > 0 ? pile.asInt() : 1;
    sum += intOf(swallowItems.get(stacks[i].get("item_type").asInt()), "swallow_exp") * count;
  }
  return sum;
}

PetModel::SwallowProgress PetModel::swallowProgress(int64_t type) const {
  SwallowProgress p;
  const PetSkinRecord* r = getSkinInfoByType(type);
  if (!r) return p;
  const int64_t rows = swallowRows();
  p.level = r->swallow_level;
  p.exp = r->swallow_exp;
  p.next = std::min(p.level + 1, rows);
  p.need = intOf(tables_.swallow.get(p.next), "req_exp");
  // Looks at experience alone; the tier's cap is a separate question for isPetSwallowFullLv.
  p.canLevel = p.exp >= p.need;
  return p;
}

// ---------------------------------------------------------------- beast spirits

std::pair<int64_t, int64_t> PetModel::getSlChapterLv(int64_t chapter) const {
  int64_t sum = 0;
  for (int64_t k = 1; k <= PetConst::SLPositions; ++k) sum += getSLInfo((chapter - 1) * PetConst::SLPositions + k);
  // One level per 8 raised, starting at 1: a sum of 20 gives 3, and a sum of 80 would give 11 and
  // is held at 10.
  return {std::min<int64_t>(10, sum / PetConst::SLPositions + 1), sum};
}

// The lowest of the eight levels; -1 marks that none has been read yet.
int64_t PetModel::getSLChapterSuitLv(int64_t chapter) const {
  int64_t low = -1;
  for (int64_t k = 1; k <= PetConst::SLPositions; ++k) {
    const int64_t lv = getSLInfo((chapter - 1) * PetConst::SLPositions + k);
    low = low < 0 ? lv : std::min(low, lv);
  }
  return std::max<int64_t>(0, low);
}

int64_t PetModel::getSLSuitNum(int64_t chapter, int64_t level) const {
  int64_t n = 0;
  for (int64_t k = 1; k <= PetConst::SLPositions; ++k)
    if (getSLInfo((chapter - 1) * PetConst::SLPositions + k) >= level) ++n;
  return n;
}

std::tuple<bool, std::string, int> PetModel::checkChapterOpen(int64_t chapter) const {
  const Value first = tables_.spirit.get((chapter - 1) * PetConst::SLPositions + 1);
  // The soul level is tested first, so its message wins when both conditions fail.
  if (soul_.level < intOf(first, "req_servant_level"))
    return {false, core::utility::fillPlaceholders("兽魂达到%s可解锁", {PetConst::YinHunName(chapter) + "之灵"}), 1};
  if (chapter == 1) return {true, "", 0};
  if (getSLChapterSuitLv(chapter - 1) < intOf(first, "req_suit_level")) return {false, "前置兽灵所有升到7阶才能解锁", 2};
  return {true, "", 0};
}

int64_t PetModel::getChapterUpCost(int64_t chapter) const {
  const auto [level, sum] = getSlChapterLv(chapter);
  if (sum >= PetConst::SLPositions * PetConst::ShouLingMaxLv) return 0;
  const Value first = tables_.spirit.get((chapter - 1) * PetConst::SLPositions + 1);
  // param is a share of 10000, multiplied before the division: base 50000 with param 15000 costs
  // 75000.
  return intOf(first, "req_base_money") * intOf(tables_.spiritParam.get(level), "param") / 10000;
}

}  // namespace game
