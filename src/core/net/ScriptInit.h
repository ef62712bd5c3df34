// The client's message tables and codec: loads res/proto/Client2Server and
// res/proto/Server2Client once, publishes the client message ids by name
// (PacketID) and codes messages with the shared send buffer.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/net/Codec.h"
#include "core/net/ProtoTable.h"

namespace core {

class ScriptInit {
 public:
  // Loads both tables from the resource folder; a table that cannot be read
  // fails with "Server2Client load failed!" / "Client2Server load failed!".
  ScriptInit();
  ScriptInit(ProtoTable client2server, ProtoTable server2client);
  ScriptInit(const ScriptInit&) = delete;
  ScriptInit& operator=(const ScriptInit&) = delete;

  static ScriptInit& instance();
  // The folder holding proto/ (CLIENT_RES_DIR unless overridden).
  static std::string resRoot();
  static void setResRoot(std::string dir);

  // The client message id of a name; nothing for an undeclared name.
  std::optional<int64_t> packetId(std::string_view name) const { return c2s_.idOf(name); }
  // The server message row of an id, or null.
  const ProtoRow* getProtoInfo(int64_t id) const { return s2c_.row(id); }

  // Encodes client message `id` into the shared send buffer and hands it to
  // `send` (the socket's sendNetMsg).
  void CQ_C2S(const std::function<void(const cc::SendSerialBuf&)>& send, std::optional<int64_t> id,
              const std::vector<Value>& args) const;
  // Decodes a received message; only the id is read when `handled` says no.
  NetMessage CQ_S2C(cc::RecvSerialBuf& buf, const std::function<bool(int64_t)>& handled) const {
    return codec_.decode(buf, handled);
  }

  const ProtoTable& client2server() const { return c2s_; }
  const ProtoTable& server2client() const { return s2c_; }
  const Codec& codec() const { return codec_; }

 private:
  ProtoTable c2s_;
  ProtoTable s2c_;
  Codec codec_{&c2s_, &s2c_};
};

// The client message id of a name (ScriptInit::instance().packetId).
std::optional<int64_t> PacketID(std::string_view name);

}  // namespace core
