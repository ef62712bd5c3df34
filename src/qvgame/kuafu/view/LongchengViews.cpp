/*
 * Runs three Dragon City windows: the page, the awards and the result of a war. The page draws
 * from the system data, sends a player query for each seated role, and redraws one figure when the
 * member event names its role. The award and result windows pick their items from the
 * kuafuController settings by the current stage and share showTile. The result window gets its
 * content from updateView, while its countdown starts in active and runs on its own.
 */
#include "qvgame/kuafu/view/LongchengViews.h"

#include <algorithm>
#include <array>

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/uiutil/EffectShows.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/kuafu/kuafuController.h"
#include "qvgame/shacheng/constData/shachengConst.h"
#include "qvgame/tip/TipController.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.kuafu.view.LongchengView", LongchengView);
CLIENT_REGISTER_UI("LongchengView", {.filename = "qvgame.kuafu.view.LongchengView", .ctrl = "kuafuController"});
CLIENT_REGISTER_VIEW("qvgame.kuafu.view.LongchengAward", LongchengAward);
CLIENT_REGISTER_UI("LongchengAward",
                   {.filename = "qvgame.kuafu.view.LongchengAward", .ctrl = "kuafuController", .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.kuafu.view.LongchengJiesuan", LongchengJiesuan);
CLIENT_REGISTER_UI("LongchengJiesuan", {.filename = "qvgame.kuafu.view.LongchengJiesuan", .ctrl = "kuafuController",
                                        .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace SK = shachengConst;
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Unbinds first because views and tiles are set up again on later activations and redraws, and a
// tap should run only the latest handler.
void onClick(BaseView& v, qv::Widget* w, std::function<void()> f) {
  if (!w) return;
  v.unbindEvent(w, "Clicked");
  v.bindEvent(w, "Clicked", [f](BaseView&, const qv::EventArgs&) { f(); });
}
constexpr const char* kFigure = "figure";
// The old figure is removed by name before the new one goes in, so a redraw does not stack two
// characters in a slot. looks holds body, weapon and wing in that order; the same ids are also
// left on the slot as int parameters.
void drawFigure(qv::Widget* slot, const std::array<int64_t, 3>& looks, bool mirrored) {
  if (!slot) return;
  slot->removeChildByName(kFigure);
  qv::Widget* figure = qv::Widget::create(kFigure);
  figure->setSize(slot->getWidth(), slot->getHeight());
  // Turned about the slot's right edge, so the turned figure stands in the slot.
  if (mirrored) {
    figure->setScaleX(-1);
    figure->setPositionX(figure->getPositionX() + slot->getWidth());
  }
  slot->addChild(figure, 3, kFigure);
  core::EffectShows::addRoleShow(figure, {.body = looks[0], .weapon = looks[1], .wing = looks[2]}, slot->getWidth() / 2, 0);
  slot->setIntParam("body", looks[0]);
  slot->setIntParam("weapon", looks[1]);
  slot->setIntParam("wing", looks[2]);
}
// An award tile: the item's icon, its count above 1, its tip when tapped.
void showTile(BaseView& v, qv::Widget* tile, const Value& award, bool named) {
  if (!tile) return;
  // An award that is not a table hides the tile, so callers can loop over a fixed number of slots
  // even when the award list is shorter.
  tile->setVisible(award.isTable());
  if (!award.isTable()) return;
  const int64_t item = award.get("item_type").asInt(), num = award.get("num").asInt();
  core::AwardFormats::setItemIcon(tile, item);
  if (qv::Widget* n = tile->getChild("num")) n->setText(num > 1 ? std::to_string(num) : "");
  if (qv::Widget* name = tile->getChild("name")) name->setText(named ? ConfigManager::getItemName(Value(item)) : "");
  onClick(v, tile, [item] {
    TipController::ItemTip t;
    t.item_type = item;
    TipController::instance().showItemCommTips(t);
  });
}
// Empty without a guild controller or a guild name; updateView tests for that before it compares
// names.
std::string ownGuildName() {
  GuildController* g = GuildController::instance();
  return g ? g->getGuildName().value_or("") : "";
}
}  // namespace

// ---------------------------------------------------------------- the page

std::string LongchengView::nextStartText(double now) {
  const int wd = core::Time::getweekday(now);  // 1 Monday .. 7 Sunday
  const int64_t midnight = core::Time::getZoreTime(now);
  const int64_t secs = static_cast<int64_t>(now) - midnight;
  constexpr int64_t kStart = 21 * 3600, kEnd = 21 * 3600 + 30 * 60;
  // Days from today's midnight to the next Saturday start. Wednesday (3) gives 6 - 3 = 3, an
  // offset of 3 * 86400 + 75600 = 334800 seconds. Sunday (7) would give -1 by that formula, so it
  // has its own 6, and Saturday from 21:30 on moves a full week ahead.
  int64_t days = 0;
  if (wd == 6) {
    if (secs < kStart) return "今日21时00分";
    if (secs < kEnd) return "活动中";
    days = 7;
  } else if (wd == 7) {
    days = 6;
  } else {
    days = 6 - wd;
  }
  return core::Time::getTimeStamp(static_cast<double>(core::plusTimes(midnight, days * 86400 + kStart, 1)));
}

void LongchengView::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, widget("btn_go"), [] {
    // Both checks run at tap time, guild first; a failed one shows its tip and returns before the
    // request is sent or the window closed.
    if (GuildController::getUserGuildID() == 0) return TipController::instance().showTip("未加入行会无法参与");
    if (MainPlayData::instance().getmetemLevel() < 18) return TipController::instance().showTip("18转才能参与龙城争锋活动");
    core::Network::instance().sendMsg("join_cross_dragon_city", {});
    core::UI::instance().close("kuafuBaseView");
  });
  onClick(*this, widget("btn_help"), [] {
    TipController::instance().showTextTips(core::Common::lang(kuafuController::settings().get("lang").asInt()));
  });
  onClick(*this, widget("btn_award"), [] {
    if (kuafuController* c = kuafuController::instance()) c->showLongChengAward();
  });
  // The event also reports other kinds of system data, so the type is compared before anything is
  // redrawn or queried.
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& rec) {
    if (rec.get("type").asInt() == GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_CROSS_DRAGON_CITY) drawRecord();
  });
  addGlobalEventHandler(core::Event::LongCheng_UpdateMemberInfo, [this](const Value& id) { drawMember(id.asInt()); });
  drawRecord();
  // Without an occupying guild, five default figures fill the slots, the first alone with the
  // configured weapon. Slots 3 and 5 are mirrored, matching indices 2 and 4 in drawMember.
  if (kuafuController::getSystemData(SK::Modul_Key_LC_GuildId).first == 0) {
    const Value s = kuafuController::settings();
    const int64_t body = s.get("bodyId").get(int64_t{1}).asInt();
    for (int n = 1; n <= 5; ++n)
      drawFigure(widget("s_role_" + std::to_string(n)),
                 {body, n == 1 ? s.get("weaponId").asInt() : 1401011, 30001}, n == 3 || n == 5);
  }
  if (qv::Widget* pos = widget("titlePos"))
    core::EffectShows::addEffect2(pos, kuafuController::settings().get("titleId").asInt());
}

void LongchengView::drawRecord() {
  for (const auto& [mode, key] : SK::Mode_LC_Type()) {
    // The remainder strips the hundreds: a mode of 203 would read system key 3. A role of 0 is an
    // empty seat and sends no query.
    const int64_t role = kuafuController::getSystemData(static_cast<int>(mode % 100)).first;
    if (role != 0) core::Network::instance().sendMsg("query_player_info", {Value(role), Value(int64_t{10}), Value(mode)});
  }
  const std::string name = kuafuController::getSystemData(std::nullopt, 0).second;
  const int64_t home = kuafuController::getSystemData(0).first;
  setText(widget("s_guild_name"),
          name.empty() ? "虚位以待" : "[" + kuafuController::getCampsName(home) + "]" + name);
  setText(widget("s_txt_time"), nextStartText(GameData::instance().getCurServerTime()));
}

void LongchengView::drawMember(int64_t roleId) {
  const auto& keys = SK::Mode_LC_TypeTab();
  // The event carries just a role id, so the seats are searched for the member who has it. Index i
  // counts from 0 while the widget names count from 1: i = 2 draws s_role_3 and name_3. A role
  // found in no seat changes nothing.
  for (size_t i = 0; i < keys.size(); ++i) {
    const InspectCharacter* c = kuafuController::getLCMemberInfo(200 + keys[i]);
    if (!c || c->role_id != roleId) continue;
    const std::string n = std::to_string(i + 1);
    qv::Widget* slot = widget("s_role_" + n);
    if (kuafuController::getSystemData(SK::Modul_Key_LC_GuildId).first > 0) {
      if (slot) slot->removeChildByName(kFigure);
      if (qv::Widget* img = widget("name_img" + n)) img->setVisible(false);
    }
    drawFigure(slot, kuafuController::getMemberModelId(keys[i]), i == 2 || i == 4);
    setText(widget("name_" + n), c->name);
    return;
  }
}

// ---------------------------------------------------------------- the awards

void LongchengAward::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, widget("closeBtn"), [this] { close(); });
  const Value s = kuafuController::settings();
  if (qv::Widget* pos = widget("s_title_pos")) core::EffectShows::addEffect2(pos, s.get("titleId").asInt());
  const int64_t sex = MainPlayData::instance().sex;
  int64_t body = s.get("bodyId").get(sex).asInt();
  // A dress made for both sexes names the man's body: the woman's is the next.
  if (const Value item = ConfigManager::getItemData(Value(body)); item.isTable()) {
    body = item.get("animation").asInt();
    // With animation 500 and sex 1 the body becomes 501, while sex 0 leaves 500. A configured id
    // that has no item record is drawn as it stands.
    if (body > 0 && item.get("gender_require").asInt() == 0) body += sex;
  }
  drawFigure(widget("s_roleIcon"), {body, s.get("weaponId").asInt(), 0}, true);
  const int64_t stage = kuafuController::getLongchengStage();
  const Value leader = s.get("award_1").get(stage), members = s.get("award_2").get(stage), all = s.get("award_3").get(stage);
  for (int n = 1; n <= 2; ++n) showTile(*this, widget("cz_aitem_" + std::to_string(n)), leader.get(int64_t{n}), true);
  for (int n = 1; n <= 6; ++n) {
    showTile(*this, widget("mb_aitem" + std::to_string(n)), members.get(int64_t{n}), false);
    showTile(*this, widget("cy_aitem" + std::to_string(n)), all.get(int64_t{n}), false);
  }
}

// ---------------------------------------------------------------- the result

void LongchengJiesuan::sortRanking(std::vector<DragonCityRankEntry>& list, const std::string& winGuild) {
  // Entries that tie compare false both ways, as stable_sort requires, and keep their order. With
  // scores A 50, B 90, C 70 and A the winner, the result is A, B, C; if no name matches, the score
  // alone decides.
  std::stable_sort(list.begin(), list.end(), [&](const DragonCityRankEntry& a, const DragonCityRankEntry& b) {
    const bool aw = a.name == winGuild, bw = b.name == winGuild;
    if (aw != bw) return aw;
    return a.score > b.score;
  });
}

void LongchengJiesuan::active(const ViewArgs& args) {
  BaseView::active(args);
  count_ = 10;
  // The direct tick below shows 10 at once instead of a second late. The timer then counts 9 down
  // to 1, and its tenth call finds count_ at 0 and closes the window.
  setTimer(1.0, [](BaseView& v, double) { static_cast<LongchengJiesuan&>(v).tick(); });
  tick();
}

void LongchengJiesuan::tick() {
  // A tick that reaches a view already nil must not touch its widgets.
  if (isnil()) return;
  if (count_ <= 0) {
    close();
    return;
  }
  setText(widget("lab_time"), "<font align='center'><font color = '#00ff00'>" + std::to_string(count_) +
                                  "</font>秒后关闭</font>");
  --count_;
}

void LongchengJiesuan::updateView(const std::string& winGuild) {
  const std::string own = ownGuildName();
  // The empty test keeps a player without a guild from matching an empty winGuild. won_ has to be
  // set before the awards are read below, since it picks their table.
  won_ = !own.empty() && own == winGuild;
  if (qv::Widget* vs = widget("vs")) vs->setPicture(std::string("ui/jpg/battle_") + (won_ ? "win" : "lose") + ".png");
  // This is a reference, so the sort rearranges the stored ranking itself and not a copy.
  auto& list = kuafuController::get_cdc_rank_info();
  sortRanking(list, winGuild);
  auto* l = dynamic_cast<qv::ListView*>(widget("stage_list"));
  qv::Widget* templ = widget("stage_row");
  if (l && templ) {
    templ->setVisible(false);
    // Rows are rebuilt on each call; without this a second update would add its rows below the
    // first ones. The template stays hidden, so each clone is made visible by itself.
    l->removeAllItems();
    for (size_t i = 0; i < list.size(); ++i) {
      const DragonCityRankEntry& e = list[i];
      qv::Widget* row = templ->clone("row" + std::to_string(i + 1));
      row->setVisible(true);
      l->pushBackCustomItem(row);
      const qv::ColourValue colour =
          !own.empty() && e.name == own ? qv::ColourValue(0.36f, 0.76f, 0.36f) : qv::ColourValue(0.85f, 0.25f, 0.25f);
      const std::pair<const char*, std::string> texts[] = {
          {"name", "[" + kuafuController::getCampsName(e.server_id) + "]" + e.name},
          {"leader", e.leader_name},
          {"score", std::to_string(e.score)}};
      for (const auto& [name, text] : texts)
        if (qv::Widget* w = row->getChild(name)) {
          w->setText(text);
          w->setTextColour(colour);
        }
      if (qv::Widget* flag = row->getChild("win_flag")) flag->setVisible(e.name == winGuild);
    }
  }
  const Value awards = kuafuController::settings().get(won_ ? "award_win" : "award_lose").get(kuafuController::getLongchengStage());
  for (int n = 1; n <= 4; ++n) showTile(*this, widget("item_" + std::to_string(n)), awards.get(int64_t{n}), true);
}

}  // namespace game
