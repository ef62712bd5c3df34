/*
 * Keeps one process-wide provider in a function-local static that begins as the base class, whose
 * virtual methods give empty defaults. Installing swaps the object behind the reference current()
 * returns, so fetch it anew instead of storing it. Installing null puts a fresh set of defaults
 * back.
 */
#include "core/UIGameData.h"

namespace core {

namespace {
std::shared_ptr<UIGameData>& slot() {
  static std::shared_ptr<UIGameData> d = std::make_shared<UIGameData>();
  return d;
}
}  // namespace

UIGameData& UIGameData::current() { return *slot(); }
void UIGameData::install(std::shared_ptr<UIGameData> data) {
  slot() = data ? std::move(data) : std::make_shared<UIGameData>();
}

Value UIGameData::itemRecord(int64_t) const { return Value(); }
double UIGameData::itemPrice(int64_t, int) const { return 0; }
int64_t UIGameData::fightCapacity(std::optional<int64_t>, std::optional<int>, const Value&) const { return 0; }
UIGameData::ServerAge UIGameData::serverAge() const { return {}; }
UIGameData::Player UIGameData::player() const { return {}; }
std::optional<double> UIGameData::playerMoney(int64_t) const { return std::nullopt; }
void UIGameData::showTip(const std::string&) {}
double UIGameData::sceneScale() const { return 1.0; }
bool UIGameData::isAndroid() const { return false; }

}  // namespace core
