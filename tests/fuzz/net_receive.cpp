// Feeds arbitrary bytes to the receive side of the game connection: the frame
// assembler cuts them (in pieces of varying size), and every frame is decoded
// by the client's tables as if every message had a handler, the way the
// network decodes. Refusals are answers; nothing may crash, read out of
// bounds, or hold more memory than kPerFrameByte times the frame (plus a
// fixed cost per field of the message). Memory counts each allocation's
// bytes and the allocator's own cost of an allocation, so a frame of many
// short strings, each its own allocation, shows what it really costs.
#include <sanitizer/allocator_interface.h>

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

// Bytes and allocations made while counting is on (frees are not subtracted).
bool counting = false;
size_t counted = 0, allocations = 0;
void onMalloc(const volatile void*, size_t n) {
  if (!counting) return;
  counted += n;
  ++allocations;
}
// What the allocator spends on an allocation beside its bytes (its header and rounding).
constexpr size_t kPerAllocation = 16;
void onFree(const volatile void*) {}

// What decoding may hold for a message of the row: kPerFrameByte per byte
// of the payload, and per field a slot of the message and a list's table.
constexpr size_t kPerFrameByte = 32;
constexpr size_t kPerField = sizeof(core::Value) + sizeof(core::Table) + 64;
constexpr size_t kPerMessage = 1024;

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
  // What is made once per process is not a cost of any frame: a first
  // message is decoded before counting.
  cc::RecvSerialBuf first(std::string("\x09\x01\x01\x00", 4));
  core::NetMessage m;
  std::string error;
  if (!tables().codec.tryDecode(first, m, error)) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Tables& tables = ::tables();
  cc::FrameAssembler frames;
  size_t pos = 0;
  size_t step = size > 0 ? (data[0] % 7) + 1 : 1;
  core::NetMessage m;
  std::string error;
  while (pos < size && !frames.failed()) {
    size_t n = std::min(step, size - pos);
    frames.feed(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
    std::string payload;
    while (frames.next(payload)) {
      cc::RecvSerialBuf buf(payload);
      uint64_t id = 0;
      const core::ProtoRow* row = buf.readBegin(id) && id < INT64_MAX ? tables.s2c.row(static_cast<int64_t>(id)) : nullptr;
      const size_t fields = row ? row->fields.size() : 0;
      counted = allocations = 0;
      counting = true;
      bool ok = tables.codec.tryDecode(buf, m, error, [](int64_t) { return true; });
      counting = false;
      if (counted + kPerAllocation * allocations > kPerFrameByte * payload.size() + kPerField * fields + kPerMessage)
        std::abort();
      // The throwing way refuses exactly what the network's way refuses.
      cc::RecvSerialBuf again(payload);
      bool threw = false;
      try {
        tables.codec.decode(again, [](int64_t) { return true; });
      } catch (const std::exception&) {
        threw = true;
      }
      if (threw == ok) std::abort();
    }
  }
  return 0;
}
