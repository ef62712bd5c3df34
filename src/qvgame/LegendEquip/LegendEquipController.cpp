#include "qvgame/LegendEquip/LegendEquipController.h"

#include <cmath>
#include <filesystem>

#include "config/AttributeConsts.h"
#include "config/CombatPower.h"
#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

namespace {
// The coefficients of the premium rules. Their table ships with the legend
// feature; while it is absent every rule adds 0.
core::Value coefficients() {
  if (!ConfigManager::isLoaded("LegendCLData") && !std::filesystem::exists(ConfigManager::tableFile("LegendCLData")))
    return core::Value();
  return ConfigManager::getCLData();
}
}  // namespace

int64_t LegendEquipController::getZhiZunSuitByLevel(int64_t level) {
  BagController* bag = BagController::instance();
  if (!bag) return 0;
  const BagModel::Grid& worn = bag->getLegendEquip();
  int64_t n = 0;
  for (int64_t slot : LegendEquipConst::LEGEND_RX_ZHIZUN_POS_TAB()) {
    auto it = worn.find(slot);
    if (it != worn.end() && it->second.get("item_type").asInt() % 1000 / 10 >= level) ++n;
  }
  return n;
}

int64_t LegendEquipController::getZhiZunSuitSkillLevel() {
  for (int64_t level = 15; level >= 1; --level)
    if (getZhiZunSuitByLevel(level) >= 8) return level;
  return 0;
}

std::optional<int64_t> LegendEquipController::getSpecialFight(int key, const core::Value& record, int64_t value) {
  if (key < 81 || key > 89) return std::nullopt;
  const core::Value table = coefficients();
  if (key == 81) {
    // The piece's own attribute set, weighed by the coefficient of its legend kind.
    const int64_t t = record.get("item_type").asInt();
    const core::Value cfg = ConfigManager::getItemData(core::Value(t));
    const int64_t own = cfg.isTable() ? config::fightCapacity(cfg.get("attribute_id").asInt()) : 0;
    const double xishu = table.get("sz_xishu").get(BagController::get_sz_type(t)).asNumber();
    return static_cast<int64_t>(std::floor(static_cast<double>(own) * xishu * static_cast<double>(value) / 10000.0));
  }
  // Keys 82 to 89 weigh the power of the mount, the wings, the spirit stoves,
  // the noble title and the official rank; none of those powers is kept by
  // this client yet, so each adds 0 whatever its coefficient.
  const int64_t otherPower = 0;
  const double xishu = table.get("esp_xishu").get(static_cast<int64_t>(key - 1)).asNumber();
  return static_cast<int64_t>(std::floor(static_cast<double>(otherPower) * xishu * static_cast<double>(value) / 10000.0));
}

int64_t LegendEquipController::getTLJPFight(const core::Value& record, const core::Value& attrsIn, std::optional<int> job) {
  const core::Value attrs = attrsIn.isNil() ? record.get("attrs") : attrsIn;
  const int who = job.value_or(static_cast<int>(MainPlayData::instance().job));
  core::Value set = core::Value::table();
  int64_t extra = 0;
  for (size_t i = 1; attrs.isTable() && i <= attrs.size(); ++i) {
    const AttributeConsts::Premium p = AttributeConsts::decodePremium(attrs.get(static_cast<int64_t>(i)).asInt());
    const AttributeConsts::TongLingEntry* row = AttributeConsts::tongLingEntry(p.code);
    if (!row) continue;
    if (const auto rule = getSpecialFight(p.code + 1, record, p.value)) {
      extra += *rule;
      continue;
    }
    set.set(row->key, core::Value(static_cast<int64_t>(p.value)));  // a later one of the same kind replaces it
  }
  return config::fightCapacity(0, who, set) + extra;
}

}  // namespace game
