#include "platform/kj/CNetWork.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <future>

#include "platform/base/Clock.h"
#include "platform/base/Guard.h"
#include "platform/base/Log.h"

namespace KJ {

using asio::ip::tcp;

namespace {

struct Conn : std::enable_shared_from_this<Conn> {
  Conn(asio::io_context& io, uint64_t g) : sock(io), resolver(io), timer(io), drainCheck(io), gen(g) {}
  tcp::socket sock;
  tcp::resolver resolver;
  asio::steady_timer timer;
  asio::steady_timer drainCheck;  // while paused: when to look at the queue again
  uint64_t gen;
  cc::FrameAssembler frames;
  std::array<char, 16384> rbuf{};
  std::deque<std::string> writes;
  bool writing = false;
  bool open = false;
  bool closed = false;  // closed by us or reported closed
  uint16_t localPort = 0;
  uint64_t bytesOut = 0, bytesIn = 0;
  bool paused = false;  // not read while the receive queue is full
};

bool splitAddress(const std::string& address, std::string& host, std::string& port) {
  std::string a = address;
  while (!a.empty() && a.back() == '/') a.pop_back();
  auto colon = a.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= a.size()) return false;
  host = a.substr(0, colon);
  port = a.substr(colon + 1);
  for (char c : port) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

struct CNetWork::Impl {
  explicit Impl(CNetWork* o) : owner(o), work(asio::make_work_guard(io)), thread([this] { io.run(); }) {}
  ~Impl() {
    // Close on the I/O thread; run() returns once the aborted handlers ran.
    asio::post(io, [this] {
      close(conn);
      conn.reset();
      work.reset();
    });
    if (thread.joinable()) thread.join();
  }

  void close(const std::shared_ptr<Conn>& c) {
    if (!c || c->closed) return;
    c->closed = true;
    if (c->localPort) {
      closedPorts.push_back(c->localPort);
      if (closedPorts.size() > 8) closedPorts.pop_front();
    }
    asio::error_code ec;
    c->timer.cancel();
    c->drainCheck.cancel();
    c->resolver.cancel();
    c->sock.shutdown(tcp::socket::shutdown_both, ec);
    c->sock.close(ec);
  }

  // I/O thread: the connection ended without our asking.
  void lost(const std::shared_ptr<Conn>& c) {
    if (c->closed) return;
    close(c);
    owner->push({c->gen, kClosed, false, {}});
  }

  void read(const std::shared_ptr<Conn>& c) {
    c->sock.async_read_some(asio::buffer(c->rbuf), [this, c](const asio::error_code& ec, size_t n) {
      if (c->closed) return;
      if (ec) {
        lost(c);
        return;
      }
      bool ok = c->frames.feed(c->rbuf.data(), n);
      c->bytesIn += n;
      std::string payload;
      bool full = false;
      while (c->frames.next(payload)) {
        ++framesIn;
        full = owner->push({c->gen, kMessage, true, std::move(payload)});
      }
      if (!ok || c->frames.failed()) {
        platform::log::write(platform::log::Level::Error, "game socket: frame above the size limit, closing");
        lost(c);
        return;
      }
      // A full queue leaves the rest in the socket until poll() drains it.
      if (full) {
        c->paused = true;
        owner->paused_ = true;
        awaitDrain(c);
        return;
      }
      read(c);
    });
  }

  // I/O thread: while paused, looks at the queue now and then and reads on
  // once poll() has drained it. The main thread never wakes this thread for
  // it: a wake from inside a poll would let this thread take the main
  // thread's processor in the middle of its frame.
  void awaitDrain(const std::shared_ptr<Conn>& c) {
    c->drainCheck.expires_after(kDrainCheck);
    c->drainCheck.async_wait([this, c](const asio::error_code& ec) {
      if (ec || c->closed) return;
      if (!owner->drained()) {
        awaitDrain(c);
        return;
      }
      c->paused = false;
      owner->paused_ = false;
      read(c);
    });
  }
  static constexpr std::chrono::milliseconds kDrainCheck{1};

  void write(const std::shared_ptr<Conn>& c) {
    if (c->writing || c->writes.empty() || c->closed) return;
    c->writing = true;
    asio::async_write(c->sock, asio::buffer(c->writes.front()), [this, c](const asio::error_code& ec, size_t n) {
      c->writing = false;
      if (c->closed) return;
      if (ec) {
        lost(c);
        return;
      }
      c->bytesOut += n;
      c->writes.pop_front();
      write(c);
    });
  }

  CNetWork* owner;
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work;
  std::shared_ptr<Conn> conn;  // touched on the I/O thread only
  std::deque<uint16_t> closedPorts;
  uint64_t framesIn = 0;
  std::thread thread;
};

CNetWork::CNetWork() : impl_(std::make_unique<Impl>(this)) {}

CNetWork::~CNetWork() {
  ++generation_;
  impl_.reset();
}

CNetWork& CNetWork::getInst() {
  static CNetWork socket;
  return socket;
}

namespace {
size_t costOf(const std::string& payload) { return payload.size() + CNetWork::kEventCost; }
}  // namespace

bool CNetWork::push(Event e) {
  std::lock_guard<std::mutex> lock(mutex_);
  queuedBytes_ += costOf(e.payload);
  queue_.push_back(std::move(e));
  return queuedBytes_ >= kMaxQueuedBytes || queue_.size() >= kMaxQueuedEvents;
}

bool CNetWork::drained() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queuedBytes_ < kMaxQueuedBytes / 2 && queue_.size() < kMaxQueuedEvents / 2;
}

size_t CNetWork::queued() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size();
}

size_t CNetWork::queuedBytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queuedBytes_;
}

void CNetWork::connect(const std::string& address, int) {
  uint64_t gen = ++generation_;
  connected_ = false;
  std::string host, port;
  if (!splitAddress(address, host, port)) {
    platform::log::write(platform::log::Level::Error, "game socket: bad address \"" + address + "\"");
    push({gen, kConnectFinished, false, "bad address \"" + address + "\""});
    return;
  }
  int timeout = heartTimeout_ > 0 ? heartTimeout_ : 30;
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl, gen, host, port, timeout] {
    impl->close(impl->conn);
    auto c = std::make_shared<Conn>(impl->io, gen);
    impl->conn = c;
    c->timer.expires_after(std::chrono::seconds(timeout));
    c->timer.async_wait([impl, c](const asio::error_code& ec) {
      if (ec || c->open || c->closed) return;
      impl->close(c);
      impl->owner->push({c->gen, kTimeout, false, {}});
      impl->owner->push({c->gen, kConnectFinished, false, asio::error_code(asio::error::timed_out).message()});
    });
    c->resolver.async_resolve(host, port, [impl, c](const asio::error_code& ec, tcp::resolver::results_type results) {
      if (c->closed) return;
      if (ec) {
        impl->close(c);
        impl->owner->push({c->gen, kConnectFinished, false, ec.message()});
        return;
      }
      asio::async_connect(c->sock, results, [impl, c](const asio::error_code& ec2, const tcp::endpoint&) {
        if (c->closed) return;
        c->timer.cancel();
        if (ec2) {
          impl->close(c);
          impl->owner->push({c->gen, kConnectFinished, false, ec2.message()});
          return;
        }
        c->open = true;
        asio::error_code ignored;
        c->sock.set_option(tcp::no_delay(true), ignored);
        c->localPort = c->sock.local_endpoint(ignored).port();
        impl->owner->push({c->gen, kConnectFinished, true, {}});
        impl->write(c);
        impl->read(c);
      });
    });
  });
}

void CNetWork::disconnect() {
  ++generation_;
  connected_ = false;
  Impl* impl = impl_.get();
  if (!impl) return;
  asio::post(impl->io, [impl] {
    impl->close(impl->conn);
    impl->conn.reset();
  });
}

void CNetWork::sendNetMsg(const cc::SendSerialBuf& buffer) {
  if (!buffer.finished()) {
    platform::log::write(platform::log::Level::Error, "game socket: send of an unfinished message dropped");
    return;
  }
  sendBytes(std::string(buffer.frame()));
}

void CNetWork::sendBytes(std::string bytes) {
  if (!connected_) {
    platform::log::write(platform::log::Level::Debug, "game socket: not connected, message dropped");
    return;
  }
  Impl* impl = impl_.get();
  uint64_t gen = generation_;
  ++framesSent_;
  asio::post(impl->io, [impl, gen, b = std::move(bytes)]() mutable {
    auto& c = impl->conn;
    if (!c || c->gen != gen || c->closed) return;
    c->writes.push_back(std::move(b));
    impl->write(c);
  });
}

CNetWork::Traffic CNetWork::traffic() {
  std::promise<Traffic> answer;
  auto f = answer.get_future();
  Impl* impl = impl_.get();
  asio::post(impl->io, [impl, &answer] {
    Traffic t;
    t.framesIn = impl->framesIn;
    t.closedPorts.assign(impl->closedPorts.begin(), impl->closedPorts.end());
    if (const auto& c = impl->conn; c && !c->closed) {
      t.open = c->open;
      t.busy = !c->open || c->writing || !c->writes.empty();
      t.localPort = c->localPort;
      t.bytesOut = c->bytesOut;
      t.bytesIn = c->bytesIn;
    }
    answer.set_value(std::move(t));
  });
  return f.get();
}

int CNetWork::poll() {
  int delivered = 0;
  const double start = platform::clocks().monotonicSeconds();
  // Events are taken one at a time from the front, so those left behind keep
  // their place without being moved. The I/O thread goes on queueing
  // meanwhile: what arrives during this poll waits for the next one.
  size_t waiting = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting = queue_.size();
  }
  double slowest = 0;  // the longest one event took in this poll
  double before = start;
  for (; waiting > 0; --waiting) {
    Event e;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) break;
      e = std::move(queue_.front());
      queue_.pop_front();
      queuedBytes_ -= costOf(e.payload);
    }
    if (e.gen == generation_) {
      if (e.code == kConnectFinished) {
        connected_ = e.ok;
        connectError_ = e.ok ? std::string() : e.payload;
      }
      if (e.code == kClosed || e.code == kTimeout) connected_ = false;
      ++delivered;
      if (handler_) {
        if (e.code == kMessage) {
          cc::RecvSerialBuf buf(std::move(e.payload));
          platform::guarded([&] { handler_(e.code, &buf); });
        } else {
          platform::guarded([&] { handler_(e.code, nullptr); });
        }
      }
    }
    // Events of an earlier connection cost little, but count against the budget too.
    if (recvLimit_ > 0) {
      const double now = platform::clocks().monotonicSeconds();
      slowest = std::max(slowest, now - before);
      before = now;
      // The slowest message so far is only a guess at the next one: one now
      // and then takes several times as long (the allocator growing or
      // giving back its room), so a quarter of the budget is kept for it.
      if (now - start + slowest > recvLimit_ * kRecvUsedShare) break;
    }
  }
  lastPollSeconds_ = platform::clocks().monotonicSeconds() - start;
  return delivered;
}

}  // namespace KJ
