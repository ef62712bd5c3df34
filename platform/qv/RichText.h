// A label of rich-text markup (see RichMarkup.h). The elements are laid out
// in lines from the top; a tap on an element whose span has touch='true'
// raises "ElementClicked" with the element as `elem`.
#pragma once

#include <vector>

#include "platform/qv/RichMarkup.h"
#include "platform/qv/Widgets.h"

namespace qv {

class RichText : public Label {
 public:
  static RichText* create(const std::string& name = "") { return makeWidget<RichText>(name); }
  const char* getTypeName() const override { return "RichText"; }
  // Sets the markup; elements are parsed and laid out at once.
  void setText(const std::string& markup) override;
  void setFontSize(int size) override;
  void setContentSize(const engine::Size& size) override;
  const std::vector<RichElement>& getElements() const { return elements_; }
  std::string getPlainText() const;
  int getLineCount() const { return lines_; }
  // The element under a world point, or nullptr.
  const RichElement* elementAt(const engine::Vec2& worldPoint) const;
  // The centre of an element in world space.
  engine::Vec2 elementWorldCenter(size_t index) const;
  // Width of the laid-out text (the widest line).
  float getTextWidth() const { return textWidth_; }
  float getTextHeight() const { return textHeight_; }
  void onTouchEnded(const EventArgs& touch, bool inside) override;

 protected:
  Widget* makeEmptyCopy() const override { return new RichText(); }
  void copyStateFrom(const Widget& other) override;
  void layout();
  std::vector<RichElement> elements_;
  int lines_ = 0;
  float textWidth_ = 0, textHeight_ = 0;
};

// Estimated width of text at a font size: half the size for ASCII, the full
// size for other characters (the desktop back end measures real glyphs).
float estimateTextWidth(const std::string& text, int fontSize);

}  // namespace qv
