/*
 * Recycles command objects through three containers: waiting in queued_, handed out in taken_,
 * idle in pool_. Adding reuses an idle object when there is one; taking goes oldest first and
 * keeps ownership here, so the caller's pointer stays valid until returnToPool.
 */
#include "qvgame/scene/CommandQueueUtil.h"

#include <algorithm>

namespace scene {

CommandQueueUtil& CommandQueueUtil::instance() {
  static CommandQueueUtil q;
  return q;
}

void CommandQueueUtil::addCommand(const std::string& id, std::vector<core::Value> data) {
  std::unique_ptr<Command> c;
  if (!pool_.empty()) {
    c = std::move(pool_.back());
    pool_.pop_back();
  } else {
    c = std::make_unique<Command>();
  }
  c->id_ = id;
  c->data_ = std::move(data);
  queued_.push_back(std::move(c));
}

CommandQueueUtil::Command* CommandQueueUtil::getCommand() {
  if (queued_.empty()) return nullptr;
  taken_.push_back(std::move(queued_.front()));
  queued_.pop_front();
  return taken_.back().get();
}

void CommandQueueUtil::returnToPool(Command* command) {
  auto it = std::find_if(taken_.begin(), taken_.end(), [command](const auto& c) { return c.get() == command; });
  // A pointer that is not currently taken, null included, changes nothing.
  if (it == taken_.end()) return;
  (*it)->id_.clear();
  (*it)->data_.clear();
  pool_.push_back(std::move(*it));
  taken_.erase(it);
}

void CommandQueueUtil::clear() {
  for (auto& c : queued_) {
    c->id_.clear();
    c->data_.clear();
    pool_.push_back(std::move(c));
  }
  queued_.clear();
}

}  // namespace scene
