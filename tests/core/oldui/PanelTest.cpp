/*
 * Exercises skin-built panels and their helpers on a headless host: building in one go with make,
 * building over several frames with makeStep, waiting for sheets, timers, resizing, the component
 * cache and clipping nodes. A probe panel writes its callbacks into a log, and the tests step
 * frames by hand and compare the order of the entries. Textures arrive only at finishLoads(), so
 * the states before and after an arrival can be checked separately. Panels that must tick are put
 * on the root layer first, and most expected numbers follow from the frame length passed to
 * frame().
 */
#include "core/oldui/Panel.h"

#include <functional>

#include "core/base/Event.h"
#include "platform/base/Error.h"
#include "core/oldui/OldUiFixture.h"

namespace {

using oldui::Control;
using oldui::Panel;
using oldui::SkinNode;

// Records each overridden callback as a word in the log, so one vector comparison checks both
// which callbacks ran and in what order.
class ProbePanel : public Panel {
  CLIENT_CLASS(ProbePanel, Panel, "tests.ProbePanel")

 public:
  // Held by shared_ptr so that a test can keep a copy of the handle and still read the log after
  // the panel itself has been released.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  void allNodeCreatedCallback() override { log->push_back("allNodes"); }
  void childrenLoadCallback() override { log->push_back("children"); }
  void resReadyCallback() override { log->push_back("ready"); }
  void onTick() override { log->push_back("tick"); }
  bool hasOnFrame() const override { return true; }
  void onFrame(const core::Value&) override { log->push_back("frame"); }
};

// Defaults give a 10 x 10 entry at the origin with an empty type. The parent index is not set
// here; tests that build flat lists fill it in afterwards.
SkinNode node(const std::string& name, double x = 0, double y = 0, double w = 10, double h = 10,
              const std::string& type = "") {
  SkinNode n;
  n.name = name;
  n.type = type;
  n.x = x;
  n.y = y;
  n.width = w;
  n.height = h;
  return n;
}

// Counts the whole subtree without c itself: a panel with one holder that has 30 leaves gives 31.
size_t descendants(const Control& c) {
  size_t n = 0;
  for (const auto& k : c.childControls()) n += 1 + descendants(*k);
  return n;
}

// A panel list: the panel, `first` first-layer holders, then `deep` entries
// spread under the holders.
oldui::SkinList bigList(int first, int deep) {
  // Parent indices are one-based and the panel is entry 1, which is why the holders below name 1
  // as their parent.
  oldui::SkinList list{node("big", 0, 0, 400, 300)};
  for (int i = 0; i < first; ++i) {
    list.push_back(node("holder" + std::to_string(i)));
    list.back().parent = 1;
  }
  for (int i = 0; i < deep; ++i) {
    list.push_back(node("leaf" + std::to_string(i)));
    // Holders occupy entries 2 to first + 1, and the remainder deals the leaves out in turn. With
    // first = 3, leaf0, leaf1 and leaf2 go to entries 2, 3 and 4, and leaf3 goes back to 2. A list
    // with leaves therefore needs at least one holder, or the remainder divides by zero.
    list.back().parent = 2 + i % first;
  }
  return list;
}

class OldPanelTest : public oldui_test::OldUiTest {};

TEST_F(OldPanelTest, BuiltInOneFrameReachesControlsByNameAndIsReadyOnlyLater) {
  SkinNode skin = node("box", 100, 50, 200, 100);
  SkinNode btn = node("confirm", 10, 10, 80, 30, "Button");
  btn.children.push_back(node("txttitle", 0, 0, 80, 30, "Label"));
  skin.children = {node("bg", 0, 0, 200, 100, "Image"), btn};
  std::vector<std::string> prepared;
  // The third argument runs on the new panel before its children are built, so the count it stores
  // is 0.
  auto p = Panel::make<ProbePanel>(skin, {}, [&](Panel& self) { prepared.push_back(std::to_string(self.getChildrenCount())); });
  EXPECT_EQ(prepared, (std::vector<std::string>{"0"}));  // before the children
  EXPECT_EQ(p->getUIType(), "Panel");
  // The position is the middle of the skin rectangle: 100 + 200 / 2 = 200 across and 50 + 100 / 2
  // = 100 up.
  EXPECT_EQ(p->getPositionX(), 200);  // centred on its skin rectangle
  EXPECT_EQ(p->getPositionY(), 100);
  EXPECT_EQ(p->at("confirm").at("txttitle").getUIType(), "Label");
  EXPECT_EQ(p->at("confirm").getUIType(), "Button");
  EXPECT_THROW(p->at("missing"), platform::Error);
  // Without sheets the completion still waits 0.01 s.
  EXPECT_TRUE(p->log->empty());
  root->addChild(*p);
  // Five milliseconds is short of the 0.01 s wait, so nothing may be logged yet; the two default
  // frames after it go well past that point.
  frame(0.005);
  EXPECT_TRUE(p->log->empty());
  frames(2);
  // No "allNodes" entry appears here: that callback shows up only in the tests that build with
  // makeStep.
  EXPECT_EQ(*p->log, (std::vector<std::string>{"children", "ready"}));
}

TEST_F(OldPanelTest, WaitsForItsSheetsAndAddsTheirFrames) {
  auto p = Panel::make<ProbePanel>(node("box"), {"ui/common/TipsUI.plist", "ui/common/an.plist"});
  root->addChild(*p);
  // Frames alone do not complete the load, because the pool is in deterministic mode and holds its
  // work until finishLoads().
  frames(3);
  EXPECT_TRUE(p->log->empty());
  EXPECT_EQ(p->_resMaxNum, 2);
  finishLoads();
  EXPECT_TRUE(p->log->empty());  // an arrival is completed a moment later
  frames(2);
  EXPECT_EQ(*p->log, (std::vector<std::string>{"children", "ready"}));
  // The frame name comes from inside a sheet, so finding it shows that the sheet was registered
  // and not merely loaded.
  EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("tips_bg.png"), nullptr);
}

TEST_F(OldPanelTest, FramedCreationMakesTheFirstLayerAtOnceAndTheRestWithinTheBudget) {
  auto p = Panel::makeStep<ProbePanel>(bigList(3, 200));
  root->addChild(*p);
  EXPECT_EQ(descendants(*p), 3u);  // the first layer exists on return
  std::vector<size_t> made;
  for (int i = 0; i < 3; ++i) {
    frame(0.016);
    made.push_back(descendants(*p));
  }
  // A 16 ms frame has a budget of 80 and plain entries cost 1 each. From the 3 holders the count
  // goes to 83, then 163, and the last 40 leaves bring it to 203.
  EXPECT_EQ(made, (std::vector<size_t>{83, 163, 203}));
  // The streamed message is evaluated only when the check fails, which means the log has an entry,
  // so front() is not called on an empty vector.
  EXPECT_TRUE(p->log->empty()) << p->log->front();
  // The third frame made the last leaves, but the callbacks come one frame later.
  frame(0.016);
  EXPECT_EQ(*p->log, (std::vector<std::string>{"allNodes", "children", "ready"}));
  EXPECT_TRUE(p->allNodesCreated());
  EXPECT_FALSE(p->timerOpened);  // the frame timer stops with the work
  // leaf1 was given parent 2 + 1 % 3 = 3, and entry 3 is holder1.
  EXPECT_EQ(p->at("holder1").at("leaf1").getName(), "leaf1");
}

TEST_F(OldPanelTest, BudgetShrinksAsFramesGrowLonger) {
  struct Case {
    double delay;
    // Each pair of delays sits at the two ends of a band, showing that a limit belongs to the
    // slower band: 0.0199 still gives 80 and 0.02 already gives 60. From 0.04 on the budget stays
    // at 20.
    int budget;
  } cases[] = {{0.0, 80}, {0.0199, 80}, {0.02, 60}, {0.0299, 60}, {0.03, 30}, {0.0399, 30}, {0.04, 20}, {0.5, 20}};
  for (const Case& c : cases) EXPECT_EQ(Panel::getMaxWeightByDelay(c.delay), c.budget) << c.delay;
  // A slow frame makes fewer controls; heavier kinds count for more.
  auto p = Panel::makeStep<ProbePanel>(bigList(1, 100));
  root->addChild(*p);
  // 0.035 s falls in the band of 30 and the 0.05 s frame below in the band of 20, so the single
  // holder is joined by 30 leaves and then 50.
  frame(0.035);
  EXPECT_EQ(descendants(*p), 1u + 30u);
  frame(0.05);
  EXPECT_EQ(descendants(*p), 1u + 50u);
  EXPECT_EQ(Panel::weightOf("RichText"), 2);
  // A kind without a weight of its own counts as 1, so unknown types still use up budget.
  EXPECT_EQ(Panel::weightOf("NoSuchKind"), 1);
}

TEST_F(OldPanelTest, FramedCreationWaitsForTexturesToo) {
  auto p = Panel::makeStep<ProbePanel>(bigList(1, 10), {"ui/common/waitting.plist"});
  root->addChild(*p);
  frames(3);
  // Eleven entries fit into one frame's budget, so the nodes are complete while the other two
  // callbacks are held back by the missing texture.
  EXPECT_EQ(*p->log, (std::vector<std::string>{"allNodes"}));
  finishLoads();
  frames(2);
  EXPECT_EQ(*p->log, (std::vector<std::string>{"allNodes", "children", "ready"}));
}

TEST_F(OldPanelTest, PanelDestroyedMidBuildDoesNothingMore) {
  auto p = Panel::makeStep<ProbePanel>(bigList(2, 300), {"ui/common/TipsUI.plist"});
  // Copied before the panel goes, since the log has to be read after p.reset().
  auto log = p->log;
  root->addChild(*p);
  // One frame makes only 80 of the 300 leaves, which leaves both the build and the texture load
  // unfinished when the panel is destroyed.
  frame(0.016);
  p->destroy();
  p->clear();
  p.reset();
  finishLoads();  // the texture arrives for a panel that is gone
  frames(10, 0.016);
  EXPECT_TRUE(log->empty());
}

TEST_F(OldPanelTest, EntryWithUnknownKindIsAPlainControlAndABadParentIsRefused) {
  oldui::SkinList list{node("p"), node("odd", 0, 0, 1, 1, "NoSuchControl")};
  list[1].parent = 1;
  auto p = Panel::makeStep<Panel>(list);
  EXPECT_EQ(p->at("odd").getUIType(), "Control");
  oldui::SkinList bad{node("p"), node("a"), node("b")};
  bad[1].parent = 1;
  bad[2].parent = 3;  // names itself
  auto q = Panel::makeStep<Panel>(bad);
  root->addChild(*q);
  frame();
  // makeStep returned without throwing for the bad list. The entry is reached during a frame, so
  // the error turns up among the failures the host collects.
  EXPECT_FALSE(host.failures().empty());
}

TEST_F(OldPanelTest, FrameEventRunsForItsCountThenCloses) {
  auto p = Panel::make<ProbePanel>(node("box"));
  root->addChild(*p);
  frames(2);
  // Drops the "children" and "ready" entries of the build so that only frame events are counted.
  p->log->clear();
  p->openFrameEvent(3);
  frames(3);
  EXPECT_EQ(*p->log, (std::vector<std::string>(3, "frame")));
  // The event is still open right after its third run; the next frame closes it without logging a
  // fourth entry.
  EXPECT_TRUE(p->FrameEventOpened);
  frame();
  EXPECT_FALSE(p->FrameEventOpened);
  EXPECT_FALSE(p->timerOpened);
  frames(3);
  EXPECT_EQ(p->log->size(), 3u);
}

TEST_F(OldPanelTest, TimeTickRunsEveryTenthOfASecondOnce) {
  auto p = Panel::make<ProbePanel>(node("box"));
  root->addChild(*p);
  frames(2);
  p->log->clear();
  p->openTimeTick();
  // The second call must not add another ticker: ten frames of 0.05 s make 0.5 s and so 5 ticks,
  // where two tickers would log 10.
  p->openTimeTick();
  seconds(0.5, 0.05);
  EXPECT_EQ(std::count(p->log->begin(), p->log->end(), "tick"), 5);
  p->closeTimeTick();
  seconds(0.3, 0.05);
  EXPECT_EQ(std::count(p->log->begin(), p->log->end(), "tick"), 5);
}

TEST_F(OldPanelTest, AdjustContentMovesChildrenOnlyWhenGrowing) {
  SkinNode skin = node("box", 0, 0, 200, 100);
  skin.children = {node("a", 10, 20)};
  auto p = Panel::make<Panel>(skin);
  p->adjustContent(100, 50);
  EXPECT_EQ(p->getContentSize().width, 100);
  EXPECT_EQ(p->at("a").getPositionX(), 10);
  EXPECT_EQ(p->at("a").getPositionY(), 20);
  // The panel is now 100 wide, so growing to 300 adds 200 and shifts the child by half of that,
  // from 10 to 110. The height stays at 50, so y does not move.
  p->adjustContent(300, 50);
  EXPECT_EQ(p->at("a").getPositionX(), 110);
  EXPECT_EQ(p->at("a").getPositionY(), 20);
  // In a parent, initLayout centres and fills it.
  auto q = Panel::make<Panel>(skin);
  root->addChild(*q);
  q->initLayout();
  EXPECT_EQ(q->getContentSize().width, root->getContentSize().width);
  EXPECT_EQ(q->getPositionX(), root->getContentSize().width / 2);
  // The skin is 200 wide and the root 1280, so the child moves by (1280 - 200) / 2 = 540 and ends
  // at 550.
  EXPECT_EQ(q->at("a").getPositionX(), 10 + (root->getContentSize().width - 200) / 2);
}

TEST_F(OldPanelTest, ControlTimersRunTheirCountOnStageFrames) {
  // The control is never added to a parent, so its timers here run without it being in the scene.
  auto c = Control::create(node("c"));
  int calls = 0;
  c->openTimer();
  c->addTimer([&](oldui::ControlTimer&) { ++calls; }, 0.1, 2);
  // Adding 100 per run lets one counter show both timers: the first stops after 2 runs, and this
  // one, with count -1, runs at 0.25 s and 0.5 s, giving 202.
  auto endless = c->addTimer([&](oldui::ControlTimer&) { calls += 100; }, 0.25, -1);
  seconds(0.5, 0.05);
  EXPECT_EQ(calls, 2 + 200);
  c->delTimer(endless);
  seconds(0.5, 0.05);
  EXPECT_EQ(calls, 202);
  c->closeTimer();
  EXPECT_TRUE(c->_timeEvents.empty());
}

TEST_F(OldPanelTest, ComponentCacheKeepsFirstAndHoldsOrphansUnderTheHolder) {
  oldui::ComponentCache panels(oldui::ComponentCache::TYPE_PANEL_CACHE);
  oldui::ComponentCache spines(oldui::ComponentCache::TYPE_SPINE_CACHE);
  EXPECT_THROW(panels.addComponent(nullptr), platform::Error);
  auto first = Panel::make<Panel>(node("shop"));
  auto second = Panel::make<Panel>(node("shop"));
  panels.addComponent(first);
  // A second component with a name already in the cache does not replace the first.
  panels.addComponent(second);
  EXPECT_EQ(panels.getComponentByName("shop"), first);
  EXPECT_TRUE(panels.checkComponentByName("shop"));
  EXPECT_FALSE(spines.checkComponentByName("shop"));
  ASSERT_NE(oldui::ComponentCache::gNode(), nullptr);
  EXPECT_EQ(first->getParent(), oldui::ComponentCache::gNode());
  // The holder is invisible, so cached components without a parent of their own are kept in the
  // node tree without being drawn.
  EXPECT_FALSE(oldui::ComponentCache::gNode()->isVisible());
  // One already placed elsewhere stays there.
  auto placed = Panel::make<Panel>(node("placed"));
  root->addChild(*placed);
  panels.addComponent(placed);
  EXPECT_EQ(placed->getParent(), root.get());
  // Removal takes the component off the holder at both levels, the control's parent and the engine
  // node's parent.
  panels.removeComponentByName("shop");
  EXPECT_EQ(first->getParent(), nullptr);
  EXPECT_EQ(first->node()->getParent(), nullptr);
  panels.removeComponentByName("never");
  // Emptying the cache forgets "placed" but leaves it on the root layer, where it was put before
  // it was cached.
  panels.removeAllComponents();
  EXPECT_FALSE(panels.checkComponentByName("placed"));
  EXPECT_EQ(placed->getParent(), root.get());
  EXPECT_THROW(oldui::ComponentCache("other"), platform::Error);
}

TEST_F(OldPanelTest, HolderNeedsARootScene) {
  // Undoes the root that SetUp registered; the next test's SetUp registers a new one.
  oldui::UIManager::setRoot(nullptr, nullptr);
  try {
    oldui::ComponentCache::initGNode();
    ADD_FAILURE() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_STREQ(e.what(), "currentScene is nil");
  }
}

TEST_F(OldPanelTest, ColourLayerAndClippingNode) {
  auto dim = oldui::LayerColor::make("TopWaitting", engine::Color4B(0, 0, 0, 100), 1280, 720);
  EXPECT_EQ(dim->getUIType(), "LayerColor");
  EXPECT_EQ(dim->getContentSize().width, 1280);
  // The opacity starts as the alpha of the colour passed in, here 100, and can be changed
  // afterwards.
  EXPECT_EQ(dim->getOpacity(), 100);
  dim->setOpacity(30);
  EXPECT_EQ(dim->getOpacity(), 30);

  SkinNode skin = node("clip", 5, 6, 50, 40, "ScissorNode");
  skin.children = {node("inner")};
  auto clip = oldui::ScissorNode::newInSkin(skin);
  auto* region = dynamic_cast<engine::ClippingRectangleNode*>(clip->node());
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->getClippingRegion().size.width, 50);
  EXPECT_EQ(clip->at("inner").node()->getParent(), clip->node());

  // A plain control turned into a clipping node in place.
  SkinNode holder = node("holder");
  SkinNode plain = node("plain", 7, 8, 30, 20);
  plain.children = {node("k1"), node("k2")};
  holder.children = {plain};
  auto h = Control::create(holder);
  Control& c = h->at("plain");
  // Kept only to compare addresses after the swap; it is not dereferenced.
  engine::Node* old = c.node();
  // The Control object stays the same and only its engine node is exchanged, so existing
  // references to the control remain usable while saved node pointers do not.
  Control& same = oldui::ScissorNode::createWithControl(c);
  EXPECT_EQ(&same, &c);
  EXPECT_NE(c.node(), old);
  EXPECT_NE(dynamic_cast<engine::ClippingRectangleNode*>(c.node()), nullptr);
  EXPECT_EQ(c.node()->getParent(), h->node());
  EXPECT_EQ(c.node()->getPosition().x, 7);
  EXPECT_EQ(c.at("k1").node()->getParent(), c.node());
  EXPECT_EQ(c.at("k2").node()->getParent(), c.node());
  // One child means the former node was taken out of the holder and not left beside its
  // replacement.
  EXPECT_EQ(h->node()->getChildrenCount(), 1u);
  EXPECT_THROW(oldui::ScissorNode::createWithControl(same), platform::Error);  // no longer a plain control
}

}  // namespace
