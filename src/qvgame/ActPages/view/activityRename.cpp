/*
 * Runs the two rename boxes, one for the role and one for the guild. A click on either button
 * reaches onSure, which reads the box's text and passes it to the matching rename method. There
 * the right to rename is tested before the typed text, so a player who may not rename learns that
 * first. The first test that fails shows its tip and ends the attempt; a name that passes them all
 * is sent with the activity type kept from the last fill.
 */
#include "qvgame/ActPages/view/activityRename.h"

#include "core/UIDefine.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/guild/constData/GuildConst.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.activityRename", activityRename);
CLIENT_REGISTER_UI("activityRename", {.filename = "qvgame.ActPages.view.activityRename", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;

namespace {
// Counts UTF-8 characters, not bytes, by skipping continuation bytes (binary 10xxxxxx): a name of
// two Chinese characters is six bytes and counts 2.
size_t chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// Testing single bytes is enough: in UTF-8 each byte of a multi-byte character is 0x80 or above
// and cannot match here. The unsigned type matters, since as negative chars those bytes would
// count as below 0x20.
bool markupFree(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == '{' || c == '}' || c == '^') return false;
  return true;
}
// Returns the first reason that applies, so a bad character is reported before a wrong length.
// Both limits are inclusive.
std::string check(const std::string& name, const std::string& current, size_t least, size_t most) {
  const size_t n = chars(name);
  if (!markupFree(name)) return "名字含有非法字符";
  if (n < least) return "名字最少" + std::to_string(least) + "个字";
  if (n > most) return "名字最多" + std::to_string(most) + "个字";
  if (name == current) return "名字重复，请重新输入新名字";
  return "";
}
}  // namespace

// Moves both ends inward until neither touches a blank, so mixed runs of spaces, tabs and
// full-width spaces go too. The length test keeps the three-byte compare inside what is left; text
// of blanks alone gives "".
std::string activityRename::trim(const std::string& text) {
  static const std::string kWide = "\xE3\x80\x80";  // the full-width space
  size_t b = 0, e = text.size();
  for (;;) {
    if (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    else if (e - b >= 3 && text.compare(b, 3, kWide) == 0) b += 3;
    else break;
  }
  for (;;) {
    if (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    else if (e - b >= 3 && text.compare(e - 3, 3, kWide) == 0) e -= 3;
    else break;
  }
  return text.substr(b, e - b);
}

std::string activityRename::roleNameRefusal(const std::string& name, const std::string& current) { return check(name, current, 3, 7); }
std::string activityRename::guildNameRefusal(const std::string& name, const std::string& current) { return check(name, current, 2, 8); }

void activityRename::active(const ViewArgs& args) {
  BaseActView2::active(args);
  setViewType(3);
  setBasePic("ui/jpg/a_kfhd_ht_1.jpg");
  static const char* kHints[] = {"", "点击输入新的角色名字", "点击输入新的行会名字"};
  for (int box = 1; box <= 2; ++box) {
    qv::Widget* base = widget("view_base_" + std::to_string(box));
    if (!base) continue;
    if (auto* field = dynamic_cast<qv::EditBox*>(base->getChild("inputBox"))) {
      field->setPlaceholder(kHints[box]);
      bindTextField(field);
    }
    // One handler serves both buttons: the box number comes from the clicked button's "id"
    // parameter, which has to be 1 or 2 for onSure to act.
    bindEvent(base->getChild("sureBtn"), "Clicked", [](BaseView& v, const qv::EventArgs& a) {
      if (a.sender) static_cast<activityRename&>(v).onSure(static_cast<int>(a.sender->getIntParam("id")));
    });
  }
}

// The kept type picks the claim event when a name is sent.
void activityRename::_updateViewInfo(int type, const Value&) { actType = type; }

void activityRename::onSure(int box) {
  qv::Widget* base = widget("view_base_" + std::to_string(box));
  // A missing box or field reads as empty text, which the rename methods answer with a tip instead
  // of sending.
  qv::Widget* field = base ? base->getChild("inputBox") : nullptr;
  const std::string text = field ? field->getText() : "";
  if (box == 1) playerNameRename(text);
  else if (box == 2) guildNameRename(text);
}

void activityRename::playerNameRename(const std::string& typed) {
  const Value& current = MainPlayData::instance().playerName;
  // A name not yet set counts as empty; it has no "!" and is refused.
  const std::string name = current.isString() ? current.asString() : "";
  if (name.find('!') == std::string::npos) return TipController::instance().showTip("您不符合免费改名条件");
  const std::string text = trim(typed);
  if (text.empty()) return TipController::instance().showTip("请输入新的角色名称");
  if (const std::string why = roleNameRefusal(text, name); !why.empty()) return TipController::instance().showTip(why);
  K::send(ActManagerController::claimEventOf(actType), kModule, 1, text);
}

void activityRename::guildNameRename(const std::string& typed) {
  // An unknown post is treated like any post other than leader.
  const auto post = GuildController::get_user_pos_in_guild();
  if (!post || *post != GuildConst::GUILD_POST::GUILD_POST_LEADER) return TipController::instance().showTip("您不是行会会长");
  GuildController* guild = GuildController::instance();
  const std::optional<std::string> name = guild ? guild->getGuildName() : std::nullopt;
  if (!name || name->find('!') == std::string::npos) return TipController::instance().showTip("您的行会不符合免费改名条件");
  const std::string text = trim(typed);
  if (text.empty()) return TipController::instance().showTip("请输入新的行会名称");
  if (const std::string why = guildNameRefusal(text, *name); !why.empty()) return TipController::instance().showTip(why);
  // The index 2 marks the guild's rename, as 1 marks the role's.
  K::send(ActManagerController::claimEventOf(actType), kModule, 2, text);
}

}  // namespace game
