// Two-level list menus, progress animations, clipping and placement, and the debug overlay.
// One part of the UI helper toolkit; callers reach it through core::UIUtil.
#pragma once

#include "core/uiutil/Common.h"

namespace core {

class WidgetKit {
 public:
  // The two-level accordion menu in a list view. First-level entry i has the
  // id i, the j-th entry under it i * 100 + j; ids are kept on the widgets as
  // the integer parameter "index". A child "select" shows while its entry is
  // selected. Only the expanded entry's second-level widgets are in the list.
  struct ListMenuEntry {
    qv::Widget* item = nullptr;
    std::vector<qv::Widget*> secondMenuData;
  };
  struct ListMenu {
    View* viewObject = nullptr;  // binds the widget events; none: the menu binds them itself
    qv::Widget* listObject = nullptr;      // a list view
    std::vector<ListMenuEntry> firstMenuData;
    // (view, first id, first widget, expanded) after an entry opens or closes.
    std::function<void(View*, int, qv::Widget*, bool)> clickMenu_1;
    // (view, second id, its widget or nullptr) after a second-level entry is selected.
    std::function<void(View*, int, qv::Widget*)> clickMenu_2;
    int initFirstMenuId = 1;
    int initSecondMenuId = 101;
    float lineGap = 5;
    bool hideSecondItem = false;
  };
  struct ListMenuOps {
    std::function<void(int secondId)> setPreferredSecond;  // selected on every later expansion
    std::function<void(int firstId)> selectFirst;          // clicking the expanded entry closes it
  };
  // The menu lives as long as its list; the operations do nothing after.
  static ListMenuOps createListMenu(const ListMenu& menu);

  // Fills a progress bar `laps` times to the top (each lap from 0), then to
  // `target`, by `step` (laps: `lapStep`) of the maximum every 0.01 s; the
  // label shows "value/maximum". Ends with `done`; a target above the maximum
  // never ends by itself. One animation per bar; destroying the bar stops it.
  static void playProEffect(qv::Widget* bar, int laps, double target, double maximum, double step,
                            std::function<void()> done = nullptr, std::optional<double> lapStep = std::nullopt,
                            qv::Widget* label = nullptr, double start = 0);
  static bool isProEffectRunning(const qv::Widget* bar);
  // One bar over uneven sections: proValues are the ascending section ends,
  // proRate the share of the bar each section fills.
  struct SectionPro {
    std::vector<double> proValues;
    std::vector<double> proRate;
    double curValue = 0;
    qv::Widget* proBar = nullptr;
    std::function<void()> callFunc;
  };
  // The bar's fill (0 to 1) for a value.
  static double sectionShare(const std::vector<double>& ends, const std::vector<double>& shares, double value);
  // Calls callFunc, then sets the bar 10 times 0.2 s apart; the caller stops
  // the returned timer before starting another.
  static TimerId setSectionPro(const SectionPro& pro);
  // One bar per section: bar i shows the part of the value between end i - 1 and end i.
  struct SectionProValue {
    std::vector<double> proValue;
    std::vector<qv::Widget*> proBars;
    double curValue = 0;
  };
  static void setSectionProValue(const SectionProValue& pro);
  // A picture clipped to an ellipse centred at the widget's origin.
  static void getScissorsImg(qv::Widget* widget, const std::string& picture, int points = 360, float radiusX = 50,
                             float radiusY = 50);
  // Puts the child where the parent is on screen, moved by (offx, offy) in design units.
  struct NodePos {
    engine::Node* parent = nullptr;
    engine::Node* child = nullptr;
    float offx = 0, offy = 0;
  };
  static void converToNodePos(const NodePos& pos);
  // Puts the node at the parent's local origin on screen, moved by (offx, offy).
  struct WorldPos {
    engine::Node* parent = nullptr;
    engine::Node* setNode = nullptr;
    float offx = 0, offy = 0;
  };
  static void converToWorldPos(const WorldPos& pos);
  // Dims everything but the widget's child "rect": the widget's child "clip"
  // gets an inverted clip of a dark layer whose hole is the stencil picture
  // (default "images/vipselect.png") over "rect". A cover over the widget
  // takes every touch and calls onClick on a click. Returns the stencil.
  static engine::Node* createClipNode(qv::Widget* widget, std::function<void()> onClick,
                                      const std::string& stencilPicture = "");
  // The debug overlay of memory, action, node and texture figures (child
  // "memory" of the node, made on the first call).
  static void showMemUsage(engine::Node* node);
};

}  // namespace core
