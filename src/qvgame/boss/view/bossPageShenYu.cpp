/*
 * Lists the bosses of the ShenYu config, shows the chosen one and sends the player to its NPC,
 * beside a tab window that offers this page and a guide window filled from a config table.
 * changPageIndex copies the config into rows_, clones a list row for each, selects the first and
 * starts a one-second timer. select redraws the details and ends in updateTime, which the timer
 * also runs. Positions count from 1 and tie together rows_, the names of the row widgets, the
 * refresh schedule and the shenzhilingyu table.
 */
#include "qvgame/boss/view/bossPageShenYu.h"

#include "config/TaskDungeonBossData.h"
#include "config/WorldData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/uiutil/EffectShows.h"
#include "core/uiutil/WidgetKit.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/boss/constData/bossConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseKF", bossBaseKF);
CLIENT_REGISTER_UI("bossBaseKF", {.filename = "qvgame.boss.view.bossBaseKF", .ctrl = "bossController"});
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossPageShenYu", bossPageShenYu);
CLIENT_REGISTER_UI("bossPageShenYu", {.filename = "qvgame.boss.view.bossPageShenYu", .ctrl = "bossController"});
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossShenYuGL", bossShenYuGL);
CLIENT_REGISTER_UI("bossShenYuGL", {.filename = "qvgame.boss.view.bossShenYuGL", .ctrl = "bossController",
                                    .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
int64_t now() { return static_cast<int64_t>(GameData::instance().getServerTime()); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
PageRow row(const char* tilte, const char* page, int conf, int lang) {
  PageRow r;
  r.tilte = tilte;
  r.uiName = page;
  r.group = 100;
  r.conf = conf;
  r.lang = lang;
  return r;
}
constexpr const char* kFresh = "<font align = 'left' >刷新时间：<font color='#00ff00'>%s</font></font>";
constexpr const char* kWaiting = "<font align = 'left' >刷新时间：<font color='#ff0000'>%s</font></font>";
std::string fill(const char* format, const std::string& text) {
  std::string out = format;
  // The format must contain %s: without it find returns npos and replace throws std::out_of_range.
  // The first one found is replaced.
  out.replace(out.find("%s"), 2, text);
  return out;
}
}  // namespace

// ---------------------------------------------------------------- the tabs

void bossBaseKF::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  PageConfig rows = {row("圣域boss", "bossPageGR", 1100, 187), row("区服boss", "bossPageGR", 1800, 196),
                     row("暗殿boss", "bossPageGR", 1500, 188), row("神域boss", "bossPageShenYu", 1900, 0)};
  // Index 3 is the fourth row, the one that opens bossPageShenYu. The number has to follow that
  // row when rows are added or reordered.
  rows[3].checkFunc = [] { return bossController::check_boss_sy(); };
  v.setTyped("PAGECONFIG", rows);
}

void bossBaseKF::active(const ViewArgs& args) {
  bossBasePage::active(args);
  setTheTimeShow();
  // The first tab is chosen when none is selected yet; a tab picked during the base's activation
  // is kept.
  if (curSelcetIndex() == 0) selectPage(1);
}

// ---------------------------------------------------------------- rules

const std::vector<int64_t>& bossPageShenYu::schedule(int position) {
  static const std::vector<std::vector<int64_t>> s = {
      {121500, 181500, 211500}, {123000, 183000, 213000}, {124500, 184500, 214500}};
  static const std::vector<int64_t> none;
  // Position 2 gives 12:30:00, 18:30:00 and 21:30:00. Positions below 1 or past the third give the
  // empty list, which timeLine turns into 未刷新.
  return position >= 1 && position <= static_cast<int>(s.size()) ? s[static_cast<size_t>(position - 1)] : none;
}

std::string bossPageShenYu::timeLine(int64_t state, int position, int64_t at) {
  if (state == 0) return fill(kFresh, "已刷新");
  int64_t left = 0;
  // The times stand in ascending order, so the first one later than the given moment is the next
  // refresh and the search must stop there. For place 1 at 13:00:00, 12:15:00 is past and 18:15:00
  // gives 18900 seconds. After 21:15:00 left stays 0.
  for (int64_t t : schedule(position)) {
    const int64_t stamp = core::Time::getTimeStampByStr(L(t));
    if (stamp > at) {
      left = stamp - at;
      break;
    }
  }
  return fill(kWaiting, left > 0 ? core::Time::getHMSByTime(static_cast<double>(left)) : "未刷新");
}

// ---------------------------------------------------------------- the page

void bossPageShenYu::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossPageShenYu.ui");
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{
                 {"gotoBtn", [](BaseView& view, const qv::EventArgs&) { static_cast<bossPageShenYu&>(view).challenge(); }},
                 {"notice_set_text", [](BaseView&, const qv::EventArgs&) { bossController::showSetBoss(1900); }},
                 {"btn_ggonglue", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("bossShenYuGL"); }},
                 {"btn_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(214)); }},
             });
}

void bossPageShenYu::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::Battle_BossFrush, [this](const Value&) {
    // Rebuilding replaces the row widgets, so the selection is applied again to mark the new row
    // and redraw the details with the new boss state.
    buildRows();
    if (selected_ >= 1) select(selected_);
  });
}

void bossPageShenYu::changPageIndex(const PageRow& row) {
  (void)row;
  rows_.clear();
  const Value list = ConfigManager::getShenYuConfig();
  for (size_t i = 1; i <= list.size(); ++i) {
    const Value r = list.get(static_cast<int64_t>(i));
    rows_.push_back({r.get("bossid").asInt(), r.get("mapid").asInt(), r.get("npcid").asInt(), r.get("tele_id").asInt()});
  }
  buildRows();
  // The rows were just built with the previous feed's selection still set; select(1) moves the
  // mark to the first row. With an empty list the page stays at 0 and updateTime does nothing.
  selected_ = 0;
  if (!rows_.empty()) select(1);
  // The page can be fed more than once, and the stored id keeps a second timer from starting.
  if (timer_ == core::kNoTimer)
    timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<bossPageShenYu&>(v).updateTime(); });
  updateTime();
}

void bossPageShenYu::buildRows() {
  auto* list = dynamic_cast<qv::ListView*>(widget("bossList"));
  qv::Widget* templ = widget("boss_row");
  if (!list || !templ) return;
  templ->setVisible(false);
  // The old rows go before the new ones come, because select looks the rows up by name and row1
  // must not occur twice.
  list->removeAllItems();
  for (size_t i = 0; i < rows_.size(); ++i) {
    const int position = static_cast<int>(i + 1);
    qv::Widget* r = templ->clone("row" + std::to_string(position));
    r->setVisible(true);
    list->pushBackCustomItem(r);
    setText(r->getChild("name"), ConfigManager::getMonster(L(rows_[i].bossId)).get("name").toText());
    if (qv::Widget* mark = r->getChild("select")) mark->setVisible(position == selected_);
    unbindEvent(r, "Clicked");
    // The position is captured by value, so a row goes on selecting its own place after the loop
    // has ended.
    bindEvent(r, "Clicked", [position](BaseView& v, const qv::EventArgs&) { static_cast<bossPageShenYu&>(v).select(position); });
  }
}

void bossPageShenYu::select(int position) {
  // A position outside the list is ignored and the earlier selection stays as it was.
  if (position < 1 || position > static_cast<int>(rows_.size())) return;
  selected_ = position;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("bossList")))
    for (int i = 1; i <= static_cast<int>(rows_.size()); ++i)
      if (qv::Widget* r = list->getChild("row" + std::to_string(i)))
        if (qv::Widget* mark = r->getChild("select")) mark->setVisible(i == position);
  const Row& row = rows_[static_cast<size_t>(position - 1)];
  const Value monster = ConfigManager::getMonster(L(row.bossId));
  if (qv::Widget* model = widget("modelNode")) {
    // The former figure is removed by its name before the new one is added, so that two do not
    // stand in the same node.
    model->removeChildByName("model");
    core::EffectShows::addModelInWidget(model, monster.get("look").asInt(), 0, -60);
  }
  setText(widget("bossLevel"), "Lv." + std::to_string(monster.get("level").asInt()));
  setText(widget("bossName"), monster.get("name").toText());
  setText(widget("lab_desc_time"),
          ConfigManager::getConfig("shenzhilingyu", L(position)).get("time_desc").toText());
  const Value drops = ConfigManager::getDropShowData(L(row.bossId));
  // A boss without a drop record leaves the tiles untouched. With a record of four items, tiles 5
  // and 6 get type 0 and are drawn from an empty value.
  if (drops.isTable()) {
    const Value items = drops.get("drop_show_item");
    for (int k = 1; k <= kDrops; ++k)
      if (qv::Widget* tile = widget("item" + std::to_string(k))) {
        const int64_t type = static_cast<size_t>(k) <= items.size() ? items.get(int64_t{k}).asInt() : 0;
        ItemTiles::draw(tile, type > 0 ? Value::table({{"item_type", L(type)}}) : Value());
      }
  }
  MainPlayData& player = MainPlayData::instance();
  // One result serves both widgets: its coloured text goes to the condition line and its met flag
  // decides whether the button can be pressed.
  const bossConst::Level need = bossConst::getNeedLevel(ConfigManager::getConfig("BossData", L(row.mapId)),
                                                        player.getAllLevel(), player.getVip());
  setText(widget("needLevel"), "<font aling='left'>等级需求：" + need.coloured + "</font>");
  setWidgetEnabled(widget("gotoBtn"), need.met);
  updateTime();
}

void bossPageShenYu::updateTime() {
  // The timer goes on ticking while nothing is selected, so the range is checked before rows_ is
  // indexed.
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return;
  const int64_t state = bossController::getCanNotKillBossById(rows_[static_cast<size_t>(selected_ - 1)].bossId);
  setText(widget("s_frush_time"), timeLine(state, selected_, now()));
}

void bossPageShenYu::challenge() {
  if (selected_ < 1 || selected_ > static_cast<int>(rows_.size())) return;
  // While the merge day reads 0 the press ends here, before any window is closed.
  if (GameData::instance().getServerMergetDay() == 0) return;
  // Taken as a copy, so the teleport and NPC ids do not depend on the page's rows_ once the view
  // is closed.
  const Row row = rows_[static_cast<size_t>(selected_ - 1)];
  bossController::closeView();
  if (core::UI::instance().isOpened("kuafuBaseView")) core::UI::instance().close("kuafuBaseView");
  // Off the cross server the player asks to enter activity 101; already on it, the row's teleport
  // is used. The walk to the NPC is requested after either branch.
  if (!GameData::instance().isKuaFu()) {
    GlobalController::instance().queryEntererver(101);
  } else if (SceneController* scene = SceneController::instance()) {
    scene->onActivityTeleport(row.teleId, false, true);
  }
  bossController::autoGotoNPC(row.npcId);
}

// ---------------------------------------------------------------- the guide

void bossShenYuGL::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/bossShenYuGL.ui"); }

std::string bossShenYuGL::headPicture(int64_t head) {
  // The number splits at its last two digits: 102 gives 1_2_head.png and 1203 gives 12_3_head.png,
  // with no leading zero.
  return "ui/bossHead/" + std::to_string(head / 100) + "_" + std::to_string(head % 100) + "_head.png";
}

void bossShenYuGL::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* c = widget("closeBtn")) {
    // Unbinding first keeps a second activation from adding another handler to the same button.
    unbindEvent(c, "Clicked");
    bindEvent(c, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  }
  auto* grid = dynamic_cast<qv::ListView*>(widget("s_gridView"));
  qv::Widget* templ = widget("itembase");
  if (!grid || !templ) return;
  templ->setVisible(false);
  // Emptied first, so that activating the window again does not list the guide rows twice.
  grid->removeAllItems();
  const Value rows = ConfigManager::getConfig("shenzhilingyu");
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    qv::Widget* cell = templ->clone("cell" + std::to_string(i));
    cell->setVisible(true);
    grid->pushBackCustomItem(cell);
    setText(cell->getChild("name"), r.get("BOSS").toText());
    setText(cell->getChild("txt_dandu"), r.get("difficulty").toText());
    setText(cell->getChild("txt_tedain"), r.get("trait").toText());
    if (qv::Widget* icon = cell->getChild("icon")) {
      core::WidgetKit::getScissorsImg(icon, headPicture(r.get("BOSS_head").asInt()));
      icon->setScale(0.65f);
    }
  }
}

}  // namespace game
