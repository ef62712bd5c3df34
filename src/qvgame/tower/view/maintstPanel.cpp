/*
 * Turns each map message into changes of the panel: the countdown, the player's damage against the
 * floor's demand, the window for a win or a loss, and a new floor. setFloor reads the floor's row
 * and keeps floor_, killValue_ and boss_, by which later messages are judged; until it has run, a
 * win or a damage value changes nothing. setAwardItems then rebuilds the reward tiles for the
 * floor held.
 */
#include "qvgame/tower/view/maintstPanel.h"

#include "config/ItemData.h"
#include "config/WorldData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tower.view.maintstPanel", maintstPanel);
CLIENT_REGISTER_UI("maintstPanel", {.filename = "qvgame.tower.view.maintstPanel", .ctrl = "fubenController"});

namespace {
using core::Value;
constexpr int64_t kFloor = 1, kEnd = 2, kFightEnd = 3, kLost = 4, kDps = 5, kWon = 6;
// Falls back to the plain text when the formatter returns no value, so a label is not left blank.
std::string coloured(const std::string& text, bool reached) {
  return core::AwardFormats::setTextColorExp(text, reached).value_or(text);
}
}  // namespace

void maintstPanel::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/maintstPanel.ui"); }

std::string maintstPanel::targetText(const std::string& boss, bool won) {
  return coloured(boss + (won ? "(1/1)" : "(0/1)"), won);
}

void maintstPanel::active(const ViewArgs& args) {
  mainBaseView::active(args);
  floor_ = killValue_ = 0;
  boss_.clear();
  if (qv::Widget* n = widget("mapName")) n->setText("");
}

// The base entry shows the map's name until the first floor's chapter stands for it.
void maintstPanel::onEnter(int64_t activityId, int64_t mapId) { mainBaseView::onEnter(activityId, mapId); }

void maintstPanel::updataInfo() {
  fubenController* fb = fubenController::instance();
  if (!fb) return;
  const Value values = fubenController::getActivityData(mapId()).get("InitValues");
  if (!values.isTable() || values.asTable()->empty()) return;
  auto has = [&](int64_t k) { return values.get(k).isNumber(); };
  // Only the first matching key of this chain acts. Both end keys feed the same countdown, and
  // kFightEnd wins when a message carries the two.
  if (has(kFightEnd)) {
    setTime(values.get(kFightEnd).asInt());
  } else if (has(kLost)) {
    wanfaController::showLGFFail();
  } else if (has(kWon)) {
    // floor_ and boss_ are read before a floor key of the same message is applied below, so the
    // success window names the floor just fought and not the one that follows.
    if (floor_ > 0) {
      wanfaController::showLGFSuc(floor_);
      if (qv::Widget* t = widget("targetTxt")) t->setText(targetText(boss_, true));
    }
  } else if (has(kEnd)) {
    setTime(values.get(kEnd).asInt());
  }
  // A demand of 0 means that no floor is set or that it asks for nothing, and the label is left
  // alone. Reaching the demand exactly is enough: 5000 of 5000 is coloured as reached, 4999 is
  // not.
  if (has(kDps) && killValue_ > 0)
    if (qv::Widget* c = widget("curLab")) {
      const int64_t dps = values.get(kDps).asInt();
      c->setText(coloured(std::to_string(dps), dps >= killValue_));
    }
  if (has(kFloor)) setFloor(values.get(kFloor).asInt());
  // The values are emptied once handled; otherwise the same win or loss would open its window
  // again on the next update.
  fb->model().clearActivityData(mapId());
}

void maintstPanel::setFloor(int64_t floor) {
  // Set first, because setAwardItems at the end takes its floor from this field.
  floor_ = floor;
  const Value row = ConfigManager::getConfig("SkyGodTowerData").get(floor);
  if (qv::Widget* n = widget("mapName")) n->setText("");
  if (qv::Widget* pic = widget("chapterImg"))
    pic->setPicture("lgf_chapter_name" + std::to_string(row.get("chapter_id").asInt()) + ".png");
  killValue_ = row.get("damage").asInt();
  if (qv::Widget* need = widget("needLab")) need->setText(std::to_string(killValue_));
  // Kept in a field so that a later win can repaint the target line without reading the table
  // again.
  boss_ = ConfigManager::getMonster(row.get("monster_type")).get("name").toText();
  if (qv::Widget* t = widget("targetTxt")) t->setText(targetText(boss_, false));
  if (qv::Widget* c = widget("chapterLab")) c->setText(row.get("chapter_name").toText());
  setAwardItems();
}

// The floor's rewards from the training room, a tile each at 0.8 scale; a
// floor without any shows the no-reward line instead.
void maintstPanel::setAwardItems() {
  const std::optional<Value> awards = wanfaController::getSkyGodAward(floor_);
  qv::Widget* group = widget("awardGroup");
  qv::Widget* none = widget("noAwardLab");
  // Done before the group is checked, so the no-reward line is right even in a layout without the
  // group.
  if (none) none->setVisible(!awards);
  if (!group) return;
  group->setVisible(awards.has_value());
  qv::Widget* row = group->getChild("awardList");
  if (!awards || !row) return;
  // setFloor can run many times while the panel is open; without this, each floor would add its
  // tiles on top of the last ones.
  row->removeAllChildren();
  constexpr float kStep = 70;
  for (size_t i = 1; i <= awards->size(); ++i) {
    const Value a = awards->get(static_cast<int64_t>(i));
    const int64_t item = a.get("item_type").asInt();
    qv::Widget* tile = row->createChild("award" + std::to_string(i), "Picturebox");
    tile->setSize(64, 64);
    tile->setScale(kRewardScale);
    tile->setPicture("item_a3.png");
    // Tiles stand 70 apart from the first at 32, so the second is at 102 and the third at 172.
    tile->setPosition({32 + kStep * static_cast<float>(i - 1), 32});
    qv::Widget* icon = tile->createChild("icon", "Picturebox");
    icon->setSize(56, 56);
    icon->setPosition({32, 32});
    icon->setPicture(ConfigManager::getItemIcon(Value(item)));
    icon->setTouchEnabled(true);
    // The item type is captured by value, since the click comes long after this loop has ended.
    bindEvent(icon, "Clicked", [item](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = item;
      TipController::instance().showItemCommTips(tip);
    });
    qv::Widget* count = tile->createChild("count", "Label");
    count->setSize(60, 18);
    count->setPosition({32, 10});
    count->setText(std::to_string(a.get("num").asInt()));
  }
}

}  // namespace game
