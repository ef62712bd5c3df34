#include "qvgame/ride/view/RideViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/ride/view/RideGrowthViews.h"
#include "qvgame/wing/WingController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ride.view.rideBaseView", rideBaseView);
CLIENT_REGISTER_VIEW("qvgame.ride.view.riding_house", riding_house);
CLIENT_REGISTER_VIEW("qvgame.ride.view.wing_house", wing_house);
CLIENT_REGISTER_VIEW("qvgame.ride.view.XinFaView", XinFaView);
CLIENT_REGISTER_UI("rideBaseView", {.filename = "qvgame.ride.view.rideBaseView", .ctrl = "rideController",
                                    .order = core::UI_ORDER_FRAME, .sys_id = 9401});
CLIENT_REGISTER_UI("riding_house", {.filename = "qvgame.ride.view.riding_house", .ctrl = "rideController"});
CLIENT_REGISTER_UI("wing_house", {.filename = "qvgame.ride.view.wing_house", .ctrl = "rideController"});
CLIENT_REGISTER_UI("XinFaView", {.filename = "qvgame.ride.view.XinFaView", .ctrl = "rideController"});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
// "name value" lines of an attribute set.
std::string attrLines(int64_t setId) {
  if (setId <= 0) return "";
  const Value row = ConfigManager::getConfig("AttributeData" + std::to_string(setId / 10000000), Value(setId));
  std::string out;
  for (const char* key : {"max_hp", "atk_min", "def_min", "mdef_min"})
    if (row.get(key).isNumber()) out += std::string(key) + " +" + num(row.get(key).asInt()) + "<br/>";
  return out;
}
}  // namespace

// ---------------------------------------------------------------- window

void rideBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "坐 骑");
  struct Tab {
    const char* title;
    const char* page;
    int sys, red;
  };
  const Tab tabs[] = {{"坐\n骑", "riding_house", 9401, 2071},
                      {"翅\n膀", "wing_house", 9402, 2070},
                      {"升\n星", "uplevelEquipStars", 9403, 2074},
                      {"幻\n化", "HuanHuaView", 9404, 2075},
                      {"心\n法", "XinFaView", 9405, 2076}};
  PageConfig rows(std::size(tabs));
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = tabs[i].title;
    rows[i].uiName = tabs[i].page;
    rows[i].sys_id = tabs[i].sys;
    rows[i].red_dot = tabs[i].red;
  }
  v.setTyped("PAGECONFIG", rows);
}

void rideBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  selectPage(std::clamp(page, 1, 5));
}

void rideBaseView::onChangePage(int index, BaseView*) {
  if (rideController* c = rideController::instance()) c->changePage(index);
}

// ---------------------------------------------------------------- mount / wing page

void riding_house::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/riding_house.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"ride_up", bind(&riding_house::onUp)},
                                            {"ride_set", bind(&riding_house::onRide)},
                                            {"ride_left", bind(&riding_house::onLeft)},
                                            {"ride_right", bind(&riding_house::onRight)},
                                            {"ride_tip", bind(&riding_house::onTip)},
                                            {"ride_preview", bind(&riding_house::onPreview)}});
}

void riding_house::active(const ViewArgs& args) {
  BaseView::active(args);
  type_ = pageType();
  stage_.reset();
  draw();
}

void riding_house::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::HorseInfoUpdate, [this](const Value&) {
    if (type_ == 1) draw();
  });
  addGlobalEventHandler(core::Event::WingInfoUpdate, [this](const Value&) {
    if (type_ == 2) draw();
  });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value&) { draw(); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value&) { draw(); });
  addGlobalEventHandler(core::Event::XinFaInfoExchage, [this](const Value&) { draw(); });
}

void riding_house::onTip(const qv::EventArgs&) {
  if (rideController* c = rideController::instance()) c->showHorseTip(type_);
}

void riding_house::onPreview(const qv::EventArgs&) {
  if (auto* v = dynamic_cast<horse_uplevel*>(core::UI::instance().open("horse_uplevel").get())) v->updateView(type_);
}

void riding_house::updateView(int type) {
  if (type != pageType()) return;
  stage_.reset();
  draw();
}

RideViewData riding_house::record(std::optional<int64_t> stage) const {
  if (type_ == 2) {
    WingController* w = WingController::instance();
    return w ? w->makeWingViewData(stage) : RideViewData{};
  }
  rideController* c = rideController::instance();
  return c ? c->makeRideViewData(stage) : RideViewData{};
}

void riding_house::draw() {
  data_ = record(stage_);
  if (qv::Widget* m = widget("ride_model")) {
    m->removeAllChildren();
    const auto [x, y] = rideConst::EffectPos(type_, data_.module_id);
    if (data_.module_id > 0) core::EffectShows::addMountShow(m, data_.module_id, x, y);
  }
  if (qv::Widget* n = widget("ride_name")) n->setText(data_.name);
  if (qv::Widget* s = widget("ride_stage")) s->setText(num(data_.stage) + "阶 " + num(data_.starNum) + "星");
  if (qv::Widget* l = widget("ride_left")) setWidgetEnabled(l, data_.stage > 1);
  if (qv::Widget* r = widget("ride_right")) setWidgetEnabled(r, data_.stage < data_.maxIndex);
  if (qv::Widget* a = widget("ride_cur")) a->setText("当前属性<br/>" + attrLines(data_.cur_attr_id));
  if (qv::Widget* a = widget("ride_next")) a->setText(data_.full ? "" : "下级属性<br/>" + attrLines(data_.next_attr_id));
  const int64_t held = BagController::countInBag(data_.needItem);
  if (qv::Widget* cost = widget("ride_cost")) {
    cost->setVisible(!data_.full);
    cost->setText("消耗" + ConfigManager::getItemData(data_.needItem).get("name").toText() + ":" + num(held) + "/" +
                  num(data_.needNum));
  }
  if (qv::Widget* up = widget("ride_up")) {
    up->setVisible(!data_.full);
    up->setText(data_.uplv_btnTxt);
  }
  if (qv::Widget* full = widget("ride_full")) {
    full->setVisible(data_.full);
    full->setText(data_.full_levelTxt);
  }
  if (qv::Widget* set = widget("ride_set")) {
    set->setVisible(static_cast<bool>(data_.setBtnCall));
    set->setText(data_.set_btnTxt);
  }
  rideController* c = rideController::instance();
  for (int64_t pos = 1; pos <= 5; ++pos) {
    qv::Widget* slot = widget("ride_book" + num(pos));
    if (!slot || !c) continue;
    const MagicSlot book = c->getMagicInfoByPos(type_, pos);
    const Value row = c->getMagicSkillId(type_).get(pos);
    slot->setText(book.level > 0 ? ConfigManager::getItemData(book.item_type).get("name").toText()
                  : c->reachCondition(type_, pos) ? "可学习"
                                                  : num(row.get("req_level").asInt()) + "级开启");
  }
}

void riding_house::onUp(const qv::EventArgs&) {
  if (data_.uplevelCall) data_.uplevelCall();
}
void riding_house::onRide(const qv::EventArgs&) {
  if (data_.setBtnCall) data_.setBtnCall();
}
void riding_house::onLeft(const qv::EventArgs&) {
  stage_ = std::max<int64_t>(1, data_.stage - 1);
  draw();
}
void riding_house::onRight(const qv::EventArgs&) {
  stage_ = std::min<int64_t>(data_.maxIndex, data_.stage + 1);
  draw();
}

// ---------------------------------------------------------------- skill books

void XinFaView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/XinFaView.ui");
  ViewBindings b = {{"xf_up", bind(&XinFaView::onUpBook)},
                    {"xf_replace", bind(&XinFaView::onReplace)},
                    {"xf_forget", bind(&XinFaView::onForget)},
                    {"xf_combine", bind(&XinFaView::onCombine)},
                    {"xf_preview", bind(&XinFaView::onPreview)}};
  for (int64_t pos = 1; pos <= 5; ++pos)
    b.push_back({"xf_slot" + num(pos), [pos](BaseView& view, const qv::EventArgs&) {
                   static_cast<XinFaView&>(view).selectSlot(pos);
                 }});
  for (int64_t type = 1; type <= 2; ++type)
    b.push_back({"xf_type" + num(type), [type](BaseView& view, const qv::EventArgs&) {
                   static_cast<XinFaView&>(view).selectType(type);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

void XinFaView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void XinFaView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::XinFaInfoExchage, [this](const Value&) {
    replacing_ = false;
    refresh();
  });
  addGlobalEventHandler(core::Event::HorseInfoUpdate, [this](const Value&) { refresh(); });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (rideController::getXinFaItemUtype(e.get("item_type").asInt()) != 0) refresh();
  });
}

void XinFaView::selectSlot(int64_t pos) {
  slot_ = pos;
  replacing_ = false;
  refresh();
}

// The next book tapped replaces the slot's book (after the confirmation).
void XinFaView::onReplace(const qv::EventArgs&) {
  rideController* c = rideController::instance();
  if (!c || !c->isActXinFa(type_, slot_)) return TipController::instance().showTip("请先学习心法");
  if (c->getLearnViewItemData(type_).empty()) return TipController::instance().showTip("没有技能书");
  replacing_ = !replacing_;
  refresh();
}

void XinFaView::onForget(const qv::EventArgs&) {
  if (rideController* c = rideController::instance()) c->forgetBook(type_, slot_);
}

void XinFaView::onCombine(const qv::EventArgs&) { core::UI::instance().open("xinfa_combine"); }
void XinFaView::onPreview(const qv::EventArgs&) { core::UI::instance().open("xinfa_preview"); }

void XinFaView::selectType(int64_t type) {
  type_ = type;
  slot_ = 1;
  refresh();
}

void XinFaView::learn(int64_t itemType) {
  rideController* c = rideController::instance();
  if (!c) return;
  if (replacing_) return c->replaceBook(type_, slot_, itemType);
  c->learnBook(type_, slot_, itemType);
}

void XinFaView::onUpBook(const qv::EventArgs&) {
  rideController* c = rideController::instance();
  if (!c) return;
  c->upBook(type_, slot_);
}

void XinFaView::refresh() {
  rideController* c = rideController::instance();
  if (!c) return;
  for (int64_t pos = 1; pos <= 5; ++pos) {
    qv::Widget* slot = widget("xf_slot" + num(pos));
    if (!slot) continue;
    const MagicSlot book = c->getMagicInfoByPos(type_, pos);
    const std::string mark = pos == slot_ ? "▶ " : "";
    slot->setText(mark + (book.level > 0 ? ConfigManager::getItemData(book.item_type).get("name").toText() + " Lv." +
                                               num(book.level)
                          : c->isUnLock(type_, pos) ? std::string("可学习")
                                                    : std::string("未开启")));
  }
  const MagicSlot sel = c->getMagicInfoByPos(type_, slot_);
  if (qv::Widget* d = widget("xf_detail"))
    d->setText(sel.level > 0 ? "战力 " + num(c->getXinFaViewFight(type_)) + "  可返还" +
                                   ConfigManager::getItemData(sel.item_type).get("name").toText() + "*" +
                                   num(c->getCanReturnNum(type_, slot_))
                             : "");
  if (qv::Widget* tip = widget("xf_tip"))
    tip->setText(replacing_ ? "点击背包中的心法替换所选心法" : "点击背包中的心法学习到所选心法位");
  auto* list = dynamic_cast<qv::ListView*>(widget("xf_books"));
  if (!list) return;
  list->removeAllItems();
  qv::Widget* templ = list->getItemTemplate();
  for (const auto& [itemType, count] : c->getLearnViewItemData(type_)) {
    if (!templ) break;
    qv::Widget* row = templ->clone("xf_book_" + num(itemType));
    row->setVisible(true);
    row->setText(ConfigManager::getItemData(itemType).get("name").toText() + " x" + num(count));
    list->pushBackCustomItem(row);
    const int64_t t = itemType;
    bindEvent(row, "Clicked", [t](BaseView& v, const qv::EventArgs&) { static_cast<XinFaView&>(v).learn(t); });
  }
}

}  // namespace game
