// The starter world as it ships: maps compiled from their ASCII sources, and
// the content read through the getters the scene and the world server use.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <unistd.h>

#include "config/EquipGrowthData.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/ModelData.h"
#include "config/PetMountData.h"
#include "config/WorldData.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TableParser.h"
#include "platform/native/MapData.h"
#include "tools/mapconv/MapFiles.h"

using core::Value;

namespace {

std::string readFile(const std::filesystem::path& p) {
  std::stringstream buf;
  buf << std::ifstream(p, std::ios::binary).rdbuf();
  return buf.str();
}

class StarterWorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = ConfigManager::tableRoot();
    ConfigManager::setTableRoot(res_ / "config");
    core::Runtime::rebuild();
    ConfigManager::preloadDefaults();
  }
  void TearDown() override {
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(previous_);
  }
  // The compiled grid of a scene's map.
  std::shared_ptr<cc::MapData> grid(int64_t mapId) {
    return cc::MapData::loadFile(res_ / "map" / (ConfigManager::getScene(mapId)["mapdoc"].toText() + ".m"));
  }
  const std::filesystem::path res_ = std::filesystem::path(CLIENT_RES_DIR);
  std::filesystem::path previous_;
};

}  // namespace

TEST_F(StarterWorldTest, ShippedMapsAreTheCompiledSources) {
  auto out = std::filesystem::temp_directory_path() / ("client_maps_" + std::to_string(::getpid()));
  std::filesystem::remove_all(out);
  int maps = 0;
  for (const auto& entry : std::filesystem::directory_iterator(res_ / "mapsrc")) {
    const std::string id = entry.path().stem().string();
    SCOPED_TRACE(id);
    mapconv::compileAsciiFile(entry.path().string(), out.string());
    EXPECT_EQ(readFile(out / "config" / "map" / (id + ".txt")), readFile(res_ / "config" / "map" / (id + ".txt")));
    EXPECT_EQ(readFile(out / "map" / (id + ".m")), readFile(res_ / "map" / (id + ".m")));
    // The layout and the grid agree cell by cell.
    Value layout = core::tables::parseTable(readFile(res_ / "config" / "map" / (id + ".txt")), id).value;
    auto g = cc::MapData::loadFile(res_ / "map" / (id + ".m"));
    ASSERT_EQ(layout["mapWidth"].asInt(), g->width());
    ASSERT_EQ(layout["mapHeight"].asInt(), g->height());
    for (int y = 0; y < g->height(); ++y)
      for (int x = 0; x < g->width(); ++x) ASSERT_EQ(layout["maskData"][y + 1][x + 1].asInt(), g->getData(x, y)) << x << "," << y;
    ++maps;
  }
  EXPECT_EQ(maps, 12);
  std::filesystem::remove_all(out);
}

TEST_F(StarterWorldTest, TownFieldInstanceAndArena) {
  // The maps with layouts of their own (the town, the field, the cave, the arena, the personal-boss lair, the tower, the ring dungeon, a
  // material and the experience dungeon, the siege's royal city, the sky-book hall, the timed activities' open field with its
  // safe camp); every other map (boss grounds, dungeon
  // floors) reads one of them.
  Value maps = ConfigManager::getScene();
  std::set<int64_t> ids, layouts;
  for (const core::Key& k : maps.asTable()->sortedKeys()) {
    const int64_t doc = maps[k]["mapdoc"].asInt();
    if (doc == k.asInt()) ids.insert(k.asInt());
    layouts.insert(doc);
  }
  EXPECT_EQ(ids, (std::set<int64_t>{101, 102, 200, 201, 206, 410, 420, 505, 1951, 1961, 1981, 44501}));
  EXPECT_EQ(layouts, ids);

  // The town: a safe zone (mask value 4 at the marked corners), NPCs with a line and a function, an exit.
  Value region = ConfigManager::getRegionData(101);
  auto town = grid(101);
  Value points = region["effect_point"];
  for (size_t i = 1; i + 1 <= points.size(); i += 2)
    EXPECT_EQ(town->getData(int(points[int64_t(i)].asInt()), int(points[int64_t(i + 1)].asInt())), 4);
  Value npcs = ConfigManager::getMapNpc(101);
  ASSERT_TRUE(npcs.isTable());
  EXPECT_GE(npcs.asTable()->countFields(), 4u);
  npcs.asTable()->forEach([&](const core::Key& id, const Value& npc) {
    EXPECT_FALSE(npc["talk"].asString().empty()) << id.toString();
    EXPECT_FALSE(npc["func"].asString().empty()) << id.toString();
    EXPECT_TRUE(town->isTileCanWalk(int(npc["posx"].asInt()), int(npc["posy"].asInt()))) << id.toString();
    EXPECT_TRUE(ConfigManager::getFrame(npc["look"].asInt()).isTable()) << id.toString();
  });
  int exits = 0;
  config::forEachExit(ConfigManager::getMapExit(101), [&](const Value& e) {
    ++exits;
    EXPECT_TRUE(ConfigManager::getScene(e["to_map"]).isTable());
  });
  EXPECT_EQ(exits, 1);
  // NPC 10101 stands in for NPC ids without a row; the instance's exit NPC is 20301.
  EXPECT_TRUE(ConfigManager::getNpc(10101).isTable());
  EXPECT_EQ(ConfigManager::getNpc(20301)["map_id"].asInt(), 201);

  // The field: normal, elite and boss monsters, gatherables, a trap.
  std::set<int64_t> kinds;
  ConfigManager::getConfig("MonsterGeneratorData").asTable()->forEach([&](const core::Key&, const Value& g) {
    if (g["map_id"].asInt() == 102) kinds.insert(ConfigManager::getMonster(g["monster_id"])["type"].asInt());
  });
  EXPECT_EQ(kinds, (std::set<int64_t>{1, 2, 3}));
  EXPECT_TRUE(ConfigManager::getInteractiveGeneratorData(1000002).isTable());  // herbs
  EXPECT_TRUE(ConfigManager::getConfig("TrapGeneratorData", 102001).isTable());
  EXPECT_TRUE(ConfigManager::getMiniMapBoss(102).isTable());
  EXPECT_EQ(ConfigManager::getScene(201)["type"].asInt(), 2);
  EXPECT_EQ(ConfigManager::getScene(505)["name"].asString(), "演武场");
}

TEST_F(StarterWorldTest, SkillsOfEveryProfessionAndItemsOfEverySlot) {
  for (int profession : {1, 2, 4}) {
    Value rows = ConfigManager::getConfig("UserMagicData", profession);
    ASSERT_GT(rows.size(), 0u) << profession;
    std::set<int64_t> skills;
    for (const Value& row : rows.asTable()->items()) skills.insert(row["magic_type"].asInt());
    EXPECT_GE(skills.size(), 3u);
    for (int64_t skill : skills) {
      EXPECT_TRUE(ConfigManager::getSkill(skill).isTable()) << skill;
      EXPECT_TRUE(ConfigManager::getSkillData(skill, 1).isTable()) << skill;
      EXPECT_GT(ConfigManager::getUserSkillData(profession, skill).asTable()->countFields(), 0u) << skill;
    }
    for (int slot : {1, 2, 3, 5, 6, 7, 8, 10}) {
      const int tail = profession == 1 ? 1 : profession == 2 ? 4 : 7;
      Value piece = ConfigManager::getItemData(1000000 + slot * 1000 + 10 + tail);
      ASSERT_TRUE(piece.isTable()) << "slot " << slot << " profession " << profession;
      EXPECT_EQ(piece["prof_require"].asInt(), profession);
    }
  }
  // Every kind of item the bag sorts by.
  std::set<int64_t> kinds;
  ConfigManager::getConfig("ItemTypeData").asTable()->forEach([&](const core::Key& k, const Value&) {
    kinds.insert(config::ItemTypeId{k.asInt()}.major());
  });
  for (int kind : {0, 1, 3, 4, 5, 6, 7}) EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST_F(StarterWorldTest, FamilyFallBacksOfTheShippedPresentationRows) {
  // A combo-strike model without a row of its own reads the tier-5 row of its profession and sex.
  EXPECT_TRUE(ConfigManager::getConfig("frame", 2050121).isNil());
  EXPECT_EQ(ConfigManager::getFrame(2050121), ConfigManager::getConfig("frame", 2050151));
  EXPECT_EQ(ConfigManager::getFrame(2050432), ConfigManager::getConfig("frame", 2050452));
  // Any other model id without a row reads the row of its thousands.
  EXPECT_EQ(ConfigManager::getFrame(5001003), ConfigManager::getConfig("frame", 5001000));
  // An effect id without a row reads the row of the id divided by 100.
  EXPECT_TRUE(ConfigManager::getConfig("effect", 310103).isNil());
  EXPECT_EQ(ConfigManager::getEffect(310103), ConfigManager::getConfig("effect", 3101));
  // A wing level of 0 is an empty record.
  Value none = ConfigManager::getWingConfig(0);
  EXPECT_TRUE(none.isTable() && none.asTable()->empty());
}

TEST_F(StarterWorldTest, ShippedFamilyTablesKeepTheirKeySchemes) {
  // Collection cards: pages of 12, 12, 16 and 12; a card's row from its item type's digits.
  const int64_t pages[][2] = {{1, 12}, {2, 12}, {3, 16}, {4, 12}};
  for (const auto& [page, cards] : pages) EXPECT_EQ(ConfigManager::getConfig("CollectionIdData", page).size(), size_t(cards));
  config::ItemTypeId card{4100316};
  Value row = ConfigManager::getConfig("CollectionIdData", card.cardPage())[card.cardIndex()];
  EXPECT_EQ(row["itemtype"].asInt(), 4100316);
  EXPECT_EQ(row["id"].asInt(), 316);
  ConfigManager::setServerDaysSource([] { return ConfigManager::ServerDays{8, 0, 0}; });
  Value prayers = ConfigManager::getCollectionQifuData();
  ASSERT_EQ(prayers.size(), 10u);
  EXPECT_EQ(prayers[1]["id"].asInt(), 20001);
  EXPECT_EQ(prayers[10]["id"].asInt(), 20010);

  // Combo skills: levels 1, 11 ... 141 per profession.
  ConfigManager::setProfessionSource([] { return 2; });
  struct Combo {
    int64_t comboLevel, level;  // level 0: nothing
  };
  for (const Combo& c : {Combo{10, 1}, Combo{11, 11}, Combo{200, 141}, Combo{0, 0}})
    EXPECT_EQ(ConfigManager::getMagicDataByLevel(c.comboLevel)["level"].asInt(), c.level) << c.comboLevel;
  // Hero skills: two rows per hero type under the keys t and t * 1000000 + t.
  EXPECT_EQ(ConfigManager::getConfig("HeroMagicData", 2)["hero_type"].asInt(), 2);
  EXPECT_EQ(ConfigManager::getConfig("HeroMagicData", 2000002)["hero_type"].asInt(), 2);
  EXPECT_NE(ConfigManager::getConfig("HeroMagicData", 2)["magic_type"], ConfigManager::getConfig("HeroMagicData", 2000002)["magic_type"]);

  // Mount levels: level 11 (tier 2, star 0) already shows the tier-2 look; every look can be ridden.
  EXPECT_EQ(ConfigManager::getHorseConfig(11)["stage"].asInt(), 2);
  EXPECT_EQ(ConfigManager::getHorseConfig(11)["skin_id"], ConfigManager::getHorseConfig(12)["skin_id"]);
  EXPECT_NE(ConfigManager::getHorseConfig(10)["skin_id"], ConfigManager::getHorseConfig(11)["skin_id"]);
  ConfigManager::getConfig("AppearSkinData").asTable()->forEach([&](const core::Key& id, const Value& skin) {
    EXPECT_EQ(ConfigManager::getConfig("AppearanceData", Value(static_cast<long long>(id.asInt()))).size(), 6u) << id.toString();
    if (id.asInt() < 200) { EXPECT_TRUE(ConfigManager::getConfig("HorseRoleData", skin["skin"]).isTable()) << id.toString(); }
  });

  // Fight-soul slots: eighteen, the first open from the start, thresholds rising.
  int64_t last = -1;
  for (int64_t slot = 1; slot <= 18; ++slot) {
    Value s = ConfigManager::getConfig("FightSoulData", slot);
    ASSERT_TRUE(s.isTable()) << slot;
    EXPECT_GT(s["open_level"].asInt(), last);
    last = s["open_level"].asInt();
  }
  EXPECT_EQ(ConfigManager::getConfig("FightSoulData", 1)["open_level"].asInt(), 0);

  // Interactive generators of a map run from serial 001 without a gap.
  std::map<int64_t, std::set<int64_t>> serials;
  ConfigManager::getConfig("InteractiveGeneratorData").asTable()->forEach([&](const core::Key& k, const Value& g) {
    EXPECT_EQ(k.asInt() / 1000, g["map_id"].asInt());
    serials[k.asInt() / 1000].insert(k.asInt() % 1000);
  });
  for (const auto& [map, s] : serials) EXPECT_EQ(*s.rbegin(), int64_t(s.size())) << map;
}
