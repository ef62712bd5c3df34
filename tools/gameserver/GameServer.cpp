/*
 * Runs a game server on a loopback port: a single I/O thread accepts connections, joins the
 * received bytes into frames, decodes them and answers, while other threads steer and inspect the
 * server. A message goes from Impl::read through the codec and keep() to onMessage, which handles
 * it itself or hands it to a registered feature handler; replies go back through send, Impl::write
 * and Impl::pump. Sockets and session queues belong to the I/O thread, so other threads post work
 * to it. Accounts, module records, the clock and the world are guarded by mu_, which is not
 * recursive: methods with "locked" in their name expect it held, while most public ones take it
 * themselves and so must not be called from a handler. Calls that wait for an answer from the I/O
 * thread would wait forever if made on that thread.
 */
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/GuideFlags.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Welfare.h"

#include "tools/gameserver/ShortCuts.h"
#include "tools/gameserver/Pk.h"
#include "tools/gameserver/Teams.h"
#include "tools/gameserver/Tasks.h"
#include "tools/gameserver/World.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/Drops.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/Gather.h"
#include "tools/gameserver/Teleport.h"
#include "qvgame/global/model/constData/GameConsts.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <future>
#include <thread>
#include <chrono>
#include <ctime>
#include <deque>
#include <set>

#include "core/net/ScriptInit.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/native/SerialBuf.h"

namespace gameserver {

using asio::ip::tcp;
using core::Value;

namespace {
// An account holds at most three roles; a role's name one to seven
// characters, none a control character or one of markup.
constexpr size_t kMaxRoles = 3;
constexpr size_t kRoleNameChars = 7;

// Why a new role's name is refused (Refusal::None when it is not).
Refusal roleNameRefusal(const std::string& name) {
  // Counts characters, not bytes; the name is taken to be UTF-8.
  size_t chars = 0;
  for (unsigned char c : name) {
    if (c < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'') return Refusal::RoleNameSpecial;
    // Continuation bytes (binary 10xxxxxx) are not counted, so a three-byte character adds one:
    // seven of them make 21 bytes and still pass.
    if ((c & 0xC0) != 0x80) ++chars;
  }
  if (chars == 0) return Refusal::NameRefused;
  return chars <= kRoleNameChars ? Refusal::None : Refusal::RoleNameTooLong;
}

// An empty table counts as a failure just like an absent one. The dereference at the end relies on
// raise() not returning.
core::ProtoTable loadTable(const std::string& root, const std::string& name) {
  auto t = core::ProtoTable::load((root.empty() ? core::ScriptInit::resRoot() : root) + "/proto/" + name);
  if (!t || t->empty()) platform::raise(name + " load failed!");
  return std::move(*t);
}

Value uintList(const std::vector<int64_t>& v) {
  Value t = Value::array();
  for (auto x : v) t.push(Value(static_cast<long long>(x)));
  return t;
}

Value strList(const std::vector<std::string>& v) {
  Value t = Value::array();
  for (const auto& x : v) t.push(Value(x));
  return t;
}

// Anything but a table gives an empty list, so a field of the wrong kind reads as "no entries" and
// is left to the caller's size checks.
std::vector<int64_t> ints(const Value& v) {
  std::vector<int64_t> out;
  if (auto t = v.asTable()) {
    for (const auto& e : t->items()) out.push_back(e.asInt());
  }
  return out;
}

std::vector<std::string> strs(const Value& v) {
  std::vector<std::string> out;
  if (auto t = v.asTable()) {
    for (const auto& e : t->items()) out.push_back(e.asString());
  }
  return out;
}

// Received messages kept for tests to read, over all connections: the last
// ones, at most this many and at most this many frame bytes (each message
// counting its payload and a fixed cost), so large messages cannot grow it.
constexpr size_t kKeptMessages = 10000;
// 4 MiB. With the fixed cost of 128, 10000 messages reach it at about 291 payload bytes on average
// (4194304 / 10000 - 128); with smaller messages the count limit bites first.
constexpr size_t kKeptBytes = 4u << 20;
constexpr size_t kKeptCost = 128;
// Replies a connection may have waiting before it is closed.
constexpr size_t kMaxUnsentBytes = 8u << 20;

// The servers running, and whether new ones are stepped by a test.
std::mutex& registryMutex() {
  // A function-local static is built on first use, so a server created during static
  // initialization elsewhere still finds it ready.
  static std::mutex m;
  return m;
}
std::vector<GameServer*>& registry() {
  static std::vector<GameServer*> servers;
  return servers;
}
std::atomic<bool>& steppedByTests() {
  static std::atomic<bool> on{false};
  return on;
}

}  // namespace

// One client connection. The handlers of pending socket operations each hold a shared_ptr to it,
// so it outlives its removal from Impl::sessions until the last of them has run.
struct GameServer::Session : std::enable_shared_from_this<Session> {
  explicit Session(asio::io_context& io) : sock(io) {}
  tcp::socket sock;
  int id = 0;
  cc::FrameAssembler frames;
  std::array<char, 16384> rbuf{};
  // The front element is the buffer of the send under way and must stay in place until that send
  // completes.
  std::deque<std::string> writes;
  std::string held;   // coalesced frames
  size_t unsent = 0;  // bytes of writes and held
  bool writing = false;
  // Set once and never cleared. Handlers that complete after the close look at it first and then
  // leave the session alone.
  bool closed = false;
  // Ends the connection once the queue has run empty, see closeMidFrame.
  bool closeAfterWrites = false;
  std::string account;
  int64_t roleId = 0;
  int64_t queueUntil = -1;  // server ms at which a queued select_role may enter
  uint16_t peerPort = 0;
  uint64_t bytesIn = 0, bytesOut = 0;  // read and handled; written
};

// The network half of the server, which exists from start() to stop(). Apart from shutdown(),
// run() and the first listen(), its methods work on the I/O thread; write() moves itself there
// when called elsewhere.
struct GameServer::Impl {
  explicit Impl(GameServer* o)
      : owner(o), work(asio::make_work_guard(io)), acceptor(io), hold(io), retry(io), ticker(io) {}
  ~Impl() { shutdown(); }
  // Closes everything and ends the I/O thread; the owner's impl_ stays set
  // meanwhile, so handlers still running reach it.
  void shutdown() {
    // stop() calls this directly and the destructor calls it again, so the second call has to do
    // nothing.
    if (shutDown) return;
    shutDown = true;
    // Posted because the I/O thread may be using the sessions right now. When the start failed no
    // thread runs the queue, and the handler is discarded together with io.
    asio::post(io, [this] {
      asio::error_code ec;
      acceptor.close(ec);
      hold.close(ec);
      retry.cancel();
      // Set as well as cancelling the timer: a tick whose wait already ended is queued and cannot
      // be cancelled, and it would arm the timer again.
      stopping = true;
      ticker.cancel();
      for (auto& s : sessions) closeSession(s);
      sessions.clear();
      // Without the work guard io.run() returns as soon as the cancelled operations have delivered
      // their handlers.
      work.reset();
    });
    // Handlers still to run may want mu_, so the caller must not hold it here, nor be the I/O
    // thread itself.
    if (thread.joinable()) thread.join();  // none when the start failed
  }

  void run() {
    thread = std::thread([this] { io.run(); });
  }

  // Listens on the port; the system's reason when it cannot.
  asio::error_code listen(uint16_t port) {
    asio::error_code ec;
    tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port);
    acceptor.open(ep.protocol(), ec);
    if (ec) return ec;
    acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    acceptor.bind(ep, ec);
    if (!ec) acceptor.listen(64, ec);
    // The acceptor is closed on failure so that is_open() tells the truth: accept() and
    // setRefuseConnections() go by it.
    if (ec) {
      asio::error_code ignored;
      acceptor.close(ignored);
      return ec;
    }
    // Read back from the socket, because with port 0 the system picks the number.
    boundPort = acceptor.local_endpoint(ec).port();
    accept();
    return {};
  }

  // Keeps one accept outstanding. The session is made beforehand, since the socket to accept into
  // has to exist already; the handler then starts the next accept.
  void accept() {
    auto s = std::make_shared<Session>(io);
    acceptor.async_accept(s->sock, [this, s](const asio::error_code& ec) {
      if (!acceptor.is_open() || ec == asio::error::operation_aborted) return;  // closed (refusing) or stopped
      if (ec) {
        // Out of descriptors, a connection reset before it was taken: the
        // listener stays, and tries again shortly.
        platform::log::write(platform::log::Level::Warn, "game server: accept failed: " + ec.message());
        // The pause keeps a lasting error, such as having no descriptors left, from turning into a
        // busy loop.
        retry.expires_after(std::chrono::milliseconds(20));
        retry.async_wait([this](const asio::error_code& e) {
          if (!e && acceptor.is_open()) accept();
        });
        return;
      }
      asio::error_code ignored;
      s->sock.set_option(tcp::no_delay(true), ignored);
      s->peerPort = s->sock.remote_endpoint(ignored).port();
      s->id = ++lastId;
      {
        // The counter is read by acceptedTotal() under mu_, not through the I/O thread, hence the
        // lock.
        std::lock_guard<std::mutex> lock(owner->mu_);
        ++accepted;
      }
      sessions.insert(s);
      read(s);
      accept();
      owner->cv_.notify_all();
    });
  }

  // Closes the socket but leaves the session in the set, so it may be called while walking the
  // sessions. Errors are ignored, as the peer may be gone already.
  void closeSession(const std::shared_ptr<Session>& s) {
    if (s->closed) return;
    s->closed = true;
    asio::error_code ec;
    s->sock.shutdown(tcp::socket::shutdown_both, ec);
    s->sock.close(ec);
  }

  // Closes the session and forgets it. It erases from sessions, so it must not be called while
  // iterating over that set, and it takes mu_, so not from code that already holds the lock.
  void drop(const std::shared_ptr<Session>& s) {
    closeSession(s);
    sessions.erase(s);
    {
      // The level is copied before the world is told that the player left, while his entry can
      // still be looked up by connection.
      std::lock_guard<std::mutex> lock(owner->mu_);
      // The role keeps the level it reached for its next entry.
      if (auto it = owner->world_->players().find(s->id); it != owner->world_->players().end() && it->second.roleId != 0)
        for (auto& [account, roles] : owner->accounts_)
          for (Role& r : roles)
            if (r.id == it->second.roleId) r.level = it->second.level;
      owner->world_->leave(s->id);
    }
    owner->cv_.notify_all();
  }

  // The world's clock-driven behaviour, every tickMs of real time, on the
  // server clock.
  void tick() {
    if (stopping || stepped) return;
    // At least 1 ms, so a tickMs of zero or less does not spin. The wait starts after the previous
    // tick has finished, so slow ticks do not pile up.
    ticker.expires_after(std::chrono::milliseconds(std::max<int64_t>(1, owner->opt_.tickMs)));
    ticker.async_wait([this](const asio::error_code& ec) {
      // Checked again because stopping may have been set while this handler was already queued.
      if (ec || stopping) return;
      {
        std::lock_guard<std::mutex> lock(owner->mu_);
        owner->world_->tick(owner->nowMillisLocked());
      }
      owner->cv_.notify_all();
      tick();
    });
  }

  void read(const std::shared_ptr<Session>& s) {
    s->sock.async_read_some(asio::buffer(s->rbuf), [this, s](const asio::error_code& ec, size_t n) {
      // A closed session was cleaned up by whoever closed it; calling drop() again from here would
      // be needless.
      if (s->closed) return;
      if (ec) {
        drop(s);
        return;
      }
      s->frames.feed(s->rbuf.data(), n);
      std::string payload;
      // One read may bring several frames or just a piece of one. The closed flag is looked at
      // before each frame, because answering the previous one may have closed a connection that
      // reads too slowly.
      while (!s->closed && s->frames.next(payload)) {
        // Taken before the payload is moved away on the next line.
        const size_t cost = payload.size() + kKeptCost;
        cc::RecvSerialBuf buf(std::move(payload));
        // Locked per message rather than per read, so other threads get a turn between two frames.
        std::unique_lock<std::mutex> lock(owner->mu_);
        // Counted before decoding: a frame that fails to decode shows in framesRead() but not in
        // received().
        ++owner->framesRead_;
        Received r;
        r.cost = cost;
        r.connection = s->id;
        r.at = static_cast<double>(owner->nowMillisLocked()) / 1000.0;
        try {
          core::NetMessage m = owner->codec_.decode(buf, [&](int64_t id) { return owner->c2s_.row(id) != nullptr; });
          r.id = m.id;
          r.name = m.name();
          r.args = m.values;
          // Kept before it is handled, so the message can be read back even when the handler
          // throws, the server is silent or the message has no table row.
          owner->keep(std::move(r));
          if (m.row && !owner->silent_) owner->onMessage(s, m);
        } catch (const std::exception& e) {
          // An exception ends the handling of this one message; the connection and the I/O thread
          // go on with the next.
          platform::log::write(platform::log::Level::Warn, std::string("game server: bad message: ") + e.what());
        }
        lock.unlock();
        owner->cv_.notify_all();
      }
      s->bytesIn += n;
      // A stream whose framing is broken has no known start for the next frame, so the connection
      // ends.
      if (s->frames.failed()) {
        drop(s);
        return;
      }
      // The next read is asked for only now, so rbuf is not overwritten while in use and a
      // client's messages are handled in the order they were sent.
      read(s);
    });
  }

  // Any thread: a write asked for elsewhere (a test reaching into the world
  // under the lock, which makes the world tell its players) is handed to the
  // I/O thread, which alone touches a session's queue while a send is under way.
  void write(const std::shared_ptr<Session>& s, std::string bytes, bool split, bool coalesce) {
    if (!io.get_executor().running_in_this_thread()) {
      asio::post(io, [this, s, bytes = std::move(bytes), split, coalesce]() mutable {
        write(s, std::move(bytes), split, coalesce);
      });
      return;
    }
    if (s->closed) return;
    // A client that does not read its replies is cut off, as a real server
    // cuts off a peer that lets its output pile up.
    s->unsent += bytes.size();
    if (s->unsent > kMaxUnsentBytes) {
      platform::log::write(platform::log::Level::Warn, "game server: connection " + std::to_string(s->id) +
                                                           " reads too slowly, closed");
      // Callers may be walking the sessions: the entry goes after them.
      closeSession(s);
      // Posting is also needed because send() gets here with mu_ held, and drop() takes that lock.
      asio::post(io, [this, s] { drop(s); });
      return;
    }
    // Held bytes stay here until flush() sends them as one buffer.
    if (coalesce) {
      s->held += bytes;
      return;
    }
    // Each byte becomes a send of its own: a 20-byte frame gives 20 queue entries, so the client
    // may receive it in pieces.
    if (split) {
      for (char c : bytes) s->writes.emplace_back(1, c);
    } else {
      s->writes.push_back(std::move(bytes));
    }
    pump(s);
  }

  // Starts the next send unless one is running; writes to one socket must not overlap. The
  // completion handler calls it again, so the queue drains in order. Appending to the deque
  // meanwhile does not move its front element, which the running send still reads.
  void pump(const std::shared_ptr<Session>& s) {
    if (s->writing || s->writes.empty() || s->closed) return;
    s->writing = true;
    asio::async_write(s->sock, asio::buffer(s->writes.front()), [this, s](const asio::error_code& ec, size_t n) {
      s->writing = false;
      // The queue is left as it is: a closed session sends nothing more.
      if (s->closed) return;
      if (ec) {
        drop(s);
        return;
      }
      s->bytesOut += n;
      // Clamped because closeMidFrame queues bytes without adding them to unsent; a plain
      // subtraction could wrap the unsigned count round to a huge value and make the next write
      // look over the limit.
      s->unsent -= std::min(s->unsent, s->writes.front().size());
      s->writes.pop_front();
      if (s->closeAfterWrites && s->writes.empty()) {
        drop(s);
        return;
      }
      pump(s);
    });
  }

  GameServer* owner;
  asio::io_context io;
  // Keeps io.run() from returning when no operation is pending, for example while connections are
  // refused and nobody is connected.
  asio::executor_work_guard<asio::io_context::executor_type> work;
  tcp::acceptor acceptor;
  tcp::acceptor hold;  // the port, bound without listening, while connections are refused
  asio::steady_timer retry;
  asio::steady_timer ticker;
  // Written and read on the I/O thread; shutDown belongs to the thread that stops the server.
  bool stopping = false;
  bool shutDown = false;
  bool stepped = false;     // the world runs when stepped, not on real time
  int64_t sinceTick = 0;    // server ms stepped since the world last ran
  // Touched on the I/O thread only; other threads post a task to look at it.
  std::set<std::shared_ptr<Session>> sessions;
  std::thread thread;
  int lastId = 0;
  // Guarded by the owner's mu_, unlike its neighbours.
  int accepted = 0;
  uint16_t boundPort = 0;
};

namespace {
// Declared ahead because the constructor's sceneSetOf uses it; the definition stands with the
// protocol code.
std::vector<Value> moduleInfoArgs(const std::map<std::pair<int64_t, int64_t>, ModuleRecord>& modules, int64_t roleId,
                                  int64_t type);
}  // namespace

GameServer::GameServer() : GameServer(Options{}) {}

// Loads both message tables, then the world, and installs the features. Role ids start at serverId
// * 100000000000 + 1: server 3 hands out 300000000001, 300000000002 and so on, which keeps the ids
// of differently numbered servers apart.
GameServer::GameServer(Options o)
    : opt_(std::move(o)),
      c2s_(loadTable(opt_.resRoot, "Client2Server")),
      s2c_(loadTable(opt_.resRoot, "Server2Client")),
      codec_(&s2c_, &c2s_, "Server2ClientPrtl", "Client2ServerPrtl"),
      world_(std::make_unique<World>(opt_.resRoot.empty() ? core::ScriptInit::resRoot() : opt_.resRoot)),
      nextRoleId_(opt_.serverId * 100000000000LL + 1) {
  Combat::install(*this);
  Drops::install(*this);
  Teleport::install(*this);
  Gather::install(*this);
  Pk::install(*this);
  Dig::install(*this);
  // Reads modules_ without locking, so whoever calls it has to hold mu_.
  world_->sceneSetOf = [this](int64_t roleId) {
    return moduleInfoArgs(modules_, roleId, GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET);
  };
  if (opt_.scriptedPlayers) Bots::populate(*world_);
  tasks_ = std::make_unique<Tasks>(*this, opt_.resRoot.empty() ? core::ScriptInit::resRoot() : opt_.resRoot);
  shortCuts_ = std::make_unique<ShortCuts>(*this);
  teams_ = std::make_unique<Teams>(*this);
}

// The I/O thread is joined here, while the members its handlers use still exist.
GameServer::~GameServer() { stop(); }

void FeatureContext::failed(int64_t msgId, int64_t errorNo) const {
  platform::log::write(platform::log::Level::Info, "game server: message " + std::to_string(msgId) + " of role " +
                                                       std::to_string(roleId) + " refused (error " +
                                                       std::to_string(errorNo) + ")");
  send("system_failed", {Value(static_cast<long long>(msgId)), Value(static_cast<long long>(errorNo))});
}

void FeatureContext::refused(int64_t msgId, Refusal why) const { refusedWithText(msgId, errorNo(why), 0); }

// A text of 0 selects the refusal's standard text, kRefusalTextBase + refusal; any other value is
// shown as it is. The message id and the refusal number go along as string arguments.
void FeatureContext::refusedWithText(int64_t msgId, int64_t refusal, int64_t text) const {
  platform::log::write(platform::log::Level::Info, "game server: message " + std::to_string(msgId) + " of role " +
                                                       std::to_string(roleId) + " refused (error " +
                                                       std::to_string(refusal) + ")");
  const int64_t shown = text != 0 ? text : kRefusalTextBase + refusal;
  send("system_msg", {Value(static_cast<long long>(shown)),
                      Value::array({Value(std::to_string(msgId)), Value(std::to_string(refusal))})});
}

// A handler without an owner cannot be taken off again, since removeHandlers ignores a null owner.
void GameServer::addHandler(const std::string& messageName, FeatureHandler h) { addHandler(messageName, std::move(h), nullptr); }

void GameServer::addHandler(const std::string& messageName, FeatureHandler h, const void* owner) {
  std::lock_guard<std::mutex> lock(mu_);
  // The stack remembers every registration in order, and features_ holds a copy of the newest, the
  // one onMessage calls. If A and then B register for the same message, B answers; once B's owner
  // is removed, A answers again.
  handlerStack_[messageName].emplace_back(owner, h);
  features_[messageName] = std::move(h);
}

// Takes off the handlers and enter hooks registered under this owner, and gives each affected
// message back to the latest handler still registered.
void GameServer::removeHandlers(const void* owner) {
  if (!owner) return;
  // What goes is destroyed after the lock is let go: a handler may hold the
  // last reference to another feature, whose own registrations then come off
  // this server in its destructor (and take this lock).
  std::vector<FeatureHandler> goneHandlers;
  std::vector<EnterHook> goneHooks;
  {
    std::lock_guard<std::mutex> lock(mu_);
    for (auto it = handlerStack_.begin(); it != handlerStack_.end();) {
      auto& stack = it->second;
      const size_t before = stack.size();
      // Moved out first, so that erase_if destroys only emptied entries while the lock is held.
      for (auto& e : stack)
        if (e.first == owner) goneHandlers.push_back(std::move(e.second));
      std::erase_if(stack, [owner](const auto& e) { return e.first == owner; });
      // Only a stack that lost an entry needs its active handler set anew.
      if (stack.size() != before) {
        auto f = features_.find(it->first);
        if (f != features_.end()) {
          // features_ holds a copy of its own, which also has to be destroyed outside the lock.
          goneHandlers.push_back(std::move(f->second));
          if (stack.empty())
            features_.erase(f);
          else
            f->second = stack.back().second;
        }
      }
      // A message without handlers leaves the map, so an empty stack is never kept.
      it = stack.empty() ? handlerStack_.erase(it) : std::next(it);
    }
    // Walked from the back, so erasing index i does not shift the ones still to visit. The hook
    // and owner vectors run in parallel and must lose the same index.
    for (size_t i = enterHookOwners_.size(); i-- > 0;)
      if (enterHookOwners_[i] == owner) {
        goneHooks.push_back(std::move(enterHooks_[i]));
        enterHookOwners_.erase(enterHookOwners_.begin() + static_cast<std::ptrdiff_t>(i));
        enterHooks_.erase(enterHooks_.begin() + static_cast<std::ptrdiff_t>(i));
      }
  }
}

// Returns a copy, which stays callable if the registration goes later; it is empty when nobody
// handles the message.
GameServer::FeatureHandler GameServer::handler(const std::string& messageName) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = features_.find(messageName);
  return it == features_.end() ? FeatureHandler{} : it->second;
}

FeatureRegistrations::~FeatureRegistrations() {
  alive_->store(false);
  // Handlers and watchers run under their server's lock: once each server's
  // lock was taken after the above, none of them is running any more.
  for (auto& [server, life] : servers_) {
    // This server was destroyed before the feature, so its pointer must not be followed.
    if (life.expired()) continue;
    // Takes the server's lock, so a registrations object must not be destroyed by a thread that
    // already holds it.
    server->removeHandlers(this);
    server->withWorld([](World&) {});
  }
}

// Notes each server once, together with its lifetime token, which lets the destructor tell whether
// the pointer still leads anywhere.
void FeatureRegistrations::remember(GameServer& server) {
  for (const auto& [s, life] : servers_)
    if (s == &server) return;
  servers_.emplace_back(&server, server.lifetime());
}

// Without a server argument the registration goes to the first server remembered, and to none when
// there is none yet; the overload that names a server has to come first.
void FeatureRegistrations::addHandler(const std::string& messageName, GameServer::FeatureHandler h) {
  if (!servers_.empty()) servers_.front().first->addHandler(messageName, std::move(h), this);
}

void FeatureRegistrations::addEnterHook(GameServer::EnterHook h) {
  if (!servers_.empty()) servers_.front().first->addEnterHook(std::move(h), this);
}

void FeatureRegistrations::addHandler(GameServer& server, const std::string& messageName, GameServer::FeatureHandler h) {
  // Remembered before registering, so the destructor knows every server that holds something of
  // this owner.
  remember(server);
  server.addHandler(messageName, std::move(h), this);
}

void FeatureRegistrations::addEnterHook(GameServer& server, GameServer::EnterHook h) {
  remember(server);
  server.addEnterHook(std::move(h), this);
}

void GameServer::addEnterHook(EnterHook h) { addEnterHook(std::move(h), nullptr); }

void GameServer::addEnterHook(EnterHook h, const void* owner) {
  std::lock_guard<std::mutex> lock(mu_);
  // The hook and its owner are appended together: removeHandlers matches them by index. Hooks run
  // in the order they were added.
  enterHooks_.push_back(std::move(h));
  enterHookOwners_.push_back(owner);
}

// A snapshot taken under the lock; nullopt means the role is not in the world at the moment.
std::optional<GameServer::WorldPlace> GameServer::placeOf(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  const World::Player* p = world_->playerByRole(roleId);
  if (!p) return std::nullopt;
  return WorldPlace{p->mapId, p->cell.x, p->cell.y, p->steps};
}

// Runs f with mu_ held. Inside it only the locked... methods may be used, as a public method that
// takes the lock would block on its own thread.
void GameServer::withWorld(const std::function<void(World&)>& f) {
  std::lock_guard<std::mutex> lock(mu_);
  f(*world_);
}

bool GameServer::placeRole(int64_t roleId, int x, int y) {
  std::lock_guard<std::mutex> lock(mu_);
  return world_->place(roleId, {x, y});
}

uint16_t GameServer::start(uint16_t port) {
  // Starting a running server changes nothing and returns the port in use, whatever port was asked
  // for.
  if (impl_) return port_;
  impl_ = std::make_unique<Impl>(this);
  if (const asio::error_code ec = impl_->listen(port)) {
    impl_.reset();  // not started: a later start may try again
    platform::raise("game server: cannot listen on port " + std::to_string(port) + ": " + ec.message());
  }
  port_ = impl_->boundPort;
  // Read once per start, so setSteppedByTests affects servers started afterwards and not the ones
  // already running.
  impl_->stepped = steppedByTests().load();
  {
    std::lock_guard<std::mutex> lock(registryMutex());
    registry().push_back(this);
  }
  // The handler holds the Impl itself: a stop right after the start resets
  // impl_ while the handler may still run.
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl] { impl->tick(); });
  // The thread starts last, after port_ and stepped are set, so the handlers queued so far find
  // them complete.
  impl_->run();
  return port_;
}

void GameServer::stop() {
  {
    // Taken off the list first, so running() stops handing out a server that is going down.
    std::lock_guard<std::mutex> lock(registryMutex());
    std::erase(registry(), this);
  }
  // Called before the reset, because reset() clears the pointer ahead of destroying the object,
  // and handlers still running use impl_. After a stop the server can be started again.
  if (impl_) impl_->shutdown();
  impl_.reset();
}

// Once clock_ is set, time stands still and moves only when told to; otherwise it is the system
// clock plus the offset. Needs mu_.
int64_t GameServer::nowMillisLocked() const {
  if (clock_) return *clock_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() +
         clockOffset_;
}

void GameServer::setStartDate(int64_t yyyymmdd) {
  std::lock_guard<std::mutex> lock(mu_);
  opt_.startDate = yyyymmdd;
}

void GameServer::setClockOffsetMillis(int64_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  lockedSetClockOffsetMillis(ms);
  lockedClockMoved();
}

void GameServer::moveClockMillis(int64_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  lockedMoveClock(ms);
  lockedClockMoved();
}

void GameServer::lockedSetDates(int64_t startDate, int64_t mergeDate) {
  opt_.startDate = startDate;
  opt_.mergeDate = mergeDate;
}

// With clock_ at 10000 and an offset of 2000, setting 5000 moves clock_ to 13000. Clock watchers
// are not run here; that is left to the caller, as in setClockOffsetMillis.
void GameServer::lockedSetClockOffsetMillis(int64_t ms) {
  // A set clock (one a test steps) moves by the change, as a running one would.
  if (clock_) *clock_ += ms - clockOffset_;
  clockOffset_ = ms;
}

void GameServer::lockedMoveClock(int64_t ms) {
  if (clock_) {
    clock_ = ms;
    return;
  }
  // Makes the running clock read ms from now on: at system time 1000 with offset 500 it reads
  // 1500, and moving it to 9000 adds 7500, giving offset 8000. The clock keeps running afterwards.
  clockOffset_ += ms - nowMillisLocked();
}

void GameServer::lockedPushServerDate() {
  auto L = [](int64_t v) { return Value(static_cast<long long>(v)); };
  const std::vector<Value> args{L(opt_.serverId), L(opt_.startDate), L(opt_.mergeDate), L(nowMillisLocked()),
                                L(opt_.moveKey)};
  for (auto& [id, p] : world_->players())
    if (!p.scripted && p.send) p.send("server_date", args);
}

// Sends the whole record of one type to every real player online. Keys and values travel as
// parallel lists, so keys[i] belongs to vals[i]; an unknown type is sent as four empty lists.
void GameServer::lockedPushSystemData(int64_t type) {
  std::vector<int64_t> keys, vals, skeys;
  std::vector<std::string> svals;
  auto it = systemData_.find(type);
  if (it != systemData_.end()) {
    for (auto& [k, v] : it->second.ints) {
      keys.push_back(k);
      vals.push_back(v);
    }
    for (auto& [k, v] : it->second.strs) {
      skeys.push_back(k);
      svals.push_back(v);
    }
  }
  const std::vector<Value> args{Value(static_cast<long long>(type)), uintList(keys), uintList(vals), uintList(skeys),
                                strList(svals)};
  for (auto& [id, p] : world_->players())
    if (!p.scripted && p.send) p.send("systemdata_info", args);
}

// Fixes the clock at this value: it no longer follows real time, unlike after moveClockMillis on a
// running clock.
void GameServer::setClockMillis(int64_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  clock_ = ms;
  lockedClockMoved();
}

// What follows the clock (a day change) happens as the clock is moved, so the
// next message handled, and what the server pushes meanwhile, come after it.
void GameServer::lockedClockMoved() {
  if (!world_) return;
  const int64_t now = nowMillisLocked();
  for (const auto& watch : world_->clockWatchers) watch(*world_, now);
}

// Which day of the server nowMs falls on, counted from a date written yyyymmdd: 20240315 splits
// into 2024, 3 and 15. It returns 0 for no date, a date mktime refuses, or a time before that day.
int64_t GameServer::dayOfDate(int64_t date, int64_t nowMs) {
  if (date <= 0) return 0;
  std::tm tm{};
  tm.tm_year = static_cast<int>(date / 10000) - 1900;
  tm.tm_mon = static_cast<int>(date / 100 % 100) - 1;
  tm.tm_mday = static_cast<int>(date % 100);
  // Lets mktime work out whether daylight saving applies, so midnight is local midnight.
  tm.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&tm);
  if (midnight == static_cast<std::time_t>(-1)) return 0;
  // In whole seconds: 0 to 86399 after midnight is day 1, and 90000 gives 90000 / 86400 + 1 = 2.
  const int64_t since = nowMs / 1000 - static_cast<int64_t>(midnight);
  return since < 0 ? 0 : since / 86400 + 1;  // the day itself is day 1
}

void GameServer::setMergeDate(int64_t yyyymmdd) {
  std::lock_guard<std::mutex> lock(mu_);
  opt_.mergeDate = yyyymmdd;
}

int64_t GameServer::clockMillis() const {
  std::lock_guard<std::mutex> lock(mu_);
  return nowMillisLocked();
}

void GameServer::linkCross(GameServer& cross) {
  std::lock_guard<std::mutex> lock(mu_);
  // Both servers keep plain pointers to each other, so neither may be destroyed while the other
  // can still send a role across.
  cross_ = &cross;
  std::lock_guard<std::mutex> lock2(cross.mu_);
  cross.home_ = this;
}

// Hands a role over to another server: a ticket with a copy of the role is left there, and the
// client is told to connect with the ticket's time and flag. Runs with this server's mu_ held.
void GameServer::moveTo(GameServer& target, int64_t roleId, int connection, int64_t activity,
                        const std::function<void(const std::string&, const std::vector<Value>&)>& send) {
  auto L = [](int64_t v) { return Value(static_cast<long long>(v)); };
  Role role;
  for (const auto& [acc, list] : accounts_) {
    for (const auto& r : list) {
      if (r.id == roleId) role = r;
    }
  }
  // A role found in no account still travels, with its id and otherwise default values.
  role.id = roleId;
  // The flag depends on role and connection: role 10000 on connection 5 gives 10000 % 9973 + 5 =
  // 32. The client has to return it together with the time, see takeTicket.
  Ticket t{roleId, nowMillisLocked() / 1000, static_cast<int64_t>(roleId % 9973 + connection), role};
  // Stored before the client hears of the move, so the ticket is waiting however quickly the
  // client connects.
  target.addTicket(t);
  send("switch_server", {Value("127.0.0.1"), L(target.port()), L(t.time), L(t.flag), L(opt_.serverId), L(roleId),
                         Value(std::to_string(activity))});
}

// False when no such server is linked, or when the role is not online as a real player with a
// connection to tell.
bool GameServer::lockedSwitch(int64_t roleId, bool toCross, int64_t activity) {
  GameServer* target = toCross ? cross_ : home_;
  if (!target) return false;
  for (auto& [connection, p] : world_->players())
    if (p.roleId == roleId && p.send && !p.scripted) {
      moveTo(*target, roleId, connection, activity, p.send);
      return true;
    }
  return false;
}

void GameServer::addRole(const std::string& account, Role role) {
  std::lock_guard<std::mutex> lock(mu_);
  // Zero means "not given" for the id, server and creation time, and is filled in here. The id has
  // to be settled first, since the guide record below is keyed by it.
  if (role.id == 0) role.id = nextRoleId_++;
  if (role.serverId == 0) role.serverId = opt_.serverId;
  if (role.createdAt == 0) role.createdAt = nowMillisLocked() / 1000;
  // A role kept from before has passed the guide's openings below its level.
  if (auto flags = passedGuideFlags(opt_.resRoot, role.level); !flags.empty()) {
    auto& guide = modules_[{role.id, GameConsts::MODULE_TYPE::MODULE_TYPE_GUIDE_TAG}];
    // emplace leaves a flag that is already recorded as it is.
    for (auto [id, v] : flags) guide.ints.emplace(id, v);
  }
  accounts_[account].push_back(role);
}

std::vector<Role> GameServer::roles(const std::string& account) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = accounts_.find(account);
  return it == accounts_.end() ? std::vector<Role>{} : it->second;
}

std::vector<Role> GameServer::lockedAllRoles() const {
  std::vector<Role> all;
  for (const auto& [account, held] : accounts_) all.insert(all.end(), held.begin(), held.end());
  return all;
}

// Replaces the whole record and tells no client; lockedSendModule does the telling.
void GameServer::setModule(int64_t roleId, int64_t type, ModuleRecord rec) {
  std::lock_guard<std::mutex> lock(mu_);
  modules_[{roleId, type}] = std::move(rec);
}

// nullopt means that no record exists. An empty record is possible too, because a handler that
// merely asks for a module creates one.
std::optional<ModuleRecord> GameServer::module(int64_t roleId, int64_t type) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = modules_.find({roleId, type});
  if (it == modules_.end()) return std::nullopt;
  return it->second;
}

void GameServer::setSystemData(int64_t type, ModuleRecord rec) {
  std::lock_guard<std::mutex> lock(mu_);
  systemData_[type] = std::move(rec);
}

// Sets one value and sends the whole record of that type to everyone online, so clients replace
// rather than patch what they know.
void GameServer::lockedSetSystemInt(int64_t type, int64_t key, int64_t value) {
  ModuleRecord& rec = systemData_[type];
  rec.ints[key] = value;
  std::vector<int64_t> keys, vals, skeys;
  std::vector<std::string> svals;
  for (auto& [k, v] : rec.ints) {
    keys.push_back(k);
    vals.push_back(v);
  }
  for (auto& [k, v] : rec.strs) {
    skeys.push_back(k);
    svals.push_back(v);
  }
  const std::vector<core::Value> args = {core::Value(type), uintList(keys), uintList(vals), uintList(skeys), strList(svals)};
  for (auto& [c, o] : world_->players())
    if (o.send) o.send("systemdata_info", args);
}

// A key that was never set and a key set to 0 both read as 0.
int64_t GameServer::lockedSystemInt(int64_t type, int64_t key) const {
  auto it = systemData_.find(type);
  if (it == systemData_.end()) return 0;
  auto k = it->second.ints.find(key);
  return k == it->second.ints.end() ? 0 : k->second;
}

void GameServer::keep(Received r) {
  keptBytes_ += r.cost;
  received_.push_back(std::move(r));
  // Drops the oldest until both limits hold. The last message always stays, even when it alone is
  // larger than the byte limit, so the newest one can be read back.
  while (received_.size() > kKeptMessages || (keptBytes_ > kKeptBytes && received_.size() > 1)) {
    keptBytes_ -= received_.front().cost;
    received_.pop_front();
  }
}

size_t GameServer::keptBytes() const {
  std::lock_guard<std::mutex> lock(mu_);
  return keptBytes_;
}

std::vector<Received> GameServer::received() const {
  std::lock_guard<std::mutex> lock(mu_);
  return {received_.begin(), received_.end()};
}

std::vector<Received> GameServer::received(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Received> out;
  for (const auto& r : received_) {
    if (r.name == name) out.push_back(r);
  }
  return out;
}

size_t GameServer::count(const std::string& name) const { return received(name).size(); }

size_t GameServer::framesRead() const {
  std::lock_guard<std::mutex> lock(mu_);
  return framesRead_;
}

void GameServer::clearReceived() {
  std::lock_guard<std::mutex> lock(mu_);
  received_.clear();
  // The byte count must fall together with the list, or keep() would drop messages too early.
  // framesRead_ runs on.
  keptBytes_ = 0;
}

int GameServer::connections() const {
  if (!impl_) return 0;
  std::promise<int> p;
  auto f = p.get_future();
  // The reference to the local promise is good because f.get() below does not return before the
  // task has set it.
  asio::post(impl_->io, [this, &p] { p.set_value(static_cast<int>(impl_->sessions.size())); });
  return f.get();
}

int GameServer::acceptedTotal() const {
  std::lock_guard<std::mutex> lock(mu_);
  return impl_ ? impl_->accepted : 0;
}

// Puts a four-byte length in front, highest byte first and not counting itself: a payload of 300
// bytes gets 00 00 01 2C.
std::string GameServer::frameOf(const std::string& payload) {
  std::string out(4, '\0');
  uint32_t n = static_cast<uint32_t>(payload.size());
  out[0] = static_cast<char>(n >> 24);
  out[1] = static_cast<char>(n >> 16);
  out[2] = static_cast<char>(n >> 8);
  out[3] = static_cast<char>(n);
  return out + payload;
}

std::string GameServer::frame(const std::string& name, const std::vector<Value>& args) const {
  cc::SendSerialBuf buf;
  codec_.encode(buf, s2c_.idOf(name), args);
  return std::string(buf.frame());
}

void GameServer::pushId(int64_t id, const std::vector<Value>& args) {
  cc::SendSerialBuf buf;
  codec_.encode(buf, id, args);
  sendRaw(std::string(buf.frame()));
}

void GameServer::push(const std::string& name, const std::vector<Value>& args) { sendRaw(frame(name, args)); }

void GameServer::systemMsg(int64_t id, const std::vector<std::string>& args) {
  push("system_msg", {Value(static_cast<long long>(id)), strList(args)});
}

void GameServer::systemFailed(int64_t msgId, int64_t errorNo) {
  push("system_failed", {Value(static_cast<long long>(msgId)), Value(static_cast<long long>(errorNo))});
}

// Queues the same bytes for every connection, whether or not it has entered the world. It takes
// mu_, so handlers use send() instead.
void GameServer::sendRaw(const std::string& bytes) {
  if (!impl_) return;
  bool split, coalesce;
  {
    std::lock_guard<std::mutex> lock(mu_);
    // Read now and carried along, so changing the modes later does not affect a push already made.
    split = split_;
    coalesce = coalesce_;
  }
  asio::post(impl_->io, [this, bytes, split, coalesce] {
    for (auto& s : impl_->sessions) impl_->write(s, bytes, split, coalesce);
  });
}

void GameServer::dropConnections() {
  if (!impl_) return;
  asio::post(impl_->io, [this] {
    // A copy, because drop() erases from the set being walked. The listener stays open and clients
    // may connect again.
    auto all = impl_->sessions;
    for (auto& s : all) impl_->drop(s);
  });
}

// Sends the first half of a frame and then closes, so the client sees its connection end in the
// middle of a message.
void GameServer::closeMidFrame(const std::string& name, const std::vector<Value>& args) {
  std::string f = frame(name, args);
  // At least one byte: a frame of 21 bytes gives 10, a frame of one byte is sent whole.
  std::string half = f.substr(0, f.size() / 2 > 0 ? f.size() / 2 : 1);
  if (!impl_) return;
  asio::post(impl_->io, [this, half] {
    for (auto& s : impl_->sessions) {
      // Queued directly, past write(), so splitting, holding back and the unsent limit do not
      // apply. What was queued before still goes out first.
      s->writes.push_back(half);
      s->closeAfterWrites = true;
      impl_->pump(s);
    }
  });
}

void GameServer::setSplitBytes(bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  split_ = on;
}

void GameServer::setCoalesce(bool on) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    coalesce_ = on;
  }
  // Sends what was held back, which would otherwise sit there until someone calls flush(). The
  // lock has been let go by now.
  if (!on) flush();
}

void GameServer::flush() {
  if (!impl_) return;
  asio::post(impl_->io, [this] {
    for (auto& s : impl_->sessions) {
      if (s->held.empty()) continue;
      std::string burst;
      burst.swap(s->held);
      // write() counts these bytes again, so they are taken off first: 500 held bytes go from 500
      // to 0 and back to 500.
      s->unsent -= std::min(s->unsent, burst.size());
      impl_->write(s, std::move(burst), false, false);
    }
  });
}

// A silent server still reads and keeps messages; it just does not act on them.
void GameServer::setSilent(bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  silent_ = on;
}

void GameServer::setRefuseConnections(bool on) {
  if (!impl_) return;
  std::promise<void> done;
  auto f = done.get_future();
  asio::post(impl_->io, [this, on, &done] {
    asio::error_code ec;
    if (on) {
      // Also ends the pending accept, whose handler sees the closed acceptor and does not start
      // another. Connections already made stay.
      impl_->acceptor.close(ec);
      // The port stays bound, but nothing listens: connects are refused, and
      // no other program on the machine takes the port meanwhile.
      if (!impl_->hold.is_open()) {
        const tcp::endpoint ep(asio::ip::make_address("127.0.0.1"), port_);
        impl_->hold.open(ep.protocol(), ec);
        if (!ec) impl_->hold.set_option(tcp::acceptor::reuse_address(true), ec);
        if (!ec) impl_->hold.bind(ep, ec);
      }
    } else if (!impl_->acceptor.is_open()) {
      // The holding socket has to let the port go before listen() binds it again.
      impl_->hold.close(ec);
      impl_->listen(port_);
    }
    done.set_value();
  });
  // Waits until the change has taken effect, so a connect made after this call meets the new
  // state.
  f.get();
}

void GameServer::setQueueSeconds(int64_t s) {
  std::lock_guard<std::mutex> lock(mu_);
  opt_.queueSeconds = s;
}

void GameServer::setSteppedByTests(bool on) { steppedByTests() = on; }

// Copies the pointers only; the caller has to know that the servers stay alive while it uses them.
std::vector<GameServer*> GameServer::running() {
  std::lock_guard<std::mutex> lock(registryMutex());
  return registry();
}

bool GameServer::clockIsSet() const {
  std::lock_guard<std::mutex> lock(mu_);
  return clock_.has_value();
}

// Moves the clock on by ms and runs the world for the time that passed, returning when both are
// done. From the first step on the clock is a set one and no longer follows real time.
void GameServer::step(int64_t ms) {
  if (!impl_) {
    // Not started yet: only the clock moves and the world does not tick.
    std::lock_guard<std::mutex> lock(mu_);
    clock_ = nowMillisLocked() + ms;
    return;
  }
  std::promise<void> done;
  auto f = done.get_future();
  Impl* impl = impl_.get();
  asio::post(impl->io, [this, impl, ms, &done] {
    {
      std::lock_guard<std::mutex> lock(mu_);
      clock_ = nowMillisLocked() + ms;
      const int64_t every = std::max<int64_t>(1, opt_.tickMs);
      // A long step runs the world a bounded number of times.
      impl->sinceTick = std::min(impl->sinceTick + ms, every * 100);
      for (; impl->sinceTick >= every; impl->sinceTick -= every) world_->tick(*clock_);
    }
    cv_.notify_all();
    done.set_value();
  });
  f.wait();
}

std::vector<GameServer::Link> GameServer::links() const {
  if (!impl_) return {};
  std::promise<std::vector<Link>> answer;
  auto f = answer.get_future();
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl, &answer] {
    // The answer is built on the I/O thread, where the counters change, so the numbers of one
    // connection belong together.
    std::vector<Link> out;
    for (const auto& s : impl->sessions)
      if (!s->closed) out.push_back({s->peerPort, s->bytesIn, s->bytesOut, s->writing || !s->writes.empty()});
    answer.set_value(std::move(out));
  });
  return f.get();
}

bool GameServer::waitUntil(const std::function<bool()>& pred, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested without mu_, so it may call methods that take the lock, such as
  // count(). It is tested at least once, even with zero seconds.
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::unique_lock<std::mutex> lock(mu_);
    // A change signalled between the test and this wait is missed, but the short timeout bounds
    // the delay to about 5 ms.
    cv_.wait_for(lock, std::chrono::milliseconds(5));
  }
  return true;
}

void GameServer::addTicket(Ticket t) {
  // Tickets have a lock of their own: moveTo adds one to the other server while holding its own
  // mu_, and two servers sending roles to each other must not wait for one another's mu_.
  std::lock_guard<std::mutex> lock(ticketMu_);
  tickets_.push_back(std::move(t));
}

// Role, time and flag must all match. The ticket is removed when taken, so it admits the role
// once.
std::optional<GameServer::Ticket> GameServer::takeTicket(int64_t roleId, int64_t time, int64_t flag) {
  std::lock_guard<std::mutex> lock(ticketMu_);
  for (auto it = tickets_.begin(); it != tickets_.end(); ++it) {
    if (it->roleId == roleId && it->time == time && it->flag == flag) {
      Ticket t = *it;
      tickets_.erase(it);
      return t;
    }
  }
  return std::nullopt;
}

// --- protocol (mu_ held; on the I/O thread but for a test reaching into the world) ---

void GameServer::send(const std::shared_ptr<Session>& s, const std::string& name, const std::vector<Value>& args) {
  // Encodes one message and queues it for one session. The split and coalesce flags are read
  // directly because mu_ is held here.
  cc::SendSerialBuf buf;
  codec_.encode(buf, s2c_.idOf(name), args);
  impl_->write(s, std::string(buf.frame()), split_, coalesce_);
}

// Handlers run under the server's lock: the record is reached directly.
void GameServer::bindModules(FeatureContext& ctx, const std::shared_ptr<Session>& s) {
  const int64_t roleId = s->roleId;
  // Asking for a record creates it when absent. The reference stays good while other records are
  // added, since map elements do not move.
  ctx.module = [this, roleId](int64_t type) -> ModuleRecord& { return modules_[{roleId, type}]; };
  ctx.sendModule = [this, s, roleId](int64_t type) { sendModule(s, roleId, type); };
}

std::function<void(const std::string&, const std::vector<Value>&)> GameServer::sender(
    const std::shared_ptr<Session>& s) {
  // Holds the session weakly: the function can outlive the connection, and it then sends nothing
  // instead of keeping the session alive.
  return [this, weak = std::weak_ptr<Session>(s)](const std::string& name, const std::vector<Value>& args) {
    if (auto live = weak.lock()) send(live, name, args);
  };
}

namespace {
std::vector<Value> moduleInfoArgs(const std::map<std::pair<int64_t, int64_t>, ModuleRecord>& modules, int64_t roleId,
                                  int64_t type) {
  std::vector<int64_t> keys, vals, skeys;
  std::vector<std::string> svals;
  // Looked up without creating: a role that has no such record gets empty lists, the same as for
  // an empty record.
  auto it = modules.find({roleId, type});
  if (it != modules.end()) {
    for (auto& [k, v] : it->second.ints) {
      keys.push_back(k);
      vals.push_back(v);
    }
    for (auto& [k, v] : it->second.strs) {
      skeys.push_back(k);
      svals.push_back(v);
    }
  }
  return {Value(static_cast<long long>(roleId)), Value(static_cast<long long>(type)), uintList(keys), uintList(vals),
          uintList(skeys), strList(svals)};
}
}  // namespace

void GameServer::sendModule(const std::shared_ptr<Session>& s, int64_t roleId, int64_t type) {
  send(s, "module_info", moduleInfoArgs(modules_, roleId, type));
}

// Does nothing when the role is not online.
void GameServer::lockedSendModule(int64_t roleId, int64_t type) {
  const World::Player* p = world_->playerByRole(roleId);
  if (p && p->send) p->send("module_info", moduleInfoArgs(modules_, roleId, type));
}

// Brings a role into the world: date and role data go to the client first, then the world takes
// the player in, and the enter hooks run last, when he is already there.
void GameServer::enterWorld(const std::shared_ptr<Session>& s, const Role& role) {
  // Set first, because bindModules and the context below take the role id from the session.
  s->roleId = role.id;
  auto L = [](int64_t v) { return Value(static_cast<long long>(v)); };
  send(s, "server_date",
       {L(opt_.serverId), L(opt_.startDate), L(opt_.mergeDate), L(nowMillisLocked()), L(opt_.moveKey)});
  send(s, "user_info",
       {L(role.id), Value(role.name), L(role.look), L(20), L(30), L(4), L(role.serverId), L(role.createdAt)});
  world_->describe(s->id, role.name, role.look, role.level);
  world_->enter(s->id, role.id, opt_.moveKey, static_cast<int>(opt_.mapTemplateId), opt_.mapId, std::nullopt,
                sender(s));
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(role.id) + " (" + role.name +
                                                       ") enters map " + std::to_string(opt_.mapId));
  // The role's client settings come with the world (an empty record before the
  // first write): the client keeps no copy of its own between sessions.
  sendModule(s, role.id, GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SET);
  if (!enterHooks_.empty()) {
    // One context serves all the hooks. Its role pointer refers to the caller's object, so a hook
    // must not keep it beyond the call.
    FeatureContext ctx{s->id, s->roleId, nowMillisLocked(), *world_,
                       [this, s](const std::string& name, const std::vector<Value>& args) { send(s, name, args); }};
    bindModules(ctx, s);
    ctx.role = &role;
    // Run before the hooks, so that a day change which came due meanwhile is done before they read
    // or write records.
    for (const auto& watch : world_->clockWatchers) watch(*world_, ctx.nowMs);
    for (auto& hook : enterHooks_) hook(ctx);
  }
}

// Names handled here take precedence over feature handlers; features_ is consulted only at the
// end. The exception is leave_cross_server, which a feature gets when no home server is linked. A
// name nobody handles is ignored without an answer.
void GameServer::onMessage(const std::shared_ptr<Session>& s, const core::NetMessage& m) {
  auto L = [](int64_t v) { return Value(static_cast<long long>(v)); };
  const std::string& n = m.name();
  if (n == "auth") {
    if (opt_.acceptToken && !opt_.acceptToken(m.get("account").asString(), m.get("token").asString())) {
      send(s, "system_failed", {L(m.id), L(4)});
      return;
    }
    s->account = m.get("account").asString();
    // An account not seen before gets an empty role list here, so its first login is answered with
    // no roles.
    auto& list = accounts_[s->account];
    std::vector<int64_t> ids, looks, levels, servers;
    std::vector<std::string> names;
    for (const auto& r : list) {
      ids.push_back(r.id);
      names.push_back(r.name);
      looks.push_back(r.look);
      levels.push_back(r.level);
      servers.push_back(r.serverId);
    }
    send(s, "login_roles", {uintList(ids), strList(names), uintList(looks), uintList(levels), uintList(servers), L(1)});
  } else if (n == "create_role") {
    // The client sends the name as typed: the server judges it. An empty or
    // over-long name, or one holding markup, is refused, and so is a name
    // another role of any account carries.
    const std::string name = m.get("name").asString();
    // The first reason counts: too many roles, then the form of the name, then a name already
    // taken, which is looked for only while nothing else is wrong.
    Refusal why = accounts_[s->account].size() >= kMaxRoles ? Refusal::RolesFull : roleNameRefusal(name);
    for (const auto& [account, list] : accounts_)
      for (const Role& other : list)
        if (why == Refusal::None && other.name == name) why = Refusal::RoleNameExists;
    if (why != Refusal::None) {
      send(s, "system_msg", {L(refusalText(why)), Value::array({Value(std::to_string(m.id)), Value(std::to_string(errorNo(why)))})});
      return;
    }
    Role r;
    // Taken after all the checks, so a refused creation uses up no id.
    r.id = nextRoleId_++;
    r.name = m.get("name").asString();
    r.look = m.get("look").asInt();
    r.serverId = opt_.serverId;
    r.createdAt = nowMillisLocked() / 1000;
    accounts_[s->account].push_back(r);
    send(s, "create_role", {L(r.id), Value(r.name), L(r.look)});
  } else if (n == "delete_role") {
    int64_t id = m.get("role_id").asInt();
    auto& list = accounts_[s->account];
    // Only the roles of the session's own account are looked through.
    std::erase_if(list, [&](const Role& r) { return r.id == id; });
    send(s, "delete_role", {L(id)});
  } else if (n == "select_role") {
    int64_t id = m.get("role_id").asInt();
    const auto& list = accounts_[s->account];
    // The role has to belong to the account of this connection; any other id is answered with
    // error 1.
    auto it = std::find_if(list.begin(), list.end(), [&](const Role& r) { return r.id == id; });
    if (it == list.end()) {
      send(s, "system_failed", {L(m.id), L(1)});
      return;
    }
    if (opt_.queueSeconds > 0) {
      int64_t now = nowMillisLocked();
      // The first attempt starts the wait. Nothing enters by itself afterwards: the client has to
      // ask again, and is let in once this time has passed.
      if (s->queueUntil < 0) s->queueUntil = now + opt_.queueSeconds * 1000;
      if (now < s->queueUntil) {
        // Rounded up to whole seconds: 1500 ms left gives 2 and 1 ms gives 1, so a client still
        // waiting is never told 0.
        send(s, "select_role_wait_time", {L(id), L((s->queueUntil - now + 999) / 1000)});
        return;
      }
    }
    enterWorld(s, *it);
  } else if (n == "move") {
    world_->onMove(s->id, m.values, nowMillisLocked(), sender(s));
  } else if (n == "heart_beat") {
    send(s, "heart_beat", {L(nowMillisLocked())});
  } else if (n == "query_module_info") {
    sendModule(s, s->roleId, m.get("type").asInt());
  } else if (n == "set_module_data") {
    int64_t type = m.get("type").asInt();
    auto keys = ints(m.get("data_keys"));
    auto vals = ints(m.get("datas"));
    auto skeys = ints(m.get("str_keys"));
    auto svals = strs(m.get("strs"));
    // A write outside the world, or whose keys and values do not pair up, is
    // refused whole: nothing of it is stored.
    if (s->roleId == 0 || keys.size() != vals.size() || skeys.size() != svals.size()) {
      send(s, "system_failed", {L(m.id), L(s->roleId == 0 ? 1 : 2)});
      return;
    }
    // Records the server keeps for a feature are its own to write.
    if (!clientMayWrite(type)) {
      send(s, "system_failed", {L(m.id), L(3)});
      return;
    }
    // The recharge-day mark: the one key of today's login day, value 1, and
    // only on a day the player recharged.
    if (type == GameConsts::MODULE_TYPE::MODULE_TYPE_LOGIN_CHARGE) {
      // Held by reference while the next line may add another record, which is fine because map
      // elements stay where they are.
      const ModuleRecord& dep = modules_[{s->roleId, GameConsts::MODULE_TYPE::MODULE_TYPE_DEPOSIT}];
      const int64_t loginDay = modules_[{s->roleId, GameConsts::MODULE_TYPE::MODULE_TYPE_LOGIN_DAYS}].ints[1];
      // Reads a value without creating the key, 0 when it is absent.
      const auto at = [](const ModuleRecord& r, int64_t k) {
        auto it = r.ints.find(k);
        return it == r.ints.end() ? int64_t{0} : it->second;
      };
      // The date is compared as well as the amount, so a total left over from an earlier day does
      // not count.
      const bool recharged = at(dep, Recharge::kDate) == dayStamp(nowMillisLocked()) && at(dep, Recharge::kToday) > 0;
      // The lower bound matters when no login day is recorded: loginDay is then 0, and a key of 0
      // would otherwise match it.
      if (keys.size() != 1 || !skeys.empty() || keys[0] < 1 || keys[0] != loginDay || vals[0] != 1 || !recharged) {
        send(s, "system_failed", {L(m.id), L(4)});
        return;
      }
    }
    if (!clientWriteValid(type, keys, vals, modules_[{s->roleId, type}].ints.size())) {
      send(s, "system_failed", {L(m.id), L(4)});
      return;
    }
    // Reached only when every check has passed. The write is merged: keys it does not name keep
    // their values, and of a key named twice the last value stays.
    auto& rec = modules_[{s->roleId, type}];
    for (size_t i = 0; i < keys.size(); ++i) rec.ints[keys[i]] = vals[i];
    for (size_t i = 0; i < skeys.size(); ++i) rec.strs[skeys[i]] = svals[i];
    // The answer is the whole record as it now stands, not just the part written.
    sendModule(s, s->roleId, type);
    // Who sees the player draws his looks by his display set.
    if (type == GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET) {
      const auto args = moduleInfoArgs(modules_, s->roleId, type);
      for (auto& [c, o] : world_->players())
        if (o.roleId != s->roleId && o.send && o.seenActors.count(s->roleId)) o.send("module_info", args);
    }
  } else if (n == "query_systemdata") {
    int64_t type = m.get("type").asInt();
    std::vector<int64_t> keys, vals, skeys;
    std::vector<std::string> svals;
    // Looked up without creating, so asking for an unknown type leaves no empty record behind.
    auto it = systemData_.find(type);
    if (it != systemData_.end()) {
      for (auto& [k, v] : it->second.ints) {
        keys.push_back(k);
        vals.push_back(v);
      }
      for (auto& [k, v] : it->second.strs) {
        skeys.push_back(k);
        svals.push_back(v);
      }
    }
    send(s, "systemdata_info", {L(type), uintList(keys), uintList(vals), uintList(skeys), strList(svals)});
  } else if ((n == "enter_cross_server" || n == "leave_cross_server") &&
             !(n == "leave_cross_server" && !home_ && features_.count(n))) {
    // A home server's feature may own the way home from a map of its own.
    GameServer* target = n == "enter_cross_server" ? cross_ : home_;
    // Refused when no such server is linked or the connection has no role in the world yet.
    if (!target || s->roleId == 0) {
      send(s, "system_failed", {L(m.id), L(2)});
      return;
    }
    const int64_t activity = n == "enter_cross_server" ? m.get("activity_type").asInt() : 0;
    moveTo(*target, s->roleId, s->id, activity,
           [this, s](const std::string& name, const std::vector<Value>& args) { send(s, name, args); });
  } else if (n == "switch_server") {
    s->account = m.get("account").asString();
    // Taking the ticket uses it up, so repeating the same message is answered with error 3.
    auto t = takeTicket(m.get("role_id").asInt(), m.get("time").asInt(), m.get("flag").asInt());
    if (!t) {
      send(s, "system_failed", {L(m.id), L(3)});
      return;
    }
    auto& list = accounts_[s->account];
    // The role is added only the first time it arrives; on later visits the stored entry stays,
    // while the world is entered with the ticket's copy.
    if (std::none_of(list.begin(), list.end(), [&](const Role& r) { return r.id == t->role.id; })) {
      list.push_back(t->role);
    }
    enterWorld(s, t->role);
  } else if (auto it = features_.find(n); it != features_.end()) {
    FeatureContext ctx{s->id, s->roleId, nowMillisLocked(), *world_,
                       [this, s](const std::string& name, const std::vector<Value>& args) { send(s, name, args); }};
    bindModules(ctx, s);
    // ctx.role is set only for a connection that is in the world and whose role its account still
    // holds; handlers have to expect it unset otherwise.
    if (auto acc = accounts_.find(s->account); acc != accounts_.end() && s->roleId != 0) {
      for (const Role& r : acc->second)
        if (r.id == s->roleId) ctx.role = &r;
    }
    // A running clock can pass midnight without anyone moving it, so the watchers run before each
    // feature message and the handler sees the new day.
    for (const auto& watch : world_->clockWatchers) watch(*world_, ctx.nowMs);
    // Called in place under mu_, so a handler must not add or remove handlers on this server: that
    // would take the lock again.
    it->second(ctx, m);
  }
}

// Gives a role a new name unless another role of any account carries it. The role's own entry is
// left out of the comparison, so its present name is accepted. Only the account entry changes:
// length and characters are not judged here, and neither the world nor a client is told.
bool GameServer::lockedRename(int64_t roleId, const std::string& name) {
  Role* mine = nullptr;
  for (auto& [account, list] : accounts_) {
    for (Role& r : list) {
      if (r.id == roleId) mine = &r;
      else if (r.name == name) return false;
    }
  }
  // The scan runs to the end before anything is changed, so a refusal leaves the old name in
  // place.
  if (!mine) return false;
  mine->name = name;
  return true;
}

}  // namespace gameserver
