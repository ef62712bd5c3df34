// The controller globals: every created feature controller (and sub-controller)
// is published here under its registry name, so other features reach it by
// that name. Lives in the runtime object.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/base/Class.h"

namespace game {

class BaseController;

class Globals {
 public:
  static Globals& instance();

  Globals() { changed(); }
  ~Globals() { changed(); }
  Globals(const Globals&) = delete;
  Globals& operator=(const Globals&) = delete;

  void publish(const std::string& name, std::shared_ptr<core::Object> obj) {
    objects_[name] = std::move(obj);
    changed();
  }
  void remove(const std::string& name) {
    objects_.erase(name);
    changed();
  }
  core::Object* get(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second.get();
  }
  // The published object of that name when it is a controller.
  BaseController* controller(const std::string& name) const;
  template <class T>
  T* as(const std::string& name) const {
    return dynamic_cast<T*>(get(name));
  }
  bool has(const std::string& name) const { return objects_.count(name) != 0; }

  // Moves whenever an entry of any globals is set or dropped and whenever
  // globals are made or go: a lookup remembered under one version still
  // gives what a fresh lookup would while the version stands.
  static uint64_t version() { return version_.load(std::memory_order_acquire); }

 private:
  static void changed() { version_.fetch_add(1, std::memory_order_acq_rel); }

  static inline std::atomic<uint64_t> version_{0};
  std::map<std::string, std::shared_ptr<core::Object>> objects_;
};

}  // namespace game
