// The controls of the older panel layer: display objects built from skin
// records (SkinRecord.h). A control makes its own engine node from its skin
// node, then its child controls, each kept in creation order (_children) and
// under its skin name (at("confirm").at("txttitle")).
//
// A control holds its node for as long as it lives (the engine would free a
// node that no parent holds yet); the parent control owns its children.
//
// Kinds are found by the skin's `type` through a registry of factories; a type
// that names no kind is made as a plain Control.
//
// Per-object timers: while a control's timer is open it hears the stage's
// frame (Event::Frame with the frame's `delay`), dispatches that frame event
// on itself and runs its timers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DisplayObject.h"
#include "core/oldui/SkinRecord.h"
#include "platform/engine/Ref.h"

namespace engine {
class Label;
}

namespace oldui {

class Control;
class CommonGrid;
using ControlPtr = std::shared_ptr<Control>;

// One per-object timer: `func` runs every `interval` seconds, `times` times
// (-1: without end).
struct ControlTimer {
  std::function<void(ControlTimer&)> func;
  double interval = 0;
  int times = -1;
  double elapsed = 0;
  void* listener = nullptr;
};
using ControlTimerHandle = std::shared_ptr<ControlTimer>;

class Control : public core::DisplayObject {
  CLIENT_CLASS(Control, core::DisplayObject, "ui.Control")

 public:
  static constexpr const char* UI_CONTROL_TYPE = "Control";
  // Layout modes of setLayout.
  static constexpr int LAYOUT_NONE = 0;
  static constexpr int LAYOUT_CENTER = 1;

  // A skin node for a bare holder control.
  static const SkinNode& UI_CONTROL_DEFAULT_SKIN();

  // Makes a control of the skin's kind, built from the skin (children included).
  static ControlPtr make(const SkinNode& skin);
  // Makes a plain control from a skin record.
  static ControlPtr create(const SkinNode& skin);

  using Factory = std::function<ControlPtr()>;
  static void registerKind(const std::string& type, Factory factory);
  static bool hasKind(const std::string& type);

  Control();
  ~Control() override;
  void dtor();

  // Builds this control from a skin node: its node, its own properties, its children.
  void initFromSkin(const SkinNode& skin);
  // Makes the child controls of a skin node under this control.
  void createChildren(const SkinNode& skin);
  // Attaches a made control as a child and names it.
  Control& adoptChild(ControlPtr child, std::optional<int> zOrder = std::nullopt);
  // Detaches and drops a child control.
  void dropChild(Control& child);

  // Called by a panel once its children and textures are ready.
  virtual void childrenLoadCallback() {}
  size_t getChildrenCount() const { return owned_.size(); }
  const SkinNode& getSkin() const { return *skin_; }
  const std::vector<ControlPtr>& childControls() const { return owned_; }

  // The child of that name, or nullptr.
  Control* find(const std::string& name) const;
  // The child of that name; raises "no control <name> in <self>" without one.
  Control& at(const std::string& name) const;
  template <class T>
  T& as(const std::string& name) const {
    Control& c = at(name);
    T* t = dynamic_cast<T*>(&c);
    if (!t) raiseWrongKind(name);
    return *t;
  }

  // --- per-object timers ---
  void openTimer();
  void closeTimer();
  ControlTimerHandle addTimer(std::function<void(ControlTimer&)> func, double interval, int times,
                              void* listener = nullptr);
  void delTimer(const ControlTimerHandle& timer);
  bool timerOpened = false;
  std::vector<ControlTimerHandle> _timeEvents;

  // --- input: what the touch routing raises on a control ---
  // A click: dispatches Event::Click; check boxes toggle first.
  virtual void click();
  // A touch phase (Event::Touch_began ... Touch_ended) at a world point:
  // dispatches Event::TouchEvent with {etype, x, y}.
  void touchPhase(core::EventId phase, double x = 0, double y = 0);
  bool isClickThrough = true;

  // --- layout ---
  void setLayout(core::DisplayObject* target, int horizontal, int vertical);
  void refreshLayout();
  void setOrder(int order) { setZOrder(order); }

  // The item grid bound to this control (CommonGrid::bind), if any.
  std::shared_ptr<CommonGrid> commonGrid;

  // Expires when this control is freed (callbacks that may outlive it test it).
  std::weak_ptr<int> life() const { return lifeToken(); }

  // Swaps the node this control wraps and holds, and its kind name.
  void replaceNode(engine::Node* node, const std::string& kindName);

  // --- hooks of windows (the old UI manager calls them) ---
  // Effect flags (UI_EFFECT, UIDefine) of the window.
  virtual int uiEffect() const { return 0; }
  virtual void onShow(const std::vector<core::Value>&) {}
  virtual void onHide() {}

  // The text of labels and rich texts (empty for other kinds).
  virtual void setString(const std::string&) {}
  virtual std::string getString() const { return {}; }

  double getBBX() const override { return 0; }
  double getBBY() const override { return 0; }
  double getBBW() const override { return 0; }
  double getBBH() const override { return 0; }
  void clearDetachMode(bool) override {}
  // Drops the children, the timers and the node.
  void clear() override;

 protected:
  // The kind's node (a plain node unless the kind draws something).
  virtual engine::Node* makeNode();
  // Applies the kind's own properties of the skin; the node exists.
  virtual void applySkin(const SkinNode& skin);
  // Places the node by the skin rectangle (lower left corner at x, y).
  virtual void placeBySkin(const SkinNode& skin);
  void holdNode(engine::Node* node);
  // The node, the name and the kind's properties, without the children.
  void initSelf(const SkinNode& skin);

  [[noreturn]] void raiseWrongKind(const std::string& name) const;

  std::shared_ptr<const SkinNode> skin_;
  std::vector<ControlPtr> owned_;
  std::map<std::string, Control*> named_;

 private:
  void onStageFrame(const core::Value& event);
  engine::RefPtr<engine::Node> hold_;
  core::DisplayObject* layoutTarget_ = nullptr;
  int layoutH_ = LAYOUT_NONE, layoutV_ = LAYOUT_NONE;
  std::uint64_t frameId_ = 0;
};

// A text label. Its size follows its text.
class Label : public Control {
  CLIENT_CLASS(Label, Control, "ui.Label")

 public:
  static constexpr const char* UI_LABEL_TYPE = "Label";
  static constexpr const char* UI_DEFAULT_FONT = "fonts/wqy-microhei.ttc";
  Label();
  void setString(const std::string& text) override;
  std::string getString() const override;
  // "left", "center" or "right".
  void setHAlign(const std::string& align);
  void ignoreContentAdaptWithSize(bool flag) { adaptIgnored_ = flag; }
  engine::Label* label() const;

 protected:
  engine::Node* makeNode() override;
  void applySkin(const SkinNode& skin) override;

 private:
  bool adaptIgnored_ = false;
};

// Rich text: markup with font spans and line breaks ("<br/>"); spans whose
// `linkIndex` attribute is set are links, and a tap on one calls the link
// handler with the element. Lines wrap at the skin width.
class RichText : public Control {
  CLIENT_CLASS(RichText, Control, "ui.RichText")

 public:
  enum class Alignment { left, center, right, top, bottom };
  struct Element {
    std::string text;
    std::map<std::string, std::string> attributes;  // attribute names in lower case
    bool link = false;
    std::string linkIndex;  // the span's linkIndex attribute
  };

  RichText();
  void setString(const std::string& markup) override;
  std::string getString() const override { return markup_; }
  // The text without markup, lines joined with "\n".
  std::string plainText() const;
  void setHorizontalAlignment(Alignment a) { hAlign_ = a; }
  void setVerticalAlignment(Alignment a) { vAlign_ = a; }
  Alignment horizontalAlignment() const { return hAlign_; }
  Alignment verticalAlignment() const { return vAlign_; }
  void setVerticalSpace(double space);
  void ignoreContentAdaptWithSize(bool) {}
  const std::vector<Element>& elements() const { return elements_; }
  std::function<void(const Element&)> onLinkClicked;
  // A tap on element i (0-based); only links answer. False when none did.
  bool tapElement(size_t index);
  engine::Label* label() const;

 protected:
  engine::Node* makeNode() override;
  void applySkin(const SkinNode& skin) override;

 private:
  std::string markup_;
  std::vector<Element> elements_;
  Alignment hAlign_ = Alignment::left, vAlign_ = Alignment::top;
  double fontSize_ = 20, space_ = 0;
};

// A button: takes touches.
class Button : public Control {
  CLIENT_CLASS(Button, Control, "ui.Button")

 public:
  Button();
};

// A check box: a click toggles it.
class CheckBox : public Control {
  CLIENT_CLASS(CheckBox, Control, "ui.CheckBox")

 public:
  CheckBox();
  void setSelected(bool flag) { selected_ = flag; }
  bool getSelected() const { return selected_; }
  void click() override;

 protected:
  void applySkin(const SkinNode& skin) override;

 private:
  bool selected_ = false;
};

// A picture by sprite-frame or file name (kept as a name while no picture
// can be made from it).
class Image : public Control {
  CLIENT_CLASS(Image, Control, "ui.Image")

 public:
  const std::string& imageName() const { return image_; }
  void setImage(const std::string& name) { image_ = name; }

 protected:
  void applySkin(const SkinNode& skin) override;

 private:
  std::string image_;
};

// A progress bar of 0 to 100 percent.
class ProgressBar : public Control {
  CLIENT_CLASS(ProgressBar, Control, "ui.ProgressBar")

 public:
  void setPercent(double p) { percent_ = p < 0 ? 0 : (p > 100 ? 100 : p); }
  double getPercent() const { return percent_; }

 private:
  double percent_ = 0;
};

// A list: its first child in the skin is the item template; setItemNum makes
// that many items from it, laid out in a row or a column.
class List : public Control {
  CLIENT_CLASS(List, Control, "ui.List")

 public:
  static constexpr int UI_LIST_VERTICAL = 0;
  static constexpr int UI_LIST_HORIZONTAL = 1;
  void setDirection(int direction) { direction_ = direction; }
  int getDirection() const { return direction_; }
  void setItemNum(int n);
  int getItemNum() const { return static_cast<int>(items_.size()); }
  // Item i, 1-based; nullptr outside the list.
  Control* getItemByNum(int i) const;
  void setBgVisible(bool flag);
  bool isBgVisible() const { return bgVisible_; }

 protected:
  void applySkin(const SkinNode& skin) override;

 private:
  std::optional<SkinNode> template_;
  std::vector<Control*> items_;
  int direction_ = UI_LIST_VERTICAL;
  bool bgVisible_ = true;
};

// The item grid of a control: binds a control as an item icon box of a style.
class CommonGrid {
 public:
  // The grid bound to the control (made on the first bind, the style kept).
  static CommonGrid& bind(Control& control, const std::string& style);
  void setItemIcon(int64_t itemType);
  int64_t itemType() const { return itemType_; }
  const std::string& style() const { return style_; }
  // The icon picture of the item type shown ("" before any).
  std::string iconPath() const;

 private:
  std::string style_;
  int64_t itemType_ = 0;
};

}  // namespace oldui
