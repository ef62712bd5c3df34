// The window of the tip service's message boxes and dialogs ("TipDialogView"):
// it shows the top open dialog of the service (title, rich text, one or two
// buttons, the sale picture) and hands button taps back to the service,
// which closes the dialog, runs its callback and shows the next one.
#pragma once

#include "qvgame/mvc/BaseView.h"

namespace game {

class TipDialogView : public BaseView {
  CLIENT_CLASS(TipDialogView, BaseView, "qvgame.tip.view.TipDialogView")
 public:
  static void declareClassValues(core::ClassValues& v);
  // Puts the window's row into the running UI list (the tip service has no
  // registered controller of its own to own a static row).
  static void addUIRow();
  void active(const ViewArgs& args) override;
  void deactive() override {}

 protected:
  // The dialog window opens and closes with every message box.
  bool keepsTexturesOnUnload() const override { return true; }

 public:
  // Shows the service's dialog of that handle.
  void refresh(int handle);
  int handle() const { return handle_; }

 private:
  void onRight(const qv::EventArgs&);
  void onLeft(const qv::EventArgs&);
  int handle_ = 0;
};

}  // namespace game
