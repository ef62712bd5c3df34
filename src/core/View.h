// What the view manager (core::UI) and the kernel's UI helpers know of a
// view. The game's view base implements it; the kernel never sees a game
// class. The game also installs the one ViewMaker that builds a view for a
// row of the UI list (its class by file name, its controller by name).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Class.h"
#include "platform/qv/ColourValue.h"
#include "platform/qv/WidgetEvents.h"

namespace qv {
class UIWidget;
class Widget;
}

namespace core {

struct UIRow;

using ViewArgs = std::vector<Value>;

class View : public Object {
  CLIENT_CLASS(View, Object, "core.View")

 public:
  // The owning reference the manager keeps.
  virtual std::shared_ptr<View> viewRef() = 0;

  virtual const std::string& getName() const = 0;
  // The root widget of the view's skin (the holder), or nullptr.
  virtual qv::UIWidget* ui() const = 0;
  // A widget of the skin by name (any depth), or nullptr.
  virtual qv::Widget* widget(const std::string& name) const = 0;
  virtual bool isShow() const = 0;
  virtual bool isCached() const = 0;
  virtual bool isFullScreen() const = 0;
  virtual View* parentView() const = 0;
  virtual std::vector<View*> childViews() const = 0;
  virtual int getOrder() const = 0;
  virtual void setOrder(int order) = 0;
  virtual void setMaskColor(const qv::ColourValue& colour, bool enabled) = 0;

  // --- the manager's steps, in the order it takes them ---
  virtual void active(const ViewArgs& args) = 0;
  virtual void notifyShow() = 0;
  virtual void notifyHide() = 0;
  virtual void close() = 0;
  virtual void deactive() = 0;
  virtual void setNull() = 0;
  virtual void UIdelyaClose() = 0;
  // The manager has closed the view: its controller forgets it.
  virtual void releaseFromController() = 0;

  // A widget event bound for the life of the view (released with it).
  virtual void bindWidgetEvent(qv::Widget* widget, const std::string& event,
                               std::function<void(const qv::EventArgs&)> callback) = 0;
  virtual void unbindWidgetEvent(qv::Widget* widget, const std::string& event) = 0;
};

// Builds the view of a row of the UI list. Installed by the game at start-up.
class ViewMaker {
 public:
  virtual ~ViewMaker() = default;
  // Raises when no view class answers to the row's file name, or when the
  // class breaks the view contract (telling the player so).
  virtual void check(const UIRow& row) = 0;
  // The view named `name` of the row, its controller the row's, under `parent`.
  virtual std::shared_ptr<View> make(const std::string& name, const UIRow& row, View* parent) = 0;
};

}  // namespace core
