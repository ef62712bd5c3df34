/*
 * Shows one of two layers: on maps listed in the configuration, a list of all the bosses with
 * links to walk to them; elsewhere, the one boss of the current map. active() fills rows_ and
 * clones one text cell per row, and tick() rewrites the states each second. The row number written
 * into a cell's link comes back with the click and leads goToBoss() to the same row.
 */
#include "qvgame/fuben/view/mainShenYuTrace.h"

#include "qvgame/fuben/FubenController.h"

#include <cstdio>
#include <cstdlib>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/scene/MapUtil.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.mainShenYuTrace", mainShenYuTrace);
CLIENT_REGISTER_UI("mainShenYuTrace", {.filename = "qvgame.fuben.view.mainShenYuTrace", .ctrl = "fubenController"});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void mainShenYuTrace::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainShenYuTrace.ui"); }

// No clock is involved: any positive state counts as not refreshed, even a time already past,
// until the table holds 0 or less.
bool mainShenYuTrace::refreshed(int64_t bossId) { return fubenController::bosses().state(bossId) <= 0; }

bool mainShenYuTrace::showsList(int64_t mapId) {
  // The map only has to have an entry; what the entry holds is not looked at.
  return !ConfigManager::getConfig("ShenYuData", "showFirstMap").get(mapId).isNil();
}

std::string mainShenYuTrace::cellText(int n, const Row& row) {
  const Value monster = ConfigManager::getMonster(L(row.bossId));
  const std::string name = monster.get("name").toText();
  // A monster without a level leaves the number blank instead of printing a nil value.
  const std::string level = monster.get("level").isNil() ? std::string() : monster.get("level").toText();
  const char* state = refreshed(row.bossId) ? "<font color='#00ff00'>已刷新</font>" : "<font color='#ff0000'>未刷新</font>";
  char text[512];
  // The link's value is the 1-based row number: n = 3 comes back as "3" on a click and selects
  // rows_[2].
  std::snprintf(text, sizeof text, "<font underline = 1 color='#d66b04' touch = 'true' value =%d>%s(%s级)</font> %s", n,
                name.c_str(), level.c_str(), state);
  return text;
}

std::optional<std::pair<int, int>> mainShenYuTrace::markerOf(const Row& row) {
  const Value marks = ConfigManager::getMiniMapBoss(L(row.mapId));
  // The search does not stop at a match, so with several markers for one boss the last one is
  // returned; with none the result stays empty.
  std::optional<std::pair<int, int>> found;
  auto look = [&](const Value& m) {
    if (m.get("monsterId").asInt() == row.bossId)
      found = std::make_pair(static_cast<int>(m.get("x").asInt()), static_cast<int>(m.get("y").asInt()));
  };
  // A single marker record counts as a list of one.
  if (!marks.get("monsterId").isNil())
    look(marks);
  else
    for (size_t i = 1; i <= marks.size(); ++i) look(marks.get(static_cast<int64_t>(i)));
  return found;
}

void mainShenYuTrace::active(const ViewArgs& args) {
  mainBaseView::active(args);
  // Emptied first so that opening the panel again does not append a second set of rows.
  rows_.clear();
  cells_.clear();
  const Value list = ConfigManager::getShenYuConfig();
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value r = list.get(static_cast<int64_t>(i));
    rows_.push_back({r.get("mapid").asInt(), r.get("bossid").asInt()});
  }
  // The cast gives null if the widget is missing or is no list view. Then no cells are made,
  // though rows_ stays filled.
  auto* grid = dynamic_cast<qv::ListView*>(widget("s_grideview"));
  qv::Widget* templ = widget("cell");
  if (grid && templ) {
    // The template itself stays hidden, so each clone is made visible explicitly.
    templ->setVisible(false);
    for (size_t i = 0; i < rows_.size(); ++i) {
      qv::Widget* cell = templ->clone("cell" + std::to_string(i + 1));
      cell->setVisible(true);
      cell->setText(cellText(static_cast<int>(i + 1), rows_[i]));
      grid->pushBackCustomItem(cell);
      cells_.push_back(cell);
      bindEvent(cell, "ElementClicked", [](BaseView& v, const qv::EventArgs& e) {
        // A click outside a link has no element and is ignored. A value that is not a number
        // becomes 0 through atoi, which goToBoss() rejects.
        if (e.elem) static_cast<mainShenYuTrace&>(v).goToBoss(std::atoi(e.elem->value.c_str()));
      });
    }
  }
  if (qv::Widget* t = widget("timeTxt")) t->setVisible(false);
  current_.reset();
  // A map without a row in the table leaves current_ empty, and tick() then skips the single-boss
  // line.
  if (const Value row = fubenController::bosses().shenYuRow(mapId()); row.isTable()) {
    current_ = Row{row.get("mapid").asInt(), row.get("bossid").asInt()};
    const Value monster = ConfigManager::getMonster(L(current_->bossId));
    if (qv::Widget* n = widget("name")) n->setText(monster.get("name").toText());
    if (qv::Widget* l = widget("level")) l->setText("Lv." + monster.get("level").toText());
  }
  const bool list_ = showsList(mapId());
  if (qv::Widget* f = widget("first_layer")) f->setVisible(list_);
  if (qv::Widget* o = widget("other_layer")) o->setVisible(!list_);
  timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mainShenYuTrace&>(v).tick(); });
  // Called once directly so that the states do not wait a second for the first timer tick.
  tick();
}

void mainShenYuTrace::deactive() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  // These are plain pointers to widgets held by the grid, so they are dropped before the base
  // class closes the panel. The timer is already stopped by then, so no tick can use them.
  cells_.clear();
  mainBaseView::deactive();
}

void mainShenYuTrace::tick() {
  qv::Widget* first = widget("first_layer");
  if (first && first->isVisible())
    for (size_t i = 0; i < cells_.size() && i < rows_.size(); ++i)
      cells_[i]->setText(cellText(static_cast<int>(i + 1), rows_[i]));
  if (!current_) return;
  if (qv::Widget* s = widget("s_timestr")) {
    const bool up = refreshed(current_->bossId);
    s->setText(up ? "已刷新" : "未刷新");
    s->setTextColour(up ? core::Color::GREEN : core::Color::RED);
  }
}

// To the boss's marker on its map, where automatic play fights it; a boss
// without a marker has nowhere to be walked to.
void mainShenYuTrace::goToBoss(int n) {
  if (n < 1 || n > static_cast<int>(rows_.size())) return;
  // Row numbers start at 1, so the range check above must let through 1 up to rows_.size().
  const Row row = rows_[static_cast<size_t>(n - 1)];
  const std::optional<std::pair<int, int>> cell = markerOf(row);
  if (!cell) {
    TipController::instance().showTip(kNoMarker);
    return;
  }
  SceneController* scene = SceneController::instance();
  const int map = static_cast<int>(row.mapId);
  const auto px = MapUtil::getPixelByGrid(map, cell->first, cell->second);
  // A missing scene or a cell without a pixel position ends the call silently, unlike a missing
  // marker, which shows a tip.
  if (!scene || !px) return;
  // Automatic fighting is switched on in the arrival callback, not at the start, so it does not
  // begin on the way.
  scene->mainPlayerMoveTo(map, px->x, px->y, [] { AIController::setAIState(AI_STATA_KILLLMONSTER); }, kBossReach);
}

}  // namespace game
