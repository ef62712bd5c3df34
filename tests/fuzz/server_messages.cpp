// Hands any message of the server's table, with fields made from arbitrary
// bytes, to the running client the way its socket does: the client is booted
// as main boots it, logs in against the stand-in servers and enters the town;
// then the connection is let go (nothing more arrives from the stand-in, what
// the client sends is dropped; frames pass between inputs) and every input is a run of messages, each
// encoded as a server encodes it and handed to the network's own handling,
// which decodes it and calls the handler of the controller that registered
// for it. Nothing may crash, fault, or hold memory beyond libFuzzer's limits;
// the scene's registries must stay whole.
//
// An input is a run of messages: a message id (a varint; an id the table
// does not have names the row at that position), then the fields of its row
// in order, each read from the bytes that follow. Numbers are mostly small,
// sometimes the ids the world knows (the main player, an NPC), sometimes edge
// values (2^31, the 64-bit ends); lists are mostly short, sometimes long
// enough to fill many pages.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameMode.h"
#include "app/Main.h"
#include "core/UI.h"
#include "core/base/Runtime.h"
#include "core/base/Value.h"
#include "core/net/Codec.h"
#include "core/net/Network.h"
#include "core/net/ScriptInit.h"
#include "core/settings/Config.h"
#include "platform/base/Guard.h"
#include "platform/base/Log.h"
#include "platform/engine/UserDefault.h"
#include "platform/kj/CNetWork.h"
#include "platform/native/SerialBuf.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/loading/LoadingController.h"
#include "qvgame/login/LoginController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/ObjectVo.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/GameServer.h"
#include "tools/webserver/WebServer.h"

namespace {

using core::FieldType;
using core::Value;

constexpr const char* kKey = "fuzz-road-key";
constexpr const char* kAccount = "fuzzacc";

// Messages that leave the process: a switch names a host to connect to.
bool leavesTheProcess(const std::string& name) { return name == "switch_server"; }

struct Bytes {
  const uint8_t* p;
  size_t n;
  uint8_t next() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
  uint64_t varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64 && n > 0; shift += 7) {
      const uint8_t b = next();
      v |= uint64_t(b & 0x7f) << shift;
      if (b < 0x80) break;
    }
    return v;
  }
};

struct Client {
  std::unique_ptr<testhost::HeadlessHost> host;
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<webserver::WebServer> web;
  // The server's side of the codec: its tables swapped.
  std::unique_ptr<core::Codec> serverCodec;
  std::vector<const core::ProtoRow*> rows;
  std::vector<int64_t> knownIds;  // the main player, the town's actors

  bool until(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) {
      host->tick(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static bool opened(const std::string& name) { return core::UI::instance().isOpened(name); }

  void boot() {
    host = std::make_unique<testhost::HeadlessHost>();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    engine::UserDefault::getInstance()->setStringForKey("account", kAccount);
    server = std::make_unique<gameserver::GameServer>();
    web = std::make_unique<webserver::WebServer>(kKey);
    server->start();
    web->start();
    server->addRole(kAccount, {0, "行者", 11, 80, 1});
    Config& cfg = Config::instance();
    cfg.set("channel", Value("0"));
    for (const char* k : {"WebUrl", "ServerWebUrl", "SdkWebUrl"}) cfg.set(k, Value(web->url()));
    cfg.set("WEB_KEY", Value(kKey));
    cfg.set("SvrList", Value::array({Value::table({{"sid", 1}, {"name", "本地一服"}, {"ip", "127.0.0.1"},
                                                   {"port", Value(static_cast<long long>(server->port()))}})}));
    entry::main();
    auto fail = [](const char* what) {
      std::fprintf(stderr, "server_messages: the boot failed: %s\n", what);
      std::abort();
    };
    if (!until([] { return opened("LoginView"); })) fail("no login screen");
    if (!until([] {
          auto* l = game::LoadingController::instance();
          return l && !l->isLoading();
        }))
      fail("the loading never ended");
    if (until([] { return opened("loginNoticeView"); }, 100)) host->click("loginNoticeView/closeBtn2");
    until([] { return !opened("loginNoticeView"); }, 100);
    if (!host->click("startBtn")) fail("no start button");
    if (!until([] { return opened("LoginSelectRole"); })) fail("no role selection");
    if (!host->click("startbtn")) fail("no role start button");
    if (!until([] { return game::LoginController::instance().getIsInScene() && opened("HudMainNew"); }))
      fail("the world was never entered");
    if (!until([] { return game::MainPlayData::instance().getAllLevel() > 0; })) fail("no role record");
    // From here on only the inputs speak to the client.
    core::Network::instance().disconnect();
    server->stop();
    web->stop();
    // Every refused message writes a line; the lines are not what is tested.
    platform::log::setLevel(platform::log::Level::Off);
    // A handler that throws is caught by the dispatch, as in the running
    // client, and reported; the reports are not kept (the test host would
    // keep every one).
    platform::setFailureHandler([](std::exception_ptr) {});

    const auto& s2c = core::ScriptInit::instance().server2client();
    const auto& c2s = core::ScriptInit::instance().client2server();
    serverCodec = std::make_unique<core::Codec>(&s2c, &c2s, "Server2ClientPrtl", "Client2ServerPrtl");
    for (const auto& row : s2c.rows())
      if (!leavesTheProcess(row.name)) rows.push_back(&row);
    knownIds.push_back(game::MainPlayData::instance().playerId);
    if (SceneModel* m = SceneModel::current())
      for (const auto& [id, vo] : m->getAllEntity())
        if (knownIds.size() < 16) knownIds.push_back(id);
  }

  int64_t number(Bytes& in) {
    const uint8_t b = in.next();
    if (b < 160) return b % 64;
    if (b < 200) return knownIds[in.next() % knownIds.size()];
    static const int64_t edges[] = {100,        1000,        10000,       100000,     200001,
                                    2147483647, 2147483648LL, 4294967296LL, 1LL << 53, INT64_MAX,
                                    INT64_MAX - 1296000,      3689348814741910324LL, 1020100, 1001, 101};
    if (b < 230) return edges[in.next() % (sizeof edges / sizeof edges[0])];
    int64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | in.next();
    return v & INT64_MAX;
  }
  std::string text(Bytes& in) {
    const uint8_t b = in.next();
    size_t len = b % 16;
    if (b >= 240) len = 256 + size_t(in.next()) * 8;  // past the cuts of names and words
    std::string s;
    s.reserve(len);
    const uint8_t style = in.next();
    for (size_t i = 0; i < len; ++i) s.push_back(style < 128 ? static_cast<char>('a' + (i + style) % 26)
                                                             : static_cast<char>(in.next()));
    return s;
  }
  size_t count(Bytes& in) {
    const uint8_t b = in.next();
    if (b < 200) return b % 6;
    if (b < 250) return 10 + b % 20;
    return 100 + size_t(in.next()) * 16;  // many pages' worth
  }
  Value field(FieldType t, Bytes& in) {
    switch (t) {
      case FieldType::Bool: return Value(in.next() % 2 == 1);
      case FieldType::Int: return Value(static_cast<long long>(in.next() % 4 == 0 ? -number(in) : number(in)));
      case FieldType::Uint: return Value(static_cast<long long>(number(in)));
      case FieldType::String: return Value(text(in));
      case FieldType::IntArray:
      case FieldType::UintArray: {
        Value list = Value::array();
        const size_t n = count(in);
        // A long list repeats a few values read once: its cost is the client's, not the reading's.
        const uint64_t a = static_cast<uint64_t>(number(in)), step = in.next() % 3;
        for (size_t i = 0; i < n; ++i)
          list.push(Value(static_cast<long long>(i < 4 ? number(in) : static_cast<int64_t>((a + step * i) & INT64_MAX))));
        return list;
      }
      case FieldType::StringArray: {
        Value list = Value::array();
        const size_t n = count(in);
        const std::string s = text(in);
        for (size_t i = 0; i < n; ++i) list.push(Value(i < 2 ? text(in) : s));
        return list;
      }
      default: return Value();
    }
  }

  const core::ProtoRow* pick(Bytes& in) {
    const uint64_t id = in.varint();
    const core::ProtoRow* row = core::ScriptInit::instance().server2client().row(static_cast<int64_t>(id & INT64_MAX));
    if (row && !leavesTheProcess(row->name)) return row;
    return rows[id % rows.size()];
  }

  // One message through the network's handling, as the socket's poll hands it.
  void deliver(const core::ProtoRow& row, const std::vector<Value>& values) {
    cc::SendSerialBuf out;
    try {
      serverCodec->encode(out, row.id, values);
    } catch (const std::exception&) {
      return;  // the server's codec refuses what it cannot write
    }
    if (!out.finished()) return;
    cc::RecvSerialBuf buf(std::string(out.frame().substr(4)));
    platform::guarded([&] { core::Network::instance().onSocketEvent(KJ::CNetWork::kMessage, &buf); });
  }
};

void checkRegistries() {
  SceneModel* model = SceneModel::current();
  if (!model) return;
  for (const auto& [id, vo] : model->getAllEntity()) {
    if (!vo || vo->isDestroyed()) std::abort();
    if (vo->getAoiObjID() != 0 && model->getObjectByAoiID(vo->getAoiObjID()).get() != vo) std::abort();
  }
}

Client& client() {
  static Client* c = [] {
    auto* made = new Client;  // lives for the process: its threads end with it
    made->boot();
    return made;
  }();
  return *c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  client();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Client& c = client();
  Bytes in{data, size};
  while (in.n > 0) {
    const core::ProtoRow& row = *c.pick(in);
    std::vector<Value> values;
    values.reserve(row.fields.size());
    for (const auto& f : row.fields) values.push_back(c.field(f.recvType, in));
    c.deliver(row, values);
  }
  checkRegistries();
  // A frame's own work (what the handlers left for the next frame, the
  // windows they opened and closed, the timers that came due). The
  // heartbeat's answer never comes: after a while the reconnect dialog
  // stands, as in a client whose server went quiet, and the next message
  // closes it.
  static unsigned inputs = 0;
  if (++inputs % 4 == 0) c.host->tick(1.0 / 60.0);
  return 0;
}
