// A bare client of the stand-in game server: the client's socket and codec,
// every decoded message kept. Tests use it to play a second player.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "platform/kj/CNetWork.h"
#include "tools/gameserver/GameServer.h"

namespace nettest {

struct Probe {
  KJ::CNetWork sock;
  core::ScriptInit codec;
  std::vector<core::NetMessage> got;
  std::set<int64_t> sentIds;  // the messages this probe sent, by id
  bool finished = false;

  Probe() {
    sock.registerScriptHandler([this](int code, cc::RecvSerialBuf* buf) {
      if (code == KJ::CNetWork::kConnectFinished) finished = true;
      if (!buf) return;
      got.push_back(codec.CQ_S2C(*buf, [](int64_t) { return true; }));
      if (auto failed = refusalOf(got.back())) got.push_back(*failed);
    });
  }
  // The stand-in answers an ordinary refusal with the system message of its
  // text, whose arguments name the refused message and the refusal's number.
  // The probe reads it back as the refusal it stands for, in the shape of a
  // system failure {msg_id, error_no}, so that tests read every refusal alike.
  std::optional<core::NetMessage> refusalOf(const core::NetMessage& m) const {
    if (m.name() != "system_msg") return std::nullopt;
    const core::Value args = m.get("args");
    if (args.size() != 2) return std::nullopt;
    auto number = [](const core::Value& v) -> std::optional<int64_t> {
      const std::string t = v.toText();
      if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
      return std::stoll(t);
    };
    const auto msgId = number(args.get(int64_t{1})), errorNo = number(args.get(int64_t{2}));
    if (!msgId || !errorNo || !sentIds.count(*msgId)) return std::nullopt;
    const auto failedId = codec.server2client().idOf("system_failed");
    if (!failedId) return std::nullopt;
    core::NetMessage f;
    f.id = *failedId;
    f.row = codec.getProtoInfo(*failedId);
    f.values = {core::Value(static_cast<long long>(*msgId)), core::Value(static_cast<long long>(*errorNo))};
    return f;
  }
  bool pumpUntil(const std::function<bool()>& pred, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sock.poll();
      if (pred()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return pred();
  }
  void connect(const gameserver::GameServer& s) {
    finished = false;
    sock.connect(s.address(), 0);
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    ASSERT_TRUE(sock.getConnected());
  }
  void send(const std::string& name, std::vector<core::Value> args) {
    if (auto id = codec.packetId(name)) sentIds.insert(*id);
    codec.CQ_C2S([&](const cc::SendSerialBuf& b) { sock.sendNetMsg(b); }, codec.packetId(name), args);
  }
  // Waits for the n-th (from 1) message of that name and returns it.
  core::NetMessage await(const std::string& name, size_t n = 1) {
    core::NetMessage out;
    bool ok = pumpUntil([&] {
      size_t k = 0;
      for (const auto& m : got) {
        if (m.name() == name && ++k == n) {
          out = m;
          return true;
        }
      }
      return false;
    });
    EXPECT_TRUE(ok) << "no " << name;
    return out;
  }
  // How many messages of that name have arrived.
  size_t seen(const std::string& name) const {
    size_t n = 0;
    for (const auto& m : got) n += m.name() == name;
    return n;
  }
  // Sends a request and waits for the server's answer: the number of the
  // refusal (system_failed) that follows it, or 0 once `done` holds.
  int64_t ask(const std::string& name, std::vector<core::Value> args, const std::function<bool()>& done) {
    const size_t failed = seen("system_failed");
    send(name, std::move(args));
    int64_t said = -1;
    pumpUntil([&] {
      size_t k = 0;
      for (const auto& g : got)
        if (g.name() == "system_failed" && ++k > failed) said = g.values.at(1).asInt();
      if (said < 0 && done()) said = 0;
      return said >= 0;
    });
    return said;
  }
  // The number of the n-th refusal (system_failed) to arrive, or 0 when fewer
  // than n arrive in time (a sanitizer build on a loaded machine is slow).
  int64_t refusal(size_t n = 1, double seconds = 10) {
    return pumpUntil([&] { return seen("system_failed") >= n; }, seconds) ? await("system_failed", n).values.at(1).asInt() : 0;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& m : got) out.push_back(m.name());
    return out;
  }
  // Logs in with an account and puts one of its roles into the world.
  void enter(const gameserver::GameServer& s, const std::string& account, int64_t roleId) {
    ASSERT_NO_FATAL_FAILURE(connect(s));
    send("auth", {core::Value("049"), core::Value(account), core::Value("1767225600"), core::Value("1"),
                  core::Value("t"), core::Value(1LL), core::Value("1")});
    await("login_roles");
    send("select_role", {core::Value(static_cast<long long>(roleId))});
    await("enter_map");
  }
};

}  // namespace nettest
