// The open-server race window's rules over plain inputs: which prize rows are
// today's two gift packs, the order of a race page's rows, a row's remaining
// packs, the stage and star of a growth level and the texts built from them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/base/Value.h"

namespace game::RaceRules {

inline constexpr int kPages = 10;
inline constexpr int kGiftPage = 10;
// Pages 3 to 9 rank the players of one open-server day: page p on day p - 2.
inline constexpr int kFirstRankedPage = 3, kLastRankedPage = 9;
inline bool ranked(int page) { return page >= kFirstRankedPage && page <= kLastRankedPage; }
// The tab list shows today's gifts first: tab 1 is page 10, tab n page n - 1.
inline int getRealIndex(int tab) { return tab == 1 ? kGiftPage : tab - 1; }
inline int tabOfPage(int page) { return page == kGiftPage ? 1 : page + 1; }

// The prize rows (1-based in the page's module) of today's two packs: each day
// owns ten rows, 1-5 the successive packs of group 1 and 6-10 those of group 2;
// after the fifth purchase the fifth stays.
std::pair<int64_t, int64_t> giftRows(int64_t serverDay, int64_t bought1, int64_t bought2);
// A group is sold out for the day after five purchases.
inline constexpr int64_t kPacksPerGroup = 5;

// The page's rows ordered unclaimed first (flag of the row's id: bit id - 1 of
// `claimedBits`), ties by module_type_id.
std::vector<core::Value> sortedRows(const core::Value& rows, int64_t claimedBits);
bool claimed(const core::Value& row, int64_t claimedBits);
// A row's packs left for the whole server: condition_value1 minus the claimed
// count of the row's id in `counts` (the whole total when there is no count), never below 0.
int64_t remaining(const core::Value& row, const core::Value& counts);

// Stage (ceil(level / 10)) and star (level mod 10, 10 for a whole stage; 0 at level 0).
int64_t stageOf(int64_t level);
int64_t starOf(int64_t level);
// A page's raced value text for info line 1 ("<font>我的血玉:%s%s星</font>" ...), pages 4-9.
std::string starText(int page, int64_t level);
// The page's info-line-1 format, link word and jump link (empty outside 1..9).
const char* infoFormat(int page);
const char* linkWord(int page);
const char* link(int page);
// The link word wrapped as the corner label's rich text.
std::string linkText(int page);

}  // namespace game::RaceRules
