// What stands over another player's head, with the main screen's scene-UI
// skin: name with the team mark, guild line, HP bar pictures, titles under
// the display rules, and what a map that hides identities keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameMode.h"
#include "core/base/Runtime.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/NodePool.h"
#include "qvgame/team/TeamController.h"
#include "support/HeadlessHost.h"
#include "support/TeamMembers.h"

namespace {

using namespace scene;
using core::Value;
namespace Parts = RenderObjectConsts::Parts;

class TitleLayerScene : public RenderScene {
 public:
  engine::RefPtr<engine::Node> layer{engine::Node::create()};
  engine::Node* getTitleLayer() const override { return layer.get(); }
};

class PlayerHeadTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    engine::FileUtils::getInstance()->addSearchPath(CLIENT_RES_DIR, true);
    game = core::create<GameMode>();
    GameMode::publish(game);
    game->init();
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::Tip);
    testhost::setTeamMembers({});
    game::MainPlayData::instance().playerId = 7;
    game::MainPlayData::instance().mapId = 101;
    setRenderScene(titles);
    objects = engine::Node::create();
    layers = {objects.get(), objects.get(), objects.get(), objects.get()};
  }
  void TearDown() override {
    sos.clear();
    PlayerSo::flags() = {};
    setRenderScene(nullptr);
    testhost::setTeamMembers({});
    game::MainPlayData::instance().mapId = 0;
    engine::AutoreleasePool::instance().drain();
  }
  // Another player's object with every head step run.
  PlayerSo& player(Value record, bool mainPlayer = false) {
    std::shared_ptr<ObjectVo> vo;
    if (mainPlayer)
      vo = core::create<::MainPlayerVo>(record);
    else
      vo = core::create<::PlayerVo>(record);
    std::unique_ptr<PlayerSo> so = mainPlayer ? std::make_unique<MainPlayerSo>(vo) : std::make_unique<PlayerSo>(vo);
    if (auto* main = dynamic_cast<MainPlayerSo*>(so.get()))
      main->createRender(layers);
    else
      for (int index : so->getCreateIndex()) so->runCreateStep(index, layers);
    sos.push_back(std::move(so));
    return *sos.back();
  }
  static Value record(int64_t id, const std::string& name, int64_t guild, const std::string& guildName) {
    return Value::table({{"role_id", id}, {"name", name}, {"look", 11}, {"pos_x", 3}, {"pos_y", 3},
                         {"guild_id", guild}, {"guild_name", guildName}});
  }
  static std::string rowText(PlayerSo& so, int row) {
    qv::Widget* w = so.title() ? so.title()->getRow(row) : nullptr;
    return w && w->isVisible() ? w->getText() : "";
  }
  static std::string hpPicture(PlayerSo& so) {
    qv::Widget* bar = so.title() ? so.title()->getBar(TitleRo::HpBar) : nullptr;
    auto* pro = bar ? dynamic_cast<qv::ProgressBar*>(bar->getChild("pro")) : nullptr;
    return pro ? pro->getBarPicture() : "";
  }

  std::shared_ptr<GameMode> game;
  std::shared_ptr<TitleLayerScene> titles = std::make_shared<TitleLayerScene>();
  engine::RefPtr<engine::Node> objects;
  SceneLayers layers;
  std::vector<std::unique_ptr<PlayerSo>> sos;
};

// Name, team mark (never on the main player), guild line and the HP bar's
// picture: green for the main player from the first frame, red for others.
TEST_F(PlayerHeadTest, NameTeamGuildAndHpBar) {
  testhost::setTeamMembers({31, 7});
  PlayerSo& other = player(record(31, "路人", 5, "青龙会"));
  PlayerSo& me = player(record(7, "阿青", 0, ""), true);
  ASSERT_TRUE(other.title());
  ASSERT_NE(other.title()->getRoot(), nullptr) << "the scene-UI skin is loaded";
  EXPECT_EQ(rowText(other, TitleRo::Name), "路人[队]");
  EXPECT_EQ(rowText(me, TitleRo::Name), "阿青");
  EXPECT_EQ(rowText(other, TitleRo::Guild), "青龙会");
  EXPECT_EQ(rowText(me, TitleRo::Guild), "") << "no guild, no line";

  for (PlayerSo* so : {&other, &me}) {
    so->player().maxHp = 100;
    so->player().setHp(60);
  }
  EXPECT_EQ(hpPicture(other), BattleConsts::HP_BAR_IMG_RED);
  EXPECT_EQ(hpPicture(me), BattleConsts::HP_BAR_IMG_GREED);

  testhost::setTeamMembers({});
  other.player().setPlayerTeamTag();
  EXPECT_EQ(rowText(other, TitleRo::Name), "路人");
  other.player().setGuildName(std::string("白虎堂"));
  EXPECT_EQ(rowText(other, TitleRo::Guild), "白虎堂") << "a guild change shows at once";
}

// Titles: hidden with the title setting or with all players, except title
// 5; the main player's never. The reincarnation mark stays whatever rules say.
TEST_F(PlayerHeadTest, TitlesFollowTheRulesButTitleFiveAndTheMainPlayer) {
  PlayerSo& other = player(record(31, "路人", 0, ""));
  PlayerSo& me = player(record(7, "阿青", 0, ""), true);
  struct Case {
    bool hideTitle, hideAll;
    int64_t title;
    bool otherShows, meShows;
  };
  for (const Case c : {Case{false, false, 2, true, true}, Case{true, false, 2, false, true}, Case{false, true, 2, false, true},
                       Case{true, true, 5, true, true}, Case{false, false, 0, false, false}}) {
    PlayerSo::flags().isHideTitle = c.hideTitle;
    PlayerSo::flags().isHideAllPlayer = c.hideAll;
    other.player().editDetails().titleId = me.player().editDetails().titleId = c.title;
    EXPECT_EQ(other.createTitle(layers), c.otherShows) << c.hideTitle << c.hideAll << c.title;
    EXPECT_EQ(me.createTitle(layers), c.meShows) << c.hideTitle << c.hideAll << c.title;
  }
  PlayerSo::flags() = {};
  other.player().editDetails().turnpost_times = 3;
  PlayerSo::flags().isHideAllPlayer = true;
  EXPECT_TRUE(other.createZZ(layers));
  ASSERT_TRUE(other.title()->getJobTag());
  EXPECT_TRUE(other.title()->getJobTag()->isVisible());
}

// A map that hides identities: every other player is "勇士" (or the camp's
// name) while the main player still reads its own; no guild line, team mark
// or title there.
TEST_F(PlayerHeadTest, IdentityHidingMapsKeepOnlyHiddenNames) {
  game::MainPlayData::instance().mapId = 206;
  testhost::setTeamMembers({31});
  PlayerSo& other = player(record(31, "路人", 5, "青龙会"));
  PlayerSo& me = player(record(7, "阿青", 0, ""), true);
  EXPECT_EQ(rowText(other, TitleRo::Name), "勇士");
  EXPECT_EQ(rowText(me, TitleRo::Name), "阿青");
  EXPECT_EQ(rowText(other, TitleRo::Name).find("[队]"), std::string::npos);
  EXPECT_EQ(rowText(other, TitleRo::Guild), "");
  other.player().editDetails().titleId = 2;
  EXPECT_FALSE(other.createTitle(layers));
}

// A nearby chat line shows in a bubble, one bubble per player.
// A gathering player shows "采集中..." over his head while the gathering
// flag is on and its record names the object, also when he is drawn while
// he gathers; the flag without a record shows nothing.
TEST_F(PlayerHeadTest, AGatheringPlayerShowsTheGatheringLabel) {
  namespace ST = ObjectConsts::STATUS_TYPE;
  const auto gathering = [](int64_t role) {
    return Value::table({{"role_id", role}, {"status_id", ST::STATUS_INTERACTIVE}, {"state", 5001},
                         {"timeout", Value(int64_t{4102444800000})}});
  };
  const auto flag = [](ObjectVo& vo, bool on) { vo.setStatusMask({on ? std::ldexp(1.0, ST::STATUS_INTERACTIVE) : 0.0}); };
  PlayerSo& other = player(record(31, "路人", 0, ""));
  ObjectVo& vo = *other.voPtr();
  flag(vo, true);
  EXPECT_EQ(rowText(other, TitleRo::Gathering), "") << "no record names the object";
  flag(vo, false);
  vo.setStatusInfo(gathering(31));
  flag(vo, true);
  EXPECT_EQ(rowText(other, TitleRo::Gathering), "采集中...");
  flag(vo, false);
  EXPECT_EQ(rowText(other, TitleRo::Gathering), "");

  auto later = core::create<::PlayerVo>(record(32, "樵夫", 0, ""));
  later->setStatusInfo(gathering(32));
  flag(*later, true);
  auto so = std::make_unique<PlayerSo>(later);
  for (int index : so->getCreateIndex()) so->runCreateStep(index, layers);
  sos.push_back(std::move(so));
  EXPECT_EQ(rowText(*sos.back(), TitleRo::Gathering), "采集中...") << "gathering before it was drawn";
}

TEST_F(PlayerHeadTest, SpeechBubble) {
  PlayerSo& other = player(record(31, "路人", 0, ""));
  other.say("大家好");
  auto* bubble = other.getRo()->getPartsAs<BubbleRo>(Parts::Bubble);
  ASSERT_TRUE(bubble);
  EXPECT_EQ(bubble->getContent(), "大家好");
  other.say("再见");
  EXPECT_EQ(other.getRo()->getPartsAs<BubbleRo>(Parts::Bubble), bubble) << "one bubble per player";
  EXPECT_EQ(bubble->getContent(), "再见");
}

}  // namespace
