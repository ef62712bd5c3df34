#include "core/managers/Async.h"

#include <algorithm>

#include "platform/base/Error.h"

namespace core {

Async::~Async() { dtor(); }

void Async::dtor() { tasks_.clear(); }

std::shared_ptr<AsyncTask> Async::run(TaskFunction func) {
  auto task = std::make_shared<AsyncTask>();
  task->func_ = std::move(func);
  if (!task->func_) platform::raise("Async:run needs a task function");
  // The function lives in the record, so a lambda's captures outlive its coroutine.
  task->coro_ = task->func_(*task);
  tasks_.push_back(task);
  if (!task->finished()) resume(*task);
  return task;
}

Async::Pause Async::pause() {
  if (!running_) platform::raise("Async:pause outside a task");
  return Pause{running_};
}

Async::Pause Async::waitTime(AsyncTask& task, double seconds) {
  task.waitTime_ = seconds;
  return Pause{&task};
}

Async::Pause Async::waitCondition(AsyncTask& task, std::function<Value()> predicate) {
  task.condition_ = std::move(predicate);
  return Pause{&task};
}

void Async::stop(AsyncTask& task) {
  auto it = std::find_if(tasks_.begin(), tasks_.end(), [&](const auto& t) { return t.get() == &task; });
  if (it != tasks_.end()) tasks_.erase(it);
}

void Async::resume(AsyncTask& task) {
  if (task.finished()) platform::raise("cannot resume dead coroutine");
  std::shared_ptr<AsyncTask> keep = task.shared_from_this();  // a task may stop itself
  AsyncTask* outer = running_;
  running_ = &task;
  task.coro_.handle_.resume();
  running_ = outer;
  std::exception_ptr error = std::exchange(task.coro_.handle_.promise().error, nullptr);
  if (error) std::rethrow_exception(error);
}

void Async::update(double dt) {
  // The length is read at each step, so tasks appended meanwhile are visited too.
  for (size_t i = 0; i < tasks_.size();) {
    std::shared_ptr<AsyncTask> task = tasks_[i];
    if (task->finished()) {
      tasks_.erase(tasks_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (task->waitTime_) {
      *task->waitTime_ -= dt;
      if (*task->waitTime_ <= 0) {
        task->waitTime_.reset();
        resume(*task);
      }
    } else if (task->condition_) {
      Value answer = task->condition_();
      if (answer.isBool() && answer.asBool()) {
        task->condition_ = nullptr;
        resume(*task);
      }
    } else {
      resume(*task);
    }
    ++i;
  }
}

}  // namespace core
