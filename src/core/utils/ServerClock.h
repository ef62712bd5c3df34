// The server clock: the server time carried by the last heartbeat or
// server-date message plus the whole device seconds passed since it arrived.
// One per runtime; the player-state code stores each server time it receives,
// tests step the injected device clock or replace the reading outright.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace core {

class ServerClock {
 public:
  static ServerClock& instance();

  // A server time received in milliseconds (heartbeat, server date).
  void syncMillis(int64_t serverMillis);
  // A server time in epoch seconds, possibly with a fraction.
  void syncSeconds(double serverSeconds);

  // The present server time in epoch seconds. Before any sync it is the
  // device clock's epoch seconds.
  double now() const;

  // The present server date as YYYYMMDD by the device's calendar; computed on
  // first use and kept until the next sync or clearDayCache().
  int currentDay();
  void clearDayCache() { dayCache_.reset(); }

  // The server's opening date YYYYMMDD (0 until known).
  int openDate() const { return openDate_; }
  void setOpenDate(int yyyymmdd) { openDate_ = yyyymmdd; }

  // Replaces the reading of now() (nullptr restores the synced clock).
  void setSource(std::function<double()> source) { source_ = std::move(source); }

  double lastServerSeconds() const { return serverSeconds_; }
  int64_t lastDeviceSeconds() const { return deviceSeconds_; }

 private:
  double serverSeconds_ = 0;
  int64_t deviceSeconds_ = 0;
  int openDate_ = 0;
  std::optional<int> dayCache_;
  std::function<double()> source_;
};

}  // namespace core
