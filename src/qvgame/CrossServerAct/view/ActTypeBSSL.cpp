/*
 * Draws the boss gift page and sends its claims. An update stores the config rows and the player's
 * record, picks a row and refills the boss and award lists, whose ItemAdd handlers draw from those
 * stored values. A click on an entry moves the selection and redraws both lists. A claim changes
 * nothing here: the page moves on when _updateViewInfo gets a new record.
 */
#include "qvgame/CrossServerAct/view/ActTypeBSSL.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeBSSL", ActTypeBSSL);
CLIENT_REGISTER_UI("ActTypeBSSL", {.filename = "qvgame.ActManager.view.ActTypeBSSL", .ctrl = "ActManagerController"});

using core::Value;
namespace {
// The boss id is the first condition value; a row without one gives 0, which bossState reports as
// not killed.
int64_t bossOfRow(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
}  // namespace

int ActTypeBSSL::bossState(const Value& record, int64_t boss) {
  // Key 0 is the record's day, never a boss.
  if (boss == 0 || !record.isTable() || record.get("IntValues").get(boss).isNil()) return 0;
  // The claimer counts only once a kill is recorded: a kill entry for boss 3 with no claimer gives
  // 1, with a claimer 2, and a claimer alone gives 0.
  return record.get("StrValues").get(boss).isNil() ? 1 : 2;
}

// Two passes, so a claimable boss wins over an earlier unkilled one: states 2, 0, 1 select row 3,
// and 2, 0, 2 select row 2. With no rows the result is still 1, so callers must cope with a
// missing row.
int ActTypeBSSL::firstSelection(const Value& rows, const Value& record) {
  for (int64_t i = 1; i <= count(rows); ++i)
    if (bossState(record, bossOfRow(rows.get(i))) == 1) return static_cast<int>(i);
  for (int64_t i = 1; i <= count(rows); ++i)
    if (bossState(record, bossOfRow(rows.get(i))) == 0) return static_cast<int>(i);
  return 1;
}

void ActTypeBSSL::ctor(const ViewOptions&) {
  setViewType(3);
  setBasePic(std::vector<std::string>{"ui/jpg/lchl_bg.png", "act_kuang.png"});
  if (qv::Widget* list = widget("list_monster")) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& a) {
      if (a.item) static_cast<ActTypeBSSL&>(v).drawEntry(a.index + 1, a.item);
    });
    bindEvent(list, "ItemRemove", [](BaseView&, const qv::EventArgs&) {});
  }
  if (qv::Widget* list = widget("list_award")) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& a) {
      auto& page = static_cast<ActTypeBSSL&>(v);
      // The row is looked up at draw time, so refreshing the list is enough to show another boss's
      // awards. List indexes start at 0, config keys at 1.
      const Value row = page.rows_.get(int64_t{page.selected_});
      const int64_t k = a.index + 1, item = row.get("prize_item").get(k).asInt(0);
      if (!a.item) return;
      a.item->setVisible(item > 0);
      if (item > 0) page.set_item_view(a.item, item, row.get("prize_num").get(k).asNumber(1));
    });
    bindEvent(list, "ItemRemove", [](BaseView&, const qv::EventArgs&) {});
  }
  onClick<ActTypeBSSL>(*this, widget("btn_lq"), [](ActTypeBSSL& v) { v.onClaim(); });
}

void ActTypeBSSL::active(const ViewArgs& a) {
  BaseActView2::active(a);
  initView();
}

int64_t ActTypeBSSL::bossOf(int index) const { return bossOfRow(rows_.get(int64_t{index})); }

void ActTypeBSSL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  rows_ = record.get("configData").isTable() ? record.get("configData") : Value::array();
  record_ = record.get("moudleData");
  // Must follow both assignments above and precede the drawing, since the entries and awards read
  // selected_.
  selected_ = firstSelection(rows_, record_);
  drawAwards();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("list_monster"))) {
    list->setItemCount(static_cast<int>(count(rows_)));
    list->refreshItems();
  }
}

void ActTypeBSSL::drawEntry(int index, qv::Widget* entry) {
  const int64_t boss = bossOf(index);
  entry->setName("boss_" + std::to_string(index));
  entry->setIntParam("index", index);
  const int state = bossState(record_, boss);
  if (qv::Widget* icon = entry->getChild("icon")) {
    icon->setGrey(state == 2);
    icon->setPicture(std::to_string(boss) + ".png");
  }
  if (qv::Widget* name = entry->getChild("name")) name->setPicture(std::to_string(boss) + "_name.png");
  if (qv::Widget* red = entry->getChild("red")) red->setVisible(state == 1);
  onClick<ActTypeBSSL>(*this, entry, [index](ActTypeBSSL& v) { v.select(index); });
  // The selection effect plays on the entry's own holder, shown on the selected entry only.
  if (qv::Widget* sel = entry->getChild("sel")) {
    // Entries are drawn again on every refresh; the fx mark keeps the effect from being added a
    // second time.
    if (sel->getIntParam("fx") == 0) {
      core::EffectShows::addEffect2(sel, kSelectEffect, 0, 5, 15);
      sel->setScale(1.05f);
      sel->setIntParam("fx", 1);
    }
    sel->setVisible(index == selected_);
  }
  // The claim button and its caption are shared by the whole page, so only the selected entry may
  // set them.
  if (index != selected_) return;
  qv::Widget* button = widget("btn_lq");
  if (button) {
    button->setTouchEnabled(state == 1);
    button->setGrey(state != 1);
  }
  if (qv::Widget* pic = widget("img_des")) {
    pic->setGrey(state != 1);
    pic->setPicture(state == 2 ? "ylingqujiangli.png" : "lingqujiangli.png");
  }
}

void ActTypeBSSL::drawAwards() {
  if (auto* list = dynamic_cast<qv::ListView*>(widget("list_award"))) {
    const Value row = rows_.get(int64_t{selected_});
    list->setItemCount(static_cast<int>(count(row.get("prize_item"))));
    list->refreshItems();
  }
}

void ActTypeBSSL::select(int index) {
  if (index < 1 || index > count(rows_)) return;
  selected_ = index;
  // Redrawing the entries also moves the selection effect and updates the claim button.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("list_monster"))) list->refreshItems();
  drawAwards();
}

void ActTypeBSSL::onClaim() {
  const int64_t boss = bossOf(selected_);
  // Checked against the record again, so a claim goes out only for a killed, unclaimed boss. The
  // message carries the boss id, not the row index.
  if (bossState(record_, boss) != 1) return;
  core::Network::instance().sendMsg("take_cross_kill_boss_prize", {Value(boss)});
}

}  // namespace game
