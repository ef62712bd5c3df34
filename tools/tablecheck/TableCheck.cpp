/*
 * Reads the .txt tables of a folder into memory, then looks for rows that break their table's key
 * scheme, ids that name no row and map positions on cells that cannot be walked. Loading has to
 * come first, because the checks look up other tables by name. A table that fails to parse is not
 * kept, so later checks see it as one that does not ship. Problems gather in a single report in
 * the order they are found, and the checks of single table families add theirs through callbacks.
 */
#include "tools/tablecheck/TableCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/managers/TableParser.h"
#include "tools/tablecheck/DungeonTables.h"
#include "tools/tablecheck/GateTables.h"
#include "tools/tablecheck/FamilyReferences.h"
#include "tools/tablecheck/GrowthTables.h"
#include "tools/tablecheck/LateGameTables.h"
#include "tools/tablecheck/TreasureTables.h"
#include "tools/tablecheck/KillerTables.h"
#include "tools/tablecheck/LegendTables.h"
#include "tools/tablecheck/LodgeTables.h"
#include "tools/tablecheck/SpecialEquipTables.h"

namespace tablecheck {

namespace {

using core::Key;
using core::Value;
using core::tables::KeyScheme;

// The head's scheme and key field steer checkScheme; the other checks need only the rows.
struct Loaded {
  Value table;
  core::tables::TableHead head;
};

// Fields that hold attribute ids, wherever they stand in a row.
const char* const kAttributeFields[] = {"attribute_id", "user_attribute_id", "hero_attribute_id", "super_attr_id"};

// How a referenced id finds its row.
enum class Resolve {
  Row,     // the row of that key
  Frame,   // a model: its own frame row or its family's (see frameFamily)
  Effect,  // an effect: its own row or the row of id / 100
  Feature, // a feature's window: its own row or its group head's (id / 100 * 100)
  Item,    // an item: ids below 1000000 name currencies and points, which have no rows
  Task,    // a task: a row of TaskData's tasks or of ClientTask
};

// Fields that name a row of another table, when that table ships. A field
// holding a list names a row with every element; 0 and negative ids name none.
struct Reference {
  const char* table;  // "" for every table
  const char* field;
  const char* target;
  Resolve resolve = Resolve::Row;
};
// Entries add up and do not replace each other: every entry that matches the field and the table
// is tested. HorseData's skin_id, for one, is looked up in HorseRoleData and also among the
// frames.
const Reference kReferences[] = {
    // items
    {"", "itemtype", "ItemTypeData"},
    {"", "item_type", "ItemTypeData"},
    {"", "req_itemtype", "ItemTypeData"},
    {"", "req_item_type", "ItemTypeData"},
    {"", "req_common_itemtype", "ItemTypeData"},
    {"", "target_itemtype", "ItemTypeData"},
    {"", "level_up_item", "ItemTypeData"},
    {"", "req_item", "ItemTypeData"},
    {"", "req_equip", "ItemTypeData"},
    {"", "target_equip", "ItemTypeData"},
    {"", "drop_show_item", "ItemTypeData"},
    {"", "drop_show_canyu", "ItemTypeData"},
    {"ItemUpgradeData", "req_id", "ItemTypeData"},
    {"ItemFormulaData", "req_id", "ItemTypeData"},
    {"ItemTypeData", "bottom_id", "BottomData"},
    {"", "prize_itemtype", "ItemTypeData", Resolve::Item},
    {"", "use_item_type", "ItemTypeData", Resolve::Item},
    {"", "protect_item_type", "ItemTypeData", Resolve::Item},
    {"", "magic_book_itemtype", "ItemTypeData", Resolve::Item},
    {"", "award_money_type", "ItemTypeData", Resolve::Item},
    {"NoticeAwardData", "itemType", "ItemTypeData", Resolve::Item},
    {"MagicBreakData", "req_itemtype", "ItemTypeData", Resolve::Item},
    // skills, statuses, cooldown groups
    {"", "magic_type", "MagicTypeData"},
    {"", "zhuanzhi_magic_id", "MagicTypeData"},
    // tasks
    {"NewGuideTaskData", "task_id", "TaskData", Resolve::Task},
    {"NewGuideTaskData", "taskid", "TaskData", Resolve::Task},
    {"", "trigger_magic_type", "MagicTypeData"},
    {"", "status_id", "StatusData"},
    {"MagicTypeData", "gcd", "commoncd"},
    {"skill", "gcd", "commoncd"},
    // the world
    {"", "map_id", "MapData"},
    {"", "mapid", "MapData"},
    {"", "to_map", "MapData"},
    {"", "npcid", "NpcData"},
    {"", "npc_id", "NpcData"},
    {"", "monster_id", "MonsterTypeData"},
    {"", "monsterId", "MonsterTypeData"},
    {"", "monster_type", "MonsterTypeData"},
    {"", "bossid", "MonsterTypeData"},
    {"", "boss_id", "MonsterTypeData"},
    {"", "bossId", "MonsterTypeData"},
    {"", "mapId", "MapData"},
    {"", "tele_id", "ActiveTeleport"},
    {"", "interactive_type", "InteractiveTypeData"},
    {"", "trap_type", "TrapTypeData"},
    {"", "drop_id", "MonsterDropData"},
    // suits, titles, mounts
    {"SuitEquipData", "suit_id", "SuitTypeData"},
    {"CollectionIdData", "suit", "SuitTypeData"},
    {"HumanoidMonsterData", "title", "TitleData"},
    {"TitleData", "look", "title"},
    {"HorseData", "skin_id", "HorseRoleData"},
    // models
    {"MonsterTypeData", "look", "frame", Resolve::Frame},
    {"NpcData", "look", "frame", Resolve::Frame},
    {"NpcData", "look2", "frame", Resolve::Frame},
    {"HeroTypeData", "look", "frame", Resolve::Frame},
    {"HeroTypeData", "wuqi_look", "frame", Resolve::Frame},
    {"HeroTypeData", "yifu_look", "frame", Resolve::Frame},
    {"TrapTypeData", "look", "frame", Resolve::Frame},
    {"SummonTypeData", "look", "frame", Resolve::Frame},
    {"ClonedTypeData", "look", "frame", Resolve::Frame},
    {"HorseSkinData", "look", "frame", Resolve::Frame},
    {"WingsSkinData", "look", "frame", Resolve::Frame},
    {"SkinData", "look", "frame", Resolve::Frame},
    {"HumanoidMonsterData", "weapon_look", "frame", Resolve::Frame},
    {"HumanoidMonsterData", "clothes_look", "frame", Resolve::Frame},
    {"HumanoidMonsterData", "wings_look", "frame", Resolve::Frame},
    {"HorseData", "skin_id", "frame", Resolve::Frame},
    {"HorseRoleData", "up_look", "frame", Resolve::Frame},
    {"HorseRoleData", "man_roleID", "frame", Resolve::Frame},
    {"HorseRoleData", "woman_roleID", "frame", Resolve::Frame},
    {"AppearSkinData", "skin", "frame", Resolve::Frame},
    {"ItemTypeData", "animation", "frame", Resolve::Frame},
    {"WingsData", "skin_id", "frame", Resolve::Frame},
    {"", "res_id", "frame", Resolve::Frame},
    // effects
    {"MagicTypeData", "seffect", "effect", Resolve::Effect},
    {"MagicTypeData", "teffect", "effect", Resolve::Effect},
    {"MagicTypeData", "ieffect", "effect", Resolve::Effect},
    {"skill", "effect", "effect", Resolve::Effect},
    {"RegionData", "effect", "effect", Resolve::Effect},
    {"SceneEffectConfig", "effect", "effect", Resolve::Effect},
    {"LongYinData", "effectId", "effect", Resolve::Effect},
    {"LongYinData", "showEffect", "effect", Resolve::Effect},
};

// Item type ids below this name currencies and points.
constexpr int64_t kFirstRealItem = 1000000;

// The model whose frame row stands in for one without a row of its own.
int64_t frameFamily(int64_t id) {
  // Models 2050000 to 2050999 keep their hundreds and last digit while the tens become 5: 2050327
  // gives 2050000 + 300 + 50 + 7 = 2050357.
  if (id / 1000 == 2050) return 2050000 + id % 1000 / 100 * 100 + 50 + id % 10;
  // Whole-number division drops the last three digits, so 1234567 falls back to 1234000.
  return id / 1000 * 1000;
}

// A map's cells named by the fields of a row: the field holding the map and
// the fields holding the column and the row.
struct CellFields {
  const char* map;
  const char* x;
  const char* y;
};
// One map field may go with several coordinate pairs, and each pair a row holds is tested on its
// own. A map field added here belongs in kReferences too, since the cell test says nothing about
// an unknown map.
const CellFields kCells[] = {
    {"map_id", "posx", "posy"},
    {"map_id", "bound_x", "bound_y"},
    {"mapid", "x", "y"},
    {"mapid", "posx", "posy"},
    {"to_map", "to_x", "to_y"},
};

// The ranges are spelled out so that the locale has no say in what counts as a letter.
bool plainName(const std::string& name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Used in the order load, run, named. It keeps a reference to the caller's report, which must
// outlive it. The tables do not change once loaded; after that only the report and the cache of
// map layouts grow.
class Checker {
 public:
  explicit Checker(Report& report) : report_(report) {}

  // Each table is stored under its file name without the extension. Subfolders are not entered, so
  // the layouts under "map" do not count as tables; layoutOf reads them when a check needs one.
  void load(const std::filesystem::path& folder) {
    folder_ = folder;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    // When the folder cannot be opened the iterator starts at its end, so the loop above does
    // nothing and the reason is in ec. The caller still goes on to run, which then reports the
    // required records as missing as well.
    if (ec) {
      problem("(folder)", "cannot read " + folder.string() + ": " + ec.message());
      return;
    }
    // A directory is listed in no fixed order; sorting keeps the order of the parse problems the
    // same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      std::string name = file.stem().string();
      // Counted before the name and the content are tested, so the total includes files that are
      // then rejected.
      ++report_.tables;
      if (!plainName(name)) {
        problem(name, "the file name is not a plain table name");
        continue;
      }
      // Binary mode gives the parser the file's bytes with no newline translation.
      std::ifstream in(file, std::ios::binary);
      std::stringstream buf;
      buf << in.rdbuf();
      try {
        auto parsed = core::tables::parseTable(buf.str(), "config/" + name);
        tables_.emplace(name, Loaded{std::move(parsed.value), std::move(parsed.head)});
      } catch (const std::exception& e) {
        // Caught for each file, so one broken table does not stop the rest. As it stays out of
        // tables_, ids that point to it are passed by rowExists instead of each raising a problem.
        problem(name, e.what());
      }
    }
  }

  // Each row the client's code names must be there.
  void named(const std::vector<NamedRow>& rows) {
    // An absent table is a problem here, unlike in rowExists, because the client asks for this
    // very row.
    for (const NamedRow& r : rows) {
      auto it = tables_.find(r.table);
      if (it == tables_.end()) problem(r.table, "does not ship; the client names its row " + std::to_string(r.id) + " (" + r.what + ")");
      else if (it->second.table.get(r.id).isNil())
        problem(r.table, "no row " + std::to_string(r.id) + "; the client names it (" + r.what + ")");
    }
  }

  // The ranges readers walk by level: a breakthrough skill's rows run 1, 2, ...
  // without a gap (skill x 1000 + level), and a skill that has rows exists.
  void ranges() {
    auto breaks = tables_.find("MagicBreakData");
    if (breaks == tables_.end()) return;
    std::map<int64_t, std::vector<int64_t>> levels;
    breaks->second.table.asTable()->forEach([&](const Key& k, const Value&) {
      // Key 1001003 is level 3 of skill 1001: the quotient by 1000 is the skill and the remainder
      // the level.
      if (k.isInt()) levels[k.asInt() / 1000].push_back(k.asInt() % 1000);
    });
    for (auto& [skill, ls] : levels) {
      std::sort(ls.begin(), ls.end());
      // The skill is taken from the key and not from a field, so the walk over kReferences would
      // not test it.
      reference("MagicBreakData", "skill " + std::to_string(skill), skill, "MagicTypeData", Resolve::Row);
      // Once sorted, the level at index i must be i + 1. Levels 1, 2, 4 fail at i = 2, where 4
      // stands instead of 3, and the message names a gap before 4. The break keeps one gap from
      // being reported again at the levels after it.
      for (size_t i = 0; i < ls.size(); ++i)
        if (ls[i] != static_cast<int64_t>(i + 1)) {
          problem("MagicBreakData", "skill " + std::to_string(skill) + ": the levels have a gap before " + std::to_string(ls[i]));
          break;
        }
    }
  }

  // A holy-armour piece composed at level 1 (formula kind 6) rises through
  // its upgrade rows to the top level the showcase previews.
  void holyChains() {
    auto formulas = tables_.find("ItemFormulaData"), upgrades = tables_.find("ItemUpgradeData");
    if (formulas == tables_.end() || upgrades == tables_.end()) return;
    // The bound on steps ends the walk when upgrade rows lead back to an earlier piece, which
    // would otherwise go round forever.
    constexpr int64_t kHolyCompose = 6, kHolyKind = 11, kHolyTop = 15, kMaxSteps = 100;
    formulas->second.table.asTable()->forEach([&](const Key& k, const Value& row) {
      // The item's kind is what is left above the millions: 11000010 / 1000000 = 11.
      if (row.get("upgrade_type").asInt() != kHolyCompose || row.get("itemtype").asInt() / 1000000 != kHolyKind) return;
      int64_t piece = row.get("itemtype").asInt();
      for (int64_t step = 0; step < kMaxSteps; ++step) {
        // Each row's target becomes the next piece. The chain ends at a piece with no upgrade row
        // or with no positive target, and that last piece is the one judged below.
        const Value up = upgrades->second.table.get(piece);
        if (!up.isTable() || up.get("target_itemtype").asInt() <= 0) break;
        piece = up.get("target_itemtype").asInt();
      }
      // The level sits in the hundreds and tens digits: 11000150 % 1000 = 150, and 150 / 10 = 15.
      // The last digit plays no part.
      if (piece % 1000 / 10 != kHolyTop)
        problem("ItemUpgradeData", "the holy piece " + k.toString() + " rises to " + std::to_string(piece) + ", not to level " +
                                       std::to_string(kHolyTop));
    });
  }

  // Expects load to have finished. No check uses another's result, so their order decides only the
  // order of the problems.
  void run() {
    ranges();
    holyChains();
    // The reference checks let an absent table pass, so these two are asked for outright.
    for (const char* required : {"ItemBaseData", "AttributeBaseData"})
      if (!tables_.count(required)) problem(required, "the default record is missing");
    for (const auto& [name, t] : tables_) {
      checkScheme(name, t);
      // With a start position of 0, rfind can match only at the very beginning, which makes this a
      // test of the prefix.
      if (name.rfind("AttributeData", 0) == 0 && name != "AttributeBaseData") checkAttributeTable(name, t);
      checkReferences(name, t.table);
    }
    // Each family check gets the same two callbacks: a lookup that gives nil for a table that did
    // not load, and a way into the report. They capture this checker, so they must not be kept
    // beyond its life.
    checkGateTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkDungeonTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkLegendTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkLodgeTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkSpecialEquipTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkGrowthTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkLateGameTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkTreasureTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkKillerTables(
        [this](const std::string& n) {
          auto it = tables_.find(n);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [this](const std::string& table, const std::string& message) { problem(table, message); });
    checkFamilyReferences(
        [&](const std::string& name) {
          auto it = tables_.find(name);
          return it == tables_.end() ? Value() : it->second.table;
        },
        [&](const std::string& table, const std::string& message) { problem(table, message); });
  }

 private:
  void problem(const std::string& table, const std::string& message) { report_.problems.push_back({table, message}); }

  // Compared as numbers, so a field of 12.0 repeats key 12 while the text "12" does not.
  static bool repeats(const Value& row, const std::string& field, int64_t key) {
    Value v = row.get(field);
    return v.isNumber() && v.asNumber() == static_cast<double>(key);
  }

  // Unstated, record and list tables are settled inside the switch and return there. The three
  // schemes with integer keys break out of it to the shared walk below.
  void checkScheme(const std::string& name, const Loaded& t) {
    auto table = t.table.asTable();
    const std::string& field = t.head.keyField;
    switch (t.head.scheme) {
      case KeyScheme::Unstated:
        problem(name, "the head states no key scheme");
        return;
      case KeyScheme::Record:
        // Keys that are not names are reported one by one, positional items once for the whole
        // record.
        for (const auto& [k, v] : table->fields())
          if (!k.isString()) problem(name, "a record has the non-name key " + k.toString());
        if (table->size() > 0) problem(name, "a record has positional items");
        return;
      case KeyScheme::List:
        if (!table->fields().empty()) problem(name, "a dense list has keys beyond 1.." + std::to_string(table->size()));
        {
          // A dense list holds rows, or only texts (lists of lines such as tip texts).
          bool texts = table->size() > 0;
          // A single item that is not a text makes the list count as one of rows, so in a mixed
          // list each text is then reported below. An empty list passes both ways.
          for (size_t i = 0; i < table->size(); ++i) texts = texts && table->items()[i].isString();
          if (texts) return;
        }
        for (size_t i = 0; i < table->size(); ++i)
          if (!table->items()[i].isTable()) problem(name, "item " + std::to_string(i + 1) + " is not a row");
        return;
      case KeyScheme::ById:
      case KeyScheme::ByGroup:
      case KeyScheme::Repeated:
        break;
    }
    table->forEach([&](const Key& k, const Value& v) {
      const std::string where = "key " + k.toString();
      if (!k.isInt()) {
        problem(name, where + ": keys of this table are integers");
        return;
      }
      // A table by id without a key field may map ids to plain values (texts).
      if (!v.isTable()) {
        // A plain value has no field that could repeat the key, so it passes only in a table by id
        // whose head names no key field.
        if (t.head.scheme != KeyScheme::ById || !field.empty()) problem(name, where + ": not a row");
        return;
      }
      const int64_t key = k.asInt();
      if (t.head.scheme == KeyScheme::ById) {
        // With a key field stated, a row under key 12 whose field says 11 is reported.
        if (!field.empty() && !repeats(v, field, key)) problem(name, where + ": the row's " + field + " is not its key");
      } else if (t.head.scheme == KeyScheme::ByGroup) {
        auto group = v.asTable();
        // An empty group is as wrong as one with stray keys. The return skips the row tests, which
        // rely on the items being the whole group.
        if (!group->fields().empty() || group->size() == 0) {
          problem(name, where + ": a group must be a dense list of rows 1..n");
          return;
        }
        for (size_t i = 0; i < group->size(); ++i) {
          const Value& row = group->items()[i];
          // In a group the field repeats the group's id and not the row's place, so every row of
          // group 7 holds 7.
          if (!row.isTable()) problem(name, where + ", item " + std::to_string(i + 1) + ": not a row");
          else if (!field.empty() && !repeats(row, field, key))
            problem(name, where + ", item " + std::to_string(i + 1) + ": the row's " + field + " is not the group");
        }
      } else {
        int64_t shared = 0, place = 0;
        // A row passes in two ways: its field equals the key itself, or it equals the shared key
        // split out of the key, with a place above 0. If the head names no key field there is
        // nothing to compare and the row passes.
        bool plain = !field.empty() && repeats(v, field, key);
        if (!plain && !field.empty() &&
            !(core::tables::splitRepeatedKey(key, shared, place) && place > 0 && repeats(v, field, shared)))
          problem(name, where + ": neither the key nor its shared key is the row's " + field);
      }
    });
  }

  // The number in the name fixes the range of keys: AttributeData2 holds 20000000 to 29999999.
  // attributeRowExists picks the table by the same division, so a row in the wrong table would not
  // be found by its id. Both must change together.
  void checkAttributeTable(const std::string& name, const Loaded& t) {
    const std::string number = name.substr(std::string("AttributeData").size());
    if (number.empty() || !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      problem(name, "an attribute table is named AttributeData<number>");
      return;
    }
    const int64_t tableNumber = std::stoll(number);
    t.table.asTable()->forEach([&](const Key& k, const Value& v) {
      if (!k.isInt() || k.asInt() / 10000000 != tableNumber) {
        problem(name, "key " + k.toString() + " belongs to another attribute table");
        return;
      }
      v.asTable()->forEach([&](const Key& f, const Value& x) {
        if (!f.isString() || !x.isInt()) problem(name, "key " + k.toString() + ": field " + f.toString() + " is not a whole number");
      });
    });
  }

  // Id 20000015 is looked for in AttributeData2. Here a table that did not load means the row does
  // not exist, unlike in rowExists.
  bool attributeRowExists(int64_t id) const {
    auto it = tables_.find("AttributeData" + std::to_string(id / 10000000));
    return it != tables_.end() && it->second.table.get(id).isTable();
  }

  // Resolves directly or, with the profession filled in, for every profession.
  bool attributeResolves(int64_t id) const {
    if (attributeRowExists(id)) return true;
    // The professions are 1, 2 and 4, and the number may be added at the thousands, the ten
    // thousands or the units. For id 20000000 and profession 2 the candidates are 20002000,
    // 20020000 and 20000002. One hit is enough for a profession, but a profession with none fails
    // the id.
    for (int64_t p : {1, 2, 4}) {
      bool any = false;
      for (int64_t c : {id + p * 1000, id + p * 10000, id + p}) any = any || attributeRowExists(c);
      if (!any) return false;
    }
    return true;
  }

  bool rowExists(const std::string& target, int64_t id, Resolve how) const {
    auto it = tables_.find(target);
    if (it == tables_.end()) return true;  // the table does not ship: nothing to name
    const Value& t = it->second.table;
    // Anything but nil counts as a row, so tables that map ids to plain texts can be named too.
    auto has = [&](int64_t k) { return !t.get(k).isNil(); };
    switch (how) {
      case Resolve::Row: return has(id);
      case Resolve::Frame: return has(id) || has(frameFamily(id));
      // Effect 12345 passes with a row 12345 or a row 123.
      case Resolve::Effect: return has(id) || has(id / 100);
      // Feature 1234 passes with a row 1234 or its head's row 1200.
      case Resolve::Feature: return has(id) || has(id / 100 * 100);
      // 999999 passes without a lookup, while 1000000 needs its row.
      case Resolve::Item: return id < kFirstRealItem || has(id);
      case Resolve::Task: {
        auto client = tables_.find("ClientTask");
        // ClientTask is a second source only if it loaded; without it the task must be in
        // TaskData.
        return !t.get("tasks").get(id).isNil() || (client != tables_.end() && !client->second.table.get(id).isNil());
      }
    }
    return false;
  }

  void reference(const std::string& name, const std::string& where, int64_t id, const char* target, Resolve how) {
    // Callers hand over ids as they find them; the test for a positive id here is what keeps
    // unused entries of 0 out of the report.
    if (id > 0 && !rowExists(target, id, how)) problem(name, where + ": no row " + std::to_string(id) + " in " + target);
  }

  // Every integer a field names, itself or as the elements of its list.
  static std::vector<int64_t> idsOf(const Value& x) {
    // A list gives only its positional whole numbers. Tables nested in it are not opened here, as
    // the walk in checkReferences reaches them by itself.
    std::vector<int64_t> out;
    if (x.isInt()) out.push_back(x.asInt());
    if (auto t = x.asTable())
      for (const Value& e : t->items())
        if (e.isInt()) out.push_back(e.asInt());
    return out;
  }

  void checkReferences(const std::string& name, const Value& table) {
    // Held in a std::function so that the lambda can call itself. It goes down to every depth, and
    // the path grows with it, as in "key 12", "key 12.3", "key 12.3.req_id".
    std::function<void(const Value&, const std::string&)> walk = [&](const Value& v, const std::string& path) {
      auto t = v.asTable();
      if (!t) return;
      checkCells(name, v, path);
      t->forEach([&](const Key& k, const Value& x) {
        const std::string here = path.empty() ? "key " + k.toString() : path + "." + k.toString();
        if (k.isString() && x.isInt()) {
          // Attribute ids have a path of their own because the id itself picks the table and a
          // profession may have to be filled in, which a kReferences entry cannot express.
          for (const char* f : kAttributeFields)
            if (k.asString() == f && x.asInt() > 0 && !attributeResolves(x.asInt()))
              problem(name, here + ": no attribute set " + x.toText());
        }
        if (k.isString() && (x.isInt() || x.isTable())) {
          for (const Reference& r : kReferences) {
            // The first character of "" is the terminating zero, so an entry with an empty table
            // name applies in every table.
            if (k.asString() != r.field || (*r.table && name != r.table)) continue;
            for (int64_t id : idsOf(x)) reference(name, here, id, r.target, r.resolve);
          }
        }
        if (x.isString()) checkLinks(name, here, x.asString());
        walk(x, here);
      });
    };
    walk(table, "");
    // These four tables hold ids or positions whose meaning depends on their surroundings, beyond
    // what matching field names can tell.
    if (name == "ActiveTeleport") checkTeleportLinks(table);
    if (name == "GetAndBuyTab") checkWayLists(table);
    if (name == "PortalData") checkExits(table);
    if (name == "MapData") checkMaps(table);
  }

  // Jump links of kind 1 ("@use,1,<teleport id>...") send the player through a
  // teleport; links of kind 3 open a feature's window, which SysLinkData routes.
  void checkLinks(const std::string& name, const std::string& where, const std::string& text) {
    // The 7 steps over "@use,1," and the digits are read up to the first other character, so
    // "@use,1,305,2" gives 305. No digits at all leave the id at 0, which is reported. The search
    // goes on past each match, so a text may hold several links.
    for (size_t at = text.find("@use,1,"); at != std::string::npos; at = text.find("@use,1,", at + 1)) {
      int64_t id = 0;
      size_t i = at + 7;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') id = id * 10 + (text[i++] - '0');
      if (id == 0) problem(name, where + ": a teleport link without a teleport id");
      else reference(name, where, id, "ActiveTeleport", Resolve::Row);
    }    // Kind 3 ("@use,3,<feature id>...") opens the window that serves the feature.
    for (size_t at = text.find("@use,3,"); at != std::string::npos; at = text.find("@use,3,", at + 1)) {
      int64_t id = 0;
      size_t i = at + 7;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') id = id * 10 + (text[i++] - '0');
      if (id == 0) problem(name, where + ": a window link without a feature id");
      else reference(name, where, id, "SysLinkData", Resolve::Feature);
    }
  }

  // {label:111,0,npc,map,x,y} talks to an NPC; {label:112,0,map,monster,x,y} fights.
  void checkTeleportLinks(const Value& table) {
    table.asTable()->forEach([&](const Key& k, const Value& row) {
      const std::string text = row.get("linktext").toText();
      if (text.empty() || text == "0") return;
      const std::string where = "key " + k.toString() + ".linktext";
      size_t open = text.find('{'), colon = text.find(':'), close = text.find('}');
      std::vector<int64_t> e;
      // Only what lies between the first colon and the first closing brace is split:
      // "{go:111,0,301,12,40,55}" gives 111, 0, 301, 12, 40, 55.
      if (open != std::string::npos && colon != std::string::npos && close != std::string::npos && colon < close) {
        std::stringstream parts(text.substr(colon + 1, close - colon - 1));
        std::string part;
        while (std::getline(parts, part, ',')) {
          try {
            e.push_back(std::stoll(part));
          } catch (...) {
            // A part that is no number empties the list, so the count of six below fails and one
            // message covers both faults.
            e.clear();
            break;
          }
        }
      }
      if (e.size() != 6) {
        problem("ActiveTeleport", where + ": not a link of six numbers");
        return;
      }
      if (e[0] == 111) {
        // In "{go:111,0,301,12,40,55}" the NPC is 301 and the map 12. Kind 112 has the map in the
        // first of these two places and the monster in the second.
        reference("ActiveTeleport", where, e[2], "NpcData", Resolve::Row);
        reference("ActiveTeleport", where, e[3], "MapData", Resolve::Row);
      } else if (e[0] == 112) {
        reference("ActiveTeleport", where, e[2], "MapData", Resolve::Row);
        reference("ActiveTeleport", where, e[3], "MonsterTypeData", Resolve::Row);
      } else {
        problem("ActiveTeleport", where + ": unknown link kind " + std::to_string(e[0]));
      }
    });
  }

  // Offers name quick-buy rows; ways of link type 2 name activity teleports.
  void checkWayLists(const Value& table) {
    table.asTable()->forEach([&](const Key& k, const Value& row) {
      const std::string key = "key " + k.toString();
      // The offers stand under key 1 of buyType, as the ways do under key 1 of getType. A row
      // without such a list has nothing to test.
      if (auto offers = row.get("buyType").get(1).asTable())
        for (size_t i = 0; i < offers->size(); ++i)
          reference("GetAndBuyTab", key + ".buyType.1." + std::to_string(i + 1) + ".id", offers->items()[i].get("id").asInt(),
                    "QuickBuyData", Resolve::Row);
      if (auto ways = row.get("getType").get(1).asTable())
        for (size_t i = 0; i < ways->size(); ++i) {
          const Value& way = ways->items()[i];
          // What linkValue names depends on the linkType beside it, so it cannot be an entry of
          // kReferences.
          if (way.get("linkType").asInt() == 2)
            reference("GetAndBuyTab", key + ".getType.1." + std::to_string(i + 1) + ".linkValue",
                      way.get("linkValue").asInt(), "ActiveTeleport", Resolve::Row);
        }
    });
  }

  // ---- cells on the maps' layouts ----

  // The walkable test of a map's layout record; nullptr when the map or its
  // layout is missing (reported by checkMaps).
  const Value* layoutOf(int64_t mapId) {
    auto maps = tables_.find("MapData");
    if (maps == tables_.end()) return nullptr;
    Value row = maps->second.table.get(mapId);
    if (!row.isTable()) return nullptr;
    // Maps can share a layout: with mapdoc 10, map 12 reads map/10.txt, and without the field it
    // reads map/12.txt.
    const std::string doc = row.get("mapdoc").isNil() ? std::to_string(mapId) : row.get("mapdoc").toText();
    auto it = layouts_.find(doc);
    // A nil entry marks a layout that could not be loaded, so its file is not read again and a
    // parse problem is reported only once.
    if (it != layouts_.end()) return it->second.isNil() ? nullptr : &it->second;
    Value layout;
    std::ifstream in(folder_ / "map" / (doc + ".txt"), std::ios::binary);
    if (in) {
      std::stringstream buf;
      buf << in.rdbuf();
      try {
        layout = core::tables::parseTable(buf.str(), "config/map/" + doc).value;
      } catch (const std::exception& e) {
        problem("map/" + doc, e.what());
      }
    }
    // The pointer leads into layouts_. A std::map leaves its elements in place when others are
    // added, so pointers given out earlier stay valid.
    return layout.isNil() ? (layouts_[doc] = Value(), nullptr) : &(layouts_[doc] = layout);
  }

  void cell(const std::string& name, const std::string& where, const Value& map, const Value& x, const Value& y) {
    if (!map.isNumber() || !x.isNumber() || !y.isNumber()) return;
    const Value* layout = layoutOf(map.asInt());
    // Silent, because an unknown map id and a missing layout are reported elsewhere; otherwise
    // every cell on such a map would repeat the message.
    if (!layout) return;
    const int64_t cx = x.asInt(), cy = y.asInt();
    // Coordinates count from 0 and the mask's lists from 1, with the row before the column: cell
    // 3,7 is entry 4 of mask row 8.
    Value v = layout->get("maskData").get(cy + 1).get(cx + 1);
    if (v.asInt() == 0)
      problem(name, where + ": cell " + std::to_string(cx) + "," + std::to_string(cy) + " is " +
                        (v.isNil() ? "outside" : "blocked on") + " map " + map.toText());
  }

  // A coordinate may be a list, of which only the first element is tested.
  static Value first(const Value& v) { return v.isTable() ? v.get(1) : v; }

  void checkCells(const std::string& name, const Value& row, const std::string& path) {
    if (name == "PortalData" || name == "MapData") return;  // their map is the key
    for (const CellFields& f : kCells) {
      Value map = row.get(f.map);
      // A row lacking the map or the x field does not use this combination. A missing y needs no
      // test here, as cell returns on anything that is not a number.
      if (map.isNil() || row.get(f.x).isNil()) continue;
      cell(name, path, map, first(row.get(f.x)), first(row.get(f.y)));
    }
  }

  void checkExits(const Value& table) {
    table.asTable()->forEach([&](const Key& k, const Value& entry) {
      if (!k.isInt()) return;
      auto visit = [&](const Value& exit, const std::string& where) {
        // An exit has two ends: where it stands, on the map that is the table's key, and where it
        // leads, on the map named by to_map.
        cell("PortalData", where, Value(static_cast<long long>(k.asInt())), exit.get("posx"), exit.get("posy"));
        cell("PortalData", where, exit.get("to_map"), exit.get("to_x"), exit.get("to_y"));
      };
      auto t = entry.asTable();
      if (!t) return;
      // An entry with no positional items is a single exit in itself; otherwise each item is an
      // exit and the path gains its place, as in "key 5.2".
      if (t->size() == 0) visit(entry, "key " + k.toString());
      for (size_t i = 0; i < t->size(); ++i) visit(t->items()[i], "key " + k.toString() + "." + std::to_string(i + 1));
    });
  }

  void checkMaps(const Value& table) {
    table.asTable()->forEach([&](const Key& k, const Value& row) {
      if (!k.isInt() || !row.isTable()) return;
      const std::string where = "key " + k.toString();
      // Every map's layout is asked for here, even if no other row names a cell on it, so a
      // missing one is sure to be noticed.
      if (!layoutOf(k.asInt())) {
        problem("MapData", where + ".mapdoc: no layout config/map/" + row.get("mapdoc").toText());
        return;
      }
      // These points lie on the row's own map, which is known only from the key, so checkCells
      // passes over MapData and they are tested here.
      if (auto points = row.get("relivepoint").asTable())
        for (size_t i = 0; i < points->size(); ++i)
          cell("MapData", where + ".relivepoint." + std::to_string(i + 1), Value(static_cast<long long>(k.asInt())),
               points->items()[i].get("posx"), points->items()[i].get("posy"));
    });
  }

  std::filesystem::path folder_;
  // Keyed by the layout's document and not by map id, so maps that share one read it once. Entries
  // must not be erased while a pointer from layoutOf is in use.
  std::map<std::string, Value> layouts_;
  Report& report_;
  // Ordered by name, which makes run visit the tables in the same order each time.
  std::map<std::string, Loaded> tables_;
};

}  // namespace

// The report is declared before the checker that refers to it. The steps must keep this order,
// since run and named both work on what load stored.
Report checkFolder(const std::filesystem::path& folder, const std::vector<NamedRow>& named) {
  Report report;
  Checker checker(report);
  checker.load(folder);
  checker.run();
  checker.named(named);
  return report;
}

// Gives one line for each problem and an empty string when there are none; the count of tables is
// left out.
std::string describe(const Report& report) {
  std::string out;
  for (const Problem& p : report.problems) out += p.table + ": " + p.message + "\n";
  return out;
}

}  // namespace tablecheck
