// Each look (three professions, two sexes) in the client booted as main boots
// it: the town and the character sheet draw the role's own body, the body of
// its profession's dress for its sex, never the stand-in figure every look
// would share; the six looks stand as six different figures, and the pictures
// of the figure the generator drew differ look by look. The sheet another
// player sees of the role stands the same body, the weapon the role puts on
// joins the figure in the town and on both sheets, and the portrait of the
// main screen's head is the look's own picture. Each step is captured to
// <build>/captures/looks/ for a reader to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "config/ItemData.h"
#include "core/uiutil/EffectShows.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/Widget.h"
#include "platform/qv/DrawList.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/role/other/RoleOtherController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Inspect.h"
#include "tools/gameserver/Role.h"
#if __has_include(<SDL.h>)
#include <SDL.h>

#include "platform/sdl/SdlRenderer.h"
#define LOOKS_CAPTURED 1
#endif

namespace {

namespace Parts = RenderObjectConsts::Parts;

struct LookSeen {
  long long world = 0;  // the body the town draws
  long long sheet = 0;  // the body model the character sheet stands
};
// What each look showed, filled as the cases run, compared by the last case.
std::map<int, LookSeen>& seen() {
  static std::map<int, LookSeen> s;
  return s;
}

const int kLooks[] = {11, 12, 21, 22, 41, 42};

class ProfessionLooksRoadTest : public apptest::ClientBootFixture, public ::testing::WithParamInterface<int> {
 protected:
  ProfessionLooksRoadTest() : ClientBootFixture("lookrole" + std::to_string(GetParam()), {0, "形貌", GetParam(), 30, 1}) {}
  apptest::GeneratedArtFirst art_;  // the figures load their parts
  gameserver::Bag bag{server};
  gameserver::Inspect inspect{server, bag};
  gameserver::Character character{server, bag};

  long long partInWorld(int part) {
    auto* view = scene::SceneView::instance();
    scene::MainPlayerSo* me = view ? view->getMainPlayer() : nullptr;
    if (!me || !me->getRo()) return 0;
    auto* ro = me->getRo()->getPartsAs<scene::SplitModelAnimationRo>(part);
    return ro ? ro->getRealConfigId() : 0;
  }
  long long bodyInWorld() { return partInWorld(Parts::Body); }
  // Whether a figure area stands the model (each piece is a child named after its model).
  bool stands(const std::string& area, long long model) {
    qv::Widget* a = host.find(area);
    return a && a->getChildByName("model" + std::to_string(model)) != nullptr;
  }
  // What the renderer draws now, as a PNG under the build's captures.
  void capture(const std::string& what) {
#ifdef LOOKS_CAPTURED
    const std::filesystem::path dir = std::filesystem::path(CLIENT_BINARY_DIR) / "captures" / "looks";
    std::filesystem::create_directories(dir);
    const engine::Size size(1280, 720);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
      sdl::SdlRenderer sink(renderer, size);
      qv::RenderVisitor visitor;
      visitor.renderFrame(qv::defaultRenderRoots(), sink);
      const std::string file = (dir / ("look" + std::to_string(GetParam()) + "-" + what + ".png")).string();
      EXPECT_TRUE(sink.savePng(file)) << file;
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
#else
    (void)what;
#endif
  }
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(ProfessionLooksRoadTest, TheTownAndTheSheetDrawTheLooksOwnBody) {
  const int look = GetParam(), job = look / 10, sex = look % 10;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  ASSERT_TRUE(until([&] {
    auto* scene = game::SceneController::instance();
    return scene && scene->getMainPlayerVo() && scene->getMainPlayerVo()->getDressId() > 0;
  })) << "the role wears no dress";
  auto vo = game::SceneController::instance()->getMainPlayerVo();
  const long long body = vo->getBodyModelId();
  // The plain dress of the profession, for the role's sex.
  EXPECT_EQ(body, 2010010 + 1000 * job + sex);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().isInScene && bodyInWorld() == body; }, 30))
      << "the town draws " << bodyInWorld() << " in place of the role's body " << body;
  EXPECT_NE(bodyInWorld(), core::EffectShows::kStandInBody);

  // The portrait of the main screen's head is the look's own picture, one of its own among the looks.
  const std::string head = "head_a" + std::to_string(look) + ".png";
  EXPECT_EQ(host.get("head_view/icon").getPicture(), head);
  const std::string portrait = bytesOf(std::string(CLIENT_BINARY_DIR) + "/art/" + head);
  EXPECT_FALSE(portrait.empty()) << "no picture " << head;
  static std::map<std::string, int> portraitOf;
  if (auto [at, fresh] = portraitOf.try_emplace(portrait, look); !fresh)
    ADD_FAILURE() << "looks " << at->second << " and " << look << " show the same portrait";

  // The starting weapon, put on from the wear offer, joins the figure in the town.
  const int64_t weapon = job == 2 ? 1001014 : job == 4 ? 1001017 : 1001011;
  const long long weaponModel = ConfigManager::getItemData(core::Value(weapon)).get("animation").asInt();
  ASSERT_GT(weaponModel, 0);
  EXPECT_EQ(partInWorld(Parts::Weapon), 0) << "a weapon shows before one is worn";
  EXPECT_TRUE(until([&] { return !opened("LoadingView"); }, 10)) << "the loading screen stays over the town";
  capture("town-bare");
  // The offer shows what is new in turn (a skill to learn first, for some
  // professions): each is taken until the weapon is worn.
  for (int offer = 0; offer < 4 && partInWorld(Parts::Weapon) != weaponModel; ++offer) {
    ASSERT_TRUE(until([&] { return opened("showSkillAndEquipTip"); }, 3)) << "no offer to wear the starting weapon";
    auto shows = [&](const char* path) {
      qv::Widget* w = host.find(path);
      return w && w->isVisibleInTree();
    };
    ASSERT_TRUE(until([&] {
      return shows("showSkillAndEquipTip/s_skill/btn_learn") || shows("showSkillAndEquipTip/s_equip/btn_w");
    }, 3));
    ASSERT_TRUE(host.click(shows("showSkillAndEquipTip/s_skill/btn_learn") ? "showSkillAndEquipTip/btn_learn"
                                                                          : "showSkillAndEquipTip/btn_w"));
    until([&] { return partInWorld(Parts::Weapon) == weaponModel; }, 2);
  }
  EXPECT_EQ(partInWorld(Parts::Weapon), weaponModel) << "the town draws no worn weapon";
  until([&] { return false; }, 0.3);
  if (opened("showSkillAndEquipTip")) core::UI::instance().close("showSkillAndEquipTip");
  capture("town");

  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  EXPECT_TRUE(until([&] { return stands("RoleView/roleImg", body); }, 3))
      << "the sheet does not stand the role's body " << body;
  EXPECT_TRUE(stands("RoleView/roleImg", weaponModel)) << "the sheet stands no weapon " << weaponModel;
  // The attribute rows read the role's own values: its hit points against
  // their most, its attack from the character record.
  auto row = [&](int n) {
    const qv::Widget* v = host.find("RoleView/attrList/attr" + std::to_string(n) + "/value");
    return v ? v->getText() : std::string("(no row)");
  };
  const auto& me = game::MainPlayData::instance();
  EXPECT_TRUE(until([&] { return row(1) == me.attr("hp").toText() + "/" + me.attr("maxHp").toText(); }, 3)) << row(1);
  EXPECT_NE(me.attr("maxHp").toText(), "0");
  EXPECT_NE(row(4), "0-0") << "the attack row reads nothing of the character record";
  until([&] { return false; }, 0.5);  // what flies in (a piece of the worn kit) lands
  capture("sheet");
  seen()[look] = {bodyInWorld(), body};
  core::UI::instance().close(opened("RoleBaseView") ? "RoleBaseView" : "RoleView");

  // The sheet another player opens of the role stands the same figure.
  game::RoleOtherController::query_player_info(roadRole, game::RoleOtherConsts::CK_ROLE_INFO);
  ASSERT_TRUE(until([&] { return opened("RoleOtherView"); }, 5)) << "the other-player sheet did not open";
  EXPECT_TRUE(until([&] { return stands("RoleOtherView/figure", body); }, 3))
      << "the other-player sheet does not stand the role's body " << body;
  EXPECT_TRUE(stands("RoleOtherView/figure", weaponModel)) << "the other-player sheet stands no weapon " << weaponModel;
  until([&] { return false; }, 0.3);
  capture("other-sheet");

  // Each body's standing sheet is a picture of its own.
  const std::string stand = std::string(CLIENT_BINARY_DIR) + "/art/model/" + std::to_string(body) + "/" +
                            std::to_string(body) + "01.png";
  const std::string picture = bytesOf(stand);
  EXPECT_FALSE(picture.empty()) << stand;
  static std::map<std::string, int> drawnBy;
  auto [it, fresh] = drawnBy.try_emplace(picture, look);
  EXPECT_TRUE(fresh) << "looks " << it->second << " and " << look << " draw the same figure";
  if (seen().size() == std::size(kLooks)) {
    std::set<long long> bodies;
    for (const auto& [l, s] : seen()) bodies.insert(s.world);
    EXPECT_EQ(bodies.size(), std::size(kLooks)) << "two looks stand as one figure in the town";
  }
}

INSTANTIATE_TEST_SUITE_P(SixLooks, ProfessionLooksRoadTest, ::testing::ValuesIn(kLooks),
                         [](const ::testing::TestParamInfo<int>& i) { return "look" + std::to_string(i.param); });

}  // namespace
