// A stand-in game server speaking the client's protocol on loopback. It keeps
// accounts, roles and their module records in memory, answers the login,
// world-entry, data and heartbeat messages, moves a player to a linked cross
// server and back, and can misbehave on purpose for tests: drop or cut the
// connection, split or coalesce frames, send malformed bytes or unknown ids,
// go silent, refuse connections. Every decoded message is recorded with its
// arrival time on the server's clock. The world (World and its features:
// monsters, fights, drops, teleports, gathering, scripted players) answers
// the world messages through registered handlers and runs on a timer of the
// server's own, on the server clock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <deque>

#include "core/base/Value.h"
#include "core/net/Codec.h"
#include "core/net/NetMessage.h"
#include "core/net/ProtoTable.h"
#include "tools/gameserver/FeatureRegistrations.h"
#include "tools/gameserver/Refusal.h"

namespace gameserver {

class World;
class Tasks;
class ShortCuts;
class Teams;

struct Received {
  int connection = 0;
  int64_t id = 0;
  std::string name;              // empty for an id the table does not know
  std::vector<core::Value> args;  // decoded fields in order
  double at = 0;                  // server clock, seconds
  size_t cost = 0;                // what keeping it counts: its frame's payload and a fixed cost
};

struct Role {
  int64_t id = 0;
  std::string name;
  int64_t look = 11;
  int64_t level = 1;
  int64_t serverId = 0;  // the server the role was made on
  int64_t createdAt = 0;  // the moment the role was made, epoch seconds (0: when it is added)
};

struct ModuleRecord {
  std::map<int64_t, int64_t> ints;
  std::map<int64_t, std::string> strs;
};

// What a feature handler of the server sees of the connection a message came on.
struct FeatureContext {
  int connection = 0;   // the session's id
  int64_t roleId = 0;   // 0 before a role entered the world
  int64_t nowMs = 0;    // the server clock
  World& world;
  // Sends to this connection only.
  std::function<void(const std::string& name, const std::vector<core::Value>& args)> send;
  // Answers a client message that could not be handled at all (malformed,
  // outside the world) with the generic system failure.
  void failed(int64_t msgId, int64_t errorNo) const;
  // Answers an ordinary refusal with its text (the system message of the
  // refusal, Refusal.h); its arguments name the refused message and the
  // refusal's number, which the text does not show.
  void refused(int64_t msgId, Refusal why) const;
  // The same with a feature's own text (0: the refusal's).
  void refusedWithText(int64_t msgId, int64_t refusal, int64_t text) const;
  // The role's module record of a type (empty when it had none), and the
  // sending of it to this connection as module_info.
  std::function<ModuleRecord&(int64_t type)> module{};
  std::function<void(int64_t type)> sendModule{};
  // The role in the world (its profession and sex are in its look); null before one entered.
  const Role* role = nullptr;
};

class GameServer {
 public:
  // A server feature (bag, tasks, combat ...) answers the client messages it
  // owns; the world-entry hooks run after a role entered the world, in the
  // order they were added. Both run under the server's lock.
  using FeatureHandler = std::function<void(FeatureContext& ctx, const core::NetMessage& m)>;
  using EnterHook = std::function<void(FeatureContext& ctx)>;
  void addHandler(const std::string& messageName, FeatureHandler h);
  void addEnterHook(EnterHook h);
  // The same, for an owner that removes what it added when it goes
  // (FeatureRegistrations.h): removing a handler gives its message back
  // to the handler it replaced.
  void addHandler(const std::string& messageName, FeatureHandler h, const void* owner);
  void addEnterHook(EnterHook h, const void* owner);
  void removeHandlers(const void* owner);

  struct Options {
    int64_t serverId = 1;        // above 10000 makes this a cross server
    int64_t startDate = 20260101;
    int64_t mergeDate = 0;
    int64_t moveKey = 7;
    int64_t mapId = 1001;
    int64_t mapTemplateId = 101;
    int64_t queueSeconds = 0;    // select_role waits this long (server clock) when above 0
    bool scriptedPlayers = false;  // the world's own players walk and fight in the town and the field
    int64_t tickMs = 50;           // how often the world's clock-driven behaviour runs (real time)
    std::string resRoot;         // folder holding proto/; the client's resources when empty
    // When set, an auth whose token it refuses gets system_failed (error 4)
    // and no role list (the web back end's tokens).
    std::function<bool(const std::string& account, const std::string& token)> acceptToken;
  };

  GameServer();
  explicit GameServer(Options o);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Listens on 127.0.0.1 at `port` (0: an ephemeral port); returns the port.
  uint16_t start(uint16_t port = 0);
  void stop();
  uint16_t port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_) + "/"; }
  int64_t serverId() const { return opt_.serverId; }
  // The opening date (yyyymmdd) the server reports at login.
  int64_t startDate() const { return opt_.startDate; }
  // The merge date (yyyymmdd, 0: never merged) the server reports at login.
  int64_t mergeDate() const { return opt_.mergeDate; }
  // Sets the merge date reported to the sessions that log in from now on.
  void setMergeDate(int64_t yyyymmdd);
  // The day `nowMs` falls on, counted in local time from a date (yyyymmdd)
  // that is day 1; 0 before that date or for no date.
  static int64_t dayOfDate(int64_t yyyymmdd, int64_t nowMs);

  // The server's clock in milliseconds; follows the system clock until set.
  void setClockMillis(int64_t ms);
  int64_t clockMillis() const;

  // The server calendar (the activity engine's dates): the opening date
  // reported from now on; a clock that runs `ms` ahead of the system clock
  // (behind when negative) while no clock is set.
  void setStartDate(int64_t yyyymmdd);
  void setClockOffsetMillis(int64_t ms);
  // Moves the clock to `ms`: a set clock is set there, else the offset follows.
  void moveClockMillis(int64_t ms);
  // The same under the server's lock (GM commands, world watchers), and the
  // clock read there.
  void lockedSetDates(int64_t startDate, int64_t mergeDate);
  void lockedSetClockOffsetMillis(int64_t ms);
  // Moves the clock to `ms`: a set clock is set there, else the offset follows.
  void lockedMoveClock(int64_t ms);
  // Runs the world's clock watchers at the clock's new time.
  void lockedClockMoved();
  int64_t lockedClockMillis() const { return nowMillisLocked(); }
  void lockedSetSystemData(int64_t type, ModuleRecord rec) { systemData_[type] = std::move(rec); }
  // server_date as the server sends it at login, to every role in the world
  // (under the server's lock).
  void lockedPushServerDate();
  // systemdata_info of a server-wide record, to every role in the world (under the server's lock).
  void lockedPushSystemData(int64_t type);

  // enter_cross_server sends players to `cross`; its leave_cross_server sends them back here.
  void linkCross(GameServer& cross);
  // Under the server's lock: sends a role in the world on to the linked cross
  // server (or, from a cross server, home) as those messages do, with the
  // activity type as the move's argument; false without a linked server or
  // without the role in the world.
  bool lockedSwitch(int64_t roleId, bool toCross, int64_t activity);
  bool isCross() const { return home_ != nullptr; }

  // Accounts and data.
  void addRole(const std::string& account, Role role);
  std::vector<Role> roles(const std::string& account) const;
  void setModule(int64_t roleId, int64_t type, ModuleRecord rec);
  std::optional<ModuleRecord> module(int64_t roleId, int64_t type) const;
  void setSystemData(int64_t type, ModuleRecord rec);
  // For features answering under the server's lock: a key of a server-wide record (0 when absent).
  int64_t lockedSystemInt(int64_t type, int64_t key) const;
  // For features answering under the server's lock: sets a key of a server-wide record and
  // pushes the record to every role in the world.
  void lockedSetSystemInt(int64_t type, int64_t key, int64_t value);
  // For features acting outside a message (world watchers), under the
  // server's lock: a role's module record, and its sending as module_info to
  // the role's connection while the role is in the world.
  ModuleRecord& lockedModule(int64_t roleId, int64_t type) { return modules_[{roleId, type}]; }
  void lockedSendModule(int64_t roleId, int64_t type);
  // Every role the server keeps, for features answering under the server's lock.
  std::vector<Role> lockedAllRoles() const;

  // What arrived.
  std::vector<Received> received() const;
  std::vector<Received> received(const std::string& name) const;
  size_t count(const std::string& name) const;
  void clearReceived();
  // Frames read from clients since the start (clearing does not reset it).
  size_t framesRead() const;
  // What the kept messages count (see Received::cost); bounded however large they are.
  size_t keptBytes() const;
  int connections() const;      // open connections now
  int acceptedTotal() const;    // connections accepted since start

  // Pushes to every open connection.
  void push(const std::string& name, const std::vector<core::Value>& args);
  void pushId(int64_t id, const std::vector<core::Value>& args);
  void systemMsg(int64_t id, const std::vector<std::string>& args);
  void systemFailed(int64_t msgId, int64_t errorNo);
  void sendRaw(const std::string& bytes);
  // A finished frame of `name` with `args` (for tests that cut or alter bytes).
  std::string frame(const std::string& name, const std::vector<core::Value>& args) const;
  static std::string frameOf(const std::string& payload);

  // Misbehaviour.
  void dropConnections();
  // Sends the first half of a frame, then closes.
  void closeMidFrame(const std::string& name, const std::vector<core::Value>& args);
  void setSplitBytes(bool on);   // every frame written one byte at a time
  void setCoalesce(bool on);     // frames held and written as one burst when turned off or flushed
  void flush();
  void setSilent(bool on);       // reads and records, answers nothing
  void setRefuseConnections(bool on);  // closes the listening socket (connects are refused)
  // Answers select_role with this many seconds of queue from now on.
  void setQueueSeconds(int64_t s);

  // Blocks up to `seconds` of real time until `pred` holds (it may call the accessors).
  bool waitUntil(const std::function<bool()>& pred, double seconds = 5);

  // Stepping by a test, so what a scripted client sees never depends on how
  // fast the machine runs. While on, a server started runs its world's
  // clock-driven behaviour only when stepped, never on real time.
  static void setSteppedByTests(bool on);
  // The servers started and not yet stopped, oldest first.
  static std::vector<GameServer*> running();
  // Whether the server's clock was set (setClockMillis or step), or still follows the system's.
  bool clockIsSet() const;
  // Moves the server clock on by `ms` (from the system's time when it was not
  // set) and runs the world's clock-driven behaviour for every `tickMs` of it,
  // on the I/O thread; returns when done.
  void step(int64_t ms);
  // Every open connection: the peer's port and the bytes moved. Asked of the
  // I/O thread, so every write asked for before is counted.
  struct Link {
    uint16_t peerPort = 0;
    uint64_t bytesIn = 0;   // read and handled
    uint64_t bytesOut = 0;  // written to the socket
    bool busy = false;      // writes still under way (frames held by setCoalesce do not count)
  };
  std::vector<Link> links() const;

  // The world's record of a role in it (map, cell, steps), or nothing.
  struct WorldPlace {
    int mapId = 0;
    int x = 0, y = 0;
    int64_t steps = 0;
  };
  std::optional<WorldPlace> placeOf(int64_t roleId) const;
  // Runs `f` on the world under the server's lock (tests look inside it).
  void withWorld(const std::function<void(World&)>& f);
  // The operator's teleport within the role's map; false when refused.
  bool placeRole(int64_t roleId, int x, int y);

  // The main line of tasks and its NPC dialogues.
  Tasks& tasks() { return *tasks_; }
  // The roles' shortcut slots.
  ShortCuts& shortCuts() { return *shortCuts_; }
  Teams& teams() { return *teams_; }

  // A role's new name, under the server's lock (features answering a message):
  // false when another role of any account carries it already.
  bool lockedRename(int64_t roleId, const std::string& name);

  // The handler a message has now (empty when none), for a feature that
  // answers some of a message's cases and hands the others on.
  FeatureHandler handler(const std::string& messageName) const;
  // Expires when the server goes (a feature that outlives it leaves it alone).
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  const core::ProtoTable& client2server() const { return c2s_; }
  const core::ProtoTable& server2client() const { return s2c_; }

 private:
  struct Impl;
  struct Session;
  struct Ticket {
    int64_t roleId;
    int64_t time;
    int64_t flag;
    Role role;
  };

  void onMessage(const std::shared_ptr<Session>& s, const core::NetMessage& m);
  void send(const std::shared_ptr<Session>& s, const std::string& name, const std::vector<core::Value>& args);
  void enterWorld(const std::shared_ptr<Session>& s, const Role& role);
  void sendModule(const std::shared_ptr<Session>& s, int64_t roleId, int64_t type);
  void bindModules(FeatureContext& ctx, const std::shared_ptr<Session>& s);
  // What the world keeps to reach a session: it does not keep the session alive.
  std::function<void(const std::string&, const std::vector<core::Value>&)> sender(const std::shared_ptr<Session>& s);
  int64_t nowMillisLocked() const;
  void addTicket(Ticket t);
  std::optional<Ticket> takeTicket(int64_t roleId, int64_t time, int64_t flag);
  // The move of a role to `target`: its ticket there and switch_server to the role (under mu_).
  void moveTo(GameServer& target, int64_t roleId, int connection, int64_t activity,
              const std::function<void(const std::string&, const std::vector<core::Value>&)>& send);

  Options opt_;
  core::ProtoTable c2s_;
  core::ProtoTable s2c_;
  core::Codec codec_;
  std::unique_ptr<World> world_;
  std::unique_ptr<Tasks> tasks_;
  std::unique_ptr<ShortCuts> shortCuts_;
  std::unique_ptr<Teams> teams_;
  std::unique_ptr<Impl> impl_;
  uint16_t port_ = 0;

  mutable std::mutex mu_;
  std::condition_variable cv_;
  std::map<std::string, std::vector<Role>> accounts_;
  std::map<std::pair<int64_t, int64_t>, ModuleRecord> modules_;
  std::map<int64_t, ModuleRecord> systemData_;
  // The latest received messages, oldest first; older ones are forgotten so
  // a long or flooding client cannot grow the server without bound.
  std::deque<Received> received_;
  size_t keptBytes_ = 0;
  // Keeps a received message, dropping the oldest beyond the bounds (under mu_).
  void keep(Received r);
  size_t framesRead_ = 0;
  std::mutex ticketMu_;
  std::vector<Ticket> tickets_;
  std::optional<int64_t> clock_;
  int64_t clockOffset_ = 0;  // added to the system clock while clock_ is unset
  int64_t nextRoleId_;
  GameServer* cross_ = nullptr;
  GameServer* home_ = nullptr;
  std::map<std::string, FeatureHandler> features_;
  // Per message, the handlers added in order with their owners (null: the
  // server's own, never removed); the last one answers.
  std::map<std::string, std::vector<std::pair<const void*, FeatureHandler>>> handlerStack_;
  std::vector<const void*> enterHookOwners_;  // beside enterHooks_
  std::vector<EnterHook> enterHooks_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<int>(0);
  bool silent_ = false;
  bool split_ = false;
  bool coalesce_ = false;

  friend struct Impl;
};

}  // namespace gameserver
