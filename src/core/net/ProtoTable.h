// A message table: message id to its name, the controller that handles it
// (server messages) and its ordered field descriptors. Loaded from the text
// sources under res/proto/ (one per direction); the client and the stand-in
// game server read the same files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace core {

enum class FieldType : uint8_t { Bool, Int, Uint, String, IntArray, UintArray, StringArray, Invalid };

// "b" "i" "u" "s" "ai" "au" "as"; anything else is Invalid.
FieldType fieldTypeOf(std::string_view letters);
const char* fieldTypeName(FieldType t);

struct FieldDesc {
  std::string descriptor;  // as written, e.g. "role_id:u"
  // Send side: the letters after the first colon that follows a letter or
  // digit. typeFound is false when the descriptor has no such part.
  bool sendTypeFound = false;
  FieldType sendType = FieldType::Invalid;
  // Receive side: name before the last colon followed by letters, and those
  // letters. splitFound is false when there is no such colon.
  bool splitFound = false;
  std::string name;
  FieldType recvType = FieldType::Invalid;
};

FieldDesc parseDescriptor(std::string descriptor);

// A number no other row object has had, so a reader that keeps what it learnt
// of a row (keys, field places) knows the row again by its address and this
// number without comparing names. A copy or an assignment takes a fresh
// number: a row rebuilt, replaced or copied never passes for an earlier one.
// A row is not changed in place once messages are read by it.
class RowSerial {
 public:
  RowSerial() : value_(next()) {}
  RowSerial(const RowSerial&) : value_(next()) {}
  RowSerial& operator=(const RowSerial&) {
    value_ = next();
    return *this;
  }
  uint64_t value() const { return value_; }

 private:
  static uint64_t next();
  uint64_t value_;
};

// One field as the codec walks it: its kind, and how many fields from this
// one on (this one included) share that kind, so a run of numbers is read or
// written in one go. Kept one small step per field, side by side, so walking
// a row reads a line or two instead of every field's descriptor.
struct FieldStep {
  FieldType type = FieldType::Invalid;
  bool found = false;  // the descriptor names a type for this side
  uint16_t run = 1;
};

struct ProtoRow {
  int64_t id = 0;
  std::string name;
  std::string owner;  // the handling controller (server messages), else empty
  std::vector<FieldDesc> fields;
  RowSerial serial;
  // The fields' steps for sending and for receiving; made from `fields`
  // when the row joins a table (ProtoTable::add).
  std::vector<FieldStep> sendSteps;
  std::vector<FieldStep> recvSteps;
};

class ProtoTable {
 public:
  // Parses a table source. Throws platform::Error naming the source and line
  // on a malformed line or a repeated id.
  static ProtoTable parse(std::string_view text, const std::string& source = "table");
  // Reads and parses a file; nullopt when it cannot be read.
  static std::optional<ProtoTable> load(const std::string& path);

  const ProtoRow* row(int64_t id) const {
    if (static_cast<uint64_t>(id) < dense_.size()) {
      const uint32_t at = dense_[static_cast<size_t>(id)];
      return at ? &rows_[at - 1] : nullptr;
    }
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &rows_[it->second];
  }
  // The id of a name (the last row of that name when it occurs twice).
  std::optional<int64_t> idOf(std::string_view name) const;
  const std::vector<ProtoRow>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }

  // Adds a row (tests and tools); replaces a row of the same id.
  void add(ProtoRow r);

 private:
  // Ids below this are found by position in dense_, without hashing: most
  // ids of a message table are below it, those of the common messages all.
  static constexpr int64_t kDenseIds = 4096;
  std::vector<ProtoRow> rows_;
  std::vector<uint32_t> dense_;  // per id below kDenseIds: its row's index + 1, 0 for none
  std::unordered_map<int64_t, size_t> byId_;
  std::unordered_map<std::string, int64_t> byName_;
};

}  // namespace core
