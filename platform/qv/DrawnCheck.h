// A check of a frame as the renderer drew it: the windows a player sees are
// composed so they can be read. Given the frame's draw commands and the
// windows on the screen (each a widget tree: a window with the pages it holds),
// it reports
//   - a window drawn under a main-screen widget ("<window> lies under <path>"),
//   - a pop-up with no picture behind its texts ("<window> has no background"),
//   - two texts of one window over one another, and a text outside its
//     window's background,
//   - a markup tag or a picture's file name drawn as text (anywhere),
//   - a window whose title is not the one it declares.
// Text extents are estimated from the font size (as the layout of labels
// without a size does), placed by the text's alignment in its box, and cut to
// the clipping rectangles around it.
#pragma once

#include <string>
#include <vector>

#include "platform/qv/DrawList.h"

namespace qv {

class Widget;

struct DrawnWindow {
  std::string name;
  // The trees the window draws: its own holder and its pages' holders.
  std::vector<const Widget*> trees;
  bool mainScreen = false;  // part of the main screen (the world's buttons)
  bool popup = false;       // not full-screen: it must bring its own background
  // The title it declares; empty: it declares none (any title it draws is
  // another window's). Null: its title is not checked.
  const std::string* title = nullptr;
};

// Whether a drawn text is a markup tag or a picture's file name.
bool isMarkupOrFileName(const std::string& text);

// The faults of one frame, one per line.
std::vector<std::string> drawnFaults(const std::vector<DrawCommand>& frame, const std::vector<DrawnWindow>& windows);

}  // namespace qv
