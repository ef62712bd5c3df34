/*
 * Asks questions through both prompt boxes and checks which callbacks run, which buttons show and
 * when the box closes. Callbacks made by the fixture write their tags to one shared list, so a
 * single comparison shows both what ran and in what order. Time passes through the fixture's
 * seconds, which drives the countdown, and touches go through its tap helpers. The first box is a
 * single window that each new question takes over, while the second also has a key per question,
 * under which it can be muted. Links in the text act through shared handlers that the link test
 * sets up for each case.
 */
#include "qvgame/global/view/TipsUI.h"

#include "qvgame/global/guide/GuideDefine.h"
#include "qvgame/global/guide/GuideManager.h"
#include "core/base/EventBus.h"
#include "core/oldui/OldUiFixture.h"
#include "core/utils/Common.h"
#include "qvgame/global/view/CommonUIDefine.h"

namespace {

using oldui::Control;
using oldui::UIManager;

// A stand-in for the bag window that links close.
OLDUI_REGISTER_WINDOW("BagUI", "ui/BagUI", [](const std::vector<core::Value>&) -> oldui::ControlPtr {
  oldui::SkinNode s;
  s.name = "BagUI";
  s.width = 100;
  s.height = 100;
  return Control::create(s);
});

class OldTipsTest : public oldui_test::OldUiTest {
 protected:
  // Builds the expected text from the language table: ("再等等", 2) gives "再等等<br/>倒计时：2".
  std::string countdown(const std::string& text, int n) {
    return text + "<br/>" + core::Common::lang(15000) + std::to_string(n);
  }
  static bool isOpen(const char* name) { return UIManager::getOpenedUI(name) != nullptr; }
  std::vector<std::string> calls;
  // The returned function reports its tag and then answers whether the box should stay open. It
  // captures the fixture, so it must not run after the test has ended.
  PromptBox::Confirm confirmer(const std::string& tag, bool keepOpen = false) {
    return [this, tag, keepOpen] {
      calls.push_back(tag);
      return keepOpen;
    };
  }
  PromptBox::Callback note(const std::string& tag) {
    return [this, tag] { calls.push_back(tag); };
  }
};

TEST_F(OldTipsTest, CountdownTicksDownThenTimesOutAndCloses) {
  TipsUI* box = TipsUI::showTipsCooldown("再等等", {}, "", 3, confirmer("yes"), note("no"), note("timeout"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->shownText(), "再等等<br/>倒计时：3") << "the shipped language text 15000 leads the count";
  std::vector<std::string> texts;
  // The third second writes 0, runs the timeout callback and closes the box, so the last text is
  // read from a box that is already closed.
  for (int i = 0; i < 3; ++i) {
    seconds(1.0);
    texts.push_back(box->shownText());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{countdown("再等等", 2), countdown("再等等", 1), countdown("再等等", 0)}));
  EXPECT_EQ(calls, (std::vector<std::string>{"timeout"}));
  EXPECT_FALSE(isOpen("TipsUI"));
  EXPECT_EQ(box->getParent(), nullptr);
  // More time must add no second timeout, which shows that the countdown stopped with the box.
  seconds(2.0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(OldTipsTest, YesBeforeTheEndStopsTheCountdown) {
  TipsUI* box = TipsUI::showTipsCooldown("再等等", {}, "", 3, confirmer("yes"), note("no"), note("timeout"));
  seconds(1.0);
  tap(box->at("yes"));
  EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));
  EXPECT_FALSE(isOpen("TipsUI"));
  // Two seconds were left when yes was touched, so after four a countdown still running would have
  // added "timeout".
  seconds(4.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"yes"}));
}

TEST_F(OldTipsTest, ButtonsFollowTheKindAndTextsHaveDefaults) {
  TipsUI* box = TipsUI::showTips(std::nullopt);
  EXPECT_EQ(box->shownText(), "what a funy games~");
  EXPECT_EQ(box->at("title").getString(), "提示");
  EXPECT_TRUE(box->at("yes").isVisible());
  EXPECT_TRUE(box->at("no").isVisible());
  EXPECT_FALSE(box->at("confirm").isVisible());
  EXPECT_EQ(box->at("yes").at("txttitle").getString(), "确定");
  EXPECT_EQ(box->at("no").at("txttitle").getString(), "取消");
  // The box from the question before is still open, so this also checks that its buttons are
  // switched over: yes goes and confirm comes.
  box = TipsUI::showTipsOnlyConfirm("只有确定", "标题");
  EXPECT_EQ(box->at("title").getString(), "标题");
  EXPECT_FALSE(box->at("yes").isVisible());
  EXPECT_TRUE(box->at("confirm").isVisible());
  EXPECT_EQ(box->at("confirm").at("txttitle").getString(), "确定") << "the shipped language text 12453";
  box->setTag(core::Value(7));
  EXPECT_EQ(box->getTag().asInt(), 7);

  // The second box takes the question's key before the text, and its buttons default to 是 and 否
  // instead of 确定 and 取消.
  TipsUI2* box2 = TipsUI2::showTips("q", "问题");
  EXPECT_EQ(box2->at("yes").at("txttitle").getString(), "是");
  EXPECT_EQ(box2->at("no").at("txttitle").getString(), "否");
  EXPECT_NE(UIManager::maskOf("TipsUI2"), nullptr);  // the masked effect
}

TEST_F(OldTipsTest, ConfirmAnsweringTrueKeepsOnlyTheFirstBoxOpen) {
  // The callback answers true, which the first box takes as a request to stay open. The second box
  // gets the same answer below and closes all the same.
  TipsUI* box = TipsUI::showTipsOnlyConfirm("a", {}, "", confirmer("confirm", true));
  tap(box->at("confirm"));
  EXPECT_TRUE(isOpen("TipsUI"));
  TipsUI2* box2 = TipsUI2::showTipsOnlyConfirm("id", "b", {}, "", confirmer("confirm2", true));
  tap(box2->at("confirm"));
  EXPECT_FALSE(isOpen("TipsUI2"));
  EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "confirm2"}));
}

TEST_F(OldTipsTest, NoRunsCancelAndASecondQuestionReplacesTheFirstsCallbacks) {
  // This box is left open on purpose: the second question must replace both its text and its
  // callbacks, so no "first" tag may turn up in the list.
  TipsUI::showTips("first", {}, "", confirmer("first-yes"), note("first-no"));
  TipsUI* box = TipsUI::showTips("second", {}, "", confirmer("second-yes"), note("second-no"));
  EXPECT_EQ(box->shownText(), "second");
  tap(box->at("no"));
  EXPECT_EQ(calls, (std::vector<std::string>{"second-no"}));
  EXPECT_FALSE(isOpen("TipsUI"));
  box = TipsUI::showTips("third", {}, "", confirmer("third-yes"), note("third-no"));
  // The close button counts as a refusal and runs the cancel callback, just as no does.
  tap(box->at("close"));
  EXPECT_EQ(calls, (std::vector<std::string>{"second-no", "third-no"}));
}

TEST_F(OldTipsTest, BackdropClosesOnlyWhenAsked) {
  TipsUI::showTips("q");
  tapAt(5, 5);  // outside the box: the backdrop
  EXPECT_TRUE(isOpen("TipsUI"));
  // The final true lets a touch on the backdrop close the box. Unlike the close button, that touch
  // runs no callback, so "no" must not be in the list.
  TipsUI::showTips("q", {}, "", {}, note("no"), {}, true);
  tapAt(5, 5);
  EXPECT_FALSE(isOpen("TipsUI"));
  EXPECT_TRUE(calls.empty());
}

TEST_F(OldTipsTest, TickedCheckBoxMutesTheQuestion) {
  TipsUI2* box = TipsUI2::showTips("daily", "今天还问吗", {}, "", confirmer("yes"), note("no"));
  tap(box->at("nomoretip"));
  EXPECT_TRUE(box->noMoreAlert);
  // Answering no does not undo the tick: the question is muted under its key "daily" whichever way
  // it was refused or accepted before.
  tap(box->at("no"));
  EXPECT_EQ(calls, (std::vector<std::string>{"no"}));
  EXPECT_TRUE(box->checkNoMoreAlert("daily"));
  // Muted: the confirm callback runs and nothing opens.
  TipsUI2* again = TipsUI2::showTips("daily", "今天还问吗", {}, "", confirmer("auto-yes"), note("no"));
  // A muted question still returns the box, so a result that isn't null does not mean that a box
  // is open.
  EXPECT_EQ(again, box);
  EXPECT_FALSE(isOpen("TipsUI2"));
  // The new confirm callback ran during the call, although the answer given earlier was no.
  EXPECT_EQ(calls, (std::vector<std::string>{"no", "auto-yes"}));
  // Another question still asks, with the check box cleared.
  TipsUI2* other = TipsUI2::showTipsOnlyConfirm("weekly", "这个呢", {}, "", confirmer("c"));
  EXPECT_TRUE(isOpen("TipsUI2"));
  // The box is shared between questions, so the tick made for "daily" has to be cleared before
  // "weekly" shows.
  EXPECT_FALSE(other->as<oldui::CheckBox>("nomoretip").getSelected());
  tap(other->at("confirm"));
  EXPECT_FALSE(other->checkNoMoreAlert("weekly"));
}

TEST_F(OldTipsTest, LinksRunTheirActionCloseTheBagAndTheBox) {
  namespace K = CommonUIDefine::TIPS_LINK_CLICKTYPE;
  // huntOk is what the hunting handler answers, and the other two fields are the expected outcome.
  // The hook-monster kind appears twice because its answer decides whether the bag closes; the
  // other kinds close it with huntOk false.
  struct Case {
    int kind;
    bool huntOk;
    bool actionRuns;
    bool bagCloses;
  } cases[] = {
      {K::TYPE_EXP_DUP, false, true, true},      {K::TYPE_1V1, false, false, true},
      {K::TYPE_CROSS_COM, false, false, true},   {K::TYPE_HOOK_MONSTER, false, false, false},
      {K::TYPE_HOOK_MONSTER, true, false, true}, {K::TYPE_WORLDBOSS, false, true, true},
  };
  std::vector<int> heard;
  // The address of heard serves as the listener's key, and the listener adds the kind of each link
  // touched.
  core::EventBus::instance().addEventListener(core::Event::TipsLinkClick, core::HandlerKey::token(&heard),
                                              [&](const core::Value& e) { heard.push_back(e.get("clickType").asInt()); });
  for (const Case& c : cases) {
    int ran = 0;
    TipsLinkActions& links = TipsLinkActions::instance();
    // The handlers refer to this round's ran and c, so they have to be set anew in each round. Two
    // kinds get an action, which is why actionRuns is true for those two alone.
    links.actions.clear();
    for (int k : {K::TYPE_EXP_DUP, K::TYPE_WORLDBOSS}) links.actions[k] = [&] { ++ran; };
    links.goHuntingSpot = [&] { return c.huntOk; };
    calls.clear();
    UIManager::openUI("BagUI");
    // The kind travels in the linkIndex attribute of the text, and the touch on element 0 has to
    // find it there.
    TipsUI* box = TipsUI::showTips("<font color='#00ff00' linkIndex='" + std::to_string(c.kind) + "'>去</font>", {},
                                   "", confirmer("yes"), note("cancel"));
    ASSERT_TRUE(box->contentText().tapElement(0)) << c.kind;
    EXPECT_EQ(ran, c.actionRuns ? 1 : 0) << c.kind;
    EXPECT_EQ(isOpen("BagUI"), !c.bagCloses) << c.kind;
    EXPECT_FALSE(isOpen("TipsUI")) << c.kind;
    // Following a link ends the question as a refusal: cancel runs once and yes does not, even
    // when the hunt fails and the bag stays open.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel"})) << c.kind;
    // The bag is still open after a failed hunt, so it is closed here to give the next case the
    // same start.
    UIManager::closeUI("BagUI");
  }
  // The event goes out once for each of the six cases, including the kinds without an action and
  // the failed hunt.
  EXPECT_EQ(heard.size(), std::size(cases));
  EXPECT_EQ(heard.front(), K::TYPE_EXP_DUP);
}

TEST_F(OldTipsTest, DestroyedBoxWithdrawsTheHeroGuideStep) {
  GuideRecord r;
  r.groupId = GuideDefine::GUIDE_HERO_LV_UP;
  r.step = 5;
  // The keeper lives to the end of the test, so the record can't disappear below because its
  // owner's life ran out.
  auto keeper = std::make_shared<int>(0);
  r.componentLife = keeper;
  GuideManager::dispatchEvent(GuideDefine::GUIDE_REGISTER_COMPONENT, r);
  ASSERT_NE(GuideManager::instance().component(GuideDefine::GUIDE_HERO_LV_UP, 5), nullptr);
  auto box = TipsUI::createBox();
  // The box was never opened and did not register the step, yet destroying it must withdraw it.
  box->destroy();
  EXPECT_EQ(GuideManager::instance().component(GuideDefine::GUIDE_HERO_LV_UP, 5), nullptr);
  // Clearing a box that is already destroyed must be harmless; the test asks no more than that the
  // call returns.
  box->clear();
}

}  // namespace
