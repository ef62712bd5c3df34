// The main screen's controller. It builds the main screen once per login
// when the player enters the game (the view HudMainNew and the eight
// sub-views on its containers), hides it behind windows that show the money
// bar, opens and closes the money bar on the next scheduler tick, keeps the
// not-yet-viewed marks of a few windows and routes module-data and attribute
// changes. It receives the server's task messages for the task tracker
// (HudModel), sends the player's dialogue choices and NPC talks, opens NPC
// function windows, keeps the shortcut slots, the PK list and the target
// heads, and passes other features' calls on to the HUD's views, doing
// nothing while a view does not exist.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Weak.h"
#include "platform/engine/Geometry.h"
#include "qvgame/hud/HudPkList.h"
#include "qvgame/hud/model/HudModel.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseView.h"

class ObjectVo;
namespace qv {
class EditBox;
class Widget;
}

namespace game {

class HudMainNew;
class HudMainNewBase;
class HudTaskView;
struct HudSkillViewApi;
struct HudChatViewApi;
struct HudMapViewApi;
struct HudHeadViewApi;
struct HudTargetHeadApi;
struct HudJoystickViewApi;
struct HudExpViewApi;

class HudController : public BaseController {
  CLIENT_CLASS(HudController, BaseController, "qvgame.hud.HudController")

 public:
  // The status animations of automatic play (one shown at a time).
  static constexpr int64_t kEffectAutoFight = 99997;
  static constexpr int64_t kEffectAutoWalk = 99998;
  static constexpr int64_t kEffectAutoEscort = 99983;
  static constexpr double kShortcutResetCooldown = 5;

  // What the controller asks of features that are not its own and may not
  // be built; the wiring sets them. A missing one is treated as stated.
  struct Services {
    std::function<bool()> carAutoRouteRunning;                      // false
    // The escort's state: whether it runs now, a cart on the way, the day's
    // escorts left (nothing while the server has not told them).
    std::function<bool()> escortTime;                               // true
    std::function<bool()> escorting;                                // false
    std::function<std::optional<int64_t>()> escortsLeft;            // nothing
    std::function<int64_t()> escortsPerDay;                         // 0
    std::function<bool(int64_t playerId)> isTeamMember;             // false
    std::function<bool(int64_t playerId)> isGuildMember;            // same guild id in the scene
    std::function<void(bool touching)> touchThrone;                 // nothing
    std::function<void(const std::string& view, int64_t npcId)> openNpcWindow;  // through the UI manager
    std::function<bool()> aiIdle;                                   // true
    std::function<void(int64_t taskId)> aiRunTask;                  // nothing
    std::function<void(int64_t taskId)> aiDropTask;                 // nothing
    std::function<void(int64_t skillId, std::function<void()> confirm)> offerNewSkill;  // confirm at once
    std::function<double()> deviceSeconds;                          // the scheduler's clock
    std::function<double()> sceneScale;                             // 1 (the root scene's scale)
    // A feature's own description of a status (the guild halo's, by the
    // guild's level), in place of the status row's; nothing: the row's.
    std::function<std::optional<std::string>(int64_t statusId)> statusText;
    // The demon valley's experience claim, with its record's integer values;
    // nothing: the valley NPC's own window opens instead.
    std::function<void(const core::Value& values)> openExpClaim;
  };
  static Services& services();

  static HudController* instance();

  void ctor(int);
  void init() override;
  void dtor() override;
  void addAllGlobalEventHandler() override;
  void reconnect() override {}

  HudModel& model();
  HudMainNew* mainView() const;

  // A clone of a template of the scene-UI skin, shown at (0, 0) in the
  // scene-UI layer (the view "sceneUIRoot" is opened first when it is not
  // open), with the holder of the skin's named templates; nothing when the
  // skin has no such template.
  struct SceneUI {
    qv::Widget* ui = nullptr;
    qv::Widget* templates = nullptr;
    explicit operator bool() const { return ui != nullptr; }
  };
  SceneUI createSceneUI(const std::string& templateName);
  // Drops a clone made by createSceneUI and removes it.
  void removeSceneUI(qv::Widget* clone);
  size_t sceneUICount() const { return sceneUIs_.size(); }
  // Opens the scene-UI layer ahead of its first widget.
  void initSceneUI();
  // Removes every clone (a scene was left).
  void clearSceneUI();
  // Moves the scene-UI layer to follow the map: (x, y) design pixels, scaled
  // by the root scene's scale.
  void setRootUIPosition(double x, double y);

  // --- life and the main screen (building, fades, marks) ---
  void onEnterGameEndUI(const core::Value& e);
  void closeMain();
  void openMoneyView();
  void closeMoneyView();
  void HideOrShowUI(bool hide);
  bool checkViewOpend(const std::string& uiName) const;
  void checkOpen();
  bool checkCSBtn() const { return isCSClick_; }
  void setCSBtnState() { isCSClick_ = false; }
  int getuiFPS() const;
  void showTask();
  void showSystem();
  bool showStart();
  // The sub-view of a field name ("HudSkillView" ...), or nullptr.
  HudMainNewBase* subView(const std::string& field) const;
  void showJoystick(bool close = false) { showSub("HudJoystickView", "joystick_view", close); }
  void showSkill(bool close = false) { showSub("HudSkillView", "skill_view", close); }
  void showHead(bool close = false) { showSub("HudHeadView", "head_view", close); }
  void showMap(bool close = false) { showSub("HudMapView", "map_view", close); }
  void showChat(bool close = false) { showSub("HudChatView", "chat_view", close); }
  void showExp(bool close = false) { showSub("HudExpView", "exp_view", close); }
  void initMonsterHead(bool close = false) { showSub("HudMonsterHeadView", "monsterHead", close); }
  void initPlayerHead(bool close = false) { showSub("HudOtherHeadView", "playerHead_view", close); }

  // --- task messages, NPC dialogue and NPC functions ---
  void task_info(const core::NetMessage& m);
  void task_talk(const core::NetMessage& m);
  void task_talk_txt(const core::NetMessage& m);
  void task_event(const core::NetMessage& m);
  void task_talk_end(const core::NetMessage& m);
  void task_end(const core::NetMessage& m);
  void exp_task_info(const core::NetMessage&) {}
  void finish_zx_id(const core::NetMessage& m);
  // Quest features merge their own rows into the tracker.
  void task_info(const TaskRecord& record) { model().setTaskData(record); }
  void trigger_npc(int64_t npcid);
  // The keeper of the prison map (471), with the jail keeper's dialogue.
  static constexpr int64_t kPrisonKeeper = 44505;
  static constexpr int64_t kEscortEnvoy = 10325;
  static constexpr int64_t kExpValleyNpc = 10215;
  // The red-name potion's button: uses one above PK 0, else offers to buy
  // what clears the red name; a tip at PK 0.
  static void usePkPotion();
  void send_task_event(size_t index);
  void sendTaskEventByMapId(int64_t mapId);
  void send_task_eventByID(int64_t id);
  void setKeyJieData(int64_t taskid, std::optional<int> state = std::nullopt);
  void _removeKeJie(int64_t id) { model().removeKeJieFB(id); }
  bool isShowView(const HudDefine::NpcFuncData& row);
  // A copy of the tracker entry of a task, or nothing (also before the model exists).
  std::optional<TaskEntry> getTaskById(int64_t id) const;
  std::optional<int64_t> getMainTaskId() { return model().getMainTaskId(); }
  bool getTaskIsFinish(int64_t id) { return model().getTaskIsFinish(id); }
  bool getTaskIsFinishById(int64_t id) { return model().getTaskIsFinishById(id); }
  std::vector<std::string> getTaskDest(int64_t id) { return model().getTaskDes(id); }
  // Tasks of this kind reach their goal without the instance panel hearing of it.
  static constexpr int kNoFinishRelayKind = 18;
  void updateTask(const TaskEntry& task);
  void openTaskView();
  // Turns the task panel to its team page (nothing while it is not open).
  void selectTeamBtn();
  bool getTaskViewState() const { return taskViewState_; }
  void setTaskViewState(bool v) { taskViewState_ = v; }
  // Walks to the target of a talk or interaction task; true when the player
  // already stands there (other tasks: false, nothing happens).
  bool OnClickTask(int64_t taskid, std::function<void()> callback);
  // The main-line highlight (also automatic play's idle prompt): below the
  // auto-run level automatic play runs the main task, then the task panel's
  // first row flashes.
  void showZhuXianEffect();
  // --- task panel pass-throughs (nothing while the panel is not open) ---
  HudTaskView* getActivityParent() const;
  void onEnterFuben();
  void onExitFuben();
  // Toggles the panel; true when the panel is not open.
  bool hideTaskView();
  void userBtnSelect(int index) { (void)index; }
  const std::map<int64_t, int>& delayTask() const { return delayTask_; }
  // The head mark of an NPC (0 can accept, 1 in progress, 2 hand in, 4 none).
  int npcMark(int64_t npcId) const;

  // --- shortcut slots ---
  void short_cuts(const core::NetMessage& m);
  void setOneShortCustSkill(int index, int64_t type, int64_t value);
  void resetShortCustSkill();
  // Two slots exchange their contents (an empty one counts as an empty
  // skill): one assignment each, without the clearing pass, which would
  // empty the first slot again.
  void exchangeShortCuts(int a, int b);
  void initShortCustSkill();
  void onSkillUpdateHandler(const core::Value& record);
  void setShortCustSkill(int64_t skillId);
  bool IsShortCutSkill(int64_t skillId) const;
  std::optional<int> getEmptyPos() const;
  // What the new-skill popup asks of the skill bar and the head view.
  bool getSkillIsFirst(int64_t skillId) { return model().getSkillIsFirst(skillId); }
  bool getHaveSetSkill(int64_t skillId) { return model().getHaveSetSkill(skillId); }
  void setFirstSkillId(int64_t skillId) { model().setFirstSkillId(skillId); }
  std::optional<engine::Vec2> getSkillBtnPos(int slot) const;
  void PreSetBtnIcon(int64_t skillId, int slot);
  std::optional<engine::Vec2> getHeadPos() const;
  void setHCJ();
  void removeGoundSkillId();

  // --- PK list ---
  void pk_mode(const core::NetMessage& m);
  HudPkList& pkList() { return pk_; }
  void setShowPk(bool state) { pk_.setShown(state); }
  bool isShowPk() const { return pk_.shown(); }
  void onBelongerUpdate(int64_t monsterId, int64_t playerId) { pk_.onBelongerUpdate(monsterId, playerId); }
  // A player came into sight: offered to the list of players that may be attacked.
  void onAddPlayerEntity(int64_t playerId) { pk_.onAddPlayerEntity(playerId); }
  // Another player died or came back to life: out of, or back into, the list
  // of players that may be attacked (other actors are not listed).
  void onDiePlayer(const ObjectVo& vo);
  void onRebortPlayer(const ObjectVo& vo);
  bool canshowPkList() const;
  void showPkListView();
  // Whether a player is in the main player's guild (the guild feature's
  // answer when wired, else the same guild id in the scene).
  static bool isGuildMember(int64_t playerId);
  // Whether a player is in the main player's team (the team feature's answer).
  static bool isTeamMember(int64_t playerId) { return services().isTeamMember && services().isTeamMember(playerId); }

  // --- main tip icons, status animations, bottom-left lines, gather bar ---
  void addMainTipIcon(const HudDefine::TipIcon& conf);
  void removeMainTipIcon(const HudDefine::TipIcon& conf);
  void addMailEffect(bool shown);
  void addMainEffect(int64_t id);
  void removeMainEffect(int64_t id);
  void addLeftDownTips(const std::string& utype, const core::Value& params, const std::string& msg);
  // The latest bottom-left lines as shown (the newest last, at most 20 kept).
  struct LeftDownTip {
    std::string kind;
    core::Value params;
    std::string text;
  };
  const std::deque<LeftDownTip>& leftDownTips() const { return leftDownTips_; }
  void showCaiJiView(double seconds, const std::string& txt = "");
  bool isInCaiji() const;
  // The seconds of the last gather bar asked for (0 after it was ended).
  double caiJiSeconds() const { return caiJiSeconds_; }

  // --- queries for other features ---
  void setOnLineTime(double total, double today) { model().setOnLineTime(total, today); }
  double getTodayOnLineTime() { return model().getTodayOnLineTime(); }
  int64_t getModuleValue(int64_t moduleId, int64_t key) const;
  void setModuleValue(int64_t moduleId, int64_t key, int64_t value = 1);
  int64_t getExpPoolExp(int64_t key) const;
  int64_t getTheMaxLevelLimitByType(std::optional<int64_t> utype = std::nullopt) const;
  int64_t getShowItemNum(int64_t utype, int64_t level) const;
  std::pair<int64_t, int64_t> getTheTTTLevel(int64_t req) const;
  std::pair<int64_t, int64_t> getTheTSTLevel(int64_t req) const;
  bool getTheTargetTaskIsOpen();
  // (row number, progress, target) of the current target task.
  struct TargetProgress {
    int64_t index = 1, progress = 0, goal = 0;
  };
  TargetProgress getTheTaskIsFinshedById() const;
  bool check_MRMB_TQK_TZ(int ttype);
  void setRedValue(int sysId);
  void request_invitecode_reslut(const core::NetMessage& m);
  std::optional<std::string> getInvitePlayerCode() { return model().getInvitePlayerCode(); }

  // --- target heads, view mode and pass-through operations ---
  void onMainPlayerTargetChange(const core::Value& targetId);
  void showOtherHead(const std::shared_ptr<ObjectVo>& vo);
  void showMonsterHead(const std::shared_ptr<ObjectVo>& vo);
  void openMapMenu(bool expanded);
  void attackBelonge();
  void setTheViewShowState();
  int getTheViewShowState() { return model().getTheViewShowState(); }
  bool getOpenState() const;
  void setShowStateValue(bool shown);
  void enterFubenMap(bool visible);
  void onEnterKuaFu();
  void setHudChatState(bool state);
  void setYaBiaoState(bool state);
  void setMainMenueStage(bool state) { setYaBiaoState(state); }
  void changeSystem(bool flag);
  // Re-tests the system menu's buttons (a feature's entry must go).
  void removeSysMenu();
  void setGuaJiStata(int state);
  void startGuaJi();
  void updateSkillOpenState();
  void updateSkillOpen(int64_t skillId, int64_t value);
  // The combo button: told of every new combo record; shown once the combo
  // has a level or the legend skill is learnt.
  void is_show_lj_btn();
  static bool isShowLjBtn();
  void updateSKPB();
  // How often the hide-other-players button was asked to follow the scene.
  int skpbRefreshes() const { return skpbRefreshes_; }
  void updateBafFull(bool full);
  void updateBossEffect(bool on);
  bool bagFullMark() const { return bagFull_; }
  void removeMenu(int ttype, int id);
  // Re-tests the first-charge button (the arguments are not used).
  void removeSCMenu(int ttype, int id);
  void resetItemImg(int id);
  void checkBianQingBtn();
  void guide_func_skill();
  HudMainNewBase* getHeadView() const { return subView("HudHeadView"); }
  void showPkView();
  // The merged feature menu of a map-corner button: the open children of
  // `info` in a menu at `pos`, or the one open child's window, or `viewName`.
  void openMenueView(const std::vector<std::string>& info, const std::string& viewName, const engine::Vec2& pos);
  void closeMenuView();
  // The keys of the merged menu shown last (empty while it is closed).
  const std::vector<std::string>& menuKeys() const { return menuKeys_; }
  qv::Widget* getRedEffectNode() const;
  // The guide arrow at a map-corner button: a request {isShow, btnModuleId,
  // offx, offy, moveDir} points the arrow at the button of that id (offset
  // from its centre; moveDir 1 bobs up and down, else sideways) or takes it
  // away. The last request is kept and placed again when the buttons are
  // laid out anew, so a button that shows later still gets its arrow.
  void showMainUIArrow(const core::Value& request);
  // The arrow shown now (nullptr when none).
  qv::Widget* mainUIArrow() const { return mainArrow_.get(); }
  static constexpr const char* kMainArrowName = "mainUIArrow";
  // Whether the main screen's menu lists the equipment collection's entry.
  void setTJIsVisible(bool visible);
  bool tjIsVisible() const { return tjVisible_; }

  // --- the typing overlay ---
  // Opens the overlay over the main screen (once) and has it mirror `field`;
  // `callback` hears each change with `listener`.
  void noticeTheEditBoxTyping(qv::EditBox* field, BaseView* listener, ViewBinding::Callback callback);
  void noticeCloseEditBoxTyping();

 private:
  void showSub(const std::string& field, const std::string& widget, bool close);
  void destroySub(const std::string& field);
  void onUIShow(const core::Value& e);
  void onUIHide(const core::Value& e);
  void onModuleInfo(const core::Value& record);
  void onPlayerDataUpdate(const core::Value& e);
  void onOtherDay(const core::Value&);
  void onNpcClicked(const core::Value& npcId);
  void onAttackerUpdate(const core::Value& e);
  void onRemoveEntity(const core::Value& e);
  void onSafeChange(const core::Value& e);
  void onBossDie(const core::Value& e);
  void onTeamChange(const core::Value& e);
  void onCampChange(const core::Value&) { pk_.resetPKList(); }
  void fadeMain(bool out);
  void openChild(const std::string& uiName);
  void sendShortCut(int index, int64_t type, int64_t value);
  void storeSlot(int index, int64_t type, int64_t value);
  void markFirstSkill(int64_t skillId);
  void slotScan(int64_t skillId);
  void showNpcFunction(int64_t npcid, const HudDefine::NpcFuncData& row);
  void showJailKeeper();
  // The escort envoy's offer: the day's escort and its take button.
  void showEscortEnvoy(const HudDefine::NpcFuncData& row);
  // A function window opened with arguments of its own, over `parent` when given.
  static void openFunctionWindow(const std::string& view, const core::ViewArgs& args, const std::string& parent = {});
  void installModelHooks();
  template <class T>
  T* sub(const std::string& field) const;

  std::map<std::string, std::shared_ptr<HudMainNewBase>> subViews_;
  bool tjVisible_ = false;
  std::map<int64_t, int> delayTask_;
  std::map<std::string, bool> viewRedNames_;
  bool isCSClick_ = true;
  core::TimerId moneyTimer_ = core::kNoTimer;
  std::optional<bool> hideUI_;
  double cd_ = 0;
  std::map<int, double> checkReds_;
  bool taskViewState_ = true;
  std::weak_ptr<ObjectVo> playerVo_, monsterVo_;
  std::map<int64_t, int> npcMarks_;
  int64_t targetId_ = 0;
  std::vector<std::string> menuKeys_;
  // The clones made (held as references, so the header needs no widget type).
  std::vector<engine::RefPtr<engine::Ref>> sceneUIs_;
  std::deque<LeftDownTip> leftDownTips_;
  bool bagFull_ = false;
  double caiJiSeconds_ = 0;
  int skpbRefreshes_ = 0;
  HudPkList pk_;
  core::Value mainArrowRequest_;
  engine::Weak<qv::Widget> mainArrow_;
  void placeMainUIArrow();
};

}  // namespace game
