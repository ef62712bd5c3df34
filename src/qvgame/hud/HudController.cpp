/*
 * Runs the heads-up display: it opens the main screen, creates the sub-views inside it, and passes
 * server messages, global events and calls from other features on to the model, the PK list and
 * the views. Task messages go into HudModel first, and the hooks set by installModelHooks() carry
 * its reactions back to the panels, the sounds and the AI. The sub-views exist once
 * onEnterGameEndUI() has built the screen, so code that reaches for one tests for null. Delayed
 * tasks, badge timers and NPC marks are kept here until dtor() clears them.
 */
#include "qvgame/hud/HudController.h"

#include "qvgame/hud/HudHooks.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <regex>

#include "core/utils/Math.h"
#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "config/TaskDungeonBossData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/View.h"
#include "core/base/EventBus.h"
#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Common.h"
#include "core/sdk/SdkUtil.h"
#include "core/utils/WebUtil.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/model/BagModel.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/view/getInviteCode.h"
#include "qvgame/hud/view/HudMainNew.h"
#include "qvgame/hud/view/HudMainNewBase.h"
#include "qvgame/hud/view/HudMainTaskView.h"
#include "qvgame/hud/view/hudChatTextField.h"
#include "qvgame/hud/view/HudSubViewApi.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/hud/view/hudMenueView.h"
#include "qvgame/global/model/constData/LegendSkillConst.h"
#include "platform/qv/Actions.h"
#include "platform/qv/Widget.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/hud/view/SceneUIRootView.h"
#include "qvgame/hud/view/hudrSystem.h"
#include "qvgame/hud/view/startGame.h"
#include "qvgame/hud/view/pkListView.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/scene_objects/NpcSo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::Hud, {.dic = "hud",
                                       .ctrl = "HudController",
                                       .model = "HudModel",
                                       .protocol = std::vector<int64_t>{151, 152, 153, 154, 155, 156, 157, 158, 212, 290, 292}});
CLIENT_REGISTER_CONTROLLER("qvgame.hud.HudController", HudController);

namespace {
using core::Value;
using namespace HudDefine;
namespace MT = GameConsts::MODULE_TYPE;

constexpr int64_t kSkillBox = core::UIUtil::SKILL_BOX;
constexpr int64_t kBagBox = core::UIUtil::BAG_BOX;

// checkViewOpend() answers true for these names until onUIShow() has seen the view once; dtor()
// sets them back to true.
const char* const kViewRedNames[] = {"firstCharge",    "MeiRiChongZhi", "OpenServerActView", "tequanYK",
                                     "tequanVIPLB",    "xunbao_cj_view", "xianshiview_sz",   "newMysteralStore",
                                     "VipService",     "ActTypeJXFK",    "xunbao_chuanshi"};

// The sub-views: field name, container of the main skin, closed at once.
struct SubPlace {
  const char* field;
  const char* widget;
  bool closed;
};
// showSub() closes the two entries marked true right after creating them, so the target heads stay
// out of sight until a target is chosen. closeMain() destroys the sub-views in this order.
constexpr SubPlace kSubViews[] = {
    {"HudJoystickView", "joystick_view", false}, {"HudSkillView", "skill_view", false},
    {"HudHeadView", "head_view", false},         {"HudMapView", "map_view", false},
    {"HudChatView", "chat_view", false},         {"HudExpView", "exp_view", false},
    {"HudMonsterHeadView", "monsterHead", true}, {"HudOtherHeadView", "playerHead_view", true},
};

// The list is read under the keys 1 to size(), while the result starts at index 0.
std::vector<int64_t> uints(const Value& list) {
  std::vector<int64_t> out;
  for (size_t i = 1; i <= list.size(); ++i) out.push_back(list.get(static_cast<int64_t>(i)).asInt());
  return out;
}

std::string text(const Value& v) { return v.isString() ? v.asString() : v.isNil() ? std::string() : v.toText(); }

// Replaces the first "%d" and leaves the rest: "%d天后开放" with 3 gives "3天后开放". A text without "%d"
// comes back unchanged.
std::string format1(const std::string& f, int64_t n) {
  size_t at = f.find("%d");
  return at == std::string::npos ? f : f.substr(0, at) + std::to_string(n) + f.substr(at + 2);
}

// Packs the server time's calendar day, in the device's time zone, into one number that can be
// compared for equality: the fifth day of the third month of year Y gives Y * 10000 + 305. tm
// counts years from 1900 and months from 0, hence the two additions.
int64_t todayStamp() {
  const std::time_t t = static_cast<std::time_t>(GameData::instance().getCurServerTime());
  std::tm tm{};
  localtime_r(&t, &tm);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

Value moduleInts(int64_t type) { return MainPlayData::instance().getModuleInfo(type).get("IntValues"); }

// The red-name remover of the jail keeper.
constexpr int64_t kRedNameRemover = 5023017;

// A name without a UI row counts as not showing money.
bool uiRowShowsMoney(const std::string& name) {
  const core::UIRow* row = core::UIDefine::instance().row(name);
  return row && row->showMoney;
}
}  // namespace

// A second button for a feature whose badge row another button holds (a row
// lights one widget) takes a row of its own that answers whether that row lights.
namespace {
// Reads the count stored in the other row and does not run that row's check, so the answer is as
// fresh as that count. A missing row counts as unlit.
bool badgeLit(int64_t id) {
  const core::RedDotManager::Row* row = core::RedDotManager::instance().row(id);
  return row && row->redCount > 0;
}
}  // namespace
CLIENT_RED_DOT_CHECK("check_welfare_group", [] { return badgeLit(23); });
CLIENT_RED_DOT_CHECK("check_guild_group", [] { return badgeLit(25); });
// The merged menu's icons light with their features' badges, whose rows other
// buttons hold: each icon takes a row of its own (its feature's badge id plus
// the menu's base) that answers whether the feature's row lights.
CLIENT_RED_DOT_CHECK("check_menu_badge_21", [] { return badgeLit(21); });
CLIENT_RED_DOT_CHECK("check_menu_badge_23", [] { return badgeLit(23); });
// The hub's button of a cross server, which shows only there.
CLIENT_RED_DOT_CHECK("checkCSHubBtn", [] {
  const HudController* hud = HudController::instance();
  // instance() can give null, which counts as unlit; the order of the tests keeps checkCSBtn()
  // from being called on it.
  return hud && GameData::instance().isKuaFu() && hud->checkCSBtn();
});

// One table of callbacks for the whole program, created on the first call. A slot may be empty, so
// a caller has to test it and provide its own fallback.
HudController::Services& HudController::services() {
  static Services s;
  return s;
}

// An installed service decides alone. Otherwise the two guild ids are compared, where 0 means no
// guild: two players without a guild are not members of the same one.
bool HudController::isGuildMember(int64_t id) {
  if (services().isGuildMember) return services().isGuildMember(id);
  SceneModel* model = SceneModel::current();
  auto vo = model ? model->getPlayer(id) : nullptr;
  auto main = model ? model->getMainPlayer() : nullptr;
  if (!vo || !main) return false;
  const int64_t mine = main->getGuildId().value_or(0);
  return mine != 0 && vo->getGuildId().value_or(0) == mine;
}

HudController* HudController::instance() { return Globals::instance().as<HudController>("HudController"); }

void HudController::ctor(int) {
  for (const char* n : kViewRedNames) viewRedNames_[n] = true;
  bindSocketHandler("task_info", [this](const core::NetMessage& m) { task_info(m); });
  bindSocketHandler("task_talk", &HudController::task_talk);
  bindSocketHandler("task_talk_txt", &HudController::task_talk_txt);
  bindSocketHandler("task_event", &HudController::task_event);
  bindSocketHandler("task_talk_end", &HudController::task_talk_end);
  bindSocketHandler("task_end", &HudController::task_end);
  bindSocketHandler("exp_task_info", &HudController::exp_task_info);
  bindSocketHandler("finish_zx_id", &HudController::finish_zx_id);
  bindSocketHandler("short_cuts", &HudController::short_cuts);
  bindSocketHandler("pk_mode", &HudController::pk_mode);
  bindSocketHandler("request_invitecode_reslut", &HudController::request_invitecode_reslut);
}

void HudController::init() {
  BaseController::init();
  cd_ = 0;
  installModelHooks();
  // The PK list asks its questions through these callbacks. The monster head and the list window
  // are looked up at the time of the call, because they can be closed or destroyed in between;
  // without a head the owner is 0.
  pk_.sources.isTeamMember = [](int64_t id) { return isTeamMember(id); };
  pk_.sources.isGuildMember = [](int64_t id) { return isGuildMember(id); };
  pk_.sources.monsterHeadOwner = [this]() -> int64_t {
    auto* head = sub<HudTargetHeadApi>("HudMonsterHeadView");
    return head ? head->getBelongId() : 0;
  };
  pk_.sources.refreshView = [this] {
    if (auto* list = dynamic_cast<pkListView*>(getView("pkListView"))) list->updateAllPkItems();
  };
}

// Raises when the model is missing, so the message handlers can use the reference directly. Code
// that may run without a model, such as installModelHooks() and getTaskById(), does its own cast.
HudModel& HudController::model() {
  auto* m = dynamic_cast<HudModel*>(getModel());
  if (!m) platform::raise("the HUD model is missing");
  return *m;
}

// Through these hooks the model reaches the views, the sounds and the AI. Some of them capture
// this, so the controller has to outlive the model's use of them.
void HudController::installModelHooks() {
  auto* m = dynamic_cast<HudModel*>(getModel());
  if (!m) return;
  auto& h = m->hooks;
  h.playerLevel = [] { return MainPlayData::instance().getLevel(); };
  h.updateTask = [this](int64_t, const TaskEntry& e) { updateTask(e); };
  // Goes through the controller's own method, which may hold the task back by level before the
  // state reaches the model again.
  h.setKeyJieData = [this](int64_t id, int state) { setKeyJieData(id, state); };
  h.removeKeJie = [this](int64_t id) { _removeKeJie(id); };
  h.npcMark = [this](int64_t npc, int mark) {
    // Stored as well as shown, so npcMark() can answer for an NPC that is not on the map.
    npcMarks_[npc] = mark;
    // The NPC on the map shows it over its head.
    if (scene::NpcSo* so = scene::NpcSo::find(npc)) so->upadteQuestionMarkImg(mark);
  };
  h.showEffect = [](int64_t id, double arg) { TipController::instance().showEffect(id, arg); };
  h.playSound = [](int64_t id) {
    if (MainPlayData::instance().playUIEffect) MainPlayData::instance().playUIEffect(id);
  };
  // Without an AI service the player counts as idle.
  h.aiIdle = [] { return !services().aiIdle || services().aiIdle(); };
  h.aiRunTask = [](int64_t id) {
    // The start screen starts the run itself when the player taps its button.
    if (core::UI::instance().isOpened(startGame::kUIName)) return;
    if (services().aiRunTask) services().aiRunTask(id);
  };
  h.aiDropTask = [](int64_t id) {
    if (services().aiDropTask) services().aiDropTask(id);
  };
  // The step number from the model is ignored; the first-task step is what gets reported.
  h.loginStep = [](int) { core::WebUtil::uploadLoginStep(GameConsts::LOGIN_STEP_TASK_FIRST); };
  h.serverNow = [] { return GameData::instance().getCurServerTime(); };
  h.taskReached = [](int64_t kind, int64_t id) {
    HudHooks::dailyTaskReached()(kind, id);
  };
}

void HudController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::EnterGameEndUI, &HudController::onEnterGameEndUI);
  addGlobalEventHandler(core::Event::UIShow, &HudController::onUIShow);
  addGlobalEventHandler(core::Event::UIHide, &HudController::onUIHide);
  addGlobalEventHandler(core::Event::ModuleInfoChange, &HudController::onModuleInfo);
  addGlobalEventHandler(core::Event::PlayerDataUpdate, &HudController::onPlayerDataUpdate);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &HudController::onOtherDay);
  addGlobalEventHandler(core::Event::NPCClicked, &HudController::onNpcClicked);
  addGlobalEventHandler(core::Event::MainPlayerSkillUpdate, &HudController::onSkillUpdateHandler);
  addGlobalEventHandler(core::Event::RemoveEntity, &HudController::onRemoveEntity);
  addGlobalEventHandler(core::Event::AttackerUpdate, &HudController::onAttackerUpdate);
  addGlobalEventHandler(core::Event::UpdateTeam_BreakUp, &HudController::onTeamChange);
  addGlobalEventHandler(core::Event::UpdateTeam_MemberLeave, &HudController::onTeamChange);
  addGlobalEventHandler(core::Event::UpdateTeam_MemberEnter, &HudController::onTeamChange);
  addGlobalEventHandler(core::Event::SafeChange, &HudController::onSafeChange);
  addGlobalEventHandler(core::Event::BOSSDIE, &HudController::onBossDie);
  addGlobalEventHandler(core::Event::MainPlayerCampChange, &HudController::onCampChange);
  addGlobalEventHandler(core::Event::MainPlayerTargetChange, &HudController::onMainPlayerTargetChange);
}

void HudController::dtor() {
  clearSceneUI();
  // The handle is set back to kNoTimer as well, so that a later openMoneyView() does not pass on
  // the handle of a removed timer.
  core::TimerManager::instance().removeTimer(moneyTimer_);
  moneyTimer_ = core::kNoTimer;
  delayTask_.clear();
  checkReds_.clear();
  pk_.reset();
  isCSClick_ = true;
  cd_ = 0;
  taskViewState_ = true;
  for (const char* n : kViewRedNames) viewRedNames_[n] = true;
  npcMarks_.clear();
  targetId_ = 0;
  playerVo_.reset();
  monsterVo_.reset();
  caiJiSeconds_ = 0;
  // The model's own reset comes from the model manager.
}

HudMainNew* HudController::mainView() const { return dynamic_cast<HudMainNew*>(getView("HudMainNew")); }

// ------------------------------------------------------------ the main screen

void HudController::onEnterGameEndUI(const Value&) {
  HudModel& m = model();
  // The entry event can come again while the screen stands; the flag in the model keeps it from
  // being built twice.
  if (m.getHudViewCreate()) return;
  // Set before the opening, so the same event raised while the view opens already finds it set.
  m.setHudViewCreate(true);
  core::UI::instance().open("HudMainNew");
  if (!mainView()) {
    // The view manager refused: the next entry tries again.
    m.setHudViewCreate(false);
    return;
  }
  // The sub-views are placed in containers of the main view's skin, so they come after the opening
  // has succeeded.
  showJoystick();
  showSkill();
  showTask();
  showHead();
  showMap();
  showChat();
  showExp();
  showSystem();
  initMonsterHead();
  initPlayerHead();
  // Above level 1 the entry step is reported, at level 1 the start screen opens, and a level of 0
  // leads to neither.
  const int64_t level = MainPlayData::instance().getLevel();
  if (level > 1)
    core::WebUtil::uploadLoginStep(GameConsts::LOGIN_STEP_ENTER_GAME);
  else if (level == 1)
    showStart();
  // The answer arrives in onModuleInfo(), which stores the first-skill record and then fills the
  // shortcut bar by it.
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_FIRSRT_SKILL);
}

// Creates the sub-view on the first call and keeps it in subViews_; a further call with close
// false changes nothing. With close true the sub-view is destroyed, even if this same call has
// just created it.
void HudController::showSub(const std::string& field, const std::string& widget, bool close) {
  if (!subViews_.count(field)) {
    HudMainNew* win = mainView();
    qv::Widget* container = win ? win->widget(widget) : nullptr;
    // Nothing has been stored at this point, so a later call can try again once the container
    // exists.
    if (!container) return;
    // A field without a registered factory gets a plain HudMainNewBase, so subView() still finds
    // an object under that name.
    const HudMainNewBase::Factory* make = HudMainNewBase::factory(field);
    std::shared_ptr<HudMainNewBase> v = make ? (*make)() : core::create<HudMainNewBase>();
    v->initUI(*this, container);
    for (const SubPlace& p : kSubViews)
      if (field == p.field && p.closed) v->close();
    // Stored last: while initUI() and close() run, subView() does not find the new object yet.
    subViews_[field] = v;
  }
  if (close) destroySub(field);
}

void HudController::destroySub(const std::string& field) {
  auto it = subViews_.find(field);
  if (it == subViews_.end()) return;
  // This copy keeps the object alive after it has left the map. Erasing comes first, so a lookup
  // made from inside destroy() no longer finds it.
  std::shared_ptr<HudMainNewBase> v = it->second;
  subViews_.erase(it);
  v->destroy();
}

HudMainNewBase* HudController::subView(const std::string& field) const {
  auto it = subViews_.find(field);
  return it == subViews_.end() ? nullptr : it->second.get();
}

// Gives null both when the sub-view does not exist and when it does not offer T, so one test
// covers the two cases.
template <class T>
T* HudController::sub(const std::string& field) const {
  return dynamic_cast<T*>(subView(field));
}

void HudController::closeMain() {
  for (const SubPlace& p : kSubViews) destroySub(p.field);
}

namespace {
// Windows of the HUD whose views are not part of this client yet have no row.
bool hasRow(const std::string& uiName) { return core::UIDefine::instance().row(uiName) != nullptr; }
}  // namespace

// Opens a window with the main view as its parent. A name without a UI row and a window that is
// already shown are skipped, so callers may ask repeatedly.
void HudController::openChild(const std::string& uiName) {
  if (!hasRow(uiName) || core::UI::instance().isOpened(uiName)) return;
  HudMainNew* win = mainView();
  core::UI::instance().open(uiName, win);
}

void HudController::showTask() { openChild("HudTaskView"); }
void HudController::showSystem() { openChild("hudrSystem"); }

// False during the store review, when the start screen is held back. Otherwise true, even if the
// screen was open already or has no UI row.
bool HudController::showStart() {
  if (core::sdk::SdkUtil::isShenHe()) return false;
  if (hasRow("startGame") && !core::UI::instance().isOpened("startGame")) core::UI::instance().open("startGame");
  return true;
}

// With a delay of 0 the opening is left to the timer manager instead of being done here.
// closeMoneyView() uses the same handle, so the two requests share one timer slot.
void HudController::openMoneyView() {
  moneyTimer_ = core::TimerManager::instance().safeDelayToTime(
      moneyTimer_, [](double) { core::UI::instance().open("baseMoneyView"); }, 0);
}

void HudController::closeMoneyView() {
  moneyTimer_ = core::TimerManager::instance().safeDelayToTime(
      moneyTimer_, [](double) { core::UI::instance().close("baseMoneyView"); }, 0);
}

// Clones the named template of the scene root view onto its layer and returns the copy together
// with the templates container. The result is empty when the root view, the layer or the template
// is missing. The copy is held in sceneUIs_ until removeSceneUI() or clearSceneUI() destroys it.
HudController::SceneUI HudController::createSceneUI(const std::string& templateName) {
  initSceneUI();
  auto* root = dynamic_cast<SceneUIRootView*>(core::UI::instance().getOpenedUI(SceneUIRootView::kUIName));
  if (!root) return {};
  qv::Widget* templates = root->templates();
  qv::Widget* layer = root->layer();
  qv::Widget* templ = templates ? templates->getChild(templateName) : nullptr;
  if (!templ || !layer) return {};
  qv::Widget* clone = templ->clone(templateName);
  clone->setVisible(true);
  clone->setPosition(0, 0);
  layer->addChildWidget(clone);
  sceneUIs_.emplace_back(clone);
  return {clone, templates};
}

void HudController::initSceneUI() {
  auto& ui = core::UI::instance();
  if (!ui.isOpened(SceneUIRootView::kUIName)) ui.open(SceneUIRootView::kUIName);
}

void HudController::clearSceneUI() {
  // The list is swapped out first, so a destroy() that leads back into removeSceneUI() finds the
  // member empty and cannot change the vector being walked.
  std::vector<engine::RefPtr<engine::Ref>> made;
  made.swap(sceneUIs_);
  for (auto& w : made) static_cast<qv::Widget*>(w.get())->destroy();
}

void HudController::setRootUIPosition(double x, double y) {
  initSceneUI();
  auto* root = dynamic_cast<SceneUIRootView*>(core::UI::instance().getOpenedUI(SceneUIRootView::kUIName));
  // The position is multiplied by the scene's scale, or by 1 without a service: at 0.5 the point
  // (200, 100) becomes (100, 50).
  const double s = services().sceneScale ? services().sceneScale() : 1.0;
  if (root) root->setPosition(x * s, y * s);
}

void HudController::removeSceneUI(qv::Widget* clone) {
  if (!clone) return;
  // erase_if() drops the list's reference. This extra one keeps the widget alive until destroy()
  // has been called on it.
  engine::RefPtr<qv::Widget> keep(clone);
  engine::Ref* held = clone;
  std::erase_if(sceneUIs_, [held](const engine::RefPtr<engine::Ref>& w) { return w.get() == held; });
  clone->destroy();
}

void HudController::fadeMain(bool out) {
  HudMainNew* win = mainView();
  if (!win) return;
  if (out)
    win->fadeOut(0.01);
  else
    win->fadeIn(0.01);
}

// A forced hiding outranks the automatic fades: while hideUI_ is true, onUIShow() and onUIHide()
// return at once. That also means a view shown during this time keeps its mark in viewRedNames_.
void HudController::HideOrShowUI(bool hide) {
  hideUI_ = hide;
  fadeMain(hide);
}

namespace {
// The UI events may carry a plain name, a view object or a record with a name field; they are
// tried in this order.
std::string viewName(const Value& e) {
  if (e.isString()) return e.asString();
  if (auto v = e.as<core::View>()) return v->getName();
  return text(e.get("name"));
}
}  // namespace

void HudController::onUIShow(const Value& e) {
  if (hideUI_.value_or(false)) return;
  const std::string name = viewName(e);
  // A window whose UI row shows the money bar takes the main screen's place: the HUD fades out
  // here and comes back in onUIHide().
  if (uiRowShowsMoney(name) && mainView()) fadeMain(true);
  if (auto it = viewRedNames_.find(name); it != viewRedNames_.end()) it->second = false;
}

void HudController::onUIHide(const Value& e) {
  if (hideUI_.value_or(false)) return;
  if (uiRowShowsMoney(viewName(e)) && mainView()) fadeMain(false);
}

// True for a listed view that has not been shown yet. An unlisted name answers false.
bool HudController::checkViewOpend(const std::string& uiName) const {
  auto it = viewRedNames_.find(uiName);
  return it != viewRedNames_.end() && it->second;
}

void HudController::checkOpen() {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->checkOpen();
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->showPayIcon();
  // The arrow is placed again from the stored request, because its button may have gone or may
  // show another feature after the check.
  placeMainUIArrow();
}

void HudController::showMainUIArrow(const core::Value& request) {
  // Kept because checkOpen() places the arrow again later from the same fields.
  mainArrowRequest_ = request;
  placeMainUIArrow();
}

void HudController::placeMainUIArrow() {
  const core::Value& r = mainArrowRequest_;
  auto* map = sub<HudMapViewApi>("HudMapView");
  // The button stays null when the request does not ask for showing, when there is no map view, or
  // when the map view has no such button. These cases end in the same removal below.
  qv::Widget* btn = r.get("isShow").asBool() && map ? map->getBtnNodeById(static_cast<int>(r.get("btnModuleId").asInt())) : nullptr;
  qv::Widget* arrow = mainArrow_.get();
  // The arrow leaves a button that no longer asks for it (or that shows another feature now).
  if (arrow && (!btn || arrow->getParent() != btn)) {
    arrow->stopAllActions();
    arrow->destroy();
    arrow = nullptr;
    mainArrow_.reset();
  }
  if (!btn) return;
  if (!arrow) {
    arrow = qv::WidgetManager::getSingleton().createWidget("Picturebox", kMainArrowName);
    arrow->setPicture("guide_arrow_up.png");
    arrow->setSize(60, 80);
    arrow->setOrder(1000);
    btn->addChildWidget(arrow);
    mainArrow_ = arrow;
  }
  const bool vertical = r.get("moveDir").asInt() == 1;
  arrow->setPosition(btn->getWidth() / 2 + static_cast<float>(r.get("offx").asNumber()),
                     btn->getHeight() / 2 + static_cast<float>(r.get("offy").asNumber()));
  // A steady bob toward the button and back, 1.3 s a cycle.
  arrow->stopAllActions();
  // Four moves of 0.3 s and two pauses of 0.05 s make the 1.3 s cycle. The offsets 10, -10, -10
  // and 10 add up to 0, so the arrow does not drift however long it runs.
  auto by = [vertical](float d) -> qv::ActionPtr { return qv::MoveBy::create(0.3f, vertical ? 0 : d, vertical ? d : 0); };
  arrow->runAction(qv::RepeatForever::create(qv::Sequence::create(
      {by(10), qv::DelayTime::create(0.05f), by(-10), by(-10), qv::DelayTime::create(0.05f), by(10)})));
}

int HudController::getuiFPS() const {
  HudMainNew* win = mainView();
  return win ? win->getFPS() : 0;
}

void HudController::onModuleInfo(const Value& record) {
  const int64_t type = record.get("type").asInt();
  if (type == MT::MODULE_TYPE_FIRSRT_SKILL) {
    // The record goes in before initShortCustSkill(), which decides by it whether a skill is new
    // and has to be offered to the player.
    model().setFirstSkill(moduleInts(type));
    initShortCustSkill();
  } else if (type == MT::MODULE_TYPE_ONLINE_TIME) {
    Value ints = moduleInts(type);
    model().setOnLineTime(ints.get(10).asNumber(0), ints.get(11).asNumber(0));
  }
}

void HudController::onPlayerDataUpdate(const Value& e) {
  if (e.get("key").asInt() != AttributeConsts::_ROLEATTRIB_LEVEL) return;
  const int64_t oldLevel = e.get("oldvalue").asInt(), level = e.get("value").asInt();
  TipController::instance().showLevelChangge(oldLevel, level);
  // Releases the tasks setKeyJieData() held back: one with a gate of 70 stays at level 69 and goes
  // out at 70. They are collected first, because erasing from delayTask_ inside the loop over it
  // would invalidate the loop's iterator.
  if (level >= 60) {
    std::vector<std::pair<int64_t, int>> released;
    for (const auto& [id, state] : delayTask_) {
      if (HudHooks::trackerHoldLevel()(id) <= level) released.emplace_back(id, state);
    }
    for (const auto& [id, state] : released) {
      delayTask_.erase(id);
      // Calls the model directly, since the gate has just been tested and the controller's own
      // method would test it again.
      model().setKeyJieData(id, state);
    }
  }
  if (level >= 100) setHCJ();
}

void HudController::onOtherDay(const Value&) {
  checkOpen();
  isCSClick_ = true;
}

// ------------------------------------------------------------ task messages

void HudController::task_info(const core::NetMessage& m) {
  TaskRecord r;
  r.taskid = m.get("taskid").asInt();
  r.flag = m.get("flag").asInt();
  r.begin_time = m.get("begin_time").asInt();
  r.finish_times = m.get("finish_times").asInt();
  r.finish_time = m.get("finish_time").asInt();
  r.day_max_times = m.get("day_max_times").asInt();
  r.finish_vip_times = m.get("finish_vip_times").asInt();
  r.expire_time = m.get("expire_time").asInt();
  r.target_data = uints(m.get("target_data"));
  model().setTaskData(r);
}

// Handles a talk the server opened at an NPC. If the task is not tracked and the NPC has a
// function row, a client row opens its window and ends the handling, while another row runs its
// function when isShowView() allows it. In the remaining cases, and after such a function, the
// talk goes on into the model.
void HudController::task_talk(const core::NetMessage& m) {
  const int64_t npcid = m.get("npcid").asInt(), taskid = m.get("taskid").asInt();
  if (core::sdk::SdkUtil::isShenHe() && npcid == 10333) return;
  if (!model().getTaskById(taskid)) {
    if (const NpcFuncData* row = npcFunction(npcid)) {
      if (row->client) {
        if (services().openNpcWindow) services().openNpcWindow(row->viewName, npcid);
        return;
      }
      if (isShowView(*row)) showNpcFunction(npcid, *row);
    }
  }
  // Reached after a function was run as well. The jail keeper's exit button depends on the model,
  // because it sends the first of the model's current events.
  model().task_talk(npcid, taskid, text(m.get("taskname")));
}

// The jail keeper: out at a PK value below 1000; the other button uses a
// PK-lowering potion, or offers to buy the ones that clear the red name.
void HudController::showJailKeeper() {
  const int64_t pk = MainPlayData::instance().getPkValue();
  const int64_t held = BagController::countInBag(kRedNameRemover);
  TipController::NpcTip tip;
  tip.title = "监狱看守";
  tip.des1 = core::Common::lang(167);
  // The value turns red from 1000 on, the same border the exit button uses. The item name is
  // escaped because the text is read as markup, where an angle bracket in a name would be taken
  // for a tag.
  tip.des2 = "<font color='#d08d4c'>我的pk值：<font color=" + std::string(pk >= 1000 ? "#ff0000" : "#00ff00") + ">" +
             std::to_string(pk) + "</font><br/>" + core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(kRedNameRemover))) +
             "：<font color=" + std::string(held == 0 ? "#ff0000" : "#00ff00") + ">" + std::to_string(held) + "</font></font>";
  tip.showDes2 = true;
  tip.right_btnTxt = "离开监狱";
  // The exit button judges by the PK value captured when the dialogue was built, while
  // usePkPotion() reads the current one when it is pressed.
  tip.right_callFucn = [this, pk] {
    if (pk < 1000)
      send_task_event(1);
    else
      TipController::instance().showTip("您暂时不能离开监狱");
  };
  tip.left_btnTxt = "消除红名";
  tip.left_callFucn = [] { usePkPotion(); };
  TipController::instance().showNpcTip(tip);
}

void HudController::usePkPotion() {
  const int64_t pk = MainPlayData::instance().getPkValue();
  BagController* bag = BagController::instance();
  // At 0 there is nothing to clear: no use, and no purchase of none.
  if (pk <= 0) {
    TipController::instance().showTip("您的pk值已为0");
    return;
  }
  // Without a bag controller the list is empty, which leads to the purchase offer just as an empty
  // bag does.
  const std::vector<int64_t> held = bag ? bag->getItemsById(kRedNameRemover) : std::vector<int64_t>{};
  if (held.empty()) {
    // The amount offered is worked out from the current PK value, so the player is asked to buy as
    // many as clearing it takes.
    TipController::instance().showQuickBuyTips(kRedNameRemover, static_cast<int>(MainPlayData::pkPotionsToClear(pk)));
    return;
  }
  core::Network::instance().sendMsg("use_item", {Value(held.front()), Value(int64_t{0}), Value(int64_t{0})});
}

// Runs the function of an NPC after isShowView() has let it through. Cases that return are
// finished; those that break fall to the end, where a link in the row wins over its window name.
void HudController::showNpcFunction(int64_t npcid, const NpcFuncData& row) {
  auto& tips = TipController::instance();
  const int64_t level = MainPlayData::instance().getLevel();
  auto open = [&](const std::string& view) {
    if (services().openNpcWindow) services().openNpcWindow(view, npcid);
  };
  switch (npcid) {
    case 10205:
      if (level >= row.showLv) TransportUtil::instance().split_event_by_str("@use,3,1504,4");
      return;
    case 10311:
      if (level >= row.showLv) TransportUtil::instance().split_event_by_str("@use,3,1500,2");
      return;
    case 14902: {
      const int64_t day = GameData::instance().getServerStartDay();
      // On day 5 the tip names 8 - 5 = 3 days to wait; from day 8 on the window opens.
      if (day < 8) {
        tips.showTip(format1("%d天后开放", 8 - day));
        return;
      }
      open(row.viewName);
      return;
    }
    case 20301:
    case kPrisonKeeper:
      showJailKeeper();
      return;
    // The boss guides open the boss window on a side tab of their own.
    case 22601:
      openFunctionWindow(row.viewName, {Value(int64_t{2})});
      return;
    case 22701:
      openFunctionWindow(row.viewName, {Value(int64_t{1})});
      return;
    case kEscortEnvoy:
      showEscortEnvoy(row);
      return;
    // The demon valley's NPC: experience waiting from a run is claimed first.
    case kExpValleyNpc: {
      const Value values = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_COPY);
      // The claim window needs a positive number and an installed service. Otherwise the NPC opens
      // its normal link or window below.
      if (values.get(1).isNumber() && values.get(1).asInt() > 0 && services().openExpClaim) {
        services().openExpClaim(values);
        return;
      }
      break;
    }
    case 98008:
      if (level < row.showLv) return;
      // The bag window is opened first, because the next call looks it up among the open windows
      // to make it the parent.
      openFunctionWindow("bagBaseView", {});
      openFunctionWindow(row.viewName, {Value(npcid)}, "bagBaseView");
      return;
    default: break;
  }
  if (!row.link.empty())
    TransportUtil::instance().split_event_by_str(row.link);
  else
    open(row.viewName);
}

void HudController::showEscortEnvoy(const NpcFuncData& row) {
  TipController::NpcTip tip;
  tip.title = "押镖";
  tip.des1 = core::Common::lang(125);
  tip.des2 = core::Common::lang(126);
  tip.showDes2 = true;
  tip.right_btnTxt = "接取镖车";
  // Copied out of the row, because the button's callback runs after this method has returned and
  // must not depend on the reference.
  const std::string view = row.viewName;
  const int64_t showLv = row.showLv;
  tip.right_callFucn = [view, showLv] {
    // Asked when the button is pressed, not when the dialogue opens, so the count is current.
    // Without a service or an answer the count is unknown and does not block; 0 or less does.
    const std::optional<int64_t> left = services().escortsLeft ? services().escortsLeft() : std::nullopt;
    if (left && *left <= 0) return TipController::instance().showTip("今天押镖次数为0");
    if (MainPlayData::instance().getLevel() < showLv) return;
    openFunctionWindow(view, {Value(kEscortEnvoy)});
  };
  TipController::instance().showNpcTip(tip);
}

// Ignores an empty name and a name without a UI row, so rows naming an unregistered window have no
// effect. An empty parent opens the window without one.
void HudController::openFunctionWindow(const std::string& view, const core::ViewArgs& args, const std::string& parent) {
  auto& ui = core::UI::instance();
  if (view.empty() || !core::UIDefine::instance().row(view)) return;
  ui.open(view, parent.empty() ? nullptr : ui.getOpenedUI(parent), args);
}

// Tests a row's opening conditions in turn and shows the first reason that fails. The conditions
// are alternatives to a degree: a showLv of 1000 or more skips the level and day tests, and a row
// with day set does not look at mergetday.
bool HudController::isShowView(const NpcFuncData& row) {
  auto& tips = TipController::instance();
  auto& player = MainPlayData::instance();
  if (row.showLv >= 1000) {
    // From 1000 on showLv is counted in thousands against getmetemLevel() instead of the level:
    // 3000 asks for 3. Below 1000 it is a plain level.
    const int64_t need = row.showLv / 1000;
    if (player.getmetemLevel() < need) {
      tips.showTip(format1("%d转开启", need));
      return false;
    }
    return true;
  }
  if (player.getLevel() < row.showLv) {
    tips.showTip(format1("%d级开启", row.showLv));
    return false;
  }
  auto& gd = GameData::instance();
  // With day 7 on the server's day 5 the tip names 2 days. Once the day is reached the row is
  // open.
  if (row.day > 0) {
    const int64_t day = gd.getServerStartDay();
    if (row.day > day) {
      tips.showTip(format1("%d天后开启", row.day - day));
      return false;
    }
    return true;
  }
  if (row.mergetday > 0) {
    const int64_t merge = gd.getServerMergetDay();
    // A merge day of 0 means the servers have not been merged, so there is no number of days to
    // name.
    if (merge == 0) {
      tips.showTip("合服后开启");
      return false;
    }
    if (row.mergetday > merge) {
      tips.showTip(format1("%d天后开启", row.mergetday - merge));
      return false;
    }
  }
  return true;
}

void HudController::task_talk_txt(const core::NetMessage& m) {
  model().task_talk_txt(m.get("taskid").asInt(), text(m.get("txt")));
}

void HudController::task_event(const core::NetMessage& m) {
  model().task_event({m.get("npcid").asInt(), m.get("taskid").asInt(), m.get("eventidx").asInt(), m.get("type").asInt(),
                      text(m.get("link"))});
}

void HudController::task_talk_end(const core::NetMessage& m) {
  const int64_t taskid = m.get("taskid").asInt();
  // A true answer from the model opens the dialogue at once; the tests below are for the talks it
  // answered false to.
  if (model().task_talk_end(taskid)) return openTaskView();
  // A task the server offers is not tracked before it is accepted: its
  // dialogue opens too, so that the player can accept it.
  const TaskEntry* dialog = model().getDialog();
  // The dialogue held by the model must belong to the task of this message and offer at least one
  // event, or the window would open with nothing to press.
  if (dialog && dialog->taskid == taskid && taskid != 0 && !model().getTaskById(taskid) && !dialog->events.empty())
    openTaskView();
}

void HudController::task_end(const core::NetMessage& m) {
  const int64_t id = m.get("taskid").asInt();
  // The model goes first, so a listener of the hook below finds the task already ended there.
  model().task_end(id);
  // The dungeon panel hears of its task handed in.
  HudHooks::taskHandedIn()(id);
}

void HudController::finish_zx_id(const core::NetMessage& m) { model().finish_zx_id(uints(m.get("ids"))); }

void HudController::onNpcClicked(const Value& npcId) { trigger_npc(npcId.asInt()); }

// Shows the client's own hints for some NPCs and then reports the click to the server. Inside the
// switch a break still sends the message, while a return keeps it back, so the choice between them
// decides whether the server hears of the click.
void HudController::trigger_npc(int64_t npcid) {
  auto& tips = TipController::instance();
  auto& gd = GameData::instance();
  const int64_t mergeCnt = gd.getServerMergetCnt(), mergeDay = gd.getServerMergetDay();
  switch (npcid) {
    case 10333:
      // The star envoy opens the reward-code page.
      if (TransportUtil::instance().is_open_sys(Value(int64_t{11600})) && hasRow("TavikReward"))
        core::UI::instance().open("TavikReward");
      break;
    case 90013:
      if (!TransportUtil::instance().is_open_sys(Value(int64_t{13100})))
        tips.showTip("神龙山庄尚未开放，敬请期待。");
      else
        TransportUtil::instance().split_event_by_str("@use,3,8340,1");
      break;
    case 80012:
    case 120012:
      // Merge count 3 with merge day 0 is still refused; count 3 with day 1, or count 4, goes on
      // to the server.
      if (mergeCnt < 3 || (mergeCnt == 3 && mergeDay < 1)) return tips.showTip("官职BOSS尚未开放，敬请期待。");
      break;
    case 10320:
      // This NPC and 10335 below change over on day 8 of the third merge. At merge count 3 and day
      // 7 this one goes through and 10335 is refused; on day 8 it is the other way round. Changing
      // one border without the other would leave a gap or an overlap.
      if (mergeCnt > 3 || (mergeCnt == 3 && mergeDay >= 8)) return tips.showTip("活动已关闭");
      break;
    case 10335:
      if (mergeCnt < 3 || (mergeCnt == 3 && mergeDay < 8)) return tips.showTip("活动尚未开放，敬请期待。");
      break;
    case kEscortEnvoy: {
      // The envoy says why an escort cannot start now; the talk goes on regardless.
      const scene::NpcSo* so = scene::NpcSo::find(npcid);
      // An NPC that is not on the map, or one that carries a question mark, gets no hint here.
      if (!so || so->questMark()) break;
      // A service that is not installed leaves its test out. The tests are a chain, so at most one
      // tip is shown: the time first, then a running escort, then the used-up count.
      const std::optional<int64_t> left = services().escortsLeft ? services().escortsLeft() : std::nullopt;
      if (services().escortTime && !services().escortTime())
        tips.showTip("不在活动时间");
      else if (services().escorting && services().escorting())
        tips.showTip("请先完成本次押镖");
      else if (left && *left <= 0)
        tips.showTip(format1("已完成%d次押镖", services().escortsPerDay ? services().escortsPerDay() : 0));
      break;
    }
    default: break;
  }
  core::Network::instance().sendMsg("trigger_npc", {Value(npcid)});
}

void HudController::send_task_event(size_t index) {
  const auto& events = model().getCurEvents();
  // The index counts from 1, so 1 sends events[0]. The test for 0 also keeps index - 1 from
  // wrapping around in the unsigned type.
  if (index < 1 || index > events.size()) return;
  core::Network::instance().sendMsg("task_event", {Value(events[index - 1].eventidx)});
}

void HudController::sendTaskEventByMapId(int64_t mapId) { send_task_eventByID(mapId); }

void HudController::send_task_eventByID(int64_t id) {
  for (const TaskEvent& e : model().getCurEvents()) {
    char* end = nullptr;
    // Reads the number at the start of the link, so "1501,3" matches 1501. If no digit was read,
    // end stays at the start and the link is passed over; without that test a text link would
    // match the id 0.
    const long long n = std::strtoll(e.link.c_str(), &end, 10);
    if (end != e.link.c_str() && n == id) {
      core::Network::instance().sendMsg("task_event", {Value(e.eventidx)});
      return;
    }
  }
}

void HudController::setKeyJieData(int64_t taskid, std::optional<int> state) {
  // A gate above 0 holds the task back below that level: it waits in delayTask_, with
  // TASKSTATE_KEJIE when no state was given, until onPlayerDataUpdate() releases it. A second call
  // for the same task replaces the waiting state.
  const int64_t gate = HudHooks::trackerHoldLevel()(taskid);
  if (gate > 0 && MainPlayData::instance().getLevel() < gate) {
    delayTask_[taskid] = state.value_or(TASKSTATE_KEJIE);
    return;
  }
  model().setKeyJieData(taskid, state);
}

void HudController::updateTask(const TaskEntry& e) {
  if (HudTaskView* panel = getActivityParent()) panel->UpdataRenWu();
  // A finished guide task may offer its teleport.
  // The open instance panel follows its dungeon task.
  HudHooks::taskUpdated()(e);
}

void HudController::openTaskView() {
  const TaskEntry* dialog = model().getDialog();
  if (!dialog) return;
  auto& ui = core::UI::instance();
  // Opened when it is not shown yet and filled afterwards in both cases, so an open window takes
  // over the new dialogue instead of being opened twice.
  if (!ui.isOpened(HudMainTaskView::kUIName)) ui.open(HudMainTaskView::kUIName);
  if (auto* win = dynamic_cast<HudMainTaskView*>(ui.getOpenedUI(HudMainTaskView::kUIName))) win->UpdataRenWu(*dialog);
}

HudTaskView* HudController::getActivityParent() const {
  return dynamic_cast<HudTaskView*>(core::UI::instance().getOpenedUI("HudTaskView"));
}

void HudController::onEnterFuben() {
  if (HudTaskView* panel = getActivityParent()) panel->onEnterFuben();
}

void HudController::onExitFuben() {
  if (HudTaskView* panel = getActivityParent()) panel->onExitFuben();
}

// Runs the panel's button handler and returns the opposite of its answer. Without a panel the
// result is true.
bool HudController::hideTaskView() {
  HudTaskView* panel = getActivityParent();
  return panel ? !panel->onOpenBtnClick() : true;
}

void HudController::selectTeamBtn() {
  if (HudTaskView* panel = getActivityParent()) panel->onChangePage(2);
}

void HudController::showZhuXianEffect() {
  // While the start screen is open nothing is started here; its button starts the run, as the
  // aiRunTask hook relies on too.
  if (core::UI::instance().isOpened("startGame")) return;
  const std::optional<int64_t> main = model().getMainTaskId();
  if (!main) return;
  // Below this level the main task also starts by itself, through the service or, without one, by
  // setting the AI state directly. From that level on just the panel's effect is shown.
  if (MainPlayData::instance().getLevel() < AutoRun_MainTask_Level) {
    if (services().aiRunTask)
      services().aiRunTask(*main);
    else
      AIController::setAIState(AI_STATA_TASK, Value::table({{"task_id", Value(*main)}}));
  }
  if (HudTaskView* panel = getActivityParent()) panel->showZhuXianEffect();
}

namespace {
// The numbers of a braced task link "{name:a,b,c,...}" (text fields stay text).
std::vector<Value> braceLink(const std::string& des) {
  // The closing brace is searched from the opening one on, so a stray "}" earlier in the text is
  // not taken. Text outside the braces is ignored: "x{go:1,2}y" gives 1 and 2.
  const size_t open = des.find('{'), close = des.find('}', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos) return {};
  const std::string inner = des.substr(open + 1, close - open - 1);
  const size_t colon = inner.find(':');
  if (colon == std::string::npos) return {};
  std::vector<Value> out;
  std::string rest = inner.substr(colon + 1);
  for (size_t start = 0;;) {
    const size_t at = rest.find(',', start);
    const std::string f = rest.substr(start, at == std::string::npos ? std::string::npos : at - start);
    char* end = nullptr;
    const double n = std::strtod(f.c_str(), &end);
    // A field becomes a number when strtod() consumed it whole; "12a" and an empty field stay
    // text. A fraction is cut off: "3.7" becomes 3.
    out.push_back(!f.empty() && end && *end == 0 ? Value(static_cast<long long>(n)) : Value(f));
    // The last field has no comma after it and ends the loop. Empty fields between commas are
    // kept, so the positions OnClickTask() reads do not shift.
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return out;
}
}  // namespace

// True means that the player already stands within reach. False covers both a refusal and a walk
// that has just been started, so the caller cannot tell these two apart by the result.
bool HudController::OnClickTask(int64_t taskid, std::function<void()> callback) {
  const TaskEntry* e = model().getTaskById(taskid);
  if (!e || (e->reqType != 2 && e->reqType != 11)) return false;
  const std::vector<Value> v = braceLink(e->req.des);
  // Positions 2 to 5 are read below as map, target and the cell's x and y, so fewer than six
  // fields cannot be used.
  if (v.size() < 6) return false;
  const int mapId = static_cast<int>(v[2].asInt());
  const int64_t target = v[3].asInt();
  const int gx = static_cast<int>(v[4].asInt()), gy = static_cast<int>(v[5].asInt());
  int radius = 3;
  // The reach is 3 cells unless the target of a type 11 task has a numeric range of its own in
  // InteractiveTypeData.
  if (e->reqType == 11) {
    const Value row = ConfigManager::getConfig("InteractiveTypeData").get(target);
    if (row.get("range").isNumber()) radius = static_cast<int>(row.get("range").asInt());
  }
  auto* scene = SceneController::instance();
  if (!scene) return false;
  // The range is tested in cells, so the player's pixel position is converted first. If there is
  // no position or no cell for it, the code goes on to the walk.
  if (scene->getCurMapId() == mapId)
    if (auto me = scene->getMainPlayerPosition())
      if (auto cell = MapUtil::getGridByPixel(mapId, me->x, me->y);
          cell && ::Math::isInDistance(cell->x, cell->y, gx, gy, radius))
        return true;
  // A target on another map is walked to through the maps' exits.
  const auto pixel = MapUtil::cellCentreOnMap(mapId, gx, gy);
  if (!pixel) return false;
  // The callback goes along with the walk. When the method returned true above it has not been
  // called, so the caller has to act on the result itself.
  scene->teleport().playerGotoMonster(mapId, target, false, pixel->x, pixel->y, std::move(callback), radius);
  return false;
}

// Returns a copy, so the result stays valid when the model's task list changes. The const_cast
// serves to reach getModel() from a const method.
std::optional<TaskEntry> HudController::getTaskById(int64_t id) const {
  auto* m = dynamic_cast<HudModel*>(const_cast<HudController*>(this)->getModel());
  const TaskEntry* e = m ? m->getTaskById(id) : nullptr;
  return e ? std::optional<TaskEntry>(*e) : std::nullopt;
}

int HudController::npcMark(int64_t npcId) const {
  auto it = npcMarks_.find(npcId);
  return it == npcMarks_.end() ? 4 : it->second;
}

// ------------------------------------------------------------ shortcut slots

void HudController::short_cuts(const core::NetMessage& m) {
  const auto indexs = uints(m.get("indexs")), types = uints(m.get("types")), values = uints(m.get("values"));
  // The three lists belong together by position. The shortest one sets the count, so surplus
  // entries in a longer list are dropped instead of being read past the end of another.
  const size_t n = std::min({indexs.size(), types.size(), values.size()});
  auto& player = MainPlayData::instance();
  for (size_t k = 0; k < n; ++k) {
    // Slots run from 1 to the warrior's attack-type slot: a number outside
    // names no slot, and is not kept.
    if (indexs[k] < 1 || indexs[k] > SkillConsts::SHORTCUT_WARRIORMAGIC) continue;
    // Narrowed after the range test, so a large 64-bit number cannot wrap into a valid slot.
    const int index = static_cast<int>(indexs[k]);
    storeSlot(index, types[k], values[k]);
    // The attack-type slot is kept in the model and in warriorAtkType, but it is not a bar slot:
    // it is left out of shortCuts and no ShortCutsInfo event is sent for it.
    if (index == SkillConsts::SHORTCUT_WARRIORMAGIC) {
      player.warriorAtkType = values[k];
      continue;
    }
    player.shortCuts[index] = {types[k], values[k]};
    core::EventBus::instance().dispatchEvent(
        core::Event::ShortCutsInfo,
        Value::table({{"index", Value(index)}, {"type", Value(types[k])}, {"value", Value(values[k])}}));
  }
}

void HudController::storeSlot(int index, int64_t type, int64_t value) {
  auto& player = MainPlayData::instance();
  // If the slot held the skill kept in goundSkillId, that choice is dropped and the skill bar is
  // told. The old content has to be looked at before setCutDate() replaces it.
  if (auto before = model().getCutData(index); before && player.goundSkillId != 0 && before->value == player.goundSkillId) {
    player.goundSkillId = 0;
    removeGoundSkillId();
  }
  model().setCutDate(index, type, value);
}

// Tells the server alone. The local slot changes when the caller uses storeSlot() as well, or when
// short_cuts() receives the slot.
void HudController::sendShortCut(int index, int64_t type, int64_t value) {
  core::Network::instance().sendMsg("short_cut", {Value(index), Value(type), Value(value)});
}

void HudController::setOneShortCustSkill(int index, int64_t type, int64_t value) {
  // The same content is cleared from the slots that hold it first, so it ends up on the bar once.
  // The new slot itself is sent but not stored here; it enters the model through short_cuts().
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    auto s = model().getCutData(slot);
    if (s && s->type == type && s->value == value) {
      sendShortCut(slot, kSkillBox, 0);
      storeSlot(slot, kSkillBox, 0);
    }
  }
  sendShortCut(index, type, value);
}

void HudController::exchangeShortCuts(int a, int b) {
  if (a == b) return;
  using Slot = HudModel::Slot;
  // Both contents are read before anything is sent. A missing slot, or one with value 0, is sent
  // as kSkillBox with 0: if a holds bag item 5 and b is empty, a is cleared and b gets bag item 5.
  const Slot x = model().getCutData(a).value_or(Slot{kSkillBox, 0}), y = model().getCutData(b).value_or(Slot{kSkillBox, 0});
  sendShortCut(a, y.value ? y.type : kSkillBox, y.value);
  sendShortCut(b, x.value ? x.type : kSkillBox, x.value);
}

void HudController::resetShortCustSkill() {
  const double now = services().deviceSeconds ? services().deviceSeconds() : core::TimerManager::instance().getCurrentTime();
  // The wait shown is cut to whole seconds, so 2.9 seconds left are shown as 2.
  if (cd_ > now) {
    TipController::instance().showTip(format1("操作太频繁，请%d秒后重试", static_cast<int64_t>(cd_ - now)));
    return;
  }
  // Set before the slots are sent, and set here alone, so a refused attempt does not lengthen the
  // wait.
  cd_ = now + kShortcutResetCooldown;
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    sendShortCut(slot, kSkillBox, 0);
    storeSlot(slot, kSkillBox, 0);
  }
}

void HudController::initShortCustSkill() {
  if (SkillController* skills = SkillController::instance())
    for (const auto& [id, vo] : skills->getSkillList()) setShortCustSkill(id);
  // Set after the loop. Until then onSkillUpdateHandler() and setHCJ() do nothing, so a skill
  // update that arrives before the first-skill record cannot fill a slot on its own.
  model().setIsSetCut(true);
}

void HudController::onSkillUpdateHandler(const Value& record) {
  if (!model().getIsSetCut()) return;
  setShortCustSkill(record.get("magic_type").asInt());
}

// A job without a list allows no skill on the bar.
bool HudController::IsShortCutSkill(int64_t skillId) const {
  const auto& byJob = LegendSkillConst::SetSkillIDs();
  auto it = byJob.find(MainPlayData::instance().job);
  return it != byJob.end() && std::find(it->second.begin(), it->second.end(), skillId) != it->second.end();
}

// Gives the lowest free slot, where a missing entry and a value of 0 both count as free, or
// nothing when the bar is full.
std::optional<int> HudController::getEmptyPos() const {
  auto* self = const_cast<HudController*>(this);
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    auto s = self->model().getCutData(slot);
    if (!s || s->value == 0) return slot;
  }
  return std::nullopt;
}

std::optional<engine::Vec2> HudController::getSkillBtnPos(int slot) const {
  auto* bar = sub<HudSkillViewApi>("HudSkillView");
  return bar ? bar->getSkillBtnPos(slot) : std::nullopt;
}

void HudController::PreSetBtnIcon(int64_t skillId, int slot) {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->PreSetBtnIcon(skillId, slot);
}

std::optional<engine::Vec2> HudController::getHeadPos() const {
  auto* head = sub<HudHeadViewApi>("HudHeadView");
  return head ? head->getHeadPos() : std::nullopt;
}

// Sends the value 1 under the skill's id to the module whose record onModuleInfo() hands to the
// model as the first-skill data.
void HudController::markFirstSkill(int64_t skillId) {
  core::Network::instance().sendMsg("set_module_data", {Value(int64_t{MT::MODULE_TYPE_FIRSRT_SKILL}), Value::array({Value(skillId)}),
                                       Value::array({Value(1)}), Value::array(), Value::array()});
}

// Puts a skill in the lowest free slot: with slots 1 and 2 taken it goes to 3. The scan stops at
// that slot, so the same skill further along is not noticed; the callers therefore test
// getHaveSetSkill() first.
void HudController::slotScan(int64_t skillId) {
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    auto s = model().getCutData(slot);
    if (s && s->type == kSkillBox && s->value == skillId) return;
    if (!s || s->value == 0) {
      sendShortCut(slot, kSkillBox, skillId);
      // Stored at once besides being sent, so the next skill in the loop of initShortCustSkill()
      // sees the slot as taken without waiting for the server.
      storeSlot(slot, kSkillBox, skillId);
      markFirstSkill(skillId);
      return;
    }
    markFirstSkill(skillId);
  }
}

// Decides where a learned skill goes. A new skill from PRO_SKILL_ID() gets the fixed slot
// PRO_SKILL_POS, another new bar skill is offered and then takes the first free slot, and a bar
// skill that is not new takes a free slot without an offer. A new skill of LEGEND_SKILL_TAB() that
// is not meant for the bar is offered for slots 10 to 20. Anything else is left alone.
void HudController::setShortCustSkill(int64_t skillId) {
  HudModel& m = model();
  const bool onBarAllowed = IsShortCutSkill(skillId);
  const bool first = m.getSkillIsFirst(skillId);
  // Without an offer service the confirmation runs at once, so the skill is placed without asking.
  auto offer = [](int64_t id, std::function<void()> confirm) {
    if (services().offerNewSkill)
      services().offerNewSkill(id, std::move(confirm));
    else
      confirm();
  };
  if (onBarAllowed && first && SkillConsts::PRO_SKILL_ID().count(skillId)) {
    if (m.getHaveSetSkill(skillId)) return;
    sendShortCut(PRO_SKILL_POS, kSkillBox, skillId);
    storeSlot(PRO_SKILL_POS, kSkillBox, skillId);
    markFirstSkill(skillId);
    return;
  }
  if (onBarAllowed && first) {
    offer(skillId, [this, skillId] {
      // Tested again here, because the skill may have been placed by other means between the offer
      // and the player's confirmation.
      if (model().getHaveSetSkill(skillId)) return;
      model().setFirstSkillId(skillId);
      slotScan(skillId);
    });
    return;
  }
  // Skills the player already knew are put back on the bar silently if they are missing from it.
  if (onBarAllowed) {
    if (!m.getHaveSetSkill(skillId)) slotScan(skillId);
    return;
  }
  if (first && LegendSkillConst::LEGEND_SKILL_TAB().count(skillId)) {
    offer(skillId, [this, skillId] {
      model().setFirstSkillId(skillId);
      // The first free slot from 10 to 20 is taken. If they are full, nothing is sent and the
      // skill is not marked, so it still counts as new at a later call.
      for (int slot = 10; slot <= 20; ++slot) {
        auto s = model().getCutData(slot);
        if (!s || s->value == 0) {
          sendShortCut(slot, kSkillBox, skillId);
          storeSlot(slot, kSkillBox, skillId);
          markFirstSkill(skillId);
          return;
        }
      }
    });
  }
}

// Puts the two scrolls of ShortCutData on slots 6 and 7. Slot 99 serves as the mark that this has
// been done: it is written last, and its presence stops a second run, so a player who later moves
// the scrolls keeps his own arrangement. Before the bar has its first filling the call does
// nothing.
void HudController::setHCJ() {
  HudModel& m = model();
  if (!m.getIsSetCut() || m.getCutData(99)) return;
  Value items = ConfigManager::getConfig("ShortCutData").get("item");
  const int64_t townScroll = items.get(1).asInt(), randomScroll = items.get(2).asInt();
  // With either item missing nothing is changed, not even the mark, so a later level change tries
  // again.
  if (townScroll == 0 || randomScroll == 0) return;
  // Scrolls the player had placed himself are cleared first, so they do not stand on the bar
  // twice.
  for (int slot = 1; slot <= ROLE_SHORTCUST_NUM; ++slot) {
    auto s = m.getCutData(slot);
    if (s && s->type == kBagBox && (s->value == townScroll || s->value == randomScroll)) {
      sendShortCut(slot, kBagBox, 0);
      storeSlot(slot, kBagBox, 0);
    }
  }
  // Whatever was in slots 6 and 7 before is replaced.
  sendShortCut(6, kBagBox, townScroll);
  storeSlot(6, kBagBox, townScroll);
  sendShortCut(7, kBagBox, randomScroll);
  storeSlot(7, kBagBox, randomScroll);
  sendShortCut(99, kBagBox, 99);
  storeSlot(99, kBagBox, 99);
}

void HudController::removeGoundSkillId() {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->removeGoundSkillId();
}

// ---------------------------------------------------------------- PK list

void HudController::pk_mode(const core::NetMessage& m) {
  const int mode = static_cast<int>(m.get("mode").asInt());
  // Stored before the event and the name colours, so what runs after it reads the new mode.
  MainPlayData::instance().pkMode = mode;
  core::EventBus::instance().dispatchEvent(core::Event::PK_MODEL_CHANGE, Value(mode));
  if (auto* scene = SceneController::instance()) scene->display().updateAllPlayNameColor();
  pk_.resetPKList();
}

bool HudController::canshowPkList() const { return MainPlayData::instance().mapId != HudPkList::kNoPkMap; }

void HudController::showPkListView() { openChild("pkListView"); }

void HudController::onAttackerUpdate(const Value& e) { pk_.AttackUpdate(e.asInt()); }

// A player's death takes him off the PK list and onRebortPlayer() puts him back; other objects are
// ignored in both.
void HudController::onDiePlayer(const ObjectVo& vo) {
  if (vo.getAoiType() == ObjectConsts::ObjectType::Player) pk_.onRemoveEntity(vo.getId());
}

void HudController::onRebortPlayer(const ObjectVo& vo) {
  if (vo.getAoiType() == ObjectConsts::ObjectType::Player) pk_.onAddPlayerEntity(vo.getId());
}

void HudController::onRemoveEntity(const Value& e) {
  // The payload is either a record with an id field or the bare id.
  const int64_t id = e.isTable() ? e.get("id").asInt() : e.asInt();
  pk_.onRemoveEntity(id);
}

void HudController::onSafeChange(const Value& e) { pk_.onSafeChange(e.get("result").truthy(), e.get("id").asInt()); }

void HudController::onBossDie(const Value& e) {
  // The payload is the boss's value object.
  int64_t id = 0;
  if (auto vo = e.as<ObjectVo>())
    id = vo->getId();
  else
    id = e.isTable() ? e.get("id").asInt() : e.asInt();
  pk_.onBossDie(id);
}

void HudController::onTeamChange(const Value& e) {
  // A numeric payload is passed on as an id. Without one the PK list is told that the team
  // changed, but not who is concerned.
  pk_.TeamDataUpdate(e.isNumber() ? std::optional<int64_t>(e.asInt()) : std::nullopt);
}

// ------------------------------------------- tip icons, animations, gather bar

void HudController::addMainTipIcon(const TipIcon& conf) {
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->addMainTipIcon(conf);
}

void HudController::removeMainTipIcon(const TipIcon& conf) {
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->removeMainTipIcon(conf.id);
}

void HudController::addMailEffect(bool shown) {
  // at() throws for a missing key, so the "mail" row has to stay in the table.
  const TipIcon& mail = ChatViewTips().at("mail");
  if (shown)
    addMainTipIcon(mail);
  else
    removeMainTipIcon(mail);
}

void HudController::addMainEffect(int64_t id) {
  // While the car's automatic route runs, a new effect is not taken up.
  if (services().carAutoRouteRunning && services().carAutoRouteRunning()) return;
  auto* chat = sub<HudChatViewApi>("HudChatView");
  if (!chat) return;
  // Automatic fighting, walking and escorting exclude each other: adding one of the three removes
  // the other two. An effect with another id leaves them as they are.
  for (int64_t other : {kEffectAutoFight, kEffectAutoWalk, kEffectAutoEscort})
    if (other != id && (id == kEffectAutoFight || id == kEffectAutoWalk || id == kEffectAutoEscort))
      chat->removeMainEffect(other);
  chat->addMainEffect(id);
}

void HudController::removeMainEffect(int64_t id) {
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->removeMainEffect(id);
}

void HudController::addLeftDownTips(const std::string& utype, const Value& params, const std::string& msg) {
  std::string shown;
  if (utype == "bag") {
    // The finished text: as the parameter, or as the message when no parameter came.
    shown = params.isString() ? params.asString() : msg;
  } else {
    // Static, so the pattern is compiled once. It matches a single digit in braces: "{0}" is
    // replaced by the first argument, while "{10}" stays as it is.
    static const std::regex placeholder("\\{[0-9]\\}");
    shown = std::regex_replace(msg, placeholder, text(params.get("args").get(1)));
  }
  // The texts are kept even when there is no joystick view to show them; beyond 20 the oldest is
  // dropped.
  leftDownTips_.push_back({utype, params, shown});
  constexpr size_t kKept = 20;
  while (leftDownTips_.size() > kKept) leftDownTips_.pop_front();
  if (auto* joystick = sub<HudJoystickViewApi>("HudJoystickView")) joystick->addLeftDownTip(shown);
}

void HudController::showCaiJiView(double seconds, const std::string& txt) {
  // A time of 0 or less ends the gathering: it is stored as 0, and on map 201 the throne service
  // is told that the touch is over.
  caiJiSeconds_ = seconds > 0 ? seconds : 0;
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->showCaiJi(seconds, txt);
  if (seconds <= 0 && MainPlayData::instance().mapId == 201 && services().touchThrone) services().touchThrone(false);
}

bool HudController::isInCaiji() const {
  auto* chat = sub<HudChatViewApi>("HudChatView");
  return chat && chat->isInCaiji();
}

// ------------------------------------------------------------------ queries

int64_t HudController::getModuleValue(int64_t moduleId, int64_t key) const { return moduleInts(moduleId).get(key).asInt(); }

void HudController::setModuleValue(int64_t moduleId, int64_t key, int64_t value) {
  // Today's stamp is written under key 0 together with the value, which lets a reader such as
  // getExpPoolExp() tell an older value apart. A value of 0 is sent as 1.
  core::Network::instance().sendMsg("set_module_data", {Value(moduleId), Value::array({Value(0), Value(key)}),
                                       Value::array({Value(todayStamp()), Value(value == 0 ? 1 : value)}),
                                       Value::array(), Value::array()});
  // The record is asked for again, because this method does not change the local copy itself.
  GlobalController::instance().queryModuleInfo(moduleId);
}

int64_t HudController::getExpPoolExp(int64_t key) const {
  Value ints = moduleInts(MT::MODULE_TYPE_EXP_ITME);
  // A record stamped on another day counts as 0, so the value starts again on a new day without
  // having to be cleared.
  if (!ints.isTable() || ints.get(0).asInt() != todayStamp()) return 0;
  return ints.get(key).asInt();
}

int64_t HudController::getTheMaxLevelLimitByType(std::optional<int64_t> utype) const {
  const auto& caps = GameConsts::SYS_MAX_LEVEL_LIMIT();
  // No type means type 1, and an unknown type gives 0. The merged cap applies as soon as the merge
  // day is above 0.
  auto it = caps.find(utype.value_or(1));
  if (it == caps.end()) return 0;
  return GameData::instance().getServerMergetDay() > 0 ? it->second.merged : it->second.unmerged;
}

// One row stands for ten levels of the cap, except for type 4, where the cap itself is the answer.
// With a cap of 200 there are 20 rows, and before a merge the answer is 20. After a merge a level
// up to 90 gives 15, level 121 gives 13 + 1 = 14, and level 200 would give 21 but is held to 20.
int64_t HudController::getShowItemNum(int64_t utype, int64_t level) const {
  const int64_t cap = getTheMaxLevelLimitByType(utype);
  if (utype == 4) return cap;
  const int64_t rows = cap / 10;
  if (GameData::instance().getServerMergetDay() <= 0) return rows;
  const int64_t n = level <= 90 ? rows - 5 : static_cast<int64_t>(std::ceil(static_cast<double>(level) / 10)) + 1;
  return std::min(n, rows);
}

// The first number is the progress reached, the second the goal handed in, returned unchanged so
// that a caller can show the two together.
std::pair<int64_t, int64_t> HudController::getTheTTTLevel(int64_t req) const {
  return {moduleInts(MT::MODULE_TYPE_MONSTER_TOWER).get(1).asInt(), req};
}

std::pair<int64_t, int64_t> HudController::getTheTSTLevel(int64_t req) const {
  return {moduleInts(MT::MODULE_TYPE_SKY_GOD_TOWER).get(0).asInt(), req};
}

namespace {
// Worn pieces from the weapon to the shoes requiring at least `zslevel`.
int64_t wornPiecesAtLeast(int64_t zslevel) {
  BagController* bag = BagController::instance();
  return bag ? static_cast<int64_t>(bag->getEquipDataByZslv(zslevel).size()) : 0;
}
// Suit slots whose piece stands at `level` or higher; a suit piece's stage is
// read from its type, in tenths.
int64_t suitPiecesAtLeast(double level) {
  BagController* bag = BagController::instance();
  int64_t n = 0;
  if (!bag) return n;
  for (const auto& [grid, r] : bag->model().getSuitEquip()) {
    // The type is reduced to its last four digits above 1100000 and read in tenths: 1100125 leaves
    // 125, which is 12.5. Such a piece counts for a level of 12 and not for 13.
    const int64_t t = r.get("item_type").asInt();
    if (static_cast<double>((t % 1100000) % 10000) / 10.0 >= level) ++n;
  }
  return n;
}
}  // namespace

HudController::TargetProgress HudController::getTheTaskIsFinshedById() const {
  TargetProgress out;
  const Value ints = moduleInts(MT::MODULE_TYPE_TASK_TARGET);
  const Value rows = ConfigManager::getConfig("TargetTaskData");
  const int64_t count = rows.isTable() ? static_cast<int64_t>(rows.size()) : 0;
  // Entry 0 counts the finished targets, so the current one is the next row: 4 finished gives row
  // 5. It is held to the last row once everything is finished, and to 1 when the table is empty.
  out.index = std::min(ints.get(0).asInt() + 1, std::max<int64_t>(count, 1));
  const Value row = rows.get(out.index);
  const int64_t goal = row.get("target_num").asInt();
  switch (row.get("type").asInt()) {
    case 1: out = {out.index, ints.get(row.get("only_id").asInt()).asInt(), goal}; break;
    case 2: out = {out.index, getTheTSTLevel(goal).first, goal}; break;
    case 4: out = {out.index, getTheTTTLevel(goal).first, goal}; break;
    // For types 3 and 5 target_num is the level a worn piece must reach, not the number to
    // collect. It goes into the count, and the progress is measured against 10 pieces.
    case 3: out = {out.index, wornPiecesAtLeast(goal), 10}; break;
    case 5: out = {out.index, suitPiecesAtLeast(static_cast<double>(goal)), 10}; break;
    default: break;
  }
  return out;
}

bool HudController::getTheTargetTaskIsOpen() {
  Value index = moduleInts(MT::MODULE_TYPE_TASK_TARGET).get(0);
  // A missing record counts as index 1, so it does not close the feature by itself; the finished
  // task is still required.
  return (index.isNil() ? 1 : index.asInt()) < 50 && model().getTaskIsFinishById(103580);
}

bool HudController::check_MRMB_TQK_TZ(int ttype) {
  const double now = GameData::instance().getCurServerTime();
  // The first question starts a period of 60 seconds in which the badge is lit. Later calls find
  // the entry and do not start it again.
  if (!checkReds_.count(ttype)) checkReds_[ttype] = now + 60;
  // Type 2 is also unlit when the privilege record holds a positive value at 1001, even within its
  // 60 seconds.
  if (ttype == 2 && moduleInts(MT::MODULE_TYPE_PRIVILEGE).get(1001).asInt() > 0) return false;
  return checkReds_[ttype] > now;
}

void HudController::setRedValue(int sysId) {
  // Set to 0 rather than erased: 0 lies in the past and keeps the badge off, while a missing entry
  // would start a new 60 seconds at the next check.
  if (sysId == 5900) checkReds_[1] = 0;
  if (sysId == 6000) checkReds_[2] = 0;
  if (sysId == 5600) checkReds_[3] = 0;
  // The cross-server hub's badge stands until the hub is first opened.
  if (sysId == 8300) setCSBtnState();
}

void HudController::request_invitecode_reslut(const core::NetMessage& m) {
  // The model takes the code first, because setInviteCode() gets no argument and the window has to
  // find it there.
  model().request_invitecode_reslut(text(m.get("code")));
  if (auto* window = dynamic_cast<getInviteCode*>(getView("getInviteCode"))) window->setInviteCode();
}

// -------------------------------------------------- target heads, view mode

void HudController::onMainPlayerTargetChange(const Value& targetId) {
  // Remembered so that openMapMenu() can bring the right head back when the menu collapses.
  targetId_ = targetId.asInt();
  SceneModel* scene = SceneModel::current();
  std::shared_ptr<ObjectVo> vo = scene ? scene->getActor(targetId.asInt()) : nullptr;
  auto* actor = dynamic_cast<ActorVo*>(vo.get());
  // Another player gets the player head; a boss, an isJinyin() monster and a carriage get the
  // monster head. Other targets, and no target, close both heads.
  if (actor && actor->isPlayerType() && !actor->isMainPlayerType()) return showOtherHead(vo);
  if (auto* monster = dynamic_cast<MonsterVo*>(vo.get()); monster && (monster->isBoss() || monster->isJinyin()))
    return showMonsterHead(vo);
  if (actor && actor->isCarriageCar()) return showMonsterHead(vo);
  if (auto* h = subView("HudOtherHeadView")) h->close();
  if (auto* h = subView("HudMonsterHeadView")) h->close();
}

namespace {
// Closes the other head and shows the wanted one, so the two do not stand on the screen together.
// The object is held through a weak pointer, so the HUD does not keep it alive after the scene has
// let it go.
void placeHead(HudController& c, const std::shared_ptr<ObjectVo>& vo, const char* field, const char* other,
              std::weak_ptr<ObjectVo>& held, HudMapViewApi* map) {
  if (auto* o = c.subView(other)) o->close();
  HudMainNewBase* head = c.subView(field);
  if (!head || !vo) return;
  // The same target while the map menu is open just makes the head visible again, without filling
  // it anew or collapsing the menu.
  if (held.lock() == vo && map && map->getOpenState()) {
    head->show();
    return;
  }
  held = vo;
  // A head that is not up yet collapses the menu first, since openMapMenu() hides the heads while
  // the menu is expanded.
  if (!head->showState() && map) map->closeMenu();
  // The head shows itself; a monster shown at 0 HP closes at once.
  if (auto* api = dynamic_cast<HudTargetHeadApi*>(head))
    api->showFor(*vo);
  else
    head->show();
}
}  // namespace

void HudController::showOtherHead(const std::shared_ptr<ObjectVo>& vo) {
  placeHead(*this, vo, "HudOtherHeadView", "HudMonsterHeadView", playerVo_, sub<HudMapViewApi>("HudMapView"));
}

void HudController::showMonsterHead(const std::shared_ptr<ObjectVo>& vo) {
  placeHead(*this, vo, "HudMonsterHeadView", "HudOtherHeadView", monsterVo_, sub<HudMapViewApi>("HudMapView"));
}

void HudController::openMapMenu(bool expanded) {
  if (expanded) {
    // Hidden only: each head keeps its object for the menu's collapse.
    for (const char* f : {"HudOtherHeadView", "HudMonsterHeadView"}) {
      if (auto* h = sub<HudTargetHeadApi>(f))
        h->hide();
      else if (auto* v = subView(f))
        v->close();
    }
    return;
  }
  // Runs the last target change again, which shows the matching head or closes both if the target
  // has left the scene. An id of 0 means there was no target.
  if (targetId_ != 0) onMainPlayerTargetChange(Value(targetId_));
}

void HudController::attackBelonge() {
  if (auto* h = sub<HudTargetHeadApi>("HudMonsterHeadView")) h->canAttack();
}

void HudController::setTheViewShowState() {
  HudModel& m = model();
  // The model changes its mode first, and the flags below are read from the new one. Read earlier
  // they would describe the mode just left.
  m.setTheViewShowState();
  const bool normal = m.getTheViewShowState() == NORMAL_VIEW_SHOW_TYPE;
  const bool pk = m.getTheViewShowState() == PK_VIEW_SHOW_TYPE;
  auto& ui = core::UI::instance();
  // The task panel stays open while hidden (isOpened tells only a shown one).
  if (pk && ui.isOpened("HudTaskView"))
    ui.hide("HudTaskView");
  else if (normal && ui.getOpenedUI("HudTaskView") && !ui.isOpened("HudTaskView")) {
    ui.show("HudTaskView");
    if (HudTaskView* panel = getActivityParent()) panel->OpenView();
  }
  if (auto* map = sub<HudMapViewApi>("HudMapView")) {
    map->OnChangeMenu(1);  // the skill bar again
    map->showOrHideMenu(normal);
    map->setPkViewShow(normal);
  }
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->setTheShowState(pk);
  if (HudMainNew* win = mainView()) win->setTheChatShow(normal);
  if (auto* exp = sub<HudExpViewApi>("HudExpView")) exp->setTheShowState(pk);
}

bool HudController::getOpenState() const {
  auto* map = sub<HudMapViewApi>("HudMapView");
  return map && map->getOpenState();
}

void HudController::setShowStateValue(bool shown) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->setShowStateValue(shown);
}

// The argument steers the map menu alone; the head and the chat follow isCleanScene().
void HudController::enterFubenMap(bool visible) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->showOrHideMenu(visible);
  const bool clean = GameData::instance().isCleanScene();
  if (auto* head = sub<HudHeadViewApi>("HudHeadView")) head->showOrHide(!clean);
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->showOrHideMenu(!clean);
}

void HudController::onEnterKuaFu() {
  const bool clean = GameData::instance().isCleanScene();
  if (auto* head = sub<HudHeadViewApi>("HudHeadView")) head->showOrHide(!clean);
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->showOrHideMenu(!clean);
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->onEnterKuaFu();
}

void HudController::setHudChatState(bool state) {
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->setHudChatState(state);
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->showOrHideMenu(state);
}

void HudController::setYaBiaoState(bool state) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->showOrHideMenu(state);
}

void HudController::changeSystem(bool flag) {
  // The skill bar and the system menu take turns: what one is told, the other is told reversed.
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->setShowState(flag);
  if (auto* menu = dynamic_cast<hudrSystem*>(core::UI::instance().getOpenedUI(hudrSystem::kUIName)))
    menu->setShowState(!flag);
}

void HudController::setTJIsVisible(bool visible) {
  // An unchanged value returns here, so the system menu does not check its entries for nothing.
  if (visible == tjVisible_) return;
  tjVisible_ = visible;
  removeSysMenu();
}

// Has the open system menu check its entries again; while it is not open there is nothing to do.
void HudController::removeSysMenu() {
  if (auto* menu = dynamic_cast<hudrSystem*>(core::UI::instance().getOpenedUI(hudrSystem::kUIName))) menu->checkOpen();
}

void HudController::setGuaJiStata(int state) {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->setGuaJiStata(state);
}

void HudController::startGuaJi() {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->startGuaji();
}

void HudController::updateSkillOpenState() {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->updateOpenState();
}

void HudController::updateSkillOpen(int64_t skillId, int64_t value) {
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->updateSkillOpen(skillId, value);
}

void HudController::is_show_lj_btn() {
  if (auto* exp = sub<HudExpViewApi>("HudExpView")) exp->refreshComboButton();
}

// Either a combo level above 0 or knowing the skill LEGNED_SKILL_ID is enough. Without a skill
// controller the second test fails.
bool HudController::isShowLjBtn() {
  if (HudHooks::comboLevel()() > 0) return true;
  SkillController* skills = SkillController::instance();
  return skills && skills->getSkillInfo(LegendSkillConst::LEGNED_SKILL_ID);
}

void HudController::updateSKPB() {
  ++skpbRefreshes_;
  if (auto* bar = sub<HudSkillViewApi>("HudSkillView")) bar->onMapChange();
}

void HudController::updateBafFull(bool full) {
  // Kept here as well, so the state is known even while there is no map view to show it.
  bagFull_ = full;
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->updateBagState(full);
}

void HudController::updateBossEffect(bool on) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->updateBossEffect(on);
}

void HudController::removeMenu(int ttype, int id) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->removeMenu(ttype, id);
}

void HudController::removeSCMenu(int, int) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->checkShouChong();
}

void HudController::resetItemImg(int id) {
  if (auto* map = sub<HudMapViewApi>("HudMapView")) map->resetItemImg(id);
}

void HudController::checkBianQingBtn() {
  if (auto* exp = sub<HudExpViewApi>("HudExpView")) exp->checkBainQing();
}

void HudController::guide_func_skill() {
  if (auto* chat = sub<HudChatViewApi>("HudChatView")) chat->set_guide_skill();
}

void HudController::showPkView() { openChild("HudPkModel"); }

// Opens the small menu for those entries of info that are known and whose feature is open. With
// two or more the menu is shown at pos, with one its window opens directly, and with none viewName
// is opened instead. A call while the menu is up closes it, so the same button opens and closes
// it.
void HudController::openMenueView(const std::vector<std::string>& info, const std::string& viewName,
                                  const engine::Vec2& pos) {
  auto& ui = core::UI::instance();
  // The keys are tested too, so a menu that was asked for but is not shown as a window still
  // counts as open and is cleared by this call.
  if (ui.isOpened("hudMenueView") || !menuKeys_.empty()) {
    closeMenuView();
    return;
  }
  std::vector<std::string> kept;
  std::string first;
  for (const std::string& key : info) {
    auto it = RightTopMenuChild().find(key);
    if (it == RightTopMenuChild().end()) continue;
    if (!TransportUtil::instance().is_open_sys(Value(int64_t{it->second.sys_id}))) continue;
    // Remembers the window of the first entry that passes both tests, for the case that it remains
    // the single one.
    if (kept.empty()) first = it->second.viewName;
    kept.push_back(key);
  }
  if (kept.size() > 1) {
    menuKeys_ = kept;
    openChild("hudMenueView");
    if (auto* menu = dynamic_cast<hudMenueView*>(ui.getOpenedUI("hudMenueView"))) menu->showMenu(kept, pos);
    return;
  }
  const std::string target = kept.empty() ? viewName : first;
  if (!target.empty() && hasRow(target)) ui.open(target);
}

void HudController::closeMenuView() {
  // Cleared even when the window is not shown; left-over keys would make the next openMenueView()
  // close instead of open.
  menuKeys_.clear();
  if (core::UI::instance().isOpened("hudMenueView")) core::UI::instance().close("hudMenueView");
}

qv::Widget* HudController::getRedEffectNode() const {
  HudMainNew* win = mainView();
  return win ? win->redLayer() : nullptr;
}

// ---------------------------------------------------------------- the typing overlay

void HudController::noticeTheEditBoxTyping(qv::EditBox* field, BaseView* listener, ViewBinding::Callback callback) {
  core::UI& ui = core::UI::instance();
  // An overlay that is already open is not opened again; it is given the new field, listener and
  // callback, which take the place of the earlier ones.
  if (!ui.isOpened("hudChatTextField")) openChild("hudChatTextField");
  if (auto* overlay = dynamic_cast<hudChatTextField*>(ui.getOpenedUI("hudChatTextField")))
    overlay->updateInfo(field, listener, std::move(callback));
}

void HudController::noticeCloseEditBoxTyping() {
  if (core::UI::instance().isOpened("hudChatTextField")) core::UI::instance().close("hudChatTextField");
}

}  // namespace game
