/*
 * Fills a dialog with checkbox rows for the bosses of one list and sends back the boxes that
 * differ from the player's module record. Opening it resolves the list to monster ids kept in
 * bosses_, and both drawing and saving pair row i with entry i - 1 of that vector. The record is
 * read afresh on each draw and save, so no copy of the notice states is held here.
 */
#include "qvgame/boss/view/bossNoticeSet.h"

#include <algorithm>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossNoticeSet", bossNoticeSet);
CLIENT_REGISTER_UI("bossNoticeSet", {.filename = "qvgame.boss.view.bossNoticeSet", .ctrl = "bossController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int kNotice = GameConsts::MODULE_TYPE::MODULE_TYPE_BOSS_NOTICE;
// Null when the row or its "cb" child is missing or is not a checkbox; draw and save both skip
// such a row.
qv::Checkbox* boxOf(BaseView& v, int i) {
  qv::Widget* row = v.widget("row" + std::to_string(i));
  return dynamic_cast<qv::Checkbox*>(row ? row->getChild("cb") : nullptr);
}
}  // namespace

void bossNoticeSet::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossNoticeSet.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }},
                          {"btnOk", [](BaseView& view, const qv::EventArgs&) { static_cast<bossNoticeSet&>(view).save(); }}});
}

std::vector<int64_t> bossNoticeSet::bossesOf(int64_t list) {
  std::vector<int64_t> out;
  const Value rows = ConfigManager::getBossSuoyinData(L(list));
  // Drops ids of 0 or below and repeats, keeping the first place: ids 5, 0, 5, 7 give 5, 7.
  auto add = [&](const Value& r) {
    const int64_t id = r.get("bossid").asInt();
    if (id > 0 && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  };
  // The config may be a single row carrying bossid itself or a 1-based list of rows; both shapes
  // go through the same filter.
  if (!rows.get("bossid").isNil()) add(rows);
  for (size_t i = 1; i <= rows.size(); ++i) add(rows.get(static_cast<int64_t>(i)));
  if (out.size() > static_cast<size_t>(kRows)) out.resize(kRows);
  return out;
}

bool bossNoticeSet::noticeOn(int64_t monsterId) {
  // The record stores the off state: 0 means the notice is on, any other value means off.
  return MainPlayData::instance().getModuleData(kNotice).get(monsterId).asInt() == 0;
}

void bossNoticeSet::active(const ViewArgs& args) {
  BaseView::active(args);
  showList(!args.empty() && args[0].isNumber() ? args[0].asInt() : 0);
}

void bossNoticeSet::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    // Other modules raise the same event, so the type is checked first. The redraw sets the boxes
    // from the record again, replacing ticks not yet saved.
    if (e.get("type").asInt() == kNotice) draw();
  });
}

void bossNoticeSet::showList(int64_t list) {
  list_ = list;
  bosses_ = bossesOf(list);
  draw();
}

void bossNoticeSet::draw() {
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row" + std::to_string(i));
    if (!row) continue;
    const bool shown = i <= static_cast<int>(bosses_.size());
    row->setVisible(shown);
    if (!shown) continue;
    const int64_t id = bosses_[static_cast<size_t>(i - 1)];
    const Value monster = ConfigManager::getMonster(L(id));
    if (qv::Widget* name = row->getChild("name"))
      name->setText(monster.get("name").toText() + " Lv." + std::to_string(monster.get("level").asInt()));
    if (qv::Checkbox* box = boxOf(*this, i)) box->setChecked(noticeOn(id));
  }
}

void bossNoticeSet::save() {
  std::vector<int64_t> keys, values;
  for (int i = 1; i <= static_cast<int>(bosses_.size()); ++i) {
    qv::Checkbox* box = boxOf(*this, i);
    if (!box) continue;
    const int64_t id = bosses_[static_cast<size_t>(i - 1)];
    // Only differences are sent: a box unticked while the record holds 0 adds its id with value 1.
    // Keys and values stay parallel.
    if (box->isChecked() == noticeOn(id)) continue;
    keys.push_back(id);
    values.push_back(box->isChecked() ? 0 : 1);
  }
  if (!keys.empty()) bossController::setTheBossFreshData(keys, values);
  close();
}

}  // namespace game
