// The coroutine runner (the game object's Async): runs tasks on the main
// thread, resuming each once per frame, after a wait of some seconds, or once
// a condition holds.
//
// A task is a C++ coroutine: a function taking its task record and returning
// AsyncCoroutine, which pauses with co_await:
//
//     async.run([&](core::AsyncTask& task) -> core::AsyncCoroutine {
//       step1();
//       co_await async.pause();              // next frame
//       co_await async.waitTime(task, 0.5);  // once 0.5 s of frames have passed
//       co_await async.waitCondition(task, [&] { return ready; });
//     });
//
// run() resumes the new task at once, so it runs until its first pause
// before run() returns. A failing task raises its error out of resume() (and
// so out of run() or update(), where the caller's protected call reports it).
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Class.h"
#include "core/base/Value.h"

namespace core {

class AsyncTask;

// The return type of a task function.
class AsyncCoroutine {
 public:
  struct promise_type {
    std::exception_ptr error;
    AsyncCoroutine get_return_object() {
      return AsyncCoroutine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  AsyncCoroutine() = default;
  AsyncCoroutine(AsyncCoroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  AsyncCoroutine& operator=(AsyncCoroutine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~AsyncCoroutine() { reset(); }

 private:
  friend class Async;
  friend class AsyncTask;
  explicit AsyncCoroutine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

// A task record: the task's handle, handed to its function and back from every pause.
class AsyncTask : public std::enable_shared_from_this<AsyncTask> {
 public:
  // Seconds still to wait, or none.
  const std::optional<double>& waitTimeLeft() const { return waitTime_; }
  bool hasCondition() const { return static_cast<bool>(condition_); }
  // Whether the task's coroutine has ended (returned or failed).
  bool finished() const { return !coro_.handle_ || coro_.handle_.done(); }

 private:
  friend class Async;
  std::function<AsyncCoroutine(AsyncTask&)> func_;
  AsyncCoroutine coro_;
  std::optional<double> waitTime_;
  std::function<Value()> condition_;
};

class Async : public Object {
  CLIENT_CLASS(Async, Object, "core.Async")

 public:
  using TaskFunction = std::function<AsyncCoroutine(AsyncTask&)>;

  // What a pause awaits; resumes with the task record.
  struct Pause {
    AsyncTask* task;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    AsyncTask& await_resume() const noexcept { return *task; }
  };

  Async() = default;
  ~Async() override;

  // Drops every task without resuming it.
  void dtor();

  // Makes a task of func, appends it and resumes it at once.
  std::shared_ptr<AsyncTask> run(TaskFunction func);
  // Suspends the running task until the next frame.
  Pause pause();
  // Suspends the task until the frame times accumulated after the call reach `seconds`.
  Pause waitTime(AsyncTask& task, double seconds);
  // Suspends the task until a frame in which the predicate answers exactly true.
  Pause waitCondition(AsyncTask& task, std::function<Value()> predicate);
  // Removes the task; it is never resumed again.
  void stop(AsyncTask& task);
  // Resumes the task; a failure of the task is raised here.
  void resume(AsyncTask& task);

  // The per-frame update (called once per frame with its time in seconds).
  void update(double dt);

  size_t taskCount() const { return tasks_.size(); }

 private:
  std::vector<std::shared_ptr<AsyncTask>> tasks_;
  AsyncTask* running_ = nullptr;
};

}  // namespace core
