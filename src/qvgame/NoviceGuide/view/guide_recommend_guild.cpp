/*
 * Offers up to two guilds from the guild model's list and sends an application for the one the
 * player clicks. On activation pick chooses the rows, they are kept in shown_, and each slot is
 * filled and its button bound to onApply with that row's guild id. A successful send closes the
 * window.
 */
#include "qvgame/NoviceGuide/view/guide_recommend_guild.h"

#include "platform/base/Clock.h"

#include <algorithm>
#include <random>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/base/Value.h"
#include "core/net/Network.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/guild/GuildController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_recommend_guild", guide_recommend_guild);
CLIENT_REGISTER_UI("guide_recommend_guild", {.filename = "qvgame.NoviceGuide.view.guide_recommend_guild",
                                             .ctrl = "GuildController",
                                             .order = core::UI_ORDER_DIALOG});

// Works on its own copy of the rows, so the caller's list keeps its order. With member counts 90,
// 70, 60, 50 the 90 is dropped; a draw of 2 takes the 50, and the second draw is made among 70 and
// 60.
std::vector<GuildFinderRow> guide_recommend_guild::pick(std::vector<GuildFinderRow> rows,
                                                        const std::function<size_t(size_t)>& draw) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const GuildFinderRow& a, const GuildFinderRow& b) { return a.membernum > b.membernum; });
  // Fewer than three rows come back whole and sorted, possibly none, and draw is not called.
  if (rows.size() < 3) return rows;
  rows.erase(rows.begin());
  std::vector<GuildFinderRow> out;
  for (int k = 0; k < 2; ++k) {
    // A draw beyond the end is clamped to the last row.
    const size_t i = std::min(draw(rows.size()), rows.size() - 1);
    out.push_back(rows[i]);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return out;
}

void guide_recommend_guild::active(const ViewArgs& args) {
  BaseView::active(args);
  GuildController* g = GuildController::instance();
  shown_ = g ? pick(g->model().getNotInGuildList(),
                    [](size_t n) { return static_cast<size_t>(platform::random().integer(0, static_cast<int64_t>(n) - 1)); })
             : std::vector<GuildFinderRow>{};
  for (size_t k = 0; k < 2; ++k) {
    qv::Widget* slot = widget("s_item" + std::to_string(k + 1));
    if (!slot) continue;
    // A slot without a guild is hidden, as the list may hold one row or none.
    slot->setVisible(k < shown_.size());
    if (k >= shown_.size()) continue;
    // The name is shown as plain text in a label.
    if (qv::Widget* name = slot->getChild("s_bp_name")) name->setText(shown_[k].name);
    if (qv::Widget* b = slot->getChild("btn_apply")) {
      // The old handler is removed first, so a repeated activation does not leave a button that
      // also applies to an earlier guild.
      unbindEvent(b, "Clicked");
      const int64_t id = shown_[k].guildid;
      bindEvent(b, "Clicked", [id](BaseView& v, const qv::EventArgs&) { static_cast<guide_recommend_guild&>(v).onApply(id); });
    }
  }
  if (qv::Widget* c = widget("closeBtn"))
    bindEvent(c, "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void guide_recommend_guild::onApply(int64_t guildid) {
  // Below the level the tip is shown and the window stays open; nothing is sent.
  if (MainPlayData::instance().getLevel() < kApplyLevel) return TipController::instance().showTip("等级不足50级");
  core::Network::instance().sendMsg("apply_guild", {core::Value(guildid)});
  close();
}

}  // namespace game
