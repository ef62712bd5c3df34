/*
 * Draws a frame window with four tabbed pages and wires their buttons to teleports, worship
 * messages and item tips. The pages keep no data of their own: they read the guild, members,
 * worship log and counts from shachengController when they open, then redraw just the part an
 * event concerns. Opening the lord page asks the server for the royal members, and each statue is
 * filled in when that member's event arrives. A worship click only sends a message; the log, bars
 * and buttons follow from the record, system and module events.
 */
#include "qvgame/shacheng/view/shachengViews.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/uiutil/EffectShows.h"
#include "core/base/EventBus.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/UIUtil.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/RichMarkup.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/shacheng/shachengController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.shacheng.view.shachengBaseView", shachengBaseView);
// This name is also the one goToSiege closes, and the page names registered below are the ones
// PAGECONFIG lists, so a rename has to be made in both places.
CLIENT_REGISTER_UI("shachengBaseView", {.filename = "qvgame.shacheng.view.shachengBaseView",
                                        .ctrl = "shachengController", .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.shacheng.view.shachengView", shachengView);
CLIENT_REGISTER_UI("shachengView", {.filename = "qvgame.shacheng.view.shachengView", .ctrl = "shachengController"});
CLIENT_REGISTER_VIEW("qvgame.shacheng.view.shachengRuleView", shachengRuleView);
CLIENT_REGISTER_UI("shachengRuleView",
                   {.filename = "qvgame.shacheng.view.shachengRuleView", .ctrl = "shachengController"});
CLIENT_REGISTER_VIEW("qvgame.shacheng.view.shachengAward", shachengAward);
CLIENT_REGISTER_UI("shachengAward", {.filename = "qvgame.shacheng.view.shachengAward", .ctrl = "shachengController"});
CLIENT_REGISTER_VIEW("qvgame.shacheng.view.shachengMoBai", shachengMoBai);
CLIENT_REGISTER_UI("shachengMoBai", {.filename = "qvgame.shacheng.view.shachengMoBai", .ctrl = "shachengController"});

namespace {
using core::Value;
namespace SK = shachengConst;
// Takes a path, so nested widgets such as "pro_bg/probar_bs" can be named. The helpers below take
// a null result as nothing to draw.
qv::Widget* at(const BaseView& v, const std::string& path) { return v.widgetAt(path); }
void setText(BaseView& v, const std::string& name, const std::string& text) {
  if (qv::Widget* w = at(v, name)) w->setText(text);
}
// The old handler goes first, so a page opened again on the same widget does not run its action
// twice per click.
void onClick(BaseView& v, const char* name, std::function<void(BaseView&)> f) {
  if (qv::Widget* w = at(v, name)) {
    v.unbindEvent(w, "Clicked");
    v.bindEvent(w, "Clicked", [f](BaseView& self, const qv::EventArgs&) { f(self); });
  }
}
// A figure of body, weapon and wing in a slot, in a child of its own so the
// next one replaces it; mirrored figures face the other way.
constexpr const char* kFigure = "figure";
// The looks come as body, weapon and wing, in that order. The figure takes the slot's size and the
// role stands at half its width. The result is null only when there is no slot.
qv::Widget* drawFigure(qv::Widget* slot, const std::array<int64_t, 3>& looks, bool mirrored) {
  if (!slot) return nullptr;
  slot->removeChildByName(kFigure);
  qv::Widget* figure = qv::Widget::create(kFigure);
  figure->setSize(slot->getWidth(), slot->getHeight());
  // Flipping the child rather than the slot leaves whatever else the slot holds facing as it was.
  if (mirrored) figure->setScaleX(-1);
  slot->addChild(figure, 3, kFigure);
  core::EffectShows::addRoleShow(figure, {.body = looks[0], .weapon = looks[1], .wing = looks[2]},
                                 slot->getWidth() / 2, 0);
  // The ids are noted on the slot and not on the figure, since the next drawing removes the
  // figure.
  slot->setIntParam("body", static_cast<int>(looks[0]));
  slot->setIntParam("weapon", static_cast<int>(looks[1]));
  slot->setIntParam("wing", static_cast<int>(looks[2]));
  return figure;
}
// Counts from 1 like the widget names, so callers pass their loop index plus one: s_role_3 and
// s_role_5 are the mirrored ones.
bool mirroredStatue(size_t i) { return i == 3 || i == 5; }
// The castle's title effect over a page.
constexpr int64_t kTitleEffect = 99968;
void playTitle(qv::Widget* at) {
  if (at) core::EffectShows::addEffect2(at, kTitleEffect);
}
// Needs two lookups: the first half of the guild key's entry is the guild id, and that id, passed
// as the second argument without a key, gives the name in the second half. With an id of 0 or less
// the second lookup is skipped and the name is empty.
std::string royalGuildName() {
  const int64_t g = shachengController::getSystemData(SK::Modul_Key_GuildId).first;
  return g > 0 ? shachengController::getSystemData(std::nullopt, static_cast<int>(g)).second : std::string();
}
}  // namespace

// The window closes even when there is no scene controller to take the teleport.
void goToSiege() {
  if (SceneController* scene = SceneController::instance()) scene->onActivityTeleport(SK::Teleport_Id);
  core::UI::instance().close("shachengBaseView");
}

void shachengBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/BaseMidWin.ui");
  v.set("TITLE_NAME", "皇  城");
  // Each uiName has to be a UI name registered above. The line break in a label stacks its two
  // characters, and only the worship page carries a red dot.
  v.setTyped("PAGECONFIG", PageConfig{{.tilte = "城\n主", .uiName = "shachengView"},
                                      {.tilte = "规\n则", .uiName = "shachengRuleView"},
                                      {.tilte = "奖\n励", .uiName = "shachengAward"},
                                      {.tilte = "膜\n拜", .uiName = "shachengMoBai", .red_dot = 2341}});
}

void shachengBaseView::active(const ViewArgs& args) {
  BaseMidView::active(args);
  // A numeric first argument picks the page, so {4} asks for page 4; no argument, or one of
  // another kind, means page 1.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // Nothing is selected again when the wanted page is already current, and a page that selectPage
  // refuses falls back to page 1.
  if (curSelcetIndex() != page && !selectPage(page)) selectPage(1);
}

// ---------------------------------------------------------------- the city lord

void shachengView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "btn_go", [](BaseView&) { goToSiege(); });
  // This event serves other system records too, hence the type check. drawRecord also asks for the
  // members again, so a change of lord reaches the statues through the handler below.
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_KING_WORLD) drawRecord();
  });
  // Registered before drawRecord sends its queries, so the handler is in place for every answer.
  addGlobalEventHandler(core::Event::ShangCheng_UpdateMemberInfo, [this](const Value& id) { drawMember(id.asInt()); });
  drawRecord();
  const int64_t g = shachengController::getSystemData(SK::Modul_Key_GuildId).first;
  // With a guild the names start blank and wait for drawMember; without one they show the vacant
  // text at once.
  for (size_t i = 0; i < SK::Mode_TypeTab().size(); ++i) {
    const std::string n = std::to_string(i + 1);
    setText(*this, "name_" + n, g == 0 ? "虚位以待" : "");
    // Without a royal guild the statues stand in the default looks, the lord's with his own weapon.
    if (g == 0)
      drawFigure(widget("s_role_" + n), {1402042, i == 0 ? 2010101 : 1401011, 30001}, mirroredStatue(i + 1));
  }
  playTitle(widget("titlePos"));
}

void shachengView::drawRecord() {
  // Each royal member with a role id is asked for; his statue follows when he arrives.
  for (const auto& [mode, key] : SK::Mode_Type()) {
    // The mode carries a hundred that the data key lacks: a mode of 103 would read key 3, yet the
    // query sends 103 whole. drawMember adds the same 100 back when it looks the member up.
    const int64_t role = shachengController::getSystemData(static_cast<int>(mode % 100)).first;
    if (role != 0) core::Network::instance().sendMsg("query_player_info", {Value(role), Value(int64_t{10}), Value(mode)});
  }
  setText(*this, "s_guild_name", royalGuildName());
  setText(*this, "s_lr_cnt", std::to_string(shachengController::getSystemData(SK::Modul_Key_LianRenCnt).first));
  // A time of 0 leaves the text blank instead of being formatted as a date.
  const int64_t next = shachengController::getSystemData(SK::Modul_Key_NextStarTime).first;
  setText(*this, "s_txt_time", next == 0 ? "" : core::Time::getTimeStamp(static_cast<double>(next)));
}

// The event brings just a role id, so the posts are searched for stored info with that id. Posts
// whose info has not come yet are passed over, and the first match ends the search.
void shachengView::drawMember(int64_t roleId) {
  const auto& keys = SK::Mode_TypeTab();
  for (size_t i = 0; i < keys.size(); ++i) {
    const InspectCharacter* c = shachengController::getHzMemberInfo(100 + keys[i]);
    if (!c || c->role_id != roleId) continue;
    const std::string n = std::to_string(i + 1);
    setText(*this, "name_" + n, c->name);
    if (qv::Widget* img = widget("name_img" + n)) img->setVisible(false);
    // Takes the bare key, unlike getHzMemberInfo above, which takes the key plus 100.
    const auto looks = shachengController::getMemberModelId(keys[i]);
    drawFigure(widget("s_role_" + n), looks, mirroredStatue(i + 1));
    return;
  }
}

// ---------------------------------------------------------------- rules and awards

void shachengRuleView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "btn_go", [](BaseView&) { goToSiege(); });
}

void shachengAward::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "btn_go", [](BaseView&) { goToSiege(); });
  // The lord's weapon as a figure, and the glow behind it.
  if (qv::Widget* icon = widget("s_roleIcon")) core::EffectShows::addEffect2(icon, kLordWeaponFigure, 80, 30);
  if (qv::Widget* glow = widget("dz_effect")) {
    // The result is a pair whose first pointer may be null, so it is tested before the glow is
    // enlarged and faded.
    const auto shown = core::EffectShows::addEffect2(glow, kGlowEffect, 10, 30);
    if (shown.first) {
      shown.first->setScale(1.5f);
      // Opacity is a byte: 70% of 255 is 178.5, which the cast cuts to 178.
      shown.first->setOpacity(static_cast<std::uint8_t>(255 * 0.7));
    }
  }
  // Holds three lists, counted from 1, of up to six {item, count} pairs. The list number picks the
  // tile prefix and the pair number ends the name; only the first prefix has a closing underscore,
  // giving cz_aitem_1 but mb_aitem1.
  const Value lists = ConfigManager::getConfig("MiscConfig", Value(int64_t{4})).get("SCZB_Award");
  const char* prefixes[] = {"cz_aitem_", "mb_aitem", "cy_aitem"};
  for (int l = 1; l <= 3; ++l) {
    const Value pairs = lists.get(l);
    for (int k = 1; k <= 6; ++k) {
      qv::Widget* tile = widget(prefixes[l - 1] + std::to_string(k));
      if (!tile) continue;
      const Value pair = pairs.get(k);
      // A list shorter than six hides its spare tiles; visibility is set both ways, so a tile
      // hidden earlier comes back once it has a pair.
      tile->setVisible(pair.isTable());
      if (!pair.isTable()) continue;
      const int64_t item = pair.get(1).asInt(), count = pair.get(2).asInt();
      tile->setPicture(ConfigManager::getItemIcon(Value(item)));
      // The lord's two awards: no count for one piece, the special frame around the lord's weapon.
      if (qv::Widget* num = tile->getChild("num"))
        num->setText(l == 1 ? (count == 1 ? "" : std::to_string(count))
                            : core::UIUtil::getFormatNum(static_cast<double>(count)).toText());
      if (l == 1) core::UIUtil::addViewItemEffect(tile, item == kLordWeapon ? kLordFrame : 0, 3, 3);
      unbindEvent(tile, "Clicked");
      // The item id is captured by value because the click comes long after this loop has ended.
      bindEvent(tile, "Clicked", [item](BaseView&, const qv::EventArgs&) {
        TipController::ItemTip t;
        t.item_type = item;
        TipController::instance().showItemCommTips(t);
      });
    }
  }
}

// ---------------------------------------------------------------- worship

std::string shachengMoBai::percent(double share) {
  char buf[32];
  // Fourteen digits hide binary rounding, and %g drops trailing zeros: 0.07 * 100 is
  // 7.000000000000001 as a double but prints as "7%", and 0.5 prints as "50%".
  std::snprintf(buf, sizeof buf, "%.14g", share * 100);
  return std::string(buf) + "%";
}

// Counts the list itself, so there is no separate counter to keep in step. A missing widget, or
// one that is not a list, counts as 0 rows.
size_t shachengMoBai::rows() const {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_record_list"));
  return list ? list->getItems().size() : 0;
}

void shachengMoBai::active(const ViewArgs& args) {
  BaseView::active(args);
  // History is appended in the controller's order while live lines go in at the top, so showing
  // the newest first relies on the controller giving the newest first.
  for (const auto& [line, lucky] : shachengController::getMoBaiRecord()) {
    if (rows() >= kRows) break;
    addLine(line, lucky, false);
  }
  setText(*this, "s_rule", core::Common::lang(kRulesText));
  setText(*this, "s_guild_name", royalGuildName());
  const InspectCharacter* lord = shachengController::getHzMemberInfo(100 + SK::Modul_Key_HuiZhang);
  setText(*this, "s_name", lord ? lord->name : "虚位以待");
  drawFigure(widget("role_pos"), shachengController::getMemberModelId(SK::Modul_Key_HuiZhang), false);
  playTitle(widget("s_titlePos"));
  // Both buttons send the same message; the number alone tells the server which was pressed, 1
  // here and 2 for btn_bs.
  onClick(*this, "btn_mb", [](BaseView&) { core::Network::instance().sendMsg("castellan_worship", {Value(int64_t{1})}); });
  onClick(*this, "btn_bs", [](BaseView&) { core::Network::instance().sendMsg("castellan_worship", {Value(int64_t{2})}); });
  // Other kinds of record share this event and are ignored, as is a record that converRecord turns
  // into an empty line.
  addGlobalEventHandler(core::Event::Record_Data_Change, [this](const Value& rec) {
    if (rec.get("type").asInt() != GameConsts::RECORD_TYPE::RECORD_TYPE_WORSHIP) return;
    const auto [line, lucky] = shachengController::converRecord(rec);
    if (line.empty()) return;
    addLine(line, lucky, true);
    // The new row went in at the top, so the surplus is taken from the bottom, where the oldest
    // rows are: 51 rows become 50.
    auto* list = dynamic_cast<qv::ListView*>(widget("s_record_list"));
    while (list && list->getItems().size() > kRows) list->removeItem(static_cast<int>(list->getItems().size()) - 1);
  });
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_WORSHIP) drawShares();
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_WORSHIP) drawButtons();
  });
  // The handlers above answer later changes only, so the first state has to be drawn by hand.
  drawShares();
  drawButtons();
}

// The list and the template are both checked before cloning, so no row is made without a list to
// put it in. The lucky flag chooses the template as well as the row's name.
void shachengMoBai::addLine(const std::string& line, bool lucky, bool atTop) {
  auto* list = dynamic_cast<qv::ListView*>(widget("s_record_list"));
  qv::Widget* tpl = widget(lucky ? "baseitem1" : "baseitem2");
  if (!list || !tpl) return;
  qv::Widget* row = tpl->clone(lucky ? "lucky" : "line");
  row->setVisible(true);
  if (qv::Widget* des = row->getChild("des")) {
    des->setText(line);
    // Only an item award is touchable: its item tip.
    bindEvent(des, "ElementClicked", [](BaseView&, const qv::EventArgs& e) {
      if (!e.elem) return;
      TipController::ItemTip t;
      // The element's value is text; atoll gives 0 for text that does not start with a number, and
      // the test below then shows no tip.
      t.item_type = std::atoll(e.elem->value.c_str());
      if (t.item_type > 0) TipController::instance().showItemCommTips(t);
    });
  }
  if (atTop) list->insertCustomItem(row, 0);
  else list->pushBackCustomItem(row);
}

void shachengMoBai::drawShares() {
  const auto [w, d] = shachengController::getMoBaiCount();
  // With no votes the bars' maximum would be 0, so bars and percentages are left as they are.
  if (w + d == 0) return;
  const auto [p, q] = shachengController::shares(w, d);
  const double total = static_cast<double>(w + d);
  // The maximum is the total of both counts and is set before the value, so a bar fills to its own
  // part: 30 out of 40 reaches three quarters.
  auto bar = [this, total](const char* name, int64_t value) {
    if (auto* b = dynamic_cast<qv::ProgressBar*>(at(*this, name))) {
      b->setMaxValue(total);
      b->setValue(static_cast<double>(value));
    }
  };
  bar("pro_bg/probar_bs", d);
  bar("pro_bg/probar_dz", w);
  setText(*this, "pro_bg/percent_bs", percent(p));
  setText(*this, "pro_bg/percent_dz", percent(q));
}

// Enabling and greying are separate calls, made together from one answer, so a button's look
// matches what a click will do and both recover when worship is possible again.
void shachengMoBai::drawButtons() {
  const bool can = shachengController::isCanMoBai();
  for (const char* name : {"btn_mb", "btn_bs"})
    if (qv::Widget* b = widget(name)) {
      setWidgetEnabled(b, can);
      b->setGrey(!can);
    }
}

}  // namespace game
