/*
 * Draws a page of three gifts that become claimable as the player's recharge reaches their
 * thresholds. ctor dresses the gift widgets and binds their claim buttons, active adds the skill's
 * picture and text, and _updateViewInfo redraws the gifts through drawGift. drawGift joins a row
 * of the inherited configData with the claimed flag in moudleData and leaves the row's id on the
 * button for the claim. Recharge and thresholds are compared in cents and divided by 100 just for
 * display.
 */
#include "qvgame/OpenServerAct/view/ActTypeJPHL.h"

#include <string>

#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/NamedRows.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/AwardFormats.h"
#include "core/UIUtil.h"
#include "qvgame/tip/TipController.h"
#include "platform/qv/Widgets.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActManager.view.ActTypeJPHL", ActTypeJPHL);
CLIENT_REGISTER_UI("ActTypeJPHL", {.filename = "qvgame.ActManager.view.ActTypeJPHL", .ctrl = "ActManagerController"});

namespace {
using core::Value;
CLIENT_NAMES_ROWS(bestGiftSkill, "MagicTypeData", "the best gift's fashion set skill", ActTypeJPHL::kSetSkill);

void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
// A field may be a plain number or a table, in which case its entry 1 counts. Anything else reads
// as 0, so a row without a threshold is reached even with no recharge.
int64_t first(const Value& row, const char* field) {
  const Value v = row.get(field);
  return v.isTable() ? v.get(int64_t{1}).asInt(0) : v.asInt(0);
}
// Each search starts at the front, so a takes the first %s and b the next one left. The text in a
// must hold no %s itself, or b would land inside it.
std::string fillIn(std::string f, const std::string& a, const std::string& b) {
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, a);
  if (size_t at = f.find("%s"); at != std::string::npos) f.replace(at, 2, b);
  return f;
}
}  // namespace

// Without the controller the recharge counts as 0, which keeps rows with a positive threshold
// locked.
int64_t ActTypeJPHL::recharge() {
  OpenServerActController* f = OpenServerActController::instance();
  return f ? f->getCurMoneyRecharge(1) : 0;
}

bool ActTypeJPHL::judge_is_can_get(const Value& row) { return recharge() >= first(row, "condition_value"); }

// The colour compares exact cents while the figures drop the remainder: 9999 of 10000 reads 99/100
// in red, and 10000 of 10000 reads 100/100 in green.
std::string ActTypeJPHL::progressText(int64_t r, int64_t t) {
  return std::string("<font align='center' color='") + (r >= t ? "#09c300" : "#e00000") + "'>(" + std::to_string(r / 100) +
         "/" + std::to_string(t / 100) + ")</font>";
}

void ActTypeJPHL::ctor(const ViewOptions&) {
  viewType = 3;
  for (int i = 1; i <= kGifts; ++i) {
    qv::Widget* gift = widget("item_base_" + std::to_string(i));
    if (!gift) continue;
    gift->setPicture(i == 3 ? "ui/jpg/jphl_s_di.png" : "ui/jpg/jphl_n_di.png");
    if (qv::Widget* w = gift->getChild("img25")) w->setPicture(i == 3 ? "ui/jpg/jphl_zi2.png" : "ui/jpg/jphl_zi1.png");
    if (i == 3) {
      if (qv::Widget* w = gift->getChild("lab_item_title")) w->setPicture("ui/jpg/jphl_zi3.png");
      if (qv::Widget* model = gift->getChild("show_model")) {
        model->setScale(0.9f);
        // Any sex code but 2 is taken as 1, so there are two possible pictures; code 2 gives
        // 2019980 + 2 = 2019982.
        const int64_t sex = MainPlayData::instance().sex == 2 ? 2 : 1;
        core::UIUtil::instance().setRoleImgAsync(model, "ui/role/" + std::to_string(kFigureBase + sex) + ".png");
      }
    }
    if (qv::Widget* btn = gift->getChild("btn_lq"))
      bindEvent(btn, "Clicked", [](BaseView& v, const qv::EventArgs& a) {
        // One binding serves all redraws because the row's id is read from the button, where
        // drawGift stores it. Checking the enabled state keeps a locked or claimed gift from
        // making a request.
        if (a.sender && a.sender->isEnabled()) static_cast<ActTypeJPHL&>(v).req_get_award(a);
      });
  }
  if (qv::Widget* w = widget("view_base")) w->setPicture("ui/jpg/bg_jphl.png");
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheJPHLIsClicked();
}

void ActTypeJPHL::active(const ViewArgs& args) {
  BaseActView2::active(args);
  viewType = 3;
  initView();
  setBasePic(std::vector<std::string>{"ui/jpg/Act_DJDL.jpg", "act_kuang.png"});
  const Value skill = ConfigManager::getSkillData(kSetSkill, 1);
  if (qv::Widget* w = widget("s_skillIcon")) w->setPicture(skill.get("icon").toText());
  setText(widget("skillDest"), fillIn("<font color='#00ff00'>%s</font><font color='#ff00ff'>专属技能</font><br/><font >%s</font>",
                                    "圣光礼服", skill.get("desc").toText()));
}

void ActTypeJPHL::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  for (int i = 1; i <= kGifts; ++i) drawGift(i);
}

void ActTypeJPHL::drawGift(int i) {
  qv::Widget* gift = widget("item_base_" + std::to_string(i));
  // Rows are keyed by gift number from 1. A gift without its row or widget is skipped and keeps
  // its last look.
  const Value row = configData.isTable() ? configData.get(int64_t{i}) : Value();
  if (!gift || !row.isTable()) return;
  const int64_t r = recharge(), t = first(row, "condition_value");
  const int64_t item = first(row, "prize_item"), count = first(row, "prize_num");
  qv::Widget* view = gift->getChild("item_view");
  if (i == 3) {
    // This gift's threshold is shown in units of 10000 yuan, the others' in yuan: 1000000 cents
    // reads 1 here and would read 10000 there.
    setText(gift->getChild("label_cond"), std::to_string(t / 100 / 10000));
    if (view) {
      // The set's tile only carries the prize: its picture is the figure.
      view->setIntParam("item_type", item);
      view->setTouchEnabled(item > 0);
      bindEvent(view, "Clicked", [](BaseView&, const qv::EventArgs& a) {
        if (!a.sender || a.sender->getIntParam("item_type") <= 0) return;
        TipController::ItemTip tip;
        tip.item_type = a.sender->getIntParam("item_type");
        TipController::instance().showItemCommTips(tip);
      });
    }
  } else {
    if (qv::Widget* icon = gift->getChild("icon")) core::AwardFormats::setItemIcon(icon, item);
    setText(gift->getChild("lab_name"), ConfigManager::getItemName(Value(item)));
    setText(gift->getChild("label_cond"), std::to_string(t / 100));
    set_item_view(view, item, static_cast<double>(count));
  }
  setText(gift->getChild("lab_des"), progressText(r, t));
  const int64_t id = row.get("module_type_id").asInt();
  const bool claimed = moudleData.isTable() && moudleData.get(id).asInt(0) == 1;
  qv::Widget* btn = gift->getChild("btn_lq");
  qv::Widget* lab = btn ? btn->getChild("btn_lab") : nullptr;
  // The label may sit inside the button or beside it in the gift, so it is enabled separately from
  // the button below.
  if (!lab) lab = gift->getChild("btn_lab");
  const bool open = !claimed && r >= t;
  if (btn) {
    btn->setIntParam("module_index", id);
    setWidgetEnabled(btn, open);
  }
  if (lab) {
    lab->setPicture(claimed ? "ylingqujiangli.png" : "lingqujiangli.png");
    setWidgetEnabled(lab, open);
  }
}

}  // namespace game
