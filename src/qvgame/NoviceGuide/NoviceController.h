// The new-player guide. It leads the player through each feature window the
// first time it opens (an arrow on the window's widgets, step after step,
// and the guide's done flag stored on the server when the window closes),
// announces the next feature on the main screen, raises the forced window or
// the bubble tip when a feature opens, previews and pushes new gameplay,
// invites to the first recharge and the divine weapon, and offers the quick
// jumps of the become-stronger list. In the store review mode every guide
// counts as done and nothing is shown.
//
// Feature windows ask hasGuide(feature id) and report the guided tap with
// clickByHand(2); the operations are reached by class name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/NoviceGuide/constData/NoviceConst.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace core {
class View;
}
namespace qv {
class Widget;
}

namespace game {

class NoviceModel : public BaseModel {
  CLIENT_CLASS(NoviceModel, BaseModel, "qvgame.NoviceGuide.model.NoviceModel")
};

// What the guide tells its arrow window.
struct GuidePoint {
  qv::Widget* clickNode = nullptr;
  bool showEffect = false;
  float offx = 0, offy = 0;
  int arrowIndex = 1;
};
class GuideArrowApi {
 public:
  virtual ~GuideArrowApi() = default;
  virtual void point(const GuidePoint& p) = 0;
};

// A window whose automatic guide simulates taps: the step's method by name.
class GuidedWindow {
 public:
  virtual ~GuidedWindow() = default;
  virtual void guideCall(const std::string& func) = 0;
};

// An announcement of the next feature.
struct SysNotice {
  bool isZs = false;
  int64_t left_level = 0;
  core::Value info;
};

// A gameplay preview: the NewPlayingNotice row and when it opens.
struct PlayingNotice {
  core::Value row;
  std::string openTxt;
};

class NoviceController : public BaseController {
  CLIENT_CLASS(NoviceController, BaseController, "qvgame.NoviceGuide.NoviceController")

 public:
  static NoviceController* instance();
  void ctor(int);
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // --- the guide's flags ---
  static bool hasGuide(int64_t guideId);
  static void markNovice(int64_t guideId);
  static void setNoviceTag(bool flag);
  static int64_t getModuleData(int64_t key);
  static void setPushModuleTag(int64_t rowId);
  static int64_t getPushModuleTag(int64_t rowId);

  // --- step guides ---
  static void clickByHand(int step);
  static void closeArrow();
  // Automatic play paused while a forced window is up, and resumed.
  static void stopRoute();
  static void startToDoTask();

  // --- notices and openings ---
  static std::optional<SysNotice> getCanNoticeSys();
  static core::Value getForceNoticeSys();
  static core::Value getBubbleTipCfg();
  static std::optional<PlayingNotice> getSysNoticeCfg();
  // The NewPlayingNotice rows in table order.
  static std::vector<core::Value> playingNoticeRows();
  static core::Value getSysTemPushData();
  static bool checkPushSys();
  static std::vector<core::Value> getFastJumpCfg();
  static void showSmallNoticeView();
  static void showForceNoticeView();
  static void checkSysWeakBuble();
  static void checkShouChongGuide();
  static void checkShenBingGuide();
  static void checkCanPushSys();
  static void showGuideTextTip(const std::string& text);
  // Follows an opening's link into its feature. When the feature's window
  // takes up a step guide, that guide writes the done flag as it ends;
  // otherwise (no guide record, the window refused or already open) the
  // flag is written here, so the opening is never raised again.
  static void followGuideLink(const std::string& link);
  static constexpr double kGuideTakeUpSeconds = 0.5;
  // Whether a step guide of that feature is under way.
  static bool guidingFeature(int64_t featureId);
  // The main screen's regular refresh of the become-stronger button (the map
  // corner refreshes the small notice, whose place it shares with the activity line).
  static void mainScreenRefresh();
  static constexpr double kRefreshSeconds = 2;
  static void showActiveNoticeView(int64_t type);
  // The task tracker's word after every task update: a finished guide task
  // whose row offers it opens the teleport offer (once per task and login).
  static void updataRenWu(int64_t taskId, int state);
  // The quest teleport of a guide task (nothing for a task without its row).
  static void taskTeleport(int64_t taskId);
  // The feature id of a jump link "@use,kind,id[,page]" (0 when it has none).
  static int64_t linkFeature(const std::string& link);
  // The open level of a row's feature (its link's feature id).
  static int64_t openLevelOf(const core::Value& row);
  static const std::vector<core::Value>& noticeRows();

  // --- state, for the windows and tests ---
  bool guiding() const { return cfg_ != nullptr; }
  const NoviceConst::GuideRecord* currentRecord() const { return cfg_; }
  core::View* currentWindow() const;
  size_t pendingTimers() const;
  bool initialised() const { return isinit_; }

 private:
  void onUIOpen(const core::Value& e);
  void onUIClose(const core::Value& e);
  void onModuleInfo(const core::Value& e);
  void onPlayerData(const core::Value& e);
  void onAddMainTask(const core::Value& e);
  void startGuide(std::shared_ptr<core::View> view, const NoviceConst::GuideRecord& cfg);
  void playAuto();
  void pointAt(const NoviceConst::GuideStep& step, bool skinOnly);
  void endGuide(int64_t featureId);
  void closeGuidedWindow();
  void cancelTimers();
  void addTimer(double seconds, std::function<void()> f);
  void levelChecks();
  // Whether the role stands at the level of its next reincarnation.
  static bool atReincarnationLevel();
  void checkZhuanShengTip();

  bool isinit_ = false;
  bool viewTag_ = false;
  bool showShouChong_ = false;
  std::weak_ptr<core::View> viewObj_;
  const NoviceConst::GuideRecord* cfg_ = nullptr;
  std::vector<core::TimerId> timerIds_;
  core::TimerId refresh_ = core::kNoTimer;
  std::set<int64_t> offered_;  // guide tasks whose teleport was offered this login
  bool atZsLevel_ = false;     // at the reincarnation level when last looked
};

}  // namespace game
