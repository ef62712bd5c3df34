/*
 * Turns the text form of the message list into a table searched by id or name. load() reads a file
 * and hands it to parse(), which splits each line into a row, has parseDescriptor() work out each
 * field's send and receive types, and passes the row to add(). add() precomputes the steps for
 * both directions and updates the indexes, so rows must enter through it.
 */
#include "core/net/ProtoTable.h"

#include <atomic>
#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/base/Error.h"

namespace core {

namespace {
// The cast is needed because std::isalpha is undefined for negative values, which a plain char may
// hold for non-ASCII bytes.
bool isLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
}  // namespace

// The first serial is 1. Relaxed order is enough, as the number itself is all the threads share.
uint64_t RowSerial::next() {
  // Rows are built on the client's and the stand-in's threads alike.
  static std::atomic<uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The match is exact: "i" gives Int, while "int" or an empty text gives Invalid.
FieldType fieldTypeOf(std::string_view t) {
  if (t == "b") return FieldType::Bool;
  if (t == "i") return FieldType::Int;
  if (t == "u") return FieldType::Uint;
  if (t == "s") return FieldType::String;
  if (t == "ai") return FieldType::IntArray;
  if (t == "au") return FieldType::UintArray;
  if (t == "as") return FieldType::StringArray;
  return FieldType::Invalid;
}

const char* fieldTypeName(FieldType t) {
  switch (t) {
    case FieldType::Bool: return "b";
    case FieldType::Int: return "i";
    case FieldType::Uint: return "u";
    case FieldType::String: return "s";
    case FieldType::IntArray: return "ai";
    case FieldType::UintArray: return "au";
    case FieldType::StringArray: return "as";
    case FieldType::Invalid: break;
  }
  return "?";
}

// The two sides are searched separately and may differ. For "a:i:s" the send side takes the first
// colon and gets Int, while the receive side takes the last and gets the name "a:i" with String.
// For "x_:i" the send side finds nothing, since '_' is neither letter nor digit, but the receive
// side reads "x_" as Int. Letters end the type, so "n:u8" is Uint.
FieldDesc parseDescriptor(std::string d) {
  FieldDesc f;
  // Send side: first colon preceded by a letter or digit and followed by letters.
  for (size_t i = 1; i + 1 < d.size(); ++i) {
    if (d[i] == ':' && isAlnum(d[i - 1]) && isLetter(d[i + 1])) {
      size_t j = i + 1;
      while (j < d.size() && isLetter(d[j])) ++j;
      f.sendTypeFound = true;
      f.sendType = fieldTypeOf(std::string_view(d).substr(i + 1, j - i - 1));
      break;
    }
  }
  // Receive side: the last colon with something before it and letters after it.
  for (size_t i = d.size(); i-- > 1;) {
    if (d[i] == ':' && i + 1 < d.size() && isLetter(d[i + 1])) {
      size_t j = i + 1;
      while (j < d.size() && isLetter(d[j])) ++j;
      f.splitFound = true;
      f.name = d.substr(0, i);
      f.recvType = fieldTypeOf(std::string_view(d).substr(i + 1, j - i - 1));
      break;
    }
  }
  // Moved last, because both searches read `d`.
  f.descriptor = std::move(d);
  return f;
}

// A line reads: id, name, optional @controller, then fields. "12 foo @Bar n:i" gives id 12, name
// "foo", owner "Bar" and one field. Text from '#' on is dropped and blank lines are skipped, but
// both count in the line number of an error.
ProtoTable ProtoTable::parse(std::string_view text, const std::string& source) {
  ProtoTable t;
  std::istringstream in{std::string(text)};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string idText;
    if (!(words >> idText)) continue;
    auto fail = [&](const std::string& why) {
      platform::raise(source + ":" + std::to_string(lineNo) + ": " + why);
    };
    for (char c : idText) {
      if (!std::isdigit(static_cast<unsigned char>(c))) fail("message id \"" + idText + "\" is not a number");
    }
    // Nine digits give at most 999999999, so std::stoll below cannot overflow. Leading zeros count
    // towards the length.
    if (idText.size() > 9) fail("message id \"" + idText + "\" is too large");
    ProtoRow row;
    row.id = std::stoll(idText);
    if (row.id <= 0) fail("message id must be positive");
    if (!(words >> row.name)) fail("message " + idText + " has no name");
    std::string word;
    while (words >> word) {
      if (word[0] == '@') {
        if (!row.owner.empty()) fail("message " + row.name + " names two controllers");
        if (!row.fields.empty()) fail("message " + row.name + ": the controller comes before the fields");
        row.owner = word.substr(1);
        if (row.owner.empty()) fail("message " + row.name + ": empty controller name");
        continue;
      }
      row.fields.push_back(parseDescriptor(word));
    }
    // Checked here because add() replaces a row of the same id instead of refusing it.
    if (t.byId_.count(row.id)) fail("message id " + idText + " is used twice");
    t.add(std::move(row));
  }
  return t;
}

// A file that cannot be opened gives nullopt, whereas a malformed one raises from parse() with the
// path and line.
std::optional<ProtoTable> ProtoTable::load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::nullopt;
  std::ostringstream ss;
  ss << f.rdbuf();
  return parse(ss.str(), path);
}

std::optional<int64_t> ProtoTable::idOf(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return std::nullopt;
  return it->second;
}

namespace {

// The steps of one side: a field's kind and the run of like fields it starts
// (runs stop at a field without a kind and are capped at what a step holds).
template <class Kind>
std::vector<FieldStep> stepsOf(const std::vector<FieldDesc>& fields, Kind kind) {
  std::vector<FieldStep> steps(fields.size());
  // Goes from back to front, so the following step's run is already known. For the types i, i, i,
  // s the third i keeps a step's initial run, and the second and first each add one to the run
  // after them.
  for (size_t i = fields.size(); i-- > 0;) {
    FieldStep& s = steps[i];
    kind(fields[i], s);
    if (i + 1 < fields.size()) {
      const FieldStep& next = steps[i + 1];
      // Once the next run is at UINT16_MAX this step keeps its initial run, which splits a longer
      // stretch instead of wrapping to 0.
      if (s.found && next.found && next.type == s.type && next.run < UINT16_MAX) s.run = next.run + 1;
    }
  }
  return steps;
}

}  // namespace

// The steps are built while `r` still owns its fields, before it is moved into rows_.
void ProtoTable::add(ProtoRow r) {
  r.sendSteps = stepsOf(r.fields, [](const FieldDesc& f, FieldStep& s) {
    s.found = f.sendTypeFound;
    s.type = f.sendTypeFound ? f.sendType : FieldType::Invalid;
  });
  r.recvSteps = stepsOf(r.fields, [](const FieldDesc& f, FieldStep& s) {
    s.found = f.splitFound;
    s.type = f.splitFound ? f.recvType : FieldType::Invalid;
  });
  auto it = byId_.find(r.id);
  byName_[r.name] = r.id;
  if (it != byId_.end()) {
    // The new row takes the old one's place, so the positions held in byId_ and dense_ stay right.
    rows_[it->second] = std::move(r);
    return;
  }
  byId_.emplace(r.id, rows_.size());
  if (r.id >= 0 && r.id < kDenseIds) {
    if (static_cast<size_t>(r.id) >= dense_.size()) dense_.resize(static_cast<size_t>(r.id) + 1, 0);
    // Stores the position plus one, leaving 0 to mean no row. If the first row added has id 5,
    // below kDenseIds, dense_ grows to 6 entries and dense_[5] becomes 1. This must precede the
    // push_back, which changes rows_.size().
    dense_[static_cast<size_t>(r.id)] = static_cast<uint32_t>(rows_.size() + 1);
  }
  rows_.push_back(std::move(r));
}

}  // namespace core
