// The layer rule of the tree, checked on the sources themselves: a layer
// includes only the layers beneath it.
//
//   platform/                          nothing of src/
//   src/core/ (with its settings)      platform/ and the kernel itself
//   src/config/                        platform/, the kernel and the tables
//   src/qvgame/, src/app/              anything beneath them
//
// An include is resolved as the compiler would find it (beside the including
// file, then from the repository root, then from src/), so every spelling
// ("qvgame/...", "src/qvgame/...", "../qvgame/...") counts. The compiler
// holds the rule too: a lower layer is built with an include path that holds
// only the layers beneath it, which the last test checks with the very
// commands the build compiles that layer with.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Layer { Platform, Kernel, Tables, Game, App, Outside };

const char* layerName(Layer l) {
  switch (l) {
    case Layer::Platform: return "platform";
    case Layer::Kernel: return "kernel (src/core)";
    case Layer::Tables: return "tables (src/config)";
    case Layer::Game: return "game (src/qvgame)";
    case Layer::App: return "app (src/app)";
    case Layer::Outside: return "outside";
  }
  return "?";
}

// The layer of a path relative to the repository root.
Layer layerOf(const std::string& rel) {
  auto under = [&](const char* prefix) { return rel.rfind(prefix, 0) == 0; };
  if (under("platform/")) return Layer::Platform;
  if (under("src/core/")) return Layer::Kernel;
  if (under("src/config/")) return Layer::Tables;
  if (under("src/qvgame/")) return Layer::Game;
  if (under("src/")) return Layer::App;
  return Layer::Outside;
}

// The layers a file of `from` may include.
bool mayInclude(Layer from, Layer to) {
  if (to == Layer::Outside) return from == Layer::Outside;
  switch (from) {
    case Layer::Platform: return to == Layer::Platform;
    case Layer::Kernel: return to == Layer::Platform || to == Layer::Kernel;
    case Layer::Tables: return to == Layer::Platform || to == Layer::Kernel || to == Layer::Tables;
    default: return true;
  }
}

struct Breach {
  std::string file;
  int line = 0;
  std::string include;
  std::string target;
  std::string text() const { return file + ":" + std::to_string(line) + " includes \"" + include + "\" (" + target + ")"; }
};

// The file an include names, relative to the root, or nothing when it is not
// one of ours (a system or third-party header).
std::optional<std::string> resolve(const fs::path& root, const fs::path& includer, const std::string& spelled,
                                   bool quoted) {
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

// Every include of every source under the layered folders that breaks the rule.
std::vector<Breach> scan(const fs::path& rootIn) {
  const fs::path root = fs::canonical(rootIn);
  static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Breach> out;
  for (const char* top : {"platform", "src"}) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inc") continue;
      const std::string rel = entry.path().lexically_relative(root).generic_string();
      const Layer from = layerOf(rel);
      std::ifstream in(entry.path());
      std::string line;
      int n = 0;
      while (std::getline(in, line)) {
        ++n;
        std::smatch m;
        if (!std::regex_search(line, m, includeLine)) continue;
        std::optional<std::string> target = resolve(root, entry.path(), m[2], m[1] == "\"");
        if (!target) continue;
        const Layer to = layerOf(*target);
        if (!mayInclude(from, to)) out.push_back({rel, n, m[2], layerName(from) + std::string(" -> ") + layerName(to)});
      }
    }
  }
  return out;
}

// A small tree of the same shape, written into a temporary folder.
class LayerRuleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("layer_rule_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    for (const char* f : {"platform/qv/Widget.h", "src/core/UI.h", "src/core/utils/Math.cpp", "src/core/settings/Config.h",
                          "src/config/ItemData.h", "src/qvgame/mvc/BaseView.h", "src/app/Main.h"})
      write(f, "#pragma once\n");
  }
  void TearDown() override { fs::remove_all(root_); }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((root_ / rel).parent_path());
    std::ofstream(root_ / rel) << text;
  }
  std::set<std::string> breaches() {
    std::set<std::string> files;
    for (const Breach& b : scan(root_)) files.insert(b.file + ":" + b.include);
    return files;
  }
  fs::path root_;
};

TEST_F(LayerRuleFixture, EveryBreachIsFoundWhateverItsSpelling) {
  struct Case {
    const char* file;
    const char* include;
    bool breach;
  };
  const Case cases[] = {
      {"src/core/A.cpp", "qvgame/mvc/BaseView.h", true},
      {"src/core/B.cpp", "src/qvgame/mvc/BaseView.h", true},
      {"src/core/utils/C.cpp", "../../qvgame/mvc/BaseView.h", true},
      {"src/core/D.cpp", "config/ItemData.h", true},
      {"src/core/E.cpp", "app/Main.h", true},
      {"src/core/F.cpp", "core/settings/Config.h", false},
      {"src/core/G.cpp", "platform/qv/Widget.h", false},
      {"src/core/H.cpp", "UI.h", false},
      {"src/core/settings/Config.cpp", "qvgame/mvc/BaseView.h", true},
      {"src/core/settings/Q.cpp", "../../app/Main.h", true},
      {"platform/qv/I.cpp", "core/UI.h", true},
      {"platform/qv/J.cpp", "src/core/UI.h", true},
      {"platform/qv/K.cpp", "platform/qv/Widget.h", false},
      {"src/config/L.cpp", "core/UI.h", false},
      {"src/config/M.cpp", "qvgame/mvc/BaseView.h", true},
      {"src/qvgame/N.cpp", "config/ItemData.h", false},
      {"src/app/O.cpp", "qvgame/mvc/BaseView.h", false},
  };
  for (const Case& c : cases) write(c.file, std::string("#include \"") + c.include + "\"\n#include <vector>\n");
  write("src/core/P.cpp", "#include <qvgame/mvc/BaseView.h>\n");
  const std::set<std::string> found = breaches();
  for (const Case& c : cases)
    EXPECT_EQ(found.count(std::string(c.file) + ":" + c.include), c.breach ? 1u : 0u) << c.file << " -> " << c.include;
  EXPECT_EQ(found.count("src/core/P.cpp:qvgame/mvc/BaseView.h"), 1u) << "an angle-bracket include counts too";
}

TEST_F(LayerRuleFixture, AnIncludeThatIsNotOursIsNoBreach) {
  write("src/core/A.cpp", "#include <gtest/gtest.h>\n#include \"nlohmann/json.hpp\"\n// #include \"qvgame/mvc/BaseView.h\"\n");
  EXPECT_TRUE(breaches().empty());
}

TEST(LayerRule, TheTreeKeepsItsLayers) {
  const std::vector<Breach> found = scan(fs::path(CLIENT_TEST_DIR) / "..");
  for (const Breach& b : found) ADD_FAILURE() << b.text();
}

// The command the build compiles `source` with (from the build's compilation
// database), changed to check `probe` only.
std::string probeCommand(const nlohmann::json& db, const std::string& sourcePrefix, const fs::path& probe) {
  for (const nlohmann::json& e : db) {
    const std::string file = e.value("file", "");
    if (file.rfind(sourcePrefix, 0) != 0) continue;
    std::istringstream words(e.value("command", ""));
    std::string word, out;
    while (words >> word) {
      if (word == "-o" || word == "-c") {
        words >> word;  // the object and the source
        continue;
      }
      out += word + " ";
    }
    return "cd '" + e.value("directory", "") + "' && " + out + "-fsyntax-only -x c++ '" + probe.string() + "' 2>&1";
  }
  return "";
}

struct ProbeResult {
  bool compiled = false;
  std::string output;
};

ProbeResult runProbe(const std::string& command) {
  ProbeResult r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) r.output.append(buf, n);
  const int status = ::pclose(pipe);
  r.compiled = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

TEST(LayerRule, TheCompilerRefusesALowerLayerAnIncludeFromAbove) {
  std::ifstream in(fs::path(CLIENT_BINARY_DIR) / "compile_commands.json");
  ASSERT_TRUE(in) << "the build writes its compilation database";
  const nlohmann::json db = nlohmann::json::parse(in);
  const fs::path root = fs::canonical(fs::path(CLIENT_TEST_DIR) / "..");
  const fs::path probe = fs::temp_directory_path() /
                         ("layer_probe_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".cpp");
  struct Case {
    const char* layerSources;
    const char* include;
    bool compiles;
  };
  const Case cases[] = {
      {"platform/base/", "platform/base/Clock.h", true},
      {"platform/base/", "core/settings/Config.h", false},
      {"platform/base/", "src/core/settings/Config.h", false},
      {"src/core/", "core/settings/Config.h", true},
      {"src/core/", "platform/base/Clock.h", true},
      {"src/core/", "config/ItemData.h", false},
      {"src/core/", "qvgame/mvc/BaseView.h", false},
      {"src/core/", "src/qvgame/mvc/BaseView.h", false},
      {"src/core/", "app/Main.h", false},
      {"src/config/", "core/settings/Config.h", true},
      {"src/config/", "qvgame/mvc/BaseView.h", false},
      {"src/config/", "app/GameMode.h", false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(fs::is_regular_file(root / c.include) || fs::is_regular_file(root / "src" / c.include))
        << c.include << " is a header of the tree";
    const std::string command = probeCommand(db, (root / c.layerSources).string(), probe);
    ASSERT_FALSE(command.empty()) << "the build compiles " << c.layerSources;
    std::ofstream(probe) << "#include \"" << c.include << "\"\n";
    const ProbeResult r = runProbe(command);
    EXPECT_EQ(r.compiled, c.compiles) << c.layerSources << " including " << c.include << ":\n" << r.output;
    if (!c.compiles) {
      EXPECT_NE(r.output.find(c.include), std::string::npos) << r.output;
    }
  }
  fs::remove(probe);
}

}  // namespace
