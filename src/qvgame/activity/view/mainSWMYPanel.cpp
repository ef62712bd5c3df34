#include "qvgame/activity/view/mainSWMYPanel.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "config/WorldData.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/scene/SceneController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.activity.view.mainSWMYPanel", mainSWMYPanel);
CLIENT_REGISTER_UI("mainSWMYPanel", {.filename = "qvgame.activity.view.mainSWMYPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kBossValueTypes = 100;  // value types above this are bosses' monster ids

// "{npc,map,x,y}" as its four numbers.
std::vector<int64_t> guideOf(const Value& row) {
  std::string s = std::string(row.get("des").asView());
  std::vector<int64_t> out;
  std::string part;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      part.push_back(c);
    } else if (!part.empty()) {
      out.push_back(std::stoll(part));
      part.clear();
    }
  }
  if (!part.empty()) out.push_back(std::stoll(part));
  return out;
}
}  // namespace

void mainSWMYPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/mainSWMYPanel.ui"); }

void mainSWMYPanel::ctor(const ViewOptions&) {
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { drawFireworks(); });
}

void mainSWMYPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  if (qv::Widget* b = widget("nextBtn")) bindEvent(b, "Clicked", bind(&mainSWMYPanel::onNext));
}

Value mainSWMYPanel::floorOf(int64_t mapId) { return fubenController::getSWMYConfig().get(core::Key(mapId)); }

void mainSWMYPanel::onEnter(int64_t activityId, int64_t mapId) {
  floor_ = floorOf(mapId);
  dead_.clear();
  order_.clear();
  const Value bosses = floor_.get("bossId");
  for (size_t i = 1; i <= bosses.size(); ++i) order_.push_back(bosses.get(static_cast<int64_t>(i)).asInt());
  mainBaseView::onEnter(activityId, mapId);
}

void mainSWMYPanel::updataInfo() {
  fubenController* c = fubenController::instance();
  if (!c) return;
  const Value values = c->model().getActivityData(mapId()).get("InitValues");
  // The panel's own kill states; nothing is written into the shared boss table.
  for (int64_t id : order_) {
    if (id <= kBossValueTypes) continue;
    if (values.get(id).asInt() > 0)
      dead_.insert(id);
    else
      dead_.erase(id);
  }
  std::stable_partition(order_.begin(), order_.end(), [this](int64_t id) { return !dead(id); });
  for (int i = 1; i <= kBossLines; ++i) {
    qv::Widget* line = widget("boss" + std::to_string(i));
    if (!line) continue;
    const bool has = static_cast<size_t>(i) <= order_.size();
    line->setVisible(has);
    if (!has) continue;
    const int64_t id = order_[static_cast<size_t>(i - 1)];
    const Value m = ConfigManager::getMonster(Value(id));
    line->setText("Lv." + m.get("level").toText() + " " + std::string(m.get("name").asView()) +
                  (dead(id) ? "（已击杀）" : "（可击杀）"));
  }
  drawFireworks();
}

std::string mainSWMYPanel::fireworkText() const {
  const int64_t need = floor_.get("num").asInt();
  BagController* bag = BagController::instance();
  const int64_t held = bag ? bag->getItemCount(kFirework) : 0;
  return "下一层焰火:" + std::to_string(held) + "/" + std::to_string(need);
}

bool mainSWMYPanel::canGoUp() const {
  const int64_t need = floor_.get("num").asInt();
  BagController* bag = BagController::instance();
  return need > 0 && bag && bag->getItemCount(kFirework) >= need;
}

void mainSWMYPanel::drawFireworks() {
  qv::Widget* w = widget("fireTxt");
  if (!w) return;
  const bool top = floor_.get("num").asInt() == 0;
  w->setText(top ? std::string() : fireworkText());
  w->setTextColour(canGoUp() || top ? core::Color::rgb(0, 255, 0) : core::Color::rgb(255, 0, 0));
  if (qv::Widget* b = widget("nextBtn")) b->setVisible(!top);
}

void mainSWMYPanel::onNext(const qv::EventArgs&) {
  // The guide character takes the player up; its dialogue judges the fireworks.
  const auto guide = guideOf(floor_);
  SceneController* scene = SceneController::instance();
  // The guide stands on the current floor.
  if (!guide.empty() && scene) scene->playerGotoNpc(0, guide[0]);
}

}  // namespace game
