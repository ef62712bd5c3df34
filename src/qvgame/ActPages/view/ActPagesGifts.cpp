/*
 * Draws four activity pages: the gift packs, the special offer, the login gift and the big
 * recharge gift. Opening a page sets it up, and _updateViewInfo then redraws it from the record
 * and the configData and moudleData members. Three of the pages keep the record, because their
 * button handlers or helpers read it again later. A button handler checks the state once more
 * before it sends a request, while the special offer's button and an unmet recharge goal follow a
 * link instead. Nothing is marked as claimed locally, so the captions change with the next update.
 */
#include "qvgame/ActPages/view/ActPagesGifts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "config/NamedRows.h"
#include "qvgame/mvc/ViewHooks.h"

#include <algorithm>
#include <cstdio>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/EffectShows.h"
#include "platform/engine/Node.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/OpenServerAct/constData/OpenServerActConst.h"
#include "qvgame/SecondWeekAct/SecondWeekActController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeKFLB", ActTypeKFLB);
CLIENT_REGISTER_UI("ActTypeKFLB", {.filename = "qvgame.ActManager.view.ActTypeKFLB", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeKFTH", ActTypeKFTH);
CLIENT_REGISTER_UI("ActTypeKFTH", {.filename = "qvgame.ActManager.view.ActTypeKFTH", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeKFDL", ActTypeKFDL);
CLIENT_REGISTER_UI("ActTypeKFDL", {.filename = "qvgame.ActManager.view.ActTypeKFDL", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeDLYL", ActTypeDLYL);
CLIENT_REGISTER_UI("ActTypeDLYL", {.filename = "qvgame.ActManager.view.ActTypeDLYL", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
CLIENT_NAMES_ROWS(bigGiftFigure, "ItemTypeData", "the big recharge gift's showcased suit and piece", ActTypeKFDL::kWornSuit,
                  ActTypeKFDL::kWornPiece);
CLIENT_NAMES_ROWS(firstKillSkill, "MagicTypeData", "the top prize's skill", ActPagesConst::SCZB_SKILL_ID);

void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// Replaces the first mark alone: "a_kflb_%s.png" with "3" gives "a_kflb_3.png". Text without a
// mark comes back unchanged, so a record may also give one fixed picture name.
std::string fmt(std::string f, const std::string& a) {
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, a);
  return f;
}
// Reads entry i, counted from 1, of a field that may be a list or a single number. A single 500
// acts as a list of one: i = 1 gives 500 and i = 2 gives 0.
int64_t at(const Value& row, const char* field, int64_t i) {
  const Value v = row.get(field);
  return v.isTable() ? v.get(i).asInt() : (i == 1 ? v.asInt() : 0);
}
// Without a controller the index is 0, so callers need no null test.
int64_t moduleIndex() {
  ActManagerController* m = ActManagerController::instance();
  return m ? m->getCurMoudleIndex() : 0;
}
// Shared by two pages that pass different things as index: the gift packs pass the pack's number,
// the big recharge gift passes its row's module_type_id.
void claim(int actType, int64_t index) {
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(ActManagerController::claimEventOf(actType)),
                                                            Value(moduleIndex()), Value(index), Value("")});
}
// An item tile of a list: icon, count, name, the quality frame, its tips on a touch.
void drawItem(BaseView& v, qv::Widget* tile, int64_t type, int64_t count) {
  if (!tile) return;
  // The type is stored on the tile because the touch handler captures nothing and reads it back
  // from the sender.
  tile->setIntParam("item_type", type);
  if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
  // A single item shows no number. The empty text is set on purpose, to clear whatever the cloned
  // template held.
  setText(tile->getChild("count"), count > 1 ? std::to_string(count) : "");
  setText(tile->getChild("name"), ConfigManager::getItemName(Value(type)));
  if (qv::Widget* frame = tile->getChild("item_bg2")) frame->setPicture("item_a3.png");
  tile->setTouchEnabled(true);
  v.bindEvent(tile, "Clicked", [](BaseView&, const qv::EventArgs& a) {
    // A touch without a sender, or on a tile with no item type, opens no tip.
    if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
    TipController::ItemTip tip;
    tip.item_type = a.sender->getIntParam("item_type");
    TipController::instance().showItemCommTips(tip);
  });
}

// The gift packs' built-in showcase: effect, scale and offset of packs 1 and 3 to 6.
struct BuiltIn {
  // An effect of 0 marks a pack without a built-in showcase.
  int64_t effect;
  float scale, x, y;
};
// Slot 0 is padding so that the pack number is the index. Pack 2 has effect 0 and therefore shows
// the plain box.
constexpr BuiltIn kShowcase[7] = {{0, 0, 0, 0},           {79970, 0.8f, 0, 20},     {0, 0, 0, 0},
                                  {100040002, 0.8f, 0, 100}, {100030002, 1, 0, 50}, {1401011, 0.8f, 50, 0},
                                  {1402012, 0.8f, 0, 100}};
// The box's resting place, put back before each draw because a picture showcase moves the same
// widget.
constexpr float kBoxX = 254, kBoxY = 301;
}  // namespace

// --- the gift packs ---

void ActTypeKFLB::ctor(const ViewOptions&) {
  viewType = 1;
  onClick<ActTypeKFLB>(*this, widget("kfth_lq"), [](ActTypeKFLB& v) { v.onBuy(); });
}

void ActTypeKFLB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  initView();
  // The page writes the activity's time into its own my_act_time label, so the shared top text is
  // hidden.
  setTopDesVisible(false);
  if (qv::Widget* templ = widget("view_base")) templ->setVisible(true);
  selected_ = 1;
  // Visited, whichever family shows the page.
  if (SecondWeekActController* w = SecondWeekActController::instance()) w->setTheItemIsClicked(3);
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(2);
}

void ActTypeKFLB::set_activity_time(const std::string& text) { setText(widget("my_act_time"), text); }

// Does nothing while the view is gone or no activity type has been set. The second half of the
// pair from getActOpenTime is the text put on the label.
void ActTypeKFLB::cutDownTime() {
  if (isnil() || actType == 0) return;
  ActManagerController* m = ActManagerController::instance();
  if (m) set_activity_time(m->getActOpenTime(actType, m->getCurSelectIndex(actType)).second);
}

// Without a flag table the pack counts as not bought; a value other than 1 does too.
bool ActTypeKFLB::bought(int pack) const { return moudleData.isTable() && moudleData.get(int64_t{pack}).asInt() == 1; }

// With flags {1, 1, 0} and three packs the result is 3. With no flag table it is pack 1, and when
// all are bought the current choice stays.
int ActTypeKFLB::firstUnbought(const Value& flags, size_t packs, int current) {
  for (size_t i = 1; i <= packs; ++i)
    if (!flags.isTable() || flags.get(static_cast<int64_t>(i)).asInt() != 1) return static_cast<int>(i);
  return current;
}

void ActTypeKFLB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  if (!configData.isTable()) configData = Value::array();
  const size_t n = configData.size();
  // Each update moves the selection to the first pack still for sale, so after a purchase the page
  // steps on by itself.
  selected_ = firstUnbought(moudleData, n, selected_);
  // Needed when the new configuration has fewer packs than the kept selection, since firstUnbought
  // may hand that old number back unchanged.
  if (selected_ < 1 || static_cast<size_t>(selected_) > n) selected_ = 1;
  auto* strip = dynamic_cast<qv::ListView*>(widget("partList"));
  qv::Widget* templ = strip ? strip->getItemTemplate() : nullptr;
  if (templ) {
    strip->removeAllItems();
    for (size_t i = 1; i <= n; ++i) {
      const int pack = static_cast<int>(i);
      qv::Widget* entry = templ->clone("part_" + std::to_string(i));
      entry->setVisible(true);
      // selectPack finds the entry to mark by this id, so it must match the pack number.
      entry->setIntParam("id", pack);
      if (qv::Widget* pic = entry->getChild("pic")) pic->setPicture(pictureOf(pack, "picTab", "picFormat", "a_kflb_%s.png"));
      // A bought pack is greyed but can still be selected and looked at.
      entry->setGrey(bought(pack));
      if (qv::Widget* mark = entry->getChild("select")) mark->setVisible(pack == selected_);
      entry->setTouchEnabled(true);
      onClick<ActTypeKFLB>(*this, entry, [pack](ActTypeKFLB& v) { v.selectPack(pack); });
      strip->pushBackCustomItem(entry);
    }
    strip->jumpToTop();
  }
  // The strip is built first so that selectPack has entries to mark. With no packs configured, the
  // detail area is left as it is.
  if (n > 0) selectPack(selected_);
}

// Three sources in order: a list on the record itself, then a format in its exParam, then the
// fallback. Once the list exists it decides alone, even for a pack it has no entry for. With the
// fallback, pack 3 gives a_kflb_3.png.
std::string ActTypeKFLB::pictureOf(int pack, const char* list, const char* format, const char* fallback) const {
  const Value tab = record_.get(list);
  if (tab.isTable()) return tab.get(int64_t{pack}).asString();
  const Value f = record_.get("exParam").get(format);
  return fmt(f.isString() ? f.asString() : fallback, std::to_string(pack));
}

// An effectTab in the record replaces the built-in table completely: a pack it leaves out has no
// showcase, even if kShowcase has one. The result's present flag tells the caller whether to show
// the plain box.
ActTypeKFLB::Showcase ActTypeKFLB::showcaseOf(int pack) const {
  Showcase s;
  const Value ex = record_.get("exParam");
  const Value effects = ex.get("effectTab");
  if (effects.isTable()) {
    const Value e = effects.get(int64_t{pack});
    if (e.isNil()) return s;
    s.present = true;
    // The same list holds two kinds of entry: a string is a picture for the box, anything else is
    // read as an effect number.
    if (e.isString()) s.picture = e.asString();
    else s.effect = e.asInt();
    const Value scale = ex.get("scaleTab").get(int64_t{pack}), pos = ex.get("posTab").get(int64_t{pack});
    // Without its own settings an entry from the record is shown at scale 1 with no offset.
    s.scale = scale.isNumber() ? static_cast<float>(scale.asNumber()) : 1;
    s.x = pos.isTable() ? static_cast<float>(pos.get(int64_t{1}).asNumber()) : 0;
    s.y = pos.isTable() ? static_cast<float>(pos.get(int64_t{2}).asNumber()) : 0;
    return s;
  }
  // The range test guards the index into the seven-slot table, so a seventh or later pack needs an
  // entry in the record to have a showcase.
  if (pack < 1 || pack > 6 || kShowcase[pack].effect == 0) return s;
  s.present = true;
  s.effect = kShowcase[pack].effect;
  s.scale = kShowcase[pack].scale;
  s.x = kShowcase[pack].x;
  s.y = kShowcase[pack].y;
  return s;
}

void ActTypeKFLB::selectPack(int pack) {
  // Out-of-range packs are refused here, which lets drawPack read its row without checking again.
  if (pack < 1 || !configData.isTable() || static_cast<size_t>(pack) > configData.size()) return;
  if (auto* strip = dynamic_cast<qv::ListView*>(widget("partList")))
    for (qv::Widget* e : strip->getItems())
      if (qv::Widget* mark = e->getChild("select")) mark->setVisible(e->getIntParam("id") == pack);
  // Must be set before drawPack, which takes the pack to draw from selected_.
  selected_ = pack;
  if (qv::Widget* btn = widget("kfth_lq")) btn->setIntParam("module_index", pack);
  drawPack();
}

void ActTypeKFLB::drawShowcase() {
  // The showcase node holds only the effect on show.
  if (qv::Widget* node = widget("effectNode")) node->removeAllChildren();
  const Showcase s = showcaseOf(selected_);
  qv::Widget* box = widget("boxImg");
  // An earlier pack may have left the box moved, scaled, running an action or showing another
  // picture. Everything is put back before this pack's showcase is applied, and the plain box
  // stays visible if there is none.
  if (box) {
    box->stopAllActions();
    box->setPicture("ui/jpg/vip_box.png");
    box->setPosition(kBoxX, kBoxY);
    box->setScale(1);
    box->setVisible(!s.present);
  }
  if (!s.present) return;
  // A picture showcase borrows the box widget itself, so without that widget nothing can be shown.
  // The arrow's motion is then run on it, which is why the reset above stops all actions.
  if (!s.picture.empty()) {
    if (!box) return;
    box->setPicture(s.picture);
    box->setPosition(s.x, s.y);
    box->setScale(s.scale);
    box->setVisible(true);
    for (auto& a : core::Badges::moveArrow()) box->runAction(a);
    return;
  }
  // The number can name an item as well as an effect. Equipment is first mapped to the player's
  // own piece and then shifted by kModelEffectBase into the effect numbers; any other value is
  // used unchanged.
  int64_t effect = s.effect;
  // An equipment item shows the player's own profession's piece.
  if (BagController::judge_is_equip(effect)) effect = BagController::getMainPlayerEquip(effect) + core::EffectShows::kModelEffectBase;
  // addEffect2 can yield no node, so the scale is applied only to one that exists.
  if (qv::Widget* node = widget("effectNode"))
    if (engine::Node* shown = core::EffectShows::addEffect2(node, effect, s.x, s.y).first) shown->setScale(s.scale);
}

void ActTypeKFLB::drawPack() {
  drawShowcase();
  const Value row = configData.get(int64_t{selected_});
  auto* list = dynamic_cast<qv::ListView*>(widget("awardList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  const size_t count = items.isTable() ? items.size() : 0;
  if (templ) {
    list->removeAllItems();
    for (size_t k = 1; k <= count; ++k) {
      // The conversion below applies to the first pack of the open-server week; the same pack in
      // another activity shows the configured types as they stand.
      int64_t type = items.get(static_cast<int64_t>(k)).asInt();
      // The open-server week's first pack is the player's own profession's gear.
      if (selected_ == 1 && actType == ActManagerConsts::OPENSERVER_ACT_TYPE) type = BagController::getMainPlayerEquip(type);
      qv::Widget* tile = templ->clone("award_" + std::to_string(k));
      tile->setVisible(true);
      drawItem(*this, tile, type, nums.isTable() ? nums.get(static_cast<int64_t>(k)).asInt() : 1);
      list->pushBackCustomItem(tile);
    }
    // Moves the list 50 to the left for each tile so that the row stays about centred: one tile
    // puts it at 309, four at 159.
    list->setPositionX(359 - 50 * static_cast<float>(count));
  }
  if (qv::Widget* plate = widget("curName")) plate->setPicture(pictureOf(selected_, "lbNameTab", "nameFormat", "a_lb_name_%s.png"));
  if (qv::Widget* plate = widget("kflb_name")) plate->setPicture(pictureOf(selected_, "lbNameTab2", "nameFormat2", "a_kflb_name_%s.png"));
  // Bought state is read again on each draw, so the button follows the selected pack.
  const bool done = bought(selected_);
  if (qv::Widget* btn = widget("kfth_lq")) {
    btn->setEnabled(!done);
    btn->setGrey(done);
    setText(btn->getChild("lab"), done ? "已购买" : "马上购买");
  }
  // This is the VIP level that onBuy compares with the player's.
  setText(widget("buyLimit"), std::to_string(row.get("condition_value1").asInt()));
  setText(widget("label_show"), std::to_string(row.get("value").asInt()));
  setText(widget("label_cost"), std::to_string(at(row, "condition_value", 1)));
}

// Reads the pack's row and its flag afresh at the press, so a missing row or a pack already bought
// sends nothing. A VIP level that is too low gives a tip, and an equal one passes.
void ActTypeKFLB::onBuy() {
  const Value row = configData.isTable() ? configData.get(int64_t{selected_}) : Value();
  if (!row.isTable() || bought(selected_)) return;
  if (MainPlayData::instance().getVip() < row.get("condition_value1").asInt()) {
    TipController::instance().showVipNotEnough();
    return;
  }
  claim(actType, selected_);
}

// --- the special offer ---

void ActTypeKFTH::ctor(const ViewOptions&) {
  viewType = 1;
  onClick<ActTypeKFTH>(*this, widget("btnGo"), [](ActTypeKFTH& v) { v.onGo(); });
}

void ActTypeKFTH::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 1;
  initView();
  setTopDesVisible(false);
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(1);
}

void ActTypeKFTH::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // These overrides sit directly on the record and not in exParam. Each is tested on its own, so a
  // record may replace the skills and keep the default effects.
  const Value skills = record.get("skillIdTab"), effects = record.get("effectIdTab"), fix = record.get("posYFixTab");
  const char* panels[2] = {"leftBG", "rightBG"};
  const int64_t defaultEffect[2] = {99851, 99853};
  const std::string coin(GameConsts::AWARD_BG_ICON(0));
  // i counts from 1 as the record's lists do, while the C++ arrays are read at i - 1.
  for (int i = 1; i <= 2; ++i) {
    qv::Widget* panel = widget(panels[i - 1]);
    const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
    if (!panel) continue;
    // An offer without a configured row hides its whole panel, so one offer can be shown alone.
    panel->setVisible(row.isTable());
    if (!row.isTable()) continue;
    if (qv::Widget* node = panel->getChild("effectNode")) {
      // addEffect2 adds to the node, so without clearing it each update would stack another effect
      // on the last.
      node->removeAllChildren();
      const int64_t effect = effects.isTable() ? effects.get(int64_t{i}).asInt() : defaultEffect[i - 1];
      const float y = fix.isTable() ? static_cast<float>(fix.get(int64_t{i}).asNumber()) : 0;
      core::EffectShows::addEffect2(node, effect, 0, y);
    }
    const int64_t skillId = skills.isTable() ? skills.get(int64_t{i}).asInt()
                                             : OpenServerActConst::KFTH_SKILL_ID[static_cast<size_t>(i - 1)];
    const Value skill = ConfigManager::getMagic(skillId);
    // Skill data may be grouped by level or be one flat row. When entry 1 is a table it is taken
    // as the row to show; otherwise the data itself is used.
    const Value lv = skill.isTable() && skill.get(1).isTable() ? skill.get(1) : skill;
    if (qv::Widget* icon = panel->getChild("skill_icon")) icon->setPicture(lv.isTable() ? lv.get("icon").asString() : "");
    setText(panel->getChild("lab_des"),
            lv.isTable() ? "[" + core::AwardFormats::escapeMarkup(lv.get("name").asString()) + "]<br/>" +
                               core::AwardFormats::escapeMarkup(lv.get("desc").asString())
                         : "");
    // The old price is the offer row's value field, while the current price below is looked up in
    // the item data of the first prize item. Changing one therefore does not move the other.
    setText(panel->getChild("old_price"), "<font align='left'><font color='#ff0000'>原价：</font><img src =" + coin +
                                              " ></img> <font color='#fcc100'>" + std::to_string(row.get("value").asInt()) +
                                              "</font></font>");
    const int64_t price = ConfigManager::getItemData(Value(at(row, "prize_item", 1))).get("price_gold").asInt();
    setText(panel->getChild("cur_price"), "<font color='#00ff00'>现价：</font><img src =" + coin +
                                              " ></img> <font color='#fcc100'>" + std::to_string(price) + "</font>");
    setText(panel->getChild("fight_num"), std::to_string(at(row, "condition_value", 1)));
  }
}

void ActTypeKFTH::onGo() { TransportUtil::instance().split_event_by_str(kLink); }

// --- the login gift ---

bool ActTypeDLYL::claimedIn(const Value& record) {
  // A numeric lq_state on the record wins even when it is 0; the module data's entry 1 is asked
  // only without it. The button's look and onGetAward both use this test, so they agree.
  const Value own = record.get("lq_state");
  if (own.isNumber()) return own.asInt() == 1;
  return record.get("moudleData").get(int64_t{1}).asInt(0) == 1;
}

void ActTypeDLYL::ctor(const ViewOptions&) {
  onClick<ActTypeDLYL>(*this, widget("btn_lq"), [](ActTypeDLYL& v) { v.onGetAward(); });
}

void ActTypeDLYL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
}

// The activity's time goes to the page's own label.
void ActTypeDLYL::cutDownTime() {
  if (isnil() || actType == 0) return;
  // The text comes through a hook that is given the activity type alone, not from the controller
  // as on the gift pack page.
  setText(widget("my_act_time"), ViewHooks::actCurrentTimeText()(actType));
}

void ActTypeDLYL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // onGetAward runs later, on a press, and needs the record both for its claimed test and for the
  // event to send.
  record_ = record;
  const bool done = claimedIn(record);
  if (qv::Widget* btn = widget("btn_lq")) {
    // The effect is removed before it may be added again, so repeated updates do not pile up
    // flashes.
    core::Badges::removeFlashEffect(btn);
    setText(btn->getChild("lab"), done ? "已领取" : "领取奖励");
    btn->setEnabled(!done);
    btn->setGrey(done);
    btn->setIntParam("module_index", 1);
    if (!done) core::Badges::addFlashEffect(btn);
  }
  auto* list = dynamic_cast<qv::ListView*>(widget("awardList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // On this page configData is the gift's row itself, not a list of rows, so its prize fields are
  // read directly.
  const Value row = configData.isTable() ? configData : Value::table();
  const Value items = row.get("prize_item"), nums = row.get("prize_num");
  if (templ) {
    list->removeAllItems();
    for (int64_t i = 1; items.isTable() && i <= static_cast<int64_t>(items.size()); ++i) {
      qv::Widget* tile = templ->clone("award_" + std::to_string(i));
      tile->setVisible(true);
      // The count falls back to 1 both for a missing prize_num table and for a missing entry in
      // it.
      drawItem(*this, tile, items.get(i).asInt(), nums.isTable() ? nums.get(i).asInt(1) : 1);
      list->pushBackCustomItem(tile);
    }
  }
  // Fills the time label at once with the new record's activity.
  cutDownTime();
}

// One claim a day, by the tab's event, the engine's module and index 1.
void ActTypeDLYL::onGetAward() {
  // The button is disabled after a claim; this repeats the test against the last record at the
  // moment of the press.
  if (claimedIn(record_)) return;
  ActManagerController* mgr = ActManagerController::instance();
  ActPageRequest::send(ActPageRequest::eventOf(record_, "enoughEvent", actType), mgr ? mgr->getCurMoudleIndex() : 0, 1);
}

// --- the big recharge gift ---

void ActTypeKFDL::ctor(const ViewOptions&) {
  viewType = 3;
  onClick<ActTypeKFDL>(*this, widget("btnGet"), [](ActTypeKFDL& v) { v.onGet(); });
}

void ActTypeKFDL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(6);
}

// A numeric rechargeValue on the record wins, even when it is 0. Otherwise entry 3 of the player's
// deposit data is used, and 0 when that data is absent.
int64_t ActTypeKFDL::rechargeValue() const {
  const Value own = record_.get("rechargeValue");
  if (own.isNumber()) return own.asInt();
  const Value deposit = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT);
  return deposit.isTable() ? deposit.get(int64_t{3}).asInt() : 0;
}

// configData is a single row here, and its goal may be a number or the first entry of a list.
int64_t ActTypeKFDL::threshold() const { return at(configData, "condition_value", 1); }

// Whatever lqState the record carries decides alone, with nonzero meaning claimed. Entry 8 of the
// module data counts when the record has none.
bool ActTypeKFDL::claimed() const {
  const Value own = record_.get("lqState");
  if (!own.isNil()) return own.asInt() != 0;
  return moudleData.isTable() && moudleData.get(int64_t{8}).asInt() != 0;
}

// The amount is tested before the claimed flag, in the same order as in onGet, so the caption
// matches what a press does. With 50 of 100 the button leads to recharging.
std::string ActTypeKFDL::buttonText() const {
  if (rechargeValue() < threshold()) return "前往充值";
  return claimed() ? "已领取" : "可领取";
}

void ActTypeKFDL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  // An empty table lets threshold and the prize lists be read without further tests when no
  // configuration came.
  if (!configData.isTable()) configData = Value::table();
  const int64_t r = rechargeValue(), t = threshold();
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("rechargePro"))) {
    // The bar's range is kept at 1 or more, so a goal of 0 does not give it an empty range.
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(t, 1)));
    // The bar stops at the goal while the label shows the true amount: 150 against 100 fills the
    // bar to 100 and reads 150/100.
    bar->setValue(static_cast<double>(std::min(r, t)));
  }
  setText(widget("label_show"), std::to_string(r) + "/" + std::to_string(t));
  // The reward list: the first piece of gear is the player's own profession's.
  auto* list = dynamic_cast<qv::ListView*>(widget("awardList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  const Value items = configData.get("prize_item"), nums = configData.get("prize_num");
  if (templ) {
    list->removeAllItems();
    for (int64_t i = 1; items.isTable() && i <= static_cast<int64_t>(items.size()); ++i) {
      int64_t item = items.get(i).asInt(), count = nums.isTable() ? nums.get(i).asInt() : 1;
      // Being first is not enough: the item must also be equipment to be swapped for the player's
      // own piece, and its count is then set to 1 whatever prize_num says.
      if (i == 1 && BagController::judge_is_equip(item)) {
        item = BagController::getMainPlayerEquip(item);
        count = 1;
      }
      qv::Widget* tile = templ->clone("award_" + std::to_string(i));
      tile->setVisible(true);
      drawItem(*this, tile, item, count);
      list->pushBackCustomItem(tile);
    }
  }
  const bool reached = r >= t, done = claimed();
  if (qv::Widget* btn = widget("btnGet")) {
    core::Badges::removeFlashEffect(btn);
    // Below the goal the button stays enabled because it opens the recharge link. It is switched
    // off once the goal is met and the gift taken.
    btn->setEnabled(!(reached && done));
    btn->setGrey(reached && done);
    setText(btn->getChild("lab"), buttonText());
    if (reached && !done) core::Badges::addFlashEffect(btn);
  }
  // One effect at a time: the record's, at its offset (100, 300 by default); the node holds nothing else.
  qv::Widget* node = widget("effectNode");
  if (node) node->removeAllChildren();
  // The record's effect is shown for a positive number; otherwise the node stays empty unless the
  // worn figure below is added.
  if (const Value id = record.get("effectId"); node && id.isNumber() && id.asInt() > 0) {
    const Value pos = record.get("effectPosTab"), scale = record.get("scaleTabs");
    const float x = pos.isTable() ? static_cast<float>(pos.get(int64_t{1}).asNumber()) : 100;
    const float y = pos.isTable() ? static_cast<float>(pos.get(int64_t{2}).asNumber()) : 300;
    engine::Node* shown = core::EffectShows::addEffect2(node, id.asInt(), x, y).first;
    // Unlike the gift packs, the scale here is a pair, one factor for width and one for height.
    // Without the table the effect keeps its own size.
    if (shown && scale.isTable())
      shown->setScale(static_cast<float>(scale.get(int64_t{1}).asNumber()), static_cast<float>(scale.get(int64_t{2}).asNumber()));
  }
  // A gear gift is shown worn: while the player stands on the map, a figure in the gift's
  // suit and its piece drawn above it (each by its item's look; a look the items lack is left out).
  auto& player = core::EffectShows::mainPlayerLookSource();
  // player is itself a callable that may be unset, so it is tested before being called, and then
  // its result is tested too. The figure must be added after the node was cleared above.
  if (node && items.isTable() && BagController::judge_is_equip(items.get(int64_t{1}).asInt()) && player && player()) {
    core::EffectShows::RoleLook look;
    look.body = BagController::getLegendEquipLookByID(kWornSuit);
    look.hat = BagController::getLegendEquipLookByID(kWornPiece);
    // One look is enough to draw the figure. With neither the suit nor the piece found, nothing is
    // added.
    if (look.body > 0 || look.hat > 0) core::EffectShows::addRoleShow(node, look, 0, 220);
  }
}

void ActTypeKFDL::onGet() {
  // Below the goal a press leads to the recharge link and sends no claim, even if the gift is
  // marked as claimed.
  if (rechargeValue() < threshold()) {
    TransportUtil::instance().split_event_by_str(kRechargeLink);
    return;
  }
  if (claimed()) return;
  // The configured row's own id goes out as the index, since this page has one gift and no pack
  // number.
  claim(actType, configData.get("module_type_id").asInt());
}

}  // namespace game
