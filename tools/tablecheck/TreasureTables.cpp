/*
 * Checks a fixed set of data tables in turn and reports mismatches through the problem callback as
 * a table name and a message. The table callback supplies a table by name; two local helpers walk
 * its rows, flat or grouped, and give them to checkRow with the fields and kinds wanted.
 * Hand-written checks cover what field kinds cannot: list lengths, ids that must name an entry of
 * another list, and ids built from other fields. A finding does not end the run.
 */
#include "tools/tablecheck/TreasureTables.h"

#include <string>
#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

void checkTreasureTables(const std::function<core::Value(const std::string&)>& table,
                         const std::function<void(const std::string&, const std::string&)>& problem) {
  // The inner lambda holds fields by reference, and the calls below pass a temporary list, so
  // eachRow has to be done with it before it returns.
  auto rows = [&](const char* name, const std::vector<Field>& fields) {
    eachRow(table(name), [&](const std::string& w, const core::Value& row) { checkRow(name, w, row, fields, problem); });
  };
  // The same field check for tables whose rows sit one level deeper, inside groups.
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
  // The table test in the loop condition skips an absent table without a message. Rings are asked
  // for by key 1 to 7, so a ring 8 would not be counted.
  for (int64_t ring = 1; rings.isTable() && ring <= 7; ++ring) {
    // Ring 7 needs 3 x 10 = 30 rows, the others 3 x 100 = 300. A ring 2 with 299 rows is reported,
    // and so is one with 301.
    const size_t want = ring == 7 ? 30 : 300;
    if (rings.get(ring).size() != want)
      problem("SpecialRingData", "ring " + std::to_string(ring) + ": " + std::to_string(want) + " rows in three profession blocks");
  }
  const core::Value draw = table("baozanConfig");
  for (const char* list : {"show", "show2", "award"}) {
    if (!draw.isTable()) break;
    const core::Value l = draw.get(list);
    // An empty list counts as missing. The loop below then takes no step, so no entry messages
    // follow.
    if (!l.isTable() || l.size() == 0) problem("baozanConfig", std::string(list) + ": missing list");
    for (size_t i = 1; l.isTable() && i <= l.size(); ++i)
      checkRow("baozanConfig", std::string(list) + "." + std::to_string(i), l.get(static_cast<int64_t>(i)),
               {{"id", Kind::Number}, {"count", Kind::Number}}, problem);
  }
  if (draw.isTable() && draw.get("show").size() != 20) problem("baozanConfig", "show: the ring holds 20 slots");
  // The week window's boards: the crystal compass's prizes, costs and recharge tiers; the dice
  // board's throw price, its plans of 34 prize ids and the prizes they name.
  rows("MJLPData", {{"getOneCost", Kind::Number}, {"getAllCost", Kind::Number}, {"resetCost", Kind::Number},
                    {"resetMax", Kind::Number}, {"treasure", Kind::List}, {"MoJingGet", Kind::List}});
  // A second walk over the same table, for the nested entries: the kinds given above only ask that
  // treasure and MoJingGet be lists.
  eachRow(table("MJLPData"), [&](const std::string& w, const core::Value& row) {
    const core::Value tiers = row.get("MoJingGet");
    // The bound is a fixed 4, not the list's size, so a missing tier 3 still reaches checkRow
    // instead of ending the loop early. The prizes below are asked for by id in the same way.
    for (int64_t i = 1; tiers.isTable() && i <= 4; ++i)
      checkRow("MJLPData", w + ".MoJingGet." + std::to_string(i), tiers.get(i),
               {{"recharge", Kind::Number}, {"get", Kind::Number}, {"max", Kind::Number}}, problem);
    const core::Value prizes = row.get("treasure");
    for (int64_t id = 1; prizes.isTable() && id <= 14; ++id)
      checkRow("MJLPData", w + ".treasure." + std::to_string(id), prizes.get(id), {{"item_type", Kind::Number}, {"num", Kind::Number}},
               problem);
  });
  rows("TTFWData", {{"once_req_rmb", Kind::Number}, {"plan_cfg", Kind::List}, {"normal_pool", Kind::List}, {"final_pool", Kind::List}});
  eachRow(table("TTFWData"), [&](const std::string& w, const core::Value& row) {
    const core::Value plans = row.get("plan_cfg"), pool = row.get("normal_pool");
    for (int64_t plan = 1; plans.isTable() && plan <= 2; ++plan) {
      const core::Value cells = plans.get(plan);
      // The length is settled first, so the loop below can read cells 1 to 34. A plan of another
      // length gets this one message, and the next plan is still checked.
      if (!cells.isTable() || cells.size() != 34) {
        problem("TTFWData", w + ".plan_cfg." + std::to_string(plan) + ": 34 prize cells");
        continue;
      }
      // A cell holds a key into normal_pool. If cell 5 of plan 2 holds 9 and the pool has no table
      // at 9, the message names plan_cfg.2.5. With no pool at all, each of the 34 cells is
      // reported.
      for (int64_t c = 1; c <= 34; ++c)
        if (!pool.isTable() || !pool.get(cells.get(c).asInt()).isTable())
          problem("TTFWData", w + ".plan_cfg." + std::to_string(plan) + "." + std::to_string(c) + ": no such prize");
    }
    for (int64_t plan = 1; plan <= 2; ++plan)
      checkRow("TTFWData", w + ".final_pool." + std::to_string(plan), row.get("final_pool").get(plan),
               {{"item_type", Kind::Number}, {"item_num", Kind::Number}}, problem);
  });
  // Today's goals kept in module data: the goal kind's module type and key.
  rows("TargetKeyData", {{"module_id", Kind::Number}, {"module_key", Kind::Number}});
  // The lucky continuous recharge: its stages, and per stage the score rewards and the charge tiers.
  // (A set of tables without it has nothing to check.)
  if (const core::Value lucky = table("XYLCData"); lucky.isTable()) {
    const core::Value stages = lucky.get("stateInfo");
    // n is 0 when stateInfo is not a table, so an absent and an empty stateInfo give the same
    // message and the stage loop is skipped.
    const size_t n = stages.isTable() ? stages.size() : 0;
    if (n == 0) problem("XYLCData", "stateInfo: no stage");
    for (size_t s = 1; s <= n; ++s) {
      const std::string at = std::to_string(s);
      checkRow("XYLCData", "stateInfo." + at, stages.get(static_cast<int64_t>(s)), {{"merge_times", Kind::Number}}, problem);
      // The stage number is the shared key: stage 2 is entry 2 of stateInfo, scoreInfo and
      // chargeCfg. stateInfo sets the count, so entries the other two hold beyond it are not
      // visited.
      const core::Value scores = lucky.get("scoreInfo").get(static_cast<int64_t>(s)),
                        tiers = lucky.get("chargeCfg").get(static_cast<int64_t>(s));
      // One message covers either gap. Each loop below tests its own list, so the half that is
      // there still has its rows checked.
      if (!scores.isTable() || !tiers.isTable()) problem("XYLCData", "stage " + at + ": no score track or charge tiers");
      for (size_t i = 1; scores.isTable() && i <= scores.size(); ++i)
        checkRow("XYLCData", "scoreInfo." + at + "." + std::to_string(i), scores.get(static_cast<int64_t>(i)),
                 {{"score", Kind::Number}, {"item_type", Kind::Number}, {"item_num", Kind::Number}}, problem);
      for (size_t i = 1; tiers.isTable() && i <= tiers.size(); ++i)
        checkRow("XYLCData", "chargeCfg." + at + "." + std::to_string(i), tiers.get(static_cast<int64_t>(i)),
                 {{"charge", Kind::Number}, {"award_scr", Kind::Number}, {"items", Kind::List}}, problem);
    }
  }
  // The guidance tables: achievements by chapter, medals, the guide's notices, the growth guide.
  const Kind N = Kind::Number, T = Kind::Text;
  groups("AchievementData", {{"id", N}, {"chapter_name", T}, {"desc", T}, {"req_type", N}, {"req_sub_type", N},
                             {"req_condtion", N}, {"special_times", N}, {"award_score", N}, {"award_money_type", N},
                             {"award_money", N}});
  rows("MedalData", {{"req_score", N}, {"req_achieve_chapter", N}, {"attribute_id", N}, {"icon", T}, {"name", T}, {"color", N}});
  rows("OpenSystemNotice", {{"id", N}, {"sys_id", T}, {"level", N}, {"intension", N}, {"guide", N}, {"guide_tips", T},
                            {"name", T}, {"state1", T}, {"state2", T}});
  rows("NewPlayingNotice", {{"id", N}, {"level", N}, {"merge_count", N}, {"notice_day", N}, {"open_day", N}, {"icon", T},
                            {"desc", T}, {"sys_id", T}});
  rows("PointNotice", {{"sys_id", T}, {"name", T}});
  rows("TaskScripData", {{"scrip", T}});
  groups("BaoDianData", {{"title", T}, {"title2", T}, {"id", N}, {"star", N}, {"link", N}, {"dest", T}});
  // An achievement's id is its type x 1000 + its number (1-31) within the type.
  eachGroupRow(table("AchievementData"), [&](const std::string& w, const core::Value& row) {
    const int64_t id = row.get("id").asInt(), type = row.get("req_type").asInt();
    // Division gives the type and the remainder the number: 3012 is type 3, number 12. 3000 fails
    // with number 0, 3032 with number 32, and 3012 fails in a row whose req_type is 4.
    if (id / 1000 != type || id % 1000 < 1 || id % 1000 > 31) problem("AchievementData", w + ": id is not type x 1000 + 1..31");
  });
}

}  // namespace tablecheck
