// What the draw, sacrifice and rename pages of the merge and cross-server
// windows share: the module id of the selected tab, the request, coloured
// counts, the gain notice of a prize a page has just revealed, the prize of
// a row at a position, and the selector run of the ring pages (a frame that
// jumps from slot to slot, slowing down over its last steps onto the slot
// the server drew).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "qvgame/mvc/BaseView.h"

namespace game::ActDrawKit {

// The module id of the tab selected last (0 before any selection).
int64_t moduleId();
// The event a page's own request goes under: the family's (`enoughEvent` of the
// record, its hook in data form) when the record names one, else `own`.
int64_t eventOr(const core::Value& record, int64_t own);
// executeSpecialEvent(event, module, index, text).
void send(int64_t event, int64_t module, int64_t index, const std::string& text = "");
void setText(qv::Widget* w, const std::string& text);
// The text in green when enough, red otherwise.
std::string colored(const std::string& text, bool enough);
// The gain notice of a prize the page has revealed (the bag changes by the server's item messages only).
void announce(int64_t item, int64_t count);
// One record of the page's rows: the rows' first record, or the record itself when it is one.
core::Value single(const core::Value& rows);
// Entry `at` of a row's `prize_item` and `prize_num` (count 1 when absent); item 0 when there is none.
std::pair<int64_t, int64_t> prizeAt(const core::Value& row, int64_t at);
// Entry i (from 1) of a list as an integer, `fallback` when absent.
int64_t listInt(const core::Value& list, int64_t i, int64_t fallback = 0);
// The number of entries of a list (0 for anything else).
int64_t count(const core::Value& list);

// The steps of a selector from slot `from` to slot `to` on a ring of `n`:
// forward, more than one lap, two full laps when `to` is `from` (or before it).
int ringSteps(int from, int to, int n);
// The pause after step i of s: 0.02 s, and 0.02 x 21 / (s - i + 1) s over the last `slow` steps.
double pauseAfter(int i, int steps, int slow);

// Runs a selector: `steps` jumps from slot `from` on a ring of `n`, each
// calling `onStep(slot)` and pausing as pauseAfter says, then `onEnd()`. The
// run belongs to the view (its timer goes with the view); the timer's id is
// returned so a page can stop it.
core::TimerId runSelector(BaseView& view, int from, int steps, int n, int slow, std::function<void(BaseView&, int slot)> onStep,
                          std::function<void(BaseView&)> onEnd);

// A start button locked by a request comes back after `seconds` when the
// server's answer never came (a refusal brings no fill) and `idle` says the
// page is not playing a result.
void unlockLater(BaseView& view, const std::string& button, std::function<bool(BaseView&)> idle, double seconds = 3.0);

}  // namespace game::ActDrawKit
