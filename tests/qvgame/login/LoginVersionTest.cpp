// The start button against the launcher's server record: another content
// version restarts the client, and only an older one first drops the
// downloaded package folder. Numeric version texts compare as numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/settings/Config.h"
#include "core/UI.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/UserDefault.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/login/view/LoginView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

using core::Value;
using game::GameData;

namespace {

// Runs the start button with its side effects caught: downloads and settings live in a temporary
// directory, and the restart hook only counts. The writable path and the settings path belong to
// shared singletons, so SetUp keeps the old ones and TearDown puts them back before it deletes the
// directory.
class LoginVersionTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    // The process id keeps two runs at the same time out of each other's folder.
    root = std::filesystem::path(::testing::TempDir()) / ("login_version_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "package");
    auto* fu = engine::FileUtils::getInstance();
    oldWritable = fu->getWritablePath();
    fu->setWritablePath(root.string() + "/");
    auto* ud = engine::UserDefault::getInstance();
    oldStore = ud->getFilePath();
    ud->setFilePath((root / "defaults.json").string());
    Config::instance().set("channel", Value("12"));
    game::LoginController::instance().init();
    game::GlobalController::instance().restart = [this] { ++restarts; };
  }
  void TearDown() override {
    core::UI::instance().close("LoginView");
    host.run(3);
    engine::FileUtils::getInstance()->setWritablePath(oldWritable);
    engine::UserDefault::getInstance()->setFilePath(oldStore);
    std::filesystem::remove_all(root);
  }
  game::LoginView* openView() {
    core::UI::instance().open("LoginView", nullptr, {Value(1)});
    host.tick();
    return dynamic_cast<game::LoginView*>(core::UI::instance().getOpenedUI("LoginView"));
  }

  std::filesystem::path root;
  std::string oldWritable, oldStore;
  int restarts = 0;
};

TEST_F(LoginVersionTest, AnotherContentVersionRestartsAndOnlyAnOlderOneDropsThePackage) {
  struct Case {
    Value chosen, launcher;
    bool restart, dropsPackage;
  } cases[] = {
      {Value("10"), Value("9"), true, false},  // newer by number, though older as text
      {Value("9"), Value("10"), true, true},
      {Value("1.0.0"), Value("1.0.1"), true, true},
      {Value(3), Value("3"), false, false},
      {Value("7"), Value("7"), false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.toText() + " vs " + c.launcher.toText());
    // Put back for each case, because an earlier one may have removed the whole folder.
    std::filesystem::create_directories(root / "package");
    // The unnamed stream closes at the end of the statement, so the marker file is on disk before
    // the press.
    std::ofstream(root / "package" / "kept.txt") << "x";
    restarts = 0;
    game::LoginView* v = openView();
    ASSERT_NE(v, nullptr);
    auto& gd = GameData::instance();
    gd.curServerId = 3;
    // The maintenance state keeps a press with matching versions from going on to connect, as this
    // fixture sets up no socket.
    gd.serverInfo = Value::table({{"sid", 3}, {"name", "三服"}, {"server_version", c.chosen},
                                  {"state", GameConsts::STATUS_MAINTAIN}});
    game::LoginController::instance().g_serverInfo = Value::table({{"sid", 3}, {"server_version", c.launcher}});
    // Called directly instead of through a touch, so layout and hit testing play no part.
    v->onStartBtn(qv::EventArgs{});
    // For 9 against 10 the chosen version is older by number, so the client restarts and the
    // package goes. Compared as text, "9" would come after "10" and the folder would stay. The
    // number 3 and the text "3" count as the same version.
    EXPECT_EQ(restarts, c.restart ? 1 : 0);
    EXPECT_EQ(std::filesystem::exists(root / "package" / "kept.txt"), !c.dropsPackage);
    // The chosen server's id is stored before the restart, so it outlives the process.
    if (c.restart) EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("lastServerId", 0), 3);
    core::UI::instance().close("LoginView");
    host.run(3);
  }
}

}  // namespace
