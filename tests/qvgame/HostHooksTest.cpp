// The slots and lists the hosts ask through are filled by the features' own
// hook blocks before the client starts: a slot left empty answers 0 or a shut
// gate, and the host then refuses or hides silently (a wear refused, a badge
// never lit, a chat line dropped).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qvgame/Festival/FestivalController.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/chat/ChatHooks.h"
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/chongzhi/ChongzhiHooks.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/FubenSpecialScripts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/ride/RideHooks.h"
#include "qvgame/role/other/RoleOtherHooks.h"
#include "qvgame/shenqi/shenqiHooks.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/zhuangban/ZhuangbanHooks.h"

namespace {

using namespace game;

// Pairs a label for the failure message with a check that runs only when the loop calls it, so one
// table can cover slots of different signatures.
struct Filled {
  const char* hook;
  std::function<bool()> filled;
};

// Nothing in the body fills a slot, so the features' hook blocks must have run before it starts.
// Setting a slot here to make the test pass would hide the very gap it looks for. A new slot that
// a host asks needs its own row, since the table is written by hand and an unlisted slot goes
// unnoticed.
TEST(HostHooks, EverySlotAHostAsksIsSetAtStart) {
  // Taken by reference, so the checks look at the shared slots themselves. The lambdas capture
  // this local reference, which is fine because they are called before the function returns.
  BagHooks::GearStanding& s = BagHooks::gearStanding();
  // bool() tells whether a slot holds a function without calling it. The test therefore needs no
  // player, tables or controllers, but it also says nothing about the answer a slot gives.
  const Filled slots[] = {
      {"office level", [&] { return bool(s.officeLevel); }},
      {"office title", [&] { return bool(s.officeTitle); }},
      {"hot-blood god pieces", [&] { return bool(s.hotBloodGodPieces); }},
      {"mount god pieces", [&] { return bool(s.mountGodPieces); }},
      {"wing god pieces", [&] { return bool(s.wingGodPieces); }},
      {"mount tier", [&] { return bool(s.mountTier); }},
      {"mount active", [&] { return bool(s.mountActive); }},
      {"wing tier", [&] { return bool(s.wingTier); }},
      {"wing active", [&] { return bool(s.wingActive); }},
      {"kill-god stage", [&] { return bool(s.killGodStage); }},
      {"slaughter slot", [&] { return bool(s.slaughterSlot); }},
      {"rune gate", [&] { return bool(s.runeGate); }},
      {"slaughter pieces", [&] { return bool(s.slaughterPiecesAt); }},
      {"soul gate", [&] { return bool(s.soulGate); }},
      {"armour gate", [&] { return bool(s.armourGate); }},
      {"holy power level", [&] { return bool(s.holyPowerLevel); }},
      {"soul suit level", [&] { return bool(s.soulSuitLevel); }},
      {"star gate", [&] { return bool(s.starGate); }},
      {"premium power", [&] { return bool(s.premiumPower); }},
      {"supreme pieces", [&] { return bool(s.supremePiecesAt); }},
      {"guard level", [&] { return bool(s.guardLevel); }},
      {"strengthening suit", [&] { return bool(s.strengthSuitLevel); }},
      {"strengthening levels", [&] { return bool(s.strengthLevels); }},
      {"refining suit", [&] { return bool(s.refineSuitLevel); }},
      {"legend kill-god suit", [] { return bool(game::LegendEquipController::killGodSuit()); }},
      {"skill book job changes", [] { return bool(BagHooks::bookJobChanges()); }},
      {"bag chat line", [] { return bool(BagHooks::chatLine()); }},
      {"treasure store take", [] { return bool(BagHooks::treasureStoreTake()); }},
      {"chat guild leader", [] { return bool(ChatHooks::leadsGuild()); }},
      {"chat in guild", [] { return bool(ChatHooks::inGuild()); }},
      {"chat in team", [] { return bool(ChatHooks::inTeam()); }},
      {"inspected star level", [] { return bool(RoleOtherHooks::playerStarLevel()); }},
      {"ranked office level", [] { return bool(RankController::officeLevelOf()); }},
      {"holiday boss time", [] { return bool(FestivalController::bossBarredUntil()); }},
      {"recharge page", [] { return bool(ChongzhiHooks::openRechargePage()); }},
      {"today's siege", [] { return bool(FubenSpecialScripts::hallSiege()); }},
      {"siege start", [] { return bool(fubenController::siegeStart()); }},
      {"escorting", [] { return bool(fubenController::escorting()); }},
  };
  // EXPECT rather than ASSERT lets the loop go on after an empty slot, so one run names all that
  // are empty.
  for (const Filled& f : slots) EXPECT_TRUE(f.filled()) << f.hook;
}

// Lists differ from slots in that several features may add to the same one. The check asks only
// that a list is not empty: a single listener satisfies it, and when a second feature drops out of
// a shared list the test still passes. A feature whose listener matters on its own needs a test of
// its effect.
TEST(HostHooks, EveryListAHostTellsHasItsListeners) {
  // No event is sent to the lists; they are only asked whether they are empty, so no listener runs
  // and no game state changes. As with the slots, a new list is covered only once it has a row
  // here.
  const Filled lists[] = {
      {"jade badge", [] { return !BagHooks::itemBadge().empty(); }},
      {"item offer", [] { return !BagHooks::offerItem().empty(); }},
      {"best piece re-offer", [] { return !BagHooks::reofferPieces().empty(); }},
      {"inspected character", [] { return !RoleOtherHooks::characterArrived().empty(); }},
      {"inspected figure", [] { return !RoleOtherHooks::figureArrived().empty(); }},
      {"skill breaks", [] { return !SkillHooks::breaksChanged().empty(); }},
      {"shield skill record", [] { return !SkillHooks::shieldSkillRecord().empty(); }},
      {"mount books", [] { return !RideHooks::playerBooksChanged().empty(); }},
      {"other looks", [] { return !ZhuangbanHooks::otherLooksArrived().empty(); }},
      {"deposit", [] { return !ChongzhiHooks::depositChanged().empty(); }},
      {"drop gone", [] { return !DropController::pickableGone().empty(); }},
      {"drop refused", [] { return !DropController::pickRefused().empty(); }},
      {"corner titles", [] { return !chengweiController::cornerTitleChanges().empty(); }},
      {"window titles", [] { return !chengweiController::windowTitleChanges().empty(); }},
      {"artifact state", [] { return !shenqiHooks::stateChanged().empty(); }},
  };
  // The label is the one clue to which list failed, as every check yields a bare true or false;
  // keep the labels distinct.
  for (const Filled& f : lists) EXPECT_TRUE(f.filled()) << f.hook;
}

}  // namespace
