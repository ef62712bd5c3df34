/*
 * Runs a fixed series of checks over the loaded tables and reports what fails as a table name and
 * a message saying where it stands. checkFamilyReferences builds a short-lived References object,
 * whose run() calls the checks one after another. They fetch tables by name through t(), step
 * through entries with rows or flatRows or walk nested tables recursively, and look ids up with
 * ref or has. No check hands results to another, so their order decides only the order of the
 * reports.
 */
#include "tools/tablecheck/FamilyReferences.h"

#include <cstdlib>
#include <set>
#include <vector>

namespace tablecheck {

namespace {

using core::Key;
using core::Value;

// Item type ids below this name currencies and points, which have no rows.
constexpr int64_t kFirstRealItem = 1000000;

// The tables whose fields below name items.
const char* const kItemTables[] = {
    "ActivityShowData", "ActivityMatterData", "SystemPrizeData", "SystemPrize2Data", "DailyChargePrizeData",
    "FirstchargePrizeData", "FirstChargeData", "DailyrebateData", "CumulativeLoginData", "FindResourceData",
    "InvestmentData", "BuyExpData", "GodGiftData", "HFXBData", "ChuanshiShowData", "GodItemPrize", "OnlineTimeData",
    "SignDayData", "SignAccumulateData", "SuperGiftData", "MysticalTreasureData", "MeteryShopData", "PrayEventData",
    "SpecialTreasureData", "TreasureData", "MallItemData", "WechatAccessData", "SuperStarData", "guild_box",
    "LivenessPrizeData", "AchievementData", "OfficialSealData", "FbMapData", "FuBenSWMYMap", "TeJieData",
    "LuckyTttData", "BossData", "FLBossData", "DropShowData", "Festival", "GuildBossPassPrizeData",
    "GuildBossAtkPrizeData", "GuildBossDamagePrizeData", "GuildBossRankPrizeData", "ArenaChallegePrizeData",
    "ArenaDailyPrizeData", "ArenaFirstWinPrizeData", "ArenaFiveChallegePrizeData", "OpenSystemHaveprizeData",
    "TaskStepData"};
// Fields holding an item type id or a list of them.
const std::set<std::string> kItemFields = {
    "prize_item", "prize_item2", "prize_ids", "prize_id", "item_type", "itemtype", "itemtypes", "req_itemtype",
    "req_item", "award_item", "tab_item", "drop_show_item", "drop_show_canyu", "item", "show_item", "award",
    "req_items"};

// Rows that readers ask for by a fixed key: the jump lists the feature windows
// open, the link the minimap's teleport window falls back to.
struct FixedRows {
  const char* table;
  std::vector<int64_t> keys;
};
// A reader that starts asking for another literal key needs that key added here. Keys are looked
// up at the top level of the table, and each absent one is reported by itself.
const FixedRows kFixedRows[] = {
    {"BottomData", {101, 103, 104, 105, 106, 107, 108, 115, 116, 119, 120, 121, 122, 123, 124, 126, 127, 129, 130, 131,
                    133, 134, 135, 136, 142, 143, 10001, 10113, 10121, 10125, 10126}},
    {"JumplinkData", {22012}},
    {"ActivityDailyChargeData", {1}},
    {"FirstchargePrizeData", {1}},
    {"MiscConfig", {1, 2, 3}},
};

// The fields every table shares (mapid, map_id, npcid, bossid, monsterId,
// tele_id, teleport links in texts ...) are followed by the table checker
// itself; these are the references particular to the families.
class References {
 public:
  // Both callbacks are kept by reference, so they must outlive the object; checkFamilyReferences
  // uses it as a temporary within one call.
  References(const TableLookup& table, const ProblemSink& problem) : table_(table), problem_(problem) {}

  void run() {
    for (const char* name : kItemTables) walkItems(name);
    activityHall();
    rewards();
    bossesAndDungeons();
    tasks();
    festivals();
    guides();
    guild();
    for (const char* name : {"ActivityShowData", "BossTips", "Festival"}) timesOfDay(name);
    for (const FixedRows& f : kFixedRows) {
      Value table = t(f.table);
      // A table that is not loaded is passed over, so its fixed keys are demanded only once it
      // ships.
      if (table.isNil()) continue;
      for (int64_t key : f.keys)
        if (table.get(key).isNil()) problem_(f.table, "key " + std::to_string(key) + " is missing; readers ask for it");
    }
  }

 private:
  Value t(const std::string& name) { return table_(name); }
  // False also when `table` is no table at all, so a caller that tolerates an absent target must
  // test for nil first, as ref does.
  bool has(const Value& table, const Value& key) { return table.isTable() && !table.get(keyOf(key)).isNil(); }
  // The key starts as integer 0, which is what gets looked up if core::keyOf leaves it unset.
  static Key keyOf(const Value& v) {
    Key k(int64_t(0));
    core::keyOf(v, k);
    return k;
  }
  // Lets callers treat a field holding one id and a field holding a list alike: nil gives nothing,
  // 5 gives {5}, and a table gives its direct entries without opening nested ones.
  static std::vector<Value> values(const Value& v) {
    std::vector<Value> out;
    if (v.isTable())
      v.asTable()->forEach([&](const Key&, const Value& x) { out.push_back(x); });
    else if (!v.isNil())
      out.push_back(v);
    return out;
  }
  // The "key " prefix is part of the contract: ClientTask's check in festivals() cuts it off again
  // to read the number.
  static void rows(const Value& table, const std::function<void(const std::string&, const Value&)>& f) {
    if (!table.isTable()) return;
    table.asTable()->forEach([&](const Key& k, const Value& v) { f("key " + k.toString(), v); });
  }
  // The rows of a table whose entries are rows or lists of rows.
  static void flatRows(const Value& table, const std::function<void(const std::string&, const Value&)>& f) {
    // An entry counts as a list when its element 1 is itself a table. A list of three rows under
    // key 2 is reported as "key 2.1" to "key 2.3", while a plain row stays "key 2". An empty list
    // has no element 1 and is handed over as if it were a row.
    rows(table, [&](const std::string& where, const Value& v) {
      if (v.isTable() && v.get(1).isTable())
        for (size_t i = 1; i <= v.size(); ++i) f(where + "." + std::to_string(i), v.get(static_cast<int64_t>(i)));
      else
        f(where, v);
    });
  }

  // `id` must be a key of `target` (0 and below name nothing); unchecked
  // while the target does not ship, unless `required`.
  void ref(const std::string& table, const std::string& where, const Value& id, const std::string& target,
           bool required = true) {
    // A missing or non-numeric field is passed over here, so ref proves that a given id resolves,
    // not that the field is present.
    if (!id.isNumber() || id.asInt() <= 0) return;
    Value to = t(target);
    if (to.isNil()) {
      if (required) problem_(table, where + ": " + target + " does not ship");
      return;
    }
    if (!has(to, id)) problem_(table, where + ": no row " + id.toText() + " in " + target);
  }

  void walkItems(const std::string& name) {
    Value items = t("ItemTypeData");
    // A std::function rather than a plain lambda, because the body calls itself to descend. The
    // path grows on the way down, giving places such as "key 3.prize_item".
    std::function<void(const Value&, const std::string&)> walk = [&](const Value& v, const std::string& path) {
      if (!v.isTable()) return;
      v.asTable()->forEach([&](const Key& k, const Value& x) {
        const std::string here = path.empty() ? "key " + k.toString() : path + "." + k.toString();
        if (k.isString() && kItemFields.count(k.asString())) {
          for (const Value& id : values(x))
            if (id.isInt() && id.asInt() >= kFirstRealItem && !has(items, id))
              problem_(name, here + ": no item " + id.toText());
        }
        // Descends into item fields as well, so named item fields nested deeper inside them are
        // found too.
        walk(x, here);
      });
    };
    walk(t(name), "");
  }

  void activityHall() {
    Value show = t("ActivityShowData");
    // Filled by the pass over ActivityShowData and read by the ActivitySettleData check below, so
    // that pass has to come first.
    std::set<int64_t> ids;
    flatRows(show, [&](const std::string& where, const Value& row) {
      ids.insert(row.get("id").asInt());
      ref("ActivityShowData", where + ".liveness_id", row.get("liveness_id"), "LivenessData");
      ref("ActivityShowData", where + ".link", row.get("link"), "JumplinkData");
    });
    for (const char* category : {"1", "2"})
      if (show.isTable() && show.get(std::atoi(category)).isNil())
        problem_("ActivityShowData", std::string("category ") + category + " is missing");
    rows(t("ActivitySettleData"), [&](const std::string& where, const Value& row) {
      if (!ids.count(row.get("id").asInt())) problem_("ActivitySettleData", where + ": no activity-hall entry " + row.get("id").toText());
      ref("ActivitySettleData", where + ".matter_id", row.get("matter_id"), "ActivityMatterData");
    });
    Value prizes = t("SystemPrizeData"), prizes2 = t("SystemPrize2Data");
    flatRows(t("ActivityTypeData"), [&](const std::string& where, const Value& stage) {
      // A module type may have its prize rows in either table, so it is reported only when both
      // lack it.
      for (const Value& m : values(stage.get("module_type")))
        if (!has(prizes, m) && !has(prizes2, m))
          problem_("ActivityTypeData", where + ".module_type: no prize rows " + m.toText());
    });
    rows(t("LivenessData"), [&](const std::string& where, const Value& row) {
      ref("LivenessData", where + ".link", row.get("link"), "JumplinkData");
    });
  }

  void rewards() {
    Value periods = t("ActivityDailyChargeData");
    // Counts the periods while checking them. With 4 periods, group 4 must exist in
    // DailyChargePrizeData for servers outside them; with none, the fallback is not checked.
    int64_t n = 0;
    rows(periods, [&](const std::string& where, const Value& row) {
      ++n;
      ref("ActivityDailyChargeData", where + ".module_type", row.get("module_type"), "DailyChargePrizeData");
    });
    // A server no period covers gets the group numbered like the periods.
    if (n > 0) ref("ActivityDailyChargeData", "fallback group", Value(n), "DailyChargePrizeData");
    Value misc = t("MiscConfig");
    rows(misc.get(3), [&](const std::string& where, const Value& bottom) {
      ref("MiscConfig", "key 3." + where, bottom, "BottomData");
    });
  }

  void bossesAndDungeons() {
    flatRows(t("BossSuoyinData"), [&](const std::string& where, const Value& row) {
      ref("BossSuoyinData", where + ".mapid", row.get("mapid"), "BossData");
    });
    // The rows under key 100 also carry a bossid, looked up in PersonalBossData; their mapid was
    // covered by the pass above.
    Value personal = t("BossSuoyinData").get(100);
    for (size_t i = 1; i <= personal.size(); ++i)
      ref("BossSuoyinData", "key 100." + std::to_string(i) + ".bossid", personal.get(static_cast<int64_t>(i)).get("bossid"),
          "PersonalBossData");
    for (const Value& page : values(t("ShenYuData").get("mergetIdxs")))
      ref("ShenYuData", "mergetIdxs", page, "BossSuoyinData");
    rows(t("BossSpendTypeData"), [&](const std::string& where, const Value& row) {
      ref("BossSpendTypeData", where, row.get("map_id"), "BossData");
    });
    if (Value welfare = t("FLBossData"); welfare.isTable())
      welfare.asTable()->forEach([&](const Key& map, const Value&) {
        // Here the map ids are the table's keys, not a field, so the key is wrapped as a Value to
        // go through ref. Keys that are not integers are left out.
        if (map.isInt()) ref("FLBossData", "key " + map.toString(), Value(map.asInt()), "BossPosition");
      });
    flatRows(t("DropShowData"), [&](const std::string& where, const Value& row) {
      // Passing false for `required` keeps this quiet while MonsterTypeData is not loaded; the
      // other monster lookups do the same.
      ref("DropShowData", where, row.get("id"), "MonsterTypeData", false);
    });
    Value tasks = t("TaskData").get("tasks"), client = t("ClientTask");
    rows(t("FbMapData"), [&](const std::string& where, const Value& row) {
      const Value task = row.get("taskid");
      // 0 means no task. Any positive id may come from the server's tasks or from ClientTask, so
      // both are tried before reporting.
      if (task.asInt() > 0 && !has(tasks, task) && !has(client, task))
        problem_("FbMapData", where + ".taskid: no task " + task.toText());
      if (!row.get("boss_id").isNil()) ref("FbMapData", where + ".boss_id", row.get("boss_id"), "MonsterTypeData", false);
    });
    flatRows(t("FuBenSWMYMap"), [&](const std::string& where, const Value& row) {
      for (const Value& b : values(row.get("bossId"))) ref("FuBenSWMYMap", where + ".bossId", b, "MonsterTypeData", false);
    });
    Value onhook = t("OfflineOnhook");
    rows(onhook, [&](const std::string& where, const Value& row) {
      const int64_t prof = row.get("prof").asInt();
      // The thousands part of the id must repeat the profession: id 2003 gives 2003 / 1000 = 2 and
      // fits prof 2, but not prof 1. Only 1, 2 and 4 are accepted.
      if ((prof != 1 && prof != 2 && prof != 4) || row.get("id").asInt() / 1000 != prof)
        problem_("OfflineOnhook", where + ": the place belongs to no profession");
    });
  }

  void tasks() {
    Value tasks = t("TaskData").get("tasks");
    // An unknown task is reported only when its id lies in 200000 to 299999, where division by
    // 100000 gives 2; other unknown ids pass.
    for (const Value& row : values(t("TaskStepData").get(2)))
      if (!has(tasks, row.get("task_id")) && !has(t("ClientTask"), row.get("task_id")) && row.get("task_id").asInt() / 100000 == 2)
        problem_("TaskStepData", "key 2: no task " + row.get("task_id").toText());
  }

  void festivals() {
    rows(t("Festival"), [&](const std::string& where, const Value& festival) {
      // Made anew for each festival, so two festivals may use the same module type but one may not
      // use it twice. Types outside 1 to 30 are reported without being stored.
      std::set<int64_t> types;
      Value modules = festival.get("modules");
      for (size_t i = 1; i <= modules.size(); ++i) {
        const int64_t type = modules.get(static_cast<int64_t>(i)).get("type").asInt();
        const std::string here = where + ".modules." + std::to_string(i);
        if (type < 1 || type > 30) problem_("Festival", here + ": module type " + std::to_string(type) + " is not 1 to 30");
        else if (!types.insert(type).second) problem_("Festival", here + ": module type " + std::to_string(type) + " twice");
      }
    });
    rows(t("ClientTask"), [&](const std::string& where, const Value&) {
      // Skips the four characters of "key " to read the number, so "key 1000001" gives 1000001. A
      // key that does not start with a number reads as 0 and is reported.
      const int64_t id = std::atoll(where.c_str() + 4);
      if (id < 1000001 || id > 9999999) problem_("ClientTask", where + ": client tasks are numbered from 1000001");
    });
  }

  void guides() {
    flatRows(t("BaoDianData"), [&](const std::string& where, const Value& row) {
      ref("BaoDianData", where + ".link", row.get("link"), "JumplinkData");
    });
    rows(t("BottomData"), [&](const std::string& where, const Value& row) {
      for (const Value& l : values(row.get("link_id"))) ref("BottomData", where + ".link_id", l, "JumplinkData");
    });
  }

  void guild() {
    Value bosses = t("GuildBossData");
    if (bosses.isTable())
      for (int64_t i = 1; i <= static_cast<int64_t>(bosses.asTable()->countFields()); ++i)
        if (bosses.get(i).isNil()) problem_("GuildBossData", "the ladder has a gap at " + std::to_string(i));
    for (const char* prizes : {"GuildBossPassPrizeData", "GuildBossAtkPrizeData", "GuildBossDamagePrizeData"})
      rows(t(prizes), [&](const std::string& where, const Value& row) { ref(prizes, where + ".id", row.get("id"), "GuildBossData"); });
    rows(bosses, [&](const std::string& where, const Value& row) {
      ref("GuildBossData", where + ".boss_id", row.get("boss_id"), "MonsterTypeData", false);
    });
  }

  // Times of day are read by digit pairs of their six-digit text: 0 (midnight)
  // or 100000 to 235959 with minutes and seconds below 60.
  void timesOfDay(const std::string& name) {
    std::function<void(const Value&, const std::string&)> walk = [&](const Value& v, const std::string& path) {
      if (!v.isTable()) return;
      v.asTable()->forEach([&](const Key& k, const Value& x) {
        const std::string here = path.empty() ? "key " + k.toString() : path + "." + k.toString();
        if (k.isString() && (k.asString() == "time_start" || k.asString() == "time_end")) {
          const int64_t t = x.asInt(-1);
          // 123456 splits into 12:34:56: dividing by 100 and taking the remainder gives minutes
          // 34, and the last two digits give seconds 56. 126000 fails on minutes 60, and 93000
          // fails because five digits would break the digit pairs. A non-integer is refused by
          // isInt, whatever the -1 default gives.
          const bool ok = x.isInt() && (t == 0 || (t >= 100000 && t <= 235959 && t / 100 % 100 < 60 && t % 100 < 60));
          if (!ok) problem_(name, here + ": " + x.toText() + " is no six-digit time of day");
        }
        walk(x, here);
      });
    };
    walk(t(name), "");
  }

  const TableLookup& table_;
  const ProblemSink& problem_;
};

}  // namespace

void checkFamilyReferences(const TableLookup& table, const ProblemSink& problem) { References(table, problem).run(); }

}  // namespace tablecheck
