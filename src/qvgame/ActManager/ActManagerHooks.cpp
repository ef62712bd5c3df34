// The activity manager's hooks into the shared floor and the hosting features.
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/GuanZhi/GuanZhiHooks.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/hud/HudHooks.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/role/other/RoleOtherHooks.h"

namespace game {

CLIENT_HOOKS(ActManager) {
  // The statistics the office tasks count in the client.
  GuanZhiHooks::statistic().set(
      [](int64_t stat, int64_t param, int64_t second) { return ActManagerController::getMyData(stat, param, second); });
  ViewHooks::actTabChosen().set([](int actType, int tab) {
    if (ActManagerController* mgr = ActManagerController::instance()) mgr->updateActByTypeAndIndex(actType, tab);
  });
  ViewHooks::actOpenTime().set([](int actType, int tab) {
    ActManagerController* mgr = ActManagerController::instance();
    return mgr ? mgr->getActOpenTime(actType, tab) : std::pair<bool, std::string>{false, ""};
  });
  ViewHooks::actClaim().set([](int actType) -> std::optional<std::pair<int64_t, int64_t>> {
    auto& registry = ActManagerConsts::ACT_REGESTER_TAB();
    auto reg = registry.find(actType);
    if (reg == registry.end()) return std::nullopt;
    ActManagerController* mgr = ActManagerController::instance();
    return std::pair<int64_t, int64_t>{reg->second.claimEvent, mgr ? mgr->getCurMoudleIndex() : 0};
  });
  ViewHooks::actCurrentTimeText().set([](int actType) {
    ActManagerController* mgr = ActManagerController::instance();
    return mgr ? mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second : std::string();
  });
  // The cross-server events' corner button: shown while their first tab is open.
  HudHooks::cornerRules()["checkKFHDOpen"] = [] {
    auto* mgr = ActManagerController::instance();
    return mgr && mgr->getActOpenTime(ActManagerConsts::CROSS_SERVER_ACT_TYPE, 1).first;
  };
  // The figure of an inspected player, for the first-view event.
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter&) {
        if (ActManagerController* act = ActManagerController::instance()) act->updateNoFirstView(figure);
      },
      2);
  // The god gear worn at a stage, which the medals and the legend pieces ask.
  BagHooks::gearStanding().hotBloodGodPieces.set([](int64_t stage) { return ActManagerController::getRXEquipData(stage); });
  BagHooks::gearStanding().mountGodPieces.set([](int64_t stage) { return ActManagerController::getRideGodEquipData(stage); });
  BagHooks::gearStanding().wingGodPieces.set([](int64_t stage) { return ActManagerController::getWingGodEquipData(stage); });
}

}  // namespace game
