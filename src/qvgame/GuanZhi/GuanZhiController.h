// The official rank: the own level, feat points, claimed seals and the
// levels of the players seen, from officer_info and module data; the
// getters other features read (the inventory's rank gate, the scene's rank
// row); the badges of the next level, the seals, the honorific title and the
// tasks; and the pop-ups a change opens.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/GuanZhi/GuanZhiRules.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/GuanZhi/model/GuanZhiModel.h"
#include "qvgame/mvc/BaseController.h"
#include "qvgame/role/other/model/Inspection.h"

namespace core {
struct NetMessage;
}

namespace game {

// The views the controller refreshes while they are open.
struct GuanZhiMainPage {
  virtual ~GuanZhiMainPage() = default;
  virtual void updateViewInfo() = 0;
  virtual void updateTaskShow() = 0;
};
struct GuanZhiTitlePage {
  virtual ~GuanZhiTitlePage() = default;
  virtual void updateReq() = 0;
};
struct GuanZhiRankPage {
  virtual ~GuanZhiRankPage() = default;
  virtual void updateEquipView(const InspectEquipment& e) = 0;
};

class GuanZhiController : public BaseController {
  CLIENT_CLASS(GuanZhiController, BaseController, "qvgame.GuanZhi.GuanZhiController")

 public:
  static GuanZhiController* instance();
  void ctor(int);
  void dtor() override;
  void userInfoReset() override { isFristInit_ = true; }
  void reconnect() override { isFristInit_ = true; }
  void addAllGlobalEventHandler() override;

  void officer_info(const core::NetMessage& m);
  void onOfficerInfo(const core::Value& record);

  // --- getters other features read (usable before the feature is built) ---
  static std::pair<int64_t, int64_t> changeTheGZLvToJieAndJi(int64_t level) { return GuanZhiRules::stageGrade(level); }
  // The own official level; 1 before the first record.
  static int64_t get_gz_level();
  static int64_t get_feat_score();
  static int64_t getOtherLevel(int64_t playerId);
  // The looks the player's own figure wears in the scene; none while the scene has no figure of the player.
  struct Look {
    int64_t body = 0, weapon = 0, wing = 0;
  };
  static std::optional<Look> playerLook();
  // The highest official level now: the main screen's cap, at most GUANZHI_MAXLEVEL.
  static int64_t maxLevel();
  // The row of an official level for the player's profession (3 for any higher), nil without one.
  static core::Value levelRow(int64_t level);
  static int64_t jobIndex();
  // The text of an official task at a grade row: its description filled with the
  // advance's name (type 20), the sky-god tower chapter's name (type 21), or
  // the row's condition and sub-condition.
  static std::string taskText(int64_t type, const core::Value& row);
  // The suit record of an official equipment stage for the player's profession (nil without one).
  static core::Value suitOfStage(int64_t stage);
  // What an honorific-title level adds to the level before it (everything of
  // its set for the first level, or after a level without a row): the names
  // and the "+" values, one line per attribute, in display order.
  struct TitleGain {
    std::string names, values;
  };
  static TitleGain titleGain(int64_t level);
  core::Value getGuanzhiData() const;

  int64_t getCurLQStage() const;
  GuanZhiRules::SealState getCurGetStage() const;
  bool checkGWRed() const;
  bool checkGYRed() const;
  bool checkGZEquipRed() const;
  int64_t getGuanzhiFight() const;
  // The worn official pieces of a suit stage (1 to 10).
  static int64_t wornOfStage(int64_t stage);
  static bool get_guanzhi_is_enough(const core::Value& record) { return get_gz_level() >= record.get("req_official_level").asInt(); }

  // A newly gained official piece the player can wear and that beats the worn one: the offer pop-up.
  static void updateGuanZhiItem(const core::Value& item);
  // An official piece's power: its base sets and advance sets, and its
  // premium attributes; 0 without a piece. The player's profession by default.
  static int64_t getGuanZhiEquipFight(const core::Value& item, std::optional<int> job = std::nullopt);
  // An official piece's attributes as (base text, premium text): each premium
  // line coloured by how near its value stands to the best of its stage and
  // ended by "<br/>"; both empty with nothing to show.
  // Everything worn of the official line together: the pieces' sets and
  // premium values key by key, each complete suit's set and the honorific
  // title's set, with the power of them all.
  struct WornTotal {
    core::Value attrs;
    int64_t fight = 0;
  };
  static WornTotal getWornTotal();
  static std::pair<std::string, std::string> getGuanZhiEquipAttrDesc(const core::Value& item, bool isUp = false,
                                                                     std::optional<int> job = std::nullopt);
  void showGZZHGetNew(int64_t oldValue, int64_t newValue);
  void showSGEffectView();
  void openGuanZhiPage(int page);
  // The holders' equipment as the inspection reported it, by player id; the
  // open ranking page is handed each one.
  static inline std::map<int64_t, InspectEquipment> holderEquips;
  static void setEquipData(const InspectEquipment& e);

  // --- tasks ---
  // Rebuilds every task from module data, the badge and the open main page.
  void updateOfficerTaskInfo(std::optional<int> eventType = std::nullopt);
  const std::map<int64_t, GuanZhiRules::Task>& get_officer_task_info() const;
  std::vector<GuanZhiRules::Listed> sortTheGZTaskData() const;
  void updateGZTaskRedDot();
  bool checkGZTaskRed() const { return task_can_get_; }

  bool firstTitleNoticePending() const { return isFristInit_; }

 private:
  GuanZhiModel* model() const;
  bool isFristInit_ = true;
  bool task_can_get_ = false;
};

}  // namespace game
