/*
 * Keeps a chat line in two forms: the text the input shows and the markup that is sent. sync
 * matches the pieces to what the player left by comparing character counts, add does so before it
 * appends a pick, and markup joins the pieces. The final text must go through sync before markup
 * is taken, or words typed since the last call are left out.
 */
#include "qvgame/chat/ChatInput.h"

namespace game {

size_t ChatInput::chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

namespace {
// The bytes of the first `n` characters.
size_t bytesOf(const std::string& s, size_t n) {
  size_t i = 0;
  for (size_t k = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (k == n) break;
      ++k;
    }
  }
  return i;
}
}  // namespace

void ChatInput::sync(const std::string& shown) {
  const size_t length = chars(shown);
  while (!pieces_.empty() && pieces_.back().end > length) pieces_.pop_back();
  // With "ab" typed and a link ending at 5, deleting one character drops the link piece, and its
  // two leftover characters return as plain text.
  const size_t end = pieces_.empty() ? 0 : pieces_.back().end;
  if (length > end) pieces_.push_back({shown.substr(bytesOf(shown, end)), length});
}

std::string ChatInput::shownPart(const std::string& markup) {
  std::vector<std::string> runs;
  std::string run;
  for (char c : markup) {
    if (c == '^' || c == '{' || c == '}') {
      if (!run.empty()) runs.push_back(run);
      run.clear();
    } else {
      run += c;
    }
  }
  if (!run.empty()) runs.push_back(run);
  if (runs.empty()) return "";
  // Text before the brace makes the link the second run: "我在{[A 1,2]|...}" shows "[A 1,2]".
  const std::string& chosen = runs.size() > 1 ? runs[1] : runs[0];
  return chosen.substr(0, chosen.find('|'));
}

std::string ChatInput::add(const std::string& shown, const std::string& markup) {
  sync(shown);
  const std::string part = shownPart(markup);
  if (part.empty()) return shown;
  pieces_.push_back({markup, chars(shown) + chars(part)});
  return shown + part;
}

std::string ChatInput::markup() const {
  std::string out;
  for (const Piece& p : pieces_) out += p.markup;
  return out;
}

}  // namespace game
