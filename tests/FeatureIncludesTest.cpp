// The rules of the game package's folders, checked on the sources' #include
// lines (the layer test holds the layers beneath; this one holds the rooms):
//
//   - nothing outside src/app/ includes src/app/: what game code needs of the
//     game object or the root scene comes through the kernel's interfaces
//     (core/GameHost.h), installed by the entry;
//   - the shared floor (mvc/, viewBase/, global/, tip/) includes no feature
//     folder: what it asks of a feature goes through a hook list or a slot the
//     floor declares and the feature fills (qvgame/mvc/Hooks.h);
//   - the bag, the scene and the HUD include other feature folders only where
//     they call that feature for its own job (the lists below);
//   - few pairs of feature folders include each other.
//
// An include is resolved as the compiler would find it (beside the including
// file, then from the repository root, then from src/).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the shared floor, under src/qvgame/.
const std::set<std::string> kFloor = {"mvc", "viewBase", "global", "tip"};

struct Include {
  std::string file;    // the including file, relative to the root
  int line = 0;
  std::string target;  // the included file, relative to the root
  std::string text() const { return file + ":" + std::to_string(line) + " includes " + target; }
};

std::optional<std::string> resolve(const fs::path& root, const fs::path& includer, const std::string& spelled, bool quoted) {
  std::vector<fs::path> bases;
  if (quoted) bases.push_back(includer.parent_path());
  bases.push_back(root);
  bases.push_back(root / "src");
  for (const fs::path& base : bases) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(base / spelled, ec);
    if (ec || !fs::is_regular_file(p)) continue;
    fs::path rel = p.lexically_relative(root);
    if (rel.empty() || *rel.begin() == "..") return std::nullopt;
    return rel.generic_string();
  }
  return std::nullopt;
}

// Every include of ours in the sources under platform/ and src/.
std::vector<Include> scan(const fs::path& rootIn) {
  const fs::path root = fs::canonical(rootIn);
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  for (const char* top : {"platform", "src"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inc") continue;
      const std::string rel = entry.path().lexically_relative(root).generic_string();
      std::ifstream in(entry.path());
      std::string line;
      int n = 0;
      while (std::getline(in, line)) {
        ++n;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        if (std::optional<std::string> target = resolve(root, entry.path(), m[2], m[1] == "\""))
          out.push_back({rel, n, *target});
      }
    }
  }
  return out;
}

// The folder of the game package a file lies in ("bag" for
// src/qvgame/bag/view/BagView.cpp), or "" for a file elsewhere or at the
// package's top (the module table).
std::string folderOf(const std::string& rel) {
  static const std::string prefix = "src/qvgame/";
  if (rel.rfind(prefix, 0) != 0) return "";
  const size_t slash = rel.find('/', prefix.size());
  if (slash == std::string::npos) return "";
  return rel.substr(prefix.size(), slash - prefix.size());
}

bool isFeature(const std::string& folder) { return !folder.empty() && !kFloor.count(folder); }

bool under(const std::string& rel, const char* prefix) { return rel.rfind(prefix, 0) == 0; }

std::vector<std::string> appBreaches(const std::vector<Include>& all) {
  std::vector<std::string> out;
  for (const Include& i : all)
    if (under(i.target, "src/app/") && !under(i.file, "src/app/")) out.push_back(i.text());
  return out;
}

std::vector<std::string> floorBreaches(const std::vector<Include>& all) {
  std::vector<std::string> out;
  for (const Include& i : all)
    if (kFloor.count(folderOf(i.file)) && isFeature(folderOf(i.target))) out.push_back(i.text());
  return out;
}

// The feature folders each host folder includes, beyond itself.
std::map<std::string, std::set<std::string>> reaches(const std::vector<Include>& all) {
  std::map<std::string, std::set<std::string>> out;
  for (const Include& i : all) {
    const std::string from = folderOf(i.file), to = folderOf(i.target);
    if (isFeature(from) && isFeature(to) && from != to) out[from].insert(to);
  }
  return out;
}

std::set<std::pair<std::string, std::string>> mutualPairs(const std::vector<Include>& all) {
  const auto r = reaches(all);
  std::set<std::pair<std::string, std::string>> out;
  for (const auto& [a, tos] : r)
    for (const std::string& b : tos)
      if (a < b && r.count(b) && r.at(b).count(a)) out.insert({a, b});
  return out;
}

// A small tree of the same shape, written into a temporary folder.
class FeatureIncludesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("feature_includes_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* f : {"src/app/GameMode.h", "src/core/GameHost.h", "src/qvgame/ModuleDefine.h", "src/qvgame/mvc/Hooks.h",
                          "src/qvgame/global/GlobalController.h", "src/qvgame/bag/BagController.h",
                          "src/qvgame/wing/WingController.h", "src/qvgame/wing/view/WingView.h"})
      write(f, "#pragma once\n");
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  fs::path root_;
};

TEST_F(FeatureIncludesFixture, EachRuleFindsItsBreachWhateverTheSpelling) {
  write("src/qvgame/wing/A.cpp", "#include \"app/GameMode.h\"\n#include \"core/GameHost.h\"\n");
  write("src/qvgame/wing/view/B.cpp", "#include \"../../../app/GameMode.h\"\n");
  write("src/app/C.cpp", "#include \"app/GameMode.h\"\n#include \"qvgame/wing/WingController.h\"\n");
  write("src/qvgame/global/D.cpp", "#include <qvgame/bag/BagController.h>\n#include \"qvgame/mvc/Hooks.h\"\n#include \"qvgame/ModuleDefine.h\"\n");
  write("src/qvgame/tip/E.cpp", "#include \"../wing/view/WingView.h\"\n// #include \"qvgame/bag/BagController.h\"\n");
  const std::vector<Include> all = scan(root_);
  EXPECT_EQ(appBreaches(all), (std::vector<std::string>{"src/qvgame/wing/A.cpp:1 includes src/app/GameMode.h",
                                                        "src/qvgame/wing/view/B.cpp:1 includes src/app/GameMode.h"}));
  std::vector<std::string> floor = floorBreaches(all);
  std::sort(floor.begin(), floor.end());
  EXPECT_EQ(floor, (std::vector<std::string>{"src/qvgame/global/D.cpp:1 includes src/qvgame/bag/BagController.h",
                                             "src/qvgame/tip/E.cpp:1 includes src/qvgame/wing/view/WingView.h"}));
}

TEST_F(FeatureIncludesFixture, APairIsMutualOnlyWhenEachIncludesTheOther) {
  write("src/qvgame/bag/A.cpp", "#include \"qvgame/wing/WingController.h\"\n#include \"qvgame/global/GlobalController.h\"\n");
  EXPECT_TRUE(mutualPairs(scan(root_)).empty());
  write("src/qvgame/wing/view/B.cpp", "#include \"qvgame/bag/BagController.h\"\n");
  EXPECT_EQ(mutualPairs(scan(root_)), (std::set<std::pair<std::string, std::string>>{{"bag", "wing"}}));
}

const fs::path& treeRoot() {
  static const fs::path root = fs::path(CLIENT_TEST_DIR) / "..";
  return root;
}

TEST(FeatureIncludes, NothingOutsideTheEntryIncludesIt) {
  for (const std::string& b : appBreaches(scan(treeRoot()))) ADD_FAILURE() << b;
}

TEST(FeatureIncludes, TheSharedFloorIncludesNoFeature) {
  for (const std::string& b : floorBreaches(scan(treeRoot()))) ADD_FAILURE() << b;
}

// The feature folders the bag, the scene and the HUD may include. `calls`: a
// behaviour of the host calls that feature for that feature's own job (the
// bag posting an item line to the chat, the HUD drawing the scene's actors).
// `pending`: a job that belongs in the host's registry (bag/BagHooks.h,
// hud/HudHooks.h, scene/SceneHooks.h) and still reaches the feature directly;
// moving it into the feature's hook block takes its line out of this list.
struct HostReach {
  std::set<std::string> calls;
  std::set<std::string> pending;
};

const std::map<std::string, HostReach>& hostReaches() {
  static const std::map<std::string, HostReach> reaches = {
      {"bag",
       {// the actors' worn looks and the teleport stop, the recharge window for storage,
        // the cross-server day
        {"scene", "tequan", "kuafu"},
        {}}},
      {"scene",
       {// the ground items and their room in the bag, the login road, the skills' casts
        {"drop", "login", "bag", "skill"},
        // every hook on actors and maps is in its feature's folder (scene/SceneHooks.h)
        {}}},
      {"hud",
       {// the world it shows: the scene, the automatic play, the skill bar, the team panel,
        // the bag's full mark, the settings of the skill bar
        {"scene", "AI", "skill", "team", "bag", "set"},
        // every button, open rule and badge is in its feature's folder (hud/HudHooks.h)
        {}}},
  };
  return reaches;
}

TEST(FeatureIncludes, TheHostsReachOnlyTheFeaturesTheyList) {
  const std::vector<Include> all = scan(treeRoot());
  for (const auto& [host, allowed] : hostReaches()) {
    for (const Include& i : all) {
      if (folderOf(i.file) != host) continue;
      const std::string to = folderOf(i.target);
      if (!isFeature(to) || to == host || allowed.calls.count(to) || allowed.pending.count(to)) continue;
      ADD_FAILURE() << i.text() << ": a feature's hook belongs in its own folder (see qvgame/mvc/Hooks.h)";
    }
  }
}

// Pairs of feature folders that include each other, at most this many: the
// bag and the scene (each host asks the other for its own job: the worn looks
// of the actors, the room in the bag for a pick-up), and the scene and its
// ground items (the drops are the scene's sub-controller, kept in a folder of
// their own). ARCHITECTURE.md gives the reasons; lower the bound as pairs are
// undone, never raise it.
constexpr size_t kMutualPairBound = 2;

TEST(FeatureIncludes, FewFeatureFoldersIncludeEachOther) {
  const auto pairs = mutualPairs(scan(treeRoot()));
  std::string list;
  for (const auto& [a, b] : pairs) list += " " + a + "<->" + b;
  EXPECT_LE(pairs.size(), kMutualPairBound) << list;
}

}  // namespace
