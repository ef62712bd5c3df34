// A check of a frame as the renderer drew it: the windows a player sees are
// composed so they can be read. Given the frame's draw commands and the
// windows on the screen (each a widget tree: a window with the pages it holds),
// it reports
//   - a window drawn under a main-screen widget ("<window> lies under <path>"),
//   - a pop-up with no picture behind its texts ("<window> has no background"),
//   - two texts of one window over one another, and a text outside its
//     window's background,
//   - a markup tag or a picture's file name drawn as text (anywhere),
//   - a number-font text holding a character its font has not, and a
//     number font's letters drawn in a plain font (anywhere),
//   - a window whose title is not the one it declares,
//   - a text standing on nothing of its own window (no opaque picture of
//     the window drawn before it where it lies: a window without a frame,
//     its title and tabs drawn straight over what is under it),
//   - a widget of a window drawn outside its window's frame (its largest
//     opaque picture), a text wider than its own box,
//   - a button showing two captions,
//   - two pages of one tab set drawn over one another,
//   - a window drawn over a window opened above it (a page left drawn over
//     an inner window, an offer floating above every window).
// Text extents are estimated from the font size (as the layout of labels
// without a size does), placed by the text's alignment in its box, and cut to
// the clipping rectangles around it.
#pragma once

#include <functional>
#include <string>
#include <utility>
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
  // Floats above the windows by its nature (a tip, a flying effect): it may
  // be drawn over any window, and brings no frame.
  bool floating = false;
  // Its layer: a window of a higher layer may lie over one just opened, one
  // of the same layer may not (unless both were just opened together).
  int order = 0;
  // Just opened: nothing of another window (but a floating one and the main
  // screen) may be drawn over it.
  bool fresh = false;
  // The pages it shows, grouped by the view that holds them (the pages of
  // one tab set): two of one group are never drawn over one another.
  std::vector<std::vector<std::pair<std::string, const Widget*>>> tabSets;
};

struct DrawnCheckOptions {
  // Whether a picture drawn hides what lies under it. Unset: every picture
  // found and drawn at (nearly) full opacity does.
  std::function<bool(const DrawCommand&)> opaque;
};

// Whether a drawn text is a markup tag or a picture's file name.
bool isMarkupOrFileName(const std::string& text);

// The faults of one frame, one per line.
std::vector<std::string> drawnFaults(const std::vector<DrawCommand>& frame, const std::vector<DrawnWindow>& windows,
                                     const DrawnCheckOptions& options = {});

}  // namespace qv
