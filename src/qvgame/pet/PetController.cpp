/*
 * Keeps the own pet's state and the pet model in step with the server, refreshes the open pet
 * pages, and sends the player's requests after local checks. The handlers bound in ctor write
 * PetModel or the pair roleId_ and petMode_, then look up a page by view name and cast it, so a
 * closed page is simply skipped. Requests leave that state alone; it moves when a message arrives
 * or the scene reports the pet gone. The badge checks read the same state and are registered at
 * the bottom, behind a test that their feature is open.
 */
#include "qvgame/pet/PetController.h"

#include <cmath>

#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/managers/ConfigManager.h"
#include "core/net/NetMessage.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "platform/base/Error.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/task/taskController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/pet/model/constData/PetConst.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Pet, {.dic = "pet",
                                       .ctrl = "PetController",
                                       .model = "PetModel",
                                       .protocol = std::vector<int64_t>{209, 288, 10043, 13001, 13002, 13003, 13004}});
CLIENT_REGISTER_CONTROLLER("qvgame.pet.PetController", PetController);

namespace {
using core::Value;
int64_t selfId() { return MainPlayData::instance().getPlayerId(); }
// An absent or non-numeric field gives the fallback, so the caller decides what absence means:
// with 0 a missing cost is no cost, with -1 checkRed3 tells "no such requirement" from a
// requirement of 0.
int64_t intOf(const Value& row, const char* field, int64_t fallback = 0) {
  const Value v = row.get(field);
  return v.isNumber() ? v.asInt() : fallback;
}
// Answers false while the scene controller, its model or the scene info is absent, so a call-out
// is not refused here merely for want of a scene.
bool mapForbidsPets() {
  SceneController* sc = SceneController::instance();
  SceneModel* sm = sc ? sc->model() : nullptr;
  return sm && sm->getSceneInfo() && sm->getSceneInfo()->noPet;
}
}  // namespace

PetController* PetController::instance() { return Globals::instance().as<PetController>("PetController"); }

void PetController::ctor(int) {
  bindSocketHandler("pet_info", &PetController::pet_info);
  bindSocketHandler("user_pet_data", &PetController::user_pet_data);
  bindSocketHandler("yinghun_info", &PetController::yinghun_info);
  bindSocketHandler("pet_skin_info", &PetController::pet_skin_info);
  bindSocketHandler("pet_skin_active", &PetController::pet_skin_active);
  bindSocketHandler("pet_beast_spirit_info", &PetController::pet_beast_spirit_info);
  bindSocketHandler("beast_spirit_up_result", &PetController::beast_spirit_up_result);
  roleId_ = 0;
  petMode_ = 0;
}

void PetController::dtor() {
  roleId_ = 0;
  petMode_ = 0;
  // Teardown takes modelOrNull because model() would raise if the model is already gone.
  if (PetModel* m = modelOrNull()) m->reset();
}

// Loads the config tables lazily: while the model holds no skin table, the call goes through
// loadTables first. The const_casts let the const badge checks reach this step.
PetModel* PetController::modelOrNull() const {
  auto* m = dynamic_cast<PetModel*>(const_cast<PetController*>(this)->getModel());
  if (m && !m->tables().skin.isTable()) const_cast<PetController*>(this)->loadTables();
  return m;
}

// For callers that cannot go on without a model: it raises instead of returning a reference to
// nothing. Code that may run before the feature is made takes modelOrNull.
PetModel& PetController::model() const {
  PetModel* m = modelOrNull();
  if (!m) platform::raise("the pet model is missing");
  return *m;
}

void PetController::loadTables() {
  auto* m = dynamic_cast<PetModel*>(getModel());
  if (!m) return;
  PetTables t;
  t.skin = ConfigManager::getConfig("PetSkinData");
  t.swallow = ConfigManager::getConfig("PetSwallowData");
  t.spirit = ConfigManager::getConfig("PetBeastSpiritData");
  t.spiritParam = ConfigManager::getConfig("PetBeastSpiritParamData");
  // An empty table stands in for a missing skin config. modelOrNull reads a non-table as "not
  // loaded yet" and would otherwise load again on each access.
  if (!t.skin.isTable()) t.skin = Value::table();
  // The function itself is handed over, not a number, so the model gets the bag's count at the
  // moment it asks.
  t.itemCount = BagController::countInBag;
  m->setTables(std::move(t));
}

void PetController::refreshPage(bool buttons, bool info) {
  auto* page = dynamic_cast<PetPage*>(getView("PetView"));
  if (!page) return;
  if (buttons) page->updateBtn();
  if (info) page->updateInfo();
}

// ---------------------------------------------------------------- messages

void PetController::pet_info(const core::NetMessage& m) {
  if (m.get("owner_id").asInt() == selfId()) {
    // Both old values are taken before the overwrite, because the tip is meant for a pet that was
    // already out and changed its mode. A fresh call-out, roleId_ going from 0 to 57 with mode 1,
    // stays silent.
    const int64_t oldMode = petMode_;
    const bool wasOut = isAcitive();
    roleId_ = m.get("role_id").asInt();
    petMode_ = m.get("mode").asInt();
    if (wasOut && oldMode != petMode_)
      TipController::instance().showTip(petMode_ == 1 ? "宠物当前为跟随攻击模式" : "宠物当前为主动攻击模式");
    refreshPage(true, false);
  }
  // Runs for other players' pets too, and after the own state is written, so scene code that asks
  // isAcitive or petRoleId already gets the new answer.
  if (SceneController* sc = SceneController::instance()) sc->hero_based_info(m);
}

void PetController::user_pet_data(const core::NetMessage& m) {
  // Read before the model takes the message; the level-up test at the end compares against it.
  const int64_t oldLevel = model().getPetLevel();
  const std::vector<int64_t> list = m.intList("passives");
  // Three slots whatever the message holds: a short list leaves the rest at 0 and extra entries
  // are dropped, so a list of just 1 becomes {1, 0, 0}.
  std::array<int64_t, 3> passives{};
  for (size_t i = 0; i < 3 && i < list.size(); ++i) passives[i] = list[i];
  HudController* hud = HudController::instance();
  // The reads of level and passives further down rely on this call having run first. The body runs
  // once for each passive the model reports as opened.
  for (int opened : model().user_pet_data(m.get("level").asInt(), passives)) {
    TipController::instance().showEffect(PetConst::SuccessEffect);
    // The first passive opens the main screen's pet-strengthening entry.
    if (opened == 1 && hud) hud->checkOpen();
  }
  if (taskController* tasks = taskController::instance()) tasks->checkSongSZ();
  // The pet-strengthening button shows while the first passive is active and
  // the third is not; the third takes it away.
  if (!list.empty() && model().getPetSkillInfo()[0] >= 1 && hud) {
    // Index 0 is passive 1 and index 2 is passive 3: {1, 0, 0} draws the entry, {1, 1, 1} takes it
    // away. An empty list in the message leaves the entry as it was.
    if (model().getPetSkillInfo()[2] >= 1)
      hud->removeMenu(2, HudDefine::MOUDLE_CWQH);
    else
      hud->resetItemImg(HudDefine::MOUDLE_CWQH);
    hud->checkOpen();
  }
  // The official post's pet tasks follow the pet's level and damage strengthening.
  if (GuanZhiController* post = GuanZhiController::instance()) {
    post->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZC);
    post->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_ZCSH);
  }
  if (getView("PetView")) {
    // Tied to the open page: a level gained while it is closed plays no effect here, nor does a
    // level that stayed the same.
    if (model().getPetLevel() > oldLevel) TipController::instance().showEffect(PetConst::SuccessEffect);
    refreshPage(false, true);
  }
}

void PetController::yinghun_info(const core::NetMessage& m) {
  // The message can concern any player, so the own id goes to the model along with the user, and
  // the page is refreshed just for the own soul.
  const int64_t user = m.get("userid").asInt();
  const int64_t level = m.get("level").asInt();
  // The official post's beast-soul task follows the own soul's level.
  if (model().yinghun_info(user, level, selfId()))
    if (GuanZhiController* post = GuanZhiController::instance()) post->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_SH);
  if (user == selfId())
    if (auto* page = dynamic_cast<YinHunPage*>(getView("yinhunView"))) page->updateInfo();
  // Applies to other owners' pets as well as the own one. Level 0 sends no event, and without a
  // scene model the pet is null and nothing happens.
  if (level > 0) {
    SceneController* sc = SceneController::instance();
    SceneModel* sm = sc ? sc->model() : nullptr;
    // The pet in view takes its owner's new prefix with its next title.
    if (auto pet = sm ? sm->getPet2(user) : nullptr) pet->dispatchEvent(ObjectConsts::Events::PetSkinChange);
  }
}

void PetController::pet_skin_info(const core::NetMessage& m) {
  PetSkinRecord r;
  r.skin_type = m.get("skin_type").asInt();
  r.level = m.get("level").asInt();
  r.swallow_level = m.get("swallow_level").asInt();
  r.swallow_exp = m.get("swallow_exp").asInt();
  // The skin's advance and swallow requests played their effect when sent.
  model().pet_skin_info(r);
  // Fired after the model call, so a listener may read the model or the payload.
  fireGlobalEvent(core::Event::PetSkinUpdate,
                  Value::table({{"skin_type", r.skin_type}, {"level", r.level}, {"swallow_level", r.swallow_level},
                                {"swallow_exp", r.swallow_exp}}));
}

void PetController::pet_skin_active(const core::NetMessage& m) {
  const int64_t type = m.get("skin_type").asInt();
  // Activation shows the tier 1 look, hence the fixed 1; a row without skin_id hands the popup 0.
  // Type 3 gives the image name skin_name_up_3.png. No record is written here.
  showUpView(intOf(model().getPetSKinConf(type, 1), "skin_id"),
             core::utility::fillPlaceholders("skin_name_up_%d.png", {std::to_string(type)}), "激活成功",
             std::pair<float, float>{0, 150});
  TipController::instance().showEffect(PetConst::SuccessEffect);
}

void PetController::pet_beast_spirit_info(const core::NetMessage& m) {
  model().setSLInfo(m.intList("levels"));
  if (auto* page = dynamic_cast<ShouLingPage*>(getView("ShouLingView"))) page->updatePage();
}

void PetController::beast_spirit_up_result(const core::NetMessage& m) {
  const int64_t pos = m.get("pos").asInt();
  // Changes one spirit's level, where pet_beast_spirit_info hands over the full list. It must come
  // before updatePage, which would otherwise draw the old level.
  model().setSLOneLv(pos, m.get("level").asInt());
  const Value row = ConfigManager::getConfig("PetBeastSpiritData", Value(pos));
  TipController::instance().showTip(core::utility::fillPlaceholders("%s升阶成功", {row.get("name").toText()}));
  if (auto* page = dynamic_cast<ShouLingPage*>(getView("ShouLingView"))) {
    page->updatePage();
    page->showFlyAction(pos);
  }
}

// ---------------------------------------------------------------- the own pet

void PetController::change_hero_mode(int64_t mode) {
  // Asking for the mode already in force sends nothing. petMode_ is not set here: pet_info
  // compares it with the answered mode, and an early write would make the two equal and swallow
  // the tip.
  if (!isAcitive() || mode == petMode_) return;
  core::Network::instance().sendMsg("change_pet_att_mode", {Value(roleId_), Value(mode)});
}

void PetController::requestWar() {
  if (mapForbidsPets()) return TipController::instance().showTip("当前活动禁止召唤宠物");
  // The argument describes the present state, not the wish: 1 while the pet is out, which sends it
  // to rest, and 0 while it is not, which calls it.
  core::Network::instance().sendMsg("pet_do", {Value(int64_t{isAcitive() ? 1 : 0})});
}

void PetController::requestUpLevel() {
  // The needs come from the row of the level being reached, not the current one. Reincarnation is
  // tested before coins, so a player short of both is told about reincarnation; an absent field
  // counts as 0 and leaves the decision to the server.
  const Value row = ConfigManager::getConfig("PetTypeData", Value(PetConst::petNextLevel(model().getPetLevel())));
  const int64_t needZs = intOf(row, "up_req_zs_level");
  if (MainPlayData::instance().getmetemLevel() < needZs)
    return TipController::instance().showTip(
        core::utility::fillPlaceholders("转生等级%d转可升级", {std::to_string(needZs)}));
  if (MainPlayData::instance().getMoney() >= static_cast<double>(intOf(row, "up_level_money")))
    return core::Network::instance().sendMsg("uplevel_pet");
  TipController::instance().showTipsGetItem(1);
}

void PetController::requestPassive(int passive) {
  if (passive < 1 || passive > 3) return;
  const Value row = ConfigManager::getConfig("PetMagicData", Value(int64_t{passive}));
  const int64_t need = intOf(row, "req_num");
  // A need of 0 skips the bag test. With a need of 5 and 4 in the bag the player is led to the
  // item and no request goes out.
  if (need > 0 && BagController::countInBag(intOf(row, "req_item")) < need)
    return TransportUtil::instance().split_event_by_str("@use,3,1800,5");
  core::Network::instance().sendMsg("active_pet_passiv", {Value(int64_t{passive})});
}

void PetController::requestFirstActivation() {
  // Only a pet not yet activated: the guide's step never spends coins on a level-up.
  if (model().getPetLevel() > 0) return;
  // The order matters: the pet has to be activated before it can be called out. Both messages
  // leave at once, without waiting for the first answer; the 0 is the same "not out" value
  // requestWar sends.
  core::Network::instance().sendMsg("uplevel_pet");
  core::Network::instance().sendMsg("pet_do", {Value(int64_t{0})});
}

void PetController::showUpView(int64_t modelId, const std::string& nameImage, const std::string& buttonText,
                               std::optional<std::pair<float, float>> titlePos) {
  // The view is looked up again after opening, because the popup is what takes the values; if
  // opening made no view, they are dropped.
  if (!getView("petUpView")) core::UI::instance().open("petUpView");
  if (auto* popup = dynamic_cast<PetUpPopup*>(getView("petUpView")))
    popup->updateInfo(modelId, nameImage, buttonText, titlePos);
}

// ---------------------------------------------------------------- skins

bool PetController::petIsOnHuanHua(int64_t type) const {
  // The test for a positive type keeps 0, which stands for no skin, from matching a player whose
  // petSkin is 0.
  return type > 0 && MainPlayData::instance().attr("petSkin").asInt() == type;
}

std::pair<int64_t, int64_t> PetController::getPetAndRoleAttrId(int64_t type) const {
  const Value row = model().getPetSKinConf(type);
  const int64_t job = MainPlayData::instance().getPlayerJob().asInt();
  // The owner's set is shifted by 10000 per job while the pet's is used as it stands:
  // owner_attr_id 25 with job 2 gives 20025.
  return {intOf(row, "pet_attr_id"), intOf(row, "owner_attr_id") + 10000 * job};
}

// ---------------------------------------------------------------- badges

bool PetController::checkRed() const {
  // More than a query: past this line each call also adds or removes the main screen's tip. A pet
  // not yet activated returns before the tip is touched.
  if (model().getPetLevel() == 0) return false;
  const bool callable = !isAcitive() && !mapForbidsPets();
  // The main screen's pet tip stands while the pet can be called out.
  if (HudController* hud = HudController::instance()) {
    const HudDefine::TipIcon& tip = HudDefine::ChatViewTips().at("pet");
    if (callable)
      hud->addMainTipIcon(tip);
    else
      hud->removeMainTipIcon(tip);
  }
  return callable;
}

bool PetController::checkRed3(int passive) const {
  // The range test must come first, since passive - 1 indexes an array of three. A passive already
  // active is not lit.
  if (passive < 1 || passive > 3 || model().getPetSkillInfo()[passive - 1] > 0) return false;
  const Value row = ConfigManager::getConfig("PetMagicData", Value(int64_t{passive}));
  // Starts false and can only be raised by the VIP test, so a row without req_vip stays dark,
  // while an absent money_req or req_num just skips its test. VIP 3 reached with 4 of 5 items in
  // the bag turns true, then false.
  bool ok = false;
  if (intOf(row, "req_vip", -1) >= 0) ok = MainPlayData::instance().getVip() >= intOf(row, "req_vip");
  if (ok && intOf(row, "money_req", -1) >= 0)
    ok = MainPlayData::instance().getGold() >= static_cast<double>(intOf(row, "money_req"));
  if (ok && intOf(row, "req_num", -1) >= 0) ok = BagController::countInBag(intOf(row, "req_item")) >= intOf(row, "req_num");
  return ok;
}

bool PetController::checkPetSwalloerRed() const {
  // Skin types count from 1 up to and including skinTypeCount. Swallowing is asked about only when
  // no skin can be activated.
  for (int64_t t = 1; t <= model().skinTypeCount(); ++t)
    if (model().petIsCanAct(t)) return true;
  return model().swallowRed();
}

bool PetController::checkPetJinJieRed() const {
  for (int64_t t = 1; t <= model().skinTypeCount(); ++t)
    if (model().petIsCanUpLv(t)) return true;
  return false;
}

bool PetController::checkChapterRed(int64_t chapter) const {
  // A cost of 0 means the chapter has nothing left to raise; without the cost > 0 test its badge
  // would light for any amount of money.
  const int64_t cost = model().getChapterUpCost(chapter);
  return std::get<0>(model().checkChapterOpen(chapter)) && cost > 0 &&
         MainPlayData::instance().getMoney() >= static_cast<double>(cost);
}

bool PetController::checkShowLingRed() const {
  if (!checkSLOpen().first) return false;
  for (int64_t c = 1; c <= PetConst::SLChapters; ++c)
    if (checkChapterRed(c)) return true;
  return false;
}

std::pair<bool, std::string> PetController::checkSLOpen() {
  // The first failed condition supplies the text, so reincarnation 17 with a tier 9 pet hears
  // about reincarnation alone. Without a controller the pet counts as level 0.
  if (MainPlayData::instance().getmetemLevel() < 18) return {false, "18转开启兽灵系统"};
  PetController* c = instance();
  const int64_t level = c ? c->model().getPetLevel() : 0;
  if (PetConst::petTierRaw(level) < 10) return {false, "10阶宠物开启兽灵系统"};
  return {true, ""};
}

// ---------------------------------------------------------------- scene pets

std::string PetController::getShouHunPreName(int64_t ownerId) {
  // Scene objects may ask before the feature is made, so this goes through modelOrNull and answers
  // with an empty prefix where model() would raise.
  PetController* c = instance();
  PetModel* m = c ? c->modelOrNull() : nullptr;
  return m ? m->getShouHunPreName(ownerId) : "";
}

std::string PetController::getPlayerPetName(int64_t ownerId, const std::string& name) {
  PetController* c = instance();
  PetModel* m = c ? c->modelOrNull() : nullptr;
  return m ? m->getPlayerPetName(ownerId, name) : name;
}

void PetController::destroyPet(int64_t petId, int64_t) {
  PetController* c = instance();
  // Other players' pets leave the scene too, and their ids are ignored. The zero test stops an id
  // of 0 from matching roleId_ while no pet is out.
  if (!c || petId == 0 || petId != c->roleId_) return;
  c->roleId_ = 0;
  c->petMode_ = 0;
  c->refreshPage(true, false);
}

namespace {
// The pet's badges are asked only while their feature is open: the pet (300),
// its skins (303), its beast spirits (304).
std::optional<bool> petBadge(const std::function<bool(const PetController&)>& f, int64_t feature = PetConst::PetSys) {
  // Three answers: nothing without a controller, false while the feature is closed, otherwise the
  // check's own result.
  PetController* c = PetController::instance();
  if (!c) return std::nullopt;
  if (!TransportUtil::instance().is_open_sys(Value(feature))) return false;
  return f(*c);
}
}  // namespace
// The guide's row of the pet's call-out: nothing while the pet is closed.
CLIENT_RED_DOT_CHECK("check_pet_1", []() -> std::optional<bool> {
  // Not routed through petBadge, which answers false for a closed feature where this row needs no
  // answer at all.
  if (!TransportUtil::instance().is_open_sys(Value(PetConst::PetSys))) return std::nullopt;
  PetController* c = PetController::instance();
  if (!c) return std::nullopt;
  return c->checkRed();
});
// The pet tab: the pet can be called out, or a passive activated.
CLIENT_RED_DOT_CHECK("checkPet", [] {
  // checkRed stands first because || stops at the first true: placed later, it could be skipped
  // and the main screen's tip left stale.
  return petBadge([](const PetController& c) { return c.checkRed() || c.checkRed3(1) || c.checkRed3(2) || c.checkRed3(3); });
});
CLIENT_RED_DOT_CHECK("check_pet_2", [] { return petBadge([](const PetController& c) { return c.checkRed2(); }); });
CLIENT_RED_DOT_CHECK("checkYingHun", [] {
  return petBadge([](const PetController& c) { return c.checkYinHunRed(); }, PetConst::PetSoulBadgeSys);
});
CLIENT_RED_DOT_CHECK("checkPetPassive1", [] { return petBadge([](const PetController& c) { return c.checkRed3(1); }); });
CLIENT_RED_DOT_CHECK("checkPetPassive2", [] { return petBadge([](const PetController& c) { return c.checkRed3(2); }); });
CLIENT_RED_DOT_CHECK("checkPetPassive3", [] { return petBadge([](const PetController& c) { return c.checkRed3(3); }); });
CLIENT_RED_DOT_CHECK("checkPetHuanHua", [] {
  return petBadge([](const PetController& c) { return c.checkPetHuanHua(); }, PetConst::PetSkinSys);
});
CLIENT_RED_DOT_CHECK("checkPetSwallowLevel", [] {
  // Swallowing alone, for its own badge; checkPetHuanHua above also covers activation and tiers.
  return petBadge([](const PetController& c) { return c.model().swallowRed(); }, PetConst::PetSkinSys);
});
CLIENT_RED_DOT_CHECK("checkShowLingRed", [] {
  return petBadge([](const PetController& c) { return c.checkShowLingRed(); }, PetConst::PetSpiritSys);
});

}  // namespace game
