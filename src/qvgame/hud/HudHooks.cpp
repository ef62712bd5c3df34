// The HUD's hooks into the shared floor and the other hosts.
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "qvgame/global/model/constData/killerConst.h"
#include "qvgame/hud/HudController.h"
#include "core/UIUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/mvc/ViewHooks.h"
#include "qvgame/skill/SkillHooks.h"
#include "qvgame/team/TeamScreenHooks.h"

namespace game {

namespace {
HudController* hud() { return Globals::instance().as<HudController>("HudController"); }
constexpr int kPeakSkillSlot = 5;
}  // namespace

CLIENT_HOOKS(hud) {
  // The bag's notices of gains in the corner list, and its full mark on the map button.
  BagHooks::gainNotice().set([](const std::string& kind, const core::Value& key, const std::string& text) {
    if (HudController* h = hud()) h->addLeftDownTips(kind, key, text);
  });
  BagHooks::fullnessChanged().add([](bool full) {
    if (HudController* h = hud()) h->updateBafFull(full);
  });
  ViewHooks::openMoneyView().set([] {
    if (HudController* h = hud()) h->openMoneyView();
  });
  ViewHooks::closeMoneyView().set([] {
    if (HudController* h = hud()) h->closeMoneyView();
  });
  // The team button is chosen when the team's list holds the main player; its request
  // mark shows while a request or an invitation waits.
  TeamScreenHooks::listsMainPlayer().add([] {
    if (auto* h = HudController::instance()) h->selectTeamBtn();
  });
  TeamScreenHooks::requestWaiting().add([](bool on) {
    HudController* h = HudController::instance();
    const auto& tips = HudDefine::ChatViewTips();
    auto icon = tips.find("team");
    if (!h || icon == tips.end()) return;
    if (on)
      h->addMainTipIcon(icon->second);
    else
      h->removeMainTipIcon(icon->second);
  });
  // The feature buttons follow the open cross-server activities and their times.
  for (auto* list : {&GlobalHooks::crossActivityChanged(), &GlobalHooks::crossTimesChanged()})
    list->add([] {
      if (auto* h = HudController::instance()) h->checkOpen();
    });
  GlobalHooks::crossServerChanged().add([] {
    if (auto* h = HudController::instance()) h->onEnterKuaFu();
  });
  // The peak skill or the killing suit's skill, newly known, takes slot 5 once the
  // slots have come, unless a slot already holds the peak skill or that skill.
  GlobalHooks::mainSkillStored().add([](int64_t type) {
    if (type != LegendSkillConst::DianFeng_Skill_Id && type != killerConst::killerSuitMagicType) return;
    const auto& slots = MainPlayData::instance().shortCuts;
    if (slots.empty()) return;
    for (const auto& [index, slot] : slots)
      if (slot.second == LegendSkillConst::DianFeng_Skill_Id || slot.second == type) return;
    if (auto* h = HudController::instance()) h->setOneShortCustSkill(kPeakSkillSlot, core::UIUtil::SKILL_BOX, type);
  });
  // The skill bar follows the skills' switches.
  SkillHooks::switchesLoaded().add([] {
    if (auto* h = HudController::instance()) h->updateSkillOpenState();
  });
  SkillHooks::switched().add([](int64_t skillId, int64_t value) {
    if (auto* h = HudController::instance()) h->updateSkillOpen(skillId, value);
  });
}

}  // namespace game
