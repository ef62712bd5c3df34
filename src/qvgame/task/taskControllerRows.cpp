// The client's own rows of the task tracker (sky book, escort, free gifts,
// bounty, job change, welfare, dragon hill, follow account): when each is
// written, changed or taken away.
#include <algorithm>

#include "config/SceneTables.h"
#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/task/taskController.h"

namespace game {

namespace {
using core::Key;
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using namespace HudDefine;

// The row ids here are also listed in DEF_TASK_MAP, which names the rows the tracker stores as
// built. A new row id belongs in both places.
constexpr int64_t kSkyBookRow = 1100000;
constexpr int64_t kEscortRow = 1200000;
constexpr int64_t kFreeGiftRow = 1300000;
constexpr int64_t kBountyRow = 1400000;
constexpr int64_t kJobChangeRow = 1500000;
constexpr int64_t kWelfareRow = 1700000;
constexpr int64_t kFirstDragonRow = 1800001;
constexpr int64_t kFollowRow = 1900000;
constexpr int64_t kEscortLevel = 150;
constexpr int64_t kFreeGiftShowLevel = 100;  // combined level from which the free gifts show
constexpr int64_t kFreeGiftGoal = 8;
constexpr int64_t kFollowLevel = 30;
constexpr int64_t kWelfareFeature = 11600;
constexpr int64_t kBountyLevel = 2;
constexpr int64_t kJobChangeConditions = 4;

MainPlayData& me() { return MainPlayData::instance(); }
int64_t intAt(const Value& rec, int64_t key) { return rec.get(Key(key)).asInt(); }
bool featureOpen(int64_t id) { return TransportUtil::instance().is_open_sys(Value(static_cast<long long>(id))); }
void removeRow(int64_t id) {
  if (HudController* hud = HudController::instance()) hud->_removeKeJie(id);
}
// Shows a row by id alone, whereas writeRow also supplies its text, target and progress.
void bareRow(int64_t id) {
  if (HudController* hud = HudController::instance()) hud->setKeyJieData(id);
}
}  // namespace

// Builds a full record, hands it to the tracker and then sets the state for the same id. Without a
// main screen nothing is kept, so the row has to be written again by a later check.
void taskController::writeRow(int64_t id, const std::string& name, const std::string& des, double count,
                              std::vector<int64_t> progress, int state, int ttype) {
  HudController* hud = HudController::instance();
  if (!hud) return;
  TaskRecord r;
  r.taskid = id;
  r.flag = 0;
  r.name = name;
  r.des = {des};
  r.count = count;
  r.target_data = std::move(progress);
  r.state = state;
  r.ttype = ttype;
  hud->task_info(r);
  hud->setKeyJieData(id, state);
}

void taskController::checkTianShu(const Value& record) {
  // A value that is no table means that no record is known, and the row is left as it is rather
  // than judged from zeros.
  if (!record.isTable() || me().getmetemLevel() < 1) return;
  // Key 1 is compared with the daily limit of 10: at 9 the row stays, at 10 it goes.
  if (intAt(record, 1) < taskConst::TSTASKCOUNT)
    bareRow(kSkyBookRow);
  else
    removeRow(kSkyBookRow);
}

void taskController::checkYaBiao(const Value& record) {
  if (!record.isTable() || me().getAllLevel() < kEscortLevel) return;
  // The row stays for as long as key 2 of the escort record is above 0.
  if (intAt(record, 2) > 0)
    bareRow(kEscortRow);
  else
    removeRow(kEscortRow);
}

void taskController::checkSongSZ() {
  if (me().getAllLevel() < kFreeGiftShowLevel) return;
  // Stage 0, as in a record without a stage, counts as stage 1, the one stage that shows a row.
  const int64_t stage = std::max<int64_t>(intAt(heldModule(MT::MODULE_TYPE_SEND_LEGED_INFO), 0), 1);
  const int64_t progress = services().freeGiftProgress ? services().freeGiftProgress() : 0;
  const bool claimable = services().freeGiftClaimable && services().freeGiftClaimable();
  // At progress 8 the row stays just while the award can be taken; afterwards, or from stage 2 on,
  // it is removed.
  if (stage == 1 && (progress < kFreeGiftGoal || claimable))
    writeRow(kFreeGiftRow, "免费送元宝", "", kFreeGiftGoal, {progress}, claimable ? TASKSTATE_CANGET : TASKSTATE_ING,
             13);
  else
    removeRow(kFreeGiftRow);
}

void taskController::checkRewardTask(const Value& record) {
  const bool given = record.isTable();
  // The first record becomes its own baseline, so progress made before it was seen does not look
  // like a change. This happens before the level gate, so the baseline exists even for players
  // below it.
  if (!prevBounty_) prevBounty_ = given ? std::optional<Value>(record) : std::nullopt;
  if (me().getmetemLevel() < kBountyLevel) return;
  // Claims are counted from the held module data, not from `record`, so the row can be drawn even
  // when the argument is nil.
  const int64_t claimed = getCurFinishPro();
  if (claimed < taskConst::kBountyRowTotal)
    writeRow(kBountyRow, "行会赏金", "", 1, {claimed, taskConst::kBountyRowTotal},
             hasCanGetAward() ? TASKSTATE_CANGET : TASKSTATE_ING2, 14);
  else
    removeRow(kBountyRow);
  // Stops automatic gathering when task 6 or 7 reaches its target. Without two records there is
  // nothing to compare.
  if (AIController::aiState() == AI_STATA_CAIJI && prevBounty_ && given) {
    for (int64_t id : {int64_t(6), int64_t(7)}) {
      const int64_t before = intAt(*prevBounty_, id), now = intAt(record, id);
      // Requires a change in this very update: going from 4 to 5 stops gathering, but a later
      // record that still says 5 does not, so a player who starts gathering again is left alone.
      if (before == now) continue;
      for (const auto& t : taskConst::RewardTask())
        if (t.id == id && now == t.target) AIController::setAIState(AI_STATA_NONE);
    }
  }
  // Must come after the comparison above. A nil argument clears the baseline.
  prevBounty_ = given ? std::optional<Value>(record) : std::nullopt;
}

std::string taskController::jobChangeNumeral(int64_t times) {
  static const char* const numerals[] = {"Ⅰ",  "Ⅱ",  "Ⅲ",  "Ⅳ",  "Ⅴ",  "Ⅵ",  "Ⅶ",  "Ⅷ",  "Ⅸ",   "X",   "XI",
                                         "XⅡ", "XⅢ", "XⅣ", "XⅤ", "XⅥ", "XⅦ", "XⅧ", "XⅨ", "XX", "XXⅠ", "XXⅡ"};
  // The bounds must match the 22 entries of the array. Number 12 reads index 11 and gives XⅡ.
  if (times < 1 || times > 22) return "";
  return numerals[times - 1];
}

// Shows the next job change the player's level allows, and leaves a row that is already complete
// alone until the job-change count moves.
void taskController::checkZZTaskShow() {
  const int64_t level = me().getAllLevel();
  const int64_t times = me().attr("turnpost_times").asInt();
  // The turn-post table may not ship: then no turn-post task shows (and the
  // reincarnation's attribute update that called this goes on).
  const Value rows = ConfigManager::getShippedConfig("TurnPostData", Value());
  Value next;
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    // The first matching row wins, so the table has to list job changes in ascending order. With 2
    // done, the search passes over rows whose times is 1 or 2.
    if (level >= row.get("level_require").asInt() && times < row.get("times").asInt()) {
      next = row;
      break;
    }
  }
  if (next.isNil()) {
    removeRow(kJobChangeRow);
    return;
  }
  HudController* hud = HudController::instance();
  std::optional<TaskEntry> held = hud ? hud->getTaskById(kJobChangeRow) : std::nullopt;
  // The tracker's own row tells whether the task was complete: progress 4 of a count of 4 is, and
  // a count of 0 is not.
  bool finished = held && !held->target_data.empty() && static_cast<double>(held->target_data.front()) >= held->count &&
                  held->count > 0;
  // A new job-change count means that the complete row belongs to the previous change. Without
  // this reset it would block the row for the next one.
  if (!lastTurnpost_ || *lastTurnpost_ != times) {
    finished = false;
    lastTurnpost_ = times;
  }
  if (finished) return;
  // Clears the old row first, so the next job change starts from a fresh one with its own numeral.
  removeRow(kJobChangeRow);
  const int64_t progress = services().jobChangeProgress ? services().jobChangeProgress() : 0;
  writeRow(kJobChangeRow, "完成转职" + jobChangeNumeral(next.get("times").asInt()), "", kJobChangeConditions,
           {progress}, progress >= kJobChangeConditions ? TASKSTATE_WANCHENG : TASKSTATE_ING2, 13);
}

void taskController::checkSuperTask() {
  if (services().reviewBuild && services().reviewBuild()) {
    // Takes the row away even if it was written earlier; a closed feature below just returns and
    // leaves the tracker untouched.
    removeRow(kWelfareRow);
    return;
  }
  if (!featureOpen(kWelfareFeature)) return;
  // The code reward is open while key 3 of the active-code record is 0.
  if (intAt(heldModule(MT::MODULE_TYPE_TAKE_ACTIVE_CODE), 3) == 0)
    writeRow(kWelfareRow, "星使送大礼", "", 1, {0}, TASKSTATE_ING2, 17);
  else
    removeRow(kWelfareRow);
}

void taskController::checkQZFTask() {
  // Below level 30, or without an offer, the tracker is not touched at all. An unset taken-service
  // later counts as not taken.
  if (me().getLevel() < kFollowLevel || !services().followAccountOffered || !services().followAccountOffered()) return;
  if (!(services().followAccountTaken && services().followAccountTaken()))
    writeRow(kFollowRow, "关注微信", "领取微信大礼包", 1, {0}, TASKSTATE_ING2, 19);
  else
    removeRow(kFollowRow);
}

void taskController::checkDragonHill() {
  // One open feature of the two is enough; with both closed all six rows are removed.
  if (!featureOpen(13100) && !featureOpen(8340)) {
    for (int64_t id = kFirstDragonRow; id < kFirstDragonRow + 6; ++id) removeRow(id);
    return;
  }
  // Up to merge day 7 rows 1800001 to 1800003 are used, from day 8 rows 1800004 to 1800006.
  const bool merged = GameData::instance().getServerMergetDay() > 7;
  const int64_t first = merged ? kFirstDragonRow + 3 : kFirstDragonRow;
  const int64_t other = merged ? kFirstDragonRow : kFirstDragonRow + 3;
  // The other set goes first, so that crossing that day does not leave both sets in the tracker.
  for (int64_t id = other; id < other + 3; ++id) removeRow(id);
  const Value rec = heldModule(MT::MODULE_TYPE_DRAGON_HILL);
  for (int64_t slot = 1; slot <= 3; ++slot) {
    const int64_t id = first + slot - 1;
    // Progress is under keys 1 to 3 and the flags that end a row under keys 11 to 13. For slot 2
    // after the switch, the id is 1800004 + 2 - 1 = 1800005, with flag key 12 and progress key 2.
    if (intAt(rec, 10 + slot) != 0) {
      removeRow(id);
      continue;
    }
    const Value row = ConfigManager::getTask(Value(static_cast<long long>(id)));
    // The target is the number in the task's first requirement; reaching it changes the row's
    // state from running to complete.
    const double count = static_cast<double>(row.get("req").get(1).get("num").asInt());
    const int64_t progress = intAt(rec, slot);
    writeRow(id, row.get("name").toText(), row.get("des").toText(), count, {progress},
             static_cast<double>(progress) >= count ? TASKSTATE_WANCHENG : TASKSTATE_ING, 18);
  }
}

}  // namespace game
