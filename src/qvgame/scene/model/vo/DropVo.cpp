/*
 * Turns a drop record into a scene object and runs the two ways of picking it up. On maps with
 * flying drops, initByData marks a drop for automatic collection, reserves a bag slot where one is
 * needed and counts the drop as pending. getAll later moves its id to the waiting list and sends
 * that list in batches. This state is one Collection shared by all drops, so a drop's filling
 * affects those filled after it. getSelf is the manual way, with one message for one drop.
 */
#include "qvgame/scene/model/vo/DropVo.h"

#include "config/ItemData.h"
#include "core/Audio.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/tip/TipController.h"

using namespace SceneConsts::DROP_TYPE;

DropVo::Collection& DropVo::collection() {
  static Collection c;
  return c;
}

void DropVo::clear() {
  Collection& c = collection();
  c.countedTypes.clear();
  c.waiting.clear();
  c.reservedSlots = 0;
  c.pending = 0;
}

void DropVo::initByData(const core::Value& in) {
  core::Value data =
      core::Value::table({{"role_id", in.get("mapitem_id")}, {"pos_x", in.get("pos_x")}, {"pos_y", in.get("pos_y")}});
  ObjectVo::initByData(data);
  gridX = sposx;
  gridY = sposy;
  dropType = int(in.get("type").asInt());
  configId = in.get("itemtype").asInt();
  iCount = in.get("data").asInt();
  mergerlevel = in.get("mergerlevel");
  idOwner = in.get("idOwner").asInt();
  idDroper = in.get("idDroper").asInt();
  ownerTimeout = in.get("ownerTimeout").asNumber();
  isfly = in.get("isfly").truthy();
  showDelay = in.get("showDelay").asNumber(0);
  autoGet = false;

  const int64_t majorKind = game::BagController::getItemType(configId).first;
  // A display effect's drop is nobody's to collect, on any map.
  const bool effect = in.get("effect").truthy();
  if (!effect && game::FeatureConsts::flyingDropMaps().count(game::MainPlayData::instance().mapId)) {
    Collection& c = collection();
    // Slots reserved since the last clear() are taken off, so several drops cannot each count on
    // the same slot.
    const int freeSlots = game::BagController::getBagLimit() - c.reservedSlots;
    int needed = 0;
    // An item type already counted needs no further slot unless its major kind is 1. Two drops of
    // one type reserve 1 + 0 slots, or 1 + 1 when the kind is 1.
    if (dropType == DT_ITEM) needed = (majorKind != 1 && c.countedTypes.count(configId)) ? 0 : 1;
    if (dropType != DT_ITEM || freeSlots >= needed) {
      c.reservedSlots += needed;
      isfly = true;
      ++c.pending;
      // This owner lasts only while ownership time remains; once it has run out, the code below
      // sets 0 at once.
      idOwner = 1;
      c.countedTypes.insert(configId);
      autoGet = true;
    }
  }

  // A refill may find the earlier record's timer running, which would clear the new owner too
  // soon.
  ownerTimer_.cancel();
  // ownerTimeout is a point in server time, not a length: 1000 read at server time 970 starts a
  // timer of 30.
  const double remaining = ownerTimeout - game::GameData::instance().getServerTime();
  if (remaining > 0) {
    ownerTimer_.start(remaining, [this] {
      idOwner = 0;
      game::DropController::addCanGet(this);
    });
  } else {
    idOwner = 0;
  }

  // Emptied first, because a drop type the switch does not know sets no client type.
  client_type.reset();
  switch (dropType) {
    case DT_ITEM: {
      core::Value item = ConfigManager::getItemData(configId);
      name = item.get("name").toText();
      if (!mergerlevel.isNil()) name = game::BagController::setEquipPrefix(name, mergerlevel.asInt());
      name_color = item.get("name_color").asInt();
      level = item.get("level_require").asInt();
      item_effect = item.get("color_effect").asInt();
      client_type = int(majorKind);
      break;
    }
    case DT_COPPER: name = "金币"; client_type = 200; break;
    case DT_GOLD: name = "元宝"; client_type = 300; break;
    case DT_YUANBAO: name = "钻石"; client_type = 400; break;
    case DT_ZS_YUANBAO: name = "专属元宝"; client_type = 500; break;
    default: name = "无名"; break;
  }
  // Placed after the switch so that a listed config id overrides the name and client type chosen
  // there.
  if (game::FeatureConsts::experienceJadeDrops().count(configId)) {
    name = "经验玉";
    client_type = 600;
  }
  havaGet = 0;
}

void DropVo::onCreated(const core::Value&) { registerToAoi(ObjectConsts::ObjectType::Others); }

// The timer's callback holds a bare pointer to this drop, so it must not fire after the drop has
// ended.
void DropVo::dtor() { ownerTimer_.cancel(); }

int64_t DropVo::getEffectId() const {
  switch (dropType) {
    case 2: return 99894;
    case 3: return 99882;
    case 4: return 99882;
    case 5: return 79978;
    default: break;
  }
  if (dropType == DT_ITEM) {
    switch (item_effect) {
      case 1: return 99882;
      case 2: return 99883;
      case 3: return 79957;
      default: return 0;
    }
  }
  return 99894;
}

void DropVo::getSelf() {
  if (game::BagController::pakageIsFull() && dropType == DT_ITEM) {
    game::TipController::instance().showTip("背包容量不足,拾取失败");
    return;
  }
  if (dropType == DT_COPPER)
    if (auto* audio = core::Audio::current()) audio->playEffect(2, core::Audio::PICK_COPPER);
  core::Network::instance().sendMsg(std::string_view("pick_item"), {id});
}

void DropVo::getAll() {
  // Drops that were never counted as pending must not lower the count.
  if (!autoGet) return;
  Collection& c = collection();
  c.waiting.push_back(id);
  --c.pending;
  // With seven drops pending, the fifth arrival sends five ids and the seventh sends the last two.
  if (c.pending <= 0 || c.waiting.size() == 5) {
    core::Value ids = core::Value::array();
    for (int64_t w : c.waiting) ids.push(w);
    c.waiting.clear();
    core::Network::instance().sendMsg(std::string_view("quick_pick"), {ids});
  }
  if (c.pending <= 0) clear();
}
