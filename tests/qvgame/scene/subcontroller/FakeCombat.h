// A combat world for the combat sub-controllers and the effect view: value
// objects made without records and filed by id, displayed actors with a
// position, a facing and a drawing node, safe cells and an area-of-interest
// answer set by the test.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/Class.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"
#include "qvgame/scene/subcontroller/CombatScene.h"

namespace combat_test {

using namespace ObjectConsts::ObjectType;

// Stands in for the scene that combat code works against, so a test can script its answers and
// then look at what was asked of its actors. FakeCombat files value objects by id and answers the
// world's questions from maps and sets the test fills; the same object is also the view that hands
// out actors. A FakeActor answers from plain public fields and records its orders instead of
// animating. Value object and actor are tied only by the id: the actor exists once so() has made
// it, and forget() drops both.
struct FakeActor : scene::SkillActor {
  int64_t id = 0;
  core::Point pos;
  int dir = 0;
  core::Point bodyOffset;
  // False keeps the actor on display but without a picture: hasRo() turns false and getRoNode()
  // null together, while node itself stays.
  bool drawn = true;
  engine::Rect rect{-20, 0, 40, 80};
  engine::RefPtr<engine::Node> node = engine::Node::create();
  bool safe = false;
  std::optional<int64_t> target;
  // What was asked of it.
  std::vector<int64_t> attacks;
  // Filled together with attacks, so the same index in both belongs to one doAttack() call.
  std::vector<core::Point> attackPoints;
  int hurts = 0;
  std::vector<int> tempEffects;

  int64_t getId() const override { return id; }
  core::Point getPosition() const override { return pos; }
  int getDirStateConst() const override { return dir; }
  core::Point getBodyOffset() const override { return bodyOffset; }
  bool hasRo() const override { return drawn; }
  engine::Rect getCheckRect() const override { return rect; }
  engine::Node* getRoNode() const override { return drawn ? node.get() : nullptr; }
  void playTempEffect(int effectId) override { tempEffects.push_back(effectId); }
  void doAttack(int64_t magicType, int64_t, core::Point point) override {
    attacks.push_back(magicType);
    attackPoints.push_back(point);
  }
  void doHurt() override { ++hurts; }
  bool getIsInSafeArea() const override { return safe; }
  std::optional<int64_t> getTargetID() const override { return target; }
};

class FakeCombat : public scene::CombatWorld, public scene::CombatView {
 public:
  static constexpr int64_t kMe = 7;

  // The main player is filed like any other object, and its id also goes into the MainPlayData
  // singleton, so code reading either source finds id 7.
  FakeCombat() {
    me = core::create<MainPlayerVo>();
    me->id = kMe;
    me->aoiType = MainPlayer;
    file(me);
    game::MainPlayData::instance().playerId = kMe;
  }

  template <class T>
  std::shared_ptr<T> add(int64_t id, uint32_t kind, core::Point at = {0, 0}) {
    auto vo = core::create<T>();
    vo->id = id;
    vo->aoiType = kind;
    vo->setPosition(at.x, at.y);
    // file() takes its key from vo->id, so the id has to be set by now.
    file(vo);
    return vo;
  }
  std::shared_ptr<PlayerVo> player(int64_t id, core::Point at = {0, 0}) { return add<PlayerVo>(id, Player, at); }
  std::shared_ptr<MonsterVo> monster(int64_t id, core::Point at = {0, 0}, int type = 0, int64_t configId = 0) {
    auto m = add<MonsterVo>(id, Monster, at);
    m->configId = configId;
    m->configData = core::Value::table({{"type", type}, {"id", configId}});
    return m;
  }
  // A displayed actor for an id (made on first use).
  FakeActor& so(int64_t id) {
    // A new id gets an empty pointer here, which is what triggers the creation; later calls return
    // the same actor with its records.
    auto& a = actors[id];
    if (!a) {
      a = std::make_unique<FakeActor>();
      a->id = id;
      // Copied once: moving the value object later does not move an existing actor. Without a
      // value object the actor keeps its default position.
      if (auto vo = getActorVo(id)) a->pos = vo->getPosition();
    }
    return *a;
  }
  void forget(int64_t id) {
    // The id stays in order; the list methods look each id up again and skip those that no longer
    // resolve.
    vos.erase(id);
    actors.erase(id);
  }

  // CombatWorld
  std::shared_ptr<ObjectVo> getActorVo(int64_t id) const override {
    auto it = vos.find(id);
    return it == vos.end() ? nullptr : it->second;
  }
  std::shared_ptr<MainPlayerVo> getMainPlayerVo() const override { return me; }
  std::vector<std::shared_ptr<ActorVo>> getAllMonstersVo() const override { return ofKind(Monster); }
  std::vector<std::shared_ptr<ActorVo>> getAllPlayersVoList() const override {
    std::vector<std::shared_ptr<ActorVo>> out;
    for (int64_t id : order)
      if (auto a = std::dynamic_pointer_cast<ActorVo>(getActorVo(id)); a && a->isPlayerType()) out.push_back(a);
    return out;
  }
  std::vector<std::shared_ptr<ActorVo>> getAllCarVo() const override { return ofKind(Car); }
  // Centre of a 48 by 32 pixel cell: cell (3, 4) gives (168, 144).
  core::Point getPixelByGrid(int gx, int gy) const override { return {gx * 48.0 + 24, gy * 32.0 + 16}; }
  // Keyed by the point cut to whole numbers, not by grid cell: (24.7, 16.2) matches only an entry
  // {24, 16}.
  bool isSafetyPixs(core::Point p) const override { return safeCells.count({int(p.x), int(p.y)}) != 0; }
  bool isPlayerBlock(core::Point p) const override { return blocked.count({int(p.x), int(p.y)}) != 0; }
  // The last two arguments are ignored: only an entry for exactly this point, cut to whole
  // numbers, answers, and 0 means nothing was found.
  cc::AoiId queryNearestObject(core::Point p, double, uint32_t) const override {
    auto it = aoi.find({int(p.x), int(p.y)});
    return it == aoi.end() ? 0 : it->second;
  }
  // World and view are one object, hence the const_cast in a const method.
  scene::CombatView* view() const override { return hasView ? const_cast<FakeCombat*>(this) : nullptr; }

  // CombatView
  scene::SkillActor* getActorSo(int64_t id) override {
    auto it = actors.find(id);
    return it == actors.end() ? nullptr : it->second.get();
  }
  // Goes from area-of-interest id to object id to actor; a miss at either step gives null.
  scene::SkillActor* getActorByAoiid(cc::AoiId aoiId) override {
    auto it = aoiActors.find(aoiId);
    return it == aoiActors.end() ? nullptr : getActorSo(it->second);
  }

  std::shared_ptr<MainPlayerVo> me;
  std::map<int64_t, std::shared_ptr<ObjectVo>> vos;
  // Filing order, so the lists come back as the test added the objects and not sorted by id as vos
  // is.
  std::vector<int64_t> order;
  std::map<int64_t, std::unique_ptr<FakeActor>> actors;
  std::set<std::pair<int, int>> safeCells, blocked;
  std::map<std::pair<int, int>, cc::AoiId> aoi;
  std::map<cc::AoiId, int64_t> aoiActors;
  bool hasView = true;

 private:
  void file(const std::shared_ptr<ObjectVo>& vo) {
    vos[vo->id] = vo;
    order.push_back(vo->id);
  }
  std::vector<std::shared_ptr<ActorVo>> ofKind(uint32_t kind) const {
    std::vector<std::shared_ptr<ActorVo>> out;
    for (int64_t id : order)
      if (auto a = std::dynamic_pointer_cast<ActorVo>(getActorVo(id)); a && a->aoiType == kind) out.push_back(a);
    return out;
  }
};

}  // namespace combat_test
