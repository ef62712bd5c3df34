/*
 * Builds a pop-up menu of team commands from one hidden template button and turns a tap into a
 * network message. showViewDetail stores the player and clones a button per command; each clone
 * hands its command to onCommand, which reads the stored player, sends and closes. The menu can be
 * refilled, since the previous buttons are destroyed first.
 */
#include "qvgame/hud/view/HudTeamSamllView.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "qvgame/team/constData/TeamConsts.h"

namespace game {

namespace T = TeamConsts;

void HudTeamSamllView::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/teamsamllView.ui"); }

void HudTeamSamllView::ctor(const ViewOptions&) {
  if (qv::Widget* templ = widget("btnitem")) templ->setVisible(false);
}

std::string HudTeamSamllView::labelOf(int command) {
  switch (command) {
    case T::BtnIdx_GiveUpCaptin: return " 转让队长";
    case T::BtnIdx_KickOutTeam: return "踢出队伍";
    case T::BtnIdx_DismissTeam: return "解散队伍";
    case T::BtnIdx_LeaveTeam: return "退出队伍";
    default: return "";
  }
}

void HudTeamSamllView::showViewDetail(const std::vector<int>& commands, int64_t playerId) {
  playerId_ = playerId;
  // Runs before the widget check, so a failed lookup leaves an empty list rather than pointers to
  // destroyed buttons.
  for (qv::Widget* b : buttons_) b->destroy();
  buttons_.clear();
  qv::Widget* bg = widget("bg");
  qv::Widget* templ = widget("btnitem");
  if (!bg || !templ) return;
  const float h = templ->getHeight(), w = templ->getWidth();
  const size_t n = commands.size();
  // With a template 40 high, two commands give 2 * 45 + 45 = 135, and the buttons land at y 95 and
  // 50. No commands give 45 and no button.
  const float height = static_cast<float>(n) * (h + 5) + 45;
  bg->setAnchorPoint(engine::Vec2(0, 1));
  // Only grows: a shorter list shown later keeps the larger backdrop.
  if (bg->getHeight() < height) bg->setSize(bg->getWidth(), height);
  // Every button, a lone one too, hangs 40 below its slot's top, inside the
  // backdrop (5 above it would put a lone button over the backdrop's edge).
  const float d = -40;
  for (size_t i = 1; i <= n; ++i) {
    const int command = commands[i - 1];
    qv::Widget* b = templ->clone("btn_" + std::to_string(command));
    b->setVisible(true);
    if (qv::Widget* lab = b->getChild("lab")) lab->setText(labelOf(command));
    b->setIntParam("index", command);
    bg->addChildWidget(b);
    b->setPosition(engine::Vec2(20 + w / 2 - 3, height - static_cast<float>(i - 1) * (h + 5) + d));
    // The command is captured by value because the loop variable is gone when the tap comes.
    bindEvent(b, "Clicked", [command](BaseView& v, const qv::EventArgs&) {
      static_cast<HudTeamSamllView&>(v).onCommand(command);
    });
    buttons_.push_back(b);
  }
}

// An unknown command sends nothing but still closes the menu.
void HudTeamSamllView::onCommand(int command) {
  auto& net = core::Network::instance();
  switch (command) {
    case T::BtnIdx_GiveUpCaptin: net.sendMsg("change_leader", {core::Value(playerId_)}); break;
    case T::BtnIdx_KickOutTeam: net.sendMsg("kick_user", {core::Value(playerId_)}); break;
    case T::BtnIdx_DismissTeam: net.sendMsg("team_break_up", {}); break;
    case T::BtnIdx_LeaveTeam: net.sendMsg("team_leave", {}); break;
    default: break;
  }
  close();
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.HudTeamSamllView", HudTeamSamllView);
CLIENT_REGISTER_UI("HudTeamSamllView", {.filename = "qvgame.hud.view.HudTeamSamllView", .ctrl = "HudController",
                                        .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::PROP,
                                        .sys_id = std::nullopt});

}  // namespace game
