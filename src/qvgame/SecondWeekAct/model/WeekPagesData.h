// The records of the week window's gift-pack, race and board tabs: what the
// daily gift packs, the daily race, the crystal compass and the dice board
// draw, built from the player's module records and the boards' tables.
#pragma once

#include <cstdint>

#include "core/base/Value.h"

namespace game::WeekPagesData {

// Fills `mix` for tab 10 (gift packs), 13 (lucky continuous recharge), 14 (race), 15 (compass) or 16 (dice)
// from the tab's prize rows.
void build(int tab, const core::Value& rows, core::Value& mix);
// Whether a change of the module record of `type` redraws one of those tabs.
bool refreshesOn(int64_t type);
// The board table's row for the server's merges: the highest merge count
// not above the server's that has a row, else row 2.
core::Value boardRow(const char* table);
// The packs of ladder `ladder` (1 or 2) on offer after `bought` purchases:
// the (bought + 1)-th of its six rows, the sixth once all are bought, among
// the twelve rows of the server day (days 15 to 21 each sell their own).
int64_t offerRow(int64_t serverDay, int64_t ladder, int64_t bought);

}  // namespace game::WeekPagesData
