// The widget kinds: pictures, labels, buttons, switches, bars, edit boxes,
// sprites, state containers and the skin holder "UI". Rich text and the
// scrolling kinds live in RichText.h and ScrollView.h.
#pragma once

#include <string>
#include <vector>

#include "platform/qv/Widget.h"

namespace qv {

// Creates a widget kind the engine way (autoreleased, count 1).
template <class T>
T* makeWidget(const std::string& name = "") {
  T* w = new T();
  w->setName(name);
  w->autorelease();
  return w;
}

class Picturebox : public Widget {
 public:
  static Picturebox* create(const std::string& name = "") { return makeWidget<Picturebox>(name); }
  const char* getTypeName() const override { return "Picturebox"; }

 protected:
  Widget* makeEmptyCopy() const override { return new Picturebox(); }
};

class Label : public Widget {
 public:
  static Label* create(const std::string& name = "") { return makeWidget<Label>(name); }
  const char* getTypeName() const override { return "Label"; }
  int getFontSize() const override { return fontSize_; }
  void setFontSize(int size) override { fontSize_ = size; }
  void setFontName(const std::string& font) { font_ = font; }
  const std::string& getFontName() const { return font_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;

 protected:
  Widget* makeEmptyCopy() const override { return new Label(); }
  void copyStateFrom(const Widget& other) override;
  int fontSize_ = 20;
  std::string font_;
};

// A label drawn with a bitmap font (digits of fight power, damage numbers).
class BitmapLabel : public Label {
 public:
  static BitmapLabel* create(const std::string& name = "") { return makeWidget<BitmapLabel>(name); }
  const char* getTypeName() const override { return "BitmapLabel"; }

 protected:
  Widget* makeEmptyCopy() const override { return new BitmapLabel(); }
};

class Button : public Label {
 public:
  static Button* create(const std::string& name = "") { return makeWidget<Button>(name); }
  Button() { touchEnabled_ = true; }
  const char* getTypeName() const override { return "Button"; }
  void setPressedPicture(const std::string& p) { pressedPicture_ = p; }
  const std::string& getPressedPicture() const { return pressedPicture_; }
  void setDisabledPicture(const std::string& p) { disabledPicture_ = p; }
  const std::string& getDisabledPicture() const { return disabledPicture_; }
  bool isPressed() const { return pressed_; }
  // The picture shown now: disabled, pressed or normal.
  const std::string& getShownPicture() const;
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;
  void onTouchBegan(const EventArgs& touch) override;
  void onTouchEnded(const EventArgs& touch, bool inside) override;
  void onTouchCancelled(const EventArgs& touch) override;

 protected:
  Widget* makeEmptyCopy() const override { return new Button(); }
  void copyStateFrom(const Widget& other) override;
  std::string pressedPicture_, disabledPicture_;
  bool pressed_ = false;
};

// A two-state switch; a click toggles it and raises "ValueChanged" (value 1
// checked, 0 not).
class Checkbox : public Label {
 public:
  static Checkbox* create(const std::string& name = "") { return makeWidget<Checkbox>(name); }
  Checkbox() { touchEnabled_ = true; }
  const char* getTypeName() const override { return "Checkbox"; }
  // Changing the state from code raises nothing.
  virtual void setChecked(bool checked) { checked_ = checked; }
  bool isChecked() const { return checked_; }
  void setCheckedPicture(const std::string& p) { checkedPicture_ = p; }
  const std::string& getCheckedPicture() const { return checkedPicture_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;
  void onTouchEnded(const EventArgs& touch, bool inside) override;

 protected:
  Widget* makeEmptyCopy() const override { return new Checkbox(); }
  void copyStateFrom(const Widget& other) override;
  virtual void toggleByTouch();
  bool checked_ = false;
  std::string checkedPicture_;
};

// A check box of a group: checking one unchecks the others of the same
// group under the same parent; a click on a checked one changes nothing.
class RadioButton : public Checkbox {
 public:
  static RadioButton* create(const std::string& name = "") { return makeWidget<RadioButton>(name); }
  const char* getTypeName() const override { return "RadioButton"; }
  void setChecked(bool checked) override;
  void setGroup(const std::string& group) { group_ = group; }
  const std::string& getGroup() const { return group_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;

 protected:
  Widget* makeEmptyCopy() const override { return new RadioButton(); }
  void copyStateFrom(const Widget& other) override;
  void toggleByTouch() override;
  std::string group_;
};

// Shows one of several named states (each usually a picture).
class StateContainer : public Widget {
 public:
  static StateContainer* create(const std::string& name = "") { return makeWidget<StateContainer>(name); }
  const char* getTypeName() const override { return "StateContainer"; }
  void setStates(std::vector<std::string> states) { states_ = std::move(states); }
  const std::vector<std::string>& getStates() const { return states_; }
  // Out-of-range states are ignored.
  void setState(int index);
  int getState() const { return state_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;

 protected:
  Widget* makeEmptyCopy() const override { return new StateContainer(); }
  void copyStateFrom(const Widget& other) override;
  std::vector<std::string> states_;
  int state_ = 0;
};

// A bar filled to a percentage (0 to 100, clamped). It may also be driven by
// a value and a maximum (100 by default): the percentage is value / maximum,
// whichever of the two is set first.
class ProgressBar : public Widget {
 public:
  static ProgressBar* create(const std::string& name = "") { return makeWidget<ProgressBar>(name); }
  const char* getTypeName() const override { return "ProgressBar"; }
  void setPercent(double percent);
  double getPercent() const { return percent_; }
  // The value as given (not clamped); the bar shows it clamped to the maximum.
  void setValue(double value);
  double getValue() const { return value_; }
  void setMaxValue(double maximum);
  double getMaxValue() const { return max_; }
  void setBarPicture(const std::string& p) { barPicture_ = p; }
  const std::string& getBarPicture() const { return barPicture_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;

 protected:
  Widget* makeEmptyCopy() const override { return new ProgressBar(); }
  void copyStateFrom(const Widget& other) override;
  void updatePercent();
  double percent_ = 0;
  double value_ = 0;
  double max_ = 100;
  std::string barPicture_;
};

// A bar the player drags: the touch's x across the widget sets the percent;
// each change made by touch raises "ValueChanged" with the new percent.
class Slider : public ProgressBar {
 public:
  static Slider* create(const std::string& name = "") { return makeWidget<Slider>(name); }
  Slider() { touchEnabled_ = true; }
  const char* getTypeName() const override { return "Slider"; }
  bool tracksTouchOutside() const override { return true; }
  void onTouchBegan(const EventArgs& touch) override;
  void onTouchMoved(const EventArgs& touch, bool inside) override;
  void onTouchEnded(const EventArgs& touch, bool inside) override;

 protected:
  Widget* makeEmptyCopy() const override { return new Slider(); }
  void dragTo(const EventArgs& touch);
};

// A text field. A click gives it the input focus; typed text raises
// "TextChanged" (text capped at the maximum length in characters, 0 for no
// cap); the Return key raises "Return" and then closes the input method;
// closing the input method raises "DetachWithIme".
class EditBox : public Label {
 public:
  static EditBox* create(const std::string& name = "") { return makeWidget<EditBox>(name); }
  EditBox() { touchEnabled_ = true; }
  const char* getTypeName() const override { return "EditBox"; }
  void setPlaceholder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceholder() const { return placeholder_; }
  void setMaxLength(int characters) { maxLength_ = characters; }
  int getMaxLength() const { return maxLength_; }
  void setPassword(bool on) { password_ = on; }
  bool isPassword() const { return password_; }
  void setInputMode(int mode) { inputMode_ = mode; }
  int getInputMode() const { return inputMode_; }
  // Text set from code is capped too but raises nothing.
  void setText(const std::string& text) override;
  // What a renderer shows: the text, dots for a password, else the placeholder.
  std::string getDisplayText() const;

  void attachWithIme();
  void detachWithIme();
  bool isAttachedWithIme() const { return attached_; }
  // Typing (from the input method): appends, capped, raises "TextChanged".
  void insertText(const std::string& text);
  void deleteBackward();

  bool applyProperty(const std::string& key, const nlohmann::json& value) override;
  void onTouchEnded(const EventArgs& touch, bool inside) override;

 protected:
  Widget* makeEmptyCopy() const override { return new EditBox(); }
  void copyStateFrom(const Widget& other) override;
  std::string capped(const std::string& text) const;
  std::string placeholder_;
  int maxLength_ = 0;
  bool password_ = false;
  int inputMode_ = 0;
  bool attached_ = false;
};

// A packed-sprite animation. Headless it plays for its duration; a play that
// does not loop raises "AnimFinished" when it ends.
class SpriteWidget : public Widget {
 public:
  static SpriteWidget* create(const std::string& name = "") { return makeWidget<SpriteWidget>(name); }
  const char* getTypeName() const override { return "SpriteWidget"; }
  void setSprite(const std::string& path) { sprite_ = path; }
  const std::string& getSprite() const { return sprite_; }
  void play(const std::string& action, bool loop);
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& getAction() const { return action_; }
  bool isLooping() const { return loop_; }
  // Length of one pass, in seconds (1 by default).
  void setAnimDuration(float seconds) { duration_ = seconds; }
  float getAnimDuration() const { return duration_; }
  float getAnimTime() const { return time_; }
  void updateWidget(float dt) override;
  bool needsFrameUpdates() const override { return playing_; }
  bool applyProperty(const std::string& key, const nlohmann::json& value) override;

 protected:
  Widget* makeEmptyCopy() const override { return new SpriteWidget(); }
  void copyStateFrom(const Widget& other) override;
  std::string sprite_, action_;
  bool loop_ = false;
  bool playing_ = false;
  float duration_ = 1.0f;
  float time_ = 0;
};

// The holder of one loaded skin ("UI"): its children are the skin's root.
class UIWidget : public Widget {
 public:
  static UIWidget* create(const std::string& name = "") { return makeWidget<UIWidget>(name); }
  const char* getTypeName() const override { return "UI"; }
  // Loads a skin file into this holder (replacing a loaded one). Throws
  // SkinError; on failure the holder keeps what it had.
  void load(const std::string& file);
  // Destroys the loaded skin.
  void unload();
  bool isLoaded() const { return loaded_; }
  const std::string& getFileName() const { return file_; }
  Widget* getSkinRoot() const;
  // Sizes the holder to the screen and centres the skin in it; pictures
  // covering a skin smaller than the screen grow to cover the screen.
  void adaptScreen();
  // The skin's master page (shared frame parts); on by default.
  void setMasterPageEnabled(bool on) { masterPage_ = on; }
  bool isMasterPageEnabled() const { return masterPage_; }

 protected:
  Widget* makeEmptyCopy() const override { return new UIWidget(); }
  static void coverScreen(Widget& root, const engine::Size& screen);
  std::string file_;
  bool loaded_ = false;
  bool masterPage_ = true;
};

}  // namespace qv
