/*
 * Turns a UI row into a live view: the row's file name selects the registered class, and its other
 * fields become the ViewOptions given to the constructor function. Both check and make raise an
 * error on an unregistered file name, so neither depends on the other having run.
 */
#include "qvgame/mvc/ViewMaker.h"

#include "core/UIDefine.h"
#include "platform/base/Error.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tip/TipController.h"

namespace game {

void RegistryViewMaker::check(const core::UIRow& row) {
  const ViewClass* cls = ViewRegistry::find(row.filename);
  if (!cls) platform::raise("module '" + row.filename + "' not found");
  // A class must bring its own active and its own deactive; the first one missing is shown to the
  // player and then raised, so the second isn't reported.
  for (auto [own, what] : {std::pair{cls->ownActive, "active"}, std::pair{cls->ownDeactive, "deactive"}}) {
    if (own) continue;
    std::string text = row.filename + " 模块没有实现 " + what;
    TipController::instance().showMessage("违规！", text);
    platform::raise("违规！" + text);
  }
}

std::shared_ptr<core::View> RegistryViewMaker::make(const std::string& name, const core::UIRow& row,
                                                    core::View* parent) {
  const ViewClass* cls = ViewRegistry::find(row.filename);
  if (!cls) platform::raise("module '" + row.filename + "' not found");
  BaseController* ctrl = Globals::instance().controller(row.ctrl);
  BaseView* parentView = nullptr;
  // A null parent is allowed and stays null, but a parent of another view type is an error.
  if (parent) {
    parentView = dynamic_cast<BaseView*>(parent);
    if (!parentView) platform::raise("view '" + name + "' has a parent that is no game view");
  }
  ViewOptions options;
  options.name = name;
  options.ctrl = ctrl;
  options.disableMasterUI = row.disableMasterUI;
  options.style = row.style.value_or(core::UI_STYLE::NONE);
  options.allwayAlive = row.allwayAlive;
  options.parent = parentView;
  return cls->create(options);
}

}  // namespace game
