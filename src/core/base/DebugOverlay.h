// The error overlay of debug builds: a dimmed panel over the whole screen that
// shows an error's text in a scroll view, with a close label at its top right.
// One panel at a time: while one is shown, later errors add none; once it is
// closed the next error shows a new one.
#pragma once

#include <string>

namespace qv {
class Widget;
}

namespace core::DebugOverlay {

inline constexpr const char* kPanelName = "debugLayout";
inline constexpr int kPanelOrder = 9999;
inline constexpr int kTextFontSize = 30;
inline constexpr int kCloseFontSize = 48;
inline constexpr const char* kCloseText = "关闭";

// Shows the error text, unless no scene runs yet or a panel is already shown.
void show(const std::string& errorText);
// The panel shown now, or nullptr.
qv::Widget* panel();

}  // namespace core::DebugOverlay
