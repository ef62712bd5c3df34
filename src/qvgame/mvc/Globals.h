// The controller globals: every created feature controller (and sub-controller)
// is published here under its registry name, so other features reach it by
// that name. Lives in the runtime object.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/base/Class.h"

namespace game {

class BaseController;

class Globals {
 public:
  static Globals& instance();

  void publish(const std::string& name, std::shared_ptr<core::Object> obj) { objects_[name] = std::move(obj); }
  void remove(const std::string& name) { objects_.erase(name); }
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

 private:
  std::map<std::string, std::shared_ptr<core::Object>> objects_;
};

}  // namespace game
