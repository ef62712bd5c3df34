// An object pool: objects made by a factory, handed out and given back, reset
// on their return, and destroyed together by clear(). The last object given
// back is the first handed out again. Callbacks are not guarded: a failing one
// fails the pool operation that called it.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Error.h"

namespace core {

template <class T>
class CollectPool {
 public:
  using CreateFunc = std::function<T()>;
  using ItemFunc = std::function<void(T&)>;

  // Makes `reserve_num` objects at once, all of them free.
  CollectPool(CreateFunc create_func, ItemFunc delete_func, ItemFunc free_func, int reserve_num = 0)
      : create_func_(std::move(create_func)), delete_func_(std::move(delete_func)), free_func_(std::move(free_func)) {
    for (int i = 0; i < reserve_num; ++i) {
      item_list_.push_back(create_func_());
      free_list_.push_back(item_list_.back());
    }
  }

  // The last free object, or a new one when none is free.
  T create() {
    T item;
    if (!free_list_.empty()) {
      item = free_list_.back();
      free_list_.pop_back();
    } else {
      item = create_func_();
      item_list_.push_back(item);
    }
    if (trace_) setTraceOf(item, platform::captureBacktrace(1));
    return item;
  }

  // Resets the object and makes it free again. Each handed-out object must be
  // given back once: a second free puts it on the free list twice.
  void free(T item) {
    if (free_func_) free_func_(item);
    free_list_.push_back(std::move(item));
  }

  // Destroys every object ever made, handed out or not, and forgets them all.
  void clear() {
    if (delete_func_)
      for (T& item : item_list_) delete_func_(item);
    item_list_.clear();
    free_list_.clear();
    traces_.clear();
  }

  // Every object made, in the order made.
  void foreachItem(const std::function<void(T&)>& func) {
    for (T& item : item_list_) func(item);
  }

  size_t getItemNum() const { return item_list_.size(); }
  size_t getFreeNum() const { return free_list_.size(); }
  const std::vector<T>& item_list() const { return item_list_; }
  const std::vector<T>& free_list() const { return free_list_; }

  // When on, each object handed out is marked with the call stack of its hand-out.
  void setTrace(bool enable) { trace_ = enable; }
  bool trace() const { return trace_; }
  // The call stack text of the object's last traced hand-out, "" when none.
  std::string createTrace(const T& item) const {
    for (const auto& [i, text] : traces_)
      if (i == item) return text;
    return "";
  }

 private:
  void setTraceOf(const T& item, std::string text) {
    for (auto& [i, t] : traces_)
      if (i == item) {
        t = std::move(text);
        return;
      }
    traces_.emplace_back(item, std::move(text));
  }

  CreateFunc create_func_;
  ItemFunc delete_func_;
  ItemFunc free_func_;
  std::vector<T> item_list_;
  std::vector<T> free_list_;
  bool trace_ = false;
  std::vector<std::pair<T, std::string>> traces_;
};

}  // namespace core
