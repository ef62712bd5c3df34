// The chat's markup and its conversion into the rich text of the labels.
// Chat words travel as plain text with link elements
// "{display|#rrggbb|type|fields}"; everything another player wrote is data:
// it is escaped before it reaches rich text, and only well-formed link
// elements of the kinds the client's own pickers write (map position, item,
// server item, emoticon: numeric fields, a six-digit colour) are drawn as
// links. Player links (type 1) are written by the client's own line format
// only; inside words they are shown as the text they are.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

namespace ChatConst::LinkType {
inline constexpr int64_t player = 1;
inline constexpr int64_t item = 2;
inline constexpr int64_t serItem = 3;
inline constexpr int64_t emoti = 4;
inline constexpr int64_t position = 5;
// Mail bodies only (the server writes them): a jump link's kind, feature id
// and, optionally, page.
inline constexpr int64_t jump = 6;
}  // namespace ChatConst::LinkType

struct ChatLink {
  std::string display;
  std::string colour;
  int64_t type = 0;
  std::vector<std::string> fields;
};

struct ChatUtil {
  // The link element at the start of `text` (which begins with "{"), when it
  // is one a sender's picker writes; `length` is its length with the braces.
  // With `jumpLinks`, jump links are accepted too.
  static bool parseLink(const std::string& text, ChatLink& link, size_t& length, bool jumpLinks = false);
  // Words into rich text: every "^" dropped, text escaped, accepted links
  // drawn in their colour.
  static std::string analysisMessage(const std::string& words);
  // A mail body into rich text: escaped like chat words, the pickers' links
  // drawn in their colour, and jump links drawn underlined and touchable
  // with the jump link "@use,<kind>,<id>[,<page>]" as their value.
  static std::string analysisMailBody(const std::string& content);
  // A player-name link of the client's own line format (escaped); another
  // player's name is touchable ("1|<id>").

  static std::string playerLink(const std::string& name, int64_t id, const std::string& colour);
  // A tapped element's value ("<kind>|<fields>", numbers only) as the link it
  // stands for: a player, an item, a server item or a map position; nothing
  // for any other value.
  struct Tapped {
    int64_t type = 0;
    std::vector<int64_t> fields;
  };
  static std::optional<Tapped> parseTapped(const std::string& value);
  // A tap on an element of a chat line: the chat controller follows the link.
  static void clickMessge(const std::string& value);
  // A rumour row's text ("{1}", "{2}" ...) filled with the server's
  // arguments: an argument that is one picker link (a player, an item, a
  // map position) is drawn touchable as in a chat line, any other escaped.
  static std::string dealRumorText(const std::string& pattern, const std::vector<std::string>& args);
  // A tap on an element of a rumour line: the chat controller follows its link.
  static void deal_rumor_data(const std::string& value, int64_t rumorId);
  // The pickers' links.
  static std::string positionLink(const std::string& mapName, int64_t mapId, int64_t x, int64_t y);
  static std::string emoticonLink(int64_t number);
  // Hides the on-screen keyboard (the field being typed into lets go of it).
  static void closeKeyboard();
};

}  // namespace game
