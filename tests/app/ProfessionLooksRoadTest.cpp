// Each look (three professions, two sexes) in the client booted as main boots
// it: the town and the character sheet draw the role's own body, the body of
// its profession's dress for its sex, never the stand-in figure every look
// would share; the six looks stand as six different figures, and the pictures
// of the figure the generator drew differ look by look.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "app/ClientBootFixture.h"
#include "core/UI.h"
#include "core/uiutil/EffectShows.h"
#include "platform/engine/FileUtils.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "tools/gameserver/Bag.h"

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

  long long bodyInWorld() {
    auto* view = scene::SceneView::instance();
    scene::MainPlayerSo* me = view ? view->getMainPlayer() : nullptr;
    if (!me || !me->getRo()) return 0;
    auto* ro = me->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
    return ro ? ro->getRealConfigId() : 0;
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

  if (until([&] { return opened("showSkillAndEquipTip"); }, 1)) core::UI::instance().close("showSkillAndEquipTip");
  ASSERT_TRUE(host.click("head_view/icon"));
  ASSERT_TRUE(until([&] { return opened("RoleView"); }, 3));
  const std::string figure = "model" + std::to_string(body);
  EXPECT_TRUE(until([&] {
    qv::Widget* area = host.find("RoleView/roleImg");
    return area && area->getChildByName(figure) != nullptr;
  }, 3)) << "the sheet does not stand the role's body " << body;
  seen()[look] = {bodyInWorld(), body};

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
