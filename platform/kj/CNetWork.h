// The game socket: one TCP connection to the game server. Its I/O runs on a
// thread of its own; every event (a received message, a finished connect, a
// time-out, a close) is queued and handed to the registered handler on the
// main thread by poll(), which the frame loop calls once per frame. Each
// event carries the generation of the connection it belongs to; events of an
// earlier connection are dropped, so a late close can never end a new one.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/SerialBuf.h"

namespace KJ {

class CNetWork {
 public:
  enum EventCode : int {
    kMessage = 0,           // a received message; the buffer holds exactly it
    kClosed = 9000,         // the connection closed (by the peer, an error or a protocol fault)
    kTimeout = 9001,        // a connect attempt ran out of time
    kConnectFinished = 9003 // after every connect attempt, whatever its outcome
  };
  using Handler = std::function<void(int code, cc::RecvSerialBuf* buffer)>;

  CNetWork();
  ~CNetWork();
  CNetWork(const CNetWork&) = delete;
  CNetWork& operator=(const CNetWork&) = delete;

  // The one game socket of the process.
  static CNetWork& getInst();

  // Time one poll() may spend handing out events when the limit is on: a
  // share of a frame at 60 frames a second, so a burst never stalls a frame.
  static constexpr double kRecvBudgetSeconds = 0.004;
  // Bytes of received messages (and each event's own cost) that may wait to
  // be handed out: a few of the largest frames. Once the queue holds this
  // much, or kMaxQueuedEvents events, the socket is not read until poll() has
  // taken it below half of both: what the peer sends meanwhile waits in the
  // connection, which slows the peer down; nothing is lost and the
  // connection stays. The queue holds at most this plus one read's frames.
  static constexpr size_t kMaxQueuedBytes = size_t(4) << 20;
  // Events that may wait to be handed out: a few polls' budget of the
  // smallest messages (a microsecond or so each), so a flood of them stays in
  // the connection too, while each poll still has its whole budget's worth
  // to hand out.
  static constexpr size_t kMaxQueuedEvents = 16384;
  // What one queued event counts beside its payload.
  static constexpr size_t kEventCost = 64;
  // The share of the budget a poll plans to use: it stops before a message
  // that would take it past this share, judged by the slowest one it has
  // handed out; the rest of the budget is for a message slower than those
  // and for the poll's own end.
  static constexpr double kRecvUsedShare = 0.75;
  // Nonzero limits each poll() to kRecvBudgetSeconds of handing out events
  // (at least one is handed out), planned to kRecvUsedShare of the budget:
  // however small the messages, a poll takes as many as its time allows. The
  // rest wait, in order, for the next frames. 0 hands out everything at once.
  void enableRecvLimitTime(int on) { recvLimit_ = on != 0 ? kRecvBudgetSeconds : 0; }
  void registerScriptHandler(Handler handler) { handler_ = std::move(handler); }
  // Kept for the server's sake; this socket sends no heartbeat frames of its own.
  void setHeartInterval(int seconds) { heartInterval_ = seconds; }
  // Seconds a connect attempt may take before it is given up (9001, then 9003).
  void setHeartTimeout(int seconds) { heartTimeout_ = seconds; }
  int heartInterval() const { return heartInterval_; }
  int heartTimeout() const { return heartTimeout_; }

  // Connects to "host:port" (a trailing "/" is allowed), closing any earlier
  // connection first. The outcome arrives as 9003.
  void connect(const std::string& address, int mode = 0);
  // Closes the connection; nothing more is delivered for it.
  void disconnect();
  // True when the last connect succeeded and the connection has not closed
  // (as far as the events handed out so far tell).
  bool getConnected() const { return connected_; }
  // Why the last connect attempt handed out failed, in the system's words
  // ("Connection refused", "Host not found", ...); empty after a success.
  const std::string& lastConnectError() const { return connectError_; }
  // Queues the finished frame of the buffer. While not connected the frame is
  // dropped with a debug line; never blocks.
  void sendNetMsg(const cc::SendSerialBuf& buffer);
  // Queues raw bytes (the frame already made).
  void sendBytes(std::string bytes);

  // Hands the queued events of the current connection to the handler in
  // order (main thread), within kRecvBudgetSeconds when the limit is on, so a
  // backlog of any length costs each poll no more. Returns how many were
  // handed out.
  int poll();
  // Seconds the last poll() took, by the monotonic clock (main thread).
  double lastPollSeconds() const { return lastPollSeconds_; }
  uint64_t generation() const { return generation_; }
  // Frames handed on for sending since the start (main thread).
  uint64_t framesSent() const { return framesSent_; }
  // Events waiting to be handed out (any generation), and what they count
  // against kMaxQueuedBytes.
  size_t queued() const;
  size_t queuedBytes() const;
  // Whether the socket is left unread because the queue is full.
  bool readingPaused() const { return paused_.load(); }

  // What the connection has moved so far, for tests that step a client and a
  // server on loopback until both ends are idle. Asked of the I/O thread, so
  // every send queued before the call is counted; blocks until it answers.
  struct Traffic {
    bool busy = false;        // a connect under way, or bytes still being written
    bool open = false;        // connected and not closed
    uint16_t localPort = 0;   // of the open connection
    uint64_t bytesOut = 0;    // of the open connection: written to the socket
    uint64_t bytesIn = 0;     // read from it, their frames queued
    uint64_t framesIn = 0;    // frames queued since the start (all connections)
    std::vector<uint16_t> closedPorts;  // local ports of the last connections closed
  };
  Traffic traffic();

 private:
  struct Impl;
  struct Event {
    uint64_t gen;
    int code;
    bool ok;
    std::string payload;  // a message's bytes; a failed connect's reason
  };
  // Queues an event; true when the queue is full (the socket's reading
  // pauses then).
  bool push(Event e);
  // Whether the queue is below half its limits, so that reading may resume
  // (asked by the I/O thread while reading is paused).
  bool drained() const;

  std::unique_ptr<Impl> impl_;
  Handler handler_;
  mutable std::mutex mutex_;
  std::deque<Event> queue_;
  size_t queuedBytes_ = 0;
  uint64_t generation_ = 0;
  uint64_t framesSent_ = 0;
  bool connected_ = false;
  std::string connectError_;
  double recvLimit_ = 0;
  double lastPollSeconds_ = 0;
  std::atomic<bool> paused_{false};
  int heartInterval_ = 5;
  int heartTimeout_ = 30;

  friend struct Impl;
};

}  // namespace KJ
