#include "core/settings/Config.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings/ConfigBase.h"
#include "core/base/KernelFixture.h"
#include "core/base/Logging.h"

namespace {

namespace fs = std::filesystem;

class AppConfig : public kernel_test::KernelFixture {
 protected:
  void SetUp() override {
    KernelFixture::SetUp();
    dir = fs::temp_directory_path() / ("client_config_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    platform::log::setLevel(platform::log::Level::Debug);
    all = platform::log::addCapture([this](platform::log::Level, const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    platform::log::removeCapture(all);
    unsetenv("CLIENT_HTTP_KEY");
    unsetenv("CLIENT_WEB_KEY");
    unsetenv("CLIENT_PASSWORD");
    unsetenv("CLIENT_SETTINGS_FILE");
    fs::remove_all(dir);
    core::setReleasePrintSilenced(false);
    KernelFixture::TearDown();
  }
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  fs::path dir;
  std::vector<std::string> lines;
  int all = 0;
};

TEST_F(AppConfig, ShippedSettingsOverrideTheDefaults) {
  Config& c = Config::instance();  // loads res/settings
  struct Case {
    const char* key;
    core::Value expected;
  } cases[] = {
      {"channel", "12"},          {"Debug", false},         {"ProfilerEnabled", false},
      {"FPS", 6000},              {"glViewName", "Varnoleth"}, {"IsGuideNil", true},
      {"ConnectTimeout", 10},     {"clientVersion", 2700},   {"ResourceMapFile", "filemap.json"},
      {"MidVersion", 9},          {"gmEnabled", true},       {"IsUpdate", true},
  };
  for (const auto& k : cases) EXPECT_EQ(c.get(k.key), k.expected) << k.key;
  EXPECT_FALSE(c.setsOwn("FPS"));
  EXPECT_TRUE(c.setsOwn("channel"));
  // Keys that neither record sets read as absent and test false.
  for (const char* k : {"PassWord", "WEB_KEY", "Recharge", "zhuanfu", "EngineVersion"}) {
    EXPECT_TRUE(c.get(k).isNil()) << k;
    EXPECT_FALSE(c.flag(k)) << k;
  }
  // Server records are keyed by server id.
  core::Value svr = c.get("SvrList")[1];
  EXPECT_EQ(svr["port"], core::Value(11001));
  EXPECT_EQ(svr["name"], core::Value("xx"));
  EXPECT_EQ(c.get("SvrGroupList")[1]["name"], core::Value("公共服务器"));
  EXPECT_EQ(ConfigBase::get("SvrList")[1]["name"], core::Value("本地服"));
  EXPECT_EQ(c.get("designSize")["width"], core::Value(1280));
  EXPECT_EQ(c.get("glViewSize")["height"], core::Value(720));
  EXPECT_EQ(c.text("resolutionPolicy"), "FIXED_WIDTH");
  EXPECT_FALSE(c.flag("SHOWMEM"));
  EXPECT_NE(c.text("UpdateURL").find("newupdate1.7.0.0/"), std::string::npos);
  EXPECT_NE(c.text("DownLoadURL").find("newdown1.0.0.0/"), std::string::npos);
}

TEST_F(AppConfig, ShippedFileCarriesNoSecrets) {
  std::ifstream in(std::string(CLIENT_RES_DIR) + "/settings/config.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(text.empty());
  for (const char* k : {"WEB_KEY", "HttpKey", "PassWord"}) EXPECT_EQ(text.find(k), std::string::npos) << k;
}

TEST_F(AppConfig, SecretsComeFromTheLocalFileOrTheEnvironmentAndStayOutOfTheLog) {
  write("config.json", R"({"channel": "0", "UpdateURL": "x/"})");
  write("local.json", R"({"HttpKey": "abcdefgh12345", "ServerWebUrl": "http://10.0.0.1/"})");
  setenv("CLIENT_WEB_KEY", "true", 1);
  setenv("CLIENT_PASSWORD", R"([["a.zip", "pw1"], ["b.zip", "pw2"]])", 1);
  Config& c = Config::instance();
  c.loadFrom(dir.string());
  EXPECT_EQ(c.text("HttpKey"), "abcdefgh12345");
  EXPECT_EQ(c.text("ServerWebUrl"), "http://10.0.0.1/");
  EXPECT_EQ(c.get("WEB_KEY"), core::Value(true));
  EXPECT_EQ(c.get("PassWord").size(), 2u);
  setenv("CLIENT_HTTP_KEY", "fromenvironmt", 1);
  setenv("CLIENT_PASSWORD", "[not json", 1);
  c.loadFrom(dir.string());
  EXPECT_EQ(c.text("HttpKey"), "fromenvironmt");
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("abcdefgh12345"), std::string::npos) << l;
    EXPECT_EQ(l.find("fromenvironmt"), std::string::npos) << l;
    EXPECT_EQ(l.find("[not json"), std::string::npos) << l;
  }
}

// The run script moves the stand-in servers' ports: a run's settings file
// carries the addresses, over the shipped and the machine's values.
TEST_F(AppConfig, ARunsSettingsFileNamesItsServers) {
  write("config.json", R"({"channel": "0", "WebUrl": "http://127.0.0.1:18001/",
                           "SvrList": {"1": {"sid": 1, "ip": "127.0.0.1", "port": 11001}}})");
  write("local.json", R"({"WebUrl": "http://10.0.0.1:18001/"})");
  write("run.json", R"({"WebUrl": "http://127.0.0.1:18071/",
                        "SvrList": {"1": {"sid": 1, "ip": "127.0.0.1", "port": 11071}}})");
  setenv("CLIENT_SETTINGS_FILE", (dir / "run.json").c_str(), 1);
  Config& c = Config::instance();
  c.loadFrom(dir.string());
  EXPECT_EQ(c.text("WebUrl"), "http://127.0.0.1:18071/");
  EXPECT_EQ(c.get("SvrList")[1]["port"], core::Value(11071));
  EXPECT_EQ(c.text("channel"), "0");
  EXPECT_TRUE(errors.empty());
  // A named file that is not there is an error, and the folder's values hold.
  setenv("CLIENT_SETTINGS_FILE", (dir / "gone.json").c_str(), 1);
  c.loadFrom(dir.string());
  EXPECT_EQ(c.get("SvrList")[1]["port"], core::Value(11001));
  EXPECT_EQ(c.text("WebUrl"), "http://10.0.0.1:18001/");
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("gone.json"), std::string::npos) << errors.back();
}

TEST_F(AppConfig, AnUnpackingListSilencesReleasePrintButNotErrorLogging) {
  write("config.json", R"({"PassWord": [["a.zip", "pw"]]})");
  Config::instance().loadFrom(dir.string());
  lines.clear();
  core::release_print("quiet please");
  core::log_error("still logged");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "still logged");
  write("config.json", R"({})");
  Config::instance().loadFrom(dir.string());
  core::release_print("heard");
  EXPECT_EQ(lines.back(), "heard");
}

TEST_F(AppConfig, BrokenOrMissingFilesFallBackToTheDefaults) {
  write("config.json", "{ not json");
  Config& c = Config::instance();
  c.loadFrom(dir.string());
  EXPECT_EQ(c.text("channel"), "1");
  EXPECT_FALSE(errors.empty());
  c.loadFrom((dir / "nowhere").string());
  EXPECT_EQ(c.get("FPS"), core::Value(6000));
}

TEST_F(AppConfig, UpdateUrlCanBeRewrittenAndNilRestoresTheDefault) {
  Config& c = Config::instance();
  c.set("UpdateURL", "cdn.example/release123/");
  EXPECT_EQ(c.text("UpdateURL"), "cdn.example/release123/");
  c.set("UpdateURL", core::Value());
  EXPECT_EQ(c.text("UpdateURL"), "");
}

}  // namespace
