// The activity manager: the engine between the activity windows, the
// families that own the activity types and the pages that show a tab.
//
// What is here so far: the selection (the selected tab per activity type and
// the module index of the last selected tab, which pages send with every
// claim), whether a tab is open with its time prefix text as the family's
// open check answers it, and the hand-over of a family's tab data to the open
// page. The timing of tabs by server days and the prize rows come with the
// activity engine.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

class ActManagerController : public BaseController {
  CLIENT_CLASS(ActManagerController, BaseController, "qvgame.ActManager.ActManagerController")

 public:
  // The published controller, or nullptr while the feature is not created.
  static ActManagerController* instance();

  void ctor(int) {}
  void dtor() override;

  // A window selected tab `tab` of an activity type: the selection is kept
  // and the owning family is asked for the tab's data.
  void updateActByTypeAndIndex(int actType, int tab);
  // The family's data of a tab: handed to the tab's page while it is open.
  void updateTheChildView(int actType, int tab, const core::Value& mixData);
  // The module index of the tab selected last.
  int getCurMoudleIndex() const { return curModuleIndex_; }
  int getSelectedTab(int actType) const;
  // Whether the tab is open, and the prefix of its time text.
  std::pair<bool, std::string> getActOpenTime(int actType, int tab) const;

  // The families' side: the open check and the data request of an activity
  // type, registered by the family controller named in the registry row.
  using OpenCheck = std::function<std::pair<bool, std::string>(int tab)>;
  using DataRequest = std::function<void(int tab)>;
  void registerFamily(int actType, OpenCheck openCheck, DataRequest request);

  // How many legend god-equipment pieces are worn in the weapon to revival
  // ring slots with level digits of at least `stage`.
  static int64_t getRXEquipData(int64_t stage = 1);
  // How many mount, resp. wing, god-equipment pieces of at least `stage` are worn.
  static int64_t getRideGodEquipData(int64_t stage);
  static int64_t getWingGodEquipData(int64_t stage);
  // The combat power of the main player's skill awakenings: the attribute
  // set of each awakening row (job x 100 + slot) at the awakened level.
  static int64_t getAwakenFight();
  // A player statistic by its type, with the statistic's parameter (a
  // threshold): type 1 the character level; a type not counted here reads 0.
  static int64_t getMyData(int64_t type, int64_t param = 0);

  // An inspected player's equipment for the ranking pages' figures, kept by
  // player id.
  void updateNoFirstView(const InspectEquipment& e) { rankFigures_[e.role_id] = e; }
  const InspectEquipment* rankFigure(int64_t roleId) const;

 private:
  struct Family {
    OpenCheck openCheck;
    DataRequest request;
  };
  std::map<int, Family> families_;
  std::map<int, int> selected_;
  int curModuleIndex_ = 0;
  std::map<int64_t, InspectEquipment> rankFigures_;
};

}  // namespace game
