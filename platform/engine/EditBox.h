// The text input box. Headless it keeps its text, placeholder, fonts, colours,
// limits and modes; typing is simulated with insertText/deleteBackward (the
// test host and the desktop back end call them) and reported to the handlers.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Node.h"

namespace engine {

class EditBox : public Node {
 public:
  enum class InputMode { ANY = 0, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
  enum class InputFlag {
    PASSWORD = 0,
    SENSITIVE,
    INITIAL_CAPS_WORD,
    INITIAL_CAPS_SENTENCE,
    INITIAL_CAPS_ALL_CHARACTERS,
    LOWERCASE_ALL_CHARACTERS
  };
  enum class KeyboardReturnType { DEFAULT = 0, DONE, SEND, SEARCH, GO, NEXT };

  // nullptr when the background picture cannot be loaded ("" for none).
  static EditBox* create(const Size& size, const std::string& backgroundImage);
  bool init() override;
  const char* kindName() const override { return "EditBox"; }

  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text) { placeholder_ = text; }
  const std::string& getPlaceHolder() const { return placeholder_; }

  void setFont(const std::string& name, float size) { fontName_ = name; fontSize_ = size; }
  void setFontName(const std::string& name) { fontName_ = name; }
  void setFontSize(float size) { fontSize_ = size; }
  const std::string& getFontName() const { return fontName_; }
  float getFontSize() const { return fontSize_; }
  void setFontColor(const Color4B& c) { fontColor_ = c; }
  void setFontColor(const Color3B& c) { fontColor_ = Color4B(c, 255); }
  const Color4B& getFontColor() const { return fontColor_; }
  void setPlaceholderFont(const std::string& name, float size) { placeholderFontName_ = name; placeholderFontSize_ = size; }
  void setPlaceholderFontSize(float size) { placeholderFontSize_ = size; }
  float getPlaceholderFontSize() const { return placeholderFontSize_; }
  void setPlaceholderFontColor(const Color4B& c) { placeholderColor_ = c; }
  const Color4B& getPlaceholderFontColor() const { return placeholderColor_; }

  // Characters (UTF-8 code points) allowed; 0 or less: no limit.
  void setMaxLength(int n);
  int getMaxLength() const { return maxLength_; }
  void setInputMode(InputMode m) { inputMode_ = m; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag f) { inputFlag_ = f; }
  InputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType t) { returnType_ = t; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  // 0 left, 1 centre, 2 right.
  void setTextHorizontalAlignment(int a) { hAlign_ = a; }
  int getTextHorizontalAlignment() const { return hAlign_; }
  const std::string& getBackgroundImage() const { return background_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

  // --- typing ---
  // Opens the keyboard (editing begins).
  void openKeyboard();
  // Types text at the end: a single-line box drops line breaks, a numeric one
  // keeps only digits (and a decimal one also "." and "-"); the maximum length
  // cuts what does not fit. Nothing happens while editing is off.
  void insertText(const std::string& text);
  void deleteBackward();
  // Closes the keyboard; `returned` tells a return key from a dismissal.
  void closeKeyboard(bool returned = true);
  bool isEditing() const { return editing_; }

  std::function<void(EditBox*)> onEditingDidBegin;
  std::function<void(EditBox*, const std::string&)> onTextChanged;
  std::function<void(EditBox*)> onEditingDidEnd;
  std::function<void(EditBox*)> onReturn;

 private:
  std::string filter(const std::string& text) const;
  std::string text_, placeholder_, fontName_, placeholderFontName_, background_;
  float fontSize_ = 20, placeholderFontSize_ = 20;
  Color4B fontColor_ = Color4B::WHITE, placeholderColor_{166, 166, 166, 255};
  int maxLength_ = 0;
  InputMode inputMode_ = InputMode::SINGLE_LINE;
  InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
  KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
  int hAlign_ = 0;
  bool enabled_ = true;
  bool editing_ = false;
};

}  // namespace engine
