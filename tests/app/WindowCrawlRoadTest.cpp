// The crawl of every window a player can reach, in the client booted as main
// boots it against the stand-ins, with a role whose levels and items open
// every feature's gate: each registered window is reached by taps from the
// main screen, or names what else opens it in tests/app/WindowOpeners.txt;
// each window and page, as it shows, is composed so it can be read (on the
// design's screen, a tall phone's and a tablet's).
#include <gtest/gtest.h>

#include <utility>

#include "app/ClientBootFixture.h"
#include "app/WindowCrawler.h"
#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "config/WorldData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Pets.h"

namespace {

using core::Value;

struct Screen {
  const char* name;
  engine::Size size;  // in design points: the window's proportions
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

class WindowCrawlRoadTest : public apptest::ClientBootFixture, public ::testing::WithParamInterface<Screen> {
 protected:
  // Taps of the whole crawl, several times what it takes: a crawl that
  // spends them all has run into a loop, and fails.
  static constexpr int kTapBudget = 20000;
  static constexpr int64_t kWornSoul = 4310501, kBagSoul = 4310601;
  static constexpr int64_t kStrengthStone = 4010001, kRefineStone = 4010002, kSkinItem = 2010101, kWornSword = 1001011;
  WindowCrawlRoadTest() : ClientBootFixture("crawlacc", {0, "巡游者", 11, 99, 1}) {}
  gameserver::Bag bag{server};
  gameserver::Pets pets{server, bag};

  void SetUp() override {
    ClientBootFixture::SetUp();
    engine::Director::getInstance()->setWinSize(GetParam().size);
    // The pictures the client draws are the generated art (found before the
    // placeholders of res/, as the client's start sets it): whether a frame
    // hides what lies under it is read from them.
    searchPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_BINARY_DIR "/art/");
  }
  void TearDown() override {
    engine::FileUtils::getInstance()->setSearchPaths(searchPaths_);
    ClientBootFixture::TearDown();
  }
  std::vector<std::string> searchPaths_;

  // Into the world with twenty-one rebirths on top of the levels (the soul
  // refining, the synthesis's advance tab and the combo-suit reincarnation
  // ask for 18 to 21), and VIP 3 (the bag's recycle and warehouse tabs ask
  // for it): every gate opens.
  void bootVeteran(const apptest::WindowOpeners& openers) {
    // A pet of tier 10 with its skins activated: the beast spirits and the
    // skins' advance and swallow pages ask for them.
    pets.rebirthsOf = [](int64_t) { return int64_t{21}; };
    pets.setPet(roadRole, 91);
    for (int64_t skin = 1; skin <= 3; ++skin) pets.setSkin(roadRole, skin, 1);
    // A martial soul worn and a better one in the bag: the soul's tip and
    // its replacement window ask for them.
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_ATK_WUHUN, 1, kWornSoul);
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 1, kBagSoul);
    // A worn sword, a strengthening and a refining stone: the forging badges
    // answer from them; a weapon skin's item lights the dress-up window's skins tab.
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 2, kStrengthStone);
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 3, kRefineStone);
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 4, kSkinItem);
    bag.put(roadRole, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_EQUIP_NORMAL, 1, kWornSword);
    ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
    server.push("role_attribute",
                {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_METEM_LEVEL}), Value(int64_t{21})});
    server.push("role_attribute", {Value(roadRole), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{3})});
    ASSERT_TRUE(until([&] {
      return game::MainPlayData::instance().getmetemLevel() == 21 && game::MainPlayData::instance().getVip() == 3;
    }, 10));
    until([] { return false; }, 0.5);  // the main screen settles
    // The starting kit's wear offer floats over the main screen until tapped away.
    core::UI::instance().close("showSkillAndEquipTip");
    // What the entry offers (the role has never recharged) stood up on entry;
    // it leaves by itself, so the crawl starts from the main screen without it.
    for (const auto& [name, opener] : openers.windows) {
      if (opener.how != "enter") continue;
      EXPECT_TRUE(core::UI::instance().isOpened(name)) << "the entry into the world offers no " << name;
      core::UI::instance().close(name);
    }
    until([] { return false; }, 0.1);
  }
};

TEST_P(WindowCrawlRoadTest, EveryWindowIsReachedFromTheMainScreenAndComposed) {
  const apptest::WindowOpeners openers = apptest::WindowOpeners::load(CLIENT_TEST_DIR "/app/WindowOpeners.txt");
  for (const std::string& e : openers.errors) ADD_FAILURE() << e;
  ASSERT_NO_FATAL_FAILURE(bootVeteran(openers));
  apptest::WindowCrawler crawler(host, openers);
  // An NPC of the town is talked to from a cell beside it.
  crawler.setNpcTalk([&](int64_t npc) {
    auto* scene = game::SceneController::instance();
    const core::Value row = scene ? ConfigManager::getMapNpc(Value(scene->getCurMapId())).get(npc) : core::Value();
    if (!row.isTable()) return;
    // The first walkable cell beside it.
    const int x = static_cast<int>(row.get("posx").asInt()), y = static_cast<int>(row.get("posy").asInt());
    bool placed = false;
    for (const auto& [dx, dy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}})
      if ((placed = server.placeRole(roadRole, x + dx, y + dy))) break;
    if (!placed) return;
    until([] { return false; }, 0.1);  // the client hears where it stands
    core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, Value(npc));
  });
  // The crawl counts taps and frames only (no cut by the machine's clock), so
  // at any load it takes the same taps and always comes to its end.
  crawler.setTapBudget(kTapBudget);
  // The windows an NPC of the town opens, first (while the player stands in
  // the town): talking to it opens them.
  for (const auto& [name, opener] : openers.windows) {
    if (opener.how != "world" || opener.what.rfind("npc ", 0) != 0) continue;
    EXPECT_TRUE(crawler.crawlFromLink("npc:" + opener.what.substr(4), name))
        << "talking to the " << opener.what << " opens no " << name;
  }
  crawler.crawl();
  // The windows a jump link opens: the link opens them, and their buttons are crawled too.
  for (const auto& [name, opener] : openers.windows)
    if (opener.how == "link" && !crawler.reached().count(name))
      EXPECT_TRUE(crawler.crawlFromLink(opener.what, name)) << "the link " << opener.what << " opens no " << name;
  std::printf("crawl: %d taps in %ld frames, %zu windows reached\n", crawler.taps(), stepper.frames(),
              crawler.reached().size());
  EXPECT_FALSE(crawler.outOfTaps()) << "the crawl spent all its " << kTapBudget << " taps before its end";
  for (const std::string& w : crawler.lost()) std::printf("crawl: %s was reached once only\n", w.c_str());
  for (const std::string& f : crawler.faults()) ADD_FAILURE() << f;
  // The badges checked were lit by the stand-in's state, not only by hand:
  // the dress-up button and its skins tab from the refining stone.
  for (int64_t id : {int64_t{938}, int64_t{939}})
    EXPECT_TRUE(crawler.litShown().count(id)) << "badge " << id << " was never seen lit on its widget";
  for (const std::string& f : crawler.pendingBadgeFaults()) std::printf("crawl: pending badge: %s\n", f.c_str());
  for (const std::string& f : crawler.mutedFaults()) std::printf("crawl: mute button: %s\n", f.c_str());
  for (const auto& [id, at] : crawler.litShown()) std::printf("crawl: badge %ld lit on %s\n", static_cast<long>(id), at.c_str());
  for (const std::string& f : crawler.sharedTitles()) ADD_FAILURE() << f;
  for (const auto& [name, row] : core::UIDefine::instance().UI_LIST) {
    if (crawler.reached().count(name) || openers.windows.count(name)) continue;
    if (openers.pending.count(name)) {
      std::printf("crawl: %s is reached by no tap yet (listed as pending)\n", name.c_str());
      continue;
    }
    ADD_FAILURE() << name << " is reached by no tap from the main screen";
  }
  for (const std::string& name : openers.pending)
    if (crawler.reached().count(name)) std::printf("crawl: %s is reached now: its pending line can go\n", name.c_str());
  auto& rows = core::UIDefine::instance().UI_LIST;
  for (const auto& [name, opener] : openers.windows)
    if (!rows.count(name)) ADD_FAILURE() << "WindowOpeners.txt names " << name << ", which is no window";
  for (const std::string& name : openers.pending)
    if (!rows.count(name)) ADD_FAILURE() << "WindowOpeners.txt names " << name << ", which is no window";
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowCrawlRoadTest,
                         ::testing::Values(Screen{"design", {1280, 720}}, Screen{"phone2400x1080", {1600, 720}},
                                           Screen{"tablet2048x1536", {1280, 960}}),
                         [](const ::testing::TestParamInfo<Screen>& i) { return std::string(i.param.name); });

}  // namespace
