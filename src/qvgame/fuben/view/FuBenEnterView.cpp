#include "qvgame/fuben/view/FuBenEnterView.h"

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/yabiao/yabiaoController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.FuBenEnterView", FuBenEnterView);
CLIENT_REGISTER_UI("FuBenEnterView", {.filename = "qvgame.fuben.view.FuBenEnterView", .ctrl = "fubenController",
                                      .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
}  // namespace

void FuBenEnterView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/FuBenEnterView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&FuBenEnterView::onClose)},
                                            {"enterBtn", bind(&FuBenEnterView::onEnterPress)}});
}

void FuBenEnterView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int i = 1; i <= kTiles; ++i)
    if (qv::Widget* tile = widget("award" + std::to_string(i)))
      bindEvent(tile, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<FuBenEnterView&>(v).onTile(i); });
  // An NPC's activity has no buying and no sweeping.
  for (const char* name : {"buyBtn", "btn_saodang"})
    if (qv::Widget* b = widget(name)) b->setVisible(false);
  if (!args.empty()) update(args[0].asInt());
}

void FuBenEnterView::update(int64_t npcId) {
  npcId_ = npcId;
  const Value row = ConfigManager::getConfig("NpcActivityConfig", L(npcId));
  level_ = row.get("level").asInt();
  prizes_.clear();
  const Value items = row.get("item");
  for (size_t i = 1; i <= items.size(); ++i) prizes_.push_back(items.get(static_cast<int64_t>(i)).asInt());
  if (qv::Widget* t = widget("title")) t->setText(row.get("title").toText());
  if (qv::Widget* d = widget("dest")) d->setText(row.get("dest").toText());
  for (int i = 1; i <= kTiles; ++i) {
    qv::Widget* tile = widget("award" + std::to_string(i));
    if (!tile) continue;
    const auto place = static_cast<size_t>(i - 1);
    tile->setVisible(place < prizes_.size());
    if (place < prizes_.size())
      tile->setPicture(core::AwardFormats::getAwardIcon({prizes_[place], prizes_[place], 1}).value_or(""));
  }
}

std::string FuBenEnterView::refusal() const {
  if (yabiaoController::isCarrigingCar() != 0) return "正在押镖中";
  if (level_ > MainPlayData::instance().getLevel()) return "等级不足";
  return {};
}

void FuBenEnterView::onEnterPress(const qv::EventArgs&) {
  if (const std::string why = refusal(); !why.empty()) return TipController::instance().showTip(why);
  // One press, one request: the NPC's first offer; the window closes.
  if (HudController* hud = HudController::instance()) hud->send_task_event(1);
  close();
}

void FuBenEnterView::onTile(int tile) {
  if (tile < 1 || static_cast<size_t>(tile) > prizes_.size()) return;
  const int64_t item = prizes_[static_cast<size_t>(tile - 1)];
  TipController::instance().showAwardTips({item, item, 1});
}

}  // namespace game
