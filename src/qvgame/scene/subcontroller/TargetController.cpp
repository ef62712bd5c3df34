/*
 * Decides which actors the main player may attack, and picks targets and drops from the world's
 * lists. The actor searches and the point checks all end in checkIsTargetCanAttack, which judges
 * by kind and hands players, and summons after tests of their own, to checkHeroIsCanAttack for
 * safe areas and PK mode. nearestIn ranks by distance; nextInTurn ranks first by a select count
 * kept on the actors themselves. Without a main player there is no position to measure from, so
 * the searches find nothing.
 */
#include "qvgame/scene/subcontroller/TargetController.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/DropVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_SUBCONTROLLER("qvgame.scene.subcontroller.TargetController", TargetController);

namespace {

using namespace ObjectConsts;
namespace PK = GameConsts::PK_MODE;

scene::CombatWorld& world() { return scene::combatWorld(); }

int64_t mainCamp() {
  auto me = world().getMainPlayerVo();
  return me ? me->getCamp() : 0;
}

int64_t mainGuild() {
  auto me = world().getMainPlayerVo();
  return me ? me->getGuildId().value_or(0) : 0;
}

std::optional<core::Point> mainPosition() {
  auto me = world().getMainPlayerVo();
  if (!me) return std::nullopt;
  return me->getPosition();
}

// The flag is kept on the scene actor, not on the data object, so the answer is false while there
// is no view or the main player has no actor in it.
bool mainInSafeArea() {
  scene::CombatView* view = world().view();
  auto me = world().getMainPlayerVo();
  if (!view || !me) return false;
  const scene::SkillActor* so = view->getActorSo(me->getId());
  return so && so->getIsInSafeArea();
}

// The owner id of what a player owns (pets, summons, carts); none for the rest.
std::optional<int64_t> masterOf(const ObjectVo* role) {
  if (auto* pet = dynamic_cast<const PetVo*>(role)) return pet->masterId;
  if (auto* summon = dynamic_cast<const SummonVo*>(role)) return summon->masterId;
  if (auto* car = dynamic_cast<const CarVo*>(role)) return car->masterId;
  return std::nullopt;
}

// A squared distance as the searches weigh it: monsters carry their bias.
double biased(const ActorVo& actor, double d) {
  if (auto* monster = dynamic_cast<const MonsterVo*>(&actor)) return monster->changgeLen(d);
  return d;
}

void noTargetTip() { TipController::instance().showTip(TargetController::kNoTargetTip); }

}  // namespace

bool TargetController::isAttackableType(const ObjectVo* target) {
  // The type is tested here as bits against a mask, while checkIsTargetCanAttack compares it for
  // equality with a single kind.
  return target && (target->getAoiType() & CAN_ATT_TYPE) != 0;
}

bool TargetController::checkIsTargetCanAttack(const ObjectVo* targetRole, bool) {
  if (!targetRole || !isAttackableType(targetRole)) return false;
  if (targetRole->isDie()) return false;
  const uint32_t kind = targetRole->getAoiType();
  if (kind == ObjectType::Monster) {
    const auto* monster = dynamic_cast<const ActorVo*>(targetRole);
    if (!monster) return false;
    // A camp settles the matter alone: with the main player in camp 2, a monster of camp 2 is
    // refused and one of camp 3 accepted, whatever their guilds. The guild counts only when the
    // camp is 0, and isUIModel only when both are 0.
    if (monster->getCamp() != 0) return monster->getCamp() != mainCamp();
    if (const int64_t guild = monster->getGuildId().value_or(0); guild != 0) return guild != mainGuild();
    return !monster->isUIModel;
  }
  if (kind == ObjectType::Summon) return canAttackSummon(targetRole);
  if (kind == ObjectType::Car) {
    const auto* car = dynamic_cast<const CarVo*>(targetRole);
    // Carts are judged by ownership alone; PK mode and safe areas are not asked.
    return car && !car->isMainCar();
  }
  return checkHeroIsCanAttack(targetRole);
}

bool TargetController::checkIsTargetCanAttack(const scene::SkillActor* targetSo, bool isNotice) {
  if (!targetSo) return false;
  // The rules read the data object, so the scene actor serves only for its id. The local pointer
  // keeps the object alive during the check, and an id the world lacks gives null, hence false.
  auto vo = world().getActorVo(targetSo->getId());
  return checkIsTargetCanAttack(vo.get(), isNotice);
}

bool TargetController::canAttackSummon(const ObjectVo* targetRole) {
  const auto* summon = dynamic_cast<const SummonVo*>(targetRole);
  if (!summon) return false;
  if (summon->isMainSummon() || summon->isFenSheng) return false;
  // This tests where the summon itself stands; checkHeroIsCanAttack then tests its owner's
  // position, so either one in a safety zone protects the summon.
  if (world().isSafetyPixs(summon->getPosition())) return false;
  return checkHeroIsCanAttack(summon);
}

bool TargetController::checkHeroIsCanAttack(const ObjectVo* role, bool) {
  if (!role) return false;
  std::shared_ptr<ObjectVo> owner;
  // From here on an owned actor is judged as its owner: position, camp, guild, team and status
  // bits are all the owner's. If the world does not hold the owner, nothing can be judged and the
  // answer is no.
  if (std::optional<int64_t> master = masterOf(role)) {
    owner = world().getActorVo(*master);
    if (!owner) return false;
    role = owner.get();
  }
  // checkIsTargetCanAttack answers for monsters and carts before reaching this, so the main
  // player's own safe area rules out only players and what is judged like them.
  if (mainInSafeArea()) return false;
  if (world().isSafetyPixs(role->getPosition())) return false;
  const auto* actor = dynamic_cast<const ActorVo*>(role);
  switch (MainPlayData::instance().pkMode) {
    case PK::PKSAFE_CAMP: return actor && actor->getCamp() != mainCamp();
    case PK::PKSAFE_GOOD_EVIL:
      // One of the three marks is enough.
      return role->HavaStatuBit(STATUS_TYPE::STATUS_CRIME) || role->HavaStatuBit(STATUS_TYPE::STATUS_YELLOWNAME) ||
             role->HavaStatuBit(STATUS_TYPE::STATUS_REDNAME);
    case PK::PKSAFE_TEAM: return !SceneHooks::teamMember()(role->getId());
    case PK::PKSAFE_GUILD: {
      const int64_t guild = actor ? actor->getGuildId().value_or(0) : 0;
      // Guild 0 means no guild. Without the first test, two players without a guild would compare
      // equal, 0 with 0, and count as guild mates.
      return guild == 0 || guild != mainGuild();
    }
    case PK::PKSAFE_FREE: return true;
    // A mode not listed above allows no attack.
    default: return false;
  }
}

bool TargetController::checkIsTargetIdCanAttack(int64_t targetId) {
  auto vo = world().getActorVo(targetId);
  return vo && checkIsTargetCanAttack(vo.get());
}

bool TargetController::checkIsMonsterCanAttack(int64_t targetId) {
  auto vo = world().getActorVo(targetId);
  return vo && vo->getAoiType() == ObjectType::Monster && checkIsTargetCanAttack(vo.get());
}

std::shared_ptr<DropVo> TargetController::getNearestDrop() {
  const std::optional<core::Point> me = mainPosition();
  if (!me) return nullptr;
  const bool bagFull = BagController::pakageIsFull();
  std::shared_ptr<DropVo> best;
  double bestValue = kFarthest;
  for (const auto& [id, drop] : DropController::getDropDatas()) {
    if (!drop || drop->getHavaGet() >= kMaxDropTries) continue;
    if (world().isPlayerBlock(drop->getPosition())) continue;
    // A full bag rules out only drops of the item type; the others stay candidates.
    if (bagFull && drop->getDropType() == SceneConsts::DROP_TYPE::DT_ITEM) continue;
    // Each earlier try adds 100,000,000 to the squared distance, so fresh drops go first. An
    // untried drop 5,000 away scores 25,000,000 and beats one 10 away tried once, which scores
    // 100,000,100. Only beyond a distance of 10,000 could a fresh drop lose to it.
    const double value = Math::distanceWithNoSqrt(*me, drop->getPosition()) + 100000000.0 * drop->getHavaGet();
    if (value < bestValue) {
      bestValue = value;
      best = drop;
    }
  }
  return best;
}

std::shared_ptr<ActorVo> TargetController::nearestIn(const ActorList& list, std::optional<int64_t> configId) {
  const std::optional<core::Point> me = mainPosition();
  if (!me) return nullptr;
  std::shared_ptr<ActorVo> best;
  double bestValue = kFarthest;
  for (const auto& actor : list) {
    // Also skips null entries, so the dereferences below are sound.
    if (!checkIsTargetCanAttack(actor.get())) continue;
    const double d = Math::distanceWithNoSqrt(*me, actor->getPosition());
    double value = d;
    // A search for one config id compares plain squared distances, and only monsters can match.
    // Without an id, a monster's own bias enters the ranking.
    if (configId) {
      const auto* monster = dynamic_cast<const MonsterVo*>(actor.get());
      if (!monster || monster->getConfigID() != *configId) continue;
    } else {
      value = biased(*actor, d);
    }
    // The strict comparison keeps the earlier of two equals, and an actor whose value does not
    // come below kFarthest is never chosen.
    if (value < bestValue) {
      bestValue = value;
      best = actor;
    }
  }
  return best;
}

std::optional<int64_t> TargetController::getNearestMonster(bool tips) {
  if (auto found = nearestIn(world().getAllMonstersVo())) return found->getId();
  if (tips) noTargetTip();
  return std::nullopt;
}

std::optional<int64_t> TargetController::getNearestMonsterById(int64_t configId) {
  if (auto found = nearestIn(world().getAllMonstersVo(), configId)) return found->getId();
  return std::nullopt;
}

std::optional<int64_t> TargetController::getNearestAttTarget(bool tips) {
  // The kinds are ranked before distance: an attackable player far away is taken ahead of a
  // monster close by, and carts come between them.
  if (auto player = nearestIn(world().getAllPlayersVoList())) return player->getId();
  if (auto car = nearestIn(world().getAllCarVo())) {
    const auto* vo = dynamic_cast<const CarVo*>(car.get());
    if (vo && !vo->isMainCar()) return car->getId();
  }
  if (auto monster = nearestIn(world().getAllMonstersVo())) return monster->getId();
  if (tips) noTargetTip();
  return std::nullopt;
}

std::optional<int64_t> TargetController::getNearestPlayerTarget() {
  std::optional<int64_t> current;
  if (scene::CombatView* view = world().view())
    if (auto me = world().getMainPlayerVo())
      if (const scene::SkillActor* so = view->getActorSo(me->getId())) current = so->getTargetID();
  if (current) {
    auto vo = world().getActorVo(*current);
    if (const auto* actor = dynamic_cast<const ActorVo*>(vo.get()); actor && actor->isPlayerType()) {
      // A player already targeted settles the answer: if that one can't be attacked, the result is
      // none rather than another player. Only with no target, or one that isn't a player, does the
      // search below run.
      if (checkIsTargetCanAttack(actor)) return actor->getId();
      return std::nullopt;
    }
  }
  if (auto player = nearestIn(world().getAllPlayersVoList())) return player->getId();
  return std::nullopt;
}

std::optional<int64_t> TargetController::nextInTurn(const ActorList& list) {
  const std::optional<core::Point> me = mainPosition();
  if (!me) return std::nullopt;
  std::shared_ptr<ActorVo> taken;
  int64_t takenCount = 0;
  double takenValue = 0;
  std::optional<int64_t> smallestAboveZero;
  for (const auto& actor : list) {
    if (!checkIsTargetCanAttack(actor.get())) continue;
    const int64_t count = actor->getSelectTime();
    // Taken over all attackable actors in the list, not just the chosen one.
    if (count > 0 && (!smallestAboveZero || count < *smallestAboveZero)) smallestAboveZero = count;
    const double value = biased(*actor, Math::distanceWithNoSqrt(*me, actor->getPosition()));
    // The lowest count wins and the weighted distance only breaks ties. With A at count 2 and
    // value 100, B at 1 and 900, and C at 1 and 400, C is taken although A is nearer, and
    // setSelectTime receives 1.
    if (!taken || count < takenCount || (count == takenCount && value < takenValue)) {
      taken = actor;
      takenCount = count;
      takenValue = value;
    }
  }
  if (!taken) return std::nullopt;
  taken->setSelectTime(smallestAboveZero.value_or(0));
  return taken->getId();
}

// The choice follows nextInTurn's fixed rule, with no chance involved, and the flag is not read.
std::optional<int64_t> TargetController::getRandAttPlayer(bool) { return nextInTurn(world().getAllPlayersVoList()); }

std::optional<int64_t> TargetController::getRandAttMonster(bool) { return nextInTurn(world().getAllMonstersVo()); }

bool TargetController::attackableAt(double x, double y) {
  // Only the one nearest object is judged: if it can't be attacked, the answer is false even when
  // another one near the point could be. An id of 0 means nothing was found.
  const cc::AoiId aoi = world().queryNearestObject({x, y}, 1, ObjectType::All);
  if (aoi == 0) return false;
  scene::CombatView* view = world().view();
  const scene::SkillActor* so = view ? view->getActorByAoiid(aoi) : nullptr;
  return so && checkIsTargetCanAttack(so);
}

int TargetController::getCiShaNum(int dir, double x, double y) {
  // Keeps the table index below within 0 to 7; any other direction counts as a single target.
  if (dir < 0 || dir > 7) return 1;
  const auto [dx, dy] = BattleConsts::DIR_DELTA[dir];
  // The position is in pixels, so the direction's cell step is scaled by the cell size. The result
  // is 2 when that next point holds something attackable, else 1.
  return attackableAt(x + dx * BattleConsts::GRID_LENGTH_W, y + dy * BattleConsts::GRID_LENGTH_H) ? 2 : 1;
}

int TargetController::getBanYueNum(int dir, double x, double y) {
  const auto& ranges = SkillConsts::SKILL_BANYUE_RANGE();
  auto it = ranges.find(dir);
  int count = 1;
  // Eight numbers are needed, four pairs of x and y; a missing direction or a shorter list leaves
  // the count at 1.
  if (it == ranges.end() || it->second.size() < 8) return count;
  // Reads the pairs at 0-1, 2-3, 4-5 and 6-7 as cell offsets. The count starts at 1, so two
  // attackable points give 3 and the most is 5.
  for (size_t i = 0; i + 1 < 8; i += 2)
    if (attackableAt(x + it->second[i] * BattleConsts::GRID_LENGTH_W, y + it->second[i + 1] * BattleConsts::GRID_LENGTH_H))
      ++count;
  return count;
}

}  // namespace game
