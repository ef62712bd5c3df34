#include "tools/artgen/ArtGen.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "tools/artgen/ArtWriter.h"
#include "tools/artgen/InterfaceArt.h"
#include "tools/artgen/SourceFiles.h"

namespace artgen {

namespace fs = std::filesystem;

namespace {

// The monsters' looks: a look's kind comes from the name of its first
// monster, and a look most of whose monsters are bosses is drawn as a boss.
std::vector<ModelLook> monsterLooks(const fs::path& table) {
  struct Look {
    std::string firstName;
    int bosses = 0, all = 0;
  };
  std::map<long long, Look> looks;
  for (const auto& [id, row] : tableRows(table)) {
    const long long look = row.get("look").asInt(0);
    if (look <= 0) continue;
    Look& l = looks[look];
    if (l.all++ == 0) l.firstName = textOf(row.get("name"));
    if (row.get("type").asInt(1) >= 3) ++l.bosses;
  }
  std::vector<ModelLook> out;
  for (const auto& [look, l] : looks) {
    ModelLook s{look, creatureOfName(l.firstName), l.bosses * 2 > l.all, colourOf(look)};
    if (s.boss) s.colour = mix(s.colour, {150, 30, 80, 255}, 0.5);
    out.push_back(s);
  }
  return out;
}

// The looks the NPC table names: townsfolk in a colour of their own each, so
// the blacksmith and the teleporter are not drawn alike.
std::vector<ModelLook> npcLooks(const fs::path& table) {
  std::set<long long> looks;
  for (const auto& [id, row] : tableRows(table))
    if (const long long look = row.get("look").asInt(0); look > 100000) looks.insert(look);
  std::vector<ModelLook> out;
  for (long long look : looks) out.push_back({look, Figure::Npc, false, colourOf(look)});
  return out;
}

// The profession of the items that wear each look (prof_require of the item
// rows by their animation); a look two professions share has none.
std::map<long long, int> professionsOfLooks(const fs::path& itemTable) {
  std::map<long long, int> jobs;
  for (const auto& [id, row] : tableRows(itemTable)) {
    const long long look = row.get("animation").asInt(0);
    if (look <= 0) continue;
    const int job = static_cast<int>(row.get("prof_require").asInt(0));
    auto [it, added] = jobs.try_emplace(look, job);
    if (!added && it->second != job) it->second = 0;
  }
  return jobs;
}

// The player bodies and weapons of the model tables: each dress row is drawn
// for both sexes (its body models are the look plus the sex digit) in its
// profession's dress, each weapon row as its profession's weapon; the bare
// body (no dress worn) by sex.
void playerLooks(const ArtSources& sources, std::vector<ModelLook>& m) {
  const fs::path config = sources.res / "config";
  const std::map<long long, int> jobs = professionsOfLooks(config / "ItemTypeData.txt");
  auto jobOf = [&](long long look) {
    auto it = jobs.find(look);
    return it == jobs.end() ? 0 : it->second;
  };
  for (int sex : {1, 2}) m.push_back(bodyLook(2010000, 0, sex));
  for (const auto& [id, row] : tableRows(config / "dress.txt")) {
    const long long look = row.get("res_id").asInt(id);
    for (int sex : {1, 2}) m.push_back(bodyLook(look, jobOf(look), sex));
  }
  for (const auto& [id, row] : tableRows(config / "arms_model.txt")) {
    const long long look = row.get("res_id").asInt(id);
    m.push_back(weaponLook(look, jobOf(look)));
  }
}

}  // namespace

ArtSources defaultSources() {
  const fs::path root = ARTGEN_SOURCE_DIR;
  return {root / "res", root / "tools" / "artgen" / "names.txt"};
}

Catalogue interfaceCatalogue(const ArtSources& sources) {
  Catalogue c;
  c.addSkins(sources.res / "ui");
  c.addNamingTable(sources.namingTable);
  c.addItems(sources.res / "config" / "ItemTypeData.txt");
  c.addSkills(sources.res / "config" / "MagicTypeData.txt");
  c.addMonsterHeads(sources.res / "config" / "MonsterTypeData.txt");
  c.addActivityIcons(sources.res / "config" / "ActivityShowData.txt");
  c.addGuideHeads(sources.res / "config" / "shenzhilingyu.txt");
  return c;
}

std::vector<ModelLook> modelLooks(const ArtSources& sources) {
  std::vector<ModelLook> m;
  for (long long id : {100101LL, 100102LL, 100201LL, 100202LL, 100401LL, 100402LL})
    m.push_back({id, Figure::Player, false, playerColour(id)});
  playerLooks(sources, m);
  // The stand-ins of each kind, then the monster table's looks.
  m.push_back({500101, Figure::Beast, false, colourOf(500101)});
  m.push_back({500201, Figure::Insect, false, colourOf(500201)});
  m.push_back({500301, Figure::Undead, false, colourOf(500301)});
  m.push_back({500401, Figure::Humanoid, false, colourOf(500401)});
  m.push_back({600101, Figure::Npc, false, colourOf(600101)});
  m.push_back({700101, Figure::Npc, false, colourOf(700101)});
  for (const ModelLook& s : monsterLooks(sources.res / "config" / "MonsterTypeData.txt")) m.push_back(s);
  for (const ModelLook& s : npcLooks(sources.res / "config" / "NpcData.txt")) m.push_back(s);
  // The spirits that float beside a player, by their levels' looks, and the
  // killer god's figure over a possessed player.
  for (const auto& [level, row] : tableRows(sources.res / "config" / "GoldghostData.txt"))
    if (const long long look = row.get("lookID").asInt(0); look > 0)
      m.push_back({look, Figure::Humanoid, false, colourOf(look)});
  m.push_back({6001, Figure::Undead, true, {150, 40, 200, 255}});
  // The holy armour's summoned azure dragon, shown beside the player in its skill showcase.
  m.push_back({5009001, Figure::Beast, true, {60, 140, 230, 255}});
  for (long long id : {1001001LL, 110101LL, 110201LL, 110401LL}) m.push_back({id, Figure::Weapon, false, colourOf(id)});
  for (long long id : {30001LL, 30002LL, 30003LL, 30004LL, 30005LL}) m.push_back({id, Figure::Wing, false, colourOf(id)});
  for (long long id : {2010991LL, 2010992LL}) m.push_back({id, Figure::Shadow, false, {0, 0, 0, 110}});
  // The hot-blood page's two-piece set figure: its body and weapon by sex.
  for (long long id : {1020591LL, 1020592LL}) m.push_back({id, Figure::Player, false, colourOf(id)});
  for (long long id : {1010591LL, 1010592LL}) m.push_back({id, Figure::Weapon, false, colourOf(id)});
  return m;
}

const std::vector<int>& ringEffects() {
  static const std::vector<int> e = {79863, 99993, 99973, 79966, 79985,
                                     79911, 79912, 79913, 79914, 79915};  // the dragon seals' footprints
  return e;
}
const std::vector<int>& burstEffects() {
  // The effects the scene, the main screen and the windows play by id.
  static const std::vector<int> e = {100091, 99911, 99984, 99972, 99986, 100032, 100092, 100901, 300112, 79883, 79971, 79972, 79982, 79983, 99887, 99892, 99908, 99909, 99925, 99926, 99927, 99939, 99976, 99983, 99987, 99992, 99997, 99998, 99999,
                                     79941, 79942, 79943, 79944, 79945, 79946,  // the holiday dice's faces
                                     79940,                                     // the dice board's rolling die
                                     99841,                                     // the boss gifts' selection
                                     99842, 99843, 99844, 99845, 99846, 99847,  // the six holy spirits
                                     99827,                                     // the collection bar's glow
                                     99875, 9001,                               // the login days' glow and shown effect
                                     79921, 79922, 79923, 79924, 79925,         // the dragon seals rising in their window
                                     99902, 99903, 99904, 99905, 99906,         // the aptitude page's burst, decorations and points
                                     99915, 99916,   // the prayer altars' prayers
                                     99934, 400005, 400006,   // the hot-blood page's success, set glow and sparks
                                     99954, 99955, 99956, 99957, 99958, 99959,   // the combo page's glows and step marks
                                     99868, 99880,   // the reincarnation pages' selections
                                     100008101, 100008102, 100008103, 100008104,  // the phantoms' looks
                                     100008105, 100008106, 100008107, 102010050,  // and the phantom skin's
                                     100030001, 100030002, 100030003, 100030004, 100030005,  // the soul artifacts' models
                                     // the runes' quality effects, by quality and rune type
                                     100006131, 100006132, 100006133, 100006141, 100006142, 100006143, 100006151, 100006152,
                                     100006153, 100006161, 100006162, 100006163, 100006171, 100006172, 100006173,
                                     // Equipment and growth pages, second round (B): the soul level's looks
                                     100037501, 100037502, 100037503, 100037504, 100037505, 100037506, 100037507,
                                     100037508, 100037509, 100037510,
                                     // Character pages, last round: the titles' looks
                                     1, 2, 3, 4};
  return e;
}

std::vector<std::string> generateAll(const std::string& root, const ArtSources& sources) {
  ArtWriter out(root);
  std::ostringstream models;
  models << "-- Frame records of the generated models: scale in percent, the head's\n"
            "-- height above the feet in pixels (names and titles sit above it) and,\n"
            "-- per action, the seconds per frame, the file count and the first and\n"
            "-- last frame of each stored direction.\n-- workbook: ModelFrameData\n-- keys: id id\n{\n";
  // A look the table names twice (a monster dressed as a player) is drawn once, by its first row.
  std::set<long long> drawn;
  for (const ModelLook& s : modelLooks(sources))
    if (drawn.insert(s.id).second) writeModel(out, s, models);
  models << "}\n";
  out.text("config/ModelFrameData.txt", models.str());
  for (int id : ringEffects()) writeEffect(out, id, true);
  for (int id : burstEffects()) writeEffect(out, id, false);
  writeShowcaseFigures(out);
  writeSceneSkins(out);
  writeTiles(out);
  writeMapThumbnails(out, sources.res / "config" / "map");
  for (const UiPicture& pic : interfaceCatalogue(sources).pictures()) {
    if (out.has(pic.name)) continue;  // the scene's own skins are drawn above
    Painter p(pic.w, pic.h);
    drawInterfacePicture(p, pic);
    out.picture(pic.name, p);
  }
  return out.files();
}

std::vector<std::string> uncoveredNames(const fs::path& res, const fs::path& src,
                                        const std::vector<std::string>& generated) {
  std::set<std::string> referenced;
  std::vector<fs::path> files;
  for (const fs::path& dir : {res / "ui", src})
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    const auto ext = f.extension();
    if (ext == ".ui") {
      for (const auto& n : namesInSkin(readAll(f))) referenced.insert(n);
    } else if (ext == ".cpp" || ext == ".h") {
      for (const auto& n : namesInSource(readAll(f))) referenced.insert(n);
    }
  }
  const std::set<std::string> have(generated.begin(), generated.end());
  std::vector<std::string> missing;
  static const std::regex format("%(l{0,2}d|s)");
  for (const std::string& name : referenced) {
    if (have.count(name)) continue;
    if (name.find('%') != std::string::npos) {
      // A pattern: covered when some generated file is one of its names.
      std::string escaped = std::regex_replace(name, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
      const std::regex pattern(std::regex_replace(escaped, format, "[A-Za-z0-9_]+"));
      if (std::any_of(have.begin(), have.end(), [&](const std::string& f) { return std::regex_match(f, pattern); }))
        continue;
    }
    missing.push_back(name);
  }
  return missing;
}

}  // namespace artgen
