// Markup of rich-text labels: text with font spans, line breaks and pictures.
//
//   <font color='#ff0000' size=20 underline='1' touch='true' value='1|@use,3'>text</font>
//   <br/>   a line break        <img src='icon.png'/>   an inline picture
//
// Attribute values may be single-quoted, double-quoted or bare, with blanks
// around "=". Spans nest and inherit what they do not set. "&lt;", "&gt;",
// "&amp;", "&quot;" and "&apos;" stand for their characters. A "<" that does
// not open one of these tags is plain text; a span left open runs to the end;
// a stray "</font>" is ignored. Parsing never fails.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qv/ColourValue.h"

namespace qv {

struct RichElement {
  enum class Kind { Text, Image, NewLine };
  Kind kind = Kind::Text;
  std::string text;    // Text: the characters; Image: the picture name
  ColourValue colour;  // the span's colour (white when no span set one)
  bool hasColour = false;
  int fontSize = 0;     // 0: the label's own size
  bool underline = false;
  bool touch = false;   // taps on it raise "ElementClicked"
  std::string value;    // the span's value attribute, handed to tap handlers
  std::string align;    // "left", "center", "right" or empty
  int line = 0;         // 0-based line of the element
  int index = 0;        // position in the element list
  std::map<std::string, std::string> attributes;  // every attribute of the span or picture

  // Layout of the element in the label (label coordinates, origin bottom left).
  float x = 0, y = 0, width = 0, height = 0;
};

// Splits markup into elements (adjacent text of one span stays one element).
std::vector<RichElement> parseRichMarkup(std::string_view markup);

// The plain text of the markup: texts, "\n" for line breaks, pictures left out.
std::string richMarkupPlainText(std::string_view markup);

// How many lines the markup's "<br/>" breaks make that hold something (an
// empty line between two breaks, or before the first, does not count).
int richMarkupLines(std::string_view markup);

}  // namespace qv
