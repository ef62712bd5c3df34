// Feeds arbitrary bytes to the receive side of the game connection: the frame
// assembler cuts them (in pieces of varying size), and every frame is decoded
// by the client's tables as if every message had a handler. Refusals are
// errors; nothing may crash, read out of bounds, or hold more decoded
// elements than the frame has bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/net/Codec.h"
#include "core/net/ProtoTable.h"
#include "platform/native/SerialBuf.h"

namespace {

struct Tables {
  core::ProtoTable c2s = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Client2Server");
  core::ProtoTable s2c = *core::ProtoTable::load(std::string(CLIENT_RES_DIR) + "/proto/Server2Client");
  core::Codec codec{&c2s, &s2c};
};

// The fewest wire bytes that can carry a decoded value.
size_t elementsOf(const core::Value& v) {
  if (v.isString()) return v.asString().size() + 1;
  if (auto t = v.asTable()) {
    size_t n = 1;
    for (const auto& e : t->items()) n += elementsOf(e);
    return n;
  }
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tables tables;
  cc::FrameAssembler frames(64 * 1024);
  size_t pos = 0;
  size_t step = size > 0 ? (data[0] % 7) + 1 : 1;
  while (pos < size && !frames.failed()) {
    size_t n = std::min(step, size - pos);
    frames.feed(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
    std::string payload;
    while (frames.next(payload)) {
      cc::RecvSerialBuf buf(payload);
      try {
        core::NetMessage m = tables.codec.decode(buf, [](int64_t) { return true; });
        size_t held = 0;
        for (const auto& v : m.values) held += elementsOf(v);
        if (held > payload.size()) std::abort();
      } catch (const std::exception&) {
        // refused: the message is dropped
      }
    }
  }
  return 0;
}
