#include "qvgame/RiChangFuBen/view/RCFubenBaseView.h"

#include <utility>

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/RiChangFuBen/view/MaterialFuben.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.RCFubenBaseView", RCFubenBaseView);
CLIENT_REGISTER_UI("RCFubenBaseView", {.filename = "qvgame.RiChangFuBen.view.RCFubenBaseView",
                                       .ctrl = "RiChangFuBenController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr float kRowHeight = 60;
}  // namespace

void RCFubenBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/RCFubenBaseView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&RCFubenBaseView::onClose)}});
}

RCFubenBaseView::RowState RCFubenBaseView::stateOf(int64_t mapId) {
  RowState s;
  s.mapId = mapId;
  const Value row = ConfigManager::getFbMapData(L(mapId));
  // The dungeon's own entries a day and what the VIP level adds.
  s.total = row.get("times").asInt() + RiChangFuBenController::getTheVipAddTimes("cailiaofb_times");
  fubenController* fb = fubenController::instance();
  const auto rec = fb ? fb->model().record(mapId) : std::nullopt;
  const int64_t used = rec ? rec->times : 0;
  s.left = std::max<int64_t>(0, s.total - used);
  if (s.left == 0 || MainPlayData::instance().getAllLevel() < row.get("req_level").asInt()) return s;
  s.action = used == 0 ? Action::Challenge : Action::Sweep;
  const int64_t item = row.get("req_item").asInt(), need = row.get("req_numbers").asInt();
  BagController* bag = BagController::instance();
  s.itemShort = item > 0 && need > 0 && (bag ? bag->getItemCount(item) : 0) < need;
  if (s.action == Action::Sweep) s.cost = row.get("req_gold").asInt();
  return s;
}

void RCFubenBaseView::active(const ViewArgs& args) {
  BaseView::active(args);
  RiChangFuBenController* ctrl = RiChangFuBenController::instance();
  maps_ = ctrl ? ctrl->getTheFBMapTabByType(1) : std::vector<int64_t>{};
  // The material page's title is its tab; its badge lights while a dungeon can be entered.
  if (qv::Widget* tab = widget("title")) {
    core::NodeBindRedDot(kMaterialBadge, tab);
    // The tab opens the material dungeons' grade page.
    tab->setTouchEnabled(true);
    bindEvent(tab, "Clicked", [](BaseView& v, const qv::EventArgs&) {
      auto& self = static_cast<RCFubenBaseView&>(v);
      ViewArgs pageArgs;
      if (self.lastIndex_ > 0) pageArgs.push_back(Value(static_cast<long long>(std::exchange(self.lastIndex_, 0))));
      core::UI::instance().open("MaterialFuben", nullptr, pageArgs);
    });
  }
  // Back from a material dungeon: its place waits for the grade page.
  if (ctrl)
    if (const int left = ctrl->takeLastLeft(); left > 0) checkLastCanDo(left);
  redraw();
  addGlobalEventHandler(core::Event::FuBenInfoChange, [this](const Value&) { redraw(); });
}

void RCFubenBaseView::checkLastCanDo(int index) {
  if (index < 1 || static_cast<size_t>(index) > maps_.size()) return;
  if (auto* page = dynamic_cast<MaterialFuben*>(core::UI::instance().getOpenedUI("MaterialFuben"))) {
    page->checkLastCanDo(index);
    lastIndex_ = 0;
    return;
  }
  lastIndex_ = index;
}

void RCFubenBaseView::redraw() {
  qv::Widget* holder = widget("rows");
  if (!holder) return;
  // Children are placed from the holder's lower left corner by their centres.
  const float top = holder->getHeight() - kRowHeight / 2;
  for (size_t i = 0; i < maps_.size(); ++i) {
    const std::string name = "row" + std::to_string(i + 1);
    qv::Widget* r = holder->getChild(name);
    if (!r) {
      r = holder->createChild(name, "Widget");
      r->setSize(700, kRowHeight - 6);
      r->setPosition({holder->getWidth() / 2, top - kRowHeight * static_cast<float>(i)});
      qv::Widget* n = r->createChild("name", "Label");
      n->setSize(220, 30);
      n->setPosition({120, (kRowHeight - 6) / 2});
      // The dungeon's name opens its entry window.
      n->setTouchEnabled(true);
      bindEvent(n, "Clicked", [i](BaseView&, const qv::EventArgs&) {
        if (fubenController* fb = fubenController::instance()) fb->showFuben(static_cast<int>(i) + 1);
      });
      qv::Widget* t = r->createChild("times", "Label");
      t->setSize(220, 30);
      t->setPosition({350, (kRowHeight - 6) / 2});
      qv::Widget* b = r->createChild("btn", "Button");
      b->setSize(130, 46);
      b->setPosition({620, (kRowHeight - 6) / 2});
      b->setPicture("button_b_16.png");
      bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<RCFubenBaseView&>(v).press(i); });
    }
    const RowState s = stateOf(maps_[i]);
    r->getChild("name")->setText(ConfigManager::getFbMapData(L(maps_[i])).get("map_name").toText());
    r->getChild("times")->setText("剩余次数：" + std::to_string(s.left) + "/" + std::to_string(s.total));
    qv::Widget* b = r->getChild("btn");
    b->setText(s.action == Action::Sweep ? "扫 荡" : "挑 战");
    setWidgetEnabled(b, s.action != Action::None);
  }
}

void RCFubenBaseView::press(size_t row) {
  if (row >= maps_.size()) return;
  const RowState s = stateOf(maps_[row]);
  fubenController* fb = fubenController::instance();
  if (s.action != Action::None && s.itemShort) return TipController::instance().showTip("材料不足");
  if (s.action == Action::Challenge) {
    // One request: the dialogue event that leads into the dungeon's map.
    if (HudController* hud = HudController::instance()) hud->sendTaskEventByMapId(s.mapId);
    close();
  } else if (s.action == Action::Sweep && fb) {
    const int64_t map = s.mapId;
    if (s.cost <= 0) return fb->sweep(fubenController::kSweepPage, {map}, {1});
    TipController::instance().showConfirm(
        "扫荡", "扫荡" + ConfigManager::getFbMapData(L(map)).get("map_name").toText() + "一次，花费" +
                    std::to_string(s.cost) + "钻石，确定吗？",
        "确定", "取消", [map] {
          if (fubenController* c = fubenController::instance()) c->sweep(fubenController::kSweepPage, {map}, {1});
        },
        nullptr);
  }
}

}  // namespace game
