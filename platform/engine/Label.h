// A text label. Headless its size is measured with a simple metric: half the
// font size for each ASCII character, the full font size for any other
// character, nothing for control and invisible format characters, and lines
// of 1.2 font sizes. With a width (dimensions or maximum
// line width) the text wraps, at spaces where it can.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  void resetForReuse() override;
  static Label* create();
  static Label* createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                     const Size& dimensions = Size::ZERO,
                                     TextHAlignment h = TextHAlignment::LEFT,
                                     TextVAlignment v = TextVAlignment::TOP);
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment h = TextHAlignment::LEFT,
                              TextVAlignment v = TextVAlignment::TOP);
  bool init() override;
  const char* kindName() const override { return "Label"; }

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  // Number of characters (UTF-8 code points).
  int getStringLength() const;
  int getStringNumLines() const { return static_cast<int>(lines_.size()); }
  const std::vector<std::string>& getLines() const { return lines_; }

  void setSystemFontName(const std::string& name) { fontName_ = name; }
  const std::string& getSystemFontName() const { return fontName_; }
  bool isTTF() const { return ttf_; }
  void setSystemFontSize(float size);
  float getSystemFontSize() const { return fontSize_; }
  float getFontSize() const { return fontSize_; }

  void setDimensions(float width, float height);
  Size getDimensions() const { return dimensions_; }
  void setWidth(float w) { setDimensions(w, dimensions_.height); }
  void setHeight(float h) { setDimensions(dimensions_.width, h); }
  void setMaxLineWidth(float w);
  float getMaxLineWidth() const { return maxLineWidth_; }
  void setLineHeight(float h);
  float getLineHeight() const;

  void setAlignment(TextHAlignment h) { hAlign_ = h; }
  void setAlignment(TextHAlignment h, TextVAlignment v) { hAlign_ = h; vAlign_ = v; }
  void setHorizontalAlignment(TextHAlignment h) { hAlign_ = h; }
  void setVerticalAlignment(TextVAlignment v) { vAlign_ = v; }
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }

  void setTextColor(const Color4B& c) { textColor_ = c; }
  const Color4B& getTextColor() const { return textColor_; }
  void enableOutline(const Color4B& color, int size = -1);
  void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blur = 0);
  void disableEffect();
  bool hasOutline() const { return outlineSize_ > 0; }
  int getOutlineSize() const { return outlineSize_; }
  const Color4B& getOutlineColor() const { return outlineColor_; }
  bool hasShadow() const { return shadow_; }

  // The measured width of a text in this label's font.
  float measureWidth(const std::string& text) const;
  std::string describe() const override;

 private:
  void relayout();

  std::string text_;
  std::vector<std::string> lines_;
  std::string fontName_;
  bool ttf_ = false;
  float fontSize_ = 12;
  Size dimensions_;
  float maxLineWidth_ = 0;
  float lineHeight_ = 0;  // 0: from the font size
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  Color4B textColor_ = Color4B::WHITE;
  Color4B outlineColor_;
  int outlineSize_ = 0;
  bool shadow_ = false;
};

}  // namespace engine
