/*
 * Answers how many attempts a daily dungeon has and whether it can be entered, by joining the
 * dungeon table, the VIP table, the bag and the instance records. ctor sorts the map lists once,
 * and a dungeon is then addressed by its type and its position from 1 in that list. checkRCRed
 * combines level, items and attempts, and both the material badges and checkIsShowTask rest on it,
 * so they agree. Arriving in a material dungeon plays a curtain, and leaving one remembers its
 * position for the window that opens next.
 */
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"

#include <algorithm>

#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/RiChangFuBen/view/FubenEnterEffect.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "config/TaskDungeonBossData.h"
#include "core/base/EventBus.h"
#include "config/AttributeConsts.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/HudController.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "core/utils/TableUtil.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::RiChangFuBen,
                       {.dic = "RiChangFuBen", .ctrl = "RiChangFuBenController", .model = "RiChangFuBenModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.RiChangFuBen.RiChangFuBenController", RiChangFuBenController);

namespace {
// The badges of the material page: dungeon i can be entered now.
bool materialOpen(int index) {
  const RiChangFuBenController* c = RiChangFuBenController::instance();
  // A missing controller and a missing answer both count as closed, so a badge for a position
  // beyond the list stays off.
  const auto a = c ? c->checkRCRed(1, index) : std::nullopt;
  return a && a->open;
}
}  // namespace
CLIENT_RED_DOT_CHECK("checkMaterial1", [] { return materialOpen(1); });
CLIENT_RED_DOT_CHECK("checkMaterial2", [] { return materialOpen(2); });
CLIENT_RED_DOT_CHECK("checkMaterial3", [] { return materialOpen(3); });
CLIENT_RED_DOT_CHECK("checkMaterial4", [] { return materialOpen(4); });
CLIENT_RED_DOT_CHECK("checkMaterial5", [] { return materialOpen(5); });
CLIENT_RED_DOT_CHECK("checkMaterial6", [] { return materialOpen(6); });

RiChangFuBenController* RiChangFuBenController::instance() {
  return Globals::instance().as<RiChangFuBenController>("RiChangFuBenController");
}

void RiChangFuBenController::ctor(int) {
  // The material dungeons and the resource secret realms in map order, from the dungeon table.
  auto& lists = RiChangFuBenConst::FB_MAP_ID();
  // The lists live in the runtime's tables, not in the controller, so a controller created again
  // keeps those already there. Even an empty list 1 counts as filled.
  if (lists.count(1)) return;
  std::vector<int64_t> material, secret;
  if (auto rows = ConfigManager::getFbMapData(core::Value()).asTable())
    rows->forEach([&](const core::Key&, const core::Value& r) {
      const int64_t kind = r.get("type").asInt();
      if (kind == RiChangFuBenConst::FB_KIND_MATERIAL) material.push_back(r.get("map_id").asInt());
      if (kind == RiChangFuBenConst::FB_KIND_SECRET) secret.push_back(r.get("map_id").asInt());
    });
  // Positions are handed around as indexes into these lists, so the order by map id decides which
  // dungeon position 1 means.
  std::sort(material.begin(), material.end());
  std::sort(secret.begin(), secret.end());
  lists[1] = material;
  lists[2] = secret;
}

void RiChangFuBenController::addAllGlobalEventHandler() {
  // The row follows the dungeon records, the VIP level and the level; not the
  // entry items' counts.
  addGlobalEventHandler(core::Event::FuBenInfoChange, &RiChangFuBenController::onFuBenInfo);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &RiChangFuBenController::onPlayerData);
}

void RiChangFuBenController::onFuBenInfo(const core::Value&) { checkIsShowTask(1); }

void RiChangFuBenController::onPlayerData(const core::Value& e) {
  const int64_t key = e.get("key").asInt();
  // These two feed checkRCRed: the level through req_level, the VIP level through the attempts a
  // day. Updates of other attributes are ignored.
  if (key == AttributeConsts::_ROLEATTRIB_VIP_LEVEL || key == AttributeConsts::_ROLEATTRIB_LEVEL) checkIsShowTask(1);
}

std::optional<RiChangFuBenController::Availability> RiChangFuBenController::checkRCRed(int utype, int index) const {
  const std::vector<int64_t> maps = getTheFBMapTabByType(utype);
  if (maps.empty() || index < 1 || static_cast<size_t>(index) > maps.size()) return std::nullopt;
  const int64_t map = maps[static_cast<size_t>(index) - 1];
  // The guard dungeon opens on its server day.
  if (map == RiChangFuBenConst::GUARD_FUBEN_MAP && GameData::instance().getServerStartDay() < RiChangFuBenConst::GUARD_FUBEN_DAY)
    return std::nullopt;
  const core::Value row = ConfigManager::getFbMapData(core::Value(static_cast<long long>(map)));
  // Failing here gives no answer at all, not a closed one, so the caller gets no remaining count
  // either.
  if (row.get("req_level").asInt() > MainPlayData::instance().getAllLevel()) return std::nullopt;
  if (utype != 1) return std::nullopt;
  BagController* bag = BagController::instance();
  // A row without an item or an amount asks for nothing. Without a bag the count is 0, so a real
  // item requirement then fails.
  const int64_t item = row.get("req_item").asInt(), need = row.get("req_numbers").asInt();
  const int64_t have = item > 0 && bag ? bag->getItemCount(item) : 0;
  // The type's attempts a day, less those used today.
  const int64_t total = static_cast<int64_t>(getTheAllTimeByType(utype).value_or(0));
  // With 2 basic attempts, 1 from VIP and 1 used, 2 remain. A dungeon with no record counts as
  // unused. The result is not clamped, so it turns negative if more were used than granted.
  const int64_t remaining = total - static_cast<int64_t>(getUsedTimeByType(utype, index).value_or(0));
  return Availability{remaining > 0 && (item <= 0 || need <= 0 || have >= need), remaining};
}

void RiChangFuBenController::checkIsShowTask(int utype) {
  HudController* hud = HudController::instance();
  if (!hud || utype != 1) return;
  const size_t n = getTheFBMapTabByType(utype).size();
  bool any = false;
  // One open dungeon is enough, so the loop stops at the first. With an empty list the row is
  // removed.
  for (size_t p = 1; p <= n && !any; ++p)
    if (const auto a = checkRCRed(utype, static_cast<int>(p)); a && a->open) any = true;
  if (any)
    hud->setKeyJieData(RiChangFuBenConst::MRTASK_ID);
  else
    hud->_removeKeJie(RiChangFuBenConst::MRTASK_ID);
}

bool RiChangFuBenController::getIsFinishFreeTimes() const {
  const size_t n = getTheFBMapTabByType(1).size();
  // One use of each dungeon is enough, whatever the daily total. An empty list gives true.
  for (size_t p = 1; p <= n; ++p)
    if (getUsedTimeByType(1, static_cast<int>(p)).value_or(0) <= 0) return false;
  return true;
}

void RiChangFuBenController::showFubenEnterEffect() {
  const int64_t mapId = MainPlayData::instance().getMapId();
  // Once inside the guard dungeon, its first use of a day may be a sweep.
  if (mapId == RiChangFuBenConst::GUARD_FUBEN_MAP)
    if (setController* set = setController::instance(); set && set->getValueByKey(setConst::SHFB_ENTERED) == 0)
      set->setSetValue(setConst::SHFB_ENTERED, 1);
  const std::vector<int64_t> maps = getTheFBMapTabByType(1);
  if (std::find(maps.begin(), maps.end(), mapId) == maps.end()) return;
  // The picture is chosen by map id, so map 407 would ask for ab_fb_407.png.
  showEnterCurtain(core::Value::table({{"fb_name_str", core::Value("ab_fb_" + std::to_string(mapId) + ".png")}}));
}

void RiChangFuBenController::showEnterCurtain(const core::Value& record) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("FubenEnterEffect")) return;
  ui.open("FubenEnterEffect");
  // The cast gives null when the window did not open or is of another class, and the record is
  // then dropped.
  if (auto* curtain = dynamic_cast<FubenEnterEffect*>(ui.getOpenedUI("FubenEnterEffect"))) curtain->updateViewInfo(record);
}

void RiChangFuBenController::exitFuben(int64_t mapId) {
  const std::vector<int64_t> maps = getTheFBMapTabByType(1);
  const auto it = std::find(maps.begin(), maps.end(), mapId);
  if (it == maps.end()) return;
  // Set before the event, since a window opened by it takes the position through takeLastLeft.
  // Leaving the third dungeon of the list stores 3.
  lastLeft_ = static_cast<int>(it - maps.begin()) + 1;
  core::EventBus::instance().dispatchEvent(core::Event::NPCClicked, core::Value(static_cast<long long>(kDungeonNpc)));
}

std::vector<int64_t> RiChangFuBenController::getTheFBMapTabByType(int utype) const {
  const auto& lists = RiChangFuBenConst::FB_MAP_ID();
  auto it = lists.find(utype);
  return it == lists.end() ? std::vector<int64_t>{} : it->second;
}

int64_t RiChangFuBenController::vipAddTimes(const core::Value& table, int64_t vip, const std::string& key) {
  // Row i is VIP level i; the highest row the level reaches decides, and a
  // row naming no value under the key grants one attempt.
  const core::Value row = core::TableUtil::rowAtOrBelow(table, vip);
  // A level below the first row adds nothing. A stored 0 also adds nothing, unlike a missing
  // value.
  if (!row.isTable()) return 0;
  const core::Value extra = row.get(key);
  return extra.isNil() ? 1 : extra.asInt();
}

int64_t RiChangFuBenController::getTheVipAddTimes(const std::string& key) {
  return vipAddTimes(ConfigManager::getConfig("VipPrivilegeData"), MainPlayData::instance().getVip(), key);
}

std::optional<double> RiChangFuBenController::getTheAllTimeByType(int utype) const {
  switch (utype) {
    case 1:  // material dungeons
      return static_cast<double>(2 + getTheVipAddTimes("cailiaofb_times"));
    case 5:  // the experience dungeon
      return static_cast<double>(2 + getTheVipAddTimes("exp_fuben_times"));
    case 4:  // the experience and prestige tasks: the free attempts and the VIP's extra
      // With a VIP extra of 2 this gives 5 + 2 = 7.
      return static_cast<double>(RiChangFuBenConst::EXP_TASK_MAX_COUNT + getTheVipAddTimes("renwu_times"));
    case 2:  // resource mystery
    case 3:  // treasure hall
      // A total of 0 is a known answer, while an unknown type gets nothing; callers using
      // value_or(0) see 0 for both.
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<double> RiChangFuBenController::getUsedTimeByType(int utype, int index) const {
  // The record of the dungeon at that position, by its own map id.
  const std::vector<int64_t> maps = getTheFBMapTabByType(utype);
  // A type without a map list ends here, since no position fits an empty list.
  if (index < 1 || static_cast<size_t>(index) > maps.size()) return std::nullopt;
  // A secret realm's entries of the day are its key of the realm record.
  if (utype == 2)
    return static_cast<double>(
        MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET).get(index).asInt());
  fubenController* fb = fubenController::instance();
  // Nothing comes back when the instance controller or the dungeon's record is absent; the callers
  // in this class read that as 0 uses.
  const auto rec = fb ? fb->model().record(maps[static_cast<size_t>(index) - 1]) : std::nullopt;
  if (!rec) return std::nullopt;
  return static_cast<double>(rec->times);
}

}  // namespace game
