/*
 * Builds seven tappable lines, the first three of which give way to task progress while a task's
 * reward is open. active() draws them once and again on each ModuleInfoChange for the dragon hill;
 * build() gathers the task rows and the stored record, and the static lines() turns them into text
 * without touching a widget.
 */
#include "qvgame/ShenLong/view/mainSLSZPanel.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "config/TaskDungeonBossData.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ShenLong.view.mainSLSZPanel", mainSLSZPanel);
CLIENT_REGISTER_UI("mainSLSZPanel", {.filename = "qvgame.ShenLong.view.mainSLSZPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
std::string link(int64_t npc, const std::string& text) {
  return "<font underline=1 touch=true value=" + std::to_string(npc) + ">" + text + "</font>";
}
int64_t keyOf(const Value& record, int64_t key) { return record.get(core::Key(key)).asInt(); }
}  // namespace

std::vector<std::string> mainSLSZPanel::lines(const Value& record, const std::vector<Task>& tasks) {
  // The order matters: entries 0 to 2 are the task keepers, which the loop below overwrites by
  // index, and the four lands' guides after them stay fixed.
  std::vector<std::string> out = {link(120003, "神龙之力"), link(120004, "神龙探宝"), link(120005, "神龙守卫"),
                                  link(120006, "风之领地"), link(120007, "火之领地"), link(120008, "雷之领地"),
                                  link(120009, "电之领地")};
  for (int i = 1; i <= kTaskLines && i <= static_cast<int>(tasks.size()); ++i) {
    if (keyOf(record, 10 + i) != 0) continue;  // taken: the fixed line
    const Task& t = tasks[static_cast<size_t>(i - 1)];
    // Progress is capped at the need. With need 5, a stored 3 gives a red "(3/5)", while a stored
    // 7 becomes 5 and shows the green "可领取".
    const int64_t cur = std::min(keyOf(record, i), t.need);
    const bool done = cur >= t.need;
    const std::string progress = done ? "可领取" : "(" + std::to_string(cur) + "/" + std::to_string(t.need) + ")";
    out[static_cast<size_t>(i - 1)] = link(t.npc, t.des) + " <font color='" + (done ? "#00ff00" : "#ff0000") + "'>" +
                                      progress + "</font>";
  }
  return out;
}

void mainSLSZPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  if (qv::Widget* b = widgetAt("exitBtn")) b->setText("返回本服");
  // The event only serves as a signal: build() reads the record from MainPlayData, not from the
  // event's value.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == MT::MODULE_TYPE_DRAGON_HILL) build();
  });
  build();
}

void mainSLSZPanel::build() {
  std::vector<Task> tasks;
  // The tasks have consecutive ids, 1800004 to 1800006, and their order must match record keys 1
  // to 3. The need is the num of the first requirement.
  for (int i = 0; i < kTaskLines; ++i) {
    const Value row = ConfigManager::getTask(Value(static_cast<long long>(kFirstTask + i)));
    tasks.push_back({row.get("des").toText(), row.get("pubNpc").asInt(), row.get("req").get(1).get("num").asInt()});
  }
  showNpcLinks("s_pageView", "line_row", "line",
               lines(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DRAGON_HILL), tasks));
}

void mainSLSZPanel::exit() {
  if (SceneController* scene = SceneController::instance()) scene->playerGotoNpc(0, kHomeNpc);
}

}  // namespace game
