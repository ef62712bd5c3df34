// The runtime object: owner of every game-side singleton (the event bus, the
// frame scheduler, registries, controller globals, the game object). A restart
// destroys it, newest service first, and builds a fresh one while the platform
// layer stays.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace core {

class Runtime {
 public:
  Runtime() = default;
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The running runtime; made on first use.
  static Runtime& current();
  // Destroys the running runtime (services newest first) and makes a new one.
  static void rebuild();
  // How many runtimes this process has made (1 before any rebuild).
  static int generation();

  // The runtime's single instance of T, made on first use with T().
  template <class T>
  T& get() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.ptr);
    auto holder = std::make_unique<Holder<T>>();
    T* raw = &holder->value;
    holder->type = std::type_index(typeid(T));
    order_.push_back(std::move(holder));
    services_.emplace(std::type_index(typeid(T)), Slot{raw});
    return *raw;
  }

  template <class T>
  bool has() const {
    return services_.count(std::type_index(typeid(T))) != 0;
  }

 private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    std::type_index type = std::type_index(typeid(void));
  };
  template <class T>
  struct Holder : HolderBase {
    T value;
  };
  struct Slot {
    void* ptr;
  };

  std::unordered_map<std::type_index, Slot> services_;
  std::vector<std::unique_ptr<HolderBase>> order_;
};

}  // namespace core
