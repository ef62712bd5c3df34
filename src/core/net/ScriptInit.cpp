/*
 * Reads the two message tables from the resource folder and sends client messages through one
 * shared buffer. The folder must be set before the default constructor runs, as the tables are
 * read there and a later setResRoot does not reload them.
 */
#include "core/net/ScriptInit.h"

#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace core {

namespace {
std::string& resRootSetting() {
  static std::string dir;
  return dir;
}

ProtoTable loadOrFail(const std::string& name) {
  auto t = ProtoTable::load(ScriptInit::resRoot() + "/proto/" + name);
  if (!t || t->empty()) platform::raise(name + " load failed!");
  return std::move(*t);
}
}  // namespace

std::string ScriptInit::resRoot() {
  if (!resRootSetting().empty()) return resRootSetting();
#ifdef CLIENT_RES_DIR
  return CLIENT_RES_DIR;
#else
  return "res";
#endif
}

void ScriptInit::setResRoot(std::string dir) { resRootSetting() = std::move(dir); }

// The codec holds pointers to c2s_ and s2c_, so filling c2s_ in the body still reaches it.
ScriptInit::ScriptInit() : c2s_(), s2c_(loadOrFail("Server2Client")) {
  c2s_ = loadOrFail("Client2Server");
}

ScriptInit::ScriptInit(ProtoTable client2server, ProtoTable server2client)
    : c2s_(std::move(client2server)), s2c_(std::move(server2client)) {}

ScriptInit& ScriptInit::instance() { return Runtime::current().get<ScriptInit>(); }

void ScriptInit::CQ_C2S(const std::function<void(const cc::SendSerialBuf&)>& send, std::optional<int64_t> id,
                        const std::vector<Value>& args) const {
  // The next call reuses this buffer, so `send` must finish with it or copy it.
  auto& buf = cc::SendSerialBuf::getInistance();
  codec_.encode(buf, id, args);
  if (send) send(buf);
}

std::optional<int64_t> PacketID(std::string_view name) { return ScriptInit::instance().packetId(name); }

}  // namespace core
