#include "qvgame/ride/view/RideViews.h"

#include <algorithm>

#include "config/ItemData.h"
#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/PetMountData.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "core/RedDot/RedDotManager.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/ItemMarks.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/pet/PetController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/tip/XinFaTip.h"
#include "qvgame/ride/view/RideGrowthViews.h"
#include "qvgame/ride/RideHooks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ride.view.rideBaseView", rideBaseView);
CLIENT_REGISTER_VIEW("qvgame.ride.view.riding_house", riding_house);
CLIENT_REGISTER_VIEW("qvgame.ride.view.xinfaFenye_View", xinfaFenye_View);
CLIENT_REGISTER_VIEW("qvgame.ride.view.xinfabaseView", xinfabaseView);
CLIENT_REGISTER_UI("rideBaseView", {.filename = "qvgame.ride.view.rideBaseView", .ctrl = "rideController",
                                    .order = core::UI_ORDER_FRAME, .sys_id = 9401});
CLIENT_REGISTER_UI("riding_house", {.filename = "qvgame.ride.view.riding_house", .ctrl = "rideController"});
CLIENT_REGISTER_UI("xinfaFenye_View", {.filename = "qvgame.ride.view.xinfaFenye_View", .ctrl = "rideController"});
CLIENT_REGISTER_UI("xinfabaseView", {.filename = "qvgame.ride.view.xinfabaseView", .ctrl = "rideController"});

namespace {
using core::Value;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

// ---------------------------------------------------------------- window

void rideBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "坐 骑");
  struct Tab {
    const char* title;
    const char* page;
    int sys, red;
    const char* titlePath;
  };
  const Tab tabs[] = {{"坐\n骑", "riding_house", 9401, 2071, ""},
                      {"翅\n膀", "riding_house", 9402, 2070, ""},
                      {"升\n星", "uplevelEquipStars", 9403, 2074, ""},
                      {"幻\n化", "HuanHuaView", 9404, 2075, "ui/title/HuanHuaView.png"},
                      {"心\n法", "xinfabaseView", 9405, 2076, "ui/title/xinfaFenye_View.png"}};
  PageConfig rows(std::size(tabs));
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = tabs[i].title;
    rows[i].uiName = tabs[i].page;
    rows[i].sys_id = tabs[i].sys;
    rows[i].red_dot = tabs[i].red;
    rows[i].titlePath = tabs[i].titlePath;
  }
  v.setTyped("PAGECONFIG", rows);
}

void rideBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // A jump link of a tab's feature opens that tab; on the skill-book tab the
  // link's page is the kind of books (1 mount, 2 wing).
  std::optional<int64_t> bookType;
  if (auto f = TransportUtil::instance().followingFeature(); f && *f >= 9401 && *f <= 9405) {
    if (*f == 9405 && !args.empty() && args[0].isNumber()) bookType = std::clamp<int64_t>(args[0].asInt(), 1, 2);
    page = static_cast<int>(*f - 9400);
  }
  changePage(page, bookType);
}

void rideBaseView::changePage(int tab, std::optional<int64_t> bookType) {
  selectPage(std::clamp(tab, 1, 5));
  if (!bookType || curSelcetIndex() != 5) return;
  auto it = pageUIs().find(5);
  if (it == pageUIs().end()) return;
  if (auto* books = dynamic_cast<xinfabaseView*>(it->second.lock().get())) books->doExt(static_cast<int>(*bookType));
}

// ---------------------------------------------------------------- skill-book window

void xinfabaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  v.set("TITLE_NAME", "心 法");
  struct Tab {
    const char* title;
    const char* page;
    int red;
  };
  const Tab tabs[] = {{"坐骑心法", "xinfaFenye_View", 2077},
                      {"翅膀心法", "xinfaFenye_View", 2078},
                      {"心法合成", "xinfa_combine", 0},
                      {"心法预览", "xinfa_preview", 0}};
  PageConfig rows(std::size(tabs));
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = tabs[i].title;
    rows[i].uiName = tabs[i].page;
    rows[i].red_dot = tabs[i].red;
    rows[i].conf = static_cast<int>(i) + 1;
    rows[i].lang = 195;
    rows[i].group = 106;
  }
  v.setTyped("PAGECONFIG", rows);
}

void xinfabaseView::active(const ViewArgs& args) {
  bossBasePage::active(args);
  if (curSelcetIndex() == 0) selectPage(1);
}

void rideBaseView::onChangePage(int index, BaseView* page) {
  if (rideController* c = rideController::instance()) c->changePage(index);
  // The mount and wing tabs carry their own title pictures; the appearance
  // and skill-book tabs show their rows' ones; the star tab keeps the name.
  if (qv::Widget* title = widget("title")) title->setPicture(index == 1 ? "ui/title/rideBaseView.png" : index == 2 ? "ui/title/wingView.png" : "");
  if (qv::Widget* label = widget("lblTitle")) label->setText(index == 3 ? "坐 骑" : "");
  // The mount's and the wing's pages start their features' guides.
  if (index == 1 || index == 2) {
    guidedPages_.insert(index);
    core::EventBus::instance().dispatchEvent(
        core::Event::UIOpen, Value::table({{"ui", page ? Value(page->viewRef()) : Value()},
                                           {"sys_id", Value(int64_t{9400 + index})},
                                           {"name", Value(std::string("riding_house"))}}));
  }
}

// Leaving the window ends the guides of the pages it showed: their features count as guided.
void rideBaseView::deactive() {
  for (int index : guidedPages_)
    core::EventBus::instance().dispatchEvent(
        core::Event::UIClose, Value::table({{"sys_id", Value(int64_t{9400 + index})}, {"tag", Value(true)}}));
  guidedPages_.clear();
  BaseBigView4::deactive();
}

// ---------------------------------------------------------------- mount / wing page

void riding_house::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/riding_house.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"ride_up", bind(&riding_house::onUp)},
                                            {"ride_set", bind(&riding_house::onRide)},
                                            {"ride_left", bind(&riding_house::onLeft)},
                                            {"ride_right", bind(&riding_house::onRight)},
                                            {"ride_tip", bind(&riding_house::onTip)},
                                            {"ride_preview", bind(&riding_house::onPreview)},
                                            {"ride_add", bind(&riding_house::onAdd)},
                                            {"ride_gearSwitch", bind(&riding_house::onGearSwitch)},
                                            {"ride_gearSwitchW", bind(&riding_house::onGearSwitch)},
                                            {"ride_act", bind(&riding_house::onGuideActivate)},
                                            {"ride_backpage", [](BaseView& v, const qv::EventArgs&) { static_cast<riding_house&>(v).turnBooks(-1); }},
                                            {"ride_nextpage", [](BaseView& v, const qv::EventArgs&) { static_cast<riding_house&>(v).turnBooks(1); }},
                                            {"ride_help", bind(&riding_house::onHelp)}});
}

void riding_house::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t i = 1; i <= 5; ++i)
    if (qv::Widget* slot = widget("ride_book" + num(i)))
      bindEvent(slot, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<riding_house&>(v).onBook(i); });
  // Each type's gear switch carries its own badge.
  if (qv::Widget* sw = widget("ride_gearSwitch")) core::NodeBindRedDot(2072, sw);
  if (qv::Widget* sw = widget("ride_gearSwitchW")) core::NodeBindRedDot(2073, sw);
  for (int64_t i = 1; i <= 4; ++i)
    if (qv::Widget* tile = widget("ride_gear" + num(i)))
      bindEvent(tile, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<riding_house&>(v).onGear(i); });
  stage_.reset();
  draw();
}

// A change the page follows rebuilds it at the current stage: browsing the
// stages ends there.
void riding_house::rebuild() {
  stage_.reset();
  draw();
}

void riding_house::addAllGlobalEventHandler() {
  namespace PT = GameConsts::PACKAGE_TYPE;
  addGlobalEventHandler(core::Event::HorseInfoUpdate, [this](const Value&) {
    rebuild();
    drawGear();
  });
  addGlobalEventHandler(core::Event::WingInfoUpdate, [this](const Value&) {
    rebuild();
    drawGear();
  });
  // The bag and the cost item rebuild the page; a gear package redraws its tiles.
  auto itemChanged = [this](const Value& e) {
    const int64_t package = e.get("package_type").asInt();
    if (package == PT::PACKAGE_TYPE_NORMAL || e.get("item_type").asInt() == data_.needItem) return rebuild();
    if ((package == PT::PACKEGE_TYPE_HORSE_EQUIP && type_ == 1) || (package == PT::PACKAGE_TYPE_WING_EQUIP && type_ == 2))
      drawGear();
  };
  addGlobalEventHandler(core::Event::ItemCountChange, itemChanged);
  addGlobalEventHandler(core::Event::UpdateItem, itemChanged);
  // The ride state names the ride button.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
    if (it != AttributeConsts::ATTR_DATA_LIST.end() && it->second == "ride") rebuild();
  });
  addGlobalEventHandler(core::Event::XinFaInfoExchage, [this](const Value&) { drawBooks(); });
}

void riding_house::onTip(const qv::EventArgs&) {
  if (rideController* c = rideController::instance()) c->showHorseTip(type_);
}

void riding_house::onPreview(const qv::EventArgs&) {
  if (auto* v = dynamic_cast<horse_uplevel*>(core::UI::instance().open("horse_uplevel").get())) v->updateView(type_);
}

// The mount tab and the wing tab show this one page: a switch of type
// rebuilds it at that type's current stage; each type keeps its gear mode.
void riding_house::updateView(int type) {
  if (type != 1 && type != 2) return;
  if (type != type_) {
    type_ = type;
    stage_.reset();
    bookSlide_.stop(*this);
    bookPage_ = 0;
    return draw();
  }
  drawAttributes(data_.big_level >= rideConst::MaxHorseLevel() && type_ == 1 ? true : data_.full);
  drawGear();
  drawGuide();
}

RideViewData riding_house::record(std::optional<int64_t> stage) const {
  if (type_ == 2) {
    return RideHooks::wings().present() ? RideHooks::wings().page(stage) : RideViewData{};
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
  // The stage's name picture.
  if (qv::Widget* n = widget("ride_name")) n->setPicture((type_ == 2 ? "wing_" : "horse_") + num(data_.stage) + ".png");
  if (qv::Widget* s = widget("ride_stage")) s->setText(num(data_.stage) + "阶 " + num(data_.starNum) + "星");
  if (qv::Widget* l = widget("ride_left")) setWidgetEnabled(l, data_.stage > 1);
  if (qv::Widget* r = widget("ride_right")) setWidgetEnabled(r, data_.stage < data_.maxIndex);
  const bool top = data_.big_level >= rideConst::MaxHorseLevel() && type_ == 1 ? true : data_.full;
  drawAttributes(top);
  drawStars(top);
  // The cost line: the item's name, then held/needed, green when enough.
  const int64_t held = BagController::countInBag(data_.needItem);
  const bool costShown = data_.needNum != 0 && data_.starNum != rideConst::MaxStar && !top;
  if (qv::Widget* cost = widget("ride_cost")) {
    cost->setVisible(costShown);
    const std::string colour = held >= data_.needNum ? "#00ff00" : "#ff0000";
    cost->setText(ConfigManager::getItemName(Value(data_.needItem)) + ":<font color='" + colour + "'>" + num(held) + "/" +
                  num(data_.needNum) + "</font>");
  }
  if (qv::Widget* add = widget("ride_add")) add->setVisible(costShown);
  if (qv::Widget* up = widget("ride_up")) {
    up->setVisible(!top);
    up->setText(data_.uplv_btnTxt);
  }
  if (qv::Widget* full = widget("ride_full")) {
    full->setVisible(top);
    full->setText(data_.full_levelTxt);
  }
  if (qv::Widget* set = widget("ride_set")) {
    set->setVisible(static_cast<bool>(data_.setBtnCall));
    set->setText(data_.set_btnTxt);
  }
  drawBooks();
  drawGear();
  drawGuide();
}

// A new player's first mount or wing: the guide offers its activation on the
// page, the level-up button waiting; the success popup follows the server's
// activation.
void riding_house::drawGuide() {
  const bool activated = data_.big_level > 0;
  if (guidePressed_ && activated) {
    guidePressed_ = false;
    if (PetController* pet = PetController::instance())
      pet->showUpView(type_ == 1 ? 40001 : 30001, type_ == 1 ? "jue_horse_1.png" : "jue_wing_1.png");
  }
  const bool offered = !guidePressed_ && !activated && !NoviceController::hasGuide(type_ == 1 ? 9401 : 9402);
  if (qv::Widget* layer = widget("ride_guide")) layer->setVisible(offered);
  if (qv::Widget* up = widget("ride_up")) setWidgetEnabled(up, !offered && !guidePressed_);
}

void riding_house::onGuideActivate(const qv::EventArgs&) {
  if (guidePressed_ || data_.big_level > 0 || !data_.uplevelCall) return;
  guidePressed_ = true;
  data_.uplevelCall();
  if (qv::Widget* layer = widget("ride_guide")) layer->setVisible(false);
  NoviceController::clickByHand(2);
}

// Current and next attributes of the profession's sets, the move speed apart
// in the extra box of the mount page.
void riding_house::drawAttributes(bool top) {
  const int64_t job = MainPlayData::instance().getPlayerJob().asInt();
  const int64_t cur = data_.cur_attr_id > 0 ? data_.cur_attr_id + 10000 * job : 0;
  const int64_t next = data_.next_attr_id > 0 ? data_.next_attr_id + 10000 * job : 0;
  ConfigManager::AttrFormatParam param;
  param.colorName = "#a57e59";
  param.colorValue = "#e2cfbd";
  ConfigManager::AttrFormatParam curParam = param;
  // Nothing raised yet: the next level's names with nothing in them.
  if (cur == 0) curParam.noValue = Value(int64_t{0});
  const int64_t shown = cur > 0 ? cur : next;
  const ConfigManager::HiddenAttrText now = shown > 0 ? ConfigManager::getTheAttrHideFormatStr({shown}, "move_speed", curParam) : ConfigManager::HiddenAttrText{};
  if (qv::Widget* a = widget("ride_cur")) a->setText("<font align=center>当前属性<br/>" + now.text + "</font>");
  if (qv::Widget* a = widget("ride_next")) {
    a->setVisible(!top);
    const std::string title = data_.starNum == rideConst::MaxStar ? "下阶属性" : "下级属性";
    const std::string lines = next > 0 ? ConfigManager::getTheAttrHideFormatStr({next}, "move_speed", param).text : "";
    a->setText("<font align=center>" + title + "<br/>" + lines + "</font>");
  }
  // The fight power of the current attributes, without the rolling.
  if (qv::Widget* fight = widget("ride_fight")) {
    fight->setVisible(shown > 0);
    if (shown > 0) core::UIUtil::instance().updateFight(fight, {cur > 0 ? cur : next}, 0, 0, true, cur > 0 ? std::nullopt : std::optional<double>(0));
  }
  if (qv::Widget* extra = widget("ride_extra")) {
    extra->setVisible(type_ == 1);
    ConfigManager::AttrFormatParam speed;
    speed.colorName = "#ffeb4b";
    speed.colorValue = "#e2cfbd";
    extra->setText(cur > 0 ? ConfigManager::getTheAttrHideFormatStr({cur}, "move_speed", speed).hiddenText : "");
  }
}

// Ten stars with the record's lit; a star gained on the same page plays its effect.
void riding_house::drawStars(bool top) {
  qv::Widget* row = widget("ride_stars");
  if (!row) return;
  row->setVisible(!top);
  if (data_.starNum == lastStar_ && lastViewType_ == type_) return;
  const bool gained = lastViewType_ == type_ && lastStar_ >= 0;
  core::ItemMarks::updataXingXing(row, static_cast<int>(data_.starNum), gained ? "level_up" : "");
  lastStar_ = data_.starNum;
  lastViewType_ = type_;
}

// The skill-book slots, five a page: a learnt book's icon and level, an open
// slot's add mark, a locked slot's tier; the page buttons where a page lies
// before or after the one shown.
void riding_house::drawBooks() {
  rideController* c = rideController::instance();
  if (!c) return;
  const int pages = bookPages();
  bookPage_ = std::clamp(bookPage_, 0, pages - 1);
  if (qv::Widget* b = widget("ride_backpage")) setWidgetEnabled(b, bookPage_ > 0);
  if (qv::Widget* b = widget("ride_nextpage")) setWidgetEnabled(b, bookPage_ < pages - 1);
  const int64_t slots = bookSlots();
  for (int64_t i = 1; i <= kBooksPerPage; ++i) {
    qv::Widget* slot = widget("ride_book" + num(i));
    if (!slot) continue;
    const int64_t pos = bookPage_ * kBooksPerPage + i;
    slot->setVisible(pos <= slots);
    if (pos > slots) continue;
    const MagicSlot book = c->getMagicInfoByPos(type_, pos);
    const Value row = c->getMagicSkillId(type_).get(pos);
    std::string level, lockText, icon;
    bool locked = false;
    if (book.level > 0) {
      const int64_t skill = rideController::getMagicTypeOfBook(book.item_type, book.level);
      icon = ConfigManager::getConfig("MagicTypeData", Value(skill)).get(1).get("icon").toText();
      level = num(book.level) + "级";
    } else if (c->isUnLock(type_, pos)) {
      icon = "add_horse_1.png";
    } else {
      locked = true;
      icon = "lock_horse.png";
      lockText = num(rideController::getJieByBigLevel(row.get("req_level").asInt())) + "阶解锁";
    }
    // The cell's picture (the book, the add mark or the lock) with the level
    // on its foot; the tier that opens a locked slot stands under the cell,
    // clear of its lock.
    if (qv::Widget* w = slot->getChild("icon")) w->setPicture(icon);
    if (qv::Widget* w = slot->getChild("level")) w->setText(level);
    if (qv::Widget* w = slot->getChild("lockLab")) w->setText(lockText);
    // A locked slot shows the tier that opens it and takes no tap.
    slot->setEnabled(!locked);
  }
}

int64_t riding_house::bookSlots() const {
  rideController* c = rideController::instance();
  const Value rows = c ? c->getMagicSkillId(type_) : Value();
  return rows.isTable() ? static_cast<int64_t>(rows.size()) : 0;
}

int riding_house::bookPages() const {
  return std::max(1, static_cast<int>((bookSlots() + kBooksPerPage - 1) / kBooksPerPage));
}

// The page buttons scroll the slots a page on in 0.3 s, never past either end.
void riding_house::turnBooks(int step) {
  const int from = bookSlide_.heading().value_or(bookPage_);
  const int to = std::clamp(from + step, 0, bookPages() - 1);
  if (to == from) return;
  std::vector<qv::Widget*> slots;
  for (int64_t i = 1; i <= kBooksPerPage; ++i) slots.push_back(widget("ride_book" + num(i)));
  bookSlide_.scroll(*this, slots, bookPage_, to, kBookScrollSeconds, [](BaseView& v, int page) {
    auto& self = static_cast<riding_house&>(v);
    self.bookPage_ = page;
    self.drawBooks();
  });
}

void riding_house::onBook(int64_t i) {
  rideController* c = rideController::instance();
  if (!c) return;
  const int64_t pos = bookPage_ * kBooksPerPage + i;
  if (i < 1 || i > kBooksPerPage || pos > bookSlots()) return;
  const MagicSlot book = c->getMagicInfoByPos(type_, pos);
  if (book.level > 0) return showXinFaSkillTip(book.item_type);
  if (!c->isUnLock(type_, pos)) return;
  // Within the mount window the skill-book tab is a tab away; elsewhere its jump link.
  if (auto* window = dynamic_cast<rideBaseView*>(core::UI::instance().getOpenedUI("rideBaseView")))
    return window->changePage(5, type_);
  TransportUtil::instance().split_event_by_str(type_ == 1 ? "@use,3,9405,1" : "@use,3,9405,2");
}

// The gear family of the page's tiles: mount deputy 1, mount divine 2, wing deputy 0, wing divine 3.
int64_t riding_house::gearFamily() const {
  if (type_ == 1) return divine(1) ? 2 : 1;
  return divine(2) ? 3 : 0;
}

void riding_house::drawGear() {
  BagController* bag = BagController::instance();
  const bool shown = divine(type_);
  if (qv::Widget* sw = widget("ride_gearSwitch")) {
    sw->setVisible(type_ == 1);
    sw->setPicture(divine(1) ? "sz_btn_horse.png" : "fz_btn_horse.png");
  }
  if (qv::Widget* sw = widget("ride_gearSwitchW")) {
    sw->setVisible(type_ == 2);
    sw->setPicture(divine(2) ? "btn_wing_sz.png" : "btn_wing_fz.png");
  }
  if (!bag) return;
  const int64_t family = gearFamily(), package = rideConst::packageType(family);
  for (int64_t i = 1; i <= 4; ++i) {
    qv::Widget* tile = widget("ride_gear" + num(i));
    if (!tile) continue;
    const int64_t pos = shown ? i + 4 : i;
    const Value worn = bag->getHasWearEquipByPos(pos, package);
    const bool better = bag->getBagCanWearFzEquip(pos, family).isTable();
    const int64_t type = worn.get("item_type").asInt();
    // An empty position without a piece in the bag to put on has nothing to answer a tap.
    tile->setEnabled(type > 0 || better);
    if (qv::Widget* arrow = tile->getChild("up")) arrow->setVisible(type > 0 && better);
    qv::Widget* icon = tile->getChild("icon");
    qv::Widget* add = tile->getChild("add");
    qv::Widget* badge = tile->getChild("badge");
    if (badge) badge->setVisible(type > 0);
    if (add) add->setVisible(type <= 0);
    if (type > 0) {
      // The worn piece with its gear level's badge, no name.
      if (icon) icon->setPicture(ConfigManager::getItemIcon(core::Value(type)));
      if (badge)
        badge->setPicture((shown ? "shen_item_" : "a_jie_") + num(BagController::getFzEquipLevel(type)) + ".png");
      tile->setText("");
      continue;
    }
    // An empty position: its placeholder, the plus lit while the bag holds a piece for it, its name.
    if (icon) icon->setPicture(type_ == 1 ? rideConst::ridBaseIcon(i) : rideConst::wingBaseIcon(i));
    if (add) add->setPicture(better ? "add_horse_1.png" : "add_horse_2.png");
    const std::string name = type_ == 1 ? rideConst::equipName(i) : rideConst::equipWingName(i);
    tile->setText((shown ? "神." : "") + name);
  }
}

void riding_house::onGear(int64_t i) {
  BagController* bag = BagController::instance();
  if (!bag || i < 1 || i > 4) return;
  const int64_t family = gearFamily(), pos = divine(type_) ? i + 4 : i;
  const Value best = bag->getBagCanWearFzEquip(pos, family);
  if (best.isTable()) return bag->equipPutOn(best);
  const Value worn = bag->getHasWearEquipByPos(pos, rideConst::packageType(family));
  if (!worn.isTable() || worn.get("item_type").asInt() <= 0) return;
  TipController::ItemTip tip;
  tip.item_type = worn.get("item_type").asInt();
  tip.itemData = worn;
  tip.hideboth = true;
  TipController::ItemTipOptions options;
  options.hideboth = true;
  if (auto suit = bag->getFuZhuangEquipSuit(type_ == 1 ? 1 : 0)) options.fzSuiteStr = *suit;
  TipController::instance().showItemCommTips(tip, options);
}

void riding_house::onGearSwitch(const qv::EventArgs&) {
  gearDivine_[type_ == 2 ? 1 : 0] = !divine(type_);
  drawGear();
}

void riding_house::onHelp(const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(type_ == 1 ? 112 : 113)); }

void riding_house::onAdd(const qv::EventArgs&) { TipController::instance().showTipsGetItem(type_ == 1 ? 4050401 : 4050301); }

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

void xinfaFenye_View::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/xinfaFenye_View.ui");
  ViewBindings b = {{"xf_up", bind(&xinfaFenye_View::onUpBook)},
                    {"xf_replace", bind(&xinfaFenye_View::onReplace)},
                    {"xf_forget", bind(&xinfaFenye_View::onForget)},
                    {"btn_get_xinfa", bind(&xinfaFenye_View::onGetBooks)},
                    {"xf_cost_icon", [](BaseView& view, const qv::EventArgs&) {
                       auto& page = static_cast<xinfaFenye_View&>(view);
                       rideController* c = rideController::instance();
                       const MagicSlot book = c ? c->getMagicInfoByPos(page.type(), page.selectedSlot()) : MagicSlot{};
                       if (book.level > 0) TipController::instance().showItemTips(book.item_type);
                     }},
                    // The help of the page's type: the mount's books or the wing's.
                    {"xf_help", [](BaseView& view, const qv::EventArgs&) {
                       TipController::instance().showTextTips(core::Common::lang(static_cast<xinfaFenye_View&>(view).type() == 1 ? 210 : 211));
                     }}};
  for (int64_t pos = 1; pos <= 5; ++pos)
    b.push_back({"xf_slot" + num(pos), [pos](BaseView& view, const qv::EventArgs&) {
                   static_cast<xinfaFenye_View&>(view).selectSlot(pos);
                 }});
  v.setTyped("EVENT_BINDINGS", b);
}

void xinfaFenye_View::active(const ViewArgs& args) {
  BaseView::active(args);
  // A slot's icon frame: a learnt book's tip, or an open slot's learn dialog.
  for (int64_t pos = 1; pos <= 5; ++pos)
    if (qv::Widget* slot = widget("xf_slot" + num(pos)))
      if (qv::Widget* frame = slot->getChild("iconbg"))
        bindEvent(frame, "Clicked", [pos](BaseView& v, const qv::EventArgs&) { static_cast<xinfaFenye_View&>(v).tapSlotIcon(pos); });
  // The common fight-power panel of the books' page.
  if (qv::Widget* fight = widget("fightbg")) core::UIUtil::instance().updateFight(fight, {kFightRow}, 130, 25, true);
  selectType(type_);
}

void xinfaFenye_View::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::XinFaInfoExchage, [this](const Value&) { refresh(); });
  addGlobalEventHandler(core::Event::HorseInfoUpdate, [this](const Value&) { refresh(); });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (rideController::getXinFaItemUtype(e.get("item_type").asInt()) != 0) refresh();
  });
}

// A slot tapped: a locked one does nothing; an open one without a book opens
// the learn dialog for it; either way the slot is then selected.
void xinfaFenye_View::selectSlot(int64_t pos) {
  rideController* c = rideController::instance();
  if (!c || (!c->isActXinFa(type_, pos) && !c->isUnLock(type_, pos))) return;
  if (!c->isActXinFa(type_, pos)) openLearn(pos, false);
  slot_ = pos;
  refresh();
}

// A slot's icon frame: a learnt book shows its skill's tip, an open slot its
// learn dialog; both are then selected. A locked slot does nothing.
void xinfaFenye_View::tapSlotIcon(int64_t pos) {
  rideController* c = rideController::instance();
  if (!c) return;
  const MagicSlot book = c->getMagicInfoByPos(type_, pos);
  if (book.level > 0) {
    showXinFaSkillTip(book.item_type);
  } else if (c->isUnLock(type_, pos)) {
    openLearn(pos, false);
  } else {
    return;
  }
  slot_ = pos;
  refresh();
}

void xinfaFenye_View::onGetBooks(const qv::EventArgs&) {
  TipController::TipJump jump;
  jump.parent = widget("btn_get_xinfa");
  jump.offx = 50;
  jump.offy = 70;
  jump.id = kBookWays;
  TipController::instance().showTipJumpView(jump);
}

// The learn dialog for a slot, or the tip that the bag holds no book of the page's type.
void xinfaFenye_View::openLearn(int64_t pos, bool replace) {
  rideController* c = rideController::instance();
  if (!c) return;
  if (c->getLearnViewItemData(type_).empty()) return TipController::instance().showTip("没有技能书");
  core::UI::instance().open("xinfa_learn");
  if (auto* dialog = dynamic_cast<xinfa_learn*>(core::UI::instance().getOpenedUI("xinfa_learn")))
    dialog->updateView(type_, pos, replace);
}

// The selected slot's book: the learn dialog in replace mode.
void xinfaFenye_View::onReplace(const qv::EventArgs&) {
  rideController* c = rideController::instance();
  if (!c || !c->isActXinFa(type_, slot_)) return;
  openLearn(slot_, true);
}

void xinfaFenye_View::onForget(const qv::EventArgs&) {
  if (rideController* c = rideController::instance()) c->forgetBook(type_, slot_);
}


void xinfaFenye_View::selectType(int64_t type) {
  type_ = type;
  rideController* c = rideController::instance();
  slot_ = c ? std::max<int64_t>(1, c->getFirstActPos(type)) : 1;
  refresh();
}

// The name of a book's skill at a level (its level-1 record's name).
std::string xinfaFenye_View::skillName(int64_t itemType, int64_t level) {
  const int64_t skill = rideController::getMagicTypeOfBook(itemType, level);
  const Value row = skill > 0 ? ConfigManager::getConfig("MagicTypeData", Value(skill)).get(1) : Value();
  return row.get("name").isString() ? row.get("name").asString() : ConfigManager::getItemName(Value(itemType));
}

std::string xinfaFenye_View::skillDesc(int64_t itemType, int64_t level) {
  const int64_t skill = rideController::getMagicTypeOfBook(itemType, level);
  const Value levels = skill > 0 ? ConfigManager::getConfig("MagicTypeData", Value(skill)) : Value();
  Value row = levels.get(level);
  if (!row.isTable()) row = levels.get(1);
  const Value desc = row.get("spc_desc").isString() ? row.get("spc_desc") : row.get("desc");
  return desc.isString() ? core::UIUtil::escapeMarkup(desc.asString()) : "";
}

// The selected slot: its book now and at the next level with the copies it
// costs, or the empty slot's note; the buttons that apply.
void xinfaFenye_View::drawDetail() {
  rideController* c = rideController::instance();
  if (!c) return;
  const MagicSlot book = c->getMagicInfoByPos(type_, slot_);
  const bool has = book.level > 0, full = has && book.level >= 10;
  const int64_t next = std::min<int64_t>(book.level + 1, 10);
  int64_t need = 0;
  if (has) {
    const auto& rows = c->getMagicByItem_type(book.item_type);
    if (auto it = rows.find(next); it != rows.end()) need = it->second.get("req_num").asInt();
  }
  const int64_t held = has ? BagController::countInBag(book.item_type) : 0;
  const bool enough = has && held >= need;
  if (qv::Widget* w = widget("xf_cur")) {
    w->setVisible(has);
    if (has) w->setText(skillName(book.item_type, book.level) + "  LV: " + num(book.level) + "<br/>" + skillDesc(book.item_type, book.level));
  }
  if (qv::Widget* w = widget("xf_next")) {
    w->setVisible(has && !full);
    if (has) w->setText(skillName(book.item_type, next) + "  LV: " + num(next) + "<br/>" + skillDesc(book.item_type, next));
  }
  // The next level's cost: the book's own picture (its tip on a tap) and the copies held of those asked.
  if (qv::Widget* w = widget("xf_cost")) {
    w->setVisible(has && !full);
    w->setText("<font align='center' color='" + std::string(enough ? "#00ff00" : "#ff0000") + "'>" + num(held) + "/" +
               num(need) + "</font>");
  }
  if (qv::Widget* icon = widget("xf_cost_icon")) {
    icon->setVisible(has && !full);
    icon->setPicture(has ? ConfigManager::getItemIcon(Value(book.item_type)) : "");
  }
  if (qv::Widget* w = widget("xf_full")) w->setVisible(full);
  if (qv::Widget* w = widget("xf_note")) w->setVisible(!has);
  if (qv::Widget* up = widget("xf_up")) {
    up->setVisible(has && !full);
    core::Badges::removeFlashEffect(up);
    if (enough && !full) core::Badges::addFlashEffect(up);
  }
  for (const char* name : {"xf_replace", "xf_forget"})
    if (qv::Widget* w = widget(name)) w->setVisible(has);
  // The replace button carries a badge while a better book of the slot's kind waits.
  if (qv::Widget* w = widget("xf_replace")) {
    if (has && c->check_replace_red(slot_, type_))
      core::UIUtil::instance().addRedDot(w);
    else
      core::UIUtil::instance().removeRedDot(w);
  }
}

void xinfaFenye_View::onUpBook(const qv::EventArgs&) {
  rideController* c = rideController::instance();
  if (!c) return;
  if (c->upBook(type_, slot_)) TipController::instance().showEffect(rideConst::SuccessEffect);
}

void xinfaFenye_View::refresh() {
  rideController* c = rideController::instance();
  if (!c) return;
  // The five slot rows: a book with its skill's icon, name and level; an open
  // slot with its plus mark and "未学习"; a locked one with its lock and the
  // mount or wing tier that opens it. A row carries a badge while its book can
  // be raised or bettered, or, open, while the bag holds a book to learn.
  const bool unlearnt = !c->getBagUnLearnIitem(type_).empty();
  for (int64_t pos = 1; pos <= 5; ++pos) {
    qv::Widget* slot = widget("xf_slot" + num(pos));
    if (!slot) continue;
    slot->setText("");
    const MagicSlot book = c->getMagicInfoByPos(type_, pos);
    qv::Widget* icon = slot->getChild("icon");
    qv::Widget* name = slot->getChild("name");
    qv::Widget* level = slot->getChild("level");
    qv::Widget* add = slot->getChild("add");
    bool badge = false;
    if (book.level > 0) {
      const int64_t skill = rideController::getMagicTypeOfBook(book.item_type, book.level);
      const Value first = skill > 0 ? ConfigManager::getConfig("MagicTypeData", Value(skill)).get(1) : Value();
      if (icon) {
        icon->setPicture(first.get("icon").isString() ? first.get("icon").asString() : ConfigManager::getItemIcon(Value(book.item_type)));
        icon->setGrey(false);
      }
      if (name) {
        name->setText(skillName(book.item_type, book.level));
        name->setGrey(false);
      }
      if (level) level->setText("LV:" + num(book.level));
      if (add) add->setVisible(false);
      const auto& rows = c->getMagicByItem_type(book.item_type);
      const auto next = rows.find(book.level + 1);
      badge = c->check_replace_red(pos, type_) ||
              (book.level < 10 && next != rows.end() && BagController::countInBag(book.item_type) >= next->second.get("req_num").asInt());
    } else if (c->isUnLock(type_, pos)) {
      if (icon) {
        icon->setPicture("");
        icon->setGrey(true);
      }
      if (add) add->setVisible(true);
      if (name) {
        name->setText("未学习");
        name->setGrey(true);
      }
      if (level) level->setText("");
      badge = unlearnt;
    } else {
      const int64_t need = c->getMagicSkillId(type_).get(pos).get("req_level").asInt();
      if (icon) {
        icon->setPicture("lock_horse.png");
        icon->setGrey(false);
      }
      if (add) add->setVisible(false);
      if (name) {
        name->setText(core::utility::fillPlaceholders(type_ == 1 ? "坐骑%s阶解锁" : "翅膀%s阶解锁",
                                                      {num(rideController::getJieByBigLevel(need))}));
        name->setGrey(true);
      }
      if (level) level->setText("");
    }
    if (qv::Widget* frame = slot->getChild("select")) frame->setVisible(pos == slot_);
    if (badge)
      core::UIUtil::instance().addRedDot(slot);
    else
      core::UIUtil::instance().removeRedDot(slot);
  }
  drawDetail();
  if (qv::Widget* d = widget("xf_detail")) d->setText("战力 " + num(c->getXinFaViewFight(type_)));
}

}  // namespace game
