/*
 * Drives UIUtil against headless widgets and checks which child nodes, positions, draw orders and
 * pictures come out. A base fixture swaps process-wide state (search paths, table root, hooks,
 * caches) for test fixtures and puts it back afterwards, and the picture and icon fixtures build
 * on it. Nothing advances by itself: sprite loads wait for load(), animations for host.tick() and
 * timers for timers().update(), so a test can look at the state between two steps. Picture
 * downloads are first replaced by a recorder whose arrivals the test triggers, then run once more
 * through a content server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/viewBase/ItemTiles.h"
#include "core/managers/ResManager.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Ref.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/CSpriteRuntimeCache.h"
#include "platform/native/FrameAnimationCache.h"
#include "platform/native/ResourceThreadPool.h"
#include "platform/qv/Widgets.h"
#include "support/HeadlessHost.h"
#include "update/UpdateFixture.h"
#include "core/update/model/FileMd5Data.h"

using core::UIUtil;
using core::Value;

namespace {

// Widgets, the decoration tables of tests/fixtures/ui/tables and the packed
// sprites of tests/fixtures/ui, loaded on demand by runQueued().
class UIUtilEffectTest : public testhost::HeadlessTest {
 protected:
  // The hooks and paths changed here are shared by the whole process, so their values are copied
  // first. The search paths must be read before the fixture path is added, or TearDown would
  // restore a list that still contains it.
  void SetUp() override {
    ConfigManager::setTableRoot(std::filesystem::path(CLIENT_TEST_DIR) / "fixtures/ui/tables");
    savedPaths_ = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_TEST_DIR "/fixtures/ui", true);
    // In deterministic mode queued loads wait for runQueued(), which lets a test observe an effect
    // before its sprite has arrived.
    pool()->setDeterministic(true);
    savedKinds_ = UIUtil::itemKinds();
    savedStore_ = UIUtil::pictureStore();
  }
  // Queued loads are run first, while the fixture search path is still in place, so no job is
  // carried over into the next test. The caches are emptied afterwards, since the drained jobs may
  // have filled them.
  void TearDown() override {
    pool()->runQueued();
    pool()->setDeterministic(false);
    FrameAnimationCache::getInstance()->removeAllAnimationSets();
    CSpriteRuntimeCache::getInstance()->removeAllCSprites();
    engine::FileUtils::getInstance()->setSearchPaths(savedPaths_);
    ConfigManager::setTableRoot({});
    UIUtil::itemKinds() = savedKinds_;
    UIUtil::pictureStore() = savedStore_;
    // Tests install lambdas here, one of which holds a raw pointer to a layer owned by a test
    // local. They are cleared rather than restored, so a test starts with no main player and no
    // scene layer.
    UIUtil::mainPlayerLookSource() = nullptr;
    UIUtil::backEffectLayerSource() = nullptr;
  }
  static ResourceThreadPool* pool() { return ResourceThreadPool::getInstance(); }
  // Background loads finish and report on the main thread.
  void load() {
    // The order matters: the first call runs the queued jobs and the tick delivers their results.
    // The tick has zero length, so a freshly loaded animation has not yet advanced when the test
    // looks at it.
    pool()->runQueued();
    host.tick(0);
  }
  static core::TimerManager& timers() { return core::TimerManager::instance(); }
  qv::Widget* box(float w = 100, float h = 50, const std::string& name = "box") {
    auto* b = host.root()->createChild(name, "Widget");
    b->setSize(w, h);
    return b;
  }
  // The effect ids playing directly on a node, by draw order.
  static std::multimap<int, int64_t> effectsOn(engine::Node* n) {
    std::multimap<int, int64_t> out;
    for (engine::Node* c : n->getChildren()) {
      // Only direct children with an animation set count, so an effect inside a holder has to be
      // looked up on that holder, as frameOf() does. The multimap keeps two effects of equal order
      // apart, which exposes accidental stacking.
      if (auto* a = dynamic_cast<AnimationNode*>(c); a && a->getAnimationSet())
        out.emplace(a->getLocalZOrder(), a->getAnimationSet()->getKey());
    }
    return out;
  }
  // Encodes n numbered children as strings so that a row compares in one go: "-" for a missing
  // child, the bare picture for a visible one and the picture in parentheses for a hidden one. A
  // null parent gives n dashes, so a missing holder and an empty one read the same.
  static std::vector<std::string> pictures(qv::Widget* parent, const std::string& prefix, int n) {
    std::vector<std::string> out;
    for (int i = 1; i <= n; ++i) {
      qv::Widget* c = parent ? parent->getChild(prefix + std::to_string(i)) : nullptr;
      out.push_back(!c ? "-" : c->isVisible() ? c->getPicture() : "(" + c->getPicture() + ")");
    }
    return out;
  }

 private:
  std::vector<std::string> savedPaths_;
  UIUtil::ItemKinds savedKinds_;
  UIUtil::PictureStore savedStore_;
};

// ------------------------------------------------------------- effects

TEST_F(UIUtilEffectTest, EffectsSitAtTheCentreAtTheirOrderAndEndWithTheWidget) {
  // The centre of a 100 by 50 box is (50, 25). Offsets 5 and -5 move the first effect to (55, 20),
  // while the second, with no offsets or order given, stays at the centre with order 1.
  qv::Widget* w = box(100, 50);
  auto [node, glow] = UIUtil::addEffect2(w, 79999, 5, -5, 7, true);
  auto [node2, plain] = UIUtil::addEffect2(w, 79998);
  auto [node3, mirrored] = UIUtil::addEffect2(w, 100040053, 0, 0, 2);

  EXPECT_EQ(node->getParent(), w);
  EXPECT_EQ(node->getPosition(), engine::Vec2(55, 20));
  EXPECT_EQ(node->getLocalZOrder(), 7);
  EXPECT_EQ(node2->getPosition(), engine::Vec2(50, 25));
  EXPECT_EQ(node2->getLocalZOrder(), 1);
  auto* glowSprite = static_cast<engine::Sprite*>(node);
  EXPECT_EQ(glowSprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_FALSE(glowSprite->isFlippedX());
  EXPECT_NE(static_cast<engine::Sprite*>(node2)->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  EXPECT_TRUE(static_cast<engine::Sprite*>(node3)->isFlippedX()) << "that one effect is drawn mirrored";
  EXPECT_TRUE(static_cast<AnimationNode*>(node)->isLooping());

  // The weak reference observes the node without keeping it alive, so its expiry at the end proves
  // that neither the handles held by the test nor a finished load still owns the node.
  engine::Weak<engine::Node> weak(node);
  w->destroy();
  for (const auto& e : {glow, plain, mirrored}) EXPECT_TRUE(e->isDestroyed()) << e->effectId();
  EXPECT_EQ(glow->node(), nullptr);
  glow->destroy();  // a second destroy does nothing
  // The sprite loads were queued before the widget was destroyed. Running them now covers a load
  // that reports after its effect has ended.
  load();
  host.tick();
  EXPECT_TRUE(weak.expired()) << "the effect's node is released with its widget";
}

TEST_F(UIUtilEffectTest, EffectStartsOnceLoadedAndAnAutoReleasedOneEndsItself) {
  qv::Widget* w = box();
  int ended = 0;
  // The y offset of 10 puts the effect at 25 + 10 = 35. The callback counts its calls, so a
  // repeated end would show up as well as a missing one.
  auto shown = UIUtil::addEffect3(w, 79999, 0, 10, false, [&] { ++ended; }, true, 4);
  ASSERT_TRUE(shown);
  auto* anim = static_cast<AnimationNode*>(shown->first);
  EXPECT_EQ(anim->getPosition(), engine::Vec2(50, 35));
  EXPECT_EQ(anim->getLocalZOrder(), 4);
  EXPECT_EQ(anim->getCurrentAnimationData(), nullptr) << "nothing plays before the sprite has loaded";
  load();
  ASSERT_NE(anim->getCurrentAnimationData(), nullptr);
  EXPECT_EQ(anim->getCurrentAnimationData()->frameCount(), 3) << "the frame count of the effect row";
  // Runs for at most 40 * 0.05 = 2 s and stops as soon as the end callback has fired. Stopping
  // there is what allows the next check to see the handle still undestroyed.
  for (int i = 0; i < 40 && ended == 0; ++i) host.tick(0.05);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(shown->second->isDestroyed()) << "released one frame after the end";
  // The delayed release runs on the timer manager, which is stepped by hand here. That separates
  // the end of the animation from the destruction of the handle.
  timers().update(0.016);
  timers().update(0.016);
  EXPECT_TRUE(shown->second->isDestroyed());
  EXPECT_TRUE(effectsOn(w).empty());

  EXPECT_FALSE(UIUtil::addEffect3(nullptr, 79999)) << "no widget, no effect";
}

TEST_F(UIUtilEffectTest, AnAutoReleasedEffectWhoseHandleIsDroppedStillEndsItself) {
  qv::Widget* w = box();
  // The returned handle is discarded on purpose. If the effect depended on its caller keeping the
  // handle, it would be gone or stuck instead of ending by itself.
  UIUtil::addEffect3(w, 79999, 0, 0, false, nullptr, true);
  // The widget's destroy subscription is the only holder left.
  load();
  for (int i = 0; i < 40; ++i) host.tick(0.05);
  timers().update(0.016);
  timers().update(0.016);
  EXPECT_TRUE(effectsOn(w).empty());
}

TEST_F(UIUtilEffectTest, PackedSpriteChildTakesTheRowOffsetsAndIsReplaced) {
  qv::Widget* w = box(100, 50);
  // Without offsets the effect row supplies them: (50 + 4, 25 - 6) = (54, 19).
  qv::Widget* first = UIUtil::addEffect(w, 79999);
  ASSERT_NE(first, nullptr);
  auto* sprite = dynamic_cast<qv::SpriteWidget*>(w->getChild("effect79999"));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getSprite(), "effect/79999/79999.csprite");
  EXPECT_TRUE(sprite->isPlaying());
  EXPECT_EQ(sprite->getPosition(), engine::Vec2(54, 19)) << "offsets 4, -6 of the effect row";

  // Explicit zeros are not the same as omitted offsets: they override the row, so the sprite lands
  // on the plain centre. The child's name contains the effect id, so only an effect with the same
  // id is replaced.
  UIUtil::addEffect(w, 79999, 0.0f, 0.0f);
  EXPECT_EQ(w->getChildWidgets().size(), 1u) << "a second call replaces the first sprite";
  EXPECT_EQ(w->getChild("effect79999")->getPosition(), engine::Vec2(50, 25));
  UIUtil::addEffect(w, 79998);
  EXPECT_EQ(w->getChild("effect79998")->getPosition(), engine::Vec2(50, 25)) << "no row offsets: 0";
  EXPECT_EQ(UIUtil::addEffect(nullptr, 79999), nullptr);
}

TEST_F(UIUtilEffectTest, BoundEventsReachTheCallbackAndAMissingWidgetIsAnError) {
  qv::Widget* button = box(60, 30, "btnGo");
  std::vector<std::string> seen;
  UIUtil::instance().bindEvent(button, "Clicked", [&](UIUtil& toolkit, const qv::EventArgs& args) {
    EXPECT_EQ(&toolkit, &UIUtil::instance());
    seen.push_back(args.name + "@" + (args.sender ? args.sender->getName() : "?"));
  });
  button->fireEvent("Clicked");
  // An event that was not bound must leave the list alone, which is why exactly one entry is
  // expected below.
  button->fireEvent("TouchBegan");
  EXPECT_EQ(seen, std::vector<std::string>{"Clicked@btnGo"});
  try {
    UIUtil::instance().bindEvent(nullptr, "Clicked", [](UIUtil&, const qv::EventArgs&) {});
    // Reached only when bindEvent returns normally. ADD_FAILURE records the failure without
    // throwing, so the catch block cannot swallow it.
    ADD_FAILURE() << "binding a missing widget must fail";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("the widget is nil!"), std::string::npos);
  }
}

// ------------------------------------------------------------- figures

TEST_F(UIUtilEffectTest, RoleShowPiecesTakeTheirOrders) {
  // The look is filled in field order, beginning with body, weapon, wing, hat and shield, and 0
  // means no such piece. A shield value below 100 is not drawn but used as the draw order of the
  // hat: hat 2030001 with shield 6 gives one piece of order 6.
  struct Case {
    const char* what;
    UIUtil::RoleLook look;
    std::map<int64_t, int> want;  // piece id -> draw order
  } cases[] = {
      {"body only", {2010001}, {{2010001, 3}}},
      {"weapon and wing", {0, 1030902, 2020001}, {{1030902, 999}, {2020001, 2}}},
      {"hat with the default order", {0, 0, 0, 2030001}, {{2030001, 5}}},
      {"a shield below 100 orders the hat", {0, 0, 0, 2030001, 6}, {{2030001, 6}}},
      {"shield 5 is an order, not a piece", {0, 0, 0, 2030001, 5}, {{2030001, 5}}},
      {"pieces without an effect row are skipped", {2019999, 0, 0, 0, 0, 2019998, 2019997}, {}},
  };
  for (const auto& c : cases) {
    qv::Widget* w = box();
    auto shown = UIUtil::addRoleShow(w, c.look, 3, 4);
    // Comparing the complete map also catches surplus pieces, such as a shield order wrongly shown
    // as a piece of its own.
    std::map<int64_t, int> got;
    for (const auto& [id, node] : shown) {
      got[id] = node->getLocalZOrder();
      // Centre (50, 25) plus the offsets 3 and 4. The pieces share this position and differ only
      // in draw order.
      EXPECT_EQ(node->getPosition(), engine::Vec2(53, 29)) << c.what;
      // A piece is drawn with the effect whose id is the piece id plus a fixed base; the player
      // show below expects 102010001 for body 2010001.
      EXPECT_EQ(static_cast<AnimationNode*>(node)->getAnimationSet()->getKey(), id + UIUtil::kModelEffectBase);
    }
    EXPECT_EQ(got, c.want) << c.what;
    w->destroy();
  }
}

TEST_F(UIUtilEffectTest, PlayerAndMountShows) {
  qv::Widget* w = box();
  UIUtil::addPlayerShow(w);
  EXPECT_TRUE(effectsOn(w).empty()) << "no main player, nothing shown";
  // The source is asked on each call, so the same widget that showed nothing before gets its
  // pieces as soon as a look is available.
  UIUtil::mainPlayerLookSource() = [] {
    UIUtil::RoleLook look;
    look.body = 2010001;
    look.weapon = 1030902;
    look.wing = 2020001;
    look.hat = 2030001;  // the main player's show is body, weapon and wing only
    return std::optional<UIUtil::RoleLook>(look);
  };
  UIUtil::addPlayerShow(w);
  // Read by draw order: wing at 2, body at 3 and weapon at 999. The hat set in the look must be
  // absent.
  EXPECT_EQ(effectsOn(w), (std::multimap<int, int64_t>{{2, 102020001}, {3, 102010001}, {999, 101030902}}));

  qv::Widget* m = box();
  // A mount id of 0 means no mount and gives an empty result, while a real one is drawn at order
  // 1.
  EXPECT_FALSE(UIUtil::addMountShow(m, 0));
  auto mount = UIUtil::addMountShow(m, 2010001, 1, 2);
  ASSERT_TRUE(mount);
  EXPECT_EQ(effectsOn(m), (std::multimap<int, int64_t>{{1, 102010001}}));
  EXPECT_EQ(mount->first->getPosition(), engine::Vec2(51, 27));
}

// A look the effect table has no show for stands as its model, else as the
// monster stand-in: a pet, mount or wing frame is never left empty while
// anything can stand in it.
TEST_F(UIUtilEffectTest, AMountLookWithoutAShowEffectStandsAsItsModelOrTheStandIn) {
  const int64_t framed = 40007, bare = 40008;
  // Replaces the frame lookup so that only two ids have frames and others yield nil. The ids are
  // captured by copy because the function is stored outside the scope of this test.
  ResManager::sources().getFrame = [=](int64_t id) -> Value {
    if (id != framed && id != UIUtil::kStandInMonster) return Value();
    return Value::table({{"frame", Value::table({{"stand", Value::table({{"dir_5", Value::array({1, 4})}})}})}});
  };
  // The key the model figure's animation set carries for a model id.
  auto modelKey = [](int64_t id) { return -((id * 10 + 9) * 100 + 1); };
  struct Case {
    const char* what;
    int64_t look;
    int64_t wantKey;
  } cases[] = {
      {"a look with frames stands as itself", framed, modelKey(framed)},
      {"a look without frames stands as the monster stand-in", bare, modelKey(UIUtil::kStandInMonster)},
  };
  for (const auto& c : cases) {
    qv::Widget* m = box();
    auto shown = UIUtil::addMountShow(m, c.look, 1, 2);
    ASSERT_TRUE(shown) << c.what;
    auto* anim = dynamic_cast<AnimationNode*>(shown->first);
    ASSERT_NE(anim, nullptr) << c.what;
    EXPECT_EQ(anim->getName(), "mountShow") << c.what;
    EXPECT_EQ(anim->getAnimationSet()->getKey(), c.wantKey) << c.what;
    EXPECT_EQ(anim->getPosition(), engine::Vec2(51, 27)) << c.what;
    // Drawn again, the look replaces itself rather than stacking.
    UIUtil::addMountShow(m, c.look, 1, 2);
    EXPECT_EQ(effectsOn(m).size(), 1u) << c.what;
    m->destroy();
  }
  // TearDown does not reset this source, so the test has to do it, or later tests would see the
  // made-up frames.
  ResManager::sources().getFrame = nullptr;
}

TEST_F(UIUtilEffectTest, FigureSwapsDressAndWingsAndEmptiesOnRemove) {
  qv::Widget* w = box(200, 300);
  auto fig = UIUtil::createPlayerFigure(w);
  ASSERT_TRUE(fig);
  qv::Widget* figure = w->getChild("figure");
  ASSERT_EQ(fig->widget(), figure);
  EXPECT_EQ(fig->node(), w);
  EXPECT_EQ(figure->getPosition(), engine::Vec2(100, 150));
  EXPECT_EQ(figure->getOrder(), 100);

  // Looks the child up by name on each call, because a change of dress may put a new widget under
  // the same name. "-" stands for a missing child or one that is not a sprite.
  auto sprite = [&](const char* name) -> std::string {
    auto* s = dynamic_cast<qv::SpriteWidget*>(figure->getChild(name));
    return s ? s->getSprite() : "-";
  };
  fig->update(11, 21);
  EXPECT_EQ(sprite("dress"), "effect/5011/5011.csprite");
  EXPECT_EQ(sprite("wings"), "effect/5021/5021.csprite");
  // The pointer is kept to tell an untouched dress from one rebuilt with the same sprite, which
  // the sprite path alone would not reveal.
  qv::Widget* dress = figure->getChild("dress");
  fig->update(11, 0);
  EXPECT_EQ(figure->getChild("dress"), dress) << "the same dress is not rebuilt";
  EXPECT_EQ(sprite("wings"), "effect/5021/5021.csprite") << "wing 0 leaves the wings";
  // Leaving out the wing works like passing 0: the dress changes to 12 and wing 21 stays, so there
  // are still two children.
  fig->update(12);
  EXPECT_EQ(sprite("dress"), "effect/5012/5012.csprite");
  EXPECT_EQ(figure->getChildWidgets().size(), 2u);
  EXPECT_EQ(fig->dressId(), 12);
  EXPECT_EQ(fig->wingId(), 21);

  fig->remove();
  EXPECT_TRUE(figure->getChildWidgets().empty());
  EXPECT_EQ(fig->dressId(), 0);
  EXPECT_EQ(fig->wingId(), 0);
  // Wing 21 is the id that was worn before the removal. It must be built again here, which works
  // only if remove() also forgets the worn ids and does not just delete the sprites.
  fig->update(11, 21);
  EXPECT_EQ(figure->getChildWidgets().size(), 2u) << "a removed figure can be dressed again";

  auto again = UIUtil::createPlayerFigure(w);
  EXPECT_NE(again->widget(), figure) << "a new figure replaces the old one";
  EXPECT_TRUE(figure->isDestroyed());
  // The old record may outlive its figure, so both calls must do nothing. The widget then still
  // has one child, the new figure.
  fig->update(12, 0);  // the old record no longer reaches a widget
  fig->remove();
  EXPECT_EQ(w->getChildWidgets().size(), 1u);
}

TEST_F(UIUtilEffectTest, FootprintsGoBelowTheActorsAndPlayOnce) {
  auto* layer = engine::Node::create();
  // The layer has no parent to own it, so this reference keeps it alive while the source hands out
  // the raw pointer.
  engine::RefPtr<engine::Node> keep(layer);
  EXPECT_FALSE(UIUtil::addZuJiEffect(3, 10, 20)) << "no scene view, no footprint";
  UIUtil::backEffectLayerSource() = [layer] { return layer; };
  EXPECT_FALSE(UIUtil::addZuJiEffect(0, 10, 20));
  EXPECT_FALSE(UIUtil::addZuJiEffect(99, 10, 20)) << "a seal type without a row";
  // The footprint keeps x = 10 but is raised by 13, from y = 20 to 33. It goes onto the layer
  // given by the source, not onto a widget.
  auto step = UIUtil::addZuJiEffect(3, 10, 20);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->first->getParent(), layer);
  EXPECT_EQ(step->first->getPosition(), engine::Vec2(10, 33));
  EXPECT_EQ(static_cast<AnimationNode*>(step->first)->getAnimationSet()->getKey(), 79101);
  EXPECT_FALSE(static_cast<AnimationNode*>(step->first)->isLooping());
}

TEST_F(UIUtilEffectTest, SealShowRisesInThreeStepsAndStopsWithTheWidget) {
  qv::Widget* w = box(100, 50);
  EXPECT_FALSE(UIUtil::addZuJiShowEffect(w, 1799001)) << "slot 99 has no row";
  // The slot is read from the third and fourth digits of the item id: 1703001 is slot 3 and
  // 1799001 is slot 99.
  auto id = UIUtil::addZuJiShowEffect(w, 1703001);  // slot 3
  ASSERT_TRUE(id);
  std::vector<float> ys;
  for (int i = 0; i < 3; ++i) {
    timers().update(0.26);
    // The list is collected afresh in each round because earlier effects stay on the widget, so
    // round i must find i + 1 of them.
    ys.clear();
    for (engine::Node* c : w->getChildren())
      if (dynamic_cast<AnimationNode*>(c)) ys.push_back(c->getPositionY() - 25);
    EXPECT_EQ(ys.size(), static_cast<size_t>(i + 1));
  }
  // Heights are measured from the widget's centre at y = 25. The steps lie 80 apart, so the first
  // effect, at y = 245, is listed as 220.
  EXPECT_EQ(ys, (std::vector<float>{220, 140, 60}));
  EXPECT_FALSE(timers().hasTimer(*id)) << "three ticks, then the timer ends";

  qv::Widget* v = box();
  auto second = UIUtil::addZuJiShowEffect(v, 1703001);
  // One of the three steps has run, so the timer is certainly still active when the widget is
  // destroyed. The timer must end at once, without a further update.
  timers().update(0.26);
  v->destroy();
  EXPECT_FALSE(timers().hasTimer(*second)) << "destroying the widget stops the show";
}

// ------------------------------------------------------ package pictures

// The split download stood in by a recorder: pictures present on the device,
// downloads asked for, arrivals and saves.
class UIUtilPictureTest : public UIUtilEffectTest {
 protected:
  // The base SetUp has to run first, since it saves the real store that its TearDown puts back.
  // The lambdas below capture this fixture and must not stay in the shared store after it is gone.
  void SetUp() override {
    UIUtilEffectTest::SetUp();
    auto& store = UIUtil::pictureStore();
    store.present = [this](const std::string& p) { return present.count(p) != 0; };
    // Only records the request. Nothing arrives until arrive() is called, so a test decides the
    // order of reports and can leave a download stalled.
    store.download = [this](const std::string& p, Value w) { downloads.emplace_back(p, w); };
    store.addPresent = [this](const std::string& p) { present.insert(p); };
    store.save = [this] { ++saves; };
  }
  UIUtil& ui() { return UIUtil::instance(); }
  // Advances the picture poll by 0.11 s. The length matters to the timeout test, which counts
  // ticks against a limit of two seconds.
  void tick() { timers().update(0.11); }
  // The download in flight reports back.
  void arrive(size_t i) { ui().loadUICallBack(downloads.at(i).first, downloads.at(i).second); }
  std::vector<std::string> downloadedPaths() const {
    std::vector<std::string> out;
    for (const auto& d : downloads) out.push_back(d.first);
    return out;
  }
  std::set<std::string> present;
  std::vector<std::pair<std::string, Value>> downloads;
  int saves = 0;
};

TEST_F(UIUtilPictureTest, PresentPicturesAreSetAtOnceAndTheOthersWhenTheyArrive) {
  present.insert("ui/role/a.png");
  qv::Widget* w = box(10, 10);
  int done = 0;
  // With the file present, both the picture and the callback are handled inside the call, and the
  // poll is not started.
  ui().setRoleImgAsync(w, "ui/role/a.png", [&] { ++done; });
  EXPECT_EQ(w->getPicture(), "ui/role/a.png");
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(ui().picturePollRunning());

  ui().setRoleImgAsync(w, "ui/role/b.png", [&] { ++done; });
  EXPECT_EQ(w->getPicture(), "ui/role/a.png") << "a missing picture waits";
  EXPECT_TRUE(ui().picturePollRunning());
  // The request only queues the picture; the download itself starts on the next poll step.
  tick();
  ASSERT_EQ(downloadedPaths(), std::vector<std::string>{"ui/role/b.png"});
  EXPECT_TRUE(ui().pictureDownloadInFlight());
  arrive(0);
  EXPECT_EQ(w->getPicture(), "ui/role/b.png");
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(present.count("ui/role/b.png"));
  // The arrival does not stop the poll by itself. The next step finds nothing pending and ends it,
  // without asking for the picture again.
  tick();
  EXPECT_FALSE(ui().picturePollRunning()) << "nothing pending: the poll stops";
  EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(UIUtilPictureTest, OnlyTheLatestRequestOfAWidgetIsShown) {
  qv::Widget* w = box(10, 10);
  std::vector<std::string> calls;
  ui().setRoleImgAsync(w, "ui/role/first.png", [&] { calls.push_back("first"); });
  tick();
  // The first download is already in flight and still reports. Its report must neither set the
  // picture nor run the first callback, because the widget now waits for the second path.
  ui().setRoleImgAsync(w, "ui/role/second.png", [&] { calls.push_back("second"); });
  arrive(0);
  EXPECT_EQ(w->getPicture(), "");
  EXPECT_TRUE(present.count("ui/role/first.png")) << "it still joins the present list";
  EXPECT_TRUE(calls.empty());
  tick();
  ASSERT_EQ(downloadedPaths(), (std::vector<std::string>{"ui/role/first.png", "ui/role/second.png"}));
  arrive(1);
  EXPECT_EQ(w->getPicture(), "ui/role/second.png");
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(UIUtilPictureTest, AWidgetDestroyedWhileItsPictureDownloadsIsLeftAlone) {
  qv::Widget* w = box(10, 10);
  bool called = false;
  ui().setRoleImgAsync(w, "ui/jpg/bg.jpg", [&] { called = true; });
  tick();
  // Destroying the widget withdraws its pending request at once, although the download itself goes
  // on.
  w->destroy();
  EXPECT_EQ(ui().pendingPictureCount(), 0u);
  // The tick and the drain let go of the destroyed widget before the report comes in, so the
  // report has to cope with a handle whose widget is no longer there.
  host.tick();
  engine::AutoreleasePool::instance().drain();
  arrive(0);  // the handle outlives the widget
  EXPECT_FALSE(called);
  EXPECT_TRUE(present.count("ui/jpg/bg.jpg"));
  tick();
  EXPECT_FALSE(ui().picturePollRunning());
}

TEST_F(UIUtilPictureTest, DownloadsRunOneAtATimeAndAStalledOneStopsBlockingAfterTwoSeconds) {
  qv::Widget* a = box(10, 10, "a");
  qv::Widget* b = box(10, 10, "b");
  qv::Widget* c = box(10, 10, "c");
  ui().setRoleImgAsync(a, "ui/role/a.png");
  ui().setRoleImgAsync(b, "ui/role/b.png");
  ui().setRoleImgAsync(c, "ui/role/c.png");
  tick();
  ASSERT_EQ(downloads.size(), 1u);
  // Five ticks are 0.55 s, well within the two second limit, so the first download still blocks
  // the other two.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_EQ(downloads.size(), 1u) << "nothing more while one is in flight";
  arrive(0);
  tick();
  ASSERT_EQ(downloads.size(), 2u) << "the next starts after the report";
  // This one never reports: after 2 s the queue moves on.
  for (int i = 0; i < 17; ++i) tick();
  EXPECT_EQ(downloads.size(), 2u);
  for (int i = 0; i < 3; ++i) tick();
  ASSERT_EQ(downloads.size(), 3u);
  const auto paths = downloadedPaths();
  const std::set<std::string> asked(paths.begin(), paths.end());
  EXPECT_EQ(asked.size(), 3u) << "the requests take turns: the stalled one does not come again first";
  // Reports the stalled download late and the first one a second time. Neither may disturb the
  // result: each widget ends with its own picture.
  for (size_t i = 0; i < downloads.size(); ++i) arrive(i);
  EXPECT_EQ(a->getPicture(), "ui/role/a.png");
  EXPECT_EQ(b->getPicture(), "ui/role/b.png");
  EXPECT_EQ(c->getPicture(), "ui/role/c.png");
}

TEST_F(UIUtilPictureTest, TheListIsWrittenOnceAfterPicturesArrived) {
  // With nothing arrived there is nothing to write. An arrival marks the list as changed and the
  // first save clears that mark, so the second save writes nothing.
  ui().saveMD5();
  EXPECT_EQ(saves, 0);
  qv::Widget* w = box(10, 10);
  ui().setRoleImgAsync(w, "ui/role/a.png");
  tick();
  arrive(0);
  ui().saveMD5();
  ui().saveMD5();
  EXPECT_EQ(saves, 1);
}

TEST_F(UIUtilPictureTest, SetImgAsyncNeverQueues) {
  qv::Widget* w = box(10, 10);
  // Sets the path directly although the store does not have the file. No request is made, so the
  // tick that follows must not start a download.
  UIUtil::setImgAsync(w, "ui/role/missing.png");
  EXPECT_EQ(w->getPicture(), "ui/role/missing.png");
  EXPECT_FALSE(ui().picturePollRunning());
  tick();
  EXPECT_TRUE(downloads.empty());
}

// The same road through the real split download and a content server.
class UIUtilPackagePictureTest : public updatetest::UpdateFixture {
 protected:
  void SetUp() override {
    UpdateFixture::SetUp();
    packagedWithEmptyMaps();
  }
  // Frames of both the scheduler and the downloader until `pred` holds.
  bool pumpUntil(const std::function<bool()>& pred) {
    return host.runUntil([&] {
      core::TimerManager::instance().update(0.02);
      return pred();
    });
  }
  // Supplies the root for the widgets of these tests, while the inherited host is the one being
  // pumped.
  testhost::HeadlessHost ui;
};

TEST_F(UIUtilPackagePictureTest, ArrivingPicturesAreSetAndADestroyedWidgetIsNotTouched) {
  using core::update::FileMd5Data;
  // The content is not a real image. The test only compares picture paths and the record of
  // arrivals, so a few bytes are enough.
  server.put("split/android/ui/role/gone.png", "png1");
  server.put("split/android/ui/role/shown.png", "png2");
  auto& toolkit = UIUtil::instance();

  // The reference keeps the widget object readable after destroy(), so that its picture can still
  // be checked below.
  engine::RefPtr<qv::Widget> gone(ui.root()->createChild("gone", "Picturebox"));
  toolkit.setRoleImgAsync(gone.get(), "ui/role/gone.png");
  // Waiting for the server to be asked makes sure that the widget is destroyed during the download
  // and not before it starts.
  ASSERT_TRUE(pumpUntil([&] { return server.hits("split/android/ui/role/gone.png") > 0; }));
  gone->destroy();  // while its picture downloads
  // A destroyed widget gets no callback, so the arrival is detected through the list of loaded
  // files instead.
  ASSERT_TRUE(pumpUntil([] { return FileMd5Data::instance().haveLoadUI("ui/role/gone.png"); }));
  EXPECT_EQ(gone->getPicture(), "") << "a destroyed widget is left alone";

  qv::Widget* shown = ui.root()->createChild("shown", "Picturebox");
  bool done = false;
  toolkit.setRoleImgAsync(shown, "ui/role/shown.png", [&] { done = true; });
  ASSERT_TRUE(pumpUntil([&] { return done; }));
  EXPECT_EQ(shown->getPicture(), "ui/role/shown.png");
  EXPECT_TRUE(FileMd5Data::instance().haveLoadUI("ui/role/shown.png"));
  // The toolkit is a singleton, so its poll is left to finish before the next request. The
  // immediate result below then cannot come from a poll still running.
  ASSERT_TRUE(pumpUntil([&] { return !toolkit.picturePollRunning(); }));

  // Now on the device: set at once.
  qv::Widget* again = ui.root()->createChild("again", "Picturebox");
  toolkit.setRoleImgAsync(again, "ui/role/shown.png");
  EXPECT_EQ(again->getPicture(), "ui/role/shown.png");
}

// ---------------------------------------------------- item icon decorations

class UIUtilItemEffectTest : public UIUtilEffectTest {
 protected:
  // Icons are square with a default side of 68, the size at which decorations have scale 1; a side
  // of 102 gives 1.5.
  qv::Widget* icon(float size = 68) { return box(size, size, "icon"); }
  static std::vector<std::string> marks(qv::Widget* icon, const std::string& holder) {
    return pictures(icon->getChild(holder), "extraIconTag", 5);
  }
  // Lists the decorations present, joined by spaces in the order of this array rather than in
  // child order. An empty string means a bare icon.
  static std::string decorations(qv::Widget* icon) {
    std::string out;
    for (const char* n : {"jinjieTagBg", "starTagBg", "szIcon", "fzIcon", "sjIcon", "effectBg", "swBg"})
      if (icon->getChild(n)) out += std::string(out.empty() ? "" : " ") + n;
    return out;
  }
  static std::multimap<int, int64_t> frameOf(qv::Widget* w) {
    qv::Widget* holder = w->getChild("effectBg");
    return holder ? effectsOn(holder) : std::multimap<int, int64_t>{};
  }
};

TEST_F(UIUtilItemEffectTest, FusionMarksAndStarRows) {
  using V = std::vector<std::string>;
  const V none{"-", "-", "-", "-", "-"};
  // Five marks stand for up to ten star levels: 7 is 5 + 2, so the first two show star2.png and
  // the other three a_xing.png. Fusion level 3 lights three marks and keeps the other two as
  // hidden children, whereas unlit stars stay visible with a background picture.
  struct Case {
    const char* what;
    int64_t item;
    int fusion, star, spirit;
    V fusionMarks, starMarks;
  } cases[] = {
      {"stars win over fusion marks", 1101061, 3, 2, 0, none,
       {"a_xing.png", "a_xing.png", "small_star_bg.png", "small_star_bg.png", "small_star_bg.png"}},
      {"fusion marks without stars", 1101061, 3, 0, 0,
       {"a_rh_lv.png", "a_rh_lv.png", "a_rh_lv.png", "(small_star_bg.png)", "(small_star_bg.png)"}, none},
      {"levels above five light all marks", 1101061, 7, 0, 0,
       {"a_rh_lv.png", "a_rh_lv.png", "a_rh_lv.png", "a_rh_lv.png", "a_rh_lv.png"}, none},
      {"star level 7", 1101061, 0, 7, 0, none,
       {"star2.png", "star2.png", "a_xing.png", "a_xing.png", "a_xing.png"}},
      {"martial-soul equipment shows neither row", 4300101, 3, 2, 0, none, none},
      {"no fusion row, no marks", 1103061, 3, 0, 0, none, none},
      {"no star table row, no stars", 1102061, 0, 4, 0, none, none},
  };
  for (const auto& c : cases) {
    qv::Widget* i = icon();
    UIUtil::ItemEffectOptions o;
    o.fusionLevel = c.fusion;
    o.starLevel = c.star;
    o.spiritLevel = c.spirit;
    UIUtil::addItemEffect(i, c.item, o);
    EXPECT_EQ(marks(i, "jinjieTagBg"), c.fusionMarks) << c.what;
    EXPECT_EQ(marks(i, "starTagBg"), c.starMarks) << c.what;
    i->destroy();
  }

  qv::Widget* i = icon(80);
  UIUtil::ItemEffectOptions o;
  o.fusionLevel = 2;
  UIUtil::addItemEffect(i, 1101061, o);
  qv::Widget* bg = i->getChild("jinjieTagBg");
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->getPicture(), "a_gray_bg.png");
  // On an icon of side 80 the 64 by 18 holder sits in the top left corner: 64 / 2 = 32 and 80 - 18
  // / 2 = 71.
  EXPECT_EQ(bg->getPosition(), engine::Vec2(32, 71));
  EXPECT_EQ(bg->getSize(), engine::Size(64, 18));
  UIUtil::addItemEffect(i, 1101061, o);
  EXPECT_EQ(i->getChild("jinjieTagBg"), bg) << "the marks' holder is reused";
  // Default options mean level 0, so drawing the same item without levels must take the old marks
  // away and not leave them standing.
  UIUtil::addItemEffect(i, 1101061);
  EXPECT_EQ(decorations(i), "") << "an item without the properties loses its marks";
}

TEST_F(UIUtilItemEffectTest, BagTilesCarryTheMarksOfTheirRecordUntilEmptied) {
  // The shared tile drawing of the windows: a bag record's advance level
  // (extra data 2) lights its marks; an emptied tile loses them.
  qv::Widget* tile = box(80, 80, "tile");
  qv::Widget* i = tile->createChild("icon", "Picturebox");
  i->setSize(68, 68);
  qv::Widget* tag = tile->createChild("icontag", "Picturebox");
  tag->setVisible(true);
  const Value sword = Value::table({{"item_type", 1101061}, {"exdata", Value::table({{2, 3}})}});
  game::ItemTiles::draw(tile, sword);
  EXPECT_EQ(marks(i, "jinjieTagBg"),
            (std::vector<std::string>{"a_rh_lv.png", "a_rh_lv.png", "a_rh_lv.png", "(small_star_bg.png)",
                                      "(small_star_bg.png)"}));
  EXPECT_FALSE(tag->isVisible()) << "a plain weapon has no stage tag";
  // An empty record clears the decorations and also hides the icon itself, so a reused tile shows
  // nothing of its former item.
  game::ItemTiles::draw(tile, Value());
  EXPECT_EQ(decorations(i), "");
  EXPECT_FALSE(i->isVisible());

  // The count shows from a stack of two, in the toolkit's short form for large stacks.
  qv::Widget* count = tile->createChild("count", "Label");
  const struct {
    int64_t pile;
    const char* shown;
  } piles[] = {{1, ""}, {25, "25"}, {99998, "99998"}, {250000, "25万"}};
  for (const auto& c : piles) {
    // Key 1 of the extra data carries the count. A count of 1 shows no text, 99998 is still
    // written out, and 250000 / 10000 = 25 gives the short form.
    game::ItemTiles::draw(tile, Value::table({{"item_type", 1101061}, {"exdata", Value::table({{1, c.pile}})}}));
    EXPECT_EQ(count->getText(), c.shown) << c.pile;
  }
}

TEST_F(UIUtilItemEffectTest, SpiritStarsFillTheSmallRow) {
  struct Case {
    int spirit;
    std::vector<std::string> want;
  } cases[] = {
      {3, {"star1.png", "star1.png", "star1.png", "star0.png", "star0.png"}},
      {10, {"star2.png", "star2.png", "star2.png", "star2.png", "star2.png"}},
      {11, {"star2.png", "star2.png", "star2.png", "star2.png", "star2.png"}},
  };
  for (const auto& c : cases) {
    qv::Widget* i = icon();
    UIUtil::ItemEffectOptions o;
    o.spiritLevel = c.spirit;
    UIUtil::addItemEffect(i, 1102061, o);
    qv::Widget* bg = i->getChild("starTagBg");
    ASSERT_NE(bg, nullptr) << c.spirit;
    EXPECT_EQ(bg->getPosition(), engine::Vec2(30, 10));
    EXPECT_EQ(bg->getOrder(), 999);
    // Level 3 lights three stars and leaves two as star0.png. Level 10 upgrades the five to
    // star2.png, and 11 looks the same because the row has no higher stage.
    EXPECT_EQ(pictures(bg, "xin", 5), c.want) << c.spirit;
    // Star n stands at -2 + 12 * n, so the first is at x = 10 and the fifth at 58.
    EXPECT_EQ(bg->getChild("xin1")->getPositionX(), 10) << "small stars 12 apart from x -2";
    // Stars replace the spirit row in the same holder, with nothing left over.
    UIUtil::ItemEffectOptions stars;
    stars.starLevel = 1;
    UIUtil::addItemEffect(i, 1101061, stars);
    EXPECT_EQ(i->getChild("starTagBg"), bg);
    // The holder is shared by both rows, so the old children must go before the new ones are
    // added. Otherwise ten would be left here.
    EXPECT_EQ(bg->getChildWidgets().size(), 5u) << c.spirit;
    i->destroy();
  }
}

TEST_F(UIUtilItemEffectTest, QualityFramesAroundTheIcon) {
  struct Case {
    const char* what;
    int64_t item;
    bool special, hide;
    std::multimap<int, int64_t> want;
  } cases[] = {
      {"the item's frame row", 1102061, false, false, {{1, 79998}}},
      {"special items take the fifth frame", 1101061, true, false, {{1, 79955}}},
      {"the hide flag removes any frame", 1102061, true, true, {}},
      {"a row outside 1 to 7 has no frame", 1103061, false, false, {}},
      {"no row at all", 1101061, false, false, {}},
  };
  for (const auto& c : cases) {
    qv::Widget* i = icon(102);
    UIUtil::ItemEffectOptions frame;
    frame.special = true;
    // Each case starts from an icon that already carries the special frame. The cases without a
    // frame therefore test its removal, and the others its replacement.
    UIUtil::addItemEffect(i, 1101061, frame);  // an earlier frame to replace or remove
    UIUtil::ItemEffectOptions o;
    o.special = c.special;
    o.hideFrame = c.hide;
    UIUtil::addItemEffect(i, c.item, o);
    EXPECT_EQ(frameOf(i), c.want) << c.what;
    // The holder is missing in the cases without a frame. If it exists it must contain exactly one
    // effect, so an emptied holder may not be left behind.
    if (qv::Widget* holder = i->getChild("effectBg")) {
      EXPECT_EQ(holder->getPosition(), engine::Vec2(51, 51)) << c.what;
      EXPECT_FLOAT_EQ(holder->getScale(), 1.5f) << "scaled by icon width / 68";
      EXPECT_EQ(holder->getChildren().size(), 1u) << "one frame, not a stack";
      // The position is relative to the holder, so this small shift is scaled together with the
      // frame.
      EXPECT_EQ(holder->getChildren()[0]->getPosition(), engine::Vec2(-2, -2));
    }
    i->destroy();
  }
}

TEST_F(UIUtilItemEffectTest, SetSubEquipmentAndHolyArmourIcons) {
  qv::Widget* i = icon();
  UIUtil::addItemEffect(i, 6201051);
  ASSERT_NE(i->getChild("fzIcon"), nullptr);
  EXPECT_EQ(i->getChild("fzIcon")->getPicture(), "5jie.png");
  EXPECT_EQ(i->getChild("fzIcon")->getPosition(), engine::Vec2(15, 58));
  EXPECT_EQ(i->getChild("fzIcon")->getOrder(), 999);
  UIUtil::addItemEffect(i, 1101061);
  EXPECT_EQ(decorations(i), "") << "not sub-equipment: the stage icon goes";

  auto& kinds = UIUtil::itemKinds();
  kinds.szType = [](int64_t t) { return t == 1101061 ? 2 : t == 1102061 ? 5 : 0; };
  kinds.isShengZhuangEquip = [](int64_t t) { return t == 1102061; };
  UIUtil::addItemEffect(i, 1101061);
  ASSERT_NE(i->getChild("szIcon"), nullptr);
  EXPECT_EQ(i->getChild("szIcon")->getPicture(), "a_rx_6.png") << "set type 2 with equipment level 6";
  EXPECT_FLOAT_EQ(i->getChild("szIcon")->getScale(), 0.9f);
  EXPECT_EQ(i->getChild("szIcon")->getPosition(), engine::Vec2(10, 50));
  qv::Widget* first = i->getChild("szIcon");
  UIUtil::addItemEffect(i, 1101061);
  // Unlike the holder of the fusion marks, which is reused, this icon is replaced on each call.
  // The single child counted below shows that the old one was removed.
  EXPECT_NE(i->getChild("szIcon"), first) << "the set icon is made afresh";
  EXPECT_EQ(i->getChildWidgets().size(), 1u);

  UIUtil::addItemEffect(i, 1102061);
  ASSERT_NE(i->getChild("szIcon"), nullptr);
  EXPECT_EQ(i->getChild("szIcon")->getPicture(), "") << "an unknown set type has no picture";
  ASSERT_NE(i->getChild("sjIcon"), nullptr);
  EXPECT_EQ(i->getChild("sjIcon")->getPicture(), "a_ql_stage_6.png");
  EXPECT_EQ(i->getChild("sjIcon")->getPosition(), engine::Vec2(9, 38));

  UIUtil::removeTheRXIcon(i);
  EXPECT_EQ(i->getChild("szIcon"), nullptr);
  // The call above takes away only the set icon. Drawing an item of another kind has to clear the
  // remaining holy armour icon.
  UIUtil::addItemEffect(i, 4300101);
  EXPECT_EQ(decorations(i), "");
  // A missing icon or a missing item id must be accepted quietly. Nothing is compared afterwards;
  // the calls only have to return.
  UIUtil::addItemEffect(nullptr, 1101061);
  UIUtil::addItemEffect(i, std::nullopt);
}

TEST_F(UIUtilItemEffectTest, RuneStarsAreRebuiltFromScratch) {
  auto& pos = UIUtil::shenWenStarPos();
  // This table is shared and not covered by TearDown, so the test copies it before editing and
  // puts it back in its last line.
  auto saved = pos;
  // The table is indexed by group and then by number of stars, with positions for an icon of side
  // 68. On the 102 icon they grow by 1.5, so (20, 60) becomes (30, 90).
  pos[1][2] = {{10, 60}, {20, 60}};
  qv::Widget* i = icon(102);
  UIUtil::addShenWenStar(i, 9130001, 0);
  EXPECT_EQ(i->getChild("swBg"), nullptr);

  UIUtil::ItemEffectOptions o;
  o.runeStars = 2;
  UIUtil::addItemEffect(i, 9010001, o);  // slot 1, group 1; not in the item table: colour 3
  qv::Widget* holder = i->getChild("swBg");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->getSize(), engine::Size(102, 102));
  EXPECT_EQ(holder->getOrder(), 999);
  EXPECT_EQ(pictures(holder, "swStar", 3), (std::vector<std::string>{"a_sw_star13.png", "a_sw_star13.png", "-"}));
  EXPECT_EQ(holder->getChild("swStar2")->getPosition(), engine::Vec2(30, 90)) << "positions scale with the icon";
  EXPECT_FLOAT_EQ(holder->getChild("swStar2")->getScale(), 1.5f);

  UIUtil::addShenWenStar(i, 9010001, 2);
  EXPECT_EQ(holder->getChildWidgets().size(), 2u) << "a second call rebuilds the stars";
  // Only the positions fall back to group 1. The picture name still carries the 3 of the item's
  // own group, followed by its colour 4.
  UIUtil::addShenWenStar(i, 9130001, 2);  // slot 13: group 3 has no two-star row, group 1 serves
  EXPECT_EQ(pictures(holder, "swStar", 2), (std::vector<std::string>{"a_sw_star34.png", "a_sw_star34.png"}));
  // Once group 3 has a row of its own for one star, that row is used: (34, 5) * 1.5 = (51, 7.5).
  pos[3][1] = {{34, 5}};
  UIUtil::addShenWenStar(i, 9130001, 1);
  EXPECT_EQ(holder->getChild("swStar1")->getPosition(), engine::Vec2(51, 7.5f));

  UIUtil::addItemEffect(i, 9130001);
  EXPECT_EQ(i->getChild("swBg"), nullptr) << "no rune stars: the holder goes";
  pos = saved;
}

TEST_F(UIUtilItemEffectTest, TheTileResetTakesEveryDecorationAndItsEffectAway) {
  qv::Widget* tile = box(80, 80, "tile");
  qv::Widget* i = tile->createChild("icon", "Picturebox");
  i->setSize(68, 68);
  UIUtil::ItemEffectOptions o;
  // The options and the item together produce four decorations at once: the frame, the spirit row,
  // the rune stars and the stage icon that belongs to the item itself.
  o.special = true;
  o.spiritLevel = 4;
  o.runeStars = 1;
  UIUtil::addItemEffect(i, 6201051, o);
  EXPECT_EQ(decorations(i), "starTagBg fzIcon effectBg swBg");
  ASSERT_EQ(i->getChild("effectBg")->getChildren().size(), 1u);
  // Taken before the reset, because the holder through which the effect is reached will be gone
  // afterwards.
  engine::Weak<engine::Node> frame(i->getChild("effectBg")->getChildren()[0]);
  // Takes the tile rather than the icon, and the icon below it is cleaned.
  UIUtil::resetTheItem(tile);
  EXPECT_EQ(decorations(i), "");
  // The effect is detached at once but released only by a later tick, so the reference is still
  // valid here and its parent can be checked.
  ASSERT_FALSE(frame.expired());
  EXPECT_EQ(frame->getParent(), nullptr) << "the frame effect ends with its holder";
  host.tick();
  EXPECT_TRUE(frame.expired());
}

TEST_F(UIUtilItemEffectTest, ViewTypeFramesAndTheLevelUpBurst) {
  qv::Widget* w = box(100, 50);
  // The offsets 4 and 6 are added to the centre (50, 25) and give (54, 31). Type 4 then replaces
  // the frame, and type 0 removes the holder altogether.
  UIUtil::addViewItemEffect(w, 1, 4, 6);
  EXPECT_EQ(frameOf(w), (std::multimap<int, int64_t>{{1, 79998}}));
  EXPECT_EQ(w->getChild("effectBg")->getPosition(), engine::Vec2(54, 31));
  EXPECT_EQ(w->getChild("effectBg")->getOrder(), 999);
  UIUtil::addViewItemEffect(w, 4);
  EXPECT_EQ(frameOf(w), (std::multimap<int, int64_t>{{1, 79955}}));
  EXPECT_EQ(w->getChildWidgets().size(), 1u);
  UIUtil::addViewItemEffect(w, 0);
  EXPECT_EQ(w->getChild("effectBg"), nullptr);

  qv::Widget* row = box(400, 40);
  // The burst belongs to the star just reached, so of the ten stars only the third may carry an
  // effect.
  UIUtil::updataXingXing(row, 3, "level_up");
  for (int i = 1; i <= 10; ++i) {
    const auto want = i == 3 ? std::multimap<int, int64_t>{{999, 79995}} : std::multimap<int, int64_t>{};
    EXPECT_EQ(effectsOn(row->getChild("xin" + std::to_string(i))), want) << i;
  }
  // The same level drawn without the level-up argument must also clear the burst left by the
  // previous call.
  UIUtil::updataXingXing(row, 3);
  EXPECT_TRUE(effectsOn(row->getChild("xin3")).empty());
}

}  // namespace
