/*
 * Draws three pages of the character feature from the game's controllers: the character sheet, the
 * reincarnation page and the aptitude pop-up. Opening or re-showing a page runs its full redraw,
 * and global events for player data, items and skills afterwards redraw the parts they touch. The
 * sheet keeps a page type and, after the second merge, a god-gear sub-page; the draw methods read
 * both to decide which cells show, so the two must be set before drawing. Cell taps are counted
 * over a short window before they become a tip or a take-off. The other two pages compare the
 * level last drawn with the new one to decide when to play an effect, and send their requests to
 * the server without changing the level themselves.
 */
#include "qvgame/shenlu/ShenluController.h"
#include "qvgame/role/view/RolePages.h"

#include "qvgame/global/model/constData/killerConst.h"

#include <algorithm>
#include <cmath>

#include "config/AttributeConsts.h"
#include "config/AttributeText.h"
#include "config/CombatPower.h"
#include "config/ItemData.h"
#include "config/MagicData.h"
#include "config/MessageGrowthData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/uiutil/SlotPlaceholder.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "core/net/Network.h"
#include "core/uiutil/EffectShows.h"
#include "platform/qv/Actions.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/killer/killerController.h"
#include "qvgame/killer/view/killerGift3.h"
#include "qvgame/legendSkill/LegendSkillController.h"
#include "qvgame/LegendEquip/LegendEquipController.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/ride/rideController.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/wing/WingController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/tip/TipController.h"

namespace game {

// The view name given here has to equal the filename in the matching UI entry below, and the UI
// entry's own name is what open and close calls use, as the sheet's aptitude button does with
// role_zizhi.
CLIENT_REGISTER_VIEW("qvgame.role.view.RoleView", RoleView);
CLIENT_REGISTER_VIEW("qvgame.role.view.role_zhuansheng", role_zhuansheng);
CLIENT_REGISTER_VIEW("qvgame.role.view.role_zizhi", role_zizhi);
CLIENT_REGISTER_UI("RoleView", {.filename = "qvgame.role.view.RoleView", .ctrl = "RoleController"});
CLIENT_REGISTER_UI("role_zhuansheng", {.filename = "qvgame.role.view.role_zhuansheng", .ctrl = "RoleController"});
// Over the character window and its pages, whose orders follow the window's.
CLIENT_REGISTER_UI("role_zizhi", {.filename = "qvgame.role.view.role_zizhi", .ctrl = "RoleController",
                                  .order = core::UI_ORDER_FRAME_CHILD});

namespace {

// The first value of a row of two pairs: its width and its gap to the second name.
constexpr float kTwoColumnValueWidth = 80;
constexpr float kColumnGap = 5;
using core::Value;
using namespace RoleConsts;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
std::string num(int64_t v) { return std::to_string(v); }
std::string fill(const std::string& pattern, const std::vector<std::string>& texts) {
  return core::utility::fillPlaceholders(pattern, texts);
}
// The aptitude page: ten level points, the glow on a lit point and the
// burst of a new level, and the glow's flight time.
constexpr int64_t kZiZhiPoints = 10;
constexpr int64_t kPointGlow = 99906, kLevelBurst = 99902;
constexpr int64_t kProBg1 = 99904, kProBg2 = 99905, kTurntable = 99903, kZiZhiDesc = 70;
constexpr double kFlightSeconds = 0.8;
// The dragon seals' feature: their plus buttons lead somewhere only while it is open.
constexpr int64_t kLongYinSys = 11700;
// The supreme suit's skill and the glow of its icon while the suit is complete.
constexpr int64_t kSupremeSkill = 1000900, kSupremeGlow = 79864, kKillGodEffect = 100006001;
// The potion that washes PK points off, and where a missing official seal is earned.
constexpr int64_t kPkWashPotion = 5023017;
constexpr const char* kSealLink = "@use,3,900,1";
// A key missing from the attribute table gives an empty name. The update handlers compare the
// result with literal names, so a change of an unknown attribute matches none of them and is
// passed over.
std::string attrName(int64_t key) {
  auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(key));
  return it == AttributeConsts::ATTR_DATA_LIST.end() ? "" : it->second;
}
}  // namespace

// The concrete page's updateAll runs from here, so a page that adds its own active must set its
// state and flags before calling this one. RoleView::active does that and calls it near its end.
void RolePage::active(const ViewArgs& args) {
  BaseView::active(args);
  updateAll();
}

// A page that is shown again is redrawn in full from the current data. updateAll therefore runs
// repeatedly on the same widgets, and whatever it adds, such as looping effects or list rows, has
// to be guarded against piling up.
void RolePage::onShow() {
  BaseView::onShow();
  updateAll();
}

// A widget that the layout lacks is passed over, so callers may set texts without checking that
// the field exists.
void RolePage::setText(const std::string& name, const std::string& text) {
  if (qv::Widget* w = widget(name)) w->setText(text);
}

// ---------------------------------------------------------------- the own sheet

namespace {
// A suit button's skin id: 1 hot-blood, 2 legend, 3 war outfit, 5 supreme hot-blood.
void openSuit(int64_t id) {
  LegendEquipController* c = LegendEquipController::instance();
  if (!c) return;
  switch (id) {
    case 1: return c->showReXueEquipSuit();
    case 2: return c->showLegendEquipSuit();
    case 3: return c->showTLZZEquipSuit();
    // Id 4 is the slaughter suit, whose pop-up belongs to killerController rather than to the
    // controller fetched above. An id outside 1 to 5 opens nothing.
    case 4: return killerController::showKillerEquipSuit();
    case 5: return c->showMoShenEquipSuit();
    default: return;
  }
}
}  // namespace

void RoleView::active(const ViewArgs& args) {
  // The second-merge stage and the holy page's opening are read once here and hold until the sheet
  // is activated again, so a change of either while the sheet is open does not move its pages. The
  // killer page differs: its opening is looked up at each page switch.
  secondMerge_ = RoleController::checkSecondStage();
  holyOpen_ = TransportUtil::instance().is_open_sys(Value(RoleConsts::HolyPageSys));
  pageType_ = RoleConsts::PAGE_NORMAL;
  moreTarget_ = RoleConsts::SheetMoreStart;
  // Zero means that no god-gear sub-page is chosen. It stays zero before the second merge, because
  // selectSubPage refuses then, and drawFigure counts on it: its test for sub-pages up to 2 lets
  // the undivided legend page show the figure.
  subPage_ = 0;
  bindEvent(widget("btn_attr_more"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).onShowMore(); });
  bindEvent(widget("tipsBtn"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(61)); });
  bindEvent(widget("tipbtn"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(177)); });
  holyShown_ = true;
  for (const char* b : {"supreme_btn", "sz_supreme_btn", "ygsz_supreme_btn"})
    bindEvent(widget(b), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).switchPage(); });
  // The number is captured by value, so each button keeps its own k after the loop has ended.
  for (int k = 1; k <= 5; ++k)
    bindEvent(widget("sbtn_" + num(k)), "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).selectSubPage(k); });
  bindEvent(widget("backToSH"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).toggleHoly(); });
  bindEvent(widget("item_dfzs"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).showSupremeSkill(); });
  bindEvent(widget("btn_zizhi"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("role_zizhi"); });
  // The growth guide, in place of the character window, while its feature is open.
  bindEvent(widget("btn_bianqiang"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (!TransportUtil::instance().is_open_sys(Value(int64_t{2400}), true)) return;
    core::UI::instance().close("RoleBaseView");
    core::UI::instance().open("chengzhangbaodian");
  });
  bindEvent(widget("btn_shenzhuang"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("LegendEquipBaseView"); });
  // The war outfit converts the worn pieces the sheet shows.
  bindEvent(widget("btn_zhanzhuang"), "Clicked", [](BaseView&, const qv::EventArgs&) { LegendEquipController::openWarOutfit(); });
  core::NodeBindRedDot(LegendEquipController::kWarOutfitBadge, widget("btn_zhanzhuang"));
  // The holy equipment window, while its feature is open.
  bindEvent(widget("btn_shengzhuang"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (TransportUtil::instance().is_open_sys(Value(int64_t{14500}), true)) core::UI::instance().open("ShengZhuangBaseView");
  });
  // The star lodge window, while its feature is open (its badge is the
  // character window's lodge tab's).
  bindEvent(widget("btn_xingxiu"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    if (TransportUtil::instance().is_open_sys(Value(int64_t{11500}), true)) core::UI::instance().open("XingXiuBaseView");
  });
  bindEvent(widget("getBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).onPkWash(); });
  bindEvent(widget("guanyin"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).onSealTap(); });
  if (qv::Widget* get = widget("guanyin") ? widget("guanyin")->getChild("get") : nullptr)
    bindEvent(get->getChild("addShenJian"), "Clicked", [](BaseView&, const qv::EventArgs&) {
      TransportUtil::instance().split_event_by_str(kSealLink);
    });
  for (int k = 1; k <= 5; ++k)
    bindEvent(widget("treasure_" + num(k)), "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<RoleView&>(v).onTreasureTap(k); });
  // The suit buttons open the suit pop-up their skin id names.
  for (const char* b : {"rexueSuit", "sz_rexueSuit", "legendSuit", "tulongSuit", "killersuit"})
    if (qv::Widget* w = widget(b)) {
      // The id comes from the layout's parameter and is fixed at binding time. The handler holds
      // the number and not the widget, so changing the parameter afterwards has no effect until
      // the sheet is activated again.
      const int64_t id = w->getIntParam("id");
      bindEvent(w, "Clicked", [id](BaseView&, const qv::EventArgs&) { openSuit(id); });
    }
  bindEvent(widget("btn_zhuanzhi"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("ChangeJobBaseView"); });
  // The killer page's slaughter talent and the kill-god figure.
  bindEvent(widget("killerGift"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("killerGift2"); });
  if (qv::Widget* gift = widget("killerGift")) core::EffectShows::addEffect2(gift->getChild("giftIcon"), 79900);
  if (qv::Widget* figure = widget("killerImg"))
    if (engine::Node* n = core::EffectShows::addEffect2(figure, 100006001, 0, -100).first) n->setScale(0.8f);
  // The talent badge is the legend-skill window's talent tab's.
  bindEvent(widget("btn_tianfu"), "Clicked", [](BaseView&, const qv::EventArgs&) { core::UI::instance().open("LegendSkillBaseView", nullptr, {core::Value(int64_t{2})}); });
  // The sheet's looping effects: the combat power's backdrop, the growth guide and the page switches.
  if (!looped_) {
    // The flag is set on the first activation, so activating the same view again does not stack a
    // second copy of these looping effects on the widgets.
    looped_ = true;
    if (qv::Widget* w = widget("fightBG")) core::EffectShows::addEffect2(w, 79989, 0, 48);
    if (qv::Widget* w = widget("btn_bianqiang")) core::EffectShows::addEffect2(w, 79990);
    for (const char* b : {"supreme_btn", "sz_supreme_btn", "ygsz_supreme_btn"})
      if (qv::Widget* w = widget(b)) core::EffectShows::addEffect2(w, 79988);
  }
  // The figure stands on the sheet's own backdrop.
  if (qv::Widget* bg = widget("img18")) bg->setPicture("ui/jpg/rwbj.png");
  // The full redraw comes after the page state and bindings above because applyPage reads the page
  // type, the sub-page and the merge and holy flags.
  RolePage::active(args);
  // The revive bar comes last: its immediate first tick checks the page type and writes into the
  // revive ring's cell.
  refreshReviveBar();
}

// Both timers are removed before the base class closes. Their callbacks hold weak references,
// which protects against a destroyed view but not against one that is closed and still alive;
// removing the timers covers that case, and resetting the ids keeps a later call from removing
// them twice.
void RoleView::close() {
  if (tapTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(tapTimer_);
  if (reviveTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(reviveTimer_);
  tapTimer_ = reviveTimer_ = core::kNoTimer;
  RolePage::close();
}

void RoleView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // A combat-power change only redraws the header.
    drawHeader();
    // The header has been redrawn by now, whichever attribute changed. A combat-power change stops
    // there, sparing the whole attribute list; a PK change redraws the list and the PK number as
    // well.
    const int64_t key = e.get("key").asInt();
    if (key != AttributeConsts::_ROLEATTRIB_COMBAT_POWER) drawAttributes();
    if (key == AttributeConsts::_ROLEATTRIB_PK) drawPk();
  });
  // Starting or ending the revive ring's cooldown arrives as a change of its skill, and the bar's
  // timer is then rebuilt or dropped to match.
  addGlobalEventHandler(core::Event::SkillInfoChange, [this](const Value& e) {
    if (e.get("magic_type").asInt() == SkillConsts::MAGIC_REBORN) refreshReviveBar();
  });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& e) {
    const int64_t pkg = e.get("package_type").asInt();
    if (pkg == PT::PACKAGE_TYPE_EQUIP_NORMAL || pkg == PT::PACKEGE_TYPE_lEGEND_EQUIP || pkg == PT::PACKEGE_TYPE_SARMA_EQUIP) {
      drawGear();
      drawSeal();
      drawExtra();
      drawLegend();
      // A sub-page above 0 exists only after the second merge. The call costs little on other
      // pages, since drawSubPage returns at once unless the legend page is showing.
      if (subPage_ > 0) drawSubPage();
      if (pkg != PT::PACKEGE_TYPE_SARMA_EQUIP) drawFigure();
    } else if (pkg == PT::PACKEGE_TYPE_MASSACRE_EQUIP || pkg == PT::PACKAGE_TYPE_DRAGON_STAMP) {
      // This draws the separate killer page and returns at once when another page is showing.
      // After the second merge the same pieces appear on sub-page 5, which the last check of this
      // branch covers.
      drawKiller();
      // The talent is lit while all ten slaughter pieces are worn.
      if (qv::Widget* gift = widget("killerGift"))
        if (qv::Widget* icon = gift->getChild("giftIcon")) icon->setGrey(BagController::getKillerSuitNum(1) < 10);
      if (subPage_ == 5) drawSubPage();
    }
  });
  addGlobalEventHandler(core::Event::MainPlayerNameChange, [this](const Value&) { drawHeader(); });
}

// Besides drawing, applyPage sets the sub-page back to 1 after the second merge, so a full redraw
// also returns the player to the first god-gear sub-page. Handlers that should keep the current
// sub-page call the single draw methods instead.
void RoleView::updateAll() {
  drawHeader();
  drawPk();
  drawAttributes();
  applyPage();
  updateSkillPower();
}

void RoleView::updateSkillPower() {
  RoleController* c = ctrl();
  if (!c) return;
  setText("s_skillFight", "技能战力：" + num(c->getSkillFight()));
  // Ready when a broken-through skill's awakening is paid for, or when a
  // job change opened an awakening of the legend skills.
  const LegendSkillController* legend = LegendSkillController::instance();
  show("s_awakenRed", c->updateSkillAwakenData().has_value() || (legend && legend->checkRedAwaken()));
}

void RoleView::drawHeader() {
  // The guild (with the royal mark of the castle's guild), profession and advancement stage.
  SceneController* scene = SceneController::instance();
  if (const std::shared_ptr<MainPlayerVo> vo = scene ? scene->getMainPlayerVo() : nullptr) {
    const std::string guild = vo->getGuildName();
    if (!guild.empty()) setText("s_guild", guild);
  }
  setText("s_job", RoleConsts::PROF_NAME(me().job));
  if (qv::Widget* stage = widget("zzName")) stage->setPicture(RoleConsts::advancementPicture(me().job, me().getTheTurnpostTimes()));
  const int64_t metem = me().getmetemLevel();
  // The reincarnation count is written only when there is one: 2 reincarnations at level 80 read
  // "2转80级", and none at level 35 reads "35级".
  setText("s_level", metem > 0 ? fill("%s转%s级", {num(metem), num(me().getLevel())}) : fill("%s级", {num(me().getLevel())}));
  setText("s_name", me().playerName.isString() ? me().playerName.asString() : "");
  setText("s_fight", "战力：" + num(me().getFight()));
}

namespace {
// An attribute as the sheet reads it: the character record's value, else
// the player's field of that name, else 0.
double sheetAttr(const std::string& name) {
  if (name.empty()) return 0;
  // The test is whether the record has the attribute, not whether its value is above 0. A recorded
  // 0 is therefore returned as it is and does not fall through to the player's field.
  if (RoleController* c = RoleController::instance())
    if (const auto v = c->getAttrValue(name)) return *v;
  const Value field = me().attr(name);
  return field.isNumber() ? field.asNumber() : 0;
}
std::string whole(double v) { return num(static_cast<int64_t>(std::llround(v))); }
// A percentage attribute is kept in hundredths: 1234 shows as 12.34%.
std::string percent(double v) {
  // Integer and fraction are split after rounding, and trailing zeros are dropped: 1250 gives
  // "12.5%", 1205 gives "12.05%" and 1200 gives "12%". Division truncates toward zero, so -50 has
  // an integer part of 0 and loses its sign; the check on h below puts it back and gives "-0.5%",
  // while -150 already reads "-1.5%".
  const int64_t h = static_cast<int64_t>(std::llround(v));
  std::string text = num(h / 100);
  const int64_t frac = std::llabs(h % 100);
  if (frac != 0) text += frac % 10 == 0 ? "." + num(frac / 10) : (frac < 10 ? ".0" : ".") + num(frac);
  if (h < 0 && h / 100 == 0) text = "-" + text;
  return text + "%";
}
// Whether an attribute reads as a percentage depends on its name being in the static percent list,
// not on the size of its value.
std::string attrText(const std::string& name) {
  const double v = sheetAttr(name);
  return AttributeConsts::has(AttributeConsts::StaticAttrPercent, name) ? percent(v) : whole(v);
}
}  // namespace

std::pair<std::string, std::string> RoleView::attributeTexts(size_t index) {
  // A row of kind 2 gives two independent attributes. Another row gives one text, with its maximum
  // appended when it names one: the first three rows are pools and read like "300/500", later ones
  // are ranges and read like "10-25". An index past the table gives two empty texts.
  const auto& rows = RoleConsts::SHEET_ROWS();
  if (index >= rows.size()) return {};
  const RoleConsts::SheetRow& r = rows[index];
  if (r.kind == 2) return {attrText(r.attr), attrText(r.attr2)};
  std::string value = attrText(r.attr);
  if (*r.max) value += (index < 3 ? "/" : "-") + whole(sheetAttr(r.max));
  return {value, ""};
}

int RoleView::nextMoreTarget(int target) {
  // The target moves on by the step, stops at the last row when fewer remain, and then wraps to
  // the top. Taking 30 rows and a step of 8 as an illustration: from 16 there are 14 left, so 24;
  // from 24 there are 6 left, so 29, the last index; from 29 back to 0.
  const int last = static_cast<int>(RoleConsts::SHEET_ROWS().size()) - 1;
  if (target >= last) return 0;
  const int left = last + 1 - target;
  return left > RoleConsts::SheetMoreStep ? target + RoleConsts::SheetMoreStep : target + left - 1;
}

void RoleView::onShowMore() {
  // The position is remembered here rather than read from the list, so scrolling by hand does not
  // change where the next press goes.
  moreTarget_ = nextMoreTarget(moreTarget_);
  if (auto* list = dynamic_cast<qv::ListView*>(widget("attrList"))) list->scrollToIndex(moreTarget_, 0.3f);
}

void RoleView::drawAttributes() {
  auto* list = dynamic_cast<qv::ListView*>(widget("attrList"));
  if (!list) return;
  qv::Widget* templ = list->getItemTemplate();
  const auto& rows = RoleConsts::SHEET_ROWS();
  // Rows are cloned from the template when their number differs from the table's; later calls
  // refill the rows that exist. The redraw runs on nearly all attribute updates, so rebuilding
  // each time would be costly and would disturb the scroll position.
  if (templ && list->getItems().size() != rows.size()) {
    list->removeAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
      qv::Widget* item = templ->clone("attr" + std::to_string(i + 1));
      item->setVisible(true);
      list->pushBackCustomItem(item);
    }
  }
  // The rows are fetched after the possible rebuild. Without a template the list may hold fewer
  // rows than the table, which is why the loop below is bounded by both sizes.
  const std::vector<qv::Widget*> items = list->getItems();
  for (size_t i = 0; i < rows.size() && i < items.size(); ++i) {
    const RoleConsts::SheetRow& r = rows[i];
    qv::Widget* item = items[i];
    const auto [value, value2] = attributeTexts(i);
    const bool two = r.kind == 2;
    // The fourth row's label depends on the player's profession; the others take theirs from the
    // table.
    if (qv::Widget* n = item->getChild("name")) n->setText(i == 3 ? RoleConsts::ATTACK_LABEL(me().jobValue.asInt()) : r.label);
    if (qv::Widget* v = item->getChild("value")) {
      v->setText(value);
      // A row of two pairs keeps its first value in the left half, clear of
      // the second name; a row of one pair gives its value the whole right half.
      qv::Widget* shape = templ ? templ->getChild("value") : nullptr;
      qv::Widget* second = item->getChild("name2");
      if (two && second) {
        // The value's box runs from its own left edge to the gap before the second name, and is
        // widened leftwards if that leaves less than 80. With a left edge at 100 and the second
        // name at 170, right is 165 and start becomes 85; with the name at 200, start stays 100
        // and the width is 95. Repeating this on its own result changes nothing, so redraws do not
        // make the box creep.
        const float left = v->getPosition().x - v->getSize().width * v->getAnchorPoint().x;
        const float right = second->getPosition().x - second->getSize().width * second->getAnchorPoint().x - kColumnGap;
        const float start = std::min(left, right - kTwoColumnValueWidth);
        v->setSize(right - start, v->getSize().height);
        v->setPosition(engine::Vec2(start + (right - start) * v->getAnchorPoint().x, v->getPosition().y));
      } else if (shape) {
        // A row of one pair takes its size and place from the template rather than from its
        // present state, so it comes out the same after any number of redraws.
        v->setSize(shape->getSize().width, shape->getSize().height);
        v->setPosition(shape->getPosition());
      }
    }
    if (qv::Widget* n2 = item->getChild("name2")) {
      n2->setVisible(two);
      n2->setText(r.label2);
    }
    if (qv::Widget* v2 = item->getChild("value2")) {
      v2->setVisible(two);
      v2->setText(value2);
    }
    // The three pools draw their value against their maximum.
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(item->getChild("bar"))) {
      bar->setVisible(*r.bar != 0);
      if (*r.bar) {
        // A maximum of 0 or less gets a range of 1 and caps the value at 0, so a pool not yet
        // known stands empty instead of full. Otherwise the value is capped at the maximum.
        const double max = sheetAttr(r.max);
        bar->setBarPicture(r.bar);
        bar->setMaxValue(max > 0 ? max : 1);
        bar->setValue(std::min(sheetAttr(r.attr), max > 0 ? max : 0.0));
      }
    }
  }
}

void RoleView::show(const std::string& name, bool on) {
  if (qv::Widget* w = widget(name)) w->setVisible(on);
}

// ---------------------------------------------------------------- page switch

int RoleView::nextPageType(int from, bool holyOpen, bool secondMerge, bool killerOpen) {
  // The cycle runs normal, legend, holy, killer and back to normal, leaving out what is not
  // available. After the second merge the killer page drops out because sub-page 5 of the legend
  // page shows its pieces. With the holy page closed and the second merge reached, the button just
  // alternates between normal and legend. An unknown page also leads back to normal.
  switch (from) {
    case PAGE_NORMAL: return PAGE_LEGEND;
    case PAGE_LEGEND:
      if (holyOpen) return PAGE_HOLY;
      return !secondMerge && killerOpen ? PAGE_KILLER : PAGE_NORMAL;
    case PAGE_HOLY: return !secondMerge && killerOpen ? PAGE_KILLER : PAGE_NORMAL;
    default: return PAGE_NORMAL;
  }
}

void RoleView::switchPage() {
  pageType_ = nextPageType(pageType_, holyOpen_, secondMerge_,
                            TransportUtil::instance().is_open_sys(Value(RoleConsts::KillerPageSys)));
  // The controller is told the new page type before the redraw, so code that asks it while the
  // page is being applied gets the page now showing.
  if (RoleController* c = ctrl()) c->setGetTheEquipShowType(pageType_);
  applyPage();
}

// Applies the current page type to the whole sheet: first which buttons and layers are visible,
// then the contents of the cells. It reads the page type and does not change it, so it can be
// called again for a plain refresh.
void RoleView::applyPage() {
  using namespace RoleConsts;
  // The last choice covers both the killer and the holy page; the loop below then gives the holy
  // page its own label on supreme_btn.
  const char* label = pageType_ == PAGE_NORMAL ? "a_zhan_zi.png" : pageType_ == PAGE_LEGEND ? "a_god_zi.png" : "killtxt.png";
  // The loop variable is a std::string and not a character pointer so that the comparison with
  // "supreme_btn" below compares the text and not the addresses.
  for (const std::string b : {"supreme_btn", "sz_supreme_btn"})
    if (qv::Widget* w = widget(b))
      if (qv::Widget* l = w->getChild("change_lab"))
        l->setPicture(pageType_ == PAGE_HOLY && b == "supreme_btn" ? "a_ygsz_zi.png" : label);
  // The two switch buttons replace each other: sz_supreme_btn stands in on the legend page after
  // the second merge, and supreme_btn serves in the remaining cases.
  show("supreme_btn", !secondMerge_ || pageType_ != PAGE_LEGEND);
  show("sz_supreme_btn", secondMerge_ && pageType_ == PAGE_LEGEND);
  show("ygsz_supreme_btn", holyOpen_ && pageType_ == PAGE_HOLY);
  show("tulongSuit", pageType_ == PAGE_NORMAL);
  showSuitButtons();
  for (int64_t g = 1; g <= 10; ++g) show("equip_" + num(g), pageType_ == PAGE_NORMAL);
  show("guanyin", pageType_ == PAGE_NORMAL);
  show("treasureRow", pageType_ == PAGE_NORMAL || pageType_ == PAGE_HOLY);
  // Legend cells decide their own visibility: worn pieces of some positions show on every page.
  show("legendLayer", true);
  show("killerLayer", pageType_ == PAGE_KILLER);
  show("secondlayer", secondMerge_ && pageType_ == PAGE_LEGEND);
  show("thirdlayer", pageType_ == PAGE_HOLY);
  drawGear();
  drawSeal();
  drawTreasure();
  drawExtra();
  drawLegend();
  drawKiller();
  // The draws above still used the previous sub-page number. Selecting sub-page 1 sets it and then
  // redraws the suit buttons, the extra cells, the legend cells and the figure, so this has to
  // come after them. It runs on the other pages too, where it hides the sub-page layers.
  if (secondMerge_) selectSubPage(1);
  if (pageType_ == PAGE_HOLY) drawHoly();
  if (!secondMerge_) drawFigure();  // the sub-page draws it otherwise
}

// The legend and hot-blood suits, the supreme hot-blood suit and the
// slaughter suit with its talent: by page type and, after the second merge,
// by god-gear sub-page.
void RoleView::showSuitButtons() {
  using namespace RoleConsts;
  const bool legend = pageType_ == PAGE_LEGEND;
  // Before the second merge this is false, so both hot-blood suit buttons stay hidden and the
  // legend page has the legend suit's button without regard to a sub-page.
  const bool split = legend && secondMerge_;
  show("legendSuit", legend && (!secondMerge_ || subPage_ == 1));
  show("rexueSuit", split && subPage_ == 1);
  show("sz_rexueSuit", split && subPage_ == 2);
  const bool killer = pageType_ == PAGE_KILLER || (split && subPage_ == 5);
  show("killersuit", killer);
  show("killerGift", killer);
}

void RoleView::drawFigure() {
  using namespace RoleConsts;
  qv::Widget* area = widget("roleImg");
  if (!area) return;
  area->setVisible(pageType_ != PAGE_KILLER);
  // The kill-god effect lives under the figure's area. It is destroyed through its handle before
  // the area's children are removed, so the handle does not outlive the node it stands for.
  if (killGod_) killGod_->destroy();
  killGod_.reset();
  // The figure belongs to the normal page and to the legend page while undivided or on sub-pages 1
  // and 2. On the holy page, the killer page and sub-pages 3 to 5 the area is emptied.
  if (pageType_ != PAGE_NORMAL && !(pageType_ == PAGE_LEGEND && subPage_ <= 2)) {
    area->removeAllChildren();
    // The killer-god sub-page shows the kill-god in the figure's place.
    if (pageType_ == PAGE_LEGEND && secondMerge_ && subPage_ == 5)
      killGod_ = core::EffectShows::addEffect2(area, kKillGodEffect, 0, -200).second;
    return;
  }
  SceneController* scene = SceneController::instance();
  const std::shared_ptr<MainPlayerVo> vo = scene ? scene->getMainPlayerVo() : nullptr;
  if (!vo) return;  // the figure drawn last stays
  area->removeAllChildren();
  core::EffectShows::RoleLook look;
  // The model ids come from the player object in the scene, not from the bag, so the figure shows
  // what the player is seen wearing there.
  look.body = vo->getViewBodyModelId();
  look.weapon = vo->getViewWeaponModelId();
  look.wing = vo->getViewWingModelId();
  // The looks of legend positions, each by its display setting.
  look.hat = vo->getViewOtherModelId(BagConst::POSITION_TEJIE_RING, 7);
  look.shield = vo->getViewOtherModelId(BagConst::POSITION_GUANYIN, 5);
  look.mask = vo->getViewOtherModelId(BagConst::POSITION_MASK, 6);
  look.cloak = vo->getViewOtherModelId(BagConst::POSITION_CLOAK, 4);
  core::EffectShows::addRoleShow(area, look);
}

// ---------------------------------------------------------------- cells

bool RoleView::drawCell(qv::Widget* cell, int64_t package, int64_t grid, const std::string& placeholder) {
  // Fills one cell from the bag, sets its frame and tap, and returns whether the position holds an
  // item; callers use that result for the overlay with the plus button. A missing bag or package
  // draws the cell as empty.
  if (!cell) return false;
  BagController* bag = BagController::instance();
  const BagModel::Grid* items = bag ? bag->getItemDatasByPackageType(package) : nullptr;
  // Without a package the iterator is a default one that must not be compared or read. The test
  // below checks the package first, and later uses of the iterator depend on held.
  auto it = items ? items->find(grid) : BagModel::Grid::const_iterator();
  const bool held = items && it != items->end();
  // The last item type seen in this position is kept after the item leaves. onCellTap uses it to
  // offer a way to get that item again when an emptied legend cell is tapped.
  if (held) remembered_[{package, grid}] = it->second.get("item_type").asInt();
  // Normal gear keeps the plain frame; every other family has the god-gear one.
  cell->setPicture(package == PT::PACKAGE_TYPE_EQUIP_NORMAL ? "item_a1.png" : "item_a2.png");
  if (qv::Widget* icon = cell->getChild("icon")) {
    icon->setPicture(held ? ConfigManager::getItemIcon(it->second.get("item_type")) : placeholder);
    // An empty cell shows the silhouette of its slot only: it holds nothing to tap.
    if (held) icon->removeParam(core::kSlotPlaceholderParam);
    else icon->setIntParam(core::kSlotPlaceholderParam, 1);
  }
  // The tap carries the position and not the item, so onCellTap looks up what the cell holds at
  // the moment of the tap. A caller that wants another tap, as drawHoly does for the god souls,
  // has to bind it after this call.
  bindEvent(cell, "Clicked", [package, grid](BaseView& v, const qv::EventArgs&) {
    static_cast<RoleView&>(v).onCellTap(package, grid);
  });
  return held;
}

namespace {
// The empty-slot picture of a gear position: the bracelets and rings share
// the left one's.
std::string slotPicture(const std::string& prefix, int64_t position) {
  const int64_t shown = position == 6 ? 5 : position == 8 ? 7 : position;
  return prefix + std::to_string(shown) + ".png";
}
}  // namespace

// Two columns of five, top to bottom: weapon, armour, bracelet, ring, belt on
// the left; helmet, necklace, bracelet, ring, shoes on the right.
void RoleView::drawGear() {
  // The index is the cell on screen and the value is the gear position. Cell 6 at the top of the
  // right column shows position 3, the helmet; cell 8 shows position 6, the second bracelet, whose
  // empty picture is equip_5.png.
  static constexpr int64_t kOrder[10] = {1, 2, 5, 7, 9, 3, 4, 6, 8, 10};
  for (int64_t n = 1; n <= 10; ++n) {
    const int64_t grid = kOrder[n - 1];
    drawCell(widget("equip_" + num(n)), PT::PACKAGE_TYPE_EQUIP_NORMAL, grid, slotPicture("equip_", grid));
  }
}

void RoleView::drawOverlay(qv::Widget* cell, bool shown, const std::string& label, const std::string& link,
                           const char* button, const char* text) {
  // The overlay is the cell's "get" child, and cells without one are passed over. The button is
  // bound again even while the overlay is hidden, so it has the present link when it next appears.
  // An empty link leaves a visible button that does nothing.
  qv::Widget* get = cell ? cell->getChild("get") : nullptr;
  if (!get) return;
  get->setVisible(shown);
  if (qv::Widget* l = get->getChild(text)) l->setText(label);
  bindEvent(get->getChild(button), "Clicked", [link](BaseView&, const qv::EventArgs&) {
    if (!link.empty()) TransportUtil::instance().split_event_by_str(link);
  });
}

namespace {
// Where the plus button of an empty legend position leads.
std::string legendLink(int64_t pos) {
  // The medal is tested before the ranges, and both ranges include their two end positions; what
  // matches nothing gets the general equipment link.
  if (pos == BagConst::POSITION_MEDAL_EQUIP) return "@use,3,1803,1";
  if (pos >= BagConst::POSITION_REBORN_JIN && pos <= BagConst::POSITION_REBORN_TU) return "@use,3,2201,4";
  if (pos >= BagConst::POSITION_TEJIE_RING && pos <= BagConst::POSITION_MASK) return "@use,3,1700,3";
  return "@use,3,1700,1";
}
std::string extraLink(int64_t pos) {
  if (pos >= BagConst::POSITION_TEJIE_RING && pos <= BagConst::POSITION_MASK) return "@use,3,1700,3";
  if (pos == BagConst::POSITION_WEAPON || pos == BagConst::POSITION_ARMOR) return "@use,3,1700,1";
  if (pos == BagConst::POSITION_LULL_RING || pos == BagConst::POSITION_REBORN_RING) return "@use,3,1800,5";
  // A position with no known source gives an empty link, which drawOverlay turns into a plus
  // button without an action.
  return "";
}
}  // namespace

void RoleView::drawExtra() {
  using namespace RoleConsts;
  static const char* kCells[] = {"shenjian", "shenjia", "tjmabi", "tjfuhuo", "zuzhou", "huti"};
  static const std::map<int, std::vector<int64_t>> kPositions = {
      {PAGE_NORMAL,
       {BagConst::POSITION_WEAPON, BagConst::POSITION_ARMOR, BagConst::POSITION_LULL_RING, BagConst::POSITION_REBORN_RING,
        BagConst::POSITION_ZUZHOU_EQUIP, BagConst::POSITION_HUTI_EQUIP}},
      {PAGE_LEGEND, {BagConst::POSITION_GUANYIN, BagConst::POSITION_TEJIE_RING, BagConst::POSITION_CLOAK, BagConst::POSITION_MASK}},
  };
  const bool merged = GameData::instance().getServerMergetDay() >= 1;
  // After the second merge the extra cells show on the god-gear sub-page only.
  const bool subPageHides = secondMerge_ && pageType_ == PAGE_LEGEND && subPage_ != 1;
  // The table has entries for the normal and legend pages only, so on the holy and killer pages
  // the lookup fails and all six cells are hidden.
  auto pos = kPositions.find(pageType_);
  auto names = OtherEquipName().find(pageType_);
  for (size_t i = 0; i < std::size(kCells); ++i) {
    qv::Widget* cell = widget(kCells[i]);
    if (!cell) continue;
    // A cell shows when both tables have an entry for it, so the legend page with its four
    // positions leaves the last two cells hidden. On the normal page those two also wait for a
    // server merge.
    const bool has = pos != kPositions.end() && i < pos->second.size() && names != OtherEquipName().end() &&
                     i < names->second.size() && (i < 4 || merged) && !subPageHides;
    cell->setVisible(has);
    if (!has) {
      // Grid -1 stands for no position. Drawing it clears the icon left over from another page and
      // points the tap at nothing, so a hidden cell does not keep an old item.
      drawCell(cell, PT::PACKEGE_TYPE_lEGEND_EQUIP, -1, "item_bg.png");
      continue;
    }
    const int64_t p = pos->second[i];
    const bool held = drawCell(cell, PT::PACKEGE_TYPE_lEGEND_EQUIP, p, "item_bg.png");
    drawOverlay(cell, !held, names->second[i], extraLink(p), "addShenJian", "lab6");
  }
}

void RoleView::drawLegend() {
  using namespace RoleConsts;
  const auto& tab = ROLE_VIEW_POS_CHANGE_TAB();
  for (size_t n = 1; n <= tab.size(); ++n) {
    const int64_t pos = tab[n - 1];
    qv::Widget* cell = widget("legend_" + num(static_cast<int64_t>(n)));
    if (!cell) continue;
    // Entries open with the server's days.
    const auto open = LegendEquipConst::LEGEND_EQUIP_OPEN_LEVEL().find(pos);
    // A position missing from the opening table is open from the first day; one in it stays hidden
    // until the server has reached that day. A closed entry is skipped before its cell is drawn.
    if (open != LegendEquipConst::LEGEND_EQUIP_OPEN_LEVEL().end() && GameData::instance().getServerStartDay() < open->second) {
      cell->setVisible(false);
      continue;
    }
    const bool held = drawCell(cell, PT::PACKEGE_TYPE_lEGEND_EQUIP, pos, pos == 22 ? "item_bg.png" : slotPicture("sz_equip_", pos));
    // A worn piece shown on every page stands without a frame.
    if (held && ROLE_VIEW_SHOW(pos)) cell->setPicture("");
    // After the second merge the god-gear sub-page shows entries 1 to 9 and
    // the five-element sub-page the spirit beads.
    const bool legendShown = pageType_ == PAGE_LEGEND && (!secondMerge_ || (subPage_ == 1 && n <= 9));
    cell->setVisible(legendShown || (held && ROLE_VIEW_SHOW(pos)));
    // The plus button appears only where the legend page itself shows the entry. A worn piece that
    // stays visible on other pages gets none, and entry 9, the medal, is the one with a label.
    drawOverlay(cell, legendShown && !held, n == 9 ? "勋章" : "", legendLink(pos));
  }
}

// Slaughter-suit entry n (1 to 10; the left column 1 to 5, the right 6 to
// 10, top to bottom) shows its position of the suit's map.
void RoleView::drawKillerCell(qv::Widget* cell, int64_t n) {
  // This table is indexed by the entry number itself, so its element 0 is not used here. The
  // legend tables are indexed by the number less one; mixing the two conventions shifts the pieces
  // by one cell.
  const int64_t pos = killerConst::KILLER_VIEW_CHANGE_POS_TAB[static_cast<size_t>(n)];
  drawCell(cell, PT::PACKEGE_TYPE_MASSACRE_EQUIP, pos, slotPicture("equip_", pos));
}

void RoleView::drawKiller() {
  if (pageType_ != RoleConsts::PAGE_KILLER) return;
  for (int64_t n = 1; n <= 10; ++n)
    drawKillerCell(widget("killer_" + num(n)), n);
  // While the feature is closed the seal cells and their plus buttons are still drawn, but with an
  // empty link, so a press does nothing.
  const bool seals = TransportUtil::instance().is_open_sys(Value(kLongYinSys));
  for (int64_t n = 1; n <= 5; ++n) {
    qv::Widget* cell = widget("seal_" + num(n));
    const bool held = drawCell(cell, PT::PACKAGE_TYPE_DRAGON_STAMP, n, "longyin_bg" + num(n) + ".png");
    drawOverlay(cell, !held, "", seals ? "@use,3,10604,2" : "");
  }
}

void RoleView::selectSubPage(int k) {
  if (!secondMerge_ || k < 1 || k > 5) return;
  // The number is stored before the draws below because they read it to decide which cells show.
  subPage_ = k;
  static const char* kLayers[] = {"", "legendLayer", "s_rexue_layer", "s_wuxing_layer", "s_tejie_layer", "s_shashen_layer"};
  const bool legend = pageType_ == RoleConsts::PAGE_LEGEND;
  // The loop starts at 2 because the first layer is left to applyPage, and its cells set their own
  // visibility. Off the legend page the four other layers are all hidden, whatever the number.
  for (int i = 2; i <= 5; ++i) show(kLayers[i], legend && i == k);
  showSuitButtons();
  for (int i = 1; i <= 5; ++i)
    if (qv::Widget* b = widget("sbtn_" + num(i)))
      if (qv::Widget* mark = b->getChild("select")) mark->setVisible(i == k);
  if (qv::Widget* b = widget("sz_supreme_btn"))
    if (qv::Widget* l = b->getChild("change_lab")) l->setPicture("a_god_zi.png");
  drawExtra();
  drawLegend();
  drawSubPage();
  drawFigure();
}

void RoleView::drawSubPage() {
  using namespace RoleConsts;
  // Draws sub-pages 2 to 5. Sub-page 1 has no case here, since its cells are filled by drawExtra
  // and drawLegend.
  if (pageType_ != PAGE_LEGEND) return;
  const int64_t legend = PT::PACKEGE_TYPE_lEGEND_EQUIP;
  switch (subPage_) {
    case 2: {
      // The pictures are indexed by the entry number less one, and so are the entry names, so the
      // hot-blood position table must not grow past these six without the arrays growing too.
      static const char* kPlaceholder[] = {"rx_def_item_1.png", "rx_def_item_2.png", "rx_def_item_1.png",
                                           "rx_def_item_2.png", "rx_def_item_3.png", "rx_def_item_4.png"};
      const auto& tab = ROLE_RX_VIEW_POS_CHANGE_TAB();
      for (size_t n = 1; n <= tab.size(); ++n) {
        qv::Widget* cell = widget("rx_" + num(static_cast<int64_t>(n)));
        // Entries open with the server's days, as the legend cells do.
        const auto open = LegendEquipConst::LEGEND_EQUIP_OPEN_LEVEL().find(tab[n - 1]);
        const bool opened = open == LegendEquipConst::LEGEND_EQUIP_OPEN_LEVEL().end() ||
                            GameData::instance().getServerStartDay() >= open->second;
        if (cell) cell->setVisible(opened);
        if (!opened) continue;
        const bool held = drawCell(cell, legend, tab[n - 1], kPlaceholder[n - 1]);
        drawOverlay(cell, !held, RxEntryNames[n - 1], "@use,3,1700,3");
      }
      static const char* kSupreme[] = {"至尊神剑", "至尊神甲"};
      static const char* kSupremePicture[] = {"equip_1.png", "sz_equip_13.png"};
      for (int i = 0; i < 2; ++i) {
        qv::Widget* cell = widget("rx_item_" + num(i + 1));
        const bool held = drawCell(cell, legend, SupremePositions[i], kSupremePicture[i]);
        drawOverlay(cell, !held, kSupreme[i], "@use,3,1700,3");
      }
      if (qv::Widget* icon = widget("item_dfzs")) {
        const bool complete = LegendEquipController::isOpenAllSuite();
        icon->setGrey(!complete, true);
        // The glow's handle doubles as the record that it is lit: it is added once when the suit
        // becomes complete and destroyed when a piece comes off, so redraws in between do not
        // stack glows.
        if (complete && !supremeGlow_) {
          supremeGlow_ = core::EffectShows::addEffect2(icon, kSupremeGlow).second;
        } else if (!complete && supremeGlow_) {
          supremeGlow_->destroy();
          supremeGlow_.reset();
        }
        if (qv::Widget* pic = icon->getChild("icon")) pic->setPicture(ConfigManager::getSkillData(kSupremeSkill, 1).get("icon").toText());
      }
      return;
    }
    case 3:
      for (int64_t n = 1; n <= 5; ++n) {
        qv::Widget* cell = widget("wx_item_" + num(n));
        // The beads follow the nine god-gear entries in the same table: bead 1 is index 9 and bead
        // 5 is index 13. Inserting an entry before them would move every bead to another cell.
        const bool held = drawCell(cell, legend, ROLE_VIEW_POS_CHANGE_TAB()[static_cast<size_t>(9 + n - 1)], "item_a2.png");
        drawOverlay(cell, !held, WuXingNames[n - 1], "@use,3,2201,4");
      }
      return;
    case 4: {
      const auto& tab = ROLE_TEJIE_VIEW_POS_CHANGE_TAB();
      for (size_t n = 1; n <= tab.size(); ++n) {
        qv::Widget* cell = widget("tj_item_" + num(static_cast<int64_t>(n)));
        const bool held = drawCell(cell, legend, tab[n - 1], "item_a2.png");
        // The sovereign ring's slot has no frame.
        if (cell && n == tab.size()) cell->setPicture("");
        drawOverlay(cell, !held, TeJieNames[n - 1], "@use,3,3203,1");
      }
      return;
    }
    case 5:
      for (int64_t n = 1; n <= 10; ++n)
        drawKillerCell(widget("ss_" + num(n)), n);
      // Six cells here against five on the separate killer page; the sixth has a placeholder
      // picture outside the numbered pattern.
      for (int64_t n = 1; n <= 6; ++n) {
        qv::Widget* cell = widget("zj_item_" + num(n));
        const bool held = drawCell(cell, PT::PACKAGE_TYPE_DRAGON_STAMP, n, n < 6 ? "longyin_bg" + num(n) + ".png" : "longyin_bg6_2.png");
        drawOverlay(cell, !held, LongYinNames[n - 1], "@use,3,10604,2");
      }
      return;
    default:
      return;
  }
}

void RoleView::showSupremeSkill() {
  core::UI::instance().open("killerGift3");
  // The window is opened first and then fetched, because the parameters go to the opened instance.
  // If it did not open or is of another type, the call ends without effect.
  auto* gift = dynamic_cast<killerGift3*>(core::UI::instance().getOpenedUI("killerGift3"));
  if (!gift) return;
  killerGift3::Param p;
  p.targetTxt = "热血至尊神装";
  p.act_level = LegendEquipController::getZhiZunSuitSkillLevel();
  p.wearNum = LegendEquipController::getZhiZunSuitByLevel(p.act_level);
  p.skill_id = kSupremeSkill;
  // The next level is asked for as well, so the window can show what the following step needs
  // beside the active level's number.
  p.nextWearNum = LegendEquipController::getZhiZunSuitByLevel(p.act_level + 1);
  p.effectId = 6001;
  p.icon_effect = kSupremeGlow;
  p.wearMaxNum = 8;
  gift->updateViewInof(p);
}

// ---------------------------------------------------------------- seal, treasure row, PK, revive ring

void RoleView::drawSeal() {
  qv::Widget* cell = widget("guanyin");
  if (!cell) return;
  qv::Widget* icon = cell->getChild("icon");
  qv::Widget* get = cell->getChild("get");
  RankController* ranks = RankController::instance();
  const std::optional<int64_t> rank = ranks ? ranks->getGZRank(me().getPlayerId()) : std::nullopt;
  BagController* bag = BagController::instance();
  // The seal is looked up in the normal gear package. The legend page's cell for the same position
  // number reads the legend package, so the two can hold different items.
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr;
  auto it = worn ? worn->find(BagConst::POSITION_GUANYIN) : BagModel::Grid::const_iterator();
  const bool held = worn && it != worn->end();
  // Ranks 1 to 3 have a seal picture of their own; rank 2 uses guanyin_2.png. A missing rank or
  // one of 4 and above falls through to the worn seal.
  if (rank && *rank >= 1 && *rank <= 3) {
    // The rank seal outranks a worn one; the overlay keeps its state.
    if (icon) {
      icon->setPicture(fill("ui/gz_name/guanyin_%s.png", {num(*rank)}));
      icon->setGrey(false, true);
    }
    return;
  }
  if (icon) {
    icon->setPicture(held ? ConfigManager::getItemIcon(it->second.get("item_type")) : "item_bg.png");
    icon->setGrey(!held, true);
  }
  if (get) get->setVisible(!held);
}

// The checks run in the order drawSeal uses, rank seal first, then worn seal, then none, so the
// tap answers for the seal that is drawn. Changing the order in one of the two calls for the same
// change in the other.
void RoleView::onSealTap() {
  RankController* ranks = RankController::instance();
  const std::optional<int64_t> rank = ranks ? ranks->getGZRank(me().getPlayerId()) : std::nullopt;
  if (rank && *rank >= 1 && *rank <= 3) return TipController::instance().showGuanYinTips(*rank);
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(PT::PACKAGE_TYPE_EQUIP_NORMAL) : nullptr;
  auto it = worn ? worn->find(BagConst::POSITION_GUANYIN) : BagModel::Grid::const_iterator();
  if (!worn || it == worn->end()) return TransportUtil::instance().split_event_by_str(kSealLink);
  TipController::ItemTip tip;
  tip.item_type = it->second.get("item_type").asInt();
  tip.itemData = it->second;
  tip.package_type = PT::PACKAGE_TYPE_EQUIP_NORMAL;
  tip.grid = BagConst::POSITION_GUANYIN;
  TipController::instance().showGuanYinTips(tip);
}

void RoleView::drawTreasure() {
  // Every icon is cleared first; the holy page shows the placeholders only.
  const bool filled = pageType_ == RoleConsts::PAGE_NORMAL;
  for (int k = 1; k <= 5; ++k) {
    qv::Widget* cell = widget("treasure_" + num(k));
    if (!cell) continue;
    std::string picture;
    // The mount and wing pictures take the first part of their level, and are asked for only once
    // the feature has been activated. Otherwise the name stays empty.
    if (filled && k == 1 && rideController::hasHorseAct())
      picture = fill("horse_icon_%s.png", {num(std::get<0>(rideController::get_horse_level()))});
    else if (filled && k == 2 && WingController::hasWingAct())
      picture = fill("wing_icon_%s.png", {num(std::get<0>(WingController::get_wing_level()))});
    // Cells 3 to 5: the first three spirit stoves, by their stage, once raised.
    else if (filled && k >= 3) picture = ShenluController::stageIcon(k - 2);
    // An empty picture name hides the icon and shows the backdrop instead, so a cell has one of
    // the two visible and not both.
    if (qv::Widget* icon = cell->getChild("icon")) {
      icon->setPicture(picture);
      icon->setVisible(!picture.empty());
    }
    if (qv::Widget* bg = cell->getChild("bg")) {
      bg->setVisible(picture.empty());
      bg->setIntParam(core::kSlotPlaceholderParam, 1);
    }
  }
}

void RoleView::onTreasureTap(int cell) {
  if (cell >= 3 && cell <= 5) {
    // A raised stove shows its tip, whose button leads to the stove window; a stove without a level has nothing to show.
    if (ShenluController* c = ShenluController::instance()) c->showShenLuTips(cell - 2, true);
    return;
  }
  if (cell != 1 && cell != 2) return;
  // Mount and wing share this tip; the cell number, 1 or 2, tells the controller which is meant.
  if (rideController* ride = rideController::instance()) ride->showHorseTip(cell);
}

void RoleView::drawPk() { setText("pkValue", num(me().getPkValue())); }

int64_t RoleView::pkWashCount(int64_t pk) { return MainPlayData::pkPotionsToClear(pk); }

void RoleView::onPkWash() {
  // The quick-buy tip starts with the number of potions the present PK value needs, worked out at
  // the moment of the press.
  TipController::instance().showQuickBuyTips(kPkWashPotion, static_cast<int>(pkWashCount(me().getPkValue())));
}

void RoleView::refreshReviveBar() {
  SkillController* skills = SkillController::instance();
  const bool cooling = skills && skills->isRebornIsInCD().first;
  core::TimerManager& timers = core::TimerManager::instance();
  // The old timer goes first, so repeated skill updates leave one timer and not several. With no
  // cooldown the method then ends without starting a new one.
  if (reviveTimer_ != core::kNoTimer) timers.removeTimer(reviveTimer_);
  reviveTimer_ = core::kNoTimer;
  if (!cooling) return;
  std::weak_ptr<BaseView> self = weak_from_this();
  reviveTimer_ = timers.addTimer([self](double) {
    if (auto v = std::dynamic_pointer_cast<RoleView>(self.lock())) v->tickReviveBar();
  }, 1.0);
  // The timer's first call comes after a second, so the bar is drawn once by hand to be right from
  // the start. Once the cooldown has run out the tick draws 0, and the timer ends with the next
  // refresh or with close().
  tickReviveBar();
}

void RoleView::tickReviveBar() {
  // The revive ring's cell has that ring on the normal page only, so ticks on other pages draw
  // nothing while the timer keeps running for the player's return.
  if (pageType_ != RoleConsts::PAGE_NORMAL) return;
  SkillController* skills = SkillController::instance();
  SkillVo* skill = skills ? skills->getSkillInfo(SkillConsts::MAGIC_REBORN) : nullptr;
  qv::Widget* cell = widget("tjfuhuo");
  auto* bar = cell ? dynamic_cast<qv::ProgressBar*>(cell->getChild("fhPro")) : nullptr;
  if (!skill || !bar || skill->_timeStamp == 0) return;
  bar->setMaxValue(static_cast<double>(skill->getConfigCd()));
  // The bar shows the time left against the whole cooldown: with an end at 100000 and a server
  // time of 85000 the value is 15000. A clock already past the end gives 0 and not a negative
  // value.
  bar->setValue(static_cast<double>(std::max<int64_t>(0, skill->_timeStamp - GameData::instance().getServerMillisecond())));
}

// ---------------------------------------------------------------- ancient holy page

void RoleView::toggleHoly() {
  holyShown_ = !holyShown_;
  drawHoly();
}

void RoleView::drawHoly() {
  // The two layers replace each other, yet both are filled below whichever is showing, so
  // switching between them does not depend on an earlier draw.
  show("ygsz_5_layer", holyShown_);
  show("ygsz_1_layer", !holyShown_);
  if (qv::Widget* b = widget("backToSH")) b->setPicture(holyShown_ ? "a_role_shenhun.png" : "a_role_shengzhuang.png");
  const int64_t armour = ShengZhuangConst::SJ_PACKAGE_TYPE().at(1);
  // An emptied cell shows its empty frame again: a stale piece would answer a tap with nothing.
  for (int64_t g = 1; g <= RoleConsts::HolyCells; ++g) {
    // In the condition below drawCell stands first so that it runs for each cell, filled or not.
    // The part is noted in holyEffects_ only when it is worn, so one put on later still gets its
    // effect at a later draw.
    qv::Widget* cell = widget("sj_item_" + num(g));
    // A worn part lights its effect once; it stays while the sheet is open.
    if (drawCell(cell, armour, g, "item_a2.png") && cell && holyEffects_.insert(g).second) {
      const auto [dx, dy] = ShengZhuangConst::PART_TO_EFFECT_POS_FIX(g);
      core::EffectShows::addEffect2(cell, ShengZhuangConst::PART_TO_EFFECT(g), dx, dy);
    }
  }
  const int64_t souls = ShengZhuangConst::SH_PACKAGES().at(1);
  BagController* bag = BagController::instance();
  const BagModel::Grid* worn = bag ? bag->getItemDatasByPackageType(souls) : nullptr;
  for (int64_t g = 1; g <= RoleConsts::GodSoulCells; ++g) {
    qv::Widget* cell = widget("sh_item_" + num(g));
    const bool held = drawCell(cell, souls, g, "item_a2.png");
    if (!cell) continue;
    // Reading through worn needs no further check: held came from drawCell's lookup of the same
    // package and grid, so the package and the entry both exist.
    const int64_t type = held ? worn->at(g).get("item_type").asInt() : 0;
    if (qv::Widget* tag = cell->getChild("icontag")) {
      tag->setVisible(held);
      if (held) tag->setPicture(fill("a_jie_%s.png", {num(BagController::getSignetEquipLevel(type))}));
    }
    // A god soul answers a tap with the tip of its kind, never a take-off; an
    // empty cell has no tap.
    if (!held) {
      // drawCell has just bound the general tap, so it is taken off again here, and this has to
      // stay after that call.
      unbindEvent(cell, "Clicked");
      continue;
    }
    // This binding follows drawCell's so that the soul's own tap takes the place of the general
    // one. It holds the item type from this draw and not the position, so a changed soul needs a
    // redraw before its tip is right.
    bindEvent(cell, "Clicked", [type](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = type;
      TipController::instance().showItemCommTips(tip);
    });
  }
}

// ---------------------------------------------------------------- taps

void RoleView::onCellTap(int64_t package, int64_t grid) {
  // An empty cell answers at once, with a way to get an item where one is known. A filled one
  // starts or joins the tap window, and endTapWindow later decides between the tip and taking the
  // piece off, since a first tap cannot yet tell whether a second will follow.
  BagController* bag = BagController::instance();
  const BagModel::Grid* items = bag ? bag->getItemDatasByPackageType(package) : nullptr;
  auto it = items ? items->find(grid) : BagModel::Grid::const_iterator();
  if (!items || it == items->end()) {
    // No medal worn: the way to the medals.
    if (package == PT::PACKEGE_TYPE_lEGEND_EQUIP && grid == BagConst::POSITION_MEDAL_EQUIP)
      return TransportUtil::instance().split_event_by_str("@use,3,1803,1");
    // An emptied legend cell offers the way to get one.
    auto was = remembered_.find({package, grid});
    // A legend cell that has not held an item since this view was made has no remembered type, and
    // tapping it does nothing.
    if (package == PT::PACKEGE_TYPE_lEGEND_EQUIP && was != remembered_.end()) {
      TipController::ItemTip tip;
      tip.item_type = was->second;
      tip.btnName1 = "获取";
      tip.btnFunc1 = [] { TransportUtil::instance().split_event_by_str("@use,3,1700,1"); };
      TipController::instance().showItemCommTips(tip);
    }
    return;
  }
  const std::pair<int64_t, int64_t> at{package, grid};
  // A tap on another cell while the window is open is not counted for that cell; it clears the
  // count of the first. Tapping A and then B therefore ends with a count of 0, and the window
  // closes with the tip of A rather than a take-off.
  if (tapTimer_ != core::kNoTimer && tapped_ != at) {
    tapCount_ = 0;
    return;
  }
  ++tapCount_;
  // The first tap opens the window and further taps on the same cell just add to the count. They
  // do not extend the window.
  if (tapTimer_ != core::kNoTimer) return;
  tapped_ = at;
  // The item is noted at the first tap, so the window's end acts on the piece the player touched
  // even if the cell changes in between.
  tappedItem_ = it->second;
  std::weak_ptr<BaseView> self = weak_from_this();
  tapTimer_ = core::TimerManager::instance().delayToTime([self](double) {
    if (auto v = std::dynamic_pointer_cast<RoleView>(self.lock())) v->endTapWindow();
  }, BagConst::CLICK_DELAY_TIME);
}

void RoleView::endTapWindow() {
  if (tapTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(tapTimer_);
  tapTimer_ = core::kNoTimer;
  // The tap state is moved into locals and cleared before anything is done with it, so whatever
  // the tip or the take-off sets in motion meets a view that is ready for a new first tap.
  const int count = tapCount_;
  const Value item = tappedItem_;
  const auto at = tapped_;
  tapCount_ = 0;
  tapped_.reset();
  tappedItem_ = Value();
  if (!at || !item.isTable()) return;
  // Exactly two taps take the piece off. One tap, three or more, or a count cleared by a tap
  // elsewhere show the tip.
  if (count == 2) {
    // The bag refuses a full bag with its own tip.
    if (BagController* bag = BagController::instance()) bag->equipPutOff(item);
    return;
  }
  TipController::ItemTip tip;
  tip.item_type = item.get("item_type").asInt();
  tip.itemData = item;
  tip.package_type = at->first;
  tip.grid = at->second;
  TipController::instance().showItemCommTips(tip);
}

// ---------------------------------------------------------------- reincarnation

void role_zhuansheng::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/role_zhuansheng.ui");
  // The six reincarnation paths have their own window.
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btn_liudao", [](BaseView&, const qv::EventArgs&) {
               core::UI::instance().open("lunhuiBaseView");
             }}});
}

void role_zhuansheng::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const std::string key = attrName(e.get("key").asInt());
    if (key == "metemExp" || key == "metemLevel" || key == "exp") {
      // The comparison must come before drawBlocks, which stores the new level as the shown one.
      // That way the effect plays once for a real change and not when the same level is reported
      // again.
      if (key == "metemLevel" && e.get("value").asInt() != shownMetem_) {
        drawBlocks();
        TipController::instance().showEffect(79994);
      }
      drawBall();
      drawLines();
    } else if (key == "level" || key == "money" || key == "moneyBind") {
      drawLines();
    }
  });
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == MT::MODULE_TYPE_MONSTER_TOWER || type == MT::MODULE_TYPE_SKY_GOD_TOWER || type == MT::MODULE_TYPE_MARKTAG)
      drawLines();
  });
}

void role_zhuansheng::updateAll() {
  drawBlocks();
  drawLines();
  drawBall();
  for (int line = 1; line <= 3; ++line) {
    if (qv::Widget* w = widget("line" + num(line)))
      bindEvent(w->getChild("act"), "Clicked",
                [line](BaseView& v, const qv::EventArgs&) { static_cast<role_zhuansheng&>(v).onLineClick(line); });
  }
  if (RoleController* c = ctrl(); c && c->isReachZsLevel()) c->setTempRedTag(RoleConsts::ZhuanShengSysId, true);
}

void role_zhuansheng::drawBlocks() {
  RoleController* c = ctrl();
  if (!c) return;
  const int64_t n = me().getmetemLevel();
  shownMetem_ = n;
  setText("s_curLevel", fill("当前转生等级：%s转", {num(n)}));
  // Below the first reincarnation, or without an attribute row for the current one, the left block
  // borrows the next level's attributes with 0 for their values, so the two blocks list the same
  // names. At the top level the next row is held to the last one and its block shows zeros in the
  // same way.
  const Value cur = c->getMentemlConfig(n);
  const Value next = c->getMentemlConfig(std::min(n + 1, RoleConsts::MaxMetemlLevel));
  const bool none = n == 0 || !cur.get("attribute_id").isNumber();
  const bool top = n >= RoleConsts::MaxMetemlLevel;
  ConfigManager::AttributeDestOptions zero;
  zero.noValue = Value(0);
  const int64_t curId = none ? next.get("attribute_id").asInt() : cur.get("attribute_id").asInt();
  setText("cur_attr", ConfigManager::getAttributeDest(curId, none ? zero : ConfigManager::AttributeDestOptions{}));
  setText("next_attr", ConfigManager::getAttributeDest(next.get("attribute_id").asInt(), top ? zero : ConfigManager::AttributeDestOptions{}));
  const int64_t now = none ? 0 : config::fightCapacity(curId);
  const int64_t gain = top ? 0 : config::fightCapacity(next.get("attribute_id").asInt());
  setText("s_fight", fill("战力：%s  ↑%s", {num(now), num(gain)}));
}

void role_zhuansheng::drawBall() {
  RoleController* c = ctrl();
  if (!c) return;
  const int64_t n = me().getmetemLevel();
  const bool top = n >= RoleConsts::MaxMetemlLevel;
  if (qv::Widget* mark = widget("s_max")) mark->setVisible(top);
  if (qv::Widget* t = widget("nextText")) t->setVisible(!top);
  auto* bar = dynamic_cast<qv::ProgressBar*>(widget("expBar"));
  // At the top level there is no next row to measure against, so the ball is drawn full and the
  // method ends before asking for one.
  if (top) {
    setText("expNum", "已满级");
    if (bar) {
      bar->setMaxValue(100);
      bar->setValue(100);
    }
    return;
  }
  const Value cur = c->getMentemlConfig(n), next = c->getMentemlConfig(n + 1);
  int64_t exp = me().attr("exp").asInt();
  // Experience up to 9999 is shown as none: 8000 draws an empty ball, 10000 counts in full.
  if (exp <= 9999) exp = 0;
  // The ball's capacity is the experience the level table gives for the level the next
  // reincarnation asks for. It is raised to at least 1 for the bar's range, and the fill is capped
  // at it.
  const int64_t ball = ConfigManager::getLevelExp(next.get("req_user_level")).get("exp").asInt();
  if (bar) {
    bar->setMaxValue(static_cast<double>(std::max<int64_t>(ball, 1)));
    bar->setValue(static_cast<double>(std::min(exp, ball)));
    // The second picture needs the player's level to equal the required one and the ball to be
    // full; either alone keeps the first picture.
    bar->setBarPicture(me().getLevel() == next.get("req_user_level").asInt() && exp >= ball ? "expball_zs_2.png"
                                                                                            : "expball_zs_1.png");
  }
  setText("expNum", core::UIUtil::getFormatNum(static_cast<double>(exp)).toText());
  setText("nextText", fill("角色达到<font color = '#00ff00' >%s</font>转<font color = '#00ff00' >%s</font>级，可以转生到"
                           "<font color = '#00ff00' >%s</font>转<font color = '#00ff00' >%s</font>级",
                           {num(n == 0 ? 0 : cur.get("level").asInt()), next.get("req_user_level").toText(),
                            next.get("level").toText(), next.get("rollback_level").toText()}));
}

void role_zhuansheng::drawLines() {
  RoleController* c = ctrl();
  if (!c) return;
  shownLine_ = 0;
  for (int line = 1; line <= 3; ++line) {
    // For each line this holds what its button acts on: an index into the requirement list, -1 for
    // none, or -2 for the reincarnation itself. Clearing all three first keeps a line from
    // answering for a requirement of the previous draw.
    lineEntry_[line] = -1;
    if (qv::Widget* w = widget("line" + num(line))) w->setVisible(false);
  }
  if (me().getmetemLevel() >= RoleConsts::MaxMetemlLevel) return;
  const auto list = c->getTargetItemCfg();
  const bool acked = c->getModuleTagZS();
  for (size_t i = 0; i < list.size(); ++i) {
    const ZsRequirement& r = list[i];
    // Kind 1 has the first line and kind 4, the coins, the third; kinds 2 and 3 share the second.
    const int line = r.kind == 1 ? 1 : r.kind == 4 ? 3 : 2;
    qv::Widget* w = widget("line" + num(line));
    if (!w) continue;
    const std::string colour = r.reached() ? "#00ff00" : "#ff0000";
    qv::Widget* act = w->getChild("act");
    if (r.kind == 1) {
      if (qv::Widget* t = w->getChild("target")) t->setText(r.label);
      if (act) act->setText("前 往");
    } else if (r.kind == 4) {
      if (qv::Widget* t = w->getChild("target"))
        t->setText(fill(r.label, {fill("<font color='" + colour + "'>%s</font>", {num(r.need)})}));
      if (act) act->setText(r.reached() ? "转 生" : "获 取");
    } else {
      if (qv::Widget* n = w->getChild("name")) n->setText(r.label);
      if (qv::Widget* t = w->getChild("target"))
        t->setText(fill("<font color = '" + colour + "'>%s/%s</font>", {num(r.have), num(r.need)}));
      if (auto* bar = dynamic_cast<qv::ProgressBar*>(w->getChild("bar"))) {
        bar->setMaxValue(static_cast<double>(r.need));
        bar->setValue(static_cast<double>(std::min(r.have, r.need)));
      }
      if (act) act->setText(r.reached() ? "完 成" : "前 往");
    }
    lineEntry_[line] = static_cast<int>(i);
    // The lines are filled for all requirements, but one is shown at a time: the first in list
    // order that still needs something from the player.
    if (shownLine_ != 0) continue;
    const bool tower = r.kind == 2 || r.kind == 3;
    const bool show = !r.reached() || r.kind == 4 || (tower && !acked);
    if (show) {
      shownLine_ = line;
      w->setVisible(true);
    }
  }
  // Every listed requirement met and acknowledged, and no coins asked: the
  // reincarnation itself is still to be asked for, on the coin line.
  if (shownLine_ == 0 && c->canMemteml()) {
    if (qv::Widget* w = widget("line3")) {
      if (qv::Widget* t = w->getChild("target")) t->setText("<font align = 'center'>转生条件已满足</font>");
      if (qv::Widget* act = w->getChild("act")) act->setText("转 生");
      w->setVisible(true);
      shownLine_ = 3;
      lineEntry_[3] = -2;
    }
  }
}

void role_zhuansheng::onLineClick(int line) {
  RoleController* c = ctrl();
  if (!c || line < 1 || line > 3) return;
  // The list is fetched anew while the index dates from the last draw, so the index is checked
  // against the present size before it is used.
  const auto list = c->getTargetItemCfg();
  const int at = lineEntry_[line];
  auto reincarnate = [c] {
    core::Network::instance().sendMsg("up_metempsychosis_level", {});
    // The acknowledgement is cleared along with the request, so the towers of the next
    // reincarnation have to be acknowledged afresh.
    c->setModuleTagZS(0);
  };
  if (at == -2) return reincarnate();
  if (at < 0 || static_cast<size_t>(at) >= list.size()) return;
  const ZsRequirement& r = list[static_cast<size_t>(at)];
  auto& transport = TransportUtil::instance();
  switch (r.kind) {
    case 1:
      if (transport.is_open_sys(2400, true)) {
        core::UI::instance().close("RoleBaseView");
        core::UI::instance().open("chengzhangbaodian");
      }
      return;
    case 2:
    case 3:
      // On a met tower the button records the acknowledgement, and the redraw right after brings
      // up the next line. On an unmet one it leads to the activity, provided the teleport callback
      // has been set.
      if (r.reached()) {
        c->setModuleTagZS(1);
        drawLines();
      } else if (transport.activityTeleport) {
        transport.activityTeleport(r.kind == 2 ? 14 : 34);
      }
      return;
    default:
      // The coin line's button reincarnates at once when the coins are there; otherwise it shows
      // where to get them.
      if (r.reached()) reincarnate();
      else TipController::instance().showTipsGetItem(1);
  }
}

// ---------------------------------------------------------------- aptitude

void role_zizhi::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::RoleZiZhiCombatChange, [this](const Value&) { onCombatChange(); });
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value&) { drawItems(); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // The limits on aptitude items are looked up by reincarnation level, so a change of that level
    // can enable or disable the use buttons.
    if (attrName(e.get("key").asInt()) == "metemLevel") {
      drawItems();
      drawInfo();
    }
  });
}

void role_zizhi::updateAll() {
  RoleController* c = ctrl();
  if (!c) return;
  // The page's three looping decorations, made once.
  for (const auto& [holder, effect] : {std::pair{"s_probg1", kProBg1}, {"s_probg2", kProBg2}, {"s_zuppan", kTurntable}})
    if (qv::Widget* w = widget(holder); w && w->getChildren().empty()) core::EffectShows::addEffect2(w, effect);
  setText("s_desc", core::Common::lang(kZiZhiDesc));
  // The level is taken over before drawPoints, which lights points up to it. Recording it here
  // also means that opening the page plays no flight; that is left to changes arriving while it is
  // open.
  shownLevel_ = c->getZiZhiCombat().first;
  drawInfo();
  drawPoints();
  drawCover();
  drawItems();
}

void role_zizhi::onCombatChange() {
  RoleController* c = ctrl();
  if (!c) return;
  drawInfo();
  drawItems();
  const int64_t level = c->getZiZhiCombat().first;
  // The flight is played for the new level before it is recorded as shown. A jump over several
  // levels gives a single flight, to the point of the level reached.
  if (level != shownLevel_) {
    playFlight(level);
    shownLevel_ = level;
  }
  drawCover();
}

void role_zizhi::drawInfo() {
  RoleController* c = ctrl();
  if (!c) return;
  const auto [level, combat] = c->getZiZhiCombat();
  // The title picture of the level, where the level table has the level.
  if (qv::Widget* title = widget("s_level"); title && ConfigManager::getQualificationsData().get(level).isTable())
    title->setPicture(fill("zizhi_title_%s.png", {num(level)}));
  setText("s_combat", num(combat));
  auto* list = dynamic_cast<qv::ListView*>(widget("attrList"));
  if (!list) return;
  qv::Widget* templ = list->getItemTemplate();
  list->removeAllItems();
  int row = 0;
  // The list is emptied before this check, so a combat value of 0 leaves no rows from an earlier
  // draw behind.
  if (combat <= 0 || !templ) return;
  for (const auto& [name, value] : c->getAttrPorValue()) {
    qv::Widget* item = templ->clone("attr" + num(++row));
    item->setVisible(true);
    if (qv::Widget* n = item->getChild("name")) n->setText(name);
    if (qv::Widget* v = item->getChild("value")) v->setText(value);
    list->pushBackCustomItem(item);
  }
}

void role_zizhi::drawPoints() {
  // Only points not yet lit get the picture and the glow, so redraws do not stack glows: with 3
  // lit and a level of 5, points 4 and 5 are added. Levels above the ten points are capped.
  for (int64_t n = litPoints_ + 1; n <= std::min(shownLevel_, kZiZhiPoints); ++n) {
    qv::Widget* point = widget("s_light_" + num(n));
    if (!point) continue;
    point->setPicture("zizhi_light_point.png");
    core::EffectShows::addEffect2(point, kPointGlow);
  }
  litPoints_ = std::max(litPoints_, std::min(shownLevel_, kZiZhiPoints));
}

void role_zizhi::drawCover() {
  // The cover grows across a level from the row of the level to the next one's.
  RoleController* c = ctrl();
  if (!c) return;
  const auto [level, combat] = c->getZiZhiCombat();
  const Value rows = ConfigManager::getQualificationsData();
  // The level's own row is the start of the stretch and the next row its end. At the tenth level
  // the next row is held to the same one, so the stretch is 0 and the cover is drawn full.
  const int64_t base = rows.get(level).get("combat").asInt();
  const int64_t span = rows.get(std::min<int64_t>(level + 1, kZiZhiPoints)).get("combat").asInt() - base;
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_progress"))) {
    bar->setMaxValue(250);
    // The cover starts a level at 50 of 250 and grows over the remaining 200. With rows at 1000
    // and 3000 and a combat value of 1500, it stands at 50 + 200 * 500 / 2000 = 100.
    bar->setValue(span <= 0 ? 250 : 50 + 200.0 * static_cast<double>(combat - base) / static_cast<double>(span));
  }
}

void role_zizhi::playFlight(int64_t level) {
  qv::Widget* backdrop = widget("left_topbg");
  qv::Widget* start = widget("s_probg");
  qv::Widget* point = widget("s_light_" + num(level));
  if (!backdrop || !start || !point) return;
  // The glow is made at the first flight and reused afterwards, so its looping effect is added
  // once.
  qv::Widget* glow = backdrop->getChild("s_glow");
  if (!glow) {
    glow = backdrop->createChild("s_glow", "Picturebox");
    if (!glow) return;
    glow->setSize(30, 30);
    glow->setLocalZOrder(99);
    core::EffectShows::addEffect2(glow, kPointGlow);
  }
  // An earlier flight is stopped first, which also drops its landing step; otherwise it would
  // burst on the old level's point in the middle of the new flight.
  glow->stopAllActions();
  glow->setPosition(start->getPosition());
  glow->setVisible(true);
  flightLevel_ = level;
  // The positions are used as they stand, without conversion, so the start and the point must
  // share the coordinates of the backdrop that holds the glow.
  const engine::Vec2 to = point->getPosition();
  std::weak_ptr<BaseView> self = weak_from_this();
  glow->runAction(qv::Sequence::create({qv::MoveTo::create(static_cast<float>(kFlightSeconds), to.x, to.y),
                                        qv::CallFunc::create([self, level] {
                                          if (auto v = std::dynamic_pointer_cast<role_zizhi>(self.lock())) v->land(level);
                                        })}));
}

// Ends the flight on the level it was started for, passed along with the action, and not on
// whatever level is shown by then. The glow is hidden while the burst plays and shown again by the
// callback given to the burst, which looks the widget up anew because the view may have gone in
// the meantime.
void role_zizhi::land(int64_t level) {
  qv::Widget* glow = widget("s_glow");
  qv::Widget* point = widget("s_light_" + num(level));
  if (!glow || !point) return;
  glow->setVisible(false);
  std::weak_ptr<BaseView> self = weak_from_this();
  core::EffectShows::addEffect3(point, kLevelBurst, 0, 0, false, [self] {
    if (auto v = self.lock())
      if (qv::Widget* g = v->widget("s_glow")) g->setVisible(true);
  }, true);
}

void role_zizhi::drawItems() {
  RoleController* c = ctrl();
  BagController* bag = BagController::instance();
  if (!c || !bag) return;
  for (int i = 1; i <= 3; ++i) {
    const int64_t item = RoleConsts::ZiZhiItems[i - 1];
    qv::Widget* row = widget("item_" + num(i));
    if (!row) continue;
    const int64_t held = bag->getItemCount(item);
    const int64_t uses = c->getZiZhiItemUseCnt(item);
    // The limit depends on both the item and the player's reincarnation level, so it is read at
    // each draw and not kept.
    const int64_t limit = c->getNewQualificationCfgData(me().getmetemLevel(), item).get("use_num_limit").asInt();
    if (qv::Widget* n = row->getChild("name")) n->setText(ConfigManager::getItemData(Value(item)).get("name").toText());
    if (qv::Widget* icon = row->getChild("icon")) icon->setPicture(ConfigManager::getItemIcon(Value(item)));
    if (qv::Widget* n = row->getChild("count")) {
      n->setText("拥有：" + num(held));
      n->setTextColour(core::Color::parseStr(held > 0 ? "#00ff00" : "#ff0000"));
    }
    if (qv::Widget* t = row->getChild("useText")) {
      t->setText(fill("%d/%d", {num(uses), num(limit)}));
      t->setTextColour(core::Color::parseStr(uses >= limit ? "#ff0000" : "#00ff00"));
    }
    if (qv::Widget* b = row->getChild("useBtn")) {
      // Using needs an item in the bag and a use left. With 2 held and 5 of 5 used, the count is
      // green, the uses are red and the button is off.
      const bool can = held > 0 && uses < limit;
      b->setEnabled(can);
      b->setGrey(!can);
      bindEvent(b, "Clicked", [item](BaseView& v, const qv::EventArgs&) { static_cast<role_zizhi&>(v).onUse(item); });
    }
  }
}

void role_zizhi::onUse(int64_t itemType) {
  BagController* bag = BagController::instance();
  // The bag is asked again at the press, since it may have changed after the button was drawn. One
  // press sends a request for the first entry found, and the counts follow when the item update
  // comes back.
  const auto ids = bag ? bag->getItemsById(itemType) : std::vector<int64_t>{};
  if (ids.empty()) {
    TipController::instance().showTip("材料不足");
    return;
  }
  core::Network::instance().sendMsg("use_item", {Value(ids.front()), Value(0), Value(0)});
}

}  // namespace game
