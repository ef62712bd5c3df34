// The head-top title and the speech bubble: widgets cloned from the scene-UI
// skin into the main screen's scene-UI layer, rows kept in index order, bars
// that push the rows up, awards that count down, name colours by the main
// player's PK mode, and a bubble that hides itself after each line.
#include <gtest/gtest.h>

#include "app/GameMode.h"
#include "core/base/Runtime.h"
#include "config/PetMountData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/RichText.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "support/TeamMembers.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/components/ComponentsID.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/NPCVo.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using namespace scene;
using core::Value;
namespace Parts = RenderObjectConsts::Parts;
namespace PK = GameConsts::PK_MODE;

// A scene object as the title sees it: its value object and an own colour.
class Owner : public ComponentsContainer, public TitleOwner {
 public:
  // May be null: title() without an argument makes a title whose owner has no value object. The
  // title gets a plain pointer, so this member has to keep the object alive.
  std::shared_ptr<::ObjectVo> vo;
  // Unset means the owner has no colour of its own, and the title has to choose one from the kind
  // of value object.
  std::optional<qv::ColourValue> colour;
  ::ObjectVo* getTitleVo() const override { return vo.get(); }
  std::optional<qv::ColourValue> getNameColor() const override { return colour; }
};

// A scene that offers nothing but a title layer, enough to check where the title's node is hung.
// The scene holds the reference that keeps the layer alive.
class TitleLayerScene : public RenderScene {
 public:
  engine::RefPtr<engine::Node> layer{engine::Node::create()};
  engine::Node* getTitleLayer() const override { return layer.get(); }
};

// Runs the real Hud and Tip controllers without a window: the tests count cloned widgets through
// the first and flying awards through the second.
class SceneUITest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // Skin, pictures and config are the client's real ones, so both the widget manager and the
    // file lookup need the resource folder before the game mode starts.
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_RES_DIR, true);
    game = core::create<GameMode>();
    GameMode::publish(game);
    game->init();
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::Tip);
    // Team and PK mode are global and decide name colours. Setting both here keeps a test from
    // inheriting what PlayerNameColourByPkMode left behind.
    testhost::setTeamMembers({});
    game::MainPlayData::instance().pkMode = PK::PKSAFE_PEACE;
    initComponents();
  }
  void TearDown() override {
    setRenderScene(nullptr);
    testhost::setTeamMembers({});
  }
  game::HudController& hud() { return *game::HudController::instance(); }
  // All titles of a test share the one owner, so making a second title also changes the value
  // object an earlier one sees. The owner is a fixture member and therefore outlives titles held
  // in a test's locals.
  std::unique_ptr<TitleRo> title(std::shared_ptr<::ObjectVo> vo = nullptr) {
    owner.vo = std::move(vo);
    auto t = std::make_unique<TitleRo>();
    t->setOwner(&owner);
    return t;
  }
  // Items in the list's own order, top to bottom, which is the reverse of rowIndices().
  static std::vector<qv::Widget*> listItems(TitleRo& t) {
    return dynamic_cast<qv::ListView*>(t.getList())->getItems();
  }
  std::shared_ptr<GameMode> game;
  Owner owner;
};

// ------------------------------------------------------------------ title

TEST_F(SceneUITest, TitleRowsKeepIndexOrderAndAreMadeOnce) {
  auto t = title();
  ASSERT_NE(t->getRoot(), nullptr);
  EXPECT_EQ(hud().sceneUICount(), 1u);
  EXPECT_EQ(t->rowIndices(), std::vector<int>{TitleRo::Name});
  // Rows are requested out of order on purpose: the title effect comes before the guild line, yet
  // has to end up behind it in the index order.
  t->updateTitle(1);  // the title animation row first ...
  EXPECT_TRUE(t->updateGuildName("青龙会"));  // ... the guild line later, still before it
  // The result tells whether the row was made, not whether the text changed: this call returns
  // false, and the text check below still finds the new guild name.
  EXPECT_FALSE(t->updateGuildName("白虎堂"));
  EXPECT_TRUE(t->updateJueWeiName(2));
  t->updateCaiJiFalg();
  const std::vector<int> order = {TitleRo::Name, TitleRo::Guild, TitleRo::Noble, TitleRo::TitleEffect,
                                  TitleRo::Gathering};
  ASSERT_EQ(t->rowIndices(), order);
  // With five rows, item 4 is order[0], the name, and item 0 is order[4], the gathering line.
  auto items = listItems(*t);
  ASSERT_EQ(items.size(), order.size());
  // Laid out from the head upwards: the last item (the list's bottom) is the name.
  for (size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(items[order.size() - 1 - i], t->getRow(order[i])) << "position " << i;
  // Y grows upwards, so the smaller value is the row nearer the head.
  EXPECT_LT(t->getRow(TitleRo::Name)->getPositionY(), t->getRow(TitleRo::Guild)->getPositionY());
  EXPECT_EQ(t->getRow(TitleRo::Guild)->getText(), "白虎堂");
  EXPECT_EQ(t->getRow(TitleRo::Gathering)->getText(), "采集中...");
  // Taking the line away and setting it again must not leave a second gathering row, so the count
  // stays at five.
  t->removeCaiJiFalg();
  t->updateCaiJiFalg();
  EXPECT_EQ(listItems(*t).size(), order.size());
}

// The team mark is kept apart from the name: it shows while the name is still empty, is appended
// again when the name changes, and leaves the plain name when it is taken off.
TEST_F(SceneUITest, TitleNameTeamMarkNobleAndOfficialRows) {
  auto t = title();
  t->updateTeamTag(true);
  EXPECT_EQ(t->getRow(TitleRo::Name)->getText(), "[队]");
  t->updateName("阿青");
  EXPECT_EQ(t->getRow(TitleRo::Name)->getText(), "阿青[队]");
  t->updateTeamTag(false);
  EXPECT_EQ(t->getRow(TitleRo::Name)->getText(), "阿青");

  // Expected text and colour are read from the config row, so a change of the game data does not
  // break the test.
  const Value noble = ConfigManager::getConfig("NobleData")[2][1];
  t->updateJueWeiName(2);
  qv::Widget* row = t->getRow(TitleRo::Noble);
  EXPECT_TRUE(row->isVisible());
  EXPECT_EQ(row->getText(), noble["name"].asString());
  EXPECT_EQ(row->getTextColour(), core::Color::parseStr(noble["color_show"].asString()));
  // Levels without a noble title hide the row. Level 2 is shown again first in each pass;
  // otherwise a row left hidden by the previous level would satisfy the check by itself.
  for (int level : {0, -1, 99}) {
    t->updateJueWeiName(2);
    t->updateJueWeiName(level);
    EXPECT_FALSE(row->isVisible()) << "noble level " << level;
  }

  EXPECT_TRUE(t->updateGuanZhiName(3));
  EXPECT_EQ(t->getRow(TitleRo::OfficialRank)->getPicture(), "ui/gz_name/a_gz_stage_3.png");
  EXPECT_TRUE(t->getRow(TitleRo::OfficialRank)->isVisible());
  // Rank 0 returns false and hides the row, but the row still exists, which is why it can be
  // fetched on the next line.
  EXPECT_FALSE(t->updateGuanZhiName(0));
  EXPECT_FALSE(t->getRow(TitleRo::OfficialRank)->isVisible());
  // The honorific is a child of the rank row, so it moves and hides together with it.
  EXPECT_TRUE(t->updateGZZH(2));
  EXPECT_EQ(t->getHonorific()->getParent(), t->getRow(TitleRo::OfficialRank));
  EXPECT_EQ(t->getHonorific()->getPicture(), "title_zh_2.png");

  // The picture number is built from both arguments: 2 and 3 give 23. With 6 as the second
  // argument the first digit becomes 0, so 2 and 6 give 06 rather than 26.
  EXPECT_TRUE(t->updateZZName(2, 3));
  EXPECT_EQ(t->getJobTag()->getParent(), t->getRow(TitleRo::Name));
  EXPECT_EQ(t->getJobTag()->getPicture(), "scene_zs_23.png");
  t->updateZZName(2, 6);
  EXPECT_EQ(t->getJobTag()->getPicture(), "scene_zs_06.png");
}

// The clan tag can arrive before the guild line. It is then made without a parent and hung on the
// guild row once that row appears; a second request finds the tag and returns false.
TEST_F(SceneUITest, TitleClanTagWaitsForTheGuildLine) {
  auto t = title();
  EXPECT_TRUE(t->updateLongZhu());
  EXPECT_EQ(t->getClanTag()->getParent(), nullptr);
  t->updateGuildName("青龙会");
  EXPECT_EQ(t->getClanTag()->getParent(), t->getRow(TitleRo::Guild));
  EXPECT_FALSE(t->updateLongZhu());
}

// An empty guild name hides the line, but the colour passed with it is still applied to the name,
// and it wins over the owner's own red.
TEST_F(SceneUITest, TitleEmptyGuildHidesTheLineAndStillColoursTheName) {
  owner.colour = core::Color::RED;
  auto t = title(core::create<::MonsterVo>(Value()));
  const qv::ColourValue c = core::Color::rgb(10, 200, 30);
  t->updateGuildName("", c);
  EXPECT_FALSE(t->getRow(TitleRo::Guild)->isVisible());
  EXPECT_EQ(t->getRow(TitleRo::Name)->getTextColour(), c);
}

TEST_F(SceneUITest, TitleAnimationAndQuestMark) {
  auto t = title();
  t->updateTitle(1);
  // The shared pointer keeps the old animation alive after the title drops it. That allows asking
  // whether it was destroyed, and it stops a new animation from getting the same address, which
  // would spoil the pointer comparison below.
  std::shared_ptr<EffectAnimationRo> first = t->getTitleAnimation()->shared_from_this();
  // The effect shown is not the title id but the look stored in that title's config row.
  const int look = static_cast<int>(ConfigManager::getTitleData(Value(1LL))["look"].asInt());
  EXPECT_EQ(first->getEffectId(), look);
  EXPECT_EQ(first->getParent(), t->getRow(TitleRo::TitleEffect));
  EXPECT_FLOAT_EQ(t->getRow(TitleRo::TitleEffect)->getHeight(), 70);
  t->updateTitle(1);  // the same id: made again
  EXPECT_TRUE(first->isDestroyed());
  ASSERT_NE(t->getTitleAnimation(), nullptr);
  EXPECT_NE(t->getTitleAnimation(), first.get());
  // A tall title stands higher.
  t->updateTitle(3);
  // The animation's base height is 35, half of the row's 70, and title 3 adds its own correction
  // from the table.
  EXPECT_FLOAT_EQ(t->getTitleAnimation()->getPosition().second, 35 + ObjectConsts::TIELE_POS_FIX().at(3));
  std::shared_ptr<EffectAnimationRo> shown = t->getTitleAnimation()->shared_from_this();
  // Id 0 takes the title off: the animation is destroyed and the row hidden.
  t->updateTitle(0);
  EXPECT_TRUE(shown->isDestroyed());
  EXPECT_EQ(t->getTitleAnimation(), nullptr);
  EXPECT_FALSE(t->getRow(TitleRo::TitleEffect)->isVisible());
  // An id without a config row has to end with no animation rather than with an error.
  t->updateTitle(424242);  // no such title
  EXPECT_EQ(t->getTitleAnimation(), nullptr);

  struct Case {
    std::optional<int> status;
    int effect;
  };
  // Effect 0 in a case means that no mark is expected. Statuses 0, 1 and 2 have a mark; 4, 7 and a
  // missing status have none.
  for (const Case& c : {Case{0, 99984}, Case{1, 99972}, Case{2, 99986}, Case{4, 0}, Case{std::nullopt, 0},
                        Case{7, 0}}) {
    // Status 0 puts a mark up first, so each case has an old one to remove. In the case for status
    // 0 itself this shows that the same status also makes the mark anew.
    t->updateNpcQuestionMarkImg(0);
    std::shared_ptr<EffectAnimationRo> before = t->getQuestMark()->shared_from_this();
    t->updateNpcQuestionMarkImg(c.status);
    EXPECT_TRUE(before->isDestroyed());
    if (c.effect)
      EXPECT_EQ(t->getQuestMark() ? t->getQuestMark()->getEffectId() : 0, c.effect);
    else
      EXPECT_EQ(t->getQuestMark(), nullptr);
    // The row keeps its height of 20 with or without a mark, so the rows around it do not jump
    // when the quest status changes.
    EXPECT_FLOAT_EQ(t->getRow(TitleRo::QuestMark)->getHeight(), 20);
  }
}

// The bar panel is a widget of its own next to the head panel. It has to follow the title's
// position, offset and visibility, and its presence moves the list up to make room.
TEST_F(SceneUITest, TitleBarsShowHideAndPushTheRowsUp) {
  auto t = title();
  t->setPosition(100, 200);
  t->setOffset(0, 80);
  // The list hangs from the head panel's anchor (the owner's head), at the offset.
  const engine::Vec2 head(t->getRoot()->getAnchorPoint().x * t->getRoot()->getWidth(),
                          t->getRoot()->getAnchorPoint().y * t->getRoot()->getHeight());
  EXPECT_FLOAT_EQ(t->getList()->getPositionX(), head.x);
  EXPECT_FLOAT_EQ(t->getList()->getPositionY(), head.y + 80);
  // As tall as its rows, so the name stands right over the head rather than
  // at the top of the skin's taller list.
  EXPECT_FLOAT_EQ(t->getList()->getHeight(), t->getRow(TitleRo::Name)->getHeight());
  // A maximum of 0 means there is nothing to show, and a title without bars does not even make the
  // panel.
  EXPECT_FALSE(t->updateHpBar(50, 0));
  EXPECT_EQ(t->getBarPanel(), nullptr);
  // True comes back from the call that makes the bar. Later calls that hide it or show it again
  // return false, as the checks further down expect.
  EXPECT_TRUE(t->updateHpBar(50, 100, "hp_bar_green.png"));
  ASSERT_NE(t->getBarPanel(), nullptr);
  // Position (100, 200) plus offset (0, 80).
  EXPECT_EQ(t->getBarPanel()->getPosition(), engine::Vec2(100, 280));
  EXPECT_FLOAT_EQ(t->getList()->getPositionY(), head.y + 80 + TitleRo::kBarShift);
  auto* hp = dynamic_cast<qv::ProgressBar*>(t->getBar(TitleRo::HpBar)->getChild("pro"));
  EXPECT_DOUBLE_EQ(hp->getValue(), 0.5);
  EXPECT_EQ(hp->getBarPicture(), "hp_bar_green.png");
  EXPECT_EQ(t->getBar(TitleRo::HpBar)->getPosition(), engine::Vec2(50, 10));
  // Once made, a bar is hidden by a maximum of 0 and kept for reuse; the pointer hp stays valid
  // for the checks below.
  EXPECT_FALSE(t->updateHpBar(50, 0));
  EXPECT_FALSE(t->getBar(TitleRo::HpBar)->isVisible());
  // 300 of 100 would be 3.0; the bar is held at 1.0. The same call shows the hidden bar again.
  EXPECT_FALSE(t->updateHpBar(300, 100));
  EXPECT_TRUE(t->getBar(TitleRo::HpBar)->isVisible());
  EXPECT_DOUBLE_EQ(hp->getValue(), 1.0);
  // The second bar goes into the same panel, 5 lower than the first, and 1 of 4 fills it to 0.25.
  EXPECT_TRUE(t->updateSpBar(1, 4));
  EXPECT_EQ(t->getBar(TitleRo::SpBar)->getPosition(), engine::Vec2(50, 5));
  EXPECT_DOUBLE_EQ(dynamic_cast<qv::ProgressBar*>(t->getBar(TitleRo::SpBar)->getChild("pro"))->getValue(), 0.25);
  // Moving keeps the panel at the title's place plus its offset.
  t->setPosition(10, 20);
  // The new position (10, 20) plus the old offset (0, 80): moving must not lose the offset.
  EXPECT_EQ(t->getBarPanel()->getPosition(), engine::Vec2(10, 100));
  EXPECT_EQ(t->getRoot()->getPosition(), engine::Vec2(10, 20));
  // Hiding works on the list and the bar panel separately; the root stays visible, so its flag
  // does not tell whether the title is shown.
  t->setVisible(false);
  EXPECT_FALSE(t->getBarPanel()->isVisible());
  EXPECT_FALSE(t->getList()->isVisible());
  EXPECT_TRUE(t->getRoot()->isVisible());
}

// Two different template names lead to one counter on the name row, and the later call sets its
// number.
TEST_F(SceneUITest, TitleTokenCounterIsOneWhateverTemplateIsNamed) {
  auto t = title();
  t->updateMMLNum(3, "mmlBase");
  t->updateMMLNum(8, "zzzBase");
  ASSERT_NE(t->getCounter(), nullptr);
  EXPECT_EQ(t->getCounter()->getPosition(), engine::Vec2(-33, 30));
  EXPECT_EQ(t->getCounter()->getChild("value")->getText(), "8");
  EXPECT_EQ(t->getCounter()->getParent(), t->getRow(TitleRo::Name));
}

TEST_F(SceneUITest, TitleAwardsCountDownAndOnlyTheMainPlayersFlyToTheBag) {
  auto& data = game::GameData::instance();
  const double now = data.getCurServerTime();
  // The centre is read from the skin's own template, so the expected positions follow when the
  // skin is moved.
  auto startX = [&] { return hud().createSceneUI("awardPanel").templates->getChild("startPos")->getPositionX(); };
  const float c = startX();
  for (bool mine : {true, false}) {
    std::shared_ptr<::ObjectVo> vo;
    if (mine)
      vo = core::create<::MainPlayerVo>(Value::table({{"role_id", 7}, {"look", 11}}));
    else
      vo = core::create<::MonsterVo>(Value());
    auto t = title(vo);
    // The tip controller outlives a pass of this loop, so flights are counted relative to what was
    // there before.
    const size_t flown = game::TipController::instance().effects().size();
    // An award is given as item id and start time. Two awards stand 75 apart around the centre, at
    // c - 37.5 and c + 37.5.
    t->updateAwardShow({{4010001, now - 10}, {4010002, now}});
    ASSERT_NE(t->getAwardItem(1), nullptr);
    EXPECT_FLOAT_EQ(t->getAwardItem(1)->getPositionX(), c - 37.5f);
    EXPECT_FLOAT_EQ(t->getAwardItem(2)->getPositionX(), c + 37.5f);
    EXPECT_FLOAT_EQ(t->getAwardItem(2)->getPositionY(), 39);
    EXPECT_EQ(t->getAwardItem(1)->getName(), "award_1");
    auto* time = dynamic_cast<qv::ProgressBar*>(t->getAwardItem(1)->getChild("timePro"));
    // Started 10 seconds ago with 44.5 to run, so 34.5 are left; the tolerance covers the
    // subtraction of large time values.
    EXPECT_NEAR(time->getValue(), 34.5, 1e-6);
    EXPECT_DOUBLE_EQ(time->getMaxValue(), 44.5);
    // The first award's 44.5 seconds are up: it goes; a list of one centres the rest.
    t->updateAwardShow({{4010001, now - 44.5}, {4010002, now}});
    EXPECT_EQ(t->getAwardItem(1), nullptr);
    EXPECT_NE(t->getAwardItem(2), nullptr);
    const auto& fx = game::TipController::instance().effects();
    // The same expiry is run for both owners: it adds one flight for the main player and none for
    // the monster.
    EXPECT_EQ(fx.size(), flown + (mine ? 1 : 0)) << (mine ? "main player" : "monster");
    if (mine) EXPECT_EQ(fx.back().text, "6");
    // Slots are places in the given list, so the remaining award is now slot 1, and a list of one
    // stands exactly at the centre.
    t->updateAwardShow({{4010002, now}});
    EXPECT_EQ(t->getAwardItem(2), nullptr);
    EXPECT_FLOAT_EQ(t->getAwardItem(1)->getPositionX(), c);
    // Hides the row and drops its items, so slot 1 is empty afterwards.
    t->removeAwardShow();
    EXPECT_FALSE(t->getRow(TitleRo::Awards)->isVisible());
    EXPECT_EQ(t->getAwardItem(1), nullptr);
  }
}

TEST_F(SceneUITest, TitleDestroyEndsItsAnimationsAndWidgets) {
  auto t = title();
  t->updateTitle(1);
  t->updateBox();
  t->updateNpcQuestionMarkImg(1);
  t->updateHpBar(1, 2);
  // The shared pointers outlive the title's own references, so the animations can still be asked
  // about after destroy().
  std::vector<std::shared_ptr<EffectAnimationRo>> anims = {t->getTitleAnimation()->shared_from_this(),
                                                           t->getBoxAnimation()->shared_from_this(),
                                                           t->getQuestMark()->shared_from_this()};
  EXPECT_EQ(anims[1]->getEffectId(), TitleRo::kBoxEffect);
  // Weak handles do not keep the widgets alive. After destroy() either outcome is accepted: the
  // widget is gone, or it still exists but hangs on no parent.
  engine::Weak<qv::Widget> root(t->getRoot()), bars(t->getBarPanel());
  // Two clones are out: the head panel and, since updateHpBar, the bar panel.
  EXPECT_EQ(hud().sceneUICount(), 2u);
  t->destroy();
  for (auto& a : anims) EXPECT_TRUE(a->isDestroyed());
  EXPECT_EQ(hud().sceneUICount(), 0u);
  EXPECT_TRUE(!root || root->getParent() == nullptr);
  EXPECT_TRUE(!bars || bars->getParent() == nullptr);
  EXPECT_EQ(t->getNode(), nullptr);
}

TEST_F(SceneUITest, TitleStandsOnTheTitleLayerAndFollowsTheComponent) {
  auto layer = std::make_shared<TitleLayerScene>();
  // The scene is set before the parts are made, so the title can be hung on its layer when it is
  // created.
  setRenderScene(layer);
  owner.vo = core::create<::NPCVo>(Value());
  auto* ro = owner.addComponentAs<RenderObjectsComponent>(ComponentsID::RenderObjects);
  ASSERT_NE(ro, nullptr);
  auto* t = dynamic_cast<TitleRo*>(ro->createParts(Parts::Title));
  auto* b = dynamic_cast<BubbleRo*>(ro->createParts(Parts::Bubble));
  ASSERT_NE(t, nullptr);
  ASSERT_NE(b, nullptr);
  // The two parts differ in their parent: the title goes to the scene's shared layer, the bubble
  // stays under the component's node.
  EXPECT_EQ(t->getNode()->getParent(), layer->layer.get());
  EXPECT_EQ(t->getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Title);
  EXPECT_EQ(b->getNode()->getParent(), ro->getNode());
  EXPECT_EQ(b->getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Bubble);
  // The title's node is not under the component's node, so it does not inherit the move; the
  // component has to pass the position on to it.
  ro->setPosition(300, 400);
  EXPECT_EQ(t->getRoot()->getPosition(), engine::Vec2(300, 400));
  EXPECT_EQ(b->getBubble()->getPosition(), engine::Vec2(300, 400));
  t->updateName("老铁匠");
  EXPECT_EQ(t->getRow(TitleRo::Name)->getTextColour(), core::Color::parseStr(BattleConsts::NPC_NAME_COLOR));
  // Neither is flipped or scaled with the body.
  ro->setOffsetScale(2, 2);
  EXPECT_FLOAT_EQ(t->getNode()->getScaleX(), 1);
  // Removing the component has to destroy its parts as well, otherwise their cloned widgets would
  // stay in the scene-UI layer.
  owner.removeComponent(ComponentsID::RenderObjects);
  EXPECT_EQ(hud().sceneUICount(), 0u);
}

// A player's name colour by the main player's PK mode and the player's marks.
TEST_F(SceneUITest, PlayerNameColourByPkMode) {
  using namespace core::Color;
  // The status constants are bit numbers, not masks, hence the shift; a player can carry several
  // marks at once.
  const uint32_t red = 1u << ObjectConsts::STATUS_TYPE::STATUS_REDNAME;
  const uint32_t yellow = 1u << ObjectConsts::STATUS_TYPE::STATUS_YELLOWNAME;
  struct Case {
    int mode;
    bool self;
    bool teamMate;
    uint32_t marks;
    qv::ColourValue expected;
  };
  // A red mark wins over a yellow one, and both win over the plain colour in peace mode. The main
  // player is white there like other players, but green in the free, team, good-evil and guild
  // rows. A team mate's green is checked in team mode.
  const Case cases[] = {
      {PK::PKSAFE_PEACE, false, false, 0, WHITE},      {PK::PKSAFE_PEACE, true, false, 0, WHITE},
      {PK::PKSAFE_PEACE, false, false, red, RED},      {PK::PKSAFE_PEACE, false, false, yellow, YELLOW},
      {PK::PKSAFE_FREE, false, false, red | yellow, RED},
      {PK::PKSAFE_FREE, true, false, 0, GREEN},        {PK::PKSAFE_FREE, false, false, 0, PKCOLOR},
      {PK::PKSAFE_TEAM, false, true, 0, GREEN},        {PK::PKSAFE_TEAM, false, false, 0, PKCOLOR},
      {PK::PKSAFE_TEAM, true, false, 0, GREEN},        {PK::PKSAFE_GOOD_EVIL, false, false, 0, WHITE},
      {PK::PKSAFE_GOOD_EVIL, true, false, 0, GREEN},   {PK::PKSAFE_GUILD, false, false, 0, PKCOLOR},
      {PK::PKSAFE_GUILD, true, false, 0, GREEN},       {PK::PKSAFE_ALL, false, false, 0, WHITE},
      // Camp mode ignores red names; with no main player on the map the camps never match.
      {PK::PKSAFE_CAMP, false, false, red, PKCOLOR},
  };
  for (const Case& c : cases) {
    std::shared_ptr<::PlayerVo> vo;
    // Being the main player is decided by the value object, so that case needs a MainPlayerVo with
    // its own role id.
    if (c.self)
      vo = core::create<::MainPlayerVo>(Value::table({{"role_id", 7}, {"look", 11}}));
    else
      vo = core::create<::PlayerVo>(Value::table({{"role_id", 8}, {"look", 11}}));
    vo->setStatusMask({static_cast<double>(c.marks)});
    // Set in each pass, also to the empty set, so a team mate from an earlier case does not colour
    // a later one.
    testhost::setTeamMembers(c.teamMate ? std::set<int64_t>{vo->getId()} : std::set<int64_t>{});
    // The mode has to be in place before updateName(), because the colour checked below is the one
    // that call leaves on the row.
    game::MainPlayData::instance().pkMode = c.mode;
    auto t = title(vo);
    t->updateName("路人");
    EXPECT_EQ(t->getRow(TitleRo::Name)->getTextColour(), c.expected)
        << "mode " << c.mode << " self " << c.self << " team " << c.teamMate << " marks " << c.marks;
  }
}

// A monster takes its owner's colour for both name and guild line. An NPC ignores that colour and
// uses the fixed NPC one, and a plain actor uses the collect colour.
TEST_F(SceneUITest, OtherKindsTakeTheirOwnNameColours) {
  struct Case {
    std::shared_ptr<::ObjectVo> vo;
    std::optional<qv::ColourValue> own;
    qv::ColourValue expected;
    bool guildToo;
  };
  const qv::ColourValue mine = core::Color::rgb(1, 2, 3);
  const Case cases[] = {
      {core::create<::MonsterVo>(Value()), mine, mine, true},
      {core::create<::NPCVo>(Value()), mine, core::Color::parseStr(BattleConsts::NPC_NAME_COLOR), false},
      {core::create<::ActorVo>(Value()), std::nullopt, core::Color::parseStr(BattleConsts::COLLECT_NAME_COLOR),
       false},
  };
  for (const Case& c : cases) {
    owner.colour = c.own;
    auto t = title(c.vo);
    // The guild row is made before the name is set, so it is there to be coloured when the name's
    // colour is chosen.
    t->updateGuildName("某帮");
    t->updateName("名");
    EXPECT_EQ(t->getRow(TitleRo::Name)->getTextColour(), c.expected);
    // The comparison works both ways: where guildToo is false, the guild line has to have a colour
    // different from the name's.
    EXPECT_EQ(t->getRow(TitleRo::Guild)->getTextColour() == c.expected, c.guildToo);
  }
}

// ----------------------------------------------------------------- bubble

TEST_F(SceneUITest, BubbleGrowsWithItsTextAndHidesAfterEachLine) {
  BubbleRo b;
  ASSERT_NE(b.getBubble(), nullptr);
  EXPECT_FLOAT_EQ(b.getBackground()->getPositionY(), BubbleRo::kStartHeight);
  b.updateContent("嘿！");
  auto* txt = dynamic_cast<qv::RichText*>(b.getText());
  ASSERT_NE(txt, nullptr);
  const float one = b.getBackground()->getHeight();
  // The background is the measured text height plus 24 of margin, not a fixed size from the skin.
  EXPECT_FLOAT_EQ(one, txt->getTextHeight() + 24);
  b.updateContent("一起去打山魈王吗？<br/>在村口集合<br/>带好药水");
  EXPECT_GT(txt->getLineCount(), 1);
  EXPECT_GT(b.getBackground()->getHeight(), one);
  EXPECT_TRUE(b.getBubble()->isVisible());
  // 1/64 is exact in binary, so repeated steps add up without rounding drift and the hide moment
  // can be tested to within a step.
  const double dt = 1.0 / 64;
  // Stops one step short of the limit, where the bubble must still show; two more steps then carry
  // the clock past it.
  host.advance(BubbleRo::kShowSeconds - dt, dt);
  EXPECT_TRUE(b.getBubble()->isVisible());
  host.advance(2 * dt, dt);
  EXPECT_FALSE(b.getBubble()->isVisible());
  // The scene node is hidden together with the widget, so the next line has to bring both back.
  EXPECT_FALSE(b.getNode()->isVisible());
  // A new line shows it again for its own 3.2 seconds.
  b.updateContent("再来");
  EXPECT_TRUE(b.getBubble()->isVisible());
  // Counted from the new line: had the first line's timer still been in use, the bubble would not
  // have stayed up for a full period of its own.
  host.advance(BubbleRo::kShowSeconds + dt, dt);
  EXPECT_FALSE(b.getBubble()->isVisible());
}

TEST_F(SceneUITest, BubbleDestroyedBeforeItsHideLeavesNothing) {
  auto b = std::make_unique<BubbleRo>();
  b->updateContent("走开");
  // Weak, so the test itself does not keep the widget alive past destroy().
  engine::Weak<qv::Widget> widget(b->getBubble());
  EXPECT_EQ(hud().sceneUICount(), 1u);
  // Destroyed while the hide is still pending, since no time has passed since updateContent().
  b->destroy();
  EXPECT_EQ(hud().sceneUICount(), 0u);
  EXPECT_TRUE(!widget || widget->getParent() == nullptr);
  // The pooled node goes to someone else; the old hide must not touch it.
  SceneNode* reused = NodePool::allocNode();
  // Holds the node through the wait, so the visibility check below reads a live object whatever
  // the pool does.
  engine::RefPtr<SceneNode> keep(reused);
  // Runs half a second past the show time, so a hide that was not cancelled would fire here and
  // make the reused node invisible.
  host.advance(BubbleRo::kShowSeconds + 0.5, 1.0 / 64);
  EXPECT_TRUE(reused->isVisible());
  // Goes back to the pool, so the test leaves no node checked out for those that follow.
  NodePool::free(reused);
}

}  // namespace
