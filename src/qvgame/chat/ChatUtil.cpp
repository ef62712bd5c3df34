/*
 * Turns chat words, mail bodies and rumour rows into rich text, and turns a tapped element's value
 * back into a link. Drawing goes through parseLink, which accepts an element or leaves it to be
 * shown as escaped text. The value written into a touchable element is what parseTapped later
 * reads, so the two formats must change together. Taps that parse are handed to ChatController.
 */
#include "qvgame/chat/ChatUtil.h"

#include <cctype>
#include <cstdio>

#include "core/utils/Utility.h"
#include "core/UIUtil.h"
#include "qvgame/chat/ChatController.h"
#include "platform/qv/WidgetManager.h"

namespace game {

namespace {
// Digits a 64-bit number always holds: a longer run is no number here.
bool numeric(const std::string& s) {
  // At most 18 digits, with one more character for a minus sign, so the std::stoll calls that
  // follow this test cannot overflow and throw.
  if (s.empty() || s.size() > (s[0] == '-' ? 19u : 18u)) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  // A lone "-" has no digits and is refused.
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}
// Exactly "#" and six hex digits. The test has to stay strict because a link's colour is put into
// the font attribute without escaping.
bool colour(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}
// Whether a link type takes that many fields after the type.
bool fieldsFit(int64_t type, size_t fields, bool jumpLinks) {
  // Player links have no case here, so parseLink turns them down; parseTapped and rumourArgument
  // test that kind themselves.
  switch (type) {
    case ChatConst::LinkType::position: return fields == 3;
    case ChatConst::LinkType::item: return fields == 4;
    case ChatConst::LinkType::serItem: return fields == 3;
    case ChatConst::LinkType::emoti: return fields == 1;
    case ChatConst::LinkType::jump: return jumpLinks && (fields == 2 || fields == 3);
    default: return false;
  }
}
std::string font(const std::string& colour, const std::string& text) {
  return "<font color='" + colour + "'>" + core::UIUtil::escapeMarkup(text) + "</font>";
}
}  // namespace

// Splits the element at its bars and checks the parts before touching the outputs, so link and
// length keep their values on failure. "{[emoticon5]|#ffffff|4|5}" gives the display
// "[emoticon5]", type 4, one field "5" and length 25.
bool ChatUtil::parseLink(const std::string& text, ChatLink& link, size_t& length, bool jumpLinks) {
  if (text.empty() || text[0] != '{') return false;
  const size_t close = text.find('}');
  if (close == std::string::npos) return false;
  const std::string body = text.substr(1, close - 1);
  // An inner brace makes this opening one plain text; convert then tries the inner one when it
  // gets there.
  if (body.find('{') != std::string::npos) return false;
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = body.find('|', start);
    parts.push_back(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (parts.size() < 3 || !colour(parts[1]) || !numeric(parts[2])) return false;
  const int64_t type = std::stoll(parts[2]);
  if (!fieldsFit(type, parts.size() - 3, jumpLinks)) return false;
  // Fields must be numbers, since convert writes them into the value attribute as they are.
  for (size_t i = 3; i < parts.size(); ++i)
    if (!numeric(parts[i])) return false;
  link.display = parts[0];
  link.colour = parts[1];
  link.type = type;
  link.fields.assign(parts.begin() + 3, parts.end());
  length = close + 1;
  return true;
}

namespace {
// Text with its link elements drawn; everything else escaped.
std::string convert(const std::string& text, bool jumpLinks) {
  // Ordinary bytes gather in plain and are escaped in one go, either when a link is met or at the
  // end.
  std::string out, plain;
  for (size_t i = 0; i < text.size();) {
    ChatLink link;
    size_t length = 0;
    if (text[i] == '{' && ChatUtil::parseLink(text.substr(i), link, length, jumpLinks)) {
      // The waiting text goes out before the link, which keeps the order of the words.
      out += core::UIUtil::escapeMarkup(plain);
      plain.clear();
      if (link.type == ChatConst::LinkType::jump) {
        // A jump link with fields 3 and 12 gets the value "@use,3,12". parseTapped takes no such
        // value, as its first part is no number.
        std::string value = "@use";
        for (const std::string& f : link.fields) value += "," + f;
        out += "<font color='" + link.colour + "' underline='1' touch='true' value='" + value + "'>" +
               core::UIUtil::escapeMarkup(link.display) + "</font>";
      } else if (link.type == ChatConst::LinkType::emoti) {
        // A known emoticon shows its picture; any other number shows the link's words.
        const int64_t n = std::stoll(link.fields[0]);
        // The bounds admit 2 to 13, so the three-digit name fits the small buffer: 5 becomes
        // "smiley_005.png".
        if (n >= ChatConst::kEmoticonFirst && n < ChatConst::kEmoticonFirst + ChatConst::kEmoticons) {
          char number[8];
          std::snprintf(number, sizeof number, "%03d", static_cast<int>(n));
          out += std::string("<img src='smiley_") + number + ".png'></img>";
        } else {
          out += font(link.colour, link.display);
        }
      } else {
        // A picker's link is touchable: its value is the kind and the fields.
        std::string value = std::to_string(link.type);
        for (const std::string& f : link.fields) value += "|" + f;
        out += "<font color='" + link.colour + "' underline='1' touch='true' value='" + value + "'>" +
               core::UIUtil::escapeMarkup(link.display) + "</font>";
      }
      i += length;
      continue;
    }
    plain += text[i++];
  }
  return out + core::UIUtil::escapeMarkup(plain);
}
}  // namespace

// Carets go before the links are looked for, so one standing inside an element does not stop it
// from being recognised.
std::string ChatUtil::analysisMessage(const std::string& words) {
  std::string text;
  text.reserve(words.size());
  for (char c : words)
    if (c != '^') text += c;
  return convert(text, false);
}

std::string ChatUtil::analysisMailBody(const std::string& content) { return convert(content, true); }

std::string ChatUtil::playerLink(const std::string& name, int64_t id, const std::string& colour) {
  // The system speaker and the player's own name ("我") are no one to tap.
  if (id <= 1 || name == "我") return font(colour, name);
  // For id 42 the value is "1|42", which parseTapped reads as a player with one field.
  return "<font color='" + colour + "' touch='true' value='" + std::to_string(ChatConst::LinkType::player) + "|" +
         std::to_string(id) + "'>" + core::UIUtil::escapeMarkup(name) + "</font>";
}

// Reads numbers separated by bars, the first being the kind. An empty or non-numeric part refuses
// the whole value, so "2|" yields nothing.
std::optional<ChatUtil::Tapped> ChatUtil::parseTapped(const std::string& value) {
  std::vector<int64_t> parts;
  size_t start = 0;
  for (;;) {
    const size_t bar = value.find('|', start);
    const std::string part = value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (!numeric(part)) return std::nullopt;
    parts.push_back(std::stoll(part));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  Tapped t;
  t.type = parts[0];
  t.fields.assign(parts.begin() + 1, parts.end());
  // A player needs exactly one field; the other kinds follow the same field counts as when drawn,
  // with jump links off.
  const bool fits = t.type == ChatConst::LinkType::player ? t.fields.size() == 1 : fieldsFit(t.type, t.fields.size(), false);
  if (!fits || t.type == ChatConst::LinkType::emoti) return std::nullopt;
  return t;
}

// A value that does not parse is dropped without a message.
void ChatUtil::clickMessge(const std::string& value) {
  const auto t = parseTapped(value);
  if (!t) return;
  ChatController::instance().linkTapped(*t);
}

// Every rumour's links are the pickers' own: the tap follows them alike.
void ChatUtil::deal_rumor_data(const std::string& value, int64_t rumorId) {
  (void)rumorId;
  clickMessge(value);
}

namespace {
// A rumour's argument: one whole picker link is drawn as such, and so is the
// server's player link "{name|colour|1|id}" (no sender's words carry one);
// anything else is text.
std::string rumourArgument(const std::string& arg) {
  if (arg.size() < 2 || arg.front() != '{' || arg.back() != '}') return core::UIUtil::escapeMarkup(arg);
  ChatLink link;
  size_t length = 0;
  // The length test demands that the link fill the whole argument; a link followed by more text is
  // escaped instead.
  if (ChatUtil::parseLink(arg, link, length) && length == arg.size() && link.type != ChatConst::LinkType::emoti)
    return convert(arg, false);
  std::vector<std::string> parts;
  const std::string body = arg.substr(1, arg.size() - 2);
  for (size_t start = 0;;) {
    const size_t bar = body.find('|', start);
    parts.push_back(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // parseLink has refused type 1 by now, so the four parts of a player link are checked here
  // before the name is drawn.
  if (parts.size() == 4 && !parts[0].empty() && body.find('{') == std::string::npos && colour(parts[1]) &&
      parts[2] == std::to_string(ChatConst::LinkType::player) && numeric(parts[3]))
    return ChatUtil::playerLink(parts[0], std::stoll(parts[3]), parts[1]);
  return core::UIUtil::escapeMarkup(arg);
}
}  // namespace

// Goes over the pattern once, so braces inside an argument are not filled again. The pattern's own
// text is copied without escaping and may carry markup.
std::string ChatUtil::dealRumorText(const std::string& pattern, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    if (pattern[i] == '{') {
      const size_t close = pattern.find('}', i);
      const std::string number = close == std::string::npos ? "" : pattern.substr(i + 1, close - i - 1);
      // A brace with no number in it, or never closed, is copied as it stands.
      if (numeric(number)) {
        const long long n = std::stoll(number);
        // Placeholders count from 1. With two arguments "{2}" takes args[1], while "{3}" is
        // removed and leaves nothing.
        if (n >= 1 && static_cast<size_t>(n) <= args.size()) out += rumourArgument(args[n - 1]);
        i = close + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

std::string ChatUtil::positionLink(const std::string& mapName, int64_t mapId, int64_t x, int64_t y) {
  const std::string xs = std::to_string(x), ys = std::to_string(y);
  // The coordinates are passed twice: once for the words shown, once for the numeric fields that a
  // tap reads.
  return core::utility::fillPlaceholders("我在{[%s %d,%d]|#1F9A9F|5|%d|%d|%d}", {mapName, xs, ys, std::to_string(mapId), xs, ys});
}

std::string ChatUtil::emoticonLink(int64_t number) {
  const std::string n = std::to_string(number);
  return "{[emoticon" + n + "]|#ffffff|" + std::to_string(ChatConst::LinkType::emoti) + "|" + n + "}";
}

void ChatUtil::closeKeyboard() { qv::WidgetManager::getSingleton().detachWithIme(); }

}  // namespace game
