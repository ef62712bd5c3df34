// The open-server event's tab window: the activity base with the event's
// ten tabs; each tab's page receives its data from the family through the
// activity engine. It registers on its controller while open.
#pragma once

#include "qvgame/viewBase/BaseActView.h"

namespace game {

class OpenServerActView : public BaseActView {
  CLIENT_CLASS(OpenServerActView, BaseActView, "qvgame.OpenServerAct.view.OpenServerActView")

 public:
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& options);
  void active(const ViewArgs& args) override;
  void deactive() override;
};

}  // namespace game
