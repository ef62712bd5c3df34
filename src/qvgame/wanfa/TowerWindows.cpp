// The play features' tower windows and badges.
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "qvgame/wanfa/view/wanfaRecommendView.h"
#include "qvgame/wanfa/wanfaController.h"

namespace game {

namespace {
bool asks(const char* predicate) {
  const core::RedDotPredicate p = core::CheckFunction::find(predicate);
  return p && p().value_or(false);
}
}  // namespace

void wanfaController::showRecommendView(const core::Value& record) {
  // A recommendation without ways opens nothing.
  if (wanfaRecommendView::waysOf(record.get("jump_id").asInt()).size() == 0) return;
  auto& ui = core::UI::instance();
  if (ui.isOpened("wanfaRecommendView")) ui.close("wanfaRecommendView");
  ui.open("wanfaRecommendView", nullptr, {record});
}

namespace {
void showResult(int64_t level, bool won) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("wanfaLGFResultView")) ui.close("wanfaLGFResultView");
  ui.open("wanfaLGFResultView", nullptr, {core::Value(static_cast<long long>(level)), core::Value(won)});
}
}  // namespace

void wanfaController::showLGFSuc(int64_t level) { showResult(level, true); }
void wanfaController::showLGFFail() { showResult(0, false); }

// The shipped tables give the sky-god tower's levels no rewards.
std::optional<core::Value> wanfaController::getSkyGodAward(int64_t) { return std::nullopt; }

// The tower's own predicates answer: the lottery's draws and the day's claim.
bool wanfaController::checkTtt_ZP() { return asks("checkTTTRed"); }
bool wanfaController::checkTttDaily() { return asks("checkTTTDay"); }

}  // namespace game
