// The equipment collection: the stage, its start and the claimed prizes
// from the module record the server keeps, the count of the worn pieces
// that fit the stage, the badge, and the window that claims the prizes.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/mvc/BaseModel.h"

namespace game {

class collectSuiteModel : public BaseModel {
  CLIENT_CLASS(collectSuiteModel, BaseModel, "qvgame.collectSuite.model.collectSuiteModel")

 public:
  void ctor() {}
};

// The open collection window, redrawn on changes.
struct CollectSuitePage {
  virtual ~CollectSuitePage() = default;
  virtual void onRecord() = 0;
  virtual void onPieces() = 0;
};

class collectSuiteController : public BaseController {
  CLIENT_CLASS(collectSuiteController, BaseController, "qvgame.collectSuite.collectSuiteController")

 public:
  static constexpr int kFeature = 8900;
  static collectSuiteController* instance();
  void ctor(int) {}
  void dtor() override;
  void addAllGlobalEventHandler() override;

  // A key of the collection record (0 stage, 1 start, 2 claimed bits); 0 when absent.
  static int64_t getModuleData(int64_t key);
  static bool checkIsFitToShow(const core::Value& item, int64_t stage);
  int64_t getCurTaskPro();
  int64_t curPro() const { return curPro_; }
  static bool checkCanShowSys();
  // Tells the HUD whether the menu lists the collection.
  static void tellHudShown();
  static int64_t getEndTime();
  bool checkCanAward() const;
  bool checkRedDot() const;
  bool isOpenedFlag() const { return isOpened_; }
  void setIsOpened() { isOpened_ = false; }
  // The day's duties are all done: the main-line task finished, no
  // experience or prestige task left, every material dungeon entered and
  // no demon-valley task on the tracker.
  static bool isFinishiAllTask();
  // How often the window was seen with all duties done (the day mark).
  static int64_t todayShowCnt();
  // Marks the window seen: the mark's count one up, stamped with today.
  static void setShowTimes();
  // Recomputes the main screen's arrow and hands the request to the HUD,
  // shown or not.
  void showGuideArrow();
  // The last arrow request handed to the HUD (nil before the first).
  const core::Value& lastArrowRequest() const { return lastArrow_; }

  static constexpr int64_t kMainLineTask = 103580;
  // A task record's count left when the record lacks it.
  static constexpr int64_t kTasksLeftUnknown = 10;

 private:
  int64_t curPro_ = 0;
  bool isOpened_ = false;
  core::Value lastArrow_;
};

}  // namespace game
