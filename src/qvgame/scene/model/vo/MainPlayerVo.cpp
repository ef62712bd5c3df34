/*
 * Carries the local player's record through map changes, fights and changes of look.
 * setMainPlayerData and registerManually bring it onto a map, and leave undoes the registration.
 * CheckInPk feeds the attacker list and the pking flag, which run out separately: the list in
 * update, the flag by its own timer. The view methods pick looks by precedence, with the holy suit
 * ahead of everything else.
 */
#include "qvgame/scene/model/vo/MainPlayerVo.h"

#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/base/EventBus.h"
#include "platform/engine/Node.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/scene/subcontroller/TargetController.h"
#include "qvgame/tip/TipController.h"

using namespace ObjectConsts;
using namespace game;

void MainPlayerVo::init() {
  PlayerVo::init();
  aoiType = ObjectType::MainPlayer;
}

void MainPlayerVo::onCreated(const core::Value&) {
  // Not registered here: registerManually() enters it into each map's grid.
  aoiType = ObjectType::MainPlayer;
}

// The timer's callback writes to this object, and the highlight node is held by a reference; both
// are given up here.
void MainPlayerVo::dtor() {
  pkAction_.cancel();
  setSelectImg(nullptr);
}

void MainPlayerVo::setMainPlayerData(const core::Value& data) {
  // A refill forgets the grid id without leaving the grid; leave first, so
  // the earlier registration never lingers.
  leave();
  // Taken aside before init and initByData and put back after them, so a refill in mid-fight keeps
  // the attackers and the flag. The running pk timer is not touched here and still ends the flag.
  auto keepList = std::move(pk_list);
  const bool keepPk = pking;
  init();
  initByData(data);
  aoiType = ObjectType::MainPlayer;
  pk_list = std::move(keepList);
  pking = keepPk;
}

void MainPlayerVo::registerManually() {
  // Read before registering, which gives the object its grid id; a repeated call on the same map
  // thus sends no extra move event.
  const bool fresh = aoiId == 0;
  registerToAoi(ObjectType::MainPlayer);
  // A fresh registration sets the block mark without moving through setBlock.
  if (fresh) core::EventBus::instance().dispatchEvent(core::Event::MainPlayerMove);
}

// The block mark is lifted first, while sceneInfoVo still holds the map information it was made
// in. After an earlier leave() the grid id is 0 and the unregistering is skipped.
void MainPlayerVo::leave() {
  removeBlock();
  if (aoiId != 0) {
    unregisterToAoi();
    aoiType = ObjectType::MainPlayer;
  }
  lastBlock.reset();
  sceneInfoVo.reset();
}

void MainPlayerVo::updateActorProperty(int type, const core::Value& value) {
  PlayerVo::updateActorProperty(type, value);
  MainPlayData::instance().updateDataByKey(type, value);
}

// Handles an attack from either side. The player's attack on another player starts combat outside
// instances. An attack by another player lists the attacker everywhere, but starts combat only
// outside instances. Fights with other kinds of object, or between others, change nothing.
void MainPlayerVo::CheckInPk(int64_t attackerId, const ObjectVo* targetVo, const std::shared_ptr<ObjectVo>& attackerVo) {
  if (attackerId == id) {
    if (targetVo && targetVo->getAoiType() == ObjectType::Player) {
      core::EventBus::instance().dispatchEvent(core::Event::AttackerUpdate, 1);
      if (!SceneHooks::inInstance()()) setPkIng();
    }
    return;
  }
  if (targetVo != this || !attackerVo || attackerVo->getAoiType() != ObjectType::Player) return;
  // A further hit replaces the entry, so its countdown starts again from 10. The attacker is held
  // weakly and may end before the entry does.
  pk_list[attackerId] = Attacker{attackerVo, 10};
  core::EventBus::instance().dispatchEvent(core::Event::AttackerUpdate, attackerId);
  if (SceneHooks::inInstance()()) return;
  setAttPlayer();
  // Hits taken while the flag is set neither repeat the tip nor restart the timer; the player's
  // own attacks do call setPkIng each time.
  if (!pking) {
    SceneHooks::attackedAtPeace()();
    if (TargetController::checkHeroIsCanAttack(attackerVo.get()))
      TipController::instance().showTip("您受到攻击！");
    else
      TipController::instance().showTip("受到攻击，切换pk模式可反击!");
    setPkIng();
  }
}

void MainPlayerVo::setPkIng() {
  pking = true;
  pkAction_.start(5, [this] { pking = false; });
}

void MainPlayerVo::setGuildId(int64_t v) {
  // An unset guild differs from every value, so even a first 0 is announced.
  if (guildId && *guildId == v) return;
  guildId = v;
  dispatchEvent(Events::GuildInfoChange);
  const int64_t guildShown = SceneHooks::displaySetting()(FeatureConsts::kShowGuildToggle);
  if (SceneModel* model = SceneModel::live())
    if (auto& show = model->actorShowHook) show(FeatureConsts::kShowGuildToggle, guildShown);
}

// The base call goes first so that listeners to the event find the new block in place.
void MainPlayerVo::setBlock(double x, double y) {
  PlayerVo::setBlock(x, y);
  core::EventBus::instance().dispatchEvent(core::Event::MainPlayerMove);
}

// Holds one reference to the highlight node. The old node is taken from its parent only when
// another replaces it; null just gives up the reference. Passing the same node returns early, so
// it is not removed or released.
void MainPlayerVo::setSelectImg(engine::Node* node) {
  if (node == selectImgNode_) return;
  if (selectImgNode_) {
    if (node) selectImgNode_->removeFromParentAndCleanup(true);
    selectImgNode_->release();
  }
  selectImgNode_ = node;
  if (node) node->retain();
}

void MainPlayerVo::setPosition(double x, double y) {
  PlayerVo::setPosition(x, y);
  // The highlight follows 70 above the player: at (100, 200) it is put at (100, 270).
  if (selectImgNode_) selectImgNode_->setPosition(float(x), float(y + 70));
}

void MainPlayerVo::update(double dt) {
  PlayerVo::update(dt);
  if (pk_list.empty()) return;
  // Expired attackers are collected first, since erasing inside the loop would invalidate its
  // iterator. Each is erased before its event, so a listener no longer finds it in the list.
  std::vector<int64_t> gone;
  for (auto& [attacker, entry] : pk_list) {
    entry.left -= dt;
    if (entry.left <= 0) gone.push_back(attacker);
  }
  for (int64_t a : gone) {
    pk_list.erase(a);
    core::EventBus::instance().dispatchEvent(core::Event::AttackerUpdate, a);
  }
}

// On map 505 the view is centred on a configured cell, turned into pixels. Without a live scene
// model, its map information or the config table, the player's own position serves.
core::Point MainPlayerVo::getViewPositon() const {
  if (MainPlayData::instance().mapId == 505) {
    core::Value pos = ConfigManager::getShippedConfig("jjcConfig", "viewPos");
    if (SceneModel* model = SceneModel::live())
      if (const auto& info = model->getSceneInfo())
        if (pos.isTable()) return info->getPixelByGrid(int(pos.get("x").asInt()), int(pos.get("y").asInt()));
  }
  return getPosition();
}

int64_t MainPlayerVo::getHorseModelId() const { return SceneHooks::horseLook()(); }

bool MainPlayerVo::shown(int key) const {
  core::Value set = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_PLAYER_SET);
  return set.get(key).asInt() != 1;
}

// While this holds, wings, weapon and other positions answer 0 and the body shows the suit's
// cloth.
bool MainPlayerVo::judge_sj_is_show() const {
  return SceneHooks::holySuitWorn()() && TransportUtil::instance().is_open_sys(core::Value(int64_t{14500})) && shown(9);
}

int64_t MainPlayerVo::getViewWingModelId() const {
  if (judge_sj_is_show()) return 0;
  // A skill's look comes before the display setting, so it shows even with key 3 switched off.
  if (int64_t s = SceneHooks::skillLook()(id, 3); s > 0) return s;
  if (shown(3)) return appearSkin(details().wing);
  return 0;
}

int64_t MainPlayerVo::getViewWeaponModelId() const {
  if (judge_sj_is_show()) return 0;
  if (shown(8) && SceneHooks::legendSuitOpen()() && SceneHooks::secondStage()())
    return SceneHooks::legendWeaponLook()();
  if (int64_t s = SceneHooks::skillLook()(id, 1); s > 0) return s;
  const Details& ds = details();
  // weaponSB replaces the weapon only while key 1 is shown: with weapon 11 and weaponSB 22, item
  // 22 gives the look, or item 11 once the key holds 1.
  int64_t w = ds.weapon;
  if (shown(1) && ds.weaponSB > 0) w = ds.weaponSB;
  if (w > 0) return ConfigManager::getItemData(w).get("animation").asInt();
  return 0;
}

int64_t MainPlayerVo::getViewBodyModelId() const {
  if (judge_sj_is_show()) return SceneHooks::holySuitCloth()(sex);
  if (shown(8) && SceneHooks::legendSuitOpen()() && SceneHooks::secondStage()())
    return SceneHooks::legendClothLook()(sex);
  // Skill looks are stored without the sex: look 300 with sex 1 gives 301.
  if (int64_t s = SceneHooks::skillLook()(id, 2); s > 0) return s + sex;
  const Details& ds = details();
  int64_t d = ds.dress;
  if (shown(2) && ds.dressSB > 0) d = ds.dressSB;
  if (d > 0) return bodyOfItem(d, 0);
  return 2010000 + sex;
}

int64_t MainPlayerVo::getViewOtherModelId(int pos, int key) const {
  if (judge_sj_is_show()) return 0;
  // The legend suit's position answers the legend weapon's look while the suit is open; other
  // positions, or a closed suit, ask the bag.
  if (pos == FeatureConsts::kLegendSuitPosition && SceneHooks::legendSuitOpen()() && shown(key))
    return SceneHooks::legendWeaponLook()();
  if (shown(key)) return BagController::getLegendEquipLook(pos);
  return 0;
}
