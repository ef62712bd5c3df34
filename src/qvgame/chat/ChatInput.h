// The chat input's pieces: what the player typed and what the pickers put in
// (links, the private prefix), each piece its markup and the end of its
// shown part in characters, so that the line sent carries the links while
// the input shows only their names.
#pragma once

#include <string>
#include <vector>

namespace game {

class ChatInput {
 public:
  struct Piece {
    std::string markup;
    size_t end = 0;  // characters of the shown text up to the end of the piece
  };
  // Brings the pieces up to date with the shown text as the player left it.
  void sync(const std::string& shown);
  // Appends a picked piece; returns the shown text after it (the input's new text).
  std::string add(const std::string& shown, const std::string& markup);
  // The line to send: the pieces' markup in order.
  std::string markup() const;
  void clear() { pieces_.clear(); }
  const std::vector<Piece>& pieces() const { return pieces_; }
  // The part of a piece's markup the input shows.
  static std::string shownPart(const std::string& markup);
  static size_t chars(const std::string& utf8);

 private:
  std::vector<Piece> pieces_;
};

}  // namespace game
