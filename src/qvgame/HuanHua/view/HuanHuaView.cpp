#include "qvgame/HuanHua/view/HuanHuaView.h"

#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/HuanHua/HuanHuaController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.HuanHua.view.HuanHuaView", HuanHuaView);
CLIENT_REGISTER_UI("HuanHuaView", {.filename = "qvgame.HuanHua.view.HuanHuaView", .ctrl = "HuanHuaController"});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void HuanHuaView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HuanHuaView.ui");
  ViewBindings b = {{"hh_act", bind(&HuanHuaView::onAct)}, {"hh_wear", bind(&HuanHuaView::onWear)}};
  for (int64_t pos = 1; pos <= HuanHuaController::kParts; ++pos)
    b.push_back({"hh_part" + num(pos), [pos](BaseView& view, const qv::EventArgs&) {
                   static_cast<HuanHuaView&>(view).onPart(pos);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

void HuanHuaView::active(const ViewArgs& args) {
  BaseView::active(args);
  buildList();
  HuanHuaController* c = HuanHuaController::instance();
  if (skin_ == 0 && c && !c->getAppearSkinDataId().empty()) skin_ = c->getAppearSkinDataId().front();
  refresh();
}

void HuanHuaView::addAllGlobalEventHandler() {
  for (core::EventId e : {core::Event::HuanHua_Data_Change, core::Event::HorseInfoUpdate, core::Event::WingInfoUpdate,
                          core::Event::ItemCountChange})
    addGlobalEventHandler(e, [this](const Value&) { refresh(); });
}

void HuanHuaView::buildList() {
  auto* list = dynamic_cast<qv::ListView*>(widget("hh_list"));
  HuanHuaController* c = HuanHuaController::instance();
  if (!list || !c) return;
  list->removeAllItems();
  qv::Widget* templ = list->getItemTemplate();
  for (int64_t id : c->getAppearSkinDataId()) {
    if (!templ) break;
    qv::Widget* row = templ->clone("hh_skin" + num(id));
    row->setVisible(true);
    row->setText(ConfigManager::getConfig("AppearSkinData", Value(id)).get("name").toText());
    list->pushBackCustomItem(row);
    bindEvent(row, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<HuanHuaView&>(v).select(id); });
  }
}

void HuanHuaView::select(int64_t skinId) {
  skin_ = skinId;
  refresh();
}

void HuanHuaView::refresh() {
  HuanHuaController* c = HuanHuaController::instance();
  if (!c || skin_ == 0) return;
  const Value row = ConfigManager::getConfig("AppearSkinData", Value(skin_));
  if (qv::Widget* n = widget("hh_name")) n->setText(row.get("name").toText());
  if (qv::Widget* m = widget("hh_model")) {
    m->removeAllChildren();
    core::EffectShows::addMountShow(m, row.get("skin").asInt(), 0, 0);
  }
  for (int64_t pos = 1; pos <= HuanHuaController::kParts; ++pos)
    if (qv::Widget* p = widget("hh_part" + num(pos))) p->setText("部位" + num(pos) + " Lv." + num(c->partLevel(skin_, pos)));
  const bool owned = c->isActSkinId(skin_);
  if (qv::Widget* a = widget("hh_act")) {
    a->setText(owned ? "已激活" : "激 活");
    setWidgetEnabled(a, !owned);
  }
  if (qv::Widget* w = widget("hh_wear")) {
    w->setVisible(owned);
    w->setText(c->isOnHuanHua(skin_) ? "卸 下" : "幻 化");
  }
}

void HuanHuaView::onPart(int64_t pos) {
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestPartUp(skin_, pos);
}

void HuanHuaView::onAct(const qv::EventArgs&) {
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestActivate(skin_);
}

void HuanHuaView::onWear(const qv::EventArgs&) {
  if (HuanHuaController* c = HuanHuaController::instance()) c->requestWear(skin_, !c->isOnHuanHua(skin_));
}

}  // namespace game
