// The scene and the HUD ask the features through slots and lists that the
// features fill from their own folders. An empty slot answers as if the
// feature were absent (no look, no name, no refusal), so a filler that stops
// being linked or registered fails silently in play: these tests hold that
// every one the client asks is filled in the linked client.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qvgame/hud/HudHooks.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/team/TeamScreenHooks.h"

namespace {

using namespace game;

// Pairs a hook's name with a check that runs later, so hooks of many different types can sit in
// one vector and be tested by the same loop.
struct Filled {
  // Only the pointer is kept, so the text must outlive the case; the callers here pass string
  // literals, which do.
  const char* name;
  std::function<bool()> filled;
};

// Accepts a hook of any type that converts to bool, whatever arguments it takes when called. An
// empty hook converts to false. The hook itself is never called, so no feature code runs during
// the check.
template <class Hook>
Filled slot(const char* name, Hook& h) {
  // Captures the hook by reference: the check reads the client's own object at the moment it is
  // called, not a copy taken while the list was built.
  return {name, [&h] { return static_cast<bool>(h); }};
}
// For hooks that hold several listeners. One entry is enough to pass: a list of 0 fails, lists of
// 1 and 5 both pass, so losing one of several fillers goes unnoticed here.
template <class Hook>
Filled list(const char* name, Hook& h) {
  return {name, [&h] { return !h.empty(); }};
}

// EXPECT rather than ASSERT keeps the loop going after a failure, so one run names every unfilled
// hook instead of stopping at the first.
void expectAllFilled(const std::vector<Filled>& cases) {
  for (const Filled& c : cases) EXPECT_TRUE(c.filled()) << c.name << " has no filler in the client";
}

// The body fills nothing itself, so the result depends wholly on what the linked client has
// registered by the time the test runs. The cases are written out by hand: a hook added to the
// scene is covered only once it gets a line here.
TEST(SceneHooks, EverySlotAndListTheSceneAsksIsFilledByItsFeature) {
  namespace S = SceneHooks;
  expectAllFilled({
      slot("holySuitWorn", S::holySuitWorn()),       slot("holySuitCloth", S::holySuitCloth()),
      slot("legendSuitOpen", S::legendSuitOpen()),   slot("legendWeaponLook", S::legendWeaponLook()),
      slot("legendClothLook", S::legendClothLook()), slot("secondStage", S::secondStage()),
      slot("skillLook", S::skillLook()),             slot("comboSuitStage", S::comboSuitStage()),
      slot("officeShowId", S::officeShowId()),       slot("campName", S::campName()),
      slot("royalGuild", S::royalGuild()),           slot("dragonCityGuild", S::dragonCityGuild()),
      slot("ownGuild", S::ownGuild()),               slot("teamMember", S::teamMember()),
      slot("rankMark", S::rankMark()),
      slot("horseLook", S::horseLook()),             slot("horseLevel", S::horseLevel()),
      slot("legendJobTitle", S::legendJobTitle()),   slot("displaySetting", S::displaySetting()),
      slot("activityData", S::activityData()),       slot("inInstance", S::inInstance()),
      slot("escortedCartGrade", S::escortedCartGrade()), slot("extraDigs", S::extraDigs()),
      slot("petSoulPrefix", S::petSoulPrefix()),     slot("petName", S::petName()),
      slot("callingHero", S::callingHero()),         slot("autoPlayState", S::autoPlayState()),
      slot("autoPlayData", S::autoPlayData()),       slot("setAutoPlay", S::setAutoPlay()),
      slot("overlay", S::overlay()),
      list("mapEntered", S::mapEntered()),           list("attackedAtPeace", S::attackedAtPeace()),
      list("actorKilled", S::actorKilled()),         list("petGone", S::petGone()),
      list("monsterAdded", S::monsterAdded()),       list("monsterMoved", S::monsterMoved()),
      list("monsterRemoved", S::monsterRemoved()),   list("touchRefused", S::touchRefused()),
      list("mainPlayerTeleported", S::mainPlayerTeleported()),
      list("bossAdded", S::bossAdded()),             list("bossRemoved", S::bossRemoved()),
      list("trapAdded", S::trapAdded()),             list("trapRemoved", S::trapRemoved()),
      list("summonAdded", S::summonAdded()),         list("summonRemoved", S::summonRemoved()),
  });
}

// Same check for the HUD's hooks, plus the lists of the skill and team screens. Those carry a
// "skill" or "team" prefix because the failure message shows nothing but the name.
TEST(SceneHooks, EverySlotAndListTheHudAsksIsFilledByItsFeature) {
  namespace H = HudHooks;
  expectAllFilled({
      slot("openRecharge", H::openRecharge()),       slot("openBossWindow", H::openBossWindow()),
      slot("showBossAward", H::showBossAward()),     slot("mergeBossToday", H::mergeBossToday()),
      slot("guideHolds", H::guideHolds()),           slot("fastJumpsOffered", H::fastJumpsOffered()),
      slot("downloadRewardTaken", H::downloadRewardTaken()), slot("comboLevel", H::comboLevel()),
      slot("stopAutoEscort", H::stopAutoEscort()),   slot("openChat", H::openChat()),
      slot("talkChannel", H::talkChannel()),         slot("talkStarted", H::talkStarted()),
      slot("talkMoved", H::talkMoved()),             slot("talkEnded", H::talkEnded()),
      slot("closeKeyboard", H::closeKeyboard()),     slot("voiceMarker", H::voiceMarker()),
      slot("channelColour", H::channelColour()),     slot("siegeStartToday", H::siegeStartToday()),
      list("monsterHeadClosed", H::monsterHeadClosed()), list("taskUpdated", H::taskUpdated()),
      list("taskHandedIn", H::taskHandedIn()),       list("trackerSlid", H::trackerSlid()),
      list("trackerTab", H::trackerTab()),           list("leftSafeZone", H::leftSafeZone()),
      list("mapMenuOpened", H::mapMenuOpened()),     list("dailyTaskReached", H::dailyTaskReached()),
      list("skill switchesLoaded", SkillHooks::switchesLoaded()), list("skill switched", SkillHooks::switched()),
      list("team listsMainPlayer", TeamScreenHooks::listsMainPlayer()),
      list("team requestWaiting", TeamScreenHooks::requestWaiting()),
  });
}

}  // namespace
