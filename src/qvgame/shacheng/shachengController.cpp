/*
 * Turns the server's siege records into answers for views, badges and scene hooks. The inspection
 * hooks feed two static stores, records by mode and gear by role id, from which figureOf builds a
 * statue's looks. Worship questions come down to judgeMoBaiState, which places a time in one of
 * today's two windows. The throne part spans calls: a touch sets a flag, show_succ_effect weighs
 * it against the stored holder, and setTempGuild then stores the new one.
 */
#include "qvgame/shacheng/shachengController.h"

#include <algorithm>
#include <cmath>

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Math.h"
#include "core/utils/Time.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/activehall/activehallController.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/shacheng/model/shachengModel.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::shacheng, {.dic = "shacheng", .ctrl = "shachengController", .model = "shachengModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.shacheng.shachengController", shachengController);
CLIENT_REGISTER_MODEL("qvgame.shacheng.model.shachengModel", shachengModel);

CLIENT_RED_DOT_CHECK("shacheng_mobai_check", []() -> std::optional<bool> { return shachengController::checkMoBaiRed(); });
CLIENT_RED_DOT_CHECK("shacheng_open_check", []() -> std::optional<bool> { return shachengController::checkShaChengRed(); });

namespace {
using core::Value;
namespace SK = shachengConst;
constexpr int64_t kSystemKing = GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_KING_WORLD;
constexpr int64_t kSystemWorship = GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_WORSHIP;
double now() { return GameData::instance().getCurServerTime(); }
// Epoch seconds of a time of day (HHMMSS) on the server's current date.
double atTimeOfDay(int64_t hhmmss) {
  const double midnight = static_cast<double>(core::Time::getZoreTime(now()));
  // Splits HHMMSS by integer division: 143025 gives 50400 + 1800 + 25 = 52225 seconds after
  // midnight.
  return midnight + static_cast<double>(hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100);
}
}  // namespace

shachengController* shachengController::instance() {
  return Globals::instance().as<shachengController>("shachengController");
}

void shachengController::ctor(int) {}

// The member stores are static and outlive the instance; setHzMemberInfo empties them when the
// royal guild changes.
void shachengController::dtor() { tempGuildId_ = 0; }

void shachengController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, core::HandlerKey::token(this), [](const Value&) {
    RecordController::queryRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_WORSHIP);
  });
}

// ---------------------------------------------------------------- the royal castle

std::pair<int64_t, std::string> shachengController::getSystemData(std::optional<int> numKey, std::optional<int> strKey) {
  // A key left out leaves its half at 0 or empty. A returned 0 can't be told from a stored zero.
  const Value rec = SystemData::instance().getSystemInfo(kSystemKing);
  int64_t n = 0;
  std::string s;
  if (numKey) n = rec.get("IntValues").get(core::Key(int64_t{*numKey})).asInt();
  if (strKey) {
    const Value v = rec.get("StrValues").get(core::Key(int64_t{*strKey}));
    if (v.isString()) s = std::string(v.asView());
  }
  return {n, s};
}

bool shachengController::isHzHuiZhang() {
  const int64_t lord = getSystemData(SK::Modul_Key_HuiZhang).first;
  // The zero test keeps an absent lord from matching a player id of 0.
  return lord != 0 && lord == MainPlayData::instance().getPlayerId();
}

bool shachengController::hasGetAward() { return getSystemData(SK::Modul_Key_HasGetAward).first == 1; }

// ---------------------------------------------------------------- royal members

void shachengController::setHzMemberInfo(int64_t mode, const InspectCharacter& c) {
  // m_hzGuildId starts at -1, so the first record empties the stores. While there is no royal
  // guild (0), every call empties them and leaves just the record being added.
  const int64_t g = getSystemData(SK::Modul_Key_GuildId).first;
  if (g == 0 || g != m_hzGuildId) {
    // Records of another royal guild (or of none) are not this one's members.
    m_hzGuildId = g;
    hzMembers.clear();
    hzEquips.clear();
  }
  hzMembers[mode] = c;
}

namespace {
bool overviewOpen() {
  shachengController* self = shachengController::instance();
  return self && self->getView("shachengView");
}
}  // namespace

void shachengController::setHzMemberEquipInfo(const InspectEquipment& e) {
  if (!overviewOpen()) return;
  // Stored before the event goes out, so a listener that calls getMemberModelId already gets the
  // new gear.
  hzEquips[e.role_id] = e;
  core::EventBus::instance().dispatchEvent(core::Event::ShangCheng_UpdateMemberInfo, Value(e.role_id));
}

// The slots are not kept: figureOf asks RoleController for the looks, so the event alone is
// enough.
void shachengController::setHzMemberSkillInfo(int64_t roleId, const SkinSlots&) {
  if (overviewOpen()) core::EventBus::instance().dispatchEvent(core::Event::ShangCheng_UpdateMemberInfo, Value(roleId));
}

// The pointer leads into the static map. It survives further inserts but dangles once
// setHzMemberInfo empties the store.
const InspectCharacter* shachengController::getHzMemberInfo(int64_t mode) {
  auto it = hzMembers.find(mode);
  return it == hzMembers.end() ? nullptr : &it->second;
}

std::array<int64_t, 3> shachengController::getMemberModelId(int n) { return figureOf(getHzMemberInfo(100 + n), hzEquips); }

// Body and weapon take the look from getSkillShow first, then the worn item; wings take the wing
// level first, then the look. Gear that has not arrived leaves the item ids at 0, so a figure can
// be built from the record alone.
std::array<int64_t, 3> shachengController::figureOf(const InspectCharacter* c,
                                                     const std::map<int64_t, InspectEquipment>& equips) {
  if (!c) return {1402042, 2010101, 30001};
  // The last digit of look is the sex, and a look of 0 counts as 1: look 12 gives 2.
  const int64_t sex = c->look == 0 ? 1 : c->look % 10;
  int64_t weaponItem = 0, armourItem = 0;
  if (auto e = equips.find(c->role_id); e != equips.end()) {
    if (const InspectItem* w = e->second.item(1, 1)) weaponItem = w->item_type;
    if (const InspectItem* a = e->second.item(1, 2)) armourItem = a->item_type;
  }
  auto animation = [](int64_t item) { return ConfigManager::getItemData(Value(item)).get("animation").asInt(); };
  // A dress made for both sexes names the man's body: the woman's is the next.
  auto dressBody = [](int64_t item, int64_t sex) {
    const Value row = ConfigManager::getItemData(Value(item));
    const int64_t a = row.get("animation").asInt();
    return a > 0 && row.get("gender_require").asInt() == 0 ? a + sex : a;
  };
  int64_t body = 0, weapon = 0, wing = 0;
  if (const int64_t b = RoleController::getSkillShow(c->role_id, 2); b > 0) body = b + sex;
  else if (armourItem > 0) body = dressBody(armourItem, sex);
  else body = 2010000 + sex;
  if (c->winglevel > 0) {
    // Level 3 reads row 4 first. Where there is no next row, the level's own row stands in, so the
    // top level still has wings.
    Value row = ConfigManager::getConfig("WingsData", Value(c->winglevel + 1));
    if (!row.isTable()) row = ConfigManager::getConfig("WingsData", Value(c->winglevel));
    wing = row.get("appearance").asInt();
  } else {
    wing = RoleController::getSkillShow(c->role_id, 3);
  }
  if (const int64_t w = RoleController::getSkillShow(c->role_id, 1); w > 0) weapon = w;
  else if (weaponItem > 0) weapon = animation(weaponItem);
  return {body, weapon, wing};
}

// ---------------------------------------------------------------- worship

int shachengController::judgeMoBaiState(std::optional<double> t) {
  const double at = t ? *t : now();
  // Both ends count, so 14:00:00 is still window 1. The bounds use the current date, so a time in
  // yesterday's noon window gives 0.
  if (at >= atTimeOfDay(SK::MoBai_1_Start) && at <= atTimeOfDay(SK::MoBai_1_End)) return 1;
  if (at >= atTimeOfDay(SK::MoBai_2_Start) && at <= atTimeOfDay(SK::MoBai_2_End)) return 2;
  return 0;
}

bool shachengController::isHasMoBai() {
  const int cur = judgeMoBaiState();
  if (cur == 0) return false;
  // Entry 1 is read as the time of the last worship. Worshipped at 12:30 and asked at 13:00, both
  // times give window 1 and the answer is true; asked at 18:30 the current window is 2 and it is
  // false. A missing entry or yesterday's time gives 0, which can't equal an open window.
  const int64_t last = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_WORSHIP).get(1).asInt();
  return judgeMoBaiState(static_cast<double>(last)) == cur;
}

bool shachengController::isCanMoBai() { return judgeMoBaiState() != 0 && !isHasMoBai(); }

std::pair<int64_t, int64_t> shachengController::getMoBaiCount() {
  const Value ints = SystemData::instance().getSystemData(kSystemWorship);
  return {ints.get(1).asInt(), ints.get(2).asInt()};
}

std::pair<std::string, bool> shachengController::converRecord(const Value& record) {
  if (!record.isTable()) return {"", false};
  const Value name = record.get("user_name");
  const Value data = record.get("data");
  // The value is an item id for kind 1 and an amount otherwise: {1, 0, 2, 500} reads as a worship
  // that earned 500金币, without the lucky wording.
  const int64_t act = data.get(1).asInt(), luck = data.get(2).asInt(), kind = data.get(3).asInt(),
                value = data.get(4).asInt();
  const bool lucky = luck == 1;
  std::string award;
  if (kind == 1) award = ConfigManager::getItemName(Value(value));
  else if (kind == 2) award = "金币";
  else if (kind == 3) award = "元宝";
  const std::string who = core::UIUtil::escapeMarkup(name.isString() ? std::string(name.asView()) : std::string());
  std::string line = "<font color = '#00aaff'>" + who + "</font>";
  if (act == 1) line += lucky ? "膜拜城主时，获得幸运女神降临，额外获得了" : "膜拜城主时获得了";
  else line += lucky ? "鄙视城主时，获得幸运女神降临，额外获得了" : "鄙视城主时获得了";
  // Only an item award is touchable (its tip); an amount is shown as it stands.
  if (kind == 1)
    line += "<font color = '#ffc739'  touch = 'true' value =" + std::to_string(value) + "  underline = 1>" +
            core::UIUtil::escapeMarkup(award) + "</font>";
  else
    line += "<font color = '#da00da'>" + std::to_string(value) + award + "</font>";
  return {line, lucky};
}

std::vector<std::pair<std::string, bool>> shachengController::getMoBaiRecord() {
  std::vector<std::pair<std::string, bool>> out;
  RecordController* r = RecordController::instance();
  if (!r) return out;
  const auto& records = r->getRecordInfo(GameConsts::RECORD_TYPE::RECORD_TYPE_WORSHIP);
  // Walking backwards gives the newest first as long as RecordController keeps the log in order of
  // arrival.
  for (auto it = records.rbegin(); it != records.rend(); ++it) out.push_back(converRecord(*it));
  return out;
}

std::pair<double, double> shachengController::shares(int64_t worships, int64_t despisals) {
  const int64_t t = worships + despisals;
  // Without votes both shares are 0, which avoids dividing by zero; here the pair does not add up
  // to 1.
  if (t <= 0) return {0, 0};
  // The worship share is what the shortened despise share leaves, so the two fill the whole: 2
  // worships and 1 despisal give 0.333 and 0.667.
  const double p = Math::getFloorDecimal(Value(static_cast<double>(despisals) / static_cast<double>(t)), Value(3)).asNumber();
  return {p, 1 - p};
}

// ---------------------------------------------------------------- the throne

void shachengController::setTempGuild(int64_t guildId) {
  // 0 stands for no holder. The field is set before the names are refreshed, so getTempGuild
  // already answers with the new guild.
  tempGuildId_ = guildId;
  if (SceneController* scene = SceneController::instance()) scene->display().updateAllGuildName();
}

// Call it before setTempGuild, as it needs the old holder. With guild 5 on the throne and a player
// of guild 7 having touched it, an update naming 7 is due; the same update again is not. Each call
// clears the touch, even one naming another guild, so a touch counts for the next update alone.
bool shachengController::show_succ_effect(int64_t guildId) {
  // A throne left without a holder is nobody's capture, also for a player without a guild.
  const bool due = touchHz_ && guildId != 0 && tempGuildId_ != guildId && GuildController::getUserGuildID() == guildId;
  if (due) TipController::instance().showEffect(79994);
  touchHz_ = false;
  return due;
}

bool shachengController::shaChengIsOpen() {
  // The siege takes entries from shortly before its start until its end.
  activehallController* hall = activehallController::instance();
  // A missing hall counts as closed. A player who can still worship in the current window gets
  // true as well, with or without a siege.
  return (hall && hall->checkActIsOpen(SK::Activity_Id)) || isCanMoBai();
}

}  // namespace game
