#include "qvgame/role/view/RoleBaseView.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/net/Network.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/role/constData/RoleConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.role.view.RoleBaseView", RoleBaseView);
CLIENT_REGISTER_VIEW("qvgame.role.view.roleRenameView", roleRenameView);
CLIENT_REGISTER_UI("RoleBaseView", {.filename = "qvgame.role.view.RoleBaseView", .ctrl = "RoleController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_UI("roleRenameView", {.filename = "qvgame.role.view.roleRenameView", .ctrl = "RoleController",
                                      .order = core::UI_ORDER_FRAME + 1});

namespace {
struct Tab {
  const char* title;
  const char* page;
  int sysId;
  int redDot;
};
// The star lodges are a tabbed window of their own: their tab opens it over
// this one, which stays on its page. The war souls have no other way in.
constexpr int kLodgeSysId = 11500;
constexpr Tab kTabs[] = {
    {"角\n色", "RoleView", 101, 0},        {"内\n功", "NeiGongView", 102, 925}, {"转\n生", "role_zhuansheng", 103, 924},
    {"爵\n位", "jueweiView", 104, 926},    {"星\n宿", "XingXiuBaseView", kLodgeSysId, 3400},
    {"战\n魂", "zhanhunView", 105, 927},
};
size_t utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
// The code point of the UTF-8 sequence at `i` and its length; length 0 for a broken sequence.
std::pair<char32_t, size_t> codePointAt(const std::string& s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) return {0, 0};
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (b & 0x3F);
  }
  return {cp, len};
}
// Characters the interface font draws with no width: controls, the invisible
// format marks, variation selectors, private-use and surrogate code points,
// and everything beyond the basic plane (emoji and the like).
bool drawsNothing(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || (cp >= 0xD800 && cp <= 0xF8FF) || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         cp == 0xFEFF || cp >= 0xFFF0;
}
}  // namespace

std::string roleRenameView::drawableOnly(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto [cp, len] = codePointAt(text, i);
    if (len == 0) {
      ++i;
      continue;
    }
    if (!drawsNothing(cp)) out.append(text, i, len);
    i += len;
  }
  return out;
}

void roleRenameView::onInPutEnd() {
  qv::Widget* field = widget("s_input_name");
  if (!field) return;
  const std::string kept = drawableOnly(field->getText());
  if (kept != field->getText()) field->setText(kept);
}

void RoleBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "角色");
  PageConfig rows;
  for (const Tab& t : kTabs) {
    PageRow row;
    row.tilte = t.title;
    row.uiName = t.page;
    row.sys_id = t.sysId;
    row.red_dot = t.redDot;
    if (t.sysId == 103)
      row.checkOpen = [](int) { return std::pair<bool, std::string>{TransportUtil::instance().is_open_sys(103, true), ""}; };
    if (t.sysId == kLodgeSysId) {
      row.hideNoOpen = true;
      row.checkOpen = [](int) {
        core::UI::instance().open("XingXiuBaseView");
        return std::pair<bool, std::string>{false, ""};
      };
    }
    rows.push_back(std::move(row));
  }
  v.setTyped("PAGECONFIG", rows);
}

void RoleBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  // A link's page opens that tab (the noble rank's link, for one); the own sheet otherwise.
  const int64_t asked = !args.empty() && args[0].isNumber() ? args[0].asInt() : 0;
  if (asked >= 1 && asked <= static_cast<int64_t>(std::size(kTabs)) && selectPage(static_cast<int>(asked))) return;
  if (curSelcetIndex() == 0) selectPage(1);
}

// A tab's page tells the guide that its feature's page opened; leaving the
// window ends the guides of the pages it showed.
void RoleBaseView::onChangePage(int index, BaseView* page) {
  if (index < 1 || index > static_cast<int>(std::size(kTabs))) return;
  shownPages_.insert(index);
  const Tab& t = kTabs[index - 1];
  core::EventBus::instance().dispatchEvent(
      core::Event::UIOpen, core::Value::table({{"ui", page ? core::Value(page->viewRef()) : core::Value()},
                                               {"sys_id", core::Value(int64_t{t.sysId})},
                                               {"name", core::Value(std::string(t.page))}}));
}

void RoleBaseView::deactive() {
  for (int index : shownPages_)
    core::EventBus::instance().dispatchEvent(
        core::Event::UIClose,
        core::Value::table({{"sys_id", core::Value(int64_t{kTabs[index - 1].sysId})}, {"tag", core::Value(true)}}));
  shownPages_.clear();
  BaseBigView::deactive();
}

std::optional<bool> RoleBaseView::showPageBtn(int index) {
  if (index < 1 || index > static_cast<int>(std::size(kTabs))) return false;
  return TransportUtil::instance().is_open_sys(kTabs[index - 1].sysId, false);
}

// ---------------------------------------------------------------- renaming

std::string roleRenameView::refusal(const std::string& name) {
  if (name.empty()) return "请输入新名字";
  const size_t n = utf8Length(name);
  if (n < 3) return "名字最少3个字";
  if (n > 7) return "名字最多7个字";
  const core::Value& current = MainPlayData::instance().playerName;
  if (current.isString() && current.asView() == name) return "名字重复，请重新输入角色名字";
  BagController* bag = BagController::instance();
  if (!bag || bag->getItemCount(RoleConsts::RenameCard) <= 0) return "道具不足";
  return "";
}

void roleRenameView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (auto* field = dynamic_cast<qv::EditBox*>(widget("s_input_name"))) {
    field->setMaxLength(7);
    field->setPlaceholder("点击输入你的新名字");
  }
  bindEvent(widget("s_input_name"), "DetachWithIme", [](BaseView& v, const qv::EventArgs&) { static_cast<roleRenameView&>(v).onInPutEnd(); });
  bindEvent(widget("s_downBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<roleRenameView&>(v).on_btn2_click(); });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void roleRenameView::on_btn2_click() {
  if (busy_) return;
  qv::Widget* field = widget("s_input_name");
  const std::string name = field ? field->getText() : "";
  if (const std::string why = refusal(name); !why.empty()) {
    TipController::instance().showTip(why);
    return;
  }
  busy_ = true;
  core::Network::instance().sendMsg("set_newname", {core::Value(name)});
  // The window waits for the server's new name (the scene closes it then); the busy mark lapses after a second.
  std::weak_ptr<BaseView> self = weak_from_this();
  busyTimer_ = core::TimerManager::instance().safeDelayToTime(busyTimer_, [self](double) {
    if (auto v = std::dynamic_pointer_cast<roleRenameView>(self.lock())) {
      v->busy_ = false;
      v->busyTimer_ = core::kNoTimer;
    }
  }, 1.0);
}

void roleRenameView::close() {
  if (busyTimer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(busyTimer_);
  busyTimer_ = core::kNoTimer;
  BaseView::close();
}

}  // namespace game
