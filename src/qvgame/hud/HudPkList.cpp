/*
 * Keeps the ids of attackable players twice: in a vector for the order shown and in a set for
 * quick membership tests, so both must change together. Scene, team, guild and boss events come in
 * through the update methods, which test a player with checkCanPk and then mostly end in a full
 * rebuild, sort and view refresh. Boss ownership is recorded separately, because it feeds the
 * score and outlives a hidden window.
 */
#include "qvgame/hud/HudPkList.h"

#include <algorithm>

#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"

namespace game {

namespace {
using namespace GameConsts::PK_MODE;
namespace ST = ObjectConsts::STATUS_TYPE;

// Mask values 4 and 6 count as safe ground. Without a scene or a mask for the grid the answer is
// false, so the player is not excluded on that account.
bool safeMask(const ObjectVo& vo) {
  SceneModel* model = SceneModel::current();
  if (!model || !model->getSceneInfo()) return false;
  auto mask = model->getSceneInfo()->getGridMaskData(vo.getPosition().x, vo.getPosition().y);
  return mask && (*mask == 4 || *mask == 6);
}
}  // namespace

void HudPkList::setShown(bool shown) {
  shown_ = shown;
  if (!shown) {
    list_.clear();
    map_.clear();
  }
}

bool HudPkList::inAttackerList(int64_t id) const {
  SceneModel* model = SceneModel::current();
  auto main = model ? model->getMainPlayer() : nullptr;
  return main && main->getAttrackList().count(id) > 0;
}

bool HudPkList::mainPlayerInSafeArea() const {
  SceneModel* model = SceneModel::current();
  auto main = model ? model->getMainPlayer() : nullptr;
  return main && safeMask(*main);
}

// The refusals come first: no id, not in the scene, the main player himself, dead, or on safe
// ground. Only then do the exceptions and the PK mode speak.
bool HudPkList::checkCanPk(int64_t id) const {
  SceneModel* model = SceneModel::current();
  if (id == 0 || !model) return false;
  auto vo = model->getPlayer(id);
  if (!vo) return false;
  auto main = model->getMainPlayer();
  if ((main && main->getId() == id) || id == MainPlayData::instance().playerId) return false;
  if (vo->isDie()) return false;
  if (safeMask(*vo)) return false;
  // Someone on the attacker list passes under every PK mode, so even a teammate who struck is
  // attackable in team mode.
  if (inAttackerList(id)) return true;
  if (!GameData::instance().isCleanScene() && sources.monsterHeadOwner && sources.monsterHeadOwner() == id) return true;
  switch (MainPlayData::instance().pkMode) {
    // With no membership source set, nobody counts as a member and the player passes.
    case PKSAFE_TEAM: return !(sources.isTeamMember && sources.isTeamMember(id));
    case PKSAFE_GOOD_EVIL:
      return vo->HavaStatuBit(ST::STATUS_CRIME) || vo->HavaStatuBit(ST::STATUS_YELLOWNAME) ||
             vo->HavaStatuBit(ST::STATUS_REDNAME);
    case PKSAFE_GUILD: return !(sources.isGuildMember && sources.isGuildMember(id));
    case PKSAFE_CAMP: return !main || vo->getCamp() != main->getCamp();
    default: return true;
  }
}

// A filled list is returned as it stands; an empty one is built anew on each call. The reference
// is to the live list, so later events change what the caller holds.
const std::vector<int64_t>& HudPkList::getPkListPlayer(bool reset) {
  if (reset) {
    list_.clear();
    map_.clear();
  }
  if (!list_.empty()) return list_;
  if (mainPlayerInSafeArea()) return list_;
  SceneModel* model = SceneModel::current();
  if (!model) return list_;
  std::vector<int64_t> ids;
  for (const auto& [id, vo] : model->getAllPlayers()) ids.push_back(id);
  // Ascending ids give players of equal score a fixed order, which the stable sort then keeps.
  std::sort(ids.begin(), ids.end());
  for (int64_t id : ids)
    if (checkCanPk(id)) {
      list_.push_back(id);
      map_.insert(id);
    }
  return list_;
}

std::optional<HudPkList::Entry> HudPkList::getOnePKState(int64_t id) const {
  SceneModel* model = SceneModel::current();
  if (!model || !model->getPlayer(id)) return std::nullopt;
  return Entry{id, inAttackerList(id), belongerMap_.count(id) > 0};
}

// The weights never overlap: an owner who also attacked scores 111, an owner 101, an attacker 11
// and anyone else 1.
int HudPkList::score(int64_t id) const {
  return 1 + (belongerMap_.count(id) ? 100 : 0) + (inAttackerList(id) ? 10 : 0);
}

void HudPkList::sortPkList() {
  std::stable_sort(list_.begin(), list_.end(), [this](int64_t a, int64_t b) { return score(a) > score(b); });
}

void HudPkList::resetPKList() {
  if (!shown_) return;
  getPkListPlayer(true);
  sortPkList();
  if (sources.refreshView) sources.refreshView();
}

void HudPkList::onAddPlayerEntity(int64_t id) {
  if (!shown_) return;
  // The limit applies to arrivals only: with 20 listed, a newcomer is passed over without a
  // rebuild.
  if (list_.size() >= kArrivalLimit || map_.count(id)) return;
  if (checkCanPk(id)) {
    list_.push_back(id);
    map_.insert(id);
  }
  resetPKList();
}

void HudPkList::onRemoveEntity(int64_t id) {
  if (!shown_ || !map_.count(id)) return;
  // Both containers drop the id, then the rebuild tests everyone again, so a player who still
  // passes checkCanPk returns to the list.
  map_.erase(id);
  list_.erase(std::remove(list_.begin(), list_.end(), id), list_.end());
  resetPKList();
}

// The value 1 is not taken as a player id, and nothing is updated on map kNoPkMap. For a listed
// player the rebuild renews the order, since a fresh attack changes his score.
void HudPkList::AttackUpdate(int64_t idOrOne) {
  if (!shown_ || MainPlayData::instance().mapId == kNoPkMap || idOrOne == 1) return;
  if (checkCanPk(idOrOne)) {
    if (map_.count(idOrOne))
      resetPKList();
    else
      onAddPlayerEntity(idOrOne);
  } else {
    onRemoveEntity(idOrOne);
  }
}

void HudPkList::TeamDataUpdate(std::optional<int64_t> id) {
  if (!shown_ || MainPlayData::instance().pkMode != PKSAFE_TEAM) return;
  // Without an id the change may concern anyone, so the whole list is rebuilt.
  if (!id) return resetPKList();
  if (sources.isTeamMember && sources.isTeamMember(*id))
    onRemoveEntity(*id);
  else
    onAddPlayerEntity(*id);
}

void HudPkList::GuildMemberUpdate(std::optional<int64_t> id) {
  if (!shown_ || MainPlayData::instance().pkMode != PKSAFE_GUILD) return;
  if (!id) return resetPKList();
  SceneModel* model = SceneModel::current();
  // A guild member out of sight cannot be on the list, so his change is ignored.
  if (!model || !model->getPlayer(*id)) return;
  if (sources.isGuildMember && sources.isGuildMember(*id))
    onRemoveEntity(*id);
  else
    onAddPlayerEntity(*id);
}

void HudPkList::onSafeChange(bool entered, int64_t id) {
  if (!shown_) return;
  // The main player's own step matters to the whole list: it is empty while he stands on safe
  // ground.
  if (id == MainPlayData::instance().playerId) resetPKList();
  if (entered && map_.count(id))
    onRemoveEntity(id);
  else if (!entered && !map_.count(id))
    onAddPlayerEntity(id);
}

void HudPkList::onBelongerUpdate(int64_t monsterId, int64_t playerId) {
  // The previous owner is read before the record is overwritten, as he may have to leave the list
  // once the boss is no longer his.
  const int64_t before = ownerOf(monsterId);
  belonger_[monsterId] = playerId;
  if (playerId != 0) belongerMap_[playerId] = playerId;
  if (!shown_) return;
  if (before != 0 && before != playerId) {
    belongerMap_.erase(before);
    if (map_.count(before) && !checkCanPk(before)) onRemoveEntity(before);
  }
  if (before == playerId) return;
  if (playerId != 0 && !map_.count(playerId)) onAddPlayerEntity(playerId);
  sortPkList();
}

void HudPkList::onBossDie(int64_t monsterId) {
  // The owner must be read before the erase, after which ownerOf would answer 0.
  const int64_t owner = ownerOf(monsterId);
  belonger_.erase(monsterId);
  if (owner != 0) belongerMap_.erase(owner);
  if (shown_ && owner != 0 && map_.count(owner)) resetPKList();
}

int64_t HudPkList::ownerOf(int64_t monsterId) const {
  auto it = belonger_.find(monsterId);
  return it == belonger_.end() ? 0 : it->second;
}

void HudPkList::reset() {
  list_.clear();
  map_.clear();
  belonger_.clear();
  belongerMap_.clear();
  shown_ = false;
}

}  // namespace game
