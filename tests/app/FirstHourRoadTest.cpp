// A new player's first hour in the client booted as main boots it, against
// the stand-in game server and web back end: a new account reads the login
// bulletin, looks at the server list, makes a role of each profession and
// enters the world at level 1. From there the quest run alone plays: the
// stand-in grants no experience but the quests' own. The pet's forced
// opening comes up once, leads after three seconds into the pet window whose
// arrow stands on "激活"; the tap activates the pet, the window closes by
// itself, the pet's guide flag is written back, and the quest run goes on.
// Then every opening of the guide table in order, each at the level the
// quests bring: the mount's, the wing's and the noble rank's bubbles lead
// into their pages with the arrow on the guide layer's button; the spirit
// stove's forced opening at level 10 into the stove's page; the skill
// button's forced opening at level 30, whose head flies to the chat area and
// unlocks the button; the achievements' bubble at level 40 into their
// window, with the first recharge's offer, whose rewards show. Each opening
// and window comes up once, each guide flag is written back, and after a
// relogin none of them shows again. (The first-day blessing, which needs the
// stand-in's opening-week events, is looked at in tools/first-hour.sh's run
// of the main command.)
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "app/ClientBootFixture.h"
#include "core/base/EventBus.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/NoviceGuide/view/GuideViews.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "tools/gameserver/Tasks.h"
#include "tools/webserver/WebServer.h"

namespace {

using core::Value;
constexpr int64_t kPetGuide = 300;
// The openings the guide table holds after the pet's, in the order a role
// levelling on the main quest meets them: the level the feature opens at,
// the opening window and the tap that follows it, the feature's window, the
// widget its own guide points at (none: the feature has no step guide, the
// opening's link marks it) and the guide flag written back.
struct LaterOpening {
  int64_t level;
  const char* name;  // the feature's name, which the bubble tip shows
  const char* opening;
  const char* openingTap;
  const char* window;   // none: the opening finishes the feature itself
  const char* arrowOn;
  int64_t flag;
};
const LaterOpening kLaterOpenings[] = {
    {1, "坐骑", "guide_bubble_tip", "guide_bubble_tip/bg", "rideBaseView", "ride_act", 9401},
    {1, "翅膀", "guide_bubble_tip", "guide_bubble_tip/bg", "rideBaseView", "ride_act", 9402},
    {1, "爵位", "guide_bubble_tip", "guide_bubble_tip/bg", "RoleBaseView", "act_btn", 104},
    {10, "血玉神炉", "guide_force_open", "guide_force_open/imgbg", "ShenluBaseView", "act_btn", 202},
    {30, "技能", "guide_force_open", "guide_force_open/imgbg", nullptr, nullptr, 9500},
    {40, "成就", "guide_bubble_tip", "guide_bubble_tip/bg", "achieveBaseView", nullptr, 701},
};

// How many rows of the table name `name` as their opening or their window.
int rowsNaming(const std::string& name) {
  int n = 0;
  for (const LaterOpening& o : kLaterOpenings) n += (o.opening == name) + (o.window && o.window == name);
  return n;
}

class FirstHourRoadTest : public apptest::ClientBootFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The fixture's role stays with an account of its own: the client comes
  // as a new account, which the stand-in has never seen.
  FirstHourRoadTest() : ClientBootFixture("firsthour-other", {0, "旁人", 11, 1, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    auto* ud = engine::UserDefault::getInstance();
    ud->setStringForKey("account", "firsthour");
    ud->flush();
    core::EventBus::instance().addEventListener(core::Event::UIOpen, core::HandlerKey::token(&opens_),
                                                [this](const Value& v) { ++opens_[v.get("name").toText()]; });
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::UIOpen, core::HandlerKey::token(&opens_));
    ClientBootFixture::TearDown();
  }
  int opens(const std::string& name) const {
    auto it = opens_.find(name);
    return it == opens_.end() ? 0 : it->second;
  }
  bool guideDoneOnServer(int64_t id) {
    const auto rec = server.module(role_, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG);
    return rec && rec->ints.count(id) && rec->ints.at(id) != 0;
  }
  // Every widget named in the path lies inside the other's box.
  static bool inside(const qv::Widget* inner, const qv::Widget* outer) {
    const engine::Rect a = inner->getWorldRect(), b = outer->getWorldRect();
    return a.getMinX() >= b.getMinX() && a.getMaxX() <= b.getMaxX() && a.getMaxY() <= b.getMaxY();
  }

  // The quest run alone takes the role to its next level: its kills, and
  // the experience of the quests it hands in.
  void nextLevel() {
    const int64_t before = game::MainPlayData::instance().getLevel();
    ASSERT_TRUE(until([&] { return game::MainPlayData::instance().getLevel() > before; }, 900))
        << "the quest run brought no level after " << before << " (main quest "
        << mainQuest().value_or(0) << ")" << standing();
  }

  // The one-shot offer a level-up may bring (the first recharge's, from
  // level 40): its tap leads into the first-recharge window, which shows its
  // rewards and closes by its own button.
  void dismissOffers() {
    if (!opened("guide_shouchong_view")) return;
    ++offers_;
    ASSERT_TRUE(host.click("guide_shouchong_view/bg"));
    ASSERT_TRUE(until([&] { return opened("firstCharge") && !opened("guide_shouchong_view"); }, 3))
        << "the first recharge's offer did not lead into its window";
    for (int i = 1; i <= 5; ++i) {
      const qv::Widget* slot = host.find("firstCharge/item" + std::to_string(i));
      if (!slot || !slot->isVisible()) continue;
      const qv::Widget* icon = slot->getChild("icon");
      EXPECT_TRUE(icon && icon->isVisible() && !icon->getPicture().empty()) << "reward box " << i << " is empty";
    }
    ASSERT_TRUE(host.click("firstCharge/closeBtn")) << "the first-recharge window has no close button";
    ASSERT_TRUE(until([&] { return !opened("firstCharge"); }, 3));
  }

  // Where the player sees the guide's arrow: the arrow window points at
  // `target`, and its shown picture stands on the screen just left of the
  // target (its right edge 20 px from the target's left, give or take the
  // bob), level with the target's lower edge. Empty when so.
  static std::string arrowFault(const qv::Widget* target) {
    auto* arrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
    if (!arrow || !arrow->ui()) return "no arrow window";
    if (arrow->target() != target) return "the arrow points at another widget";
    const qv::Widget* pic = arrow->ui()->getChild("s_arrow" + std::to_string(arrow->shownArrow()));
    if (!pic || !pic->isVisible()) return "the arrow's picture is hidden";
    const engine::Rect a = pic->getWorldRect(), t = target->getWorldRect();
    const engine::Size screen = qv::WidgetManager::getSingleton().getScreenSize();
    if (a.getMinX() < 0 || a.getMinY() < 0 || a.getMaxX() > screen.width || a.getMaxY() > screen.height)
      return "the arrow stands off the screen";
    const float gap = t.getMinX() - a.getMaxX();
    if (gap < 5 || gap > 35) return "the arrow stands " + std::to_string(gap) + " px from the target's left edge";
    if (std::abs(a.getMidY() - t.getMinY()) > 15) return "the arrow is not level with the target";
    return {};
  }

  // What the road saw when it stood still: automatic play, the windows up,
  // the main quest's count and where the role stands.
  std::string standing() {
    std::string o = " (automatic play " + std::to_string(game::AIController::getAIStata()) + ", step " +
                    std::to_string(game::AIController::aiData().get("step").asInt(-1)) + "; open:";
    for (auto& [n, c] : opens_)
      if (opened(n)) o += " " + n;
    if (auto q = mainQuest())
      if (auto h = server.tasks().held(role_, *q)) o += "; count " + std::to_string(h->progress);
    if (auto at = server.placeOf(role_))
      o += "; at " + std::to_string(at->mapId) + ":" + std::to_string(at->x) + "," + std::to_string(at->y);
    return o + ")";
  }
  // The text of the bubble tip shown, empty when none is.
  std::string bubbleText() {
    if (!opened("guide_bubble_tip")) return {};
    const qv::Widget* tip = host.find("guide_bubble_tip/s_tip");
    return tip ? tip->getText() : std::string();
  }

  static std::optional<int64_t> mainQuest() {
    game::HudController* hud = game::HudController::instance();
    return hud ? hud->getMainTaskId() : std::nullopt;
  }

  std::map<std::string, int> opens_;
  int offers_ = 0;
  int64_t role_ = 0;
};

TEST_P(FirstHourRoadTest, ANewRoleTakesThePetGuideOnceAndTheQuestRunGoesOn) {
  const int head = GetParam();
  configure();
  entry::main();
  ASSERT_TRUE(until([&] { return opened("LoginView"); }));

  // The bulletin stands inside its frame.
  ASSERT_TRUE(until([&] { return opened("loginNoticeView"); }, 5));
  auto* bulletin = dynamic_cast<qv::RichText*>(host.find("loginNoticeView/s_rlabBase"));
  ASSERT_TRUE(until([&] { return bulletin && bulletin->getText() == webserver::WebServer::kDefaultNotice; }, 10))
      << "the bulletin never came";
  EXPECT_TRUE(inside(bulletin, host.find("loginNoticeView/s_list")));
  EXPECT_GT(bulletin->getWorldRect().getMinX(), host.find("loginNoticeView/s_list")->getWorldRect().getMinX())
      << "the bulletin's text touches its frame's edge";
  ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));

  // The server list, then the new account's role of this profession.
  ASSERT_TRUE(host.click("selectServer"));
  ASSERT_TRUE(until([&] { return opened("loginServerListView"); })) << "the server list did not open";
  core::UI::instance().close("loginServerListView");
  ASSERT_TRUE(host.click("startBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginCreateRoleNew"); })) << "a new account is offered no role creation";
  ASSERT_TRUE(host.click("head" + std::to_string(head)));
  ASSERT_TRUE(host.click("enterBtn"));
  ASSERT_TRUE(until([&] { return opened("HudMainNew") && game::MainPlayData::instance().getAllLevel() > 0; }, 20));
  ASSERT_EQ(server.roles("firsthour").size(), 1u);
  role_ = server.roles("firsthour").at(0).id;
  EXPECT_EQ(game::MainPlayData::instance().getLevel(), 1) << "a new role starts at level 1";
  // Heads 1, 3, 5: the three professions, whose wire numbers are 1, 2 and 4.
  EXPECT_EQ(game::MainPlayData::instance().job, head == 5 ? 4 : (head + 1) / 2);

  // The pet's opening, then its window with the arrow on the activation.
  ASSERT_TRUE(until([&] { return opened("guide_force_pet"); }, 10)) << "the pet's opening never came";
  ASSERT_TRUE(until([&] { return opened("petBaseView") && opened("guidearrowview"); }, 10))
      << "the opening did not lead into the pet window";
  EXPECT_FALSE(opened("guide_force_pet"));
  // The role levels up while it stands in the pet window (the quest run's
  // kills do that at level 1): the opening does not come up over it again.
  for (int i = 0; i < 2; ++i) {
    ASSERT_NO_FATAL_FAILURE(nextLevel());
    until([] { return false; }, 4);
  }
  EXPECT_EQ(opens("guide_force_pet"), 1) << "the pet's opening came up again over its window";
  EXPECT_TRUE(opened("petBaseView") && opened("guidearrowview"));
  qv::Widget* act = host.find("pet_act");
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(act->isVisible());
  auto* petArrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
  ASSERT_NE(petArrow, nullptr);
  EXPECT_EQ(petArrow->target(), act) << "the pet window's arrow stands elsewhere than on its activation";
  EXPECT_EQ(arrowFault(act), "");
  ASSERT_TRUE(host.click("pet_act"));
  EXPECT_TRUE(until([&] { return guideDoneOnServer(kPetGuide); }, 10)) << "the pet's guide flag was not written back";
  EXPECT_TRUE(until([&] { return !opened("petBaseView") && !opened("guidearrowview"); }, 10))
      << "the pet window stayed after its guide";
  EXPECT_TRUE(until([&] { return game::AIController::getAIStata() == game::AI_STATA_TASK; }, 10))
      << "the quest run did not go on";

  EXPECT_FALSE(opened("guide_force_pet") || opened("petBaseView"));

  // Level by level on to the end of the guide table: each opening comes up
  // once, leads into its feature's window, the player's taps finish its guide
  // and the quest run goes on.
  for (const LaterOpening& o : kLaterOpenings) {
    SCOPED_TRACE(o.name);
    while (game::MainPlayData::instance().getLevel() < o.level) {
      ASSERT_NO_FATAL_FAILURE(nextLevel());
      dismissOffers();
    }
    ASSERT_TRUE(until([&] { return opened(o.opening); }, 10)) << "the opening never came";
    if (std::string(o.opening) == "guide_bubble_tip")
      EXPECT_EQ(bubbleText(), std::string("您的") + o.name + "可以激活了") << "the bubble tip names another feature";
    ASSERT_TRUE(host.click(o.openingTap));
    if (!o.window) {
      // The opening's head flies to the chat area's skill button, the
      // feature is done, and the button's lock is gone.
      EXPECT_TRUE(until([&] { return !opened(o.opening); }, 3)) << "the opening stayed after its flight";
      EXPECT_TRUE(until([&] { return guideDoneOnServer(o.flag); }, 10)) << "the guide flag was not written back";
      const qv::Widget* lock = host.find("skill_lock");
      EXPECT_TRUE(lock && !lock->isVisible()) << "the skill button stays locked after its opening";
    } else {
      ASSERT_TRUE(until([&] { return opened(o.window); }, 10)) << "the opening did not lead into " << o.window;
    }
    if (o.window && o.arrowOn) {
      ASSERT_TRUE(until([&] { return opened("guidearrowview"); }, 5)) << "no arrow in " << o.window << standing();
      auto* arrow = dynamic_cast<game::guidearrowview*>(core::UI::instance().getOpenedUI("guidearrowview"));
      ASSERT_NE(arrow, nullptr);
      qv::Widget* target = host.find(o.arrowOn);
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(arrow->target(), target) << "the arrow stands elsewhere than on " << o.arrowOn;
      EXPECT_EQ(arrowFault(target), "");
      for (const engine::Node* n = target; n; n = n->getParent()) ASSERT_TRUE(n->isVisible()) << "the arrow points at a hidden widget";
      ASSERT_TRUE(host.click(o.arrowOn));
      EXPECT_TRUE(until([&] { return guideDoneOnServer(o.flag); }, 10)) << "the guide flag was not written back";
      EXPECT_TRUE(until([&] { return !opened(o.window) && !opened("guidearrowview"); }, 10))
          << o.window << " stayed after its guide";
    } else if (o.window) {
      EXPECT_TRUE(until([&] { return guideDoneOnServer(o.flag); }, 10)) << "the guide flag was not written back";
      core::View* win = core::UI::instance().getOpenedUI(o.window);
      qv::Widget* close = win && win->ui() ? win->ui()->getChild("btnClose") : nullptr;
      ASSERT_NE(close, nullptr) << o.window << " has no close button";
      // Its path below the skin's holder, whose name is the skin's file.
      std::string path = close->getPath();
      if (const size_t at = path.rfind(".ui/"); at != std::string::npos) path = path.substr(at + 4);
      ASSERT_TRUE(host.click(path));
      EXPECT_TRUE(until([&] { return !opened(o.window); }, 5));
    }
    // The opening does not stay: a bubble tip still up is the next feature's.
    EXPECT_FALSE(opened(o.opening) && bubbleText().find(o.name) != std::string::npos)
        << "the opening stayed over the screen";
    // The quest run goes on while the main line has a quest to run.
    if (mainQuest())
      EXPECT_TRUE(until([&] { return game::AIController::getAIStata() == game::AI_STATA_TASK; }, 10))
          << "the quest run did not go on" << standing();
    // A while of the quest run (and a level, unless the next opening comes
    // with it): the opening stays done.
    const LaterOpening* next = &o + 1 < std::end(kLaterOpenings) ? &o + 1 : nullptr;
    if (!next || next->level > game::MainPlayData::instance().getLevel() + 1) {
      ASSERT_NO_FATAL_FAILURE(nextLevel());
      dismissOffers();
    }
    until([] { return false; }, 10);
    EXPECT_FALSE(opened(o.opening) && bubbleText().find(o.name) != std::string::npos)
        << "the opening came back after its guide";
  }
  // Each opening and window came up once for each row that names it, no
  // guide window came back, and one arrow showed for each step guide taken
  // (the pet's and those of the openings).
  for (const char* name : {"guide_bubble_tip", "guide_force_open", "rideBaseView", "RoleBaseView", "ShenluBaseView",
                           "achieveBaseView"})
    EXPECT_EQ(opens(name), rowsNaming(name)) << name << " opened " << opens(name) << " times";
  EXPECT_EQ(opens("guide_force_pet"), 1);
  EXPECT_EQ(opens("petBaseView"), 1);
  int stepGuides = 1;
  for (const LaterOpening& o : kLaterOpenings) stepGuides += o.window && o.arrowOn ? 1 : 0;
  EXPECT_EQ(opens("guidearrowview"), stepGuides);
  // The first recharge's offer came once, at level 40.
  EXPECT_EQ(offers_, 1);

  // After a relogin the openings and their guides stay done.
  // The settings' way back to the login.
  ASSERT_NE(core::UI::instance().open("setBaseView"), nullptr);
  ASSERT_TRUE(until([&] { return host.find("backLoginBtn") != nullptr; }));
  ASSERT_TRUE(host.click("backLoginBtn"));
  ASSERT_TRUE(until([&] { return opened("LoginView") || opened("LoginSelectRole"); }));
  if (!opened("LoginSelectRole")) {
    if (until([&] { return opened("loginNoticeView"); }, 2)) ASSERT_TRUE(host.click("loginNoticeView/closeBtn2"));
    ASSERT_TRUE(host.click("startBtn"));
  }
  ASSERT_TRUE(until([&] { return opened("LoginSelectRole"); }));
  ASSERT_TRUE(host.click("startbtn"));
  ASSERT_TRUE(until([&] { return opened("HudMainNew") && game::NoviceController::instance()->initialised(); }, 20));
  until([] { return false; }, 10);
  EXPECT_EQ(opens("guide_force_pet"), 1) << "the pet's opening came back after the relogin";
  EXPECT_EQ(opens("petBaseView"), 1);
  for (const LaterOpening& o : kLaterOpenings) {
    EXPECT_EQ(opens(o.opening), rowsNaming(o.opening)) << o.opening << " came back after the relogin";
    if (o.window) EXPECT_EQ(opens(o.window), rowsNaming(o.window)) << o.window << " came back after the relogin";
  }
}

INSTANTIATE_TEST_SUITE_P(EachProfession, FirstHourRoadTest, ::testing::Values(1, 3, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return "head" + std::to_string(i.param); });

}  // namespace
