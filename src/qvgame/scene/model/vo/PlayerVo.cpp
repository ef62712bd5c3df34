/*
 * Keeps a player's name, look and guild in the object itself and the rest in a block made on the
 * first write; readers of a player without the block get shared constants holding the same first
 * values. Most setters compare through the reading side, write through the editing side and then
 * dispatch an event, so an unchanged value makes no block and no redraw. The model id getters at
 * the end combine those values with the display set, the config tables and the scene hooks each
 * time they are called, and store nothing.
 */
#include "qvgame/scene/model/vo/PlayerVo.h"

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/scene/SceneHooks.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/RecordKeys.h"

using namespace ObjectConsts;
using namespace game;

void dropBlock(PlayerVo::Extra* block) { delete block; }

// Runs only for an init() after the first one. The block is reset in place rather than dropped, so
// rank, ride, turnpost_times, official_title_level and the attack mark survive, as does an armed
// timer.
void PlayerVo::reinit() {
  ActorVo::init();
  name.clear();
  sex = 0;
  guildId = 0;
  camp = 0;
  server_id = 0;
  if (Extra* e = extra_.get()) {
    Details& d = e->details;
    d.level = d.wing = d.weapon = d.weaponSB = d.dress = d.dressSB = 0;
    d.gz_level = d.avatar = 0;
    d.ghost_skin = d.ghost_level = d.zujiId = d.titleId = d.jueweiLevel = d.ShenQiType = 0;
    e->guildName.clear();
    // Each is only written when it differs.
    if (e->petId.size() != 1 || e->petId[0] != '0') e->petId = "0";
    if (!e->zrsdAwardTab.isNil()) e->zrsdAwardTab = core::Value();
    e->sceneSet.type = 0;
    if (!e->sceneSet.IntValues.empty()) e->sceneSet.IntValues.clear();
    if (!e->sceneSet.StrValues.empty()) e->sceneSet.StrValues.clear();
  }
}

namespace {
// The text copied straight into the member (empty for a missing field or
// another kind); a text that fits the member's room is copied in place.
void setText(std::string& member, std::string_view text) {
  member.clear();
  if (!text.empty()) member.append(text.data(), text.size());
}
}  // namespace

void PlayerVo::initByData(const core::Value& data) { readRecord(RecordKeys::KnownFields(data)); }

void PlayerVo::readRecord(const RecordKeys::KnownFields& f) {
  // The base's fields come first. readRecord is not virtual, so each level has to call its base's
  // by name.
  ActorVo::readRecord(f);
  guildId = f.intAt(RecordKeys::kGuildId);
  // Stored without an event, and a player with no guild name gets no block just for this field.
  setPlainGuildName(f.textAt(RecordKeys::kGuildName));
  setText(name, f.textAt(RecordKeys::kName));
  server_id = f.intAt(RecordKeys::kServerId);
  look = f.intAt(RecordKeys::kLook);
  // A look is a small id: its two parts are split in 32 bits when it fits
  // (the same digits as the 64-bit split).
  if (uint64_t(look) <= UINT32_MAX) [[likely]] {
    // The last decimal digit is the sex and the digits before it are the job: look 31 gives sex 1
    // and job 3. A negative look turns into a huge unsigned number in the test above and so takes
    // the 64-bit branch.
    const uint32_t l = uint32_t(look);
    sex = l % 10;
    job = l / 10;
  } else {
    sex = look % 10;
    job = look / 10;
  }
  // A player without details reads a title rank of 0 already.
  if (extra_) extra_->details.jueweiLevel = 0;
}

// The reading of an add's fields, with this level's own reading inlined.
[[gnu::flatten]] void PlayerVo::initByFields(const RecordKeys::KnownFields& f) { readRecord(f); }

void PlayerVo::dtor() {
  // The timer's callback holds a bare pointer to this player, so the mark is disarmed here already
  // instead of waiting for the block's destruction.
  if (extra_) extra_->attTimer.cancel();
}

namespace {
// What a player without its extra block reads (made on first use: a reader
// may run while other files' statics are still being made).
const std::string& noText() {
  static const std::string none;
  return none;
}
// Must equal the first value of Extra::petId, so that a player reads the same pet id before and
// after its block is made.
const std::string& noPet() {
  static const std::string none = "0";
  return none;
}
const core::Value& noAwards() {
  static const core::Value none;
  return none;
}
const PlayerVo::SceneSet& noSceneSet() {
  static const PlayerVo::SceneSet none;
  return none;
}
const PlayerVo::Details& noDetails() {
  static const PlayerVo::Details none;
  return none;
}
}  // namespace

const std::string& PlayerVo::getPlainGuildName() const { return extra_ ? extra_->guildName : noText(); }

void PlayerVo::setPlainGuildName(std::string_view n) {
  // An empty name on a player without the block is what it reads already.
  if (n.empty() && !extra_) return;
  setText(extra().guildName, n);
}

const std::string& PlayerVo::getPetId() const { return extra_ ? extra_->petId : noPet(); }

void PlayerVo::setPetId(const std::string& petId) {
  // "0" is what a player without the block reads already, so storing it would only cost the block.
  if (!extra_ && petId == noPet()) return;
  extra().petId = petId;
}

const core::Value& PlayerVo::getZRSDAwardData() const { return extra_ ? extra_->zrsdAwardTab : noAwards(); }

const PlayerVo::SceneSet& PlayerVo::getSceneSetRecord() const { return extra_ ? extra_->sceneSet : noSceneSet(); }

PlayerVo::SceneSet& PlayerVo::editSceneSet() { return extra().sceneSet; }

const PlayerVo::Details& PlayerVo::details() const { return extra_ ? extra_->details : noDetails(); }

PlayerVo::Details& PlayerVo::editDetails() { return extra().details; }

namespace {
// The detail behind an attribute name (nullptr: the name is none of them).
int64_t PlayerVo::Details::*detailNamed(const std::string& n) {
  using D = PlayerVo::Details;
  // A pointer to member lets one list of names serve both reading and writing. Details not named
  // here, such as weapon, dress or rank, go on to the base class under their names.
  return n == "level"                  ? &D::level
         : n == "wing"                 ? &D::wing
         : n == "avatar"               ? &D::avatar
         : n == "ghost_level"          ? &D::ghost_level
         : n == "ShenQiType"           ? &D::ShenQiType
         : n == "ride"                 ? &D::ride
         : n == "turnpost_times"       ? &D::turnpost_times
         : n == "official_title_level" ? &D::official_title_level
                                       : nullptr;
}
}  // namespace

bool PlayerVo::readDeclared(const std::string& n, core::Value& out) const {
  if (n == "guildName") {
    out = getPlainGuildName();
    return true;
  }
  int64_t Details::*const f = detailNamed(n);
  if (!f) return ActorVo::readDeclared(n, out);
  out = details().*f;
  return true;
}

// Stores without comparing and without an event, so whoever writes by attribute name must announce
// the change. Even a 0 written to a detail makes the block.
bool PlayerVo::writeDeclared(const std::string& n, const core::Value& v) {
  if (n == "guildName") {
    setPlainGuildName(v.toText());
    return true;
  }
  int64_t Details::*const f = detailNamed(n);
  if (!f) return ActorVo::writeDeclared(n, v);
  editDetails().*f = v.asInt();
  return true;
}

// --- setters ---

void PlayerVo::setName(const std::string& n) {
  if (n == name) return;
  name = n;
  dispatchEvent(Events::NameChange);
}

void PlayerVo::setRank(int64_t place) {
  // Until the block exists this refers to the shared empty record, and editDetails() below may
  // make the block; rank must therefore not be read after that call.
  const std::optional<int64_t>& rank = details().rank;
  // An unset rank differs from every place, so a first setRank(0) is stored and announced too.
  if (rank && *rank == place) return;
  editDetails().rank = place;
  dispatchEvent(Events::RankChange, place);
}

void PlayerVo::setLevel(int64_t v) {
  // Reading through details() keeps a fresh player set to level 0 from getting a block.
  if (v == details().level) return;
  editDetails().level = v;
  dispatchEvent(Events::LevelChange);
}

void PlayerVo::setWing(int64_t v) {
  if (v == details().wing) return;
  editDetails().wing = v;
  dispatchEvent(Events::WingChange);
}

namespace {

// A worn piece of the ordinary or the legend package; a legend piece shows
// only while the scene setting `showKey` leaves it shown.
void setWornPiece(PlayerVo& vo, int64_t PlayerVo::Details::*plain, int64_t PlayerVo::Details::*legend, int64_t showKey,
                  core::EventId changed, int64_t itemType, std::optional<int> packageType) {
  // Without a package type the piece counts as an ordinary one.
  const bool legendPiece = packageType && *packageType == GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP;
  int64_t PlayerVo::Details::*const slot = legendPiece ? legend : plain;
  if (itemType == vo.details().*slot) return;
  vo.editDetails().*slot = itemType;
  // A hidden legend piece is still stored, only not announced. With setting 1 at 1, a new legend
  // weapon goes to weaponSB silently; changeSceneSet(1, 0) later fires ArmsChange and getWeapon()
  // then finds it.
  if (!legendPiece || vo.sceneKeyShown(showKey)) vo.dispatchEvent(changed);
}

}  // namespace

void PlayerVo::setWeapon(int64_t itemType, std::optional<int> packageType) {
  setWornPiece(*this, &Details::weapon, &Details::weaponSB, 1, Events::ArmsChange, itemType, packageType);
}

void PlayerVo::setDressId(int64_t itemType, std::optional<int> packageType) {
  setWornPiece(*this, &Details::dress, &Details::dressSB, 2, Events::DressIDChange, itemType, packageType);
}

void PlayerVo::setGuildName(const std::optional<std::string>& n) {
  // No name and an empty name are the same thing here: both clear the guild name, with an event
  // only if there was one.
  const std::string v = n.value_or("");
  if (v == getPlainGuildName()) return;
  setPlainGuildName(v);
  dispatchEvent(Events::GuildInfoChange);
}

void PlayerVo::setGuanZhiLevel(std::optional<int64_t> lv, bool force) {
  // A missing level means 1, not 0, so on a fresh player, whose gz_level is 0, it counts as a
  // change. With force the event fires even for an equal level.
  const int64_t v = lv.value_or(1);
  if (v == details().gz_level && !force) return;
  editDetails().gz_level = v;
  dispatchEvent(Events::GuanZhiChange);
}

void PlayerVo::setJueWeiLevel(int64_t v) {
  if (v == details().jueweiLevel) return;
  editDetails().jueweiLevel = v;
  dispatchEvent(Events::JueWeiChange);
}

void PlayerVo::setPlayerChengWei(int64_t t) {
  editDetails().titleId = t;
  dispatchEvent(Events::TitleChange);
}

void PlayerVo::setPlayerTeamTag() { dispatchEvent(Events::TeamUpdate); }

void PlayerVo::onHuanLingSkin(int64_t l) {
  if (l == details().ghost_skin) return;
  editDetails().ghost_skin = l;
  dispatchEvent(Events::HuanLing);
}

void PlayerVo::setZRSDAwardData(const core::Value& awards) {
  extra().zrsdAwardTab = awards;
  dispatchEvent(Events::AwardChange);
}

void PlayerVo::updateAwardShow() { dispatchEvent(Events::AwardChange); }

void PlayerVo::setSceneSet(int64_t key, int64_t value) {
  // Keys and values travel as parallel arrays, here one of each; the two empty arrays stand in the
  // places of the text keys and texts. The local change below does not wait for an answer.
  core::Network::instance().sendMsg(std::string_view("set_module_data"),
                                    {GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET, core::Value::array({key}),
                                     core::Value::array({value}), core::Value::array(), core::Value::array()});
  changeSceneSet(key, value);
}

void PlayerVo::changeSceneSet(int64_t key, int64_t value) {
  // Stored before the events, whose listeners may ask the getters that read this key. There is no
  // comparison, so setting the same value again announces again.
  editSceneSet().IntValues[key] = value;
  switch (key) {
    case 1: dispatchEvent(Events::ArmsChange); break;
    case 2: dispatchEvent(Events::DressIDChange); break;
    case 3: dispatchEvent(Events::WingChange); break;
    case 4:
      // The value is kept twice, in the set and in zujiId, and both must change together.
      editDetails().zujiId = value;
      dispatchEvent(Events::ZuJiChange);
      break;
    case 8: dispatchEvent(Events::ReXueZhiZunChange); break;
    // Key 9 decides whether the holy suit replaces the body, so it is announced as a change of
    // dress. Keys without a case are stored silently.
    case 9: dispatchEvent(Events::DressIDChange); break;
    default: break;
  }
}

void PlayerVo::loadSceneSet(const core::Value& m) {
  // Built aside and moved in whole, so keys the server no longer sends disappear instead of
  // keeping old values.
  SceneSet set;
  set.type = m.get("type").asInt();
  const core::Value keys = m.get("data_keys"), datas = m.get("datas");
  // The message's arrays count from 1, and keys[i] belongs to datas[i]. A key sent twice keeps its
  // last value.
  for (size_t i = 1; i <= keys.size(); ++i) set.IntValues[keys.get(int64_t(i)).asInt()] = datas.get(int64_t(i)).asInt();
  const core::Value skeys = m.get("str_keys"), strs = m.get("strs");
  for (size_t i = 1; i <= skeys.size(); ++i)
    set.StrValues[skeys.get(int64_t(i)).asInt()] = strs.get(int64_t(i)).toText();
  editSceneSet() = std::move(set);
  dispatchEvent(Events::ArmsChange);
  dispatchEvent(Events::DressIDChange);
  dispatchEvent(Events::WingChange);
  dispatchEvent(Events::ReXueZhiZunChange);
  Details& d = editDetails();
  // Reads the set stored above, so it has to follow the move; without key 4 the footprint becomes
  // 0.
  d.zujiId = sceneKey(4, 0);
  core::log_debug("footprint of " + std::to_string(id) + ": " + std::to_string(d.zujiId));
}

void PlayerVo::setAttPlayer() {
  Extra& e = extra();
  e.details.attPlayer = true;
  // Marks the player for 15 seconds, and a new call while the mark is up starts the time again.
  // The callback can use extra_ unchecked because the timer lives inside that block and is
  // cancelled when the block goes.
  e.attTimer.start(15, [this] { extra_->details.attPlayer = false; });
}

// --- readers ---

int64_t PlayerVo::sceneKey(int64_t key, int64_t fallback) const {
  // A player without a block and a set without the key answer alike, with the caller's fallback; a
  // stored 0 is returned as 0.
  if (!extra_) return fallback;
  const std::map<int64_t, int64_t>& set = extra_->sceneSet.IntValues;
  auto it = set.find(key);
  return it == set.end() ? fallback : it->second;
}

std::string PlayerVo::getName() const {
  const auto& gd = GameData::instance();
  // The prefixed name is used only while isKuaFu() holds and the scene is not a clean one;
  // otherwise it is the plain name.
  if (gd.isKuaFu() && !gd.isCleanScene()) return getKuaFuName();
  return name;
}

std::string PlayerVo::getKuaFuName() const { return "[" + SceneHooks::campName()(server_id) + "]" + name; }

std::string PlayerVo::getHideName() const {
  if (camp == 0) return AttributeConsts::HIDDEN_NAME;
  return AttributeConsts::campName(int(camp));
}

bool PlayerVo::sceneHide() const { return HIDE_SCENE().count(MainPlayData::instance().mapId) != 0; }

bool PlayerVo::sceneHideName() const {
  // The local player's own name stays visible on maps that hide the others'. This relies on the
  // grid type, so it holds once the player is registered as MainPlayer.
  if (aoiType == ObjectType::MainPlayer) return false;
  return HIDE_SCENENAME().count(MainPlayData::instance().mapId) != 0;
}

std::string PlayerVo::getGuildName() const { return checkisHz() + getPlainGuildName(); }

std::string PlayerVo::checkisHz() const {
  const int64_t g = guildId.value_or(0);
  // The test for 0 keeps a player without a guild from matching when no guild holds the title and
  // the hook answers 0.
  if (g != 0 && g == SceneHooks::royalGuild()()) return "【皇族】";
  const int64_t map = MainPlayData::instance().mapId;
  if (map == FeatureConsts::kRoyalCityMap || map == FeatureConsts::kPalaceMap) {
    // Both maps ask for the activity of kRoyalCityMap, whose third initial value is compared with
    // the guild id. This second way gives the mark only on these two maps.
    core::Value act = SceneHooks::activityData()(FeatureConsts::kRoyalCityMap);
    core::Value third = act.get("InitValues").get(3);
    if (g != 0 && third.isNumber() && third.asInt() == g) return "【皇族】";
  }
  return "";
}

bool PlayerVo::checkisLongZhu() const {
  const int64_t g = guildId.value_or(0);
  return g != 0 && g == SceneHooks::dragonCityGuild()();
}

int64_t PlayerVo::getGuanZhiShowId() const { return SceneHooks::officeShowId()(details().gz_level); }

// Unset counts as 1 here, so this look stays off until key 8 is stored as 0; for the other display
// keys unset means shown.
bool PlayerVo::getIsShowRXWeapon() const { return SceneHooks::secondStage()() && sceneKey(8, 1) == 0; }

bool PlayerVo::getIsShowShengJia() const {
  return SceneHooks::holySuitWorn()() && sceneKey(9, 0) == 0;
}

// --- look resolution ---

int64_t PlayerVo::appearSkin(int64_t l) {
  core::Value row = ConfigManager::getShippedConfig("AppearSkinData", l);
  // A look without a row is its own model id, so a player without wings keeps 0.
  return row.isTable() ? row.get("skin").asInt() : l;
}

int64_t PlayerVo::bodyOfItem(int64_t itemType, int64_t fallback) const {
  core::Value item = ConfigManager::getItemData(itemType);
  if (!item.isTable()) return fallback;
  int64_t a = item.get("animation").asInt();
  // An item for both sexes names the first of its models and the sex is added: animation 2010010
  // with sex 1 gives 2010011. The fallback is returned untouched, so callers add the sex to it
  // themselves.
  if (item.get("gender_require").asInt() == 0) a += sex;
  return a;
}

bool PlayerVo::judge_is_show_sj() const { return getIsShowShengJia() && TransportUtil::instance().is_open_sys(core::Value(int64_t{14500})); }

int64_t PlayerVo::getWeapon() const {
  const Details& d = details();
  // The legend piece wins when it is shown and worn. With weapon 5 and weaponSB 9 the answer is 9,
  // or 5 once setting 1 is not 0.
  return getIsShowSZWeapon() && d.weaponSB > 0 ? d.weaponSB : d.weapon;
}
int64_t PlayerVo::getDressId() const {
  const Details& d = details();
  return getIsShowSZCloth() && d.dressSB > 0 ? d.dressSB : d.dress;
}

int64_t PlayerVo::getBodyModelId(bool skipSkins) const {
  // The first match wins: holy suit, legend suit, skill look, worn dress, then the bare body. The
  // order is what lets a suit cover a worn dress, and skipSkins leaves out only the skill look.
  if (judge_is_show_sj()) return SceneHooks::holySuitCloth()(sex);
  if (getIsShowRXWeapon() && SceneHooks::legendSuitOpen()()) return SceneHooks::legendClothLook()(sex);
  if (!skipSkins)
    if (int64_t s = SceneHooks::skillLook()(id, 2); s > 0) return s + sex;
  if (int64_t d = getDressId(); d > 0) return bodyOfItem(d, 2010000 + sex);
  return 2010000 + sex;
}

int64_t PlayerVo::getWeaponModelId(bool skipSkins) const {
  // Keeps the order of getBodyModelId, so that body and weapon come from the same suit; under the
  // holy suit there is no separate weapon model.
  if (judge_is_show_sj()) return 0;
  if (getIsShowRXWeapon() && SceneHooks::legendSuitOpen()()) return SceneHooks::legendWeaponLook()();
  if (!skipSkins)
    if (int64_t s = SceneHooks::skillLook()(id, 1); s > 0) return s;
  if (int64_t w = getWeapon(); w > 0) {
    core::Value item = ConfigManager::getItemData(w);
    // An item type without a row is itself taken as the model id, unlike a dress, which falls back
    // to the bare body.
    return item.isTable() ? item.get("animation").asInt() : w;
  }
  return 0;
}

int64_t PlayerVo::getWingModelId() const {
  if (judge_is_show_sj()) return 0;
  if (sceneKey(3, 0) != 0) return 0;
  return appearSkin(details().wing);
}

int64_t PlayerVo::getRide() const { return appearSkin(details().ride); }

int64_t PlayerVo::getHorseFrontModelId() const {
  core::Value row = ConfigManager::getShippedConfig("HorseRoleData", getHorseModelId());
  return row.get("up_look").asInt();
}

std::optional<int64_t> PlayerVo::getHorseBodyModelId() const {
  core::Value row = ConfigManager::getShippedConfig("HorseRoleData", getHorseModelId());
  // No row gives no value rather than 0, so a caller can tell a missing mount row from a model id.
  if (!row.isTable()) return std::nullopt;
  return row.get(sex == 1 ? "man_roleID" : "woman_roleID").asInt();
}

int64_t PlayerVo::getDoubleHitModelId() const {
  const int64_t stage = SceneHooks::comboSuitStage()().value_or(1);
  // Job 3, sex 1 and stage 2 give 2050000 + 300 + 1 + 20 = 2050321. The parts stay apart only
  // while sex and stage are single digits; a missing stage counts as 1.
  return 2050000 + 100 * job + sex + 10 * stage;
}

int64_t PlayerVo::getDefBodyId() const {
  // On maps that hide identities the body comes from the local player's own equipment, with this
  // player's sex added where the item fits both.
  if (sceneHide()) return bodyOfItem(BagController::getMainPlayerEquip(1402042), 2010000 + sex);
  return 2010000 + sex;
}

int64_t PlayerVo::getDefWeaponId() const {
  if (sceneHide()) {
    core::Value item = ConfigManager::getItemData(BagController::getMainPlayerEquip(1401031));
    // Also the answer when the local player's item has no row, so this getter does not return 0
    // for lack of a weapon.
    return item.isTable() ? item.get("animation").asInt() : 1001011;
  }
  return 1001011;
}
