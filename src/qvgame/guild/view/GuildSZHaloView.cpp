/*
 * Shows the holy-set halo page: a table of attribute rows, a figure and a skill box, each rebuilt
 * whenever the page is shown. active binds the row handler and then calls onShow, which fills
 * rows_ from the player's job and redraws the list; fillRow reads rows_ back by index. The figure
 * runs in two stages joined by figureTimer_: an entering effect first, then the standing body.
 * Texts come from the configuration tables and are set as markup.
 */
#include "qvgame/guild/view/GuildSZHaloView.h"

#include <algorithm>

#include "config/AttributeText.h"
#include "config/EquipGrowthData.h"
#include "config/MagicData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/ShengZhuang/ShengZhuangController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/view/GuildViewUtil.h"

namespace game {

// The class is registered under its full name, and the UI entry points to it by that same string.
// The compiler doesn't check these strings, so a renamed class needs both lines changed together.
CLIENT_REGISTER_VIEW("qvgame.guild.view.GuildSZHaloView", GuildSZHaloView);
CLIENT_REGISTER_UI("GuildSZHaloView", {.filename = "qvgame.guild.view.GuildSZHaloView", .ctrl = "GuildController"});

namespace {
using core::Value;
using namespace guildview;
// Cuts a text at its line breaks and drops empty pieces: "a<br/><br/>b<br/>" gives "a" and "b".
// The loop condition admits from == size, where substr is still valid and gives an empty piece, so
// a trailing break ends the loop without adding a line.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  const std::string br = "<br/>";
  size_t from = 0;
  while (from <= text.size()) {
    const size_t at = text.find(br, from);
    const std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!piece.empty()) out.push_back(piece);
    if (at == std::string::npos) break;
    from = at + br.size();
  }
  return out;
}
}  // namespace

// Formats the same attributes twice, once with the values blanked and once with the names blanked,
// then pairs the two texts line by line. Both calls must pass the same ids and hide the same
// attribute, or a name would stand beside another attribute's value.
std::vector<std::pair<std::string, std::string>> GuildSZHaloView::attrRows(int64_t job) {
  const ConfigManager::AttributeIds ids{ShengZhuangConst::SHENGZHUANG_ATTRTAB(job)};
  ConfigManager::AttrFormatParam names;
  names.noValue = Value("");
  names.colorName = "#a57e59";
  ConfigManager::AttrFormatParam values;
  values.noName = "";
  values.colorValue = "#e2cfbd";
  const auto nameLines = splitLines(ConfigManager::getTheAttrHideFormatStr(ids, "move_speed", names).text);
  const auto valueLines = splitLines(ConfigManager::getTheAttrHideFormatStr(ids, "move_speed", values).text);
  std::vector<std::pair<std::string, std::string>> out;
  // The value lines set the row count. With 3 values and 2 names the third row keeps its value and
  // shows just the guild mark as its name.
  for (size_t i = 0; i < valueLines.size(); ++i)
    out.emplace_back("<font color='#e8c816'>[行会]</font>    " + (i < nameLines.size() ? nameLines[i] : std::string()),
                     "<font align=center>" + valueLines[i] + "</font>");
  return out;
}

void GuildSZHaloView::active(const ViewArgs& args) {
  BaseView::active(args);
  setText(*this, "halo_level", "1级圣光");
  setVisible(*this, "actBtn", true);
  onClick(*this, "btnHelp", [](BaseView&) {
    TipController::instance().showTextTips("穿戴全套青龙圣装即可激活青龙圣光，获得圣光属性与套装技能。");
  });
  onClick(*this, "actBtn", [](BaseView&) { tip("穿戴全套青龙圣装可激活"); });
  // Bound before onShow below, whose redraw creates the rows that need this handler.
  if (auto* list = listOf(*this, "attr_list"))
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) { static_cast<GuildSZHaloView&>(v).fillRow(e); });
  onShow();
}

void GuildSZHaloView::onShow() {
  BaseView::onShow();
  showFigure();
  // rows_ has to be replaced before the redraw, because fillRow checks its index against rows_ and
  // takes its texts from there.
  rows_ = attrRows(MainPlayData::instance().job);
  redraw(listOf(*this, "attr_list"), rows_.size());
  setVisible(*this, "btn_up", true);
  showSkill();
}

void GuildSZHaloView::fillRow(const qv::EventArgs& e) {
  if (!e.item || e.index < 0 || static_cast<size_t>(e.index) >= rows_.size()) return;
  const auto& [name, value] = rows_[static_cast<size_t>(e.index)];
  if (qv::Widget* a = e.item->getChild("lab_attr")) a->setText(name);
  if (qv::Widget* b = e.item->getChild("lab_val")) b->setText(value);
}

// Restarts the figure from nothing. The timer of an earlier showing is killed first; left running,
// it would put up the standing body in the middle of the new entering effect.
void GuildSZHaloView::showFigure() {
  qv::Widget* enter = widget("effectNode");
  if (qv::Widget* show = widget("effect_show")) show->removeAllChildren();
  if (figureTimer_ != core::kNoTimer) killTimer(figureTimer_);
  figureTimer_ = core::kNoTimer;
  if (!enter) return;
  enter->removeAllChildren();
  // The entering figure plays once, for its frames' time; then the standing
  // holy body shows alone (also when the entering figure has no frames).
  const int64_t entering = ShengZhuangConst::SHENGZHUANG_ENTER_CLOTH_TYPEID(1) + core::EffectShows::kModelEffectBase;
  core::EffectShows::addEffect3(enter, entering, 0, 0, false, nullptr, false);
  const Value row = core::EffectShows::getEffectRow(entering);
  // Play time is the frame count times the delay of a frame: 12 frames at 0.1 give 1.2 seconds. A
  // frame count of 0 is raised to 1, so the timer still gets a length from the delay.
  const double length = std::max<int64_t>(1, row.get("frames").asInt(1)) * row.get("delay").asNumber(0.1);
  figureTimer_ = setTimer(length, [](BaseView& v, double) { static_cast<GuildSZHaloView&>(v).showStanding(); });
}

// Ends the entering stage and forgets its timer id, so that the next showFigure doesn't kill a
// timer that has already done its work.
void GuildSZHaloView::showStanding() {
  if (figureTimer_ != core::kNoTimer) killTimer(figureTimer_);
  figureTimer_ = core::kNoTimer;
  if (qv::Widget* enter = widget("effectNode")) enter->removeAllChildren();
  qv::Widget* show = widget("effect_show");
  if (!show) return;
  show->removeAllChildren();
  core::EffectShows::addRoleShow(show, ShengZhuangConst::SHENGZHUANG_CLOTH_TYPEID(1), 0, 0);
}

// Follows a chain of tables: the piece gives its suit, the suit gives a bonus row, and the row's
// magic type and level give the skill. A piece without a suit ends the chain at the first step.
void GuildSZHaloView::showSkill() {
  const Value suit = ConfigManager::getEquipSuitId(Value(kSuitPiece));
  if (suit.isNil()) return;
  const Value bonus = ConfigManager::getSuitEquipAttr(suit);
  // A suit row without a skill leaves the skill box as it is.
  if (bonus.get("magic_type").asInt() <= 0) return;
  const Value skill = ConfigManager::getSkillData(bonus.get("magic_type").asInt(), bonus.get("magic_level").asInt());
  setVisible(*this, "skillBG", true);
  if (qv::Widget* icon = at(*this, "skillBG/skill_icon")) icon->setPicture("icon/magic/" + skill.get("type").toText() + "_s.png");
  // Name and description are escaped because they are placed inside font tags; a "<" in the table
  // text would otherwise be read as markup.
  setText(*this, "skillBG/skill_des", "<font color='#ffae13'>[" + esc(skill.get("name").toText()) +
                                           "]</font><br/><font color='#e0bd5d'>" + esc(skill.get("desc").toText()) + "</font>");
}

}  // namespace game
