// The registry of widget kinds: each kind name ("Button", "ListView" ...) with
// its factory and the skin properties it accepts beyond the common ones.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class Widget;
struct SkinProperty;

class WidgetKinds {
 public:
  using Factory = std::function<Widget*()>;  // an autoreleased new widget

  static WidgetKinds& instance();

  // Adds (or replaces) a kind; `properties` are the skin properties it takes
  // beyond the common ones (and those of `base`, when given).
  void add(const std::string& kind, Factory factory, std::vector<std::string> properties = {},
           const std::string& base = "");
  bool has(const std::string& kind) const { return kinds_.count(kind) != 0; }
  Widget* create(const std::string& kind) const;
  bool acceptsProperty(const std::string& kind, const std::string& property) const;
  // Empty when the value suits the property, else what is wrong with it.
  std::string checkProperty(const std::string& property, const nlohmann::json& value) const;
  std::vector<std::string> kindNames() const;

  // A kind's entry, found once for the many properties of one widget.
  struct Kind {
    Factory factory;
    std::set<std::string> properties;
    // The common properties and the kind's own, each with its value type.
    std::unordered_map<std::string, int> accepted;
  };
  const Kind* find(const std::string& kind) const;
  // True when `kind` accepts the property and its value suits it (as
  // acceptsProperty and an empty checkProperty answer).
  bool suits(const Kind& kind, const SkinProperty& property) const;

 private:
  WidgetKinds();
  std::map<std::string, Kind> kinds_;
};

// Fills the registry with the widget kinds of this library (Widgets.cpp).
void registerBuiltinWidgetKinds(WidgetKinds& kinds);

}  // namespace qv
