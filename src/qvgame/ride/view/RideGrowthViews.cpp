/*
 * Draws the smaller windows of the mount and wing feature: deputy star-up, book combining, book
 * preview, the mount or wing tip, the level comparison and the learn dialog. The pages keep only
 * selections and working lists, while the rules and most requests come from rideController. A
 * press sends a request and changes no record itself; pages that follow the bag or the skill books
 * redraw when the matching global event arrives. Lists are rebuilt from a template row each time,
 * with click handlers that carry the row's index, so a change to a list has to be followed by a
 * redraw.
 */
#include "qvgame/ride/view/RideGrowthViews.h"

#include <algorithm>
#include <map>

#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/PetMountData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/FightPanel.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/ride/RideHooks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ride.view.uplevelEquipStars", uplevelEquipStars);
CLIENT_REGISTER_VIEW("qvgame.ride.view.xinfa_combine", xinfa_combine);
CLIENT_REGISTER_VIEW("qvgame.ride.view.xinfa_preview", xinfa_preview);
CLIENT_REGISTER_VIEW("qvgame.ride.view.xinfa_learn", xinfa_learn);
CLIENT_REGISTER_VIEW("qvgame.ride.view.HorstTip", HorstTip);
CLIENT_REGISTER_VIEW("qvgame.ride.view.horse_uplevel", horse_uplevel);
CLIENT_REGISTER_UI("uplevelEquipStars", {.filename = "qvgame.ride.view.uplevelEquipStars", .ctrl = "rideController"});
CLIENT_REGISTER_UI("xinfa_combine", {.filename = "qvgame.ride.view.xinfa_combine", .ctrl = "rideController"});
CLIENT_REGISTER_UI("xinfa_preview", {.filename = "qvgame.ride.view.xinfa_preview", .ctrl = "rideController"});
CLIENT_REGISTER_UI("xinfa_learn", {.filename = "qvgame.ride.view.xinfa_learn", .ctrl = "rideController",
                                   .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("HorstTip", {.filename = "qvgame.ride.view.HorstTip", .ctrl = "rideController",
                                .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_UI("horse_uplevel", {.filename = "qvgame.ride.view.horse_uplevel", .ctrl = "rideController",
                                     .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
rideController* ctrl() { return rideController::instance(); }
// A widget that the layout lacks is skipped silently, here and in setShown, so a misspelt name
// shows up as missing text and not as a crash.
void setText(const BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = v.widget(name)) w->setText(text);
}
void setShown(const BaseView& v, const std::string& name, bool shown) {
  if (qv::Widget* w = v.widget(name)) w->setVisible(shown);
}
constexpr int64_t kStarWays = 133;
std::string qualityName(int64_t itemType) {
  return "<font color='" + rideController::qualityColour(itemType) + "'>" +
         ConfigManager::getItemName(Value(itemType)) + "</font>";
}
// The star count is passed in and not read from the piece, so one function draws both the current
// state and the next star.
std::string pieceLine(const rideController::StarPiece& p, int64_t stars) {
  const int64_t t = p.record.get("item_type").asInt();
  return qualityName(t) + "<br/>" + num(stars) + "星";
}
bool isBook(int64_t itemType) { return rideController::getXinFaItemUtype(itemType) != 0; }
constexpr int64_t kStarMaterial = BagConst::ItemTypeId_4080117;
// The tier as Chinese numerals ("二阶"); digits beyond the numerals the table knows.
std::string tierText(int64_t tier) {
  const auto n = core::Common::getChineseNum(static_cast<double>(tier));
  return (n ? *n : num(tier)) + "阶";
}
}  // namespace

// ---------------------------------------------------------------- deputy stars

void uplevelEquipStars::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/uplevelEquipStars.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"us_up", bind(&uplevelEquipStars::onUp)},
                                            {"us_help", bind(&uplevelEquipStars::onHelp)},
                                            {"us_get", bind(&uplevelEquipStars::onGet)}});
}

void uplevelEquipStars::active(const ViewArgs& args) {
  BaseView::active(args);
  rideController* c = ctrl();
  list_ = c ? c->getCanUpStarEquip() : std::vector<rideController::StarPiece>{};
  // Set before drawRows, which marks the row standing at index_. The page thus opens on the first
  // piece that can be raised, or on the first row when none can.
  index_ = c ? c->getFirstRedIndex() : 1;
  drawRows();
  setRightDetail(index_);
}

// Worn gear changing in either package can alter which pieces are listed. A change of the star
// material in the bag only affects counts and marks. Other items leave the page alone.
void uplevelEquipStars::addAllGlobalEventHandler() {
  auto onChange = [this](const Value& e) {
    const int64_t pkg = e.get("package_type").asInt();
    if (pkg == PT::PACKEGE_TYPE_HORSE_EQUIP || pkg == PT::PACKAGE_TYPE_WING_EQUIP) {
      rebuild();
    } else if (pkg == PT::PACKAGE_TYPE_NORMAL && e.get("item_type").asInt() == kStarMaterial) {
      drawRows();
      setRightDetail(index_);
    }
  };
  addGlobalEventHandler(core::Event::UpdateItem, onChange);
  addGlobalEventHandler(core::Event::ItemCountChange, onChange);
}

// Keeps the chosen place, not the chosen piece. If the list has become shorter than index_,
// setRightDetail blanks the detail.
void uplevelEquipStars::rebuild() {
  if (rideController* c = ctrl()) list_ = c->getCanUpStarEquip();
  drawRows();
  setRightDetail(index_);
}

void uplevelEquipStars::drawRows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("us_list"));
  rideController* c = ctrl();
  if (!list || !c) return;
  list->removeAllItems();
  qv::Widget* templ = list->getItemTemplate();
  for (size_t i = 0; templ && i < list_.size(); ++i) {
    // Fresh records: the stars may have changed since the list was read.
    const auto fresh = c->getCanUpStarEquip();
    // Falls back to the stored record when the fresh list is shorter than the one being drawn, so
    // the index never runs past its end.
    const rideController::StarPiece& p = i < fresh.size() ? fresh[i] : list_[i];
    qv::Widget* row = templ->clone("us_row" + num(static_cast<int64_t>(i) + 1));
    row->setVisible(true);
    std::string text = (static_cast<int64_t>(i) + 1 == index_ ? "▶" : "") + qualityName(p.record.get("item_type").asInt()) +
                       " " + num(p.stars()) + "星";
    if (c->checkIsCanUp(&p)) text += "<font color='#ff0000'>●</font>";
    row->setText(text);
    list->pushBackCustomItem(row);
    const int64_t at = static_cast<int64_t>(i) + 1;
    // The detail comes first because setRightDetail moves index_, which drawRows then uses to
    // place the arrow.
    bindEvent(row, "Clicked", [at](BaseView& v, const qv::EventArgs&) {
      auto& page = static_cast<uplevelEquipStars&>(v);
      page.setRightDetail(at);
      page.drawRows();
    });
  }
}

// Reads the list again, then shows the piece at a 1-based place. For a place outside the list it
// blanks the texts and returns with index_ unchanged; material and target are hidden up front so
// that this path leaves neither behind.
void uplevelEquipStars::setRightDetail(int64_t index) {
  // Cleared first, so the refusal of a piece shown earlier cannot outlive it when the new place is
  // invalid.
  tip_.clear();
  rideController* c = ctrl();
  if (c) list_ = c->getCanUpStarEquip();
  const bool have = c && index >= 1 && index <= static_cast<int64_t>(list_.size());
  setShown(*this, "us_material", false);
  setShown(*this, "us_target", false);
  if (!have) {
    setText(*this, "us_cur", "");
    setText(*this, "us_tip", "");
    return;
  }
  index_ = index;
  const rideController::StarPiece& p = list_[static_cast<size_t>(index - 1)];
  const int64_t stars = p.stars();
  setText(*this, "us_cur", pieceLine(p, stars));
  // Kept in the page because onUp shows the same reason when the button is pressed.
  tip_ = c->starRefusal(p);
  // Only below full stars is there a next row. A piece with 9 stars reads row 10 and shows a 10
  // star target; at 10 both widgets stay hidden.
  if (stars < 10) {
    const Value row = ConfigManager::getConfig("deputyUplevelData", p.record.get("item_type")).get(stars + 1);
    const int64_t item = row.get("req_item").asInt(), need = row.get("req_num").asInt(), held = BagController::countInBag(item);
    setShown(*this, "us_material", true);
    setShown(*this, "us_target", true);
    setText(*this, "us_material", ConfigManager::getItemName(Value(item)) + " <font color='" +
                                      (held >= need ? "#00ff00" : "#ff0000") + "'>" + num(held) + "/" + num(need) + "</font>");
    setText(*this, "us_target", pieceLine(p, stars + 1));
  }
  setText(*this, "us_tip", tip_.empty() ? "" : "<font color='#ff0000'>" + tip_ + "</font>");
}

void uplevelEquipStars::onUp(const qv::EventArgs&) {
  rideController* c = ctrl();
  // Needed for an empty list too, where the chosen place can still be 1.
  if (!c || index_ < 1 || index_ > static_cast<int64_t>(list_.size())) return;
  // The stored reason dates from the last draw; requestStarUp checks the rules again before it
  // sends.
  if (!tip_.empty()) return TipController::instance().showTip(tip_);
  c->requestStarUp(list_[static_cast<size_t>(index_ - 1)]);
}
void uplevelEquipStars::onHelp(const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(186)); }
void uplevelEquipStars::onGet(const qv::EventArgs&) {
  // The ways to get the star material, beside the label.
  TipController::TipJump j;
  j.parent = widget("us_get");
  j.offx = 50;
  j.offy = 70;
  j.id = kStarWays;
  TipController::instance().showTipJumpView(j);
}

// ---------------------------------------------------------------- combine

void xinfa_combine::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/xinfa_combine.ui");
  ViewBindings b = {{"xc_btn", bind(&xinfa_combine::onCombine)},
                    {"xc_help", bind(&xinfa_combine::onHelp)}};
  // Widget names count from 1 while the slots count from 0, so xc_mat1 gives back slot 0. Loop
  // values are captured by copy, since the handlers run long after the loop.
  for (int c = 1; c <= 2; ++c)
    b.push_back({"xc_cat" + num(c), [c](BaseView& view, const qv::EventArgs&) { static_cast<xinfa_combine&>(view).chooseCategory(c); }});
  for (size_t s = 0; s < kSlots; ++s)
    b.push_back({"xc_mat" + num(static_cast<int64_t>(s) + 1),
                 [s](BaseView& view, const qv::EventArgs&) { static_cast<xinfa_combine&>(view).giveBack(s); }});
  v.setTyped("EVENT_BINDINGS", b);
}

void xinfa_combine::active(const ViewArgs& args) {
  BaseView::active(args);
  chooseCategory(category_);
  // chooseCategory leaves the button's state alone, so it has to be disabled here for a page that
  // opens with empty slots.
  if (qv::Widget* b = widget("xc_btn")) setWidgetEnabled(b, false);
}

void xinfa_combine::addAllGlobalEventHandler() {
  // One rebuild per burst of book changes, half a second after the last.
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (!isBook(e.get("item_type").asInt())) return;
    // Each book change restarts the wait: changes at 0, 0.2 and 0.4 seconds lead to one rebuild at
    // about 0.9.
    if (refresh_) killTimer(refresh_);
    refresh_ = setTimer(0.5, [](BaseView& v, double) {
      auto& page = static_cast<xinfa_combine&>(v);
      // The timer is stopped in its own callback so that it runs once. Setting refresh_ to 0 marks
      // that none is pending, which the next change tests.
      page.killTimer(page.refresh_);
      page.refresh_ = 0;
      page.chooseCategory(page.category_);
    });
  });
}

// Starts the page over for a category: 1 works with quality 4 books, 2 with quality 5. The delayed
// refresh comes through here as well, so a change of books in the bag also empties the material
// slots.
void xinfa_combine::chooseCategory(int category) {
  category_ = category;
  // The slots must be emptied together with the rebuild: entries are read from the bag with their
  // full counts, so a book left in a slot would be counted twice.
  materials_.assign(kSlots, std::nullopt);
  buildEntries();
  const char* name = category_ == 2 ? "高级心法" : "中级心法";
  setText(*this, "xc_title", std::string("消耗三本已有") + name + "随机合成一本新心法");
  // The category buttons carry plain labels in the quality colour of their
  // books; the frame stands on the chosen one.
  for (int c = 1; c <= 2; ++c) {
    setText(*this, "xc_cat" + num(c), c == 1 ? "中级心法" : "高级心法");
    if (qv::Widget* b = widget("xc_cat" + num(c))) {
      if (auto colour = qv::ColourValue::fromHex(core::Color::COLOR_ITEM_STR[c == 1 ? 4 : 5])) b->setTextColour(*colour);
      if (qv::Widget* frame = b->getChild("select")) frame->setVisible(c == category_);
    }
  }
  drawList();
  // Clearing the materials leaves the button as it was: a press with nothing
  // placed is refused by the combine itself.
  drawMaterials(false);
}

// Makes one entry per stack of the category's quality, mount books before wing books. Two stacks
// of one book stay two entries.
void xinfa_combine::buildEntries() {
  entries_.clear();
  rideController* c = ctrl();
  if (!c) return;
  const int64_t quality = category_ == 2 ? 5 : 4;
  for (int64_t type = 1; type <= 2; ++type)
    for (const Value& r : c->getBookStacks(type)) {
      const int64_t t = r.get("item_type").asInt();
      if (rideController::bookQuality(t) != quality) continue;
      // A missing or non-positive pile count is taken as one copy, the same rule the combine badge
      // uses.
      const Value pile = r.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
      entries_.push_back({t, pile.isNumber() && pile.asInt() > 0 ? pile.asInt() : 1});
    }
}

void xinfa_combine::drawList() {
  auto* list = dynamic_cast<qv::ListView*>(widget("xc_list"));
  if (!list) return;
  list->removeAllItems();
  qv::Widget* templ = list->getItemTemplate();
  for (size_t i = 0; templ && i < entries_.size(); ++i) {
    qv::Widget* row = templ->clone("xc_entry" + num(static_cast<int64_t>(i) + 1));
    row->setVisible(true);
    row->setText("");
    if (qv::Widget* name = row->getChild("name")) name->setText(qualityName(entries_[i].item_type));
    if (qv::Widget* count = row->getChild("num")) count->setText(num(entries_[i].count));
    if (qv::Widget* mark = row->getChild("learn")) mark->setVisible(false);
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(entries_[i].item_type)));
    list->pushBackCustomItem(row);
    // The index stays valid because takeEntry and giveBack redraw the list after every change to
    // entries_, which binds new rows to new places.
    bindEvent(row, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<xinfa_combine&>(v).takeEntry(i); });
  }
}

void xinfa_combine::drawMaterials(bool updateButton) {
  size_t placed = 0;
  for (size_t s = 0; s < kSlots; ++s) {
    // has_value adds 1 for a filled slot and 0 for an empty one.
    placed += materials_[s].has_value();
    // A placed book shows its icon.
    if (qv::Widget* slot = widget("xc_mat" + num(static_cast<int64_t>(s) + 1)))
      if (qv::Widget* icon = slot->getChild("icon")) {
        icon->setVisible(materials_[s].has_value());
        icon->setPicture(materials_[s] ? ConfigManager::getItemIcon(Value(materials_[s]->item_type)) : "");
      }
  }
  // The target appears, and the button is enabled, only when every slot is filled.
  const bool full = placed == kSlots;
  setShown(*this, "xc_target", full);
  if (qv::Widget* target = widget("xc_target"))
    if (qv::Widget* icon = target->getChild("icon")) icon->setPicture(category_ == 2 ? "xinfa_zj.png" : "xinfa_gj.png");
  setText(*this, "xc_target", category_ == 2 ? "随机高级心法" : "随机中级心法");
  if (!updateButton) return;
  if (qv::Widget* b = widget("xc_btn")) setWidgetEnabled(b, full);
}

// Moves one copy from the list into the first free slot. With no slot free it shows a tip and
// changes nothing.
void xinfa_combine::takeEntry(size_t index) {
  if (index >= entries_.size()) return;
  auto free = std::find(materials_.begin(), materials_.end(), std::nullopt);
  if (free == materials_.end()) return TipController::instance().showTip("不能放入更多心法了");
  *free = Material{entries_[index].item_type, index};
  // Has to follow the assignment above: erasing the last copy removes the entry whose type was
  // just read.
  if (--entries_[index].count <= 0) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
  drawList();
  drawMaterials();
}

// Puts a slot's book back into the list; pressing an empty slot merely redraws.
void xinfa_combine::giveBack(size_t slot) {
  if (slot >= kSlots || !materials_[slot]) return drawMaterials();
  // Copied out, because the reset on the next step destroys the stored value.
  const Material m = *materials_[slot];
  materials_[slot].reset();
  auto same = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.item_type == m.item_type; });
  // The copy joins the first entry of its type, which need not be the stack it came from when a
  // book has several.
  if (same != entries_.end()) {
    ++same->count;
  } else {
    // The entry vanished with its last copy, so it is created again near its old place. The list
    // may have shrunk since: a book taken from place 4 goes to place 2, the end, when two entries
    // remain.
    const size_t at = std::min(m.from, entries_.size());
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{m.item_type, 1});
  }
  drawList();
  drawMaterials();
}

void xinfa_combine::onCombine(const qv::EventArgs&) {
  rideController* c = ctrl();
  if (!c) return;
  std::vector<int64_t> placed;
  for (const auto& m : materials_)
    if (m) placed.push_back(m->item_type);
  // Sent with however many books are placed; combineBooks answers fewer than three with a tip.
  c->combineBooks(placed);
  // Disabled after a full request so the same books are not sent twice while the answer is
  // awaited. After a short one the button keeps its state.
  if (placed.size() == kSlots)
    if (qv::Widget* b = widget("xc_btn")) setWidgetEnabled(b, false);
}

void xinfa_combine::onHelp(const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(212)); }

// ---------------------------------------------------------------- preview

void xinfa_preview::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/xinfa_preview.ui");
}

void xinfa_preview::active(const ViewArgs& args) {
  BaseView::active(args);
  rideController* c = ctrl();
  // The books come from the controller, so without one the page keeps its lists untouched.
  if (!c) return;
  // One group a quality (4, 5, 6): each book of the job with its icon, which opens its tip.
  for (int64_t g = 1; g <= 3; ++g) {
    auto* list = dynamic_cast<qv::ListView*>(widget("xp_list" + num(g)));
    qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
    if (!templ) continue;
    list->removeAllItems();
    int n = 0;
    // Groups count from 1 and qualities from 4, so lists 1, 2 and 3 show qualities 4, 5 and 6.
    for (int64_t t : c->getXinFaItemByQuality(g + 3)) {
      qv::Widget* cell = templ->clone("xp_book" + num(g) + "_" + num(++n));
      cell->setVisible(true);
      // Stored on the cell so that shownBooks can read the list back from what is on screen.
      cell->setIntParam("item_type", t);
      if (qv::Widget* name = cell->getChild("name")) name->setText(qualityName(t));
      if (qv::Widget* icon = cell->getChild("icon")) {
        icon->setPicture(ConfigManager::getItemIcon(Value(t)));
        bindEvent(icon, "Clicked", [t](BaseView&, const qv::EventArgs&) {
          TipController::ItemTip tip;
          tip.item_type = t;
          TipController::instance().showItemCommTips(tip);
        });
      }
      list->pushBackCustomItem(cell);
    }
  }
}

// Reads the item types from the drawn cells, in display order. A missing list widget gives an
// empty result.
std::vector<int64_t> xinfa_preview::shownBooks(int group) const {
  std::vector<int64_t> out;
  auto* list = dynamic_cast<qv::ListView*>(widget("xp_list" + num(group)));
  if (list)
    for (qv::Widget* cell : list->getItems()) out.push_back(cell->getIntParam("item_type"));
  return out;
}

// ---------------------------------------------------------------- tips

void HorstTip::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HorstTip.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"ht_go", bind(&HorstTip::onGo)}, {"ht_close", bind(&HorstTip::onClose)}});
}

// Fills the tip from the player's own records, for 1 the mount and for 2 the wings; other types
// leave the tip as it is.
void HorstTip::updateView(int type) {
  if (type == 1) {
    const auto [tier, star, L] = rideController::get_horse_level();
    (void)tier, (void)star;
    // The tier is worked out from the big level again because getJieByBigLevel gives at least 1,
    // whereas get_horse_level gives 0 without a mount. The wing branch clamps its tier for the
    // same end.
    draw(1, rideController::getJieByBigLevel(L), ConfigManager::getHorseConfig(Value(L)), MainPlayData::instance().job);
  } else if (type == 2) {
    const auto [tier, star, L] = RideHooks::wingLevel();
    (void)star;
    draw(2, std::max<int64_t>(1, tier), ConfigManager::getWingConfig(Value(L)), MainPlayData::instance().job);
  }
}

// Everything comes from the arguments, so another player's mount or wings are drawn with that
// player's job and not the own one.
void HorstTip::updateOtherView(int type, int64_t level, int64_t job) {
  const Value row = type == 1 ? ConfigManager::getHorseConfig(Value(level)) : ConfigManager::getWingConfig(Value(level));
  draw(type, rideController::getJieByBigLevel(level), row, job);
}

// The shared drawing behind both updates. It remembers the type, which onGo later uses to pick the
// page it leads to.
void HorstTip::draw(int type, int64_t tier, const Value& row, int64_t job) {
  utype_ = type;
  curJie_ = tier;
  // Attribute rows are separate per job, 10000 apart: a base id of 120 becomes 20120 for job 2.
  const int64_t attr = row.get("attribute_id").asInt() + 10000 * job;
  setText(*this, "ht_tier", tierText(tier));
  setText(*this, "ht_type", type == 1 ? "坐骑" : "翅膀");
  setText(*this, "ht_hint", type == 1 ? "消耗坐骑进阶丹升级" : "消耗羽毛升级");
  // The same attribute id is formatted twice, once for the names and once for the values, to fill
  // two columns side by side. Both need the same id and job or their lines would no longer match.
  ConfigManager::AttrFormatParam names, values;
  names.colorName = "#a57e59";
  names.noValue = Value("");
  names.job = static_cast<int>(job);
  values.colorValue = "#e2cfbd";
  values.noName = "";
  values.job = static_cast<int>(job);
  setText(*this, "ht_names", ConfigManager::getTheAttrFormatStr({attr}, names));
  setText(*this, "ht_values", ConfigManager::getTheAttrFormatStr({attr}, values));
  setText(*this, "ht_fight", "战斗力：" + num(core::FightPanel::fightCapacity(attr)));
  if (qv::Widget* name = widget("ht_name"))
    name->setPicture((type == 1 ? "jue_horse_" : "jue_wing_") + num(std::max<int64_t>(1, tier)) + ".png");
  if (qv::Widget* look = widget("ht_look")) {
    // The tip can be redrawn while open, so the previous model is taken away first; otherwise
    // models would pile up.
    look->removeAllChildren();
    const int64_t model = row.get("skin_id").asInt();
    // The model stands at its own offset, where it has one.
    const auto [x, y] = rideConst::EffectPos(type, model);
    // A row without a skin leaves the place empty.
    if (model > 0) core::EffectShows::addMountShow(look, model, x, y);
  }
}

void HorstTip::onGo(const qv::EventArgs&) {
  TransportUtil::instance().split_event_by_str(utype_ == 1 ? "@use,3,9401,1" : "@use,3,9402,2");
  close();
}

void horse_uplevel::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/horse_uplevel.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"hu_close", bind(&horse_uplevel::onClose)}});
}

void horse_uplevel::active(const ViewArgs& args) {
  BaseView::active(args);
  // The first argument is the type. Without a numeric one the dialog shows the wings.
  updateView(!args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 2);
}

// Compares the attributes of the current level with those of the next. Type 1 is the mount, and
// any other value is treated as the wings.
void horse_uplevel::updateView(int type) {
  const bool mount = type == 1;
  int64_t tier = 1, L = 0;
  if (mount) {
    const auto [t, s, l] = rideController::get_horse_level();
    (void)s;
    tier = t, L = l;
  } else {
    const auto [t, s, l] = RideHooks::wingLevel();
    (void)s;
    tier = t, L = l;
  }
  const int64_t cap = mount ? rideConst::MaxHorseLevel() : RideHooks::wings().maxLevel();
  auto row = [mount](int64_t level) {
    return mount ? ConfigManager::getHorseConfig(Value(level)) : ConfigManager::getWingConfig(Value(level));
  };
  // The next level is held at the cap so the lookup stays within the levels: with a cap of 100,
  // level 99 compares with 100, and level 100 shows its own row on both sides.
  const int64_t cur = row(L).get("attribute_id").asInt(), next = row(std::min(L + 1, cap)).get("attribute_id").asInt();
  ConfigManager::AttrFormatParam p;
  p.colorName = "#a57e59";
  p.colorValue = "#e2cfbd";
  // Used when the current level has no attributes, as before the first level: the next level's
  // attributes are listed with 0 in place of their values.
  ConfigManager::AttrFormatParam zero = p;
  zero.noValue = Value(0);
  setText(*this, "hu_cur", "当前属性<br/>" + (cur > 0 ? ConfigManager::getTheAttrFormatStr({cur}, p)
                                                     : next > 0 ? ConfigManager::getTheAttrFormatStr({next}, zero) : ""));
  setText(*this, "hu_next", "下级属性<br/>" + (next > 0 ? ConfigManager::getTheAttrFormatStr({next}, p) : ""));
  // The fight power follows the same fallback. Without a current attribute set it shows the value
  // of the next, and 0 only when both are missing.
  const int64_t fightId = cur > 0 ? cur : next;
  setText(*this, "hu_fight", "战斗力：" + num(fightId > 0 ? core::FightPanel::fightCapacity(fightId) : 0));
  // Without a mount or wings the tier is 0, which is raised to 1 here and in the title picture's
  // name.
  setText(*this, "hu_name", (mount ? "坐骑 " : "翅膀 ") + tierText(std::max<int64_t>(1, tier)));
  if (qv::Widget* title = widget("hu_title"))
    title->setPicture((mount ? "jie_horse_" : "jie_wing_") + num(std::max<int64_t>(1, tier)) + ".png");
}

// ---------------------------------------------------------------- the learn dialog

void xinfa_learn::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/xinfa_learn.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_putIn", bind(&xinfa_learn::onPutIn)},
                                            {"closeBtn", bind(&xinfa_learn::onClose)},
                                            {"btn_get_str", bind(&xinfa_learn::onGetBooks)}});
}

void xinfa_learn::onGetBooks(const qv::EventArgs&) {
  TipController::TipJump jump;
  jump.parent = widget("btn_get_str");
  jump.offx = 50;
  jump.offy = 70;
  jump.id = 10113;
  TipController::instance().showTipJumpView(jump);
}

void xinfa_learn::active(const ViewArgs& args) {
  BaseView::active(args);
  // Nothing is chosen yet when the dialog opens. The type, slot and mode arrive through
  // updateView, which also fills the grid.
  if (qv::Widget* b = widget("btn_putIn")) setWidgetEnabled(b, false);
}

void xinfa_learn::addAllGlobalEventHandler() {
  // Changed skill books can alter which books are eligible, so the choice is dropped together with
  // the old list.
  addGlobalEventHandler(core::Event::XinFaInfoExchage, [this](const Value&) {
    if (rideController* c = rideController::instance()) books_ = c->getLearnViewItemData(type_);
    clearSelection();
    drawGrid();
  });
  addGlobalEventHandler(core::Event::ItemCountChange, [this](const Value& e) {
    if (rideController::getXinFaItemUtype(e.get("item_type").asInt()) == 0) return;
    // Remembered by item type, because rebuilding the list can move the book to another index.
    const std::optional<int64_t> chosen = selected_ ? std::optional<int64_t>(books_[*selected_].first) : std::nullopt;
    if (rideController* c = rideController::instance()) books_ = c->getLearnViewItemData(type_);
    // The chosen book keeps its place while copies of it remain.
    selected_.reset();
    for (size_t i = 0; chosen && i < books_.size(); ++i)
      if (books_[i].first == *chosen) selected_ = i;
    // Blanks the panel and disables the button once the last copy is gone. While the book is still
    // there, both stay as they were.
    if (!selected_) clearSelection();
    drawGrid();
  });
}

// Sets the slot and mode that eligible, drawGrid and onPutIn work from, so it has to run before a
// choice can mean anything. Any earlier choice is dropped, as its index belonged to the previous
// list.
void xinfa_learn::updateView(int64_t type, int64_t pos, bool isReplace) {
  type_ = type;
  pos_ = pos;
  replace_ = isReplace;
  rideController* c = rideController::instance();
  books_ = c ? c->getLearnViewItemData(type) : std::vector<std::pair<int64_t, int64_t>>{};
  if (isReplace) {
    if (qv::Widget* b = widget("btn_putIn"))
      if (qv::Widget* label = b->getChild("lab1")) label->setText("替 换");
    if (qv::Widget* title = widget("title")) title->setPicture("xinfa_xx_title_th.png");
  }
  clearSelection();
  drawGrid();
}

// Replacing asks the slot rule, learning only whether the book's kind is still unlearnt. Whether
// the slot itself is open is left to learnBook.
bool xinfa_learn::eligible(int64_t itemType) const {
  rideController* c = rideController::instance();
  if (!c) return false;
  return replace_ ? c->isCanReplace(pos_, itemType) : !c->isHasLearnType(itemType);
}

void xinfa_learn::drawGrid() {
  auto* grid = dynamic_cast<qv::ListView*>(widget("grideView"));
  rideController* c = rideController::instance();
  if (!grid || !c) return;
  grid->removeAllItems();
  qv::Widget* templ = grid->getItemTemplate();
  for (size_t i = 0; templ && i < books_.size(); ++i) {
    const auto [itemType, count] = books_[i];
    qv::Widget* cell = templ->clone("xl_book" + num(static_cast<int64_t>(i) + 1));
    cell->setVisible(true);
    cell->setText("");
    const Value item = ConfigManager::getItemData(itemType);
    if (qv::Widget* icon = cell->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(itemType)));
    if (qv::Widget* name = cell->getChild("name")) {
      name->setText(item.get("name").toText());
      // Clamped so the colour lookup gets a key from 1 to 7 even if the item has no usable
      // name_color.
      const int64_t quality = std::clamp<int64_t>(item.get("name_color").asInt(), 1, 7);
      if (auto colour = qv::ColourValue::fromHex(core::Color::COLOR_ITEM_STR[quality])) name->setTextColour(*colour);
    }
    if (qv::Widget* n = cell->getChild("num")) n->setText(num(count));
    // Replacing: a book that may take the slot, of the slot's own kind, is the better one;
    // a book that may not, whose kind is learnt, says so. Learning: a learnt kind says so.
    const bool fits = replace_ && c->isCanReplace(pos_, itemType);
    // Say the slot holds a purple book. An orange one of its kind gets the up and red marks; a
    // book of an unlearnt kind fits but gets no mark; one whose kind sits in another slot does not
    // fit and is marked learnt.
    const bool better = fits && c->isSameTypeWithPos(type_, pos_, itemType);
    const bool learnt = replace_ ? !fits && c->isHasLearnType(itemType) : c->isHasLearnType(itemType);
    for (const auto& [mark, on] : {std::pair<const char*, bool>{"up", better}, {"red", better}, {"learn", learnt}})
      if (qv::Widget* w = cell->getChild(mark)) w->setVisible(on);
    if (qv::Widget* frame = cell->getChild("select")) frame->setVisible(selected_ && *selected_ == i);
    grid->pushBackCustomItem(cell);
    bindEvent(cell, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<xinfa_learn&>(v).select(i); });
  }
}

// Empties the detail panel and disables the button, but leaves the grid alone. Callers redraw it
// afterwards to remove the frame from the old cell.
void xinfa_learn::clearSelection() {
  selected_.reset();
  if (qv::Widget* panel = widget("selectItem")) {
    if (qv::Widget* w = panel->getChild("name")) w->setText("");
    if (qv::Widget* w = panel->getChild("des")) w->setText("");
    if (qv::Widget* w = panel->getChild("icon")) w->setVisible(false);
  }
  if (qv::Widget* b = widget("btn_putIn")) setWidgetEnabled(b, false);
}

// The chosen book: its name, picture and first-level skill, the frame on its
// cell, and the button enabled while the book may go in.
void xinfa_learn::select(size_t index) {
  // Guards against a click that arrives for a cell beyond the current list.
  if (index >= books_.size()) return;
  selected_ = index;
  const int64_t itemType = books_[index].first;
  if (qv::Widget* panel = widget("selectItem")) {
    if (qv::Widget* w = panel->getChild("name")) w->setText(ConfigManager::getItemName(Value(itemType)));
    if (qv::Widget* w = panel->getChild("icon")) {
      w->setPicture(ConfigManager::getItemIcon(Value(itemType)));
      w->setVisible(true);
    }
    const int64_t skill = rideController::getMagicTypeOfBook(itemType, 1);
    const Value row = skill > 0 ? ConfigManager::getConfig("MagicTypeData", Value(skill)).get(1) : Value();
    // The special description wins when there is one. Whatever is picked gets escaped before
    // display, so that its characters are not read as markup.
    const Value desc = row.get("spc_desc").isString() ? row.get("spc_desc") : row.get("desc");
    if (qv::Widget* w = panel->getChild("des"))
      w->setText("<font align='left'>" + (desc.isString() ? core::UIUtil::escapeMarkup(desc.asString()) : std::string()) + "</font>");
  }
  // A book that may not go in can still be chosen to read its skill; only the button stays
  // disabled.
  if (qv::Widget* b = widget("btn_putIn")) setWidgetEnabled(b, eligible(itemType));
  drawGrid();
}

// Learning hands over to the controller and closes at once, even if learnBook refuses with a tip.
// Replacing stays open until the player confirms the cost.
void xinfa_learn::onPutIn(const qv::EventArgs&) {
  rideController* c = rideController::instance();
  if (!c) return;
  if (!selected_ || *selected_ >= books_.size()) return TipController::instance().showTip("请选中心法");
  // Copied into locals so the confirmation callback does not depend on the dialog's fields, which
  // may change or vanish before the answer.
  const int64_t itemType = books_[*selected_].first, type = type_, pos = pos_;
  if (!replace_) {
    c->learnBook(type, pos, itemType);
    return close();
  }
  if (!c->isCanReplace(pos, itemType)) return TipController::instance().showTip("选中无法替换");
  // The dialog may be gone when the player answers. A weak pointer neither keeps it alive nor
  // dangles: the request is still sent, and only the closing is skipped.
  std::weak_ptr<BaseView> self = weak_from_this();
  TipController::instance().showConfirm("提示", c->getCaiXieTip(type, pos, true), "确定", "取消", [self, type, pos, itemType] {
    core::Network::instance().sendMsg("replace_hw_magic", {Value(type), Value(pos), Value(itemType)});
    if (auto v = self.lock()) v->close();
  }, nullptr);
}

}  // namespace game
