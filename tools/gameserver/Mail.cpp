/*
 * Keeps each role's letters in memory behind one mutex and moves a letter's flag upward as it is
 * read and emptied. Client messages and world entries come in through two hooks that lock the
 * mutex first; handle, take and purge rely on that and lock nothing themselves. Letters from other
 * server code come in through push, which locks the mutex itself and so must not be called from
 * inside those hooks.
 */
#include "tools/gameserver/Mail.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
void sendSystem(FeatureContext& ctx, int64_t id) { ctx.send("system_msg", {L(id), Value::array()}); }
Value ints(const std::vector<int64_t>& v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(L(x));
  return out;
}
// A letter that was read but not emptied still waits, since its flag is 1. One without attachments
// never waits, so it can be deleted even unread.
bool waiting(const Mail::Letter& l) { return l.flag < 2 && (!l.items.empty() || !l.values.empty()); }
}  // namespace

Mail::Mail(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  registrations_.addHandler(server, "mail_info", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    handle(ctx, m);
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!welcomed_[ctx.roleId]) {
      welcomed_[ctx.roleId] = true;
      Letter l;
      l.id = nextId_++;
      l.time = ctx.nowMs / 1000;
      l.sender = "系统";
      l.title = "欢迎来到玛法大陆";
      l.content = kWelcomeBody;
      l.items = {kWelcomeItem, kWelcomeCount, 0};
      l.values = {1, 1000};
      boxes_[ctx.roleId].push_back(l);
    }
    // Expired letters go before the box is sent, so the client is not told of them.
    purge(ctx.roleId, ctx.nowMs / 1000);
    for (const Letter& l : boxes_[ctx.roleId]) sendLetter(ctx, l);
  });
}

void Mail::sendLetter(FeatureContext& ctx, const Letter& l) const {
  ctx.send("mail_info", {L(l.id), L(l.time), Value(l.sender), Value(l.title), Value(l.content), L(l.flag), ints(l.items),
                         ints(l.values)});
}

// A letter is gone from the very second its life ends: one of time 1000 still stands at 1296999
// and goes at 1297000. Erasing shifts the vector, so references and iterators into the box must be
// taken after this call.
void Mail::purge(int64_t roleId, int64_t now) {
  std::erase_if(boxes_[roleId], [now](const Letter& l) { return l.time + kLifeSeconds <= now; });
}

// All of a mail's attachments, or none: items must fit the bag first.
bool Mail::take(FeatureContext& ctx, Letter& l) {
  // One grid is reckoned per complete group of three numbers. A list of 7 numbers holds two
  // groups, and the odd one at the end is ignored here and in the giving loop.
  int64_t grids = 0;
  for (size_t i = 0; i + 2 < l.items.size(); i += 3) ++grids;
  if (bag_.freeGrids(ctx.roleId) < grids) {
    sendSystem(ctx, kMsgBagFull);
    return false;
  }
  for (size_t i = 0; i + 2 < l.items.size(); i += 3)
    if (bag_.giveItem(ctx, l.items[i], l.items[i + 1])) {
      sendSystem(ctx, kMsgBagFull);
      return false;
    }
  // Values are credited to a ledger by kind once the items are in the bag; the pair 1, 1000 adds
  // 1000 under kind 1. The ledger is what taken() reads.
  for (size_t i = 0; i + 1 < l.values.size(); i += 2) taken_[ctx.roleId][l.values[i]] += l.values[i + 1];
  // Flag 2 ends the waiting state, so a second take of the same letter is refused. Sending the
  // letter again shows the client the new flag.
  l.flag = 2;
  sendLetter(ctx, l);
  return true;
}

void Mail::handle(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t code = m.get("type").asInt(), id = m.get("id").asInt();
  // Must precede the lookup, which keeps an iterator into the box. It also makes an expired letter
  // answer like an unknown one.
  purge(ctx.roleId, ctx.nowMs / 1000);
  auto& box = boxes_[ctx.roleId];
  auto it = std::find_if(box.begin(), box.end(), [id](const Letter& l) { return l.id == id; });
  switch (code) {
    case kRead:
      if (it == box.end()) return sendSystem(ctx, kMsgNoMail);
      if (it->flag == 0) it->flag = 1;
      return sendLetter(ctx, *it);
    case kDelete:
      if (it == box.end()) return sendSystem(ctx, kMsgNoMail);
      if (waiting(*it)) return sendSystem(ctx, kMsgWaiting);
      box.erase(it);
      return ctx.send("mail_delete", {L(id)});
    case kTake:
      if (it == box.end()) return sendSystem(ctx, kMsgNoMail);
      if (!waiting(*it)) return sendSystem(ctx, kMsgTaken);
      take(ctx, *it);
      return;
    case kTakeAll: {
      bool any = false;
      for (Letter& l : box)
        if (waiting(l)) {
          any = true;
          // Stops at the first letter that cannot be taken; the ones emptied before it stay
          // emptied.
          if (!take(ctx, l)) return;
        }
      if (!any) sendSystem(ctx, kMsgTaken);
      return;
    }
    case kDeleteRead: {
      // The ids are noted first because the letters are destroyed by the erase, while the client
      // still has to be told of each one.
      std::vector<int64_t> gone;
      for (const Letter& l : box)
        if (l.flag >= 1 && !waiting(l)) gone.push_back(l.id);
      std::erase_if(box, [&](const Letter& l) { return std::find(gone.begin(), gone.end(), l.id) != gone.end(); });
      for (int64_t g : gone) ctx.send("mail_delete", {L(g)});
      if (gone.empty()) sendSystem(ctx, kMsgNoMail);
      return;
    }
    default: return sendSystem(ctx, kMsgNoMail);
  }
}

int64_t Mail::push(int64_t roleId, Letter letter) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // The id is given here, replacing whatever the caller set, and a time of 0 becomes the current
    // server time.
    letter.id = nextId_++;
    if (letter.time == 0) letter.time = server_.clockMillis() / 1000;
    boxes_[roleId].push_back(letter);
    // A pushed letter settles the welcome too: a role that first enters after it finds no welcome
    // mail.
    welcomed_[roleId] = true;
  }
  // The server's lock is taken before the box's, as the handlers take them.
  const std::vector<Value> args = {L(letter.id),    L(letter.time),    Value(letter.sender), Value(letter.title),
                                   Value(letter.content), L(letter.flag), ints(letter.items),  ints(letter.values)};
  server_.withWorld([&](World& w) {
    const World::Player* p = w.playerByRole(roleId);
    if (p && p->send) p->send("mail_info", args);
  });
  return letter.id;
}

// Returns a copy, which the caller can read after the lock is released. The lookup adds no empty
// box for an unknown role.
std::vector<Mail::Letter> Mail::box(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = boxes_.find(roleId);
  return it == boxes_.end() ? std::vector<Letter>{} : it->second;
}

int64_t Mail::taken(int64_t roleId, int64_t kind) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto r = taken_.find(roleId);
  if (r == taken_.end()) return 0;
  auto k = r->second.find(kind);
  return k == r->second.end() ? 0 : k->second;
}

}  // namespace gameserver
