/*
 * Keeps one process-wide set of registered rows, which each UIDefine copies when built; later
 * registrations do not reach existing copies.
 */
#include "core/UIDefine.h"

#include "core/base/Runtime.h"

namespace core {

namespace {
std::map<std::string, UIRow>& registeredRows() {
  // Built on first use, so static initialisers in any order can register.
  static std::map<std::string, UIRow> rows;
  return rows;
}
}  // namespace

UIDefine& UIDefine::instance() { return Runtime::current().get<UIDefine>(); }

UIDefine::UIDefine() : UI_LIST(registeredRows()) {}

UIRow* UIDefine::row(const std::string& name) {
  auto it = UI_LIST.find(name);
  return it == UI_LIST.end() ? nullptr : &it->second;
}

void UIDefine::registerRow(const std::string& name, UIRow row) { registeredRows()[name] = std::move(row); }

}  // namespace core
