#include "core/base/Runtime.h"

#include <atomic>

namespace core {

namespace {
std::unique_ptr<Runtime>& slot() {
  static std::unique_ptr<Runtime> r;
  return r;
}
}  // namespace

Runtime::~Runtime() {
  // Newest first: a service may use older ones while it is torn down.
  // A service that is being destroyed is no longer found.
  while (!order_.empty()) {
    std::unique_ptr<HolderBase> last = std::move(order_.back());
    order_.pop_back();
    slots_[last->slot] = nullptr;
    last.reset();
  }
  slots_.clear();
}

size_t Runtime::nextSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Runtime& Runtime::current() {
  if (!slot()) {
    slot() = std::make_unique<Runtime>();
    generations_.fetch_add(1, std::memory_order_relaxed);
  }
  return *slot();
}

void Runtime::rebuild() {
  slot().reset();
  current();
}

}  // namespace core
