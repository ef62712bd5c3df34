// The message codec: encodes a message from its id and argument values by the
// outgoing table, and decodes a received message by the incoming table. The
// client codes with Client2Server out and Server2Client in; the stand-in game
// server with the two swapped. Programming errors are raised as
// platform::Error whose text begins with the message id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "core/net/ProtoTable.h"
#include "platform/native/SerialBuf.h"

namespace core {

class Codec {
 public:
  Codec(const ProtoTable* out, const ProtoTable* in, std::string outName = "Client2ServerPrtl",
        std::string inName = "Server2ClientPrtl")
      : out_(out), in_(in), outName_(std::move(outName)), inName_(std::move(inName)) {}

  // Writes the frame of message `id` with `args` into `buf` (beginMsg ..
  // endMsg). The walk stops at the first nil argument; the count must then
  // equal the number of descriptors. Nothing is complete in `buf` on error.
  // A missing id is refused as an undeclared one.
  void encode(cc::SendSerialBuf& buf, std::optional<int64_t> id, const std::vector<Value>& args) const;
  void encode(cc::SendSerialBuf& buf, int64_t id, const std::vector<Value>& args) const;

  // Reads a received message. When `handled` is given and says no for the id,
  // only the id is read and the result has no row.
  NetMessage decode(cc::RecvSerialBuf& buf, const std::function<bool(int64_t)>& handled = {}) const;
  // The same without throwing, for messages from the network: a malformed
  // message is refused at about the cost of a good one. False, with the
  // reason in `error` (as decode would raise it), when refused.
  // Decoding holds at most one Value per byte of the payload, plus a fixed
  // cost per field of the message's row; a list holds its items packed (an
  // integer in at most 8 bytes, a text in 4 bytes and its own).
  bool tryDecode(cc::RecvSerialBuf& buf, NetMessage& out, std::string& error,
                 const std::function<bool(int64_t)>& handled = {}) const;

  // Why a message was refused, as plain facts: refusing a frame this way
  // words nothing and makes nothing; word() says it when a line is written.
  struct Refusal {
    enum class Kind : uint8_t {
      Frame,       // the id could not be read
      IdRange,     // the id is above the signed range
      Undeclared,  // the id has no row
      Field,       // a field could not be read
      Invalid,     // a field's descriptor names no type
    };
    Kind kind = Kind::Frame;
    int64_t id = 0;
    size_t index = 0;         // the field's place in the row, from 0 (Field, Invalid)
    const char* reason = "";  // the receive buffer's (Frame, Field)
    size_t at = 0;            // the payload's byte where reading stopped (Frame, Field)
    size_t size = 0;          // the payload's bytes (Frame, Field)
  };
  // The same as above, the reason kept as facts.
  bool tryDecode(cc::RecvSerialBuf& buf, NetMessage& out, Refusal& why,
                 const std::function<bool(int64_t)>& handled = {}) const;
  // Appends the words of `why` to `out`, as decode would raise them.
  void word(const Refusal& why, std::string& out) const;

  const ProtoTable& outTable() const { return *out_; }
  const ProtoTable& inTable() const { return *in_; }

 private:
  const ProtoTable* out_;
  const ProtoTable* in_;
  std::string outName_;
  std::string inName_;
};

}  // namespace core
