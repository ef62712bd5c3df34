// The open-server race window: ten pages in a tab list that starts with
// today's gifts (page 10). Pages 1 to 9 are races over one growth value each
// (level, combat power, wings, four spirit stoves, official rank, dragon
// ball): a row is claimed once per player when the value reaches its
// threshold, while the server still has packs of it. Pages 3 to 9 also show
// the ranking of their open-server day (page p on day p - 2) with its first
// place. Page 10 sells today's two gift packs. Every claim and purchase is
// the server's to judge; the window redraws from the race record it sends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "qvgame/viewBase/BaseActView.h"

namespace game {

class OpenServerRace : public BaseActView {
  CLIENT_CLASS(OpenServerRace, BaseActView, "qvgame.OpenServerAct.view.OpenServerRace")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
  void addAllGlobalEventHandler() override;

  // A tab of the list (tab 1 is page 10); a page already shown is not drawn again.
  bool selectPage(int tab) override;
  // The page shown (1 to 10).
  int currentPage() const { return page_; }
  static int iniDefPageIndex() { return 10; }
  void set_view_visible();
  void update_view_info();
  // Refreshes is_open for the current page and hands its remaining time on.
  void cutDownTime() override;
  void set_activity_time(const std::string& richText);
  // Follows the page's link (pages 1 to 9), closing the window.
  void onLabelClicked() override;
  // A claim (pages 1-9: the row's id) or a purchase (page 10: the gift's place 1 or 2, at its price).
  void req_get_award(int64_t index, int64_t price);

  // Whether the player's value reaches the row's threshold on the page.
  static bool judge_is_can_get(const core::Value& row, int page);
  // The player's raced value of a page and its info-line-1 text.
  static int64_t myValue(int page);
  static std::string myValueText(int page);
  // The level a ranked page's block reads for the player, and its level name.
  static int64_t rankLevel(int page);
  static std::string levelName(int page, int64_t level);
  // The rows shown, in their order (pages 1-9), or today's two packs (page 10).
  const std::vector<core::Value>& rows() const { return rows_; }

 private:
  void drawRaceItem(qv::Widget* item, const core::Value& row);
  void drawGiftItem(qv::Widget* item, int k, const core::Value& row);
  void drawTile(qv::Widget* tile, int64_t itemType, int64_t count);
  void updateRankInfo();
  void updateRankName();
  void fillList(const char* list, const char* tmpl, size_t n, const std::function<void(qv::Widget*, size_t)>& draw);
  int page_ = 10;
  bool drawn_ = false;
  std::vector<core::Value> rows_;
  int64_t claimedBits_ = 0;
  core::Value counts_, record_;
};

}  // namespace game
