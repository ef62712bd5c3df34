// The main screen's tip zones headless: the attribute-gain lines (captions,
// ranges, the player's own attack kind, five lines at most, started one per
// 0.1 s), the combat-power rise merged over 0.3 s and hidden 1.4 s later,
// the deferral window, the floating texts and the marquee repeats, and the
// common tip service handing its calls over to the zones.
#include "qvgame/HudTips/HudTipsController.h"

#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/HudTips/view/HudAttrChangeTips.h"
#include "qvgame/HudTips/view/HudFightChangeTips.h"
#include "qvgame/HudTips/view/HudQuietTips.h"
#include "qvgame/HudTips/view/HudTextTips.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using game::HudAttrChangeTips;
using game::HudFightChangeTips;
using game::HudTipsController;
// playerFightChange takes key, value, oldvalue in that order. This key is the one that counts as
// combat power; kPower + 1 below stands for any other attribute and must be ignored.
constexpr int64_t kPower = AttributeConsts::_ROLEATTRIB_COMBAT_POWER;

class HudTipsControllerTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::HudTips);
    tips = HudTipsController::instance();
    ASSERT_NE(tips, nullptr);
    // The play data is a singleton that outlives a test, so the job is set afresh each time. Job 1
    // sees the atk range and not the matk one.
    game::MainPlayData::instance().job = 1;
  }
  void TearDown() override {
    // The zones are static state filled by routeTipService. They are emptied before the game goes,
    // so no routed call outlives the controller it leads to.
    game::TipController::zones() = {};
    game.reset();
    // Drained last, once the game has let go of its views.
    engine::AutoreleasePool::instance().drain();
  }
  template <class V>
  V* view(const char* name) {
    // Null both when no such view is open and when the open one is of another type, so a null
    // check covers either case.
    return dynamic_cast<V*>(core::UI::instance().getOpenedUI(name));
  }
  // Reads the captions of the visible lines in the view's own order. The attribute view must
  // already be open, because the lookup is dereferenced directly.
  std::vector<std::string> shownLines() {
    std::vector<std::string> out;
    for (qv::Widget* l : view<HudAttrChangeTips>(HudAttrChangeTips::kUIName)->lines())
      if (l->isVisible()) out.push_back(l->getChild("addValue")->getText());
    return out;
  }
  std::shared_ptr<GameMode> game;
  HudTipsController* tips = nullptr;
};

TEST_F(HudTipsControllerTest, AttributeLinesShowCaptionedRisesOfThePlayersOwnAttackKind) {
  struct Case {
    const char* what;
    std::map<std::string, double> changes;
    int job;
    std::vector<std::string> lines;
  };
  // A range takes both halves from the table and joins them, so 3 and 5 read "k3-5", while a lone
  // def_max of 7 still gives "u7". A key without a caption is dropped even when its value is
  // positive, as "unknown" with 4 shows.
  const Case cases[] = {
      {"half a range at 0 shows nothing", {{"atk_min", 0}, {"atk_max", 5}}, 1, {}},
      {"a range", {{"atk_min", 3}, {"atk_max", 5}}, 1, {"k3-5"}},
      {"another profession's attack", {{"matk_min", 3}, {"matk_max", 5}}, 1, {}},
      {"the mage's own attack", {{"matk_min", 3}, {"matk_max", 5}}, 2, {"k3-5"}},
      {"plain rises above 0 only", {{"max_hp", 10}, {"hit", 0}, {"flee", -2}, {"unknown", 4}}, 1, {"r10"}},
      {"defence halves alone", {{"def_max", 7}}, 4, {"u7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HudAttrChangeTips::lineTexts(c.changes, c.job), c.lines);
  }
}

TEST_F(HudTipsControllerTest, AttributeGainsShowAtMostFiveLinesStartedOnePerTenthOfASecond) {
  // Seven rises, all above 0, so only the cap can account for the two that do not appear.
  const std::map<std::string, double> changes = {{"max_hp", 1}, {"max_sp", 2}, {"hit", 3}, {"flee", 4},
                                                 {"critical", 5}, {"tenacity", 6}, {"holy_atk", 7}};
  tips->playerAttrChange(nullptr);
  EXPECT_EQ(view<HudAttrChangeTips>(HudAttrChangeTips::kUIName), nullptr) << "no table, nothing";
  tips->playerAttrChange(&changes);
  auto* v = view<HudAttrChangeTips>(HudAttrChangeTips::kUIName);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(shownLines().empty());
  // Just past one 0.1 s step, so exactly one line has started. The 0.6 s that follow bring the
  // total to 0.72 s, enough for all five starts.
  host.advance(0.12);
  EXPECT_EQ(shownLines().size(), 1u);
  host.advance(0.6);
  ASSERT_EQ(shownLines().size(), 5u) << "lines beyond five are dropped";
  EXPECT_FALSE(v->starting());
  // Lines rest 33 apart, counted from the base widget: the first at y0 + 23, the fifth at y0 +
  // 155.
  const float y0 = host.get("attBase").getPosition().y;
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(v->lines()[i]->getPositionX(), 135);
    EXPECT_FLOAT_EQ(v->lines()[i]->getPositionY(), y0 - 10 + 33 * static_cast<float>(i + 1));
  }
  // The clock reads about 9.7 s here. The first line started near 0.1 s, so its 10 s hold is not
  // over; at about 12.2 s both the hold and the 1 s fade are.
  host.advance(9);
  EXPECT_FLOAT_EQ(v->lines()[0]->getAlpha(), 1) << "holding still";
  host.advance(2.5);
  EXPECT_FLOAT_EQ(v->lines()[0]->getAlpha(), 0) << "faded out after 10 s and 1 s";
}

TEST_F(HudTipsControllerTest, CombatPowerRisesWithinThreeTenthsShowOnceAndHideAfterTheirTime) {
  tips->playerFightChange({kPower, 100, 100});
  auto* v = view<HudFightChangeTips>(HudFightChangeTips::kUIName);
  ASSERT_NE(v, nullptr) << "the view opens even for no rise";
  // A fall, then a rise under another key. Neither may start the merge delay, so the 0.5 s wait
  // must leave the panel hidden.
  tips->playerFightChange({kPower, 90, 100});
  tips->playerFightChange({kPower + 1, 500, 100});
  host.advance(0.5);
  EXPECT_FALSE(v->panelShown());
  tips->playerFightChange({kPower, 120, 100});
  host.advance(0.2);
  tips->playerFightChange({kPower, 150, 120});
  // 0.4 s after the first rise but only 0.2 s after the second. The next 0.15 s pass the delay
  // counted from the second, and the panel shows 150 - 100 = 50.
  host.advance(0.2);
  EXPECT_FALSE(v->panelShown()) << "the second rise restarted the merge delay";
  host.advance(0.15);
  ASSERT_TRUE(v->panelShown());
  EXPECT_EQ(host.get("fight_value").getText(), "+50") << "from the first old value to the last new one";
  // The panel came up about 0.05 s earlier, so this reaches roughly 1.35 s of its 1.4 s, and the
  // next 0.2 s go past the end.
  host.advance(1.3);
  EXPECT_TRUE(v->panelShown());
  host.advance(0.2);
  EXPECT_FALSE(v->panelShown());
  // If the old value of 100 were kept from the first display, this would read "+60".
  tips->playerFightChange({kPower, 160, 150});
  host.advance(0.35);
  EXPECT_EQ(host.get("fight_value").getText(), "+10") << "a new display counts from its own old value";
}

TEST_F(HudTipsControllerTest, ADeferralWindowHandsBothKindsToItsReceiverAndThenEnds) {
  std::vector<int> kinds;
  double gain = 0;
  // Kind 1 comes with the attribute table and kind 2 with the fight arguments, so the receiver
  // reads only the pointer that belongs to the kind. It captures locals by reference and must not
  // be called after this test returns.
  tips->setDelayShowChange(2, [&](int kind, const HudTipsController::ChangeTab* attrs,
                                  const HudTipsController::FightArgs* fight) {
    kinds.push_back(kind);
    if (kind == 1) { EXPECT_EQ(attrs->at("max_hp"), 10); }
    if (kind == 2) gain = fight->value - fight->oldvalue;
  });
  const std::map<std::string, double> changes = {{"max_hp", 10}};
  tips->playerAttrChange(&changes);
  tips->playerFightChange({kPower, 130, 100});
  tips->playerFightChange({kPower, 90, 100});  // a fall is not even deferred
  // Longer than both the line start step and the merge delay, so a rise that was handed over and
  // also queued for display would be visible by now.
  host.advance(0.5);
  EXPECT_EQ(kinds, (std::vector<int>{1, 2}));
  EXPECT_DOUBLE_EQ(gain, 30);
  EXPECT_TRUE(shownLines().empty());
  EXPECT_FALSE(view<HudFightChangeTips>(HudFightChangeTips::kUIName)->panelShown());
  // Brings the total to 2.1 s, just past the 2 s window; the same change then shows as a line
  // again.
  host.advance(1.6);
  tips->playerAttrChange(&changes);
  host.advance(0.15);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"r10"}) << "the window ran out";
  tips->setDelayShowChange(5, [&](int kind, auto*, auto*) { kinds.push_back(kind); });
  tips->setDelayShowChange(0, nullptr);
  tips->playerAttrChange(&changes);
  EXPECT_EQ(kinds.size(), 2u) << "ended by (0, none)";
}

TEST_F(HudTipsControllerTest, FloatingTextsRiseInTurnAndTheViewClosesAfterTheLast) {
  tips->addZoneThreeTip("获得<font color='#00ff00'>金币</font>");
  tips->addZoneThreeTip("第二条");
  auto* v = view<game::HudTextTips>(game::HudTextTips::kUIName);
  ASSERT_NE(v, nullptr);
  qv::Widget* first = host.find("textNotice_1/normalNotice");
  ASSERT_NE(first, nullptr);
  // The tip's own markup is kept inside a centring wrapper. The comparison is exact, down to the
  // two spaces after "font".
  EXPECT_EQ(first->getText(), "<font  align = center>获得<font color='#00ff00'>金币</font></font>");
  const float y0 = host.get("textNotice_1").getPositionY();
  const float h = host.get("textNotice_1").getHeight();
  host.advance(0.25);
  EXPECT_EQ(v->queued(), 0u) << "one started per check";
  host.advance(10);
  // Two texts were queued, so the first rises by two of its own heights.
  EXPECT_NEAR(host.get("textNotice_1").getPositionY(), y0 + 2 * h, 0.5) << "risen by the queue's length";
  EXPECT_TRUE(core::UI::instance().isOpened(game::HudTextTips::kUIName));
  host.advance(1.5);
  EXPECT_FALSE(core::UI::instance().isOpened(game::HudTextTips::kUIName));
}

TEST_F(HudTipsControllerTest, TheTipServiceHandsItsZoneCallsToTheZonesOnceRouted) {
  auto& service = game::TipController::instance();
  HudTipsController::routeTipService();
  // One run starts at once and the other two wait, hence a waiting count of 2.
  tips->showRunTip("开服公告", 3);
  EXPECT_EQ(service.runningTip(), "开服公告");
  EXPECT_EQ(service.waitingRunTips(), 2u) << "three runs in a row";
  // Each run takes 5 s, whatever the text.
  host.advance(4.8);
  // The second run starts only when the first has used its 5 s: not at 4.8 s, but by 5.1 s.
  EXPECT_EQ(service.waitingRunTips(), 2u);
  host.advance(0.3);
  EXPECT_EQ(service.waitingRunTips(), 1u);
  EXPECT_EQ(service.runningTip(), "开服公告");
  service.playerAttrChange({{"max_hp", 8}});
  host.advance(0.15);
  EXPECT_EQ(shownLines(), std::vector<std::string>{"r8"});
  int deferred = 0;
  // The service names combat power "fight" where the controller uses the numeric key, and its
  // receiver gets the change back under the service's own key.
  service.setDelayShowChange(1, [&](int kind, const auto*, const game::TipController::FightChange* f) {
    if (kind == 2 && f && f->key == "fight") ++deferred;
  });
  service.playerFightChange({"fight", 120, 100});
  // The receiver runs inside the call itself; no time has to pass.
  EXPECT_EQ(deferred, 1);
  EXPECT_TRUE(tips->deferring());
}

// The marquee strip stands while a line runs and goes with the last one; a
// request for no run queues nothing. The zones the screen does not draw have
// views that hold nothing.
TEST_F(HudTipsControllerTest, TheMarqueeStripStandsOnlyWhileALineRunsAndTheQuietZonesDrawNothing) {
  game->initController(game::ModuleId::Tip);
  auto& service = game::TipController::instance();
  tips->showRunTip("无", 0);
  tips->showRunTip("无", -2);
  EXPECT_EQ(service.runningTip(), "");
  tips->showRunTip("城战开始");
  host.tick();
  ASSERT_TRUE(core::UI::instance().isOpened("HudRunTips"));
  EXPECT_TRUE(host.get("runNotice").isVisible());
  EXPECT_EQ(host.get("runText").getText(), "城战开始");
  EXPECT_LT(host.get("runText").getWidth(), host.get("Picturebox_1").getWidth() / 2) << "the label is sized to its text";
  const float startX = host.get("runText").getPositionX();
  host.advance(2.5);
  // The text travels the strip's width plus its own over the 5 s run, so 2.5 s cover half of that
  // sum.
  EXPECT_NEAR(startX - host.get("runText").getPositionX(),
              (host.get("Picturebox_1").getWidth() + host.get("runText").getWidth()) / 2, 2)
      << "half the way across in half the run";
  host.advance(3);
  EXPECT_FALSE(core::UI::instance().isOpened("HudRunTips"));

  // Each lambda has a type of its own. The unary plus turns them into plain function pointers, and
  // the cast gives them one return type, without which the braced list could not be deduced.
  for (auto make : {+[] { return std::static_pointer_cast<game::BaseView>(core::create<game::HudGetUseItemTips>(game::ViewOptions{})); },
                    +[] { return std::static_pointer_cast<game::BaseView>(core::create<game::HudNewGuideTips>(game::ViewOptions{})); },
                    +[] { return std::static_pointer_cast<game::BaseView>(core::create<game::HudCaiJiProTips>(game::ViewOptions{})); },
                    +[] { return std::static_pointer_cast<game::BaseView>(core::create<game::HudRumorTips>(game::ViewOptions{})); }}) {
    auto quiet = make();
    ASSERT_NE(quiet, nullptr);
    ASSERT_NE(quiet->ui(), nullptr);
    ASSERT_NE(quiet->ui()->getSkinRoot(), nullptr);
    EXPECT_TRUE(quiet->ui()->getSkinRoot()->getChildWidgets().empty()) << "nothing drawn";
    quiet->destroy();
  }
  tips->showNewGuideTip(core::Value());
  tips->showRumorTips();
  EXPECT_FALSE(core::UI::instance().isOpened("HudRumorTips"));
}

}  // namespace
