// The bag controller's use roads: the full road for a bag record (useItem),
// the short road for a grid (userItem), the use by item type with its
// teleport-stone throttle (userItemById), the per-type handlers, the level
// and job test, the cross-server refusal, the usable-item badge and the jade
// red dots. The server performs every use: each road ends in one message, a
// tip, a confirmation, a window or a jump link, and the result comes back as
// item synchronisation.
#include <string>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/DigTreasure/DigTreasureController.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/LegendTotem/LegendTotemController.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagRecordAccess.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/jianyanYu/jianyanYuController.h"
#include "qvgame/legendSkill/constData/LegendSkillConst.h"
#include "qvgame/neigongyu/constData/neigongyuConst.h"
#include "qvgame/neigongyu/neigongyuController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wing/WingController.h"
#include "qvgame/zhishengdan/zhishengdanController.h"

namespace game {

namespace {
using core::Value;
namespace FD = BagConst::ITEM_FIELD_DATA_TYPE;
namespace KT = BagConst::ITEM_TYPE;

using bagrecord::typeOf;
using bagrecord::idOf;
using bagrecord::cfgOf;
using bagrecord::me;
void tip(const std::string& text) { TipController::instance().showTip(text); }
void follow(std::string_view link) { TransportUtil::instance().split_event_by_str(link); }
std::string fill(const std::string& pattern, const std::vector<std::string>& args) {
  return core::utility::fillPlaceholders(pattern, args);
}
std::string num(int64_t n) { return std::to_string(n); }
// The refusal of an item that may not be used from the bag.
constexpr int64_t kNotFromBagText = 172;
// The sacrifice rule's window of days after a merge.
constexpr int64_t kMergeEventDays = 7;
// Server days before treasure maps may be used.
constexpr int64_t kTreasureDay = 5;
constexpr int64_t kSuperTreasureMap = 5025104;
constexpr int64_t kReturnStone = 5061001, kRandomStone = 5061002;
constexpr double kStoneThrottle = 0.8;
// The stored experience of a jade, and what it holds when full.
int64_t storedExp(const Value& r) { return r.get("exdata").get(FD::ITEM_FIELD_DATA_STORE_EXP).asInt(); }
int64_t storedSpirit(const Value& r) { return r.get("exdata").get(FD::ITEM_FIELD_DATA_STORE_SPIRIT_EXP).asInt(); }
int64_t fullValue(int64_t t) { return cfgOf(t).get("value").asInt(); }
bool canSummonHere() { return !ConfigManager::getConfig("CallMapData", Value(me().getMapId())).isNil(); }
void openWindow(const std::string& name, const core::ViewArgs& args = {}) { core::UI::instance().open(name, nullptr, args); }
}  // namespace

// ---------------------------------------------------------------- tables

const std::map<int64_t, BagController::UseHandler>& BagController::special_use() {
  static const std::map<int64_t, UseHandler> t = [] {
    std::map<int64_t, UseHandler> m;
    m[5022030] = &BagController::useWing;
    for (int64_t x : BagConst::XiuWeiDan) m[x] = &BagController::useXWD;
    for (int64_t x : BagConst::PIGGY_BANK_TAB) m[x] = &BagController::usePiggyBank;
    for (int64_t x : {5026001, 5026002, 5026003}) m[x] = &BagController::useDice;
    for (int64_t x : {5043001, 5043002, 5043003}) m[x] = &BagController::useJyExpItem2;
    for (int64_t x : {BagConst::ItemTypeId_5043004, BagConst::ItemTypeId_5043005}) m[x] = &BagController::useJyExpItem;
    for (int64_t x : neigongyuConst::NGY_Items) m[x] = &BagController::useNeiGongYu;
    m[5023020] = m[5023021] = &BagController::useHHGXL;
    m[5023022] = &BagController::useHHZJL;
    m[BagConst::BAG_ITEM_TYPE_ID_SHUYE] = &BagController::useBookPage;
    for (int64_t x = 5025101; x <= 5025105; ++x) m[x] = &BagController::useTreasure;
    m[BagConst::BAG_ITEM_TYPE_ID_ZFY] = &BagController::useZFY;
    m[BagConst::BAG_ITEM_TYPE_ID_CALLTEAM] = &BagController::useTeamCaller;
    m[BagConst::BAG_ITEM_TYPE_ID_CALLGUIlD] = &BagController::useGuildCaller;
    m[BagConst::BAG_ITEM_TYPE_ID_REDPAPER] = &BagController::useRedPaper;
    for (int64_t x : {BagConst::ItemTypeId_3030011, BagConst::ItemTypeId_3030012, BagConst::ItemTypeId_3030013,
                      BagConst::ItemTypeId_3030014})
      m[x] = &BagController::useMysticalBox;
    m[BagConst::ItemTypeId_5023024] = &BagController::useRenameCar;
    m[BagConst::ItemTypeId_5023026] = &BagController::useGuildRename;
    m[BagConst::ItemTypeId_4070600] = &BagController::useCSTeJie;
    return m;
  }();
  return t;
}

const std::map<int64_t, BagController::UseHandler>& BagController::grid_special_use() {
  static const std::map<int64_t, UseHandler> t = [] {
    std::map<int64_t, UseHandler> m;
    m[5022030] = &BagController::useWing;
    for (int64_t x : BagConst::XiuWeiDan) m[x] = &BagController::useXWD;
    return m;
  }();
  return t;
}

const std::set<int64_t>& BagController::special_jump() {
  static const std::set<int64_t> t{5025401, 5025402, 5025403};
  return t;
}

// ---------------------------------------------------------------- tests before a use

bool BagController::checkCanUseInKuaFu(int64_t t) {
  if (t == 0) return false;
  if (!BagConst::KUAFU_NOT_ALLOW_USE.count(t) || !GameData::instance().isKuaFu()) return false;
  TipController::instance().showConfirm("提示", "跨服屏蔽此功能，请返回本服。确认退出跨服？", "确定", "取消",
                                        [] { GlobalController::instance().queryLeaveServer(); }, nullptr);
  return true;
}

bool BagController::checkUseLevel(int64_t t, bool tips) {
  const Value cfg = cfgOf(t);
  const int64_t l = cfg.get("level_require").asInt();
  const int64_t plain = l % 1000, rebirth = l / 1000;
  if (rebirth == 0 && me().getLevel() < plain) {
    if (tips) tip(fill("%d级可使用", {num(plain)}));
    return false;
  }
  if (rebirth > 0 && me().getmetemLevel() < rebirth) {
    if (tips) tip(fill("%d转可使用", {num(rebirth)}));
    return false;
  }
  const auto& books = SkillConsts::PRO_SKILL_BOOK_LIMIT();
  if (auto it = books.find(t); it != books.end() && me().getTheTurnpostTimes() < it->second) {
    if (tips) tip(fill("转职为%s可使用", {LegendSkillConst::jobTitle(me().job, it->second)}));
    return false;
  }
  const int64_t prof = cfg.get("prof_require").asInt();
  if (prof != 0 && prof != me().job) {
    if (tips) tip("非本职业道具");
    return false;
  }
  return true;
}

bool BagController::comboRefusesTeleport(int64_t t) {
  if (t / 1000 != HudDefine::TELESPORT_ITEM_TYPE) return false;
  SceneController* scene = SceneController::instance();
  const auto* statuses = scene ? scene->getMainStatusData() : nullptr;
  if (!statuses || !statuses->count(static_cast<int>(HudDefine::LIANJI_BUFF_ID))) return false;
  tip("连击状态不能传送");
  return true;
}

void BagController::plainUse(const Value& record, int64_t count) {
  send("use_item", {Value(idOf(record)), Value(count), Value(0)});
  TipController::instance().showUserItemEffect(typeOf(record), static_cast<double>(BagModel::pileOf(record)));
}

void BagController::gridRoad(const Value& record) { userItem(record.get("grid").asInt()); }

// ---------------------------------------------------------------- the roads

void BagController::useItem(const Value& record, const UseOptions& options) {
  if (!record.isTable()) return;
  const int64_t t = typeOf(record);
  if (checkCanUseInKuaFu(t)) return;
  const Value cfg = cfgOf(t);
  const std::string jump = cfg.get("use_jump").asString();
  if (!jump.empty()) {
    if (special_jump().count(t))
      useJiSiItem(record, cfg);
    else if (FestivalController::check_use_item_out_time(jump, t).value_or(false))
      send("use_item", {Value(idOf(record)), Value(0), Value(0)});
    else
      follow(jump);
    return;
  }
  if (getItemType(t).first == KT::ITEM_TYPE_XINGMING) return useXingMing(record);
  const auto& handlers = special_use();
  if (auto it = handlers.find(t); it != handlers.end()) return (this->*(it->second))(idOf(record), record);
  if (zhishengdanController::getConfigIdTab().count(t)) {
    const int64_t id = idOf(record);
    zhishengdanController::showZSDView(t, [id] {
      core::Network::instance().sendMsg(std::string_view("use_item"), {Value(id), Value(0), Value(0)});
    });
    return;
  }
  if (comboRefusesTeleport(t)) return;
  if (!checkUseLevel(t, true)) return;
  if (cfg.get("use_bottom").asInt() == 1) return tip(core::Common::lang(kNotFromBagText));
  plainUse(record, options.useNum.value_or(0));
}

void BagController::userItem(int64_t grid) {
  const BagModel::Grid& bag = getBagData();
  auto it = bag.find(grid);
  if (it == bag.end()) return;
  const Value record = it->second;
  const int64_t t = typeOf(record);
  if (checkCanUseInKuaFu(t)) return;
  const Value cfg = cfgOf(t);
  if (BagConst::DCLICK_PUT_ON_EQUIP.count(t / 1000000)) {
    const int64_t prof = cfg.get("prof_require").asInt(), sex = cfg.get("gender_require").asInt();
    if (prof != 0 && prof != me().job) return tip("非本职业装备");
    if (sex != 0 && sex != me().sex) return tip("装备穿戴性别不正确");
    equipPutOn(record);
    return;
  }
  const std::string jump = cfg.get("use_jump").asString();
  if (!jump.empty()) return follow(jump);
  const auto& handlers = grid_special_use();
  if (auto h = handlers.find(t); h != handlers.end()) return (this->*(h->second))(idOf(record), record);
  if (comboRefusesTeleport(t)) return;
  if (!checkUseLevel(t, false)) return;
  if (cfg.get("use_bottom").asInt() == 1) return tip(core::Common::lang(kNotFromBagText));
  plainUse(record, 0);
}

void BagController::userItemById(int64_t t) {
  if (t == kReturnStone || t == kRandomStone) {
    const double now = core::TimerManager::instance().getCurrentTime();
    if (userTime - now > 0) return tip("操作太频繁了");
    userTime = now + kStoneThrottle;
    if (SceneController* scene = SceneController::instance()) {
      if (t == kRandomStone) scene->keepWalkAcrossTeleport();
      scene->stopMove();
    }
  }
  for (const auto& [grid, r] : getBagData()) {
    if (typeOf(r) == t) {
      userItem(grid);
      return;
    }
  }
}

void BagController::useXingMing(const Value& record) {
  if (!record.isTable()) return;
  const int64_t t = typeOf(record);
  const auto [open, floor] = LegendTotemController::getThePosIsLocked(t);
  if (!open) return tip(fill("通天塔通关%s层可解锁槽位", {num(floor)}));
  send("equip_fight_soul", {Value(idOf(record)), Value(getXingMingPosByItemType(t))});
}

void BagController::useJiSiItem(const Value& record, const Value& cfg) {
  GameData& gd = GameData::instance();
  const int64_t day = gd.getServerMergetDay(), count = gd.getServerMergetCnt();
  if (day >= 1 && day <= kMergeEventDays && count == 1) return follow(cfg.get("use_jump").asString());
  if (day >= 1 && day <= kMergeEventDays && count == 2) return follow("@use,3,12700,6");
  send("use_item", {Value(idOf(record)), Value(0), Value(0)});
}

// ---------------------------------------------------------------- per-type handlers

void BagController::useWing(int64_t itemId, const Value&) {
  const WingController::WingData wing = WingController::getWingData();
  const std::string text =
      "<font color='#00ff00'>三阶</font>以下翅膀使用直接升<font color='#00ff00'>1星</font><br/>其他等阶使用"
      "<font color='#00ff00'>增加1000点翅膀经验</font><br/>"
      "<font color='#ff00ff'><font color='#00ff00'>翅膀</font><font color='#00ff00'>2阶10星</font>时使用最划算<br/>" +
      fill("当前翅膀等级:<font color='#00ff00'>%s阶%s星</font></font>", {num(wing.jieLevel), num(wing.curLevel)});
  TipController::instance().showConfirm(
      "", text, "升级翅膀", "直接使用", [] { follow("@use,3,400,2"); },
      [this, itemId] { send("use_item", {Value(itemId), Value(0), Value(0)}); });
}

void BagController::useXWD(int64_t, const Value& record) {
  const int64_t t = typeOf(record);
  if (const int64_t* limit = BagConst::find(BagConst::XWD_LIMIT_NUM, t)) {
    const int64_t used = me().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_METEMPSYCHOSIS).get(t).asInt();
    if (used >= *limit) return tip(fill("当日最多使用%s个", {num(*limit)}));
  }
  plainUse(record, 0);
}

void BagController::usePiggyBank(int64_t, const Value& record) {
  if (!YuanBaoHuanLingController::haveThePiggyPos()) return tip("存钱罐位置已满");
  gridRoad(record);
}

void BagController::useDice(int64_t, const Value& record) {
  gridRoad(record);
  TipController& tips = TipController::instance();
  tips.showFlyImgTip();
  if (const std::string* line = BagConst::find(YuanBaoHuanLingConst::ITEMTYPE_TO_STR, typeOf(record)))
    tips.showChatTips(fill(*line, {"1"}), 2);
}

void BagController::useJyExpItem2(int64_t itemId, const Value& record) {
  if (jianyanYuController::getItemUseCnt().first <= 0) return tip("领取次数不足");
  if (storedExp(record) < fullValue(typeOf(record))) return tip("经验尚未存满");
  TipController::instance().showConfirm(
      "提示", "此经验玉可以合成为更高级的经验玉，经验更丰厚，是否确定使用？", "确定", "取消", [this, itemId] {
        Value ids = Value::array();
        ids.push(Value(itemId));
        send("take_item_exp", {Value(0), ids});
      },
      nullptr);
}

void BagController::useJyExpItem(int64_t, const Value& record) {
  const int64_t t = typeOf(record);
  if (storedExp(record) < fullValue(t)) return tip("经验尚未存满");
  jianyanYuController::openJYYView(t);
}

void BagController::useNeiGongYu(int64_t, const Value& record) {
  if (storedSpirit(record) < fullValue(typeOf(record))) return tip("内功经验尚未存满");
  neigongyuController::openNeiGongYuView(record);
}

void BagController::useHHGXL(int64_t, const Value& record) {
  if (GuildController::get_player_is_in_guild() <= 0) return tip("加入行会才能使用");
  gridRoad(record);
}

void BagController::useHHZJL(int64_t itemId, const Value& record) { useHHGXL(itemId, record); }

void BagController::useBookPage(int64_t, const Value&) { useShuYe(); }

void BagController::useTreasure(int64_t itemId, const Value& record) {
  const int64_t t = typeOf(record);
  const int64_t day = GameData::instance().getServerStartDay();
  if (day < kTreasureDay) return tip(fill("%d天后可使用", {num(kTreasureDay - day)}));
  if (t != kSuperTreasureMap && t != DigTreasureConst::Legent_Treasure_id &&
      DigTreasureController::getDigTimeToday() >= DigTreasureConst::useMaxCnt)
    return tip("藏宝图剩余次数不足");
  DigTreasureController::setDigTag(true);
  send("use_item", {Value(itemId), Value(0), Value(0)});
  core::UI::instance().close("bagBaseView");
}

void BagController::useZFY(int64_t, const Value&) { follow("@use,3,503,3"); }

void BagController::useTeamCaller(int64_t, const Value& record) {
  if (!canSummonHere()) return tip("本地图无法召唤");
  TeamController* team = TeamController::instance();
  if (!team || team->getTeamId().value_or(0) == 0) return tip("没有队伍");
  gridRoad(record);
}

void BagController::useGuildCaller(int64_t, const Value& record) {
  if (!canSummonHere()) return tip("本地图无法召唤");
  if (GuildController::get_player_is_in_guild() <= 0) return tip("没有行会");
  gridRoad(record);
}

void BagController::useRedPaper(int64_t itemId, const Value&) { send("sendRedPacket", {Value(0), Value(itemId)}); }

void BagController::useMysticalBox(int64_t, const Value& record) { openWindow("mystical_box", {record}); }

void BagController::useRenameCar(int64_t, const Value&) { openWindow("roleRenameView"); }

void BagController::useGuildRename(int64_t, const Value& record) {
  // The leave confirmation of the cross server, then nothing more.
  if (GameData::instance().isKuaFu()) {
    TipController::instance().showConfirm("提示", "跨服屏蔽此功能，请返回本服。确认退出跨服？", "确定", "取消",
                                          [] { GlobalController::instance().queryLeaveServer(); }, nullptr);
    return;
  }
  (void)record;
  if (GuildController::get_user_pos_in_guild().value_or(-1) != GuildConst::GUILD_POST::GUILD_POST_LEADER)
    return tip("您并非行会会长，无法改名");
  openWindow("GuildRenameView");
}

void BagController::useCSTeJie(int64_t, const Value&) { TransportUtil::instance().open_sys_win({3, 800, 6}); }

// ---------------------------------------------------------------- the usable-item badge and jade red dots

void BagController::checkHaveCanUse(const Value& record) {
  if (bagRedDot.second != 0 && typeOf(record) != bagRedDot.second) return;
  badgeTimer_ = core::TimerManager::instance().safeDelayToTime(badgeTimer_, [this](double) { recomputeBadge(); }, 0.5);
}

void BagController::recomputeBadge() {
  badgeTimer_ = core::kNoTimer;
  bagRedDot = {0, 0};
  for (const auto& [grid, r] : getBagData()) {
    const int64_t t = typeOf(r);
    if (cfgOf(t).get("red_pot").asInt() == 1 && getItemStateIconPath(t).empty()) {
      bagRedDot = {grid, t};
      return;
    }
  }
}

bool BagController::checkRedDot_jyy(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t t = typeOf(record);
  return BagConst::SaveExpItems.count(t) && storedExp(record) >= fullValue(t);
}

bool BagController::checkRedDot_ngy(const Value& record) {
  if (!record.isTable()) return false;
  const int64_t t = typeOf(record);
  return neigongyuConst::NGY_Items.count(t) && storedSpirit(record) >= fullValue(t);
}

bool BagController::judge_is_huanhua_gift(const Value& record) {
  return record.isTable() && BagConst::SPECIAL_GIFT.count(typeOf(record));
}

}  // namespace game
