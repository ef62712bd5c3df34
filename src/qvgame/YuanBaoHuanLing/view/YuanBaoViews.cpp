/*
 * Draws the phantom window with its two pages and the pop-ups, and sends the player's requests to
 * the server. State comes from the controller's static lookups; the pages keep the choice, the
 * tiles in view and the look now shown. After a request they wait for the changed records, which
 * arrive as events and cause a redraw. List tiles come and go with scrolling, so the ItemAdd and
 * ItemRemove handlers keep tiles_ current and each redraw walks that map. The controller opens and
 * fills the pop-ups through the small interfaces in its header.
 */
#include "qvgame/YuanBaoHuanLing/view/YuanBaoViews.h"

#include <algorithm>
#include <string>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/Event.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widget.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingConst.h"
#include "qvgame/YuanBaoHuanLing/YuanBaoHuanLingController.h"
#include "qvgame/NoviceGuide/NoviceController.h"
#include "qvgame/bag/BagController.h"
#include "config/AttributeText.h"
#include "config/MagicData.h"
#include "config/SceneTables.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.YuanBaoBaseView", YuanBaoBaseView);
CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.YuanBaoHuanLingPage", YuanBaoHuanLingPage);
CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.HuanLingGetNew", HuanLingGetNew);
CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.YuanBaoLegendPage", YuanBaoLegendPage);
// The filename of a window entry repeats the path under which its view class is registered; the
// two have to agree.
CLIENT_REGISTER_UI("YuanBaoLegend", {.filename = "qvgame.YuanBaoHuanLing.view.YuanBaoLegendPage",
                                     .ctrl = "YuanBaoHuanLingController"});
CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.LuckyCriticalTip", LuckyCriticalTip);
CLIENT_REGISTER_VIEW("qvgame.YuanBaoHuanLing.view.PiggyBankGetNew", PiggyBankGetNew);
CLIENT_REGISTER_UI("YuanBaoBaseView", {.filename = "qvgame.YuanBaoHuanLing.view.YuanBaoBaseView",
                                       .ctrl = "YuanBaoHuanLingController", .order = core::UI_ORDER_FRAME, .sys_id = 9801});
CLIENT_REGISTER_UI("YuanBaoHuanLing", {.filename = "qvgame.YuanBaoHuanLing.view.YuanBaoHuanLingPage",
                                       .ctrl = "YuanBaoHuanLingController"});
CLIENT_REGISTER_UI("HuanLingGetNew", {.filename = "qvgame.YuanBaoHuanLing.view.HuanLingGetNew",
                                      .ctrl = "YuanBaoHuanLingController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("LuckyCriticalTip", {.filename = "qvgame.YuanBaoHuanLing.view.LuckyCriticalTip",
                                        .ctrl = "YuanBaoHuanLingController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("PiggyBankGetNew", {.filename = "qvgame.YuanBaoHuanLing.view.PiggyBankGetNew",
                                       .ctrl = "YuanBaoHuanLingController", .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
using C = YuanBaoHuanLingController;
namespace Y = YuanBaoHuanLingConst;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
std::string num(int64_t v) { return std::to_string(v); }
std::string fill(const std::string& format, const std::string& value) {
  const size_t at = format.find("%s");
  return at == std::string::npos ? format : format.substr(0, at) + value + format.substr(at + 2);
}
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Like setText, it accepts null, so lookups can be chained and a node absent from the layout is
// just not drawn.
qv::Widget* child(qv::Widget* w, const std::string& name) { return w ? w->getChild(name) : nullptr; }
// Type 0 empties the tile: the icon is hidden and the name blanked, which is how a free piggy-bank
// slot is drawn.
void drawItem(qv::Widget* tile, int64_t type) {
  if (!tile) return;
  if (qv::Widget* icon = tile->getChild("icon")) {
    icon->setVisible(type > 0);
    if (type > 0) icon->setPicture(core::UIUtil::getItemIcon(type));
  }
  setText(tile->getChild("name"), type > 0 ? ConfigManager::getItemName(L(type)) : "");
}
}  // namespace

void YuanBaoBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "元    宝");
  PageRow r;
  r.tilte = "元\n宝";
  r.uiName = "YuanBaoHuanLing";
  r.red_dot = 2331;
  PageRow skins;
  skins.tilte = "传\n说";
  skins.uiName = "YuanBaoLegend";
  skins.red_dot = 2332;
  v.setTyped("PAGECONFIG", PageConfig{r, skins});
}

void YuanBaoBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // Index 0 means no page is chosen yet; a page that the base class has already selected is kept.
  if (curSelcetIndex() == 0) selectPage(1);
}

void YuanBaoHuanLingPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/YuanBaoHuanLing.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  // The bindings are class values and know no instance, so each handler is given the view and
  // casts it to this page.
  ViewBindings b{{"btnAct", bind(&YuanBaoHuanLingPage::onAct)},
                 {"showList", bind(&YuanBaoHuanLingPage::onTileAdd), "ItemAdd"},
                 {"showList", bind(&YuanBaoHuanLingPage::onTileRemove), "ItemRemove"},
                 {"btnHelp", [](BaseView&, const qv::EventArgs&) {
                    TipController::instance().showTextTips(core::Common::lang(Y::PHANTOM_RULES_TEXT));
                  }}};
  // Each handler captures its slot by value, as the loop variable is gone when the click comes.
  for (int64_t slot = 1; slot <= 3; ++slot)
    b.push_back({"equipNode_" + num(slot),
                 [slot](BaseView& view, const qv::EventArgs&) { static_cast<YuanBaoHuanLingPage&>(view).onPiggy(slot); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void YuanBaoHuanLingPage::active(const ViewArgs& args) {
  BaseView::active(args);
  selected_ = 1;
  // One tile per phantom row; tiles are made as they scroll into view.
  tiles_.clear();
  const Value table = ConfigManager::getShippedConfig("GoldghostData", Value());
  const int64_t rows = table.isTable() ? static_cast<int64_t>(table.size()) : 0;
  // tiles_ is emptied before this call: should setting the count raise ItemAdd at once, a later
  // clear would lose those tiles. The row count is held between 0 and kMostPhantoms.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("showList"))) list->setItemCount(static_cast<int>(std::clamp<int64_t>(rows, 0, kMostPhantoms)));
  draw();
}

void YuanBaoHuanLingPage::onTileAdd(const qv::EventArgs& a) {
  if (!a.item || a.index < 0) return;
  // List positions start at 0 and phantoms at 1, so position 2 is phantom 3.
  const int64_t n = a.index + 1;
  tiles_[n] = a.item;
  // Each tile is named by its phantom so that it can be found by name.
  a.item->setName("phantom" + num(n));
  // The number travels on the widget itself, so the click handler captures nothing and reads it
  // from the sender.
  a.item->setIntParam("phantom", n);
  bindEvent(a.item, "Clicked", [](BaseView& view, const qv::EventArgs& e) {
    if (e.sender) static_cast<YuanBaoHuanLingPage&>(view).select(e.sender->getIntParam("phantom"));
  });
  drawTile(n, a.item);
}

void YuanBaoHuanLingPage::onTileRemove(const qv::EventArgs& a) {
  if (a.index < 0) return;
  const auto it = tiles_.find(a.index + 1);
  // A tile is forgotten when it is the widget recorded for that position, or when the event names
  // none. If the position has been given a new widget meanwhile, the late removal of the old one
  // must not erase it.
  if (it != tiles_.end() && (!a.item || it->second == a.item)) tiles_.erase(it);
}

// A tile: its backdrop tells the selection, its name and icon are the phantom's
// pictures, its red mark a phantom not yet active whose gate is met. A position
// without a row draws nothing.
void YuanBaoHuanLingPage::drawTile(int64_t n, qv::Widget* tile) {
  const Value r = C::phantomRow(n);
  if (!tile || !r.isTable()) return;
  tile->setPicture(n == selected_ ? "a_item_bg_s.png" : "a_item_bg_n.png");
  if (qv::Widget* w = child(tile, "name")) w->setPicture("a_ybhl_stage_" + num(n) + ".png");
  if (qv::Widget* w = child(tile, "icon")) w->setPicture("a_ybhl_icon_" + num(n) + ".png");
  if (qv::Widget* sel = child(tile, "select")) sel->setVisible(n == selected_);
  if (qv::Widget* red = child(tile, "red")) red->setVisible(!C::getHuanLingIsAct(n) && C::gateMet(r));
}

void YuanBaoHuanLingPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t t = e.get("type").asInt();
    // GHOST_INFO carries the ingot counts, lucky charges and piggy slots, GOLD_GOST_INFO the
    // activations; the page shows both, so either one redraws it.
    if (t == GameConsts::MODULE_TYPE::MODULE_TYPE_GHOST_INFO || t == GameConsts::MODULE_TYPE::MODULE_TYPE_GOLD_GOST_INFO) draw();
  });
}

void YuanBaoHuanLingPage::select(int64_t n) {
  // Choosing the same phantom again does nothing, and a number without a row is refused so that
  // the details have values to show.
  if (n == selected_ || !C::phantomRow(n).isTable()) return;
  selected_ = n;
  draw();
}

// Null for a phantom whose tile is not in view at the moment.
qv::Widget* YuanBaoHuanLingPage::tile(int64_t n) const {
  const auto it = tiles_.find(n);
  return it == tiles_.end() ? nullptr : it->second;
}

// Redraws the tiles in view, the chosen phantom's details, the shared counts and the piggy slots.
// It runs on opening, on a new choice and on record changes, so each part also has to undo what an
// earlier run left, such as a disabled button or a badge.
void YuanBaoHuanLingPage::draw() {
  for (const auto& [n, tile] : tiles_) drawTile(n, tile);
  const Value d = C::phantomRow(selected_);
  // The selected phantom's look, replacing the one before; none without a look id.
  const int64_t look = d.get("lookID").asInt();
  // The look is rebuilt when its id differs from the one shown, so a mere change of counts does
  // not restart the figure.
  if (look != lookShown_) {
    if (look_) look_->destroy();
    look_.reset();
    lookShown_ = look;
    if (look > 0)
      look_ = core::EffectShows::addEffect2(widget("effectNode"), look + core::EffectShows::kModelEffectBase, 0, 0, 3).second;
  }
  const std::string gate = C::gateText(d);
  // Here the ending stands once behind the whole text, as in "转职2次或VIP1可激活"; onAct puts it behind
  // each part instead.
  setText(widget("labReqDes"), gate + "可激活");
  setText(child(widget("titleBG1"), "name"), d.get("name").asString());
  const int64_t limit = d.get("award_gold_limit").asInt();
  setText(child(widget("todayMaxLimit"), "lab"), num(limit));
  setText(widget("detailDes"), limit > 0 ? fill(Y::AWARD_GOLD_TODAY, num(limit)) : "");
  // The highest lucky tier the phantom grants, with its count.
  struct Tier {
    const char* field;
    int64_t tier;
    const char* colour;
  };
  // The rows run from tier 3 down because the loop stops at the first count above 0: a phantom
  // that grants 1 ultimate and 5 advanced charges shows the ultimate badge with "+1".
  const Tier tierRows[3] = {{"add_ultimate_lucky_times", 3, "#ff0000"},
                            {"add_super_lucky_times", 2, "#d3a35d"},
                            {"advace_lucky_times", 1, "#ff00ff"}};
  qv::Widget* badge = widget("s_bl_img");
  // Hidden first, so that a phantom without charges does not keep the badge of the one chosen
  // before.
  if (badge) badge->setVisible(false);
  for (const Tier& t : tierRows) {
    const int64_t count = d.get(t.field).asInt();
    if (count <= 0 || !badge) continue;
    badge->setVisible(true);
    badge->setPicture("a_view_xybl_" + num(t.tier) + ".png");
    if (qv::Widget* lab = badge->getChild("lab1")) {
      lab->setText("+" + num(count));
      lab->setTextColour(core::Color::parseStr(t.colour));
    }
    break;
  }
  const bool active = C::getHuanLingIsAct(selected_);
  qv::Widget* act = widget("btnAct");
  setText(act, active ? "已激活" : "激活");
  setWidgetEnabled(act, !active);
  const auto [picked, lucky] = C::getReleaseYBAndBL();
  setText(child(widget("todayGetNum"), "lab"), picked);
  const char* tiers[3] = {Y::ADVANCE_LUCKY_DES, Y::SUPER_LUCKY_DES, Y::ULTIMATE_LUCKY_DES};
  std::string lines;
  for (int64_t t = 1; t <= 3; ++t) {
    const int64_t left = C::ghostKey(Y::KEY_LUCKY + t);
    // The break is added whether or not a tier has charges, so each tier keeps its own line: with
    // charges in tiers 1 and 3 alone, the second line stays blank.
    if (t > 1) lines += "<br/>";
    if (left > 0) lines += fill(tiers[t - 1], num(left));
  }
  setText(widget("luckyDes"), lines);
  for (int64_t slot = 1; slot <= 3; ++slot) {
    qv::Widget* tile = widget("equipNode_" + num(slot));
    // State 0 is a free slot. Clearing its piggies_ entry along with the tile makes onPiggy ignore
    // a click on it. For slot 2 the state is key 6 and the value key 3.
    if (C::ghostKey(Y::KEY_PIGGY_STATE + slot) == 0) {
      drawItem(tile, 0);
      piggies_[static_cast<size_t>(slot - 1)] = 0;
      continue;
    }
    const int64_t value = C::ghostKey(Y::KEY_PIGGY_VALUE + slot);
    // A taken slot without a value, or with one the capacity map does not know, keeps what it
    // showed before.
    if (value <= 0) continue;
    if (auto type = C::piggyOfValue(value); type && *type > 10000) {
      drawItem(tile, *type);
      piggies_[static_cast<size_t>(slot - 1)] = *type;
    }
  }
}

void YuanBaoHuanLingPage::onPiggy(int64_t slot) {
  // The range is tested before slot - 1 is used as an index into piggies_.
  if (slot < 1 || slot > 3) return;
  const int64_t type = piggies_[static_cast<size_t>(slot - 1)];
  // 0 marks an empty slot, which has no item to describe.
  if (type <= 0) return;
  TipController::ItemTip item;
  item.item_type = type;
  TipController::ItemTipOptions options;
  options.is_hl = true;
  // The tip is given the slot number, as the item tip itself carries just the type.
  options.hl_index = static_cast<int>(slot);
  TipController::instance().showItemCommTips(item, options);
}

void YuanBaoHuanLingPage::onAct(const qv::EventArgs&) {
  const Value d = C::phantomRow(selected_);
  if (!d.isTable()) return;
  // An active phantom's button is disabled; the gate alone decides here.
  if (!C::gateMet(d)) TipController::instance().showTip(C::gateText(d, "可激活"));
  else core::Network::instance().sendMsg("gold_ghost_uplevel", {L(selected_)});
  // Either way the guide's arrow at the button goes.
  NoviceController::closeArrow();
}

void YuanBaoLegendPage::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/YuanBaoLegend.ui");
  v.set("TITLE_NAME", "元宝幻灵");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"jhBtn", bind(&YuanBaoLegendPage::onRaise)},
                          {"hhBtn", bind(&YuanBaoLegendPage::onWear)},
                          {"helpBtn",
                           [](BaseView&, const qv::EventArgs&) {
                             TipController::instance().showTextTips(core::Common::lang(Y::SKIN_RULES_TEXT));
                           }},
                          {"s_list", bind(&YuanBaoLegendPage::onTileAdd), "ItemAdd"},
                          {"s_list", bind(&YuanBaoLegendPage::onTileRemove), "ItemRemove"},
                          {"s_list", [](BaseView& view, const qv::EventArgs&) { static_cast<YuanBaoLegendPage&>(view).drawArrows(); },
                           "ContainerMoved"}});
}

void YuanBaoLegendPage::active(const ViewArgs& args) {
  BaseView::active(args);
  skins_ = C::phantomSkins();
  // The materials of every level of every skin: a change of one of them redraws the page.
  constexpr int64_t kMostLevels = 100;
  materials_.clear();
  for (int64_t id : skins_)
    for (int64_t level = 1; level <= kMostLevels; ++level) {
      const Value row = C::getLegendConf(id, level);
      // The first level without a row ends the skin's levels, so the search seldom runs to
      // kMostLevels.
      if (!row.isTable()) break;
      materials_.insert(row.get("req_itemtype").asInt());
    }
  if (qv::Widget* w = widget("tempDest")) w->setVisible(false);
  // The strip starts at its left end: that arrow stands greyed until it moves.
  if (qv::Widget* w = widget("btn_left")) w->setGrey(true);
  if (qv::Widget* w = widget("btn_right")) w->setGrey(false);
  // The first skin that can be activated or raised now, when there is one.
  selected_ = C::getSkinJumpIndex().value_or(1);
  tiles_.clear();
  // Tiles compare themselves with selected_ as they are added, so the choice is made and tiles_
  // emptied before the count is set. The jump takes positions from 0: a choice at kTilesInView
  // jumps to 0, and the one after it to 1, which puts the choice at the end of the visible row.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_list"))) {
    list->setItemCount(static_cast<int>(skins_.size()));
    // A choice past the tiles in view brings the strip round to show it last.
    if (selected_ >= kTilesInView) list->jumpToIndex(static_cast<int>(selected_ - kTilesInView));
  }
  draw();
}

void YuanBaoLegendPage::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Skin_Info_Change, [this](const Value&) { draw(); });
  // Changing the worn skin alters neither levels nor costs, so the worn marks and the wear button
  // are enough here.
  addGlobalEventHandler(core::Event::Skin_HuanHua_Change, [this](const Value&) { drawWorn(); });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (materials_.count(e.get("item_type").asInt())) draw();
  });
}

void YuanBaoLegendPage::onTileAdd(const qv::EventArgs& a) {
  // A position past the list is refused, because the tile's skin is read from skins_ by this
  // index.
  if (!a.item || a.index < 0 || static_cast<size_t>(a.index) >= skins_.size()) return;
  const size_t index = static_cast<size_t>(a.index) + 1;
  tiles_[index] = a.item;
  a.item->setIntParam("index", static_cast<int64_t>(index));
  bindEvent(a.item, "Clicked", [](BaseView& view, const qv::EventArgs& e) {
    if (e.sender) static_cast<YuanBaoLegendPage&>(view).select(static_cast<size_t>(e.sender->getIntParam("index")));
  });
  drawTile(index, a.item);
}

void YuanBaoLegendPage::onTileRemove(const qv::EventArgs& a) {
  if (a.index < 0) return;
  const auto it = tiles_.find(static_cast<size_t>(a.index) + 1);
  // As on the phantom page, a late removal must not erase a newer widget recorded at the same
  // position.
  if (it != tiles_.end() && (!a.item || it->second == a.item)) tiles_.erase(it);
}

void YuanBaoLegendPage::select(size_t index) {
  if (index < 1 || index > skins_.size()) return;
  selected_ = index;
  // The other parts of a tile do not depend on the choice, so switching the marks is enough. Each
  // tile in view is set, which also clears the former choice.
  for (const auto& [at, tile] : tiles_)
    if (qv::Widget* sel = child(tile, "select")) sel->setVisible(at == selected_);
  drawSelected();
}

void YuanBaoLegendPage::draw() {
  for (const auto& [index, tile] : tiles_) drawTile(index, tile);
  drawSelected();
}

// A tile: the skin's head and name plates, its worn mark, the choice's mark
// and the badge of a skin the bag can activate or raise now; a skin neither
// worn nor owned shows its head greyed. A skin without a row for its shown
// level draws nothing.
void YuanBaoLegendPage::drawTile(size_t index, qv::Widget* tile) {
  if (!tile || index < 1 || index > skins_.size()) return;
  const int64_t id = skins_[index - 1], worn = C::wornSkin();
  // A skin not owned is at level 0 and is drawn from its level 1 row.
  const Value r = C::getLegendConf(id, std::max<int64_t>(1, C::skinLevel(id)));
  const bool known = r.isTable();
  // Pictures are named by kind and order, not by skin id: kind 4 with order 2 gives
  // "hl_head4_2.png".
  const std::string key = num(r.get("type").asInt()) + "_" + num(r.get("order").asInt());
  qv::Widget* icon = child(tile, "icon");
  if (icon) icon->setPicture(known ? "hl_head" + key + ".png" : "");
  if (qv::Widget* w = child(tile, "name")) w->setPicture(known ? "hl_title_s" + key + ".png" : "");
  if (qv::Widget* w = child(tile, "select")) w->setVisible(known && index == selected_);
  if (qv::Widget* w = child(tile, "hh_tag")) w->setVisible(known && id == worn);
  if (qv::Widget* w = child(tile, "red")) w->setVisible(known && C::canRaiseSkin(id));
  // A skin without a row keeps its icon enabled, since it has no picture to grey.
  if (icon) setWidgetEnabled(icon, !known || C::skinLevel(id) > 0 || id == worn);
}

// The worn marks and the wear button follow the skin worn.
void YuanBaoLegendPage::drawWorn() {
  const int64_t worn = C::wornSkin();
  // index counts from 1; its bound is tested first, so skins_ is not read past its end.
  for (const auto& [index, tile] : tiles_)
    if (qv::Widget* w = child(tile, "hh_tag")) w->setVisible(index <= skins_.size() && skins_[index - 1] == worn);
  if (selected_ < 1 || selected_ > skins_.size()) return;
  const int64_t id = skins_[selected_ - 1];
  qv::Widget* wear = widget("hhBtn");
  // The wear button shows for owned skins alone. Its text follows the same comparison as onWear:
  // the worn skin offers to take it off, another one to put it on.
  if (wear) wear->setVisible(C::skinLevel(id) > 0);
  setText(wear, id == worn ? "取 消" : "幻 化");
}

// The arrows at the strip's ends follow its scroll offset while it moves: the
// left one greyed up to 94, the right one from 98, both lit between.
void YuanBaoLegendPage::drawArrows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_list"));
  if (!list) return;
  const float at = list->getScrollOffset();
  if (qv::Widget* w = widget("btn_left")) w->setGrey(at <= kLeftArrowGreyUpTo);
  if (qv::Widget* w = widget("btn_right")) w->setGrey(at >= kRightArrowGreyFrom);
}

// Works from two rows: the shown one, at the current level or at 1 when not owned, gives the look,
// attributes and skill, and the next one, a level above the real one, gives the cost. For a skin
// not owned both are the level 1 row; at level 3 they are rows 3 and 4; at the top the next row is
// nil.
void YuanBaoLegendPage::drawSelected() {
  if (selected_ < 1 || selected_ > skins_.size()) return;
  const int64_t id = skins_[selected_ - 1], level = C::skinLevel(id);
  const int64_t shownLevel = std::max<int64_t>(1, level);
  const Value shown = C::getLegendConf(id, shownLevel);
  qv::Widget* up = widget("jhBtn");
  // A level without its row shows nothing more than a raise that no longer pulses.
  if (!shown.isTable()) {
    if (up) core::UIUtil::removeFlashEffect(up);
    return;
  }
  const Value next = C::getLegendConf(id, level + 1);
  setText(widget("levelLab"), level > 0 ? num(level) + "阶" : "未激活");
  if (qv::Widget* w = widget("titleName"))
    w->setPicture("hl_title_s" + num(shown.get("type").asInt()) + "_" + num(shown.get("order").asInt()) + ".png");
  if (qv::Widget* w = widget("jieImg")) w->setPicture("a_sw_stage_" + num(shownLevel) + ".png");
  // The skin's look stands on the figure node, replacing the one before.
  const int64_t look = shown.get("look").asInt();
  // A raise that keeps the same look id leaves the figure running; a different id replaces it, and
  // an id of 0 leaves the node empty.
  if (look != lookShown_) {
    if (look_) look_->destroy();
    look_.reset();
    lookShown_ = look;
    if (look > 0)
      look_ = core::EffectShows::addEffect2(widget("roleNode"), look + core::EffectShows::kModelEffectBase, 0, -140, 3).second;
  }
  setText(widget("s_sz_tip"), shown.get("desc").asString());
  // The level's attributes, a name and a value to a row; rows past them stand empty.
  const int64_t attr = shown.get("attribute_id").asInt();
  std::vector<std::string> names, values;
  if (attr != 0) {
    // Names and values are formatted separately from the same entries, so equal positions in the
    // two lists belong together.
    const auto entries = ConfigManager::getTheAttrFormatTableByKeys({attr});
    names = ConfigManager::formatTheAttrTabToStrTab(entries, {.noValue = Value(std::string())});
    values = ConfigManager::formatTheAttrTabToStrTab(entries, {.noName = ""});
  }
  for (int row = 1; row <= kAttrRows; ++row) {
    qv::Widget* line = widget("curAttr" + num(row));
    if (!line) continue;
    const size_t i = static_cast<size_t>(row - 1);
    // Both lists are tested, so a row is filled only with a full pair and neither list is read
    // past its end. Rows left over are blanked because the skin shown before may have had more
    // attributes.
    const bool has = i < names.size() && i < values.size();
    if (qv::Widget* w = child(line, "attName")) w->setText(has ? names[i] : "");
    if (qv::Widget* w = child(line, "attValue")) w->setText(has ? "<font align='center'>" + values[i] + "</font>" : "");
    if (qv::Widget* w = child(line, "attrBg")) w->setVisible(has);
  }
  if (qv::Widget* w = widget("wt3")) {
    w->setVisible(attr != 0);
    if (attr != 0) core::UIUtil::instance().updateFight(w, {attr}, w->getWidth() / 2, w->getHeight() / 2, true);
  }
  // The skill the level grants, when it grants one.
  const int64_t magic = shown.get("magic_type").asInt();
  if (qv::Widget* block = widget("skillBg")) block->setVisible(magic > 0);
  if (magic > 0) {
    // A row that names a skill but no level reads the skill's level 1.
    const Value skill = ConfigManager::getSkillData(magic, std::max<int64_t>(1, shown.get("magic_level").asInt()));
    if (qv::Widget* icon = widget("s_skillIcon")) icon->setPicture(skill.get("icon").toText());
    setText(widget("skillName"), "【" + skill.get("name").toText() + "】");
    setText(widget("skillDest"), "<font color='#b1a685'>" + skill.get("desc").toText() + "</font>");
  }
  // The cost of the next level, and the raise that pays it; none at the top.
  if (up) up->setVisible(next.isTable());
  if (qv::Widget* w = widget("needBg")) w->setVisible(next.isTable());
  if (next.isTable()) {
    const int64_t item = next.get("req_itemtype").asInt(), need = next.get("req_num").asInt();
    // The count is read once so that the text and the pulse agree: 3 of 5 shows a red 3/5 without
    // a pulse, 5 of 5 a green one with it.
    const int64_t have = BagController::countInBag(item);
    setText(widget("s_need"), "<font align='center'>消耗<font color='" + std::string(have >= need ? "#00ff00" : "#ff0000") +
                                   "'>" + ConfigManager::getItemName(L(item)) + ":" + num(have) + "/" + num(need) + "</font></font>");
    setText(up, level > 0 ? "升 级" : "激 活");
    // The raise pulses while the bag pays it.
    if (up && have >= need) core::UIUtil::addFlashEffect(up);
    else if (up) core::UIUtil::removeFlashEffect(up);
  } else {
    // At the top level the button is hidden, and its pulse is taken off with it.
    if (up) core::UIUtil::removeFlashEffect(up);
    setText(widget("s_need"), "");
  }
  drawWorn();
}

void YuanBaoLegendPage::onRaise(const qv::EventArgs&) {
  if (selected_ < 1 || selected_ > skins_.size()) return;
  const int64_t id = skins_[selected_ - 1], level = C::skinLevel(id);
  // Level 0 leads to row 1, so activating and raising take the same steps; at the top level there
  // is no next row and the click ends here.
  const Value next = C::getLegendConf(id, level + 1);
  if (!next.isTable()) return;
  // Short of the material: where to get it.
  if (BagController::countInBag(next.get("req_itemtype").asInt()) < next.get("req_num").asInt())
    return TipController::instance().showTipsGetItem(next.get("req_itemtype").asInt());
  // The current level picks the request: active_skill from level 0, uplevel_skin from level 1 up.
  core::Network::instance().sendMsg(level > 0 ? "uplevel_skin" : "active_skill", {L(id)});
  ++successes_;
  TipController::instance().showEffect(79994);
}

// The flag asks to wear with true and to take off with false. The worn test comes first, so a worn
// skin can be taken off whatever level it reads; a skin neither worn nor owned sends nothing.
void YuanBaoLegendPage::onWear(const qv::EventArgs&) {
  if (selected_ < 1 || selected_ > skins_.size()) return;
  const int64_t id = skins_[selected_ - 1];
  if (id == C::wornSkin())
    core::Network::instance().sendMsg("wear_skill", {L(id), Value(false)});
  else if (C::skinLevel(id) > 0)
    core::Network::instance().sendMsg("wear_skill", {L(id), Value(true)});
}

void HuanLingGetNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HuanLingGetNew.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

// The pop-up pauses the automatic task route while it stands.
void HuanLingGetNew::ctor(const ViewOptions&) { NoviceController::stopRoute(); }

// A new phantom level hands the route back to the main task and reports the
// guided step; a new skin does neither.
void HuanLingGetNew::deactive() {
  // The kind is 1 from active on and becomes 2 once updateHuaHuaNew has found its row, so closing
  // before that call counts as a new phantom level.
  if (showType_ == 1) {
    NoviceController::startToDoTask();
    NoviceController::clickByHand(2);
  }
  BaseView::deactive();
}

void HuanLingGetNew::active(const ViewArgs& args) {
  BaseView::active(args);
  showType_ = 1;
  // Closes itself three seconds after it opened, whatever comes in between.
  setTimer(3.0, [](BaseView& view, double) {
    // The timer is cleared before closing, so none is left running for a closed view.
    view.clearTimer();
    view.close();
  });
}

void HuanLingGetNew::updateViewInfo() {
  showType_ = 1;
  // The phantom level doubles as the phantom's number: level 3 shows the row and the name picture
  // of phantom 3.
  const Value d = C::phantomRow(C::phantomLevel());
  setText(widget("title"), "获得新幻灵：" + d.get("name").asString());
  if (qv::Widget* w = child(widget("nameBG"), "name")) w->setPicture("a_ybhl_stage_" + num(C::phantomLevel()) + ".png");
  showLook(d.get("lookID").asInt());
  // Shown again explicitly, because updateHuaHuaNew hides this node and the controller can refill
  // a pop-up that still stands.
  if (qv::Widget* w = widget("dayNumBG")) w->setVisible(true);
  setText(child(widget("dayNumBG"), "ybNum"), num(d.get("award_gold_limit").asInt()));
  const std::pair<const char*, const char*> badges[3] = {
      {"advanceNum", "advace_lucky_times"}, {"superNum", "add_super_lucky_times"}, {"ultimateNum", "add_ultimate_lucky_times"}};
  for (const auto& [name, field] : badges) {
    const int64_t n = d.get(field).asInt();
    // A tier the phantom does not grant is hidden, along with the "+0" written into it below.
    if (qv::Widget* w = widget(name)) w->setVisible(n > 0);
    setText(child(widget(name), "lab"), "+" + num(n));
  }
}

void HuanLingGetNew::updateHuaHuaNew(int64_t skinId) {
  const Value r = C::getLegendConf(skinId, 1);
  // A skin without a level 1 row leaves the pop-up and its kind as they were.
  if (!r.isTable()) return;
  showType_ = 2;
  // The daily limit and the lucky counts come from a phantom's row; a skin has none, so their
  // nodes are hidden.
  for (const char* name : {"dayNumBG", "advanceNum", "superNum", "ultimateNum"})
    if (qv::Widget* w = widget(name)) w->setVisible(false);
  setText(widget("title"), "获得新幻灵皮肤：幻灵" + num(r.get("order").asInt()));
  if (qv::Widget* w = child(widget("nameBG"), "name"))
    w->setPicture("hl_title_b" + num(r.get("type").asInt()) + "_" + num(r.get("order").asInt()) + ".png");
  showLook(r.get("look").asInt());
}

// The look plays in the middle, replacing the one before; none without a look.
void HuanLingGetNew::showLook(int64_t look) {
  // Unlike the pages, it does not compare with the look already shown, so filling the pop-up again
  // starts the effect anew.
  if (look_) look_->destroy();
  look_.reset();
  lookShown_ = look;
  if (look > 0)
    look_ = core::EffectShows::addEffect2(widget("effectNode"), look + core::EffectShows::kModelEffectBase, 0, 0, 3).second;
}

void LuckyCriticalTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/LuckyCriticalTip.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnSure", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void LuckyCriticalTip::updateViewInfo(int64_t tier, int64_t itemType) {
  // The blank entry at 0 lets tiers 1 to 3 serve as indexes directly; a tier outside that range
  // shows no text.
  const char* names[4] = {"", "高级幸运爆率", "超级幸运爆率", "终极幸运爆率"};
  setText(widget("xyStage"), tier >= 1 && tier <= 3 ? names[tier] : "");
  drawItem(widget("itemBase"), itemType);
}

void PiggyBankGetNew::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/PiggyBankGetNew.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_put_on", bind(&PiggyBankGetNew::onPut)},
                                            {"btnClose", [](BaseView& view, const qv::EventArgs&) { view.close(); }}});
}

void PiggyBankGetNew::updateViewInfo(const Value& record) {
  if (!record.isTable()) return;
  // The whole record is kept because onPut needs its item_id, while the drawing here uses the type
  // alone. A later offer replaces it.
  record_ = record;
  const int64_t type = record.get("item_type").asInt();
  drawItem(widget("itemBG"), type);
  setText(widget("itemDes"), core::UIUtil::escapeMarkup(ConfigManager::getItemData(L(type)).get("desc").asString()));
}

// Sends the item_id of the piece offered, not its type, and closes without waiting for an answer.
// If no record has been given yet, nothing is sent and the pop-up stays open.
void PiggyBankGetNew::onPut(const qv::EventArgs&) {
  if (!record_.isTable()) return;
  core::Network::instance().sendMsg("use_item", {record_.get("item_id"), L(0), L(0)});
  close();
}

}  // namespace game
