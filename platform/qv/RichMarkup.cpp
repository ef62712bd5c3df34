/*
 * Turns a marked-up string into a flat list of text, picture and line-break elements, each
 * carrying the full style in force where it stands. The parser gathers plain characters until it
 * meets a tag it knows, writes them out as one text element, and then acts on the tag. Opened
 * fonts lie on a stack, each a copy of the style around it with its own attributes laid over, so
 * closing one brings back the style before it. The plain-text reading is built on the same parse,
 * while the line count scans the string directly.
 */
#include "platform/qv/RichMarkup.h"

#include <cctype>
#include <cstdlib>

namespace qv {

namespace {

struct Style {
  ColourValue colour;
  bool hasColour = false;
  int fontSize = 0;
  bool underline = false;
  bool touch = false;
  std::string value;
  std::string align;
  std::map<std::string, std::string> attributes;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool truthy(const std::string& v) {
  std::string l = lower(v);
  return l == "true" || l == "1" || l == "yes";
}

// One pass, so a decoded character is not read again: "&amp;lt;" becomes "&lt;" and not "<".
std::string decodeEntities(std::string_view s) {
  static const std::pair<std::string_view, char> entities[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    bool matched = false;
    if (s[i] == '&') {
      for (auto& [name, ch] : entities) {
        if (s.substr(i, name.size()) == name) {
          out += ch;
          i += name.size();
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += s[i++];
  }
  return out;
}

// A tag starting at markup[pos] == '<'.
struct Tag {
  // None tells the parser that the '<' is ordinary text; `end` has no meaning then.
  enum class Type { None, FontOpen, FontClose, Break, Image, ImageClose, Empty } type = Type::None;
  std::map<std::string, std::string> attributes;
  size_t end = 0;  // one past '>'
};

Tag readTag(std::string_view m, size_t pos) {
  Tag tag;
  size_t i = pos + 1;
  bool closing = false;
  while (i < m.size() && isSpace(m[i])) ++i;
  if (i < m.size() && m[i] == '/') {
    closing = true;
    ++i;
  }
  size_t nameStart = i;
  while (i < m.size() && std::isalpha(static_cast<unsigned char>(m[i]))) ++i;
  std::string name = lower(m.substr(nameStart, i - nameStart));
  // "<>" (some price lines put one after their coin picture) marks nothing and shows nothing.
  if (pos + 1 < m.size() && m[pos + 1] == '>') {
    i = pos + 1;
    tag.type = Tag::Type::Empty;
    tag.end = i + 1;
    return tag;
  }
  // An unknown name, as in "<b>", leaves the type at None, so the markup shows as written.
  if (name != "font" && name != "br" && name != "img") return tag;
  if (closing) {
    while (i < m.size() && isSpace(m[i])) ++i;
    // A picture has no content: its closing tag ("<img ...></img>") ends nothing.
    if (i < m.size() && m[i] == '>' && (name == "font" || name == "img")) {
      tag.type = name == "font" ? Tag::Type::FontClose : Tag::Type::ImageClose;
      tag.end = i + 1;
    }
    return tag;
  }
  // Attributes up to '>' or '/>'.
  while (true) {
    while (i < m.size() && isSpace(m[i])) ++i;
    if (i >= m.size()) return tag;  // never closed: not a tag
    if (m[i] == '>') {
      ++i;
      break;
    }
    if (m[i] == '/' && i + 1 < m.size() && m[i + 1] == '>') {
      i += 2;
      break;
    }
    size_t keyStart = i;
    while (i < m.size() && !isSpace(m[i]) && m[i] != '=' && m[i] != '>' && m[i] != '/') ++i;
    std::string key = lower(m.substr(keyStart, i - keyStart));
    // An empty key means a lone '/' or '=' stands here; without the step past it the loop would
    // stay on the same character for ever.
    if (key.empty()) {
      ++i;  // a stray character inside the tag
      continue;
    }
    while (i < m.size() && isSpace(m[i])) ++i;
    std::string value;
    if (i < m.size() && m[i] == '=') {
      ++i;
      while (i < m.size() && isSpace(m[i])) ++i;
      if (i < m.size() && (m[i] == '\'' || m[i] == '"')) {
        char q = m[i++];
        size_t vs = i;
        while (i < m.size() && m[i] != q) ++i;
        // A quote that is not closed before the end makes the whole thing ordinary text.
        if (i >= m.size()) return tag;
        value = decodeEntities(m.substr(vs, i - vs));
        ++i;
      } else {
        size_t vs = i;
        // A slash ends an unquoted value only right before '>', so src=a/b.png/> gives "a/b.png".
        while (i < m.size() && !isSpace(m[i]) && m[i] != '>' &&
               !(m[i] == '/' && i + 1 < m.size() && m[i + 1] == '>'))
          ++i;
        value = decodeEntities(m.substr(vs, i - vs));
      }
    }
    // An attribute without '=' is kept with an empty value, and of a repeated one the last counts.
    tag.attributes[key] = value;
  }
  tag.end = i;
  tag.type = name == "font" ? Tag::Type::FontOpen : name == "br" ? Tag::Type::Break : Tag::Type::Image;
  return tag;
}

Style applyFont(const Style& parent, const std::map<std::string, std::string>& attrs) {
  Style s = parent;
  for (auto& [k, v] : attrs) {
    s.attributes[k] = v;
    if (k == "color" || k == "colour") {
      // A colour that cannot be read leaves the inherited one in force.
      if (auto c = ColourValue::fromHex(v)) {
        s.colour = *c;
        s.hasColour = true;
      }
    } else if (k == "size") {
      // Text that is no number gives 0 and keeps the inherited size; "18px" gives 18.
      int n = std::atoi(v.c_str());
      if (n > 0) s.fontSize = n;
    } else if (k == "underline") {
      s.underline = truthy(v);
    } else if (k == "touch") {
      s.touch = truthy(v);
    } else if (k == "value") {
      s.value = v;
    } else if (k == "align") {
      s.align = lower(v);
    }
  }
  return s;
}

RichElement makeElement(RichElement::Kind kind, const Style& s, int line) {
  RichElement e;
  e.kind = kind;
  e.colour = s.colour;
  e.hasColour = s.hasColour;
  e.fontSize = s.fontSize;
  e.underline = s.underline;
  e.touch = s.touch;
  e.value = s.value;
  e.align = s.align;
  e.attributes = s.attributes;
  e.line = line;
  return e;
}

}  // namespace

std::vector<RichElement> parseRichMarkup(std::string_view m) {
  std::vector<RichElement> out;
  // The bottom entry is the default style and is never popped, so there is a style to read at any
  // point.
  std::vector<Style> stack{Style{}};
  std::string pending;
  int line = 0;
  // Must run before the style stack or the line number changes, since the gathered text belongs to
  // the state before the tag.
  auto flush = [&] {
    if (pending.empty()) return;
    RichElement e = makeElement(RichElement::Kind::Text, stack.back(), line);
    // Entities are decoded after the tags are split off, so "&lt;br/&gt;" shows as "<br/>" and
    // breaks no line.
    e.text = decodeEntities(pending);
    pending.clear();
    out.push_back(std::move(e));
  };
  for (size_t i = 0; i < m.size();) {
    if (m[i] == '<') {
      Tag tag = readTag(m, i);
      if (tag.type != Tag::Type::None) {
        flush();
        switch (tag.type) {
          case Tag::Type::FontOpen: stack.push_back(applyFont(stack.back(), tag.attributes)); break;
          case Tag::Type::FontClose:
            // A closing tag without an open font is swallowed and changes nothing.
            if (stack.size() > 1) stack.pop_back();
            break;
          case Tag::Type::Break:
            out.push_back(makeElement(RichElement::Kind::NewLine, stack.back(), line));
            ++line;
            break;
          case Tag::Type::Image: {
            // The picture's own attributes style this element alone; nothing is pushed, so the
            // text after it keeps the surrounding style.
            Style s = applyFont(stack.back(), tag.attributes);
            RichElement e = makeElement(RichElement::Kind::Image, s, line);
            // Looked up in the tag itself, because the merged attributes may hold a "src"
            // inherited from an enclosing font.
            auto src = tag.attributes.find("src");
            if (src != tag.attributes.end()) e.text = src->second;
            out.push_back(std::move(e));
            break;
          }
          case Tag::Type::ImageClose:
          case Tag::Type::Empty:
          case Tag::Type::None: break;
        }
        i = tag.end;
        continue;
      }
    }
    // Also reached by a '<' that began no known tag; the scan then goes on with the next
    // character.
    pending += m[i++];
  }
  flush();
  // The index is the element's place in the finished list, with pictures and breaks counted in.
  for (size_t k = 0; k < out.size(); ++k) out[k].index = static_cast<int>(k);
  return out;
}

std::string richMarkupPlainText(std::string_view markup) {
  std::string text;
  for (const auto& e : parseRichMarkup(markup)) {
    // Pictures add nothing to the plain text.
    if (e.kind == RichElement::Kind::Text) text += e.text;
    if (e.kind == RichElement::Kind::NewLine) text += '\n';
  }
  return text;
}

int richMarkupLines(std::string_view markup) {
  int lines = 0;
  for (size_t from = 0; from <= markup.size();) {
    const size_t at = markup.find("<br/>", from);
    const size_t end = at == std::string_view::npos ? markup.size() : at;
    // An empty stretch between two breaks is not counted: "a<br/><br/>b" gives 2, and a break at
    // the very end adds no line.
    if (end > from) ++lines;
    if (at == std::string_view::npos) break;
    from = at + 5;
  }
  return lines;
}

}  // namespace qv
