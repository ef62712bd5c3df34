// The message codec: encodes a message from its id and argument values by the
// outgoing table, and decodes a received message by the incoming table. The
// client codes with Client2Server out and Server2Client in; the stand-in game
// server with the two swapped. Programming errors are raised as
// platform::Error whose text begins with the message id.
#pragma once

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
      : out_(out),
        in_(in),
        outName_(std::move(outName)),
        inName_(std::move(inName)),
        refusalWords_(" cmd in " + inName_ + " args index ") {}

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
                 const std::function<bool(int64_t)>& handled = {}) const {
    return tryDecode(buf, out, error, 0, handled);
  }
  // The same, the reason written after the first `keep` bytes of `line`
  // (a refusal's line is put together in place, its start kept).
  bool tryDecode(cc::RecvSerialBuf& buf, NetMessage& out, std::string& line, size_t keep,
                 const std::function<bool(int64_t)>& handled) const;

  const ProtoTable& outTable() const { return *out_; }
  const ProtoTable& inTable() const { return *in_; }

 private:
  const ProtoTable* out_;
  const ProtoTable* in_;
  std::string outName_;
  std::string inName_;
  std::string refusalWords_;  // what a refusal says between the id and the field
};

}  // namespace core
