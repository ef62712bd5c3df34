// The tip service's entry points as far as the connection and the player data
// use them. Each call is recorded (and logged) so that tests and the debug log
// can follow what the player was shown; the windows themselves come with the
// tip views.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace game {

class TipController {
 public:
  static TipController& instance();

  struct Shown {
    std::string kind;  // "tip", "runTip", "waitView", "kfEnterEffect", "confirm", "message", "getItem", "award", "systemMsg"
    std::string text;
    double number = 0;
  };
  struct Confirm {
    int handle;
    std::string title, text, first, second;
    std::function<void()> onFirst, onSecond;
    bool open = true;
  };

  void showTip(const std::string& text);
  // A message box with a title (recorded as kind "message", text "title: text").
  void showMessage(const std::string& title, const std::string& text);
  void showRunTip(const std::string& text);
  void showWaitView(double seconds, const std::string& text);
  void showKFEnterEffect(double seconds, const std::string& text);
  void showTipsGetItem(int64_t itemType);
  void showUserItemEffectByAward_type(int64_t awardType, int64_t amount);
  void system_msg(int64_t id, const core::Value& args);
  // The revive panel for a death by hit points, and its closing.
  void showReBornHp();
  void closeReBorn();
  // A two-button dialog; returns its handle.
  int showConfirm(const std::string& title, const std::string& text, const std::string& first,
                  const std::string& second, std::function<void()> onFirst, std::function<void()> onSecond);
  // A message dialog with one button; pressing it closes the dialog and runs
  // the callback when there is one. Returns its handle.
  int showMessage(const std::string& title, const std::string& text, std::function<void()> callback,
                  const std::string& button = "", bool flag = true);
  void closeConfirm(int handle);
  bool isConfirmOpen(int handle) const;
  // Presses a button (1 or 2) of an open dialog, which closes it.
  bool press(int handle, int button);
  // The newest open dialog's handle, or 0.
  int topConfirm() const;

  const std::vector<Shown>& shown() const { return shown_; }
  std::vector<std::string> tips() const;
  void clear() { shown_.clear(); }

 private:
  std::vector<Shown> shown_;
  std::vector<Confirm> confirms_;
  int lastHandle_ = 0;
};

}  // namespace game
