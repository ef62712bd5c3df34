// The open-server window's cumulative recharge ladder and spending ranking.
#include <cstdio>
#include <string>

#include "config/MagicData.h"
#include "core/UIDefine.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/constData/ActPagesConst.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/rank/constData/RankConst.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLJCZ", ActTypeLJCZ);
CLIENT_REGISTER_UI("ActTypeLJCZ", {.filename = "qvgame.ActPages.view.ActTypeLJCZ", .ctrl = "ActManagerController"});
CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXFPM", ActTypeXFPM);
CLIENT_REGISTER_UI("ActTypeXFPM", {.filename = "qvgame.ActPages.view.ActTypeXFPM", .ctrl = "ActManagerController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace AC = ActManagerConsts;
constexpr int64_t kConsume = RankConst::RANK_TYPE::RANK_TYPE_START_CONSUME_ORDER;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
}  // namespace

// --- the cumulative recharge ladder ---

std::string ActTypeLJCZ::yuan(int64_t cents) {
  if (cents % 100 == 0) return std::to_string(cents / 100);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(cents) / 100.0);
  return buf;
}

void ActTypeLJCZ::ctor(const ViewOptions& o) {
  BaseActView2::ctor(o);
  viewType = 3;
  for (int i = 1; i <= kRows; ++i)
    if (qv::Widget* row = widget("row_" + std::to_string(i)))
      if (qv::Widget* btn = row->getChild("btn_lq"))
        bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
          if (a.sender && a.sender->isEnabled()) static_cast<ActTypeLJCZ&>(v).req_get_award(a);
        }, true);
}

void ActTypeLJCZ::active(const ViewArgs& args) {
  BaseActView2::active(args);
  initView();
  setBasePic(std::vector<std::string>{"ui/jpg/Act_DJDL.jpg", "act_kuang.png"});
}

// The open-server total is the family's; other windows bring theirs in the record.
int64_t ActTypeLJCZ::total() const {
  if (actType == AC::OPENSERVER_ACT_TYPE)
    if (OpenServerActController* f = OpenServerActController::instance()) return f->getCurMoneyRecharge(1);
  return rechargeNum_;
}

void ActTypeLJCZ::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  rechargeNum_ = record.get("rechargeNum").asInt();
  for (int i = 1; i <= kRows; ++i) drawRow(i);
}

void ActTypeLJCZ::drawRow(int i) {
  qv::Widget* w = widget("row_" + std::to_string(i));
  if (!w) return;
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  w->setVisible(row.isTable());
  if (!row.isTable()) return;
  const int64_t need = at(row, "condition_value", 1), id = row.get("module_type_id").asInt(), have = total();
  const Value flag = moudleData.isTable() ? moudleData.get(id) : Value();
  const bool claimed = !flag.isNil() && (flag.isNumber() ? flag.asInt() == 1 : flag.toText() == "1");
  if (qv::Widget* btn = w->getChild("btn_lq")) {
    setText(btn->getChild("btn_lab"), claimed ? "已领取" : "领取奖励");
    setWidgetEnabled(btn, !claimed && have >= need);
    btn->setIntParam("module_index", id);
  }
  for (int j = 1; j <= 4; ++j) set_item_view(w->getChild("item_base1_" + std::to_string(j)), at(row, "prize_item", j),
                                             static_cast<double>(at(row, "prize_num", j)));
  setText(w->getChild("lab_des"), "累计充值" + yuan(need) + "元");
  setText(w->getChild("lab_release"), std::string("<font align='center' color='") + (have >= need ? "#09c300" : "#e00000") + "'>(" +
                                           yuan(have) + "/" + yuan(need) + ")</font>");
  setText(w->getChild("value"), row.get("value").toText());
}

// --- the spending ranking ---

void ActTypeXFPM::ctor(const ViewOptions& o) {
  BaseActView2::ctor(o);
  setViewType(1);
  setBasePic("ui/jpg/kfjjBg.jpg");
}

void ActTypeXFPM::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // A skill missing from the tables leaves its icon and text empty.
  const Value skill = ConfigManager::getMagic(ActPagesConst::SCZB_SKILL_ID);
  const Value lv = skill.isTable() && skill.get(1).isTable() ? skill.get(1) : skill;
  if (qv::Widget* icon = widget("s_skillIcon"); icon && lv.isTable()) icon->setPicture(lv.get("icon").asString());
  setText(widget("skillDest"), lv.isTable() ? "<font color='#00ff00'>黄金屠龙刀</font><font color='#ff00ff'>专属技能</font><br/><font >" +
                                                  core::AwardFormats::escapeMarkup(lv.get("desc").asString()) + "</font>"
                                            : "");
}

void ActTypeXFPM::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_START_SERVER_ORDER) drawOwnSpending();
  });
  addGlobalEventHandler(core::Event::RankDataChange2, [this](const Value& e) {
    if (e.get("rank_type").asInt() == kConsume) drawNames(e);
  });
}

void ActTypeXFPM::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  if (RankController* rc = RankController::instance()) rc->query_rank_info(kConsume, 1, 10);
  for (int i = 1; i <= 4; ++i) {
    qv::Widget* w = widget("item_" + std::to_string(i));
    const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
    if (!w || !row.isTable()) continue;
    setText(w->getChild("condition"), "(" + row.get("condition_show").asString() + ")");
    setText(w->getChild("lab_num"), row.get("value").toText());
    const bool single = row.get("prize_item").size() < 2;
    const std::string prefix = "item_base" + std::to_string(i) + "_";
    if (qv::Widget* t1 = w->getChild(prefix + "1")) {
      t1->setVisible(!single);
      if (!single) set_item_view(t1, at(row, "prize_item", 1), static_cast<double>(at(row, "prize_num", 1)), true);
    }
    set_item_view(w->getChild(prefix + "2"), at(row, "prize_item", single ? 1 : 2), static_cast<double>(at(row, "prize_num", single ? 1 : 2)),
                  true);
  }
  drawOwnSpending();
}

// The names of places 1 to 3 as the ranking's answer has them (other players' text, escaped).
void ActTypeXFPM::drawNames(const Value& record) {
  const Value names = record.get("name"), orders = record.get("order");
  for (size_t j = 1; names.isTable() && j <= names.size(); ++j) {
    const int64_t place = orders.isTable() ? orders.get(static_cast<int64_t>(j)).asInt() : 0;
    if (place < 1 || place > 3) continue;
    const std::string name = names.get(static_cast<int64_t>(j)).asString();
    const std::string shown = name.empty() ? "虚位以待" : core::AwardFormats::escapeMarkup(name);
    if (qv::Widget* w = widget("item_" + std::to_string(place)))
      setText(w->getChild("rank_name"), place == 1 ? "<font align='center' color='#ffcd07'>" + shown + "</font>"
                                                   : "<font color='#ffcd07'>" + shown + "</font>");
  }
  RankController* rc = RankController::instance();
  const std::optional<int64_t> mine = rc ? rc->getMyRankOrder(kConsume) : std::nullopt;
  setText(widget("rank"), mine ? std::to_string(*mine) : "尚未入榜");
}

void ActTypeXFPM::drawOwnSpending() {
  setText(widget("level"), std::to_string(MainPlayData::instance().getModuleData(MT::MODULE_TYPE_START_SERVER_ORDER).get(int64_t{0}).asInt()));
}

}  // namespace game
