// A tap on a widget of a view calls a member of the view's own class.
#pragma once

#include <functional>

#include "qvgame/mvc/BaseView.h"

namespace game {

template <class V>
void onClick(V& view, qv::Widget* w, std::function<void(V&)> f) {
  if (w) view.bindEvent(w, "Clicked", [f](BaseView& v, const qv::EventArgs&) { f(static_cast<V&>(v)); });
}

}  // namespace game
