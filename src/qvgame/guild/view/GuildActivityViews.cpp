/*
 * Draws the guild window's tabbed groups and the pages and dialogs for bosses, war, warehouse,
 * skills and red packets. The views read the guild's data through ctrl(), which may give nothing,
 * write it into widgets found by name, and ask the server for changes with send. Changed data
 * reaches an open view through global events, whose handlers read the controller again and redraw.
 * Lists that fill through an ItemAdd handler have it bound before they are given their count. Boss
 * ids, skill types and pages count from 1 while widget indexes count from 0, so a one is added or
 * taken off at each crossing.
 */
#include "qvgame/guild/view/GuildActivityViews.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/guild/view/GuildViewUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/ActivityHallData.h"
#include "config/AttributeText.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "core/utils/Common.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Arith.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/Record/RecordController.h"
#include "qvgame/activehall/constData/activehallConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/ItemTiles.h"

namespace game {

// A view takes two entries: its class under a dotted path, and its UI name with that same path as
// filename. Both spellings of the path must stay equal. The page rows further down refer to views
// by UI name, not by path.
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildInfoBaseView", GuildInfoBaseView);
CLIENT_REGISTER_UI("GuildInfoBaseView", {.filename = "qvgame.guild.view.GuildInfoBaseView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildActBaseView", GuildActBaseView);
CLIENT_REGISTER_UI("GuildActBaseView", {.filename = "qvgame.guild.view.GuildActBaseView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildSkillBaseView", GuildSkillBaseView);
CLIENT_REGISTER_UI("GuildSkillBaseView", {.filename = "qvgame.guild.view.GuildSkillBaseView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildWelfareBaseView", GuildWelfareBaseView);
CLIENT_REGISTER_UI("GuildWelfareBaseView",
                   {.filename = "qvgame.guild.view.GuildWelfareBaseView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildBossActView", GuildBossActView);
CLIENT_REGISTER_UI("GuildBossActView", {.filename = "qvgame.guild.view.GuildBossActView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildBossDetail", GuildBossDetail);
CLIENT_REGISTER_UI("GuildBossDetail", {.filename = "qvgame.guild.view.GuildBossDetail", .ctrl = "GuildController",
                                       .order = core::UI_ORDER_DIALOG});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildBossRankView", GuildBossRankView);
// One order above the boss detail, because the detail's btnCK button leads to this ranking and the
// two would otherwise share one layer.
CLIENT_REGISTER_UI("GuildBossRankView", {.filename = "qvgame.guild.view.GuildBossRankView",
                                         .ctrl = "GuildController", .order = core::UI_ORDER_DIALOG + 1});
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildFightView", GuildFightView);
CLIENT_REGISTER_UI("GuildFightView", {.filename = "qvgame.guild.view.GuildFightView", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guild_warehouse", guild_warehouse);
CLIENT_REGISTER_UI("guild_warehouse", {.filename = "qvgame.guild.view.guild_warehouse", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guild_skill", guild_skill);
CLIENT_REGISTER_UI("guild_skill", {.filename = "qvgame.guild.view.guild_skill", .ctrl = "GuildController"});
CLIENT_REGISTER_VIEW("qvgame.guild.view.guild_redpaper", guild_redpaper);
CLIENT_REGISTER_UI("guild_redpaper", {.filename = "qvgame.guild.view.guild_redpaper", .ctrl = "GuildController"});

namespace {
using core::Value;
using namespace guildview;
namespace P = GuildConst::GUILD_POST;
namespace PT = GameConsts::PACKAGE_TYPE;
// Sets the one click handler of a widget inside a tile. Tiles are filled again and again, for
// other bosses too, so the former handler is taken off first and the new one carries the present
// boss. A null widget is passed over, which lets callers hand in the result of getChild unchecked.
void onClickChild(BaseView& v, qv::Widget* w, std::function<void(BaseView&)> f) {
  if (!w) return;
  v.unbindEvent(w, "Clicked");
  v.bindEvent(w, "Clicked", [f](BaseView& self, const qv::EventArgs&) { f(self); });
}
// Fills a progress bar and ignores a widget that is not one. The maximum is at least 1, so a
// missing config value gives no empty range, and the value is at least 0: with 500 health and 620
// damage the caller passes -120 and the bar shows 0.
void setBar(qv::Widget* w, double value, double max) {
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(w)) {
    bar->setMaxValue(std::max(1.0, max));
    bar->setValue(std::max(0.0, value));
  }
}
std::string monsterName(int64_t monster) {
  return std::string(ConfigManager::getConfig("MonsterTypeData", Value(monster)).get("name").asView());
}
Value bossRow(int64_t id) { return ConfigManager::getConfig("GuildBossData", Value(id)); }
// Replaces the first %s only; a text without one comes back unchanged and the argument is dropped.
std::string fmt(const char* f, const std::string& a) {
  std::string out = f;
  if (auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, a);
  return out;
}
// A value in green when it suffices, else in red.
std::string colored(const std::string& text, bool enough) {
  return "<font color='" + std::string(enough ? "#00ff00" : "#ff0000") + "'>" + text + "</font>";
}
void showItemTip(int64_t itemType) {
  TipController::ItemTip t;
  t.item_type = itemType;
  TipController::instance().showItemCommTips(t);
}
}  // namespace

// ---------------------------------------------------------------- groups

void GuildGroupView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // The first argument may name the page to open; without a number there, page 1 is meant.
  const int page = !args.empty() && args[0].isNumber() ? static_cast<int>(args[0].asInt()) : 1;
  // selectPage tells whether the page could be chosen. If not, the group falls back to its first
  // page rather than opening with none.
  if (!selectPage(page)) selectPage(1);
}

// The pages are views of their own in core::UI, so showing the group does not by itself show them.
// Only the current page is brought back. The group holds pages weakly, hence the lock: one closed
// in the meantime is skipped.
void GuildGroupView::onShow() {
  BaseBigView::onShow();
  if (auto it = pageUIs().find(curSelcetIndex()); it != pageUIs().end())
    if (auto p = it->second.lock()) core::UI::instance().show(p->getName());
}

// Hides every page that is still alive, not just the current one, and does so before the group
// itself goes; onShow later brings back the current page alone.
void GuildGroupView::onHide() {
  for (auto& [i, page] : pageUIs())
    if (auto p = page.lock()) core::UI::instance().hide(p->getName());
  BaseBigView::onHide();
}

namespace {
// Gives a group its shared layout and its page rows. The four groups differ in nothing but these
// rows, so a new tab needs only a row whose uiName is a registered UI name.
void groupRows(core::ClassValues& v, std::initializer_list<PageRow> rows) {
  v.set("UI_FILENAME", "ui/guild_group.ui");
  v.setTyped("PAGECONFIG", PageConfig(rows));
}
}  // namespace

// The last row hands over checkIsOpenSG as a function and does not call it, so the answer is not
// fixed at the moment the class values are declared.
void GuildInfoBaseView::declareClassValues(core::ClassValues& v) {
  groupRows(v, {{.tilte = "行会信息", .uiName = "GuildInfoView", .red_dot = 27, .group = 100},
                {.tilte = "行会成员", .uiName = "GuildMemberView", .group = 100},
                {.tilte = "行会列表", .uiName = "GuildListView", .group = 100},
                {.tilte = "行会动态", .uiName = "GuildMessageView", .group = 100},
                {.tilte = "青龙圣光", .uiName = "GuildSZHaloView", .checkFunc = &ShengZhuangController::checkIsOpenSG,
                 .group = 100}});
}

void GuildActBaseView::declareClassValues(core::ClassValues& v) {
  groupRows(v, {{.tilte = "BOSS战", .uiName = "GuildBossActView", .red_dot = 34, .group = 101},
                {.tilte = "行会战", .uiName = "GuildFightView", .group = 101},
                {.tilte = "赏金任务", .uiName = "RewardTask", .sys_id = 9200, .hideNoOpen = true, .red_dot = 33,
                 .group = 101}});
}

void GuildSkillBaseView::declareClassValues(core::ClassValues& v) {
  groupRows(v, {{.tilte = "行会技能", .uiName = "guild_skill", .red_dot = 37, .group = 102}});
}

void GuildWelfareBaseView::declareClassValues(core::ClassValues& v) {
  groupRows(v, {{.tilte = "行会红包", .uiName = "guild_redpaper", .red_dot = 30, .group = 103}});
}

// ---------------------------------------------------------------- the boss list

int GuildBossActView::pages() const {
  // Rounds up and never goes below 1, which keeps the clamps on page_ valid even with no bosses.
  // With 7 bosses to a page, 20 bosses make 3 pages.
  return static_cast<int>(std::max<int64_t>(1, core::divUp(bossNum(), kPerPage)));
}

namespace {
qv::GridView* bossListOf(const BaseView& v) { return dynamic_cast<qv::GridView*>(v.widget("bossList")); }
}  // namespace

// Gives null for a boss whose page has not been built or has been removed, so callers must check
// the result.
qv::Widget* GuildBossActView::tileOf(int64_t id) const {
  auto it = tiles_.find(id);
  return it == tiles_.end() ? nullptr : it->second.get();
}

void GuildBossActView::active(const ViewArgs& args) {
  BaseView::active(args);
  GuildController* c = ctrl();
  if (!c) return;
  setText(*this, "labKillCount", std::to_string(c->getCurKillBoss()) + "/" + std::to_string(bossNum()));
  // Opens on the boss that matters most now: one with a prize to claim, else the next to kill.
  // With 7 bosses to a page, boss 9 opens page 2. The clamp covers an id past the last page, as
  // when every boss is dead.
  const int64_t b = c->getAwardIsCanLq().value_or(c->getNextKillBoss());
  page_ = static_cast<int>(std::clamp<int64_t>(core::divUp(b, kPerPage), 1, pages()));
  // The old grid and the old tile handles belong to pages from an earlier opening and must go
  // before the list builds new ones.
  grid_.reset();
  tiles_.clear();
  if (qv::GridView* list = bossListOf(*this)) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<GuildBossActView&>(v).onPageAdd(e.item, e.index);
    });
    bindEvent(list, "ItemRemove", [](BaseView& v, const qv::EventArgs& e) {
      if (e.index >= 0) static_cast<GuildBossActView&>(v).onPageRemove(e.index);
    });
    bindEvent(list, "PageIndexChanged",
              [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildBossActView&>(v).onPageShown(e.index); });
    list->jumpToTop();
    // Dropping to zero pages first makes the list build its pages anew. The handlers above are
    // bound by now, so each page added is filled through onPageAdd.
    list->setPageCount(0);
    list->setPageCount(pages());
    list->scrollToPage(page_ - 1, 0);
  }
  onClick(*this, "leftBtn", [](BaseView& v) { static_cast<GuildBossActView&>(v).turn(-1); });
  onClick(*this, "rightBtn", [](BaseView& v) { static_cast<GuildBossActView&>(v).turn(1); });
  onClick(*this, "btn_help", [](BaseView&) {
    TipController::instance().showTextTips(core::Common::lang(kHelpText));
  });
  // The event is shared by several kinds of module data, so the type is compared before anything
  // is redrawn.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_GUILD_BOSS_DATA) fillTiles();
  });
  // A step of zero moves nowhere but sets the arrows and draws the tiles and bars of the opening
  // page.
  turn(0);
}

void GuildBossActView::setArrows() {
  setVisible(*this, "leftBtn", page_ > 1);
  setVisible(*this, "rightBtn", page_ < pages());
}

// Moves by a number of pages and stops at both ends instead of wrapping. The list is scrolled only
// when it is not already on the page, so a call with step 0 starts no needless scroll.
void GuildBossActView::turn(int step) {
  page_ = std::clamp(page_ + step, 1, pages());
  setArrows();
  if (qv::GridView* list = bossListOf(*this); list && list->getCurPageIndex() != page_ - 1) list->scrollToPage(page_ - 1, 0);
  fillTiles();
}

// Runs when the list itself changes page, for instance after a swipe, and brings page_ and the
// arrows into line with it. Without this the next arrow tap would count from the old page.
void GuildBossActView::onPageShown(int index) {
  page_ = std::clamp(index + 1, 1, pages());
  setArrows();
  fillTiles();
}

// Builds the tiles of a page the list has just added. The first page creates the grid and later
// pages are added to that same grid, since the tile lookup in fillTiles needs all pages in one
// object.
void GuildBossActView::onPageAdd(qv::Widget* pageWidget, int index) {
  core::ResetPageGridView::Params p;
  p.itembase = pageWidget;
  p.itemNode = widget("bossItemBase");
  p.lineNum = kLines;
  p.rowNum = kColumns;
  p.gridview = widget("bossList");
  p.pageIndex = index + 1;
  p.viewObj = this;
  p.offx = 15;
  p.gapx = 10;
  // The view travels as a void pointer, so it must be cast back to exactly the class that viewObj
  // was set from. The lambda captures nothing and gets the view as an argument instead.
  p.frushCallFun = [](void* view, int k, qv::Widget* tile, std::optional<int>) {
    static_cast<GuildBossActView*>(view)->fillTile(k, tile);
  };
  if (!grid_)
    grid_ = std::make_unique<core::ResetPageGridView>(p);
  else
    grid_->createPageGridViewItem(p);
}

// Forgets a page that the list has dropped. Index 1 with 7 bosses to a page erases bosses 8 to 14,
// so tileOf answers null for them.
void GuildBossActView::onPageRemove(int index) {
  if (grid_) grid_->onItemRemove(index + 1);
  // The page's bosses have no tile any more.
  for (int p = 1; p <= kPerPage; ++p) tiles_.erase(static_cast<int64_t>(index) * kPerPage + p);
}

// The tiles of the page shown are drawn again.
void GuildBossActView::fillTiles() {
  // Tiles come first and the bars after, because fillTile records each tile in tiles_ and
  // updateBossDetail finds its tiles there.
  if (grid_)
    if (qv::GridView* list = bossListOf(*this)) {
      const int shown = list->getCurPageIndex() + 1;
      // Positions run over every tile of the page, the unused last one included, and are turned
      // into the running number that fillTile expects. With 8 tiles to a page, position 3 of page
      // 2 is tile 11.
      for (int pos = 1; pos <= kLines * kColumns; ++pos)
        if (qv::Widget* tile = grid_->tileAt(shown, pos)) fillTile(kLines * kColumns * (shown - 1) + pos, tile);
    }
  updateBossDetail();
}

// Tile k of the list: the p-th boss of its page, none for the eighth.
void GuildBossActView::fillTile(int k, qv::Widget* tile) {
  GuildController* c = ctrl();
  if (!c || !tile) return;
  constexpr int kTiles = kLines * kColumns;
  // Tiles and bosses are counted differently, as a page has one tile more than bosses. With 8
  // tiles and 7 bosses, tile 10 gives p 2 and page 2, so boss 9. Tile 16 gives p 0 on page 2, the
  // spare one. Adding kTiles - 1 before dividing keeps tile 16 on page 2.
  const int p = k % kTiles, page = (k + kTiles - 1) / kTiles;
  const int64_t id = static_cast<int64_t>(page - 1) * kPerPage + p;
  // The tile itself takes no touches; the tap handler sits on its img_bg child.
  tile->setTouchEnabled(false);
  // The spare tile and those past the last boss are hidden, not removed, because the grid keeps a
  // full set of tiles on each page.
  if (p == 0 || id > bossNum()) {
    tile->setVisible(false);
    tile->setName("bossEmpty");
    return;
  }
  const int64_t next = c->getNextKillBoss(), left = GuildController::getBossFightsLeft();
  {
    tile->setVisible(true);
    tile->setName("boss" + std::to_string(id));
    tiles_[id] = tile;
    const Value row = bossRow(id);
    // The red mark means there is something to do here: a prize to claim, or the next boss still
    // alive while fights are left today. A boss without a known prize state does not count as
    // claimable.
    if (qv::Widget* w = tile->getChild("red"))
      w->setVisible(c->getLQState(id) == kPrizeClaimable || (left > 0 && id == next && c->getGuildBossKillTime(id) == 0));
    if (qv::Widget* w = tile->getChild("name")) w->setText(monsterName(row.get("boss_id").asInt()));
    if (qv::Widget* w = tile->getChild("icon")) w->setPicture("ui/bossHead/" + std::string(row.get("boss_head").asView()));
    if (qv::Widget* w = tile->getChild("level")) w->setText(std::to_string(id));
    onClickChild(*this, tile->getChild("img_bg"), [id](BaseView&) {
      if (GuildController* g = ctrl()) g->showGuildBossDetail(id);
    });
    GuildController::queryGuildBossData(id, 1);
    GuildController::queryGuildBossData(id, 2);
  }
}

// Draws what changes during play: kill count, health bars, the killed mark and the greying. It
// covers the bosses of page_ only, and skips those without a tile or without a record yet.
void GuildBossActView::updateBossDetail() {
  GuildController* c = ctrl();
  if (!c) return;
  setText(*this, "labKillCount", std::to_string(c->getCurKillBoss()) + "/" + std::to_string(bossNum()));
  const int64_t next = c->getNextKillBoss();
  for (int k = 1; k <= kPerPage; ++k) {
    const int64_t id = static_cast<int64_t>(page_ - 1) * kPerPage + k;
    qv::Widget* tile = tileOf(id);
    const GuildBossRecord* v = c->getGuildBossData(id);
    // The record is asked for with its own id here, before the repeat of the last boss is
    // considered below.
    if (!tile || !v || id > bossNum()) continue;
    const int64_t m = bossRow(id).get("max_hp").asInt();
    const GuildBossRecord* shown = v;
    // The last boss, once used up, shows its repeat's health.
    if (id == bossNum() && m - v->damage <= 0)
      if (const GuildBossRecord* again = c->getGuildBossData(id + 1)) shown = again;
    // Records hold damage, not health, so the bar shows the difference: 1000 health with 300
    // damage leaves 700.
    setBar(tile->getChild("blood"), static_cast<double>(m - shown->damage), static_cast<double>(m));
    // A kill time of 0 means the boss is alive. The killed mark and the health bar exclude each
    // other, and both follow the record shown, which may be the repeat's.
    if (qv::Widget* w = tile->getChild("state")) w->setVisible(shown->kill_time != 0);
    if (qv::Widget* w = tile->getChild("blood")) w->setVisible(shown->kill_time == 0);
    if (qv::Widget* w = tile->getChild("icon")) w->setGrey(id > next);
  }
}

// ---------------------------------------------------------------- the boss detail

void GuildBossDetail::active(const ViewArgs& args) {
  BaseView::active(args);
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  onClick(*this, "btnCK", [](BaseView& v) {
    if (GuildController* g = ctrl()) g->showGuildRankView(static_cast<GuildBossDetail&>(v).bossId());
  });
  onClick(*this, "btnFight", [](BaseView& v) { static_cast<GuildBossDetail&>(v).onFight(); });
  onClick(*this, "btnGet", [](BaseView& v) { static_cast<GuildBossDetail&>(v).onClaim(); });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_GUILD_BOSS_DATA) drawButtons();
  });
  // Draws at once from what the controller already holds and then asks the server for newer data,
  // so the dialog is not blank while the answer is on its way.
  if (!args.empty() && args[0].isNumber()) {
    updateViewInfo(args[0].asInt());
    GuildController::queryGuildBossData(args[0].asInt(), 2);
  }
}

// Fills the whole dialog for one boss. bossId_ is set before anything is drawn because
// drawButtons, onFight and onClaim work from it. If the boss has no config row, only the lock, the
// attempts and the buttons are set.
void GuildBossDetail::updateViewInfo(int64_t id) {
  GuildController* c = ctrl();
  if (!c || id <= 0) return;
  bossId_ = id;
  const int64_t rows = GuildController::bossRows();
  // The table's final row is the repeat of the last boss, so the last real boss is one before it:
  // with 21 rows, boss 20 is the last and row 21 its repeat.
  const bool last = id >= rows - 1;
  const int64_t next = c->getNextKillBoss();
  const bool locked = id > next;
  setVisible(*this, "labLimitDes", locked);
  setVisible(*this, "btnFight", !locked);
  // Only the last boss has a claim button of its own, since it can still be fought after its prize
  // is won. For the others btnFight turns into the claim button, see drawButtons.
  setVisible(*this, "btnGet", !locked && last);
  const int64_t left = GuildController::getBossFightsLeft();
  setText(*this, "labReleaseCount",
          "<font align=center>每日挑战次数:" +
              colored(std::to_string(left) + "/" + std::to_string(GuildConst::GUILD_FIGHT_BOSS_TIMES), left > 0) +
              "</font>");
  const Value row = bossRow(id);
  if (row.isTable()) {
    const int64_t maxHp = row.get("max_hp").asInt();
    // Once the last boss has been reached, its health is read from the repeat's record, while
    // name, picture and full health still come from its own row. Without a record the damage
    // counts as 0 and the bar is full.
    const GuildBossRecord* shown = c->getGuildBossData(last && id <= next ? rows : id);
    const int64_t d = shown ? shown->damage : 0;
    setBar(at(*this, "monsterBase/blood"), static_cast<double>(maxHp - d), static_cast<double>(maxHp));
    setText(*this, "monsterBase/proText", std::to_string(maxHp - d) + "/" + std::to_string(maxHp));
    setText(*this, "monsterBase/name", monsterName(row.get("boss_id").asInt()));
    setText(*this, "monsterBase/level", std::to_string(id));
    if (qv::Widget* w = at(*this, "monsterBase/icon")) w->setPicture("ui/bossHead/" + std::string(row.get("boss_head").asView()));
    // The top dealers; one who left the guild is named as gone.
    const auto rank = c->getBossRankSortData(id);
    // The three places are always drawn. A place nobody has taken shows a waiting text, so a
    // shorter ranking leaves no name from a boss shown before.
    for (int r = 1; r <= 3; ++r) {
      std::string name = "虚位以待";
      if (static_cast<size_t>(r) <= rank.size())
        name = c->getMemberName(rank[static_cast<size_t>(r) - 1].first).value_or("该玩家已离会");
      setText(*this, "rankList/row" + std::to_string(r) + "/name", name);
      if (qv::Widget* place = at(*this, "rankList/row" + std::to_string(r) + "/rank"))
        place->setPicture("rank_pm" + std::to_string(r) + ".png");
    }
    drawPassPrize(id);
    // This bar always uses the boss's own record, even where the health bar above shows the
    // repeat, and it grows with the damage dealt instead of shrinking.
    const GuildBossRecord* own = c->getGuildBossData(id);
    setBar(at(*this, "rankBG/killPro"), static_cast<double>(own ? own->damage : 0), static_cast<double>(maxHp));
    const Value prize = ConfigManager::getConfig("GuildBossDamagePrizeData", Value(id)).get("itemtypes");
    // Config lists are read from 1. A slot without an item is hidden, and shown again when another
    // boss has one for it.
    for (int j = 1; j <= 4; ++j) {
      qv::Widget* slot = widget("item_base_" + std::to_string(j));
      if (!slot) continue;
      const int64_t item = prize.get(j).asInt();
      slot->setVisible(item > 0);
      if (item > 0) slot->setPicture(ConfigManager::getItemIcon(Value(item)));
    }
  }
  drawButtons();
}

// Lists the prize for killing the boss. Types, ids and amounts are three parallel config lists;
// the length of prize_types governs, so the others must be as long. getAwardTable turns them into
// the entries that are drawn, one clone of the template for each.
void GuildBossDetail::drawPassPrize(int64_t id) {
  auto* list = dynamic_cast<qv::ListView*>(at(*this, "monsterBase/awardList"));
  qv::Widget* tpl = at(*this, "monsterBase/award_tile");
  if (!list || !tpl) return;
  // Emptied first, since the dialog can be filled again for another boss and the prizes would pile
  // up.
  list->removeAllItems();
  const Value row = ConfigManager::getConfig("GuildBossPassPrizeData", Value(id));
  std::vector<int64_t> types, ids;
  std::vector<double> amounts;
  for (size_t i = 1; i <= row.get("prize_types").size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    types.push_back(row.get("prize_types").get(k).asInt());
    ids.push_back(row.get("prize_ids").get(k).asInt());
    amounts.push_back(static_cast<double>(row.get("prize_amouts").get(k).asInt()));
  }
  for (const core::ItemEntry& e : core::AwardFormats::getAwardTable(types, ids, amounts)) {
    qv::Widget* tile = tpl->clone("award");
    tile->setVisible(true);
    ItemTiles::drawAward(*this, tile, e.item_type, static_cast<int64_t>(e.item_num));
    list->pushBackCustomItem(tile);
  }
}

// Sets the button texts and whether they can be pressed, from the prize state. It runs when the
// dialog is filled and whenever boss data changes, and does nothing before a boss is set.
void GuildBossDetail::drawButtons() {
  GuildController* c = ctrl();
  if (!c || bossId_ <= 0) return;
  const std::optional<int> s = c->getLQState(bossId_);
  const bool last = bossId_ >= GuildController::bossRows() - 1;
  qv::Widget* fight = widget("btnFight");
  qv::Widget* get = widget("btnGet");
  // Every boss but the last has a single button that goes from fighting to claiming to claimed. An
  // unknown state counts as still to be fought.
  if (!last) {
    if (s == kPrizeClaimable) {
      setText(*this, "btnFight/lab", "领取奖励");
      if (fight) setWidgetEnabled(fight, true);
    } else if (s == kPrizeClaimed) {
      setText(*this, "btnFight/lab", "已领取");
      if (fight) setWidgetEnabled(fight, false);
    } else {
      setText(*this, "btnFight/lab", "挑 战");
      if (fight) setWidgetEnabled(fight, true);
    }
    return;
  }
  // On the last boss only btnGet follows the prize state; btnFight stays for fighting.
  setText(*this, "btnGet/lab", s == kPrizeClaimed ? "已领取" : "领取奖励");
  if (get) setWidgetEnabled(get, s == kPrizeClaimable);
}

void GuildBossDetail::onFight() {
  const bool last = bossId_ >= GuildController::bossRows() - 1;
  GuildController* c = ctrl();
  if (!c) return;
  // Mirrors the button's text: where it offers the prize, the tap claims it and starts no fight.
  // This comes before the check of attempts, so a prize can be claimed with none left.
  if (!last && c->getLQState(bossId_) == kPrizeClaimable) return send("takeGuildBossPassPrize", {Value(bossId_)});
  if (GuildController::getBossFightsLeft() <= 0) return tip("今日次数已用完");
  // Both this dialog and the guild window are closed before the map is asked for, so neither stays
  // open over the fight.
  close();
  c->close_the_view();
  send("enter_guild_boss_map");
}

// The state is checked again at the tap, so a tap that comes without a claimable prize sends
// nothing.
void GuildBossDetail::onClaim() {
  GuildController* c = ctrl();
  if (c && c->getLQState(bossId_) == kPrizeClaimable) send("takeGuildBossPassPrize", {Value(bossId_)});
}

// ---------------------------------------------------------------- the damage ranking

void GuildBossRankView::active(const ViewArgs& args) {
  BaseMiniView::active(args);
  if (auto* list = listOf(*this, "rankList"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildBossRankView&>(v).fillRow(e); });
  onClick(*this, "closeBtn", [](BaseView& v) { v.close(); });
  if (!args.empty() && args[0].isNumber()) updateViewInfo(args[0].asInt());
}

// Keeps a copy of the ranking in rows_ before the list is redrawn, because fillRow reads from it.
// At least 5 rows are asked for; with 2 dealers the other 3 show the waiting text.
void GuildBossRankView::updateViewInfo(int64_t id) {
  GuildController* c = ctrl();
  if (!c) return;
  bossId_ = id;
  rows_ = c->getBossRankSortData(id);
  redraw(listOf(*this, "rankList"), std::max<size_t>(rows_.size(), 5));
}

// The first three rows show a medal picture and the later ones a number. Both widgets are switched
// on every fill, because a row widget may have stood for another place before.
void GuildBossRankView::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const int r = e.index + 1;
  auto set = [&](const char* name, const std::string& text) {
    if (qv::Widget* w = e.item->getChild(name)) w->setText(text);
  };
  if (qv::Widget* w = e.item->getChild("rank")) {
    w->setVisible(r <= 3);
    if (r <= 3) w->setPicture("rank_pm" + std::to_string(r) + ".png");
  }
  if (qv::Widget* w = e.item->getChild("rankLab")) {
    w->setVisible(r > 3);
    w->setText(std::to_string(r));
  }
  // A padding row past the ranking. Damage and donation are blanked as well, not just left alone,
  // in case the row was filled earlier.
  if (static_cast<size_t>(e.index) >= rows_.size()) {
    set("name", "虚位以待");
    set("damage", "");
    set("donate", "");
    return;
  }
  const auto [id, damage] = rows_[static_cast<size_t>(e.index)];
  const int64_t me = MainPlayData::instance().getPlayerId();
  set("damage", std::to_string(damage));
  // The player's donation comes from the player's own record, that of others from the member list.
  // Someone no longer in the guild keeps the place and the damage but has no name, and a donation
  // of 0.
  if (auto name = c->getMemberName(id)) {
    set("name", *name);
    set("donate", std::to_string(id == me ? c->getUserGuildDonateNum() : c->getMemberDonate(id).value_or(0)));
  } else {
    set("name", "该玩家已离会");
    set("donate", "0");
  }
  // The player's own row also fills the panel that shows the player's place, so both always show
  // the same figures.
  if (id == me) {
    setText(*this, "myPanel/rank", std::to_string(r));
    const Value name = MainPlayData::instance().playerName;
    setText(*this, "myPanel/name", name.isString() ? std::string(name.asView()) : std::string());
    setText(*this, "myPanel/donate", std::to_string(c->getUserGuildDonateNum()));
    setText(*this, "myPanel/damage", std::to_string(damage));
  }
}

// ---------------------------------------------------------------- the war page

std::string GuildFightView::timeText(int row, int64_t openDay, int64_t mergeDay, int weekday, const Value& flagDays) {
  // The hall holds the siege on open day 4 and merge day 6 whatever the
  // weekday, and no flag capture then.
  const bool siegeDay = openDay == 4 || mergeDay == 6;
  // Row 1 is the siege. On a special day it names today's weekday with the hour, because the usual
  // text gives the regular schedule; otherwise that usual text is shown.
  if (row == 1) return siegeDay ? "周" + activehallConst::DayStr(weekday) + "20:00" : core::Common::lang(kSiegeTimeText);
  bool flagToday = false;
  for (size_t i = 1; i <= flagDays.size(); ++i) {
    // A 0 in the list stands for every day. An entry that cannot be read as a number becomes -1,
    // which matches no weekday, instead of turning into that 0.
    const int64_t d = flagDays.get(static_cast<int64_t>(i)).asInt(-1);
    if (d == 0 || d == weekday) flagToday = true;
  }
  // Only a clash is announced. On open day 4 with weekday 3, flag days 3 and 5 give the not-today
  // text, while flag days 2 and 5 give the usual one, since no capture was due anyway.
  if (siegeDay && flagToday) return activehallConst::ActivityStr(activehallConst::Activity_Status_NotToday);
  return core::Common::lang(kFlagTimeText);
}

void GuildFightView::active(const ViewArgs& args) {
  BaseView::active(args);
  GameData& gd = GameData::instance();
  const int weekday = core::Time::getweekday(now());
  // The order follows the layout: the first id belongs to row1 and the second to row2, as does the
  // row number passed to timeText.
  const int64_t ids[] = {kSiegeRow, kFlagRow};
  for (int row = 1; row <= 2; ++row) {
    const std::string at = "row" + std::to_string(row);
    const Value record = ConfigManager::getActDataByLivenId(activehallConst::Activity_Type_Limit, ids[row - 1]);
    setText(*this, at + "/name", std::string(record.get("name").asView()));
    setText(*this, at + "/labTime/lab",
            timeText(row, gd.getServerStartDay(), gd.getServerMergetDay(), weekday, record.get("time_day")));
    qv::Widget* line = widget(at);
    if (qv::Widget* strip = line ? line->getChild("act_award_bg") : nullptr) showPrizes(strip, record.get("prize_item"));
  }
  onClick(*this, "row1/s_btn_enter", [](BaseView&) {
    TransportUtil::instance().split_event_by_str("@use,3,2300,1");
    if (GuildController* g = ctrl()) g->close_the_view();
  });
  onClick(*this, "row2/s_btn_enter", [](BaseView&) {
    send("enter_guild_ctf");
    if (GuildController* g = ctrl()) g->close_the_view();
  });
}

void GuildFightView::showPrizes(qv::Widget* strip, const Value& items) {
  // The page can be opened again, so the tiles of the last time are taken off first.
  strip->removeAllChildren();
  // The shared tiles come with the world; before it the strip stays empty.
  if (core::UIUtil::instance().poolSize() == 0) return;
  const size_t n = std::min<size_t>(items.size(), kMaxPrizes);
  for (size_t i = 1; i <= n; ++i) {
    qv::Widget* tile = core::UIUtil::instance().getGloabItemBase();
    strip->addChildWidget(tile);
    tile->setVisible(true);
    // Side by side from the strip's left, centred on its height.
    const float w = tile->getWidth(), step = w + kPrizeGap;
    // Positions are tile centres. With a width of 80 and a gap of 10 the centres would lie at 40,
    // 130 and 220.
    tile->setPosition({w / 2 + step * static_cast<float>(i - 1), strip->getHeight() / 2});
    ItemTiles::drawTappable(*this, tile, items.get(static_cast<int64_t>(i)).asInt());
  }
}

// ---------------------------------------------------------------- the warehouse

void guild_warehouse::ctor(const ViewOptions&) { send("query_guild_storage"); }

// Chooses and orders the stored items for display. It takes points and job as arguments and
// touches no view state; the records come by value, so the caller's list is unaffected. Both
// filters may be on together, and an item must then pass both.
std::vector<Value> guild_warehouse::filterAndSort(std::vector<Value> records, bool affordable, bool ownJob,
                                                  int64_t points, int64_t job) {
  std::vector<Value> out;
  for (const Value& r : records) {
    const Value item = ConfigManager::getItemData(r.get("item_type"));
    const int64_t offer = item.get("offer").asInt(), prof = item.get("prof_require").asInt();
    if (affordable && offer > points) continue;
    // A required job of 0 means that every job may use the item, so it passes the filter.
    if (ownJob && prof != 0 && prof != job) continue;
    out.push_back(r);
  }
  // Sorts by required level, highest first, hence the minus sign; then by the ten-thousands digit
  // of the item type, then by job. Type 1234567 gives 123 after the division and so the digit 3.
  // The stable sort leaves items with equal keys in their incoming order.
  auto key = [](const Value& r) {
    const Value item = ConfigManager::getItemData(r.get("item_type"));
    return std::make_tuple(-item.get("level_require").asInt(), r.get("item_type").asInt() / 10000 % 10,
                           item.get("prof_require").asInt());
  };
  std::stable_sort(out.begin(), out.end(), [&](const Value& a, const Value& b) { return key(a) < key(b); });
  return out;
}

// Returns the positions, from 1, of the grades open on this server. Positions and not rows are
// returned because onSelectstage takes a position in the full table.
std::vector<int> guild_warehouse::offeredGrades(const std::vector<Value>& rows, int64_t openDay, int64_t mergeDay,
                                                int64_t mergeCnt) {
  std::vector<int> out;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Value& r = rows[i];
    const int64_t cnt = r.get("mergeCnt").asInt();
    // The open day must be reached in any case. A server merged more often than the row asks
    // passes at once; one merged exactly that often must also reach the merge day. For a row with
    // count 1 and day 3, one merge on day 2 fails, on day 3 it passes, and two merges pass on any
    // day.
    if (openDay >= r.get("openDay").asInt() && (mergeCnt > cnt || (mergeDay >= r.get("mergeDay").asInt() && mergeCnt == cnt)))
      out.push_back(static_cast<int>(i) + 1);
  }
  return out;
}

void guild_warehouse::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "s_my_bag_list"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<guild_warehouse&>(v).fillRow(e, true); });
  if (auto* list = listOf(*this, "s_warehouse_list"))
    bindEvent(list, "ItemAdd",
              [](BaseView& v, const qv::EventArgs& e) { static_cast<guild_warehouse&>(v).fillRow(e, false); });
  // Reads both boxes every time, whichever was touched, so the two flags cannot drift from what
  // the page shows. A missing box counts as off.
  auto applyFilters = [](BaseView& v) {
    auto& self = static_cast<guild_warehouse&>(v);
    auto* a = dynamic_cast<qv::Checkbox*>(v.widget("s_kdh"));
    auto* o = dynamic_cast<qv::Checkbox*>(v.widget("s_bzy"));
    self.affordable_ = a && a->isChecked();
    self.ownJob_ = o && o->isChecked();
    self.update_guild_warehosue_list();
  };
  const char* const boxes[] = {"s_kdh", "s_bzy"};
  for (int n = 0; n < 2; ++n) {
    auto* b = dynamic_cast<qv::Checkbox*>(widget(boxes[n]));
    if (!b) continue;
    bindEvent(b, "ValueChanged", [applyFilters](BaseView& v, const qv::EventArgs&) { applyFilters(v); });
    // The box's text flips the box too.
    if (qv::Widget* label = widget("autoBuyLab" + std::to_string(n + 1))) {
      label->setTouchEnabled(true);
      const std::string name = boxes[n];
      // The filter is applied here directly, so the list is right whether or not setChecked raises
      // ValueChanged. The handler looks the box up by name again when tapped.
      bindEvent(label, "Clicked", [applyFilters, name](BaseView& v, const qv::EventArgs&) {
        if (auto* box = dynamic_cast<qv::Checkbox*>(v.widget(name))) box->setChecked(!box->isChecked());
        applyFilters(v);
      });
    }
  }
  onClick(*this, "s_help", [](BaseView&) {
    TipController::instance().showTextTips("放入装备获得仓库积分，兑换装备消耗仓库积分。");
  });
  onClick(*this, "s_stage_select", [](BaseView& v) {
    TipController::SelectTip r;
    r.parent = v.widget("s_stage_select");
    GameData& game = GameData::instance();
    const auto rows = GuildController::gradeRows();
    const std::vector<int> shown =
        offeredGrades(rows, game.getServerStartDay(), game.getServerMergetDay(), game.getServerMergetCnt());
    for (int position : shown) r.showTab.push_back(std::string(rows[static_cast<size_t>(position) - 1].get("name").asView()));
    // The menu answers with a place in the shortened list, which is mapped back to the full table:
    // with grades 1, 3 and 4 shown, index 2 picks position 3. The list is captured by copy, so the
    // mapping stays that of the menu shown even if the server day changes meanwhile.
    r.callFunc = [shown](int index) {
      if (index < 1 || static_cast<size_t>(index) > shown.size()) return;
      if (GuildController* g = ctrl()) g->onSelectstage(shown[static_cast<size_t>(index) - 1]);
    };
    TipController::instance().showGlobalSelectTip(r);
  });
  // An item moving between bag and warehouse changes two packages; each record redraws only the
  // side it belongs to.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& rec) {
    const int64_t p = rec.get("package_type").asInt();
    if (p == PT::PACKAGE_TYPE_NORMAL) updateBagList();
    if (p == PT::PACKAGE_TYPE_GUILD_STORAGE) update_guild_warehosue_list();
  });
  updateBagList();
  update_guild_warehosue_list();
  update_my_storageScr();
  onShow();
}

void guild_warehouse::onShow() {
  BaseView::onShow();
  GuildController* c = ctrl();
  if (!c) return;
  // Finds the grade set by the guild through its value. If no row has that value, the first grade
  // is shown. No chat line is wanted, because nothing has been changed here.
  int position = 1, i = 0;
  for (const Value& row : GuildController::gradeRows()) {
    ++i;
    if (row.get("value").asInt() == c->model().get_guild_set().item_zs_level) position = i;
  }
  showStage(position, false);
}

// Shows the grade at a position from 1. Those who may choose get the select button; the others get
// the sentence about the grade, and only when its value is above 0, since a value of 0 sets no
// limit to speak of. chatLine is for a real change of the setting.
void guild_warehouse::showStage(int position, bool chatLine) {
  GuildController* c = ctrl();
  const auto rows = GuildController::gradeRows();
  // The empty table must be caught before the clamp below, whose upper bound would otherwise be 0
  // and lie under its lower bound.
  if (!c || rows.empty()) return;
  const Value row = rows[static_cast<size_t>(std::clamp<int>(position, 1, static_cast<int>(rows.size()))) - 1];
  const std::string name(row.get("name").asView());
  const bool manager = c->get_can_select_stage();
  setVisible(*this, "s_stage_select", manager);
  setText(*this, "selectLevel", name);
  setText(*this, "setShowDes", fmt("%s以上装备精英及以上可兑换", name));
  setVisible(*this, "setShowDes", row.get("value").asInt() > 0 && !manager);
  if (chatLine) GuildController::addChatTips(fmt("精英及以上可兑换装备档次调整为%s", name));
}

// The list is filtered again together with the number, because the affordable filter depends on
// the points: at 300 points an item for 350 is left out, at 400 it appears.
void guild_warehouse::update_my_storageScr() {
  GuildController* c = ctrl();
  setText(*this, "s_my_storageScr", std::to_string(c ? c->getUserStorageSrc() : 0));
  update_guild_warehosue_list();
}

void guild_warehouse::updateBagList() {
  GuildController* c = ctrl();
  bag_ = c ? c->get_player_can_donate_equip() : std::vector<Value>{};
  // The row count follows the size of the bag, not the number of items, so free cells are drawn
  // too. It is rounded up: 42 cells at 5 to a row make 9 rows.
  redraw(listOf(*this, "s_my_bag_list"),
         static_cast<size_t>((GuildController::getPlayerBagGridNum() + kCells - 1) / kCells));
}

void guild_warehouse::update_guild_warehosue_list() {
  GuildController* c = ctrl();
  BagController* bag = BagController::instance();
  std::vector<Value> all;
  if (const auto* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_GUILD_STORAGE) : nullptr)
    for (const auto& [g, rec] : *grid) all.push_back(rec);
  // store_ must be complete before the redraw, since fillRow reads its cells from it.
  store_ = filterAndSort(std::move(all), affordable_, ownJob_, c ? c->getUserStorageSrc() : 0, MainPlayData::instance().job);
  redraw(listOf(*this, "s_warehouse_list"), static_cast<size_t>(GuildController::getWareHouseGridNum() / kCells));
}

// Fills one row of either list; bagSide chooses the records. Every cell is written in full, filled
// or empty, so nothing is left over when the lists change.
void guild_warehouse::fillRow(const qv::EventArgs& e, bool bagSide) {
  if (!e.item || e.index < 0) return;
  const std::vector<Value>& side = bagSide ? bag_ : store_;
  for (int n = 1; n <= kCells; ++n) {
    qv::Widget* cell = e.item->getChild("cell" + std::to_string(n));
    if (!cell) continue;
    // Cells are numbered through all rows: with 5 cells to a row, cell 3 of the row with index 2
    // shows record 12.
    const size_t i = static_cast<size_t>(e.index) * kCells + static_cast<size_t>(n) - 1;
    // Taken off before the empty case is handled, so a cell that has lost its item no longer
    // reacts to taps.
    unbindEvent(cell, "Clicked");
    qv::Widget* icon = cell->getChild("icon");
    qv::Widget* fusion = cell->getChild("is_krh");
    BagController* bag = BagController::instance();
    if (i >= side.size()) {
      if (icon) icon->setVisible(false);
      if (fusion) fusion->setVisible(false);
      BagController::clearItemState(cell);
      continue;
    }
    const Value rec = side[i];
    const int64_t type = rec.get("item_type").asInt();
    if (icon) {
      icon->setVisible(true);
      icon->setPicture(ConfigManager::getItemIcon(rec.get("item_type")));
    }
    if (fusion) fusion->setVisible(showsFusionMark(type, wornEquipment()));
    if (bag) bag->setItemState(type, cell, rec);
    // The record is captured by copy, as bag_ and store_ are replaced whenever items change.
    bindEvent(cell, "Clicked", [rec](BaseView& v, const qv::EventArgs&) { static_cast<guild_warehouse&>(v).tapRecord(rec); });
  }
}

std::vector<Value> guild_warehouse::wornEquipment() {
  std::vector<Value> out;
  BagController* bag = BagController::instance();
  if (const auto* grid = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr)
    for (const auto& [g, rec] : *grid) out.push_back(rec);
  return out;
}

// Marks an item that could be used to raise worn equipment: it must have a fusion row, and the
// player must wear the same item type with a merged level still below the top. Items that cannot
// be fused return early without a look at the equipment.
bool guild_warehouse::showsFusionMark(int64_t itemType, const std::vector<Value>& worn) {
  if (!ConfigManager::getConfig("EquipFusionData", Value(itemType)).isTable()) return false;
  return std::any_of(worn.begin(), worn.end(), [itemType](const Value& r) {
    return r.get("item_type").asInt() == itemType &&
           r.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL).asInt() < kFusionTop;
  });
}

// Tells single from double taps. The first tap keeps the record and starts a short delay; a second
// tap on the same record is merely counted, and onTapTimer decides once the delay is over.
void guild_warehouse::tapRecord(const Value& record) {
  const int64_t id = record.get("item_id").asInt();
  if (tapTimer_ != core::kNoTimer && id != tappedId_) {
    taps_ = 0;
    return;
  }
  ++taps_;
  if (taps_ == 1) {
    tappedId_ = id;
    tapped_ = record;
    tapTimer_ = core::TimerManager::instance().delayToTime([this](double) { onTapTimer(); }, BagConst::CLICK_DELAY_TIME);
  }
}

void guild_warehouse::onTapTimer() {
  tapTimer_ = core::kNoTimer;
  // The tap state is copied out and cleared before anything is sent or shown, so the next tap
  // starts a new count.
  const int taps = taps_;
  const Value rec = tapped_;
  taps_ = 0;
  tappedId_ = 0;
  tapped_ = Value();
  if (!rec.isTable()) return;
  const int64_t package = rec.get("package_type").asInt();
  // Exactly two taps move the item, and its package gives the direction: out of the bag into the
  // warehouse or the reverse. Any other count, or another package, ends in the item's tip. The
  // server takes a list of ids, hence the array of one.
  if (taps == 2 && package == PT::PACKAGE_TYPE_NORMAL)
    return send("guild_check_in", {Value::array({rec.get("item_id")})});
  if (taps == 2 && package == PT::PACKAGE_TYPE_GUILD_STORAGE)
    return send("guild_check_out", {Value::array({rec.get("item_id")})});
  showItemTip(rec.get("item_type").asInt());
}

// ---------------------------------------------------------------- skills

namespace {
Value skillRow(int64_t type, int64_t level) {
  return ConfigManager::getGuildSkillInfoByJob(type, level);
}
// Builds the attribute text in a single colour for name and value. With zero set, the attribute is
// named with a value of 0, which serves skills not learnt yet.
std::string attrText(int64_t attributeId, const std::string& colour, bool zero) {
  ConfigManager::AttributeDestOptions o;
  o.no_br = true;
  o.color1 = colour;
  o.color2 = colour;
  if (zero) o.noValue = Value(int64_t{0});
  return "<font align=center>" + ConfigManager::getAttributeDest(attributeId, o) + "</font>";
}
}  // namespace

void guild_skill::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* list = listOf(*this, "s_guild_skill_list"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<guild_skill&>(v).fillRow(e); });
  redraw(listOf(*this, "s_guild_skill_list"), static_cast<size_t>(GuildConst::GUILD_SKILL_NUM));
  update_skill_view();
}

// Redraws the rows in place by handing fillRow a hand-made event, which keeps the list's scroll
// position; rows the list gives no widget for are passed over. The total of all skills is put
// together afterwards.
void guild_skill::update_skill_view() {
  GuildController* c = ctrl();
  if (!c) return;
  if (auto* list = listOf(*this, "s_guild_skill_list"))
    for (int i = 0; i < list->getItemCount(); ++i)
      if (qv::Widget* row = list->getVisitItem(i)) {
        qv::EventArgs e;
        e.item = row;
        e.index = i;
        fillRow(e);
      }
  setText(*this, "s_my_donate_num", std::to_string(c->getUserGuildDonateNum()));
  std::string strip;
  for (int64_t t = 1; t <= GuildConst::GUILD_SKILL_NUM; ++t) {
    const int64_t level = c->get_skill_level(t).value_or(0);
    // There is nothing to read for level 0, so the row of level 1 supplies the attribute and
    // attrText shows it as 0.
    const Value row = skillRow(t, level > 0 ? level : 1);
    if (!row.isTable()) continue;
    if (!strip.empty()) strip += "<br/>";
    strip += attrText(row.get("attribute_id").asInt(), "#dfc471", level <= 0);
  }
  setText(*this, "s_attr_bg", strip);
}

void guild_skill::fillRow(const qv::EventArgs& e) {
  GuildController* c = ctrl();
  if (!c || !e.item || e.index < 0) return;
  const int64_t t = e.index + 1;
  const int64_t level = c->get_skill_level(t).value_or(0);
  const bool top = level >= GuildConst::GUILD_SKILL_MAX_LEVEL;
  // r is the next level's row, or the top level's own row once that is reached. With a top level
  // of 10, level 3 gives m 3 and row 4; level 10 gives m 9 and row 10, so the lookup never passes
  // the table's end.
  const int64_t m = std::min<int64_t>(GuildConst::GUILD_SKILL_MAX_LEVEL - 1, level);
  const Value r = skillRow(t, m + 1);
  e.item->setVisible(r.isTable());
  if (!r.isTable()) return;
  auto child = [&](const char* n) { return e.item->getChild(n); };
  if (qv::Widget* w = child("img_attr_bg")) w->setPicture("attr_" + std::to_string(t) + ".png");
  if (qv::Widget* w = child("skill_level")) w->setText("l" + std::to_string(level));
  if (qv::Widget* w = child("skill_icon"); w && r.get("icon").isString()) w->setPicture(std::string(r.get("icon").asView()));
  for (const char* n : {"next_label", "next_attr", "cost_donate"})
    if (qv::Widget* w = child(n)) w->setVisible(!top);
  qv::Widget* btn = child("btn_level_up");
  if (top) {
    if (qv::Widget* w = child("cur_attr")) w->setText(attrText(r.get("attribute_id").asInt(), "#0ac500", false));
    if (btn) {
      setWidgetEnabled(btn, false);
      btn->setGrey(true);
    }
    return;
  }
  if (btn) {
    setWidgetEnabled(btn, true);
    btn->setGrey(false);
    const int64_t type = r.get("type").asInt();
    // Rows are filled again after each change, so the old handler goes first; otherwise one tap
    // could ask for several levels.
    unbindEvent(btn, "Clicked");
    bindEvent(btn, "Clicked", [type](BaseView& v, const qv::EventArgs&) { static_cast<guild_skill&>(v).onLevelUp(type); });
  }
  const int64_t cost = r.get("req_offer").asInt();
  if (qv::Widget* w = child("cost_donate"))
    w->setText("<font align='center' color='#d4bb5e'>消耗贡献:" +
               colored(std::to_string(cost), c->getUserGuildDonateNum() >= cost) + "</font>");
  if (qv::Widget* w = child("next_attr")) w->setText(attrText(r.get("attribute_id").asInt(), "#b17742", false));
  // The present level's row, which may not exist at level 0; then the next level's attribute is
  // shown with a value of 0.
  const Value cur = skillRow(t, m);
  if (qv::Widget* w = child("cur_attr"))
    w->setText(cur.isTable() ? attrText(cur.get("attribute_id").asInt(), "#0ac500", false)
                             : attrText(r.get("attribute_id").asInt(), "#0ac500", true));
}

// Level and cost are read again at the tap instead of being taken from the drawn row, so the
// checks use current figures. The guild level is tested before the donation, and an unknown guild
// level counts as 0.
void guild_skill::onLevelUp(int64_t type) {
  GuildController* c = ctrl();
  if (!c) return;
  const int64_t level = c->get_skill_level(type).value_or(0);
  const Value r = skillRow(type, std::min<int64_t>(GuildConst::GUILD_SKILL_MAX_LEVEL - 1, level) + 1);
  if (!r.isTable()) return;
  const int64_t needLevel = r.get("req_guild_level").asInt();
  if (c->getGuildLevel().value_or(0) < needLevel) return tip("帮派等级需要" + std::to_string(needLevel));
  if (c->getUserGuildDonateNum() < r.get("req_offer").asInt()) return tip("当前贡献度不足");
  send("guild_skill_uplevel", {Value(type)});
}

// ---------------------------------------------------------------- red packets

int64_t guild_redpaper::amountCap() {
  // The total includes the bound part, so it is subtracted: 5000 with 1200 bound leaves 3800 to
  // give.
  const MainPlayData& me = MainPlayData::instance();
  return static_cast<int64_t>(me.getGold() - me.getBindGold());
}

std::string guild_redpaper::recordLine(const GuildRedRecord& r) {
  return esc(r.user_name) + (r.sent ? "发了" : "抢到了") + std::to_string(r.gold) + "元宝";
}

void guild_redpaper::ctor(const ViewOptions&) {
  GuildController* c = ctrl();
  // Read once when the view is made; onSharesEntered uses it as the upper limit for the number of
  // shares.
  memberNum_ = c ? c->getGuildMenberNum() : 0;
}

void guild_redpaper::active(const ViewArgs& args) {
  BaseView::active(args);
  if (qv::Widget* b = widget("s_qiangBtn")) core::NodeBindRedDot(31, b);
  onClick(*this, "s_qiangBtn", [](BaseView& v) { static_cast<guild_redpaper&>(v).onGrab(); });
  onClick(*this, "s_sendBtn", [](BaseView& v) { static_cast<guild_redpaper&>(v).onSend(); });
  onClick(*this, "btn_help", [](BaseView&) {
    TipController::instance().showTextTips(core::Common::lang(kHelpText));
  });
  for (const char* name : {"s_goldnum", "s_sendnum"}) {
    if (auto* e = dynamic_cast<qv::EditBox*>(widget(name))) {
      const bool gold = std::string(name) == "s_goldnum";
      // The entry is checked when the keyboard closes and not at each character, so a half-typed
      // number is not corrected under the player's fingers.
      bindEvent(e, "DetachWithIme", [gold](BaseView& v, const qv::EventArgs&) {
        auto& self = static_cast<guild_redpaper&>(v);
        gold ? self.onAmountEntered() : self.onSharesEntered();
      });
    }
  }
  setText(*this, "s_goldnum", std::to_string(send_gold_num_));
  setText(*this, "s_sendnum", std::to_string(send_num_));
  addGlobalEventHandler(core::Event::GuildRedpaperInfoChange, [this](const Value&) {
    pick();
    if (curInfo_) return draw();
    for (int i = 1; i <= 4; ++i) setVisible(*this, "s_sendlab" + std::to_string(i), false);
    setVisible(*this, "loot_all_img", true);
  });
  addGlobalEventHandler(core::Event::Record_Data_Change, [this](const Value& rec) {
    const int64_t type = rec.get("type").asInt();
    namespace RT = GameConsts::RECORD_TYPE;
    if (type != RT::RECORD_TYPE_SEND_GUILD_RED && type != RT::RECORD_TYPE_TAKE_GUILD_RED) return;
    addRecordLine({type == RT::RECORD_TYPE_SEND_GUILD_RED, std::string(rec.get("user_name").asView()),
                   rec.get("data").get(1).asInt()});
  });
  // The request goes out first and the page is drawn from what is already known; the handler bound
  // above draws again when the packets change.
  GuildController::requieRedpaperInfo();
  pick();
  if (curInfo_) {
    draw();
  } else {
    for (int i = 1; i <= 4; ++i) setVisible(*this, "s_sendlab" + std::to_string(i), false);
    setVisible(*this, "loot_all_img", true);
    if (qv::Widget* b = widget("s_qiangBtn")) setWidgetEnabled(b, false);
  }
  if (auto* list = listOf(*this, "s_listview")) {
    list->removeAllItems();
    // The kept records are added without trimming. Each goes in at the top, so the last of them
    // ends up first.
    if (GuildController* c = ctrl())
      for (const GuildRedRecord& r : c->getRedpaperRecord()) addRecordLine(r, false);
  }
}

// Picks the packet with the smallest id and copies it into curInfo_. Being a copy, it can be reset
// by tick without touching the controller's store, and it stays valid when the packet is removed
// there. With no packet both fields are empty.
void guild_redpaper::pick() {
  GuildController* c = ctrl();
  minRedpaperId_ = c ? c->getMinRedpaperId() : std::nullopt;
  const GuildRedPaper* p = c && minRedpaperId_ ? c->getRedpaperInfo(*minRedpaperId_) : nullptr;
  curInfo_ = p ? std::optional<GuildRedPaper>(*p) : std::nullopt;
}

void guild_redpaper::draw() {
  if (curInfo_) {
    const double left = static_cast<double>(curInfo_->timeout) - now();
    setText(*this, "s_sendlab1", esc(curInfo_->username) + "的红包");
    setText(*this, "s_sendlab2", "剩余元宝：" + std::to_string(curInfo_->remain_gold));
    setText(*this, "s_sendlab3",
            "剩余数量：" + std::to_string(curInfo_->remain_num) + "/" + std::to_string(curInfo_->total_num));
    if (left > 0) setText(*this, "s_sendlab4", "剩余时间：" + core::Time::getHMSByTime(left));
    for (int i = 1; i <= 4; ++i) setVisible(*this, "s_sendlab" + std::to_string(i), true);
    setVisible(*this, "loot_all_img", false);
  }
  // One timer serves all packets. It is started only when none runs, since draw is called for each
  // change and several timers would tick at once.
  if (timerId_ == core::kNoTimer) timerId_ = setTimer(1.0, [](BaseView& v, double) { static_cast<guild_redpaper&>(v).tick(); });
  if (qv::Widget* b = widget("s_qiangBtn")) setWidgetEnabled(b, curInfo_.has_value());
}

// Runs each second while the timer lives. With time left it only renews the countdown. At the
// timeout it drops the copy, and the tick after that clears the labels, removes the packet and
// picks the next. So a packet with 0.4 seconds left is dropped one tick later and replaced two
// ticks later.
void guild_redpaper::tick() {
  if (curInfo_) {
    const double left = static_cast<double>(curInfo_->timeout) - now();
    if (left > 0) setText(*this, "s_sendlab4", "剩余时间:" + core::Time::getHMSByTime(left));
    else curInfo_.reset();
    return;
  }
  for (int i = 1; i <= 4; ++i) setVisible(*this, "s_sendlab" + std::to_string(i), false);
  setVisible(*this, "loot_all_img", true);
  // Must come before pick, which would otherwise find the same expired packet as the smallest id
  // again.
  if (GuildController* c = ctrl(); c && minRedpaperId_) c->removeRedpaperById(*minRedpaperId_);
  pick();
  if (curInfo_) return draw();
  // With no packet left the timer ends; setting it back to kNoTimer lets draw start a new one
  // later.
  if (timerId_ != core::kNoTimer) killTimer(timerId_);
  timerId_ = core::kNoTimer;
  if (qv::Widget* b = widget("s_qiangBtn")) setWidgetEnabled(b, false);
}

void guild_redpaper::onGrab() {
  if (!minRedpaperId_) return;
  send("guild_get_redpaper", {Value(*minRedpaperId_)});
  // The grab effect plays once on the page's own node and goes when it ends.
  core::EffectShows::addEffect3(widget("left"), kGrabEffect, 60, 25, false, nullptr, true);
}

namespace {
// A whole number typed into an entry; none for anything else (signs, fractions, overlong digits).
std::optional<int64_t> wholeNumber(const std::string& s) {
  // Nine digits at most, so the value stays under a billion and cannot overflow. Leading zeros are
  // allowed: 007 gives 7.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int64_t v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
  }
  return v;
}
}  // namespace

void guild_redpaper::onAmountEntered() {
  qv::Widget* e = widget("s_goldnum");
  if (!e) return;
  const std::string text = e->getText();
  // An emptied entry means the default of 1000, which is still capped. With 600 unbound ingots an
  // empty entry becomes 600, 250 stays 250, and 2k becomes 0.
  const auto v = text.empty() ? std::optional<int64_t>(1000) : wholeNumber(text);
  if (!v) {
    send_gold_num_ = 0;
    e->setText("0");
    return;
  }
  // Only unbound ingots can be given, so they alone cap the amount.
  send_gold_num_ = std::min(*v, amountCap());
  e->setText(std::to_string(send_gold_num_));
}

void guild_redpaper::onSharesEntered() {
  qv::Widget* e = widget("s_sendnum");
  if (!e) return;
  const std::string text = e->getText();
  const auto v = text.empty() ? std::optional<int64_t>(1) : wholeNumber(text);
  if (!v || *v < 1) {
    send_num_ = 1;
    e->setText("1");
    return;
  }
  // No more shares than members, but at least one even if the member number is 0: with 30 members,
  // 50 becomes 30.
  send_num_ = std::min(*v, std::max<int64_t>(1, memberNum_));
  e->setText(std::to_string(send_num_));
}

// Reads both entries again instead of the stored numbers, so what is sent is what the page shows.
void guild_redpaper::onSend() {
  qv::Widget* g = widget("s_goldnum");
  qv::Widget* n = widget("s_sendnum");
  const auto gold = g ? wholeNumber(g->getText()) : std::nullopt;
  const auto num = n ? wholeNumber(n->getText()) : std::nullopt;
  if (!gold || !num || *num < 1) return tip("请输入正确的数字");
  // Comes before the minimum is enforced, so a player who cannot afford the smallest packet is
  // told so and the entry is not raised to a sum out of reach.
  if (amountCap() < GuildConst::RedPaperMinGoldNum) return tip("元宝不足");
  if (*gold < GuildConst::RedPaperMinGoldNum) {
    // The entry is raised to the minimum but nothing is sent; the player sees the new amount and
    // has to press again.
    send_gold_num_ = GuildConst::RedPaperMinGoldNum;
    if (g) g->setText(std::to_string(send_gold_num_));
    return tip("不能少于100元宝");
  }
  if (*gold > amountCap()) return tip("元宝不足");
  send("guild_send_redpaper", {Value(*gold), Value(*num)});
}

void guild_redpaper::addRecordLine(const GuildRedRecord& r, bool trim) {
  auto* list = listOf(*this, "s_listview");
  qv::Widget* tpl = widget("recorditem");
  if (!list || !tpl) return;
  // Drops rows from the bottom, where the oldest stand, until there is room for one more; the new
  // row then goes in at the top.
  while (trim && static_cast<int64_t>(list->getItems().size()) >= GuildConst::RedPaperRecordNum)
    list->removeItem(static_cast<int>(list->getItems().size()) - 1);
  qv::Widget* row = tpl->clone("record");
  row->setVisible(true);
  if (qv::Widget* lab = row->getChild("lab")) lab->setText(recordLine(r));
  list->insertCustomItem(row, 0);
}

}  // namespace game
