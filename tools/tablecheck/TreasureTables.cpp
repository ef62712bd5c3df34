#include "tools/tablecheck/TreasureTables.h"

#include <string>
#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

void checkTreasureTables(const std::function<core::Value(const std::string&)>& table,
                         const std::function<void(const std::string&, const std::string&)>& problem) {
  auto rows = [&](const char* name, const std::vector<Field>& fields) {
    eachRow(table(name), [&](const std::string& w, const core::Value& row) { checkRow(name, w, row, fields, problem); });
  };
  auto groups = [&](const char* name, const std::vector<Field>& fields) {
    eachGroupRow(table(name), [&](const std::string& w, const core::Value& row) { checkRow(name, w, row, fields, problem); });
  };
  groups("SpiritStoveData", {{"req_data", Kind::Number}, {"req_bind_money", Kind::Number}, {"req_level", Kind::Number},
                             {"attribute_id", Kind::Number}, {"feature", Kind::Number}});
  rows("SpiritStoveConfig", {{"name", Kind::List}});
  groups("SoulBoneData", {{"req_level", Kind::Number}, {"req_item_type", Kind::Number}, {"req_num", Kind::Number},
                          {"attribute_id", Kind::Number}});
  rows("RefinedSoulData", {{"req_exp", Kind::Number}, {"attribute_id", Kind::Number}, {"name", Kind::Text}, {"look", Kind::Number}});
  groups("ArtifactUpLevelData", {{"req_itemtype", Kind::Number}, {"req_itemtype_num", Kind::Number}, {"attribute_id", Kind::Number}});
  groups("ArtifactStepLevelData", {{"req_itemtype", Kind::Number}, {"req_itemtype_num", Kind::Number}, {"attribute_id", Kind::Number},
                                   {"self_addtion", Kind::Number}, {"all_addtion", Kind::Number}});
  rows("XmtlTreasureData", {{"index", Kind::Number}, {"type", Kind::Number}, {"merge_num", Kind::Number}, {"begin_day", Kind::Number},
                            {"end_day", Kind::Number}, {"replace_item", Kind::Number}});
  groups("XmtlTreasureItemData", {{"itemtype", Kind::Number}, {"num", Kind::Number}});
  groups("XmtlTreasureTimesData", {{"req_times", Kind::Number}, {"itemtype", Kind::Number}, {"num", Kind::Number}});
  rows("VipPrivilegeData", {{"jingyanyu_times", Kind::Number}});
  groups("SpecialRingData", {{"level", Kind::Number}, {"req_item_type", Kind::Number}, {"req_num", Kind::Number}});
  groups("SpecialRingMagicData", {{"activate_level", Kind::Number}, {"desc", Kind::Text}});
  // Three profession blocks per ring: 100 levels for rings 1-6, 10 for ring 7.
  const core::Value rings = table("SpecialRingData");
  for (int64_t ring = 1; rings.isTable() && ring <= 7; ++ring) {
    const size_t want = ring == 7 ? 30 : 300;
    if (rings.get(ring).size() != want)
      problem("SpecialRingData", "ring " + std::to_string(ring) + ": " + std::to_string(want) + " rows in three profession blocks");
  }
  const core::Value draw = table("baozanConfig");
  for (const char* list : {"show", "show2", "award"}) {
    if (!draw.isTable()) break;
    const core::Value l = draw.get(list);
    if (!l.isTable() || l.size() == 0) problem("baozanConfig", std::string(list) + ": missing list");
    for (size_t i = 1; l.isTable() && i <= l.size(); ++i)
      checkRow("baozanConfig", std::string(list) + "." + std::to_string(i), l.get(static_cast<int64_t>(i)),
               {{"id", Kind::Number}, {"count", Kind::Number}}, problem);
  }
  if (draw.isTable() && draw.get("show").size() != 20) problem("baozanConfig", "show: the ring holds 20 slots");
}

}  // namespace tablecheck
