// The message boxes and dialogs of the tip service: they stack by order, then
// by age (the highest order, then the newest, on top), and close when one of
// their buttons is pressed, running that button's callback. Each change
// calls onChange, with which the owner redraws the top dialog. The stack also
// keeps the questions the player muted for a day.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "qvgame/tip/TipKind.h"

namespace game {

class DialogStack {
 public:
  static constexpr int kDefaultOrder = 900;

  // A message box or dialog. Button 1 is the confirming (right-hand) one.
  struct Dialog {
    int handle;
    std::string title, text, first, second;
    std::function<void()> onFirst, onSecond;
    bool open = true;
    int order = kDefaultOrder;
    TipKind kind = TipKind::Confirm;  // one of the dialog kinds
    std::string key{};                // showOnceAgainToday's key
    double saleImg = 0;
    bool hasInput = false;  // the dialog takes a line of text
    std::string input{};
  };

  std::function<void()> onChange;

  // Puts the dialog on the stack, open, and returns its new handle.
  int add(Dialog d);
  void close(int handle);
  bool isOpen(int handle) const;
  // Presses a button (1 or 2) of an open dialog: it closes, then the
  // button's callback runs (it may open the next dialog).
  bool press(int handle, int button);
  // The top open dialog's handle, or 0.
  int top() const;
  const Dialog* dialog(int handle) const;
  // Open dialogs, bottom first.
  std::vector<int> openDialogs() const;
  void setInput(int handle, const std::string& text);
  void setSaleImg(int handle, double value);

  // The player mutes the question of that dialog for the day `day`.
  void muteToday(int handle, int64_t day);
  bool isMuted(const std::string& key, int64_t day) const;

 private:
  void changed() {
    if (onChange) onChange();
  }
  Dialog* find(int handle);

  std::vector<Dialog> dialogs_;
  int lastHandle_ = 0;
  std::map<std::string, int64_t> mutedDay_;
};

}  // namespace game
