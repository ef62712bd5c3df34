/*
 * Turns display settings into show or hide calls on the scene view, and keeps the resulting flags
 * for objects that appear later. A setting key becomes a switch number, the switch table gives a
 * list of actors and a part, and showState walks that registry of the scene model. The quick hide,
 * the one-at-a-time hiding and the hiding of all entities take their own paths and keep flags
 * apart from the switches. The flags are stored before the view or model is asked for, so they
 * hold even while no scene is loaded.
 */
#include "qvgame/scene/SceneDisplay.h"

#include "qvgame/scene/SceneOverlay.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"
#include "qvgame/scene/subcontroller/FightSkillController.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace scene {

namespace {

// What switch n hides and on which list.
enum class List { Players, OtherPlayers, Monsters, Pets, Summons, Effects };
struct Switch {
  List list;
  ActorShowPart part;
};
// Switch n sits at index n - 1, so the order of the rows is the numbering: switch 3 reads
// kSwitches[2] and hides the bodies of monsters. Inserting or moving a row renumbers the switches
// after it.
constexpr Switch kSwitches[10] = {
    {List::OtherPlayers, ActorShowPart::Body},   {List::OtherPlayers, ActorShowPart::OtherGuild},
    {List::Monsters, ActorShowPart::Body},       {List::Players, ActorShowPart::WeaponAndDress},
    {List::Players, ActorShowPart::Wing},        {List::Players, ActorShowPart::Title},
    {List::Pets, ActorShowPart::Body},           {List::Summons, ActorShowPart::Body},
    {List::Effects, ActorShowPart::Body},        {List::Players, ActorShowPart::SpiritSkin},
};

}  // namespace

void SceneDisplay::setActorShow(int64_t key, int64_t value) {
  const int64_t n = key - game::FeatureConsts::kShowToggleBase;
  if (n < 1 || n > 10) return;
  showState(static_cast<int>(n), value == 1);
}

template <class Registry>
void SceneDisplay::showBodyState(const Registry& vos, int part, bool hide) {
  SceneViewPort* v = a_.view();
  if (!v) return;
  for (const auto& [id, vo] : vos) {
    if (!vo) continue;
    // The own pet or summon gets an explicit false instead of being skipped, so applying any
    // switch of its list also shows it again if it was hidden.
    const bool own = vo->isMainPet() || vo->isMainSummon();
    v->setActorShow(vo->getId(), static_cast<ActorShowPart>(part), own ? false : hide);
  }
}

void SceneDisplay::showState(int n, bool hide) {
  if (n < 1 || n > 10) return;
  const Switch s = kSwitches[n - 1];
  // Indexed by n itself, which is why the array has 11 entries and entry 0 stays unused. This and
  // the flags below are set before the model check, so a switch changed without a scene is still
  // remembered.
  switchHides_[n] = hide;
  const int part = static_cast<int>(s.part);
  switch (s.list) {
    case List::Monsters: monsterShown_ = !hide; break;
    case List::Pets: petShown_ = !hide; break;
    case List::Summons: summonShown_ = !hide; break;
    case List::Effects:
      // Effects belong to no registry: the fight controller and the view are told directly, each
      // only if present, and the return skips the walk over actors.
      effectsShown_ = !hide;
      if (auto* fight = game::FightSkillController::instance()) fight->setIsShowEffect(!hide);
      if (SceneViewPort* v = a_.view()) v->setIsShowEffect(!hide);
      return;
    default: break;
  }
  SceneModel* sm = a_.model();
  if (!sm) return;
  switch (s.list) {
    case List::Players: showBodyState(sm->getAllPlayers(), part, hide); break;
    case List::OtherPlayers: {
      // A copy, because erasing the main player from the model's own registry would remove him
      // from the scene.
      SceneModel::Registry<PlayerVo> others = sm->getAllPlayers();
      if (auto me = sm->getMainPlayer()) others.erase(me->getId());
      showBodyState(others, part, hide);
      break;
    }
    case List::Monsters: showBodyState(sm->getAllMonsters(), part, hide); break;
    case List::Pets: showBodyState(sm->getAllPet(), part, hide); break;
    case List::Summons: showBodyState(sm->getAllSummon(), part, hide); break;
    case List::Effects: break;
  }
}

bool SceneDisplay::kindShown(Kind k) const {
  switch (k) {
    case Kind::Monster: return monsterShown_;
    case Kind::Pet: return petShown_;
    case Kind::Summon: return summonShown_;
  }
  return true;
}

void SceneDisplay::setShowStateAll(int64_t value) {
  ishideAll_ = value == 1;
  // The flag is already set here, so isHideAll gives the new value while the button updates. The
  // button is updated even when there is no view or model.
  if (auto* hud = game::SceneHooks::overlay()()) hud->updateSKPB();
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return;
  auto reapply = [v](const auto& registry) {
    for (const auto& [id, vo] : registry)
      if (vo) v->reapplyShowState(vo->getId());
  };
  reapply(sm->getAllPlayers());
  reapply(sm->getAllMonsters());
  reapply(sm->getAllSummon());
  reapply(sm->getAllPet());
}

// Stops at the first actor in registry order that really changes. With hide true it looks for a
// body now shown, with false for one now hidden; if the view declines the change, the search goes
// on with the next actor. An unknown kind, or nobody left to change, gives false.
bool SceneDisplay::changeOne(int kind, bool hide) {
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return false;
  const int64_t me = sm->getMainPlayer() ? sm->getMainPlayer()->getId() : 0;
  auto first = [&](const auto& registry) {
    for (const auto& [id, vo] : registry) {
      if (!vo || vo->getId() == me) continue;
      if (v->actorBodyShown(vo->getId()) == hide && v->setActorShow(vo->getId(), ActorShowPart::Body, hide)) return true;
    }
    return false;
  };
  switch (kind) {
    case 1: return first(sm->getAllPet());
    case 2: return first(sm->getAllSummon());
    case 3: return first(sm->getAllPlayers());
    default: return false;
  }
}

bool SceneDisplay::hideOneSo(int kind) { return changeOne(kind, true); }
bool SceneDisplay::ShowOneSo(int kind) { return changeOne(kind, false); }

void SceneDisplay::hideAllEntity() {
  hideAll_ = true;
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v) return;
  // The shadow layers need only the view, so they are switched before the model is checked.
  v->setShadowLayersVisible(false);
  if (!sm) return;
  // Without a main player this is null, and then every entity is hidden.
  const auto me = sm->getMainPlayer();
  for (const auto& [aoi, vo] : sm->getAllEntity())
    if (vo && vo != me.get()) v->setObjectRootVisible(aoi, false);
}

void SceneDisplay::showAllEntity() {
  hideAll_ = false;
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v) return;
  v->setShadowLayersVisible(true);
  if (!sm) return;
  for (const auto& [aoi, vo] : sm->getAllEntity())
    if (vo) v->setObjectRootVisible(aoi, true);
}

void SceneDisplay::updateAllPlayNameColor() {
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return;
  for (const auto& [id, vo] : sm->getAllPlayers()) v->actorNameColourChanged(id);
}

void SceneDisplay::updateAllGuildName() {
  SceneViewPort* v = a_.view();
  SceneModel* sm = a_.model();
  if (!v || !sm) return;
  for (const auto& [id, vo] : sm->getAllPlayers()) v->actorGuildNameChanged(id);
}

void SceneDisplay::reset() {
  // Only the two quick hide flags are cleared; the ten switches, the kind defaults and hideAll_
  // keep their values through a reset.
  ishideAll_ = false;
  mapIshideAll_ = false;
}

}  // namespace scene
