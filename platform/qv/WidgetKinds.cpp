/*
 * Registers widget kinds by name, each with a factory and the skin properties it takes, and checks
 * skin values against one shared table of property types. Adding a kind merges its base's
 * properties with its own and flattens them with the common ones into a lookup from property to
 * type. Skin values can then be tested in two ways: checkProperty explains in words what is wrong
 * with a JSON value, while suits gives a plain yes or no for a parsed property of a given kind.
 * Both must accept the same values.
 */
#include "platform/qv/WidgetKinds.h"

#include <nlohmann/json.hpp>

#include <cctype>

#include "platform/base/Error.h"
#include "platform/qv/SkinDocument.h"

namespace qv {

namespace {

// Stored as int in a kind's accepted table and cast back in suits. A new enumerator needs its own
// case in checkProperty, or any value passes there.
enum class Type { Number, Integer, String, Bool, Pair, PairOrNumber, Colour, Params, Strings };

// A property has one type whatever the kind, so two kinds cannot share a name with different
// types. Names missing here are refused by add.
const std::map<std::string, Type>& propertyTypes() {
  static const std::map<std::string, Type> types = {
      // common
      {"pos", Type::Pair}, {"size", Type::Pair}, {"anchor", Type::Pair}, {"scale", Type::PairOrNumber},
      {"rotation", Type::Number}, {"visible", Type::Bool}, {"alpha", Type::Number}, {"colour", Type::Colour},
      {"order", Type::Integer}, {"touchEnabled", Type::Bool}, {"enabled", Type::Bool}, {"grey", Type::Bool},
      {"picture", Type::String}, {"params", Type::Params}, {"clip", Type::Bool},
      // text
      {"text", Type::String}, {"fontSize", Type::Integer}, {"textColour", Type::Colour}, {"align", Type::String},
      {"font", Type::String},
      // buttons and switches
      {"pressedPicture", Type::String}, {"disabledPicture", Type::String}, {"checked", Type::Bool},
      {"checkedPicture", Type::String}, {"group", Type::String},
      // bars
      {"percent", Type::Number}, {"value", Type::Number}, {"maxValue", Type::Number}, {"barPicture", Type::String},
      // edit box
      {"placeholder", Type::String}, {"maxLength", Type::Integer}, {"password", Type::Bool},
      {"inputMode", Type::Integer},
      // sprite
      {"sprite", Type::String}, {"action", Type::String}, {"loop", Type::Bool}, {"duration", Type::Number},
      // state container
      {"states", Type::Strings}, {"state", Type::Integer},
      // scrolling
      {"direction", Type::String}, {"innerSize", Type::Pair}, {"scrollBar", Type::Bool}, {"itemSize", Type::Pair}, {"gap", Type::Number},
      {"template", Type::String}, {"paging", Type::Bool}, {"itemCount", Type::Integer},
  };
  return types;
}

// Taken by every registered kind without being listed in its own properties. Each name must also
// be in propertyTypes, since add looks it up with at(), which throws when it is absent.
const std::set<std::string>& commonProperties() {
  static const std::set<std::string> common = {"pos",   "size",     "anchor", "scale",   "rotation",
                                               "visible", "alpha",  "colour", "order",   "touchEnabled",
                                               "enabled", "grey",   "picture", "params", "clip"};
  return common;
}

bool isPair(const nlohmann::json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

}  // namespace

WidgetKinds& WidgetKinds::instance() {
  static auto* kinds = new WidgetKinds();  // lives past static destructors
  return *kinds;
}

// The registry passes itself along because instance() is still initialising its static at this
// point; registration code that called instance() would re-enter that initialisation.
WidgetKinds::WidgetKinds() { registerBuiltinWidgetKinds(*this); }

// A base must be registered before the kinds that name it. Its properties are copied, so replacing
// the base later does not change kinds already derived from it. The registry is written only in
// the last step, and adding an existing name replaces that kind.
void WidgetKinds::add(const std::string& kind, Factory factory, std::vector<std::string> properties,
                      const std::string& base) {
  Kind k;
  k.factory = std::move(factory);
  if (!base.empty()) {
    auto it = kinds_.find(base);
    if (it == kinds_.end()) platform::raise("widget kind " + kind + " names an unknown base kind " + base);
    k.properties = it->second.properties;
  }
  for (auto& p : properties) {
    if (!propertyTypes().count(p)) platform::raise("widget kind " + kind + " names an unknown property " + p);
    k.properties.insert(p);
  }
  k.accepted.clear();
  for (const std::string& p : commonProperties()) k.accepted.emplace(p, static_cast<int>(propertyTypes().at(p)));
  for (const std::string& p : k.properties) k.accepted.emplace(p, static_cast<int>(propertyTypes().at(p)));
  kinds_[kind] = std::move(k);
}

Widget* WidgetKinds::create(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : it->second.factory();
}

// An unknown kind accepts nothing, not even the common properties.
bool WidgetKinds::acceptsProperty(const std::string& kind, const std::string& property) const {
  auto it = kinds_.find(kind);
  if (it == kinds_.end()) return false;
  return commonProperties().count(property) || it->second.properties.count(property);
}

// Returns an empty string for a good value, otherwise the complaint. It looks at the property
// alone, not at whether some kind takes it. Integer is strict: for "order", 2 passes but 2.0 is
// refused, as JSON holds it as a float.
std::string WidgetKinds::checkProperty(const std::string& property, const nlohmann::json& v) const {
  auto it = propertyTypes().find(property);
  if (it == propertyTypes().end()) return "unknown property";
  switch (it->second) {
    case Type::Number: return v.is_number() ? "" : "expected a number";
    case Type::Integer: return v.is_number_integer() ? "" : "expected an integer";
    case Type::String: return v.is_string() ? "" : "expected a string";
    case Type::Bool: return v.is_boolean() ? "" : "expected true or false";
    case Type::Pair: return isPair(v) ? "" : "expected [x, y]";
    case Type::PairOrNumber: return v.is_number() || isPair(v) ? "" : "expected a number or [x, y]";
    case Type::Colour: {
      if (!v.is_string()) return "expected a colour \"#rrggbb\"";
      std::string s = v.get<std::string>();
      bool ok = s.size() == 7 || s.size() == 9;
      // Starts at 1 to pass over the '#', which is tested below once the length is known to be
      // good. "#ff8800" (7) and "#ff8800cc" (9) pass; "#f80" (4) fails. The cast matters because
      // isxdigit is undefined for negative char values.
      for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
      return ok && s[0] == '#' ? "" : "expected a colour \"#rrggbb\"";
    }
    case Type::Params: {
      if (!v.is_object()) return "expected an object of integers and strings";
      for (auto p = v.begin(); p != v.end(); ++p)
        if (!p->is_number_integer() && !p->is_string())
          return "parameter \"" + p.key() + "\" must be an integer or a string";
      return "";
    }
    case Type::Strings: {
      if (!v.is_array()) return "expected a list of strings";
      for (auto& s : v)
        if (!s.is_string()) return "expected a list of strings";
      return "";
    }
  }
  return "";
}

// The pointer refers to the registry's own entry, so the caller must not delete it; null means an
// unknown kind.
const WidgetKinds::Kind* WidgetKinds::find(const std::string& kind) const {
  auto it = kinds_.find(kind);
  return it == kinds_.end() ? nullptr : &it->second;
}

bool WidgetKinds::suits(const Kind& kind, const SkinProperty& property) const {
  auto it = kind.accepted.find(property.key);
  if (it == kind.accepted.end()) return false;
  const auto type = static_cast<Type>(it->second);
  switch (property.form) {
    case SkinProperty::Form::Value:
      switch (type) {
        case Type::Number: return property.value.is_number();
        case Type::Integer: return property.value.is_number_integer();
        case Type::Bool: return property.value.is_boolean();
        // Whole JSON values of the remaining types take the slower path through checkProperty, for
        // instance a "scale" given as the single number 2.
        default: return checkProperty(property.key, property.value).empty();
      }
    case SkinProperty::Form::Pair:
      // The two halves arrive separately in value and second, so "size" with 10 and 20 fits, while
      // "percent" refuses any pair.
      return (type == Type::Pair || type == Type::PairOrNumber) && property.value.is_number() &&
             property.second.is_number();
    case SkinProperty::Form::Text:
      // Any text fits a String property, even an empty one. Text is never converted: "12" for
      // "fontSize" falls through to false.
      if (type == Type::String) return true;
      if (type == Type::Colour) {
        const std::string& s = property.text;
        // The same colour rule as in checkProperty, so change both together. The length test comes
        // first, which keeps s[0] from being read on empty text.
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        for (size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i]));
        return ok;
      }
      return false;
  }
  return false;
}

std::vector<std::string> WidgetKinds::kindNames() const {
  std::vector<std::string> names;
  for (auto& [k, v] : kinds_) names.push_back(k);
  return names;
}

}  // namespace qv
