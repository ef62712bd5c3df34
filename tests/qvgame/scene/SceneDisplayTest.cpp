// The display switches of the settings screen, the quick hide, the frame-rate
// saver's one-at-a-time hiding and hiding every entity.
#include "qvgame/scene/SceneDisplay.h"

#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/set/constData/setConst.h"

namespace {

using core::Value;
using scene::ActorShowPart;
using scene::SceneDisplay;
constexpr int64_t XT = game::setConst::XT_SHOW_ID;

class SceneDisplayTest : public SceneHelpers {
 protected:
  void SetUp() override {
    SceneHelpers::SetUp();
    for (int64_t id : {901, 902}) {
      model->addPlayer(Value::table({{"role_id", id}, {"name", "路人"}, {"look", 21}, {"pos_x", 5}, {"pos_y", int(id - 900)},
                                     {"direction", 2}, {"guild_id", 0}, {"guild_name", ""}}));
      view.hasObject.insert(id);
    }
    view.hasObject.insert(kMe);
  }
  void addPet(int64_t id, int64_t owner) {
    model->addPet(Value::table({{"role_id", id}, {"owner_id", owner}, {"owner_name", "主人"}, {"name", "宠"},
                                {"level", 1}, {"pos_x", 2}, {"pos_y", 2}, {"direction", 2}}));
    ASSERT_NE(model->getPet(id), nullptr);
    view.hasObject.insert(id);
  }
  SceneDisplay display{access};
};

// Key 227 hides every pet but the main player's own and makes later pets
// start hidden; 0 shows them again.
TEST_F(SceneDisplayTest, ThePetSwitchSparesTheOwnPetAndSetsTheDefaultOfLaterOnes) {
  addPet(801, kMe);
  addPet(802, 901);
  display.setActorShow(XT + 7, 1);
  EXPECT_TRUE(view.partShown(801, ActorShowPart::Body));
  EXPECT_FALSE(view.partShown(802, ActorShowPart::Body));
  EXPECT_FALSE(display.kindShown(SceneDisplay::Kind::Pet));
  EXPECT_TRUE(display.kindShown(SceneDisplay::Kind::Monster));
  display.setActorShow(XT + 7, 0);
  EXPECT_TRUE(view.partShown(802, ActorShowPart::Body));
  EXPECT_TRUE(display.kindShown(SceneDisplay::Kind::Pet));
}

// Each player switch reaches its part; "other players" spares the main player;
// the effect switch holds without a view; keys without a switch do nothing.
TEST_F(SceneDisplayTest, EachSwitchReachesItsPart) {
  struct Case {
    int n;
    ActorShowPart part;
    bool mainPlayerToo;
  };
  for (const Case c : {Case{1, ActorShowPart::Body, false}, Case{2, ActorShowPart::OtherGuild, false},
                       Case{4, ActorShowPart::WeaponAndDress, true}, Case{5, ActorShowPart::Wing, true},
                       Case{6, ActorShowPart::Title, true}, Case{10, ActorShowPart::SpiritSkin, true}}) {
    SCOPED_TRACE(c.n);
    display.setActorShow(XT + c.n, 1);
    EXPECT_FALSE(view.partShown(901, c.part));
    EXPECT_FALSE(view.partShown(902, c.part));
    EXPECT_EQ(view.partShown(kMe, c.part), !c.mainPlayerToo);
    display.setActorShow(XT + c.n, 0);
    EXPECT_TRUE(view.partShown(901, c.part));
  }
  display.setActorShow(XT + 9, 1);
  EXPECT_TRUE(view.said("effects 0"));
  EXPECT_FALSE(display.effectsShown());
  viewOn = false;
  display.setActorShow(XT + 9, 0);
  EXPECT_TRUE(display.effectsShown()) << "kept without a view";
  viewOn = true;
  view.shown.clear();
  display.setActorShow(XT + 11, 1);
  display.setActorShow(XT, 1);
  EXPECT_TRUE(view.shown.empty());
}

// The quick hide changes the setting on every map; bodies hide only where the
// map allows it (each object re-applies its state and asks).
TEST_F(SceneDisplayTest, QuickHideHidesOnlyOnMapsThatAllowIt) {
  display.setMapAllowsHideAll(false);
  display.setShowStateAll(1);
  EXPECT_TRUE(display.isHideAll());
  EXPECT_FALSE(display.curMapIsHideAll());
  EXPECT_TRUE(view.said("reapply 901"));
  EXPECT_TRUE(view.said("reapply 7"));
  display.setMapAllowsHideAll(true);
  EXPECT_TRUE(display.curMapIsHideAll());
  display.setShowStateAll(0);
  EXPECT_FALSE(display.curMapIsHideAll());
}

// One at a time: true while one changes, false when none is left to change.
TEST_F(SceneDisplayTest, HidingOneAtATime) {
  EXPECT_TRUE(display.hideOneSo(3));
  EXPECT_TRUE(display.hideOneSo(3));
  EXPECT_FALSE(display.hideOneSo(3)) << "every other player is hidden already";
  EXPECT_TRUE(view.partShown(kMe, ActorShowPart::Body));
  EXPECT_TRUE(display.ShowOneSo(3));
  EXPECT_FALSE(display.hideOneSo(1)) << "no pets";
  viewOn = false;
  EXPECT_FALSE(display.ShowOneSo(3));
}

TEST_F(SceneDisplayTest, HidingEveryEntityKeepsTheMainPlayer) {
  display.hideAllEntity();
  EXPECT_TRUE(display.hideAll());
  EXPECT_TRUE(view.said("shadows 0"));
  const int64_t me = model->getMainPlayer()->getAoiObjID();
  EXPECT_EQ(view.rootVisible.count(me), 0u);
  EXPECT_FALSE(view.rootVisible.at(model->getPlayer(901)->getAoiObjID()));
  display.showAllEntity();
  EXPECT_FALSE(display.hideAll());
  EXPECT_TRUE(view.rootVisible.at(me));
  EXPECT_TRUE(view.rootVisible.at(model->getPlayer(901)->getAoiObjID()));
}

}  // namespace
