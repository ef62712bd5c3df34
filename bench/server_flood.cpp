// The feature stores under a hostile server's bursts, each the size that
// once stalled the client for seconds or held hundreds of MiB: the cost of
// the burst (secondsPerMessage) and the growth of the
// resident memory it leaves (rssGrowthMiB; the goal is within 32 MiB). The
// cost per message should not grow with the burst: compare the two sizes of
// each case.
//
// BlackListChat: a black list filled, then friend additions each followed by
// a chat line's black-list look-up. GuildMembers: member additions, the list
// read once at the end. RedPackets: packets with long taker lists. MailDeletes:
// a full box, then deletions of ids known and not. AuctionListings: listings
// at arbitrary prices. UnknownRanks: pages of unknown rank types at far places.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/base/Runtime.h"
#include "core/base/Value.h"
#include "platform/base/Log.h"
#include "qvgame/friend/constData/FriendConst.h"
#include "qvgame/friend/model/FriendModel.h"
#include "qvgame/guild/model/GuildActivityData.h"
#include "qvgame/guild/model/GuildModel.h"
#include "qvgame/mail/model/mailModel.h"
#include "qvgame/paimai/model/paimaiModel.h"
#include "qvgame/rank/model/RankModel.h"

namespace {

using core::Value;

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Runs `burst` once per iteration with a fresh store made by `make`, and
// reports the cost per message and the memory left after the last run.
template <class Make, class Burst>
void measure(benchmark::State& state, Make make, Burst burst) {
  const int64_t n = state.range(0);
  // Each refusal writes a line; the lines are not what is measured.
  const platform::log::Level level = platform::log::level();
  platform::log::setLevel(platform::log::Level::Off);
  const size_t before = residentBytes();
  size_t after = before;
  for (auto _ : state) {
    state.PauseTiming();
    auto store = make();
    state.ResumeTiming();
    burst(*store, n);
    benchmark::ClobberMemory();
    state.PauseTiming();
    after = std::max(after, residentBytes());
    store.reset();
    state.ResumeTiming();
  }
  state.counters["secondsPerMessage"] = benchmark::Counter(
      static_cast<double>(state.iterations() * n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["rssGrowthMiB"] = static_cast<double>(after - before) / (1 << 20);
  platform::log::setLevel(level);
}

void BlackListChat(benchmark::State& state) {
  namespace G = game::FriendConst::USER_FRIEND_GROUP_TYPE;
  measure(state, [] { return core::create<game::FriendModel>(); },
          [](game::FriendModel& m, int64_t n) {
            game::FriendRecord r;
            for (int64_t i = 0; i < n; ++i) {
              r.id = 1000000 + i;
              m.addEntry(G::USER_FRIEND_GROUP_BLACK, r);
            }
            for (int64_t i = 0; i < n / 2; ++i) {
              r.id = 2000000 + i;
              m.addEntry(G::USER_FRIEND_GROUP_FRIEND, r);
              benchmark::DoNotOptimize(m.isBlack(3000000 + i));
            }
          });
}

void GuildMembers(benchmark::State& state) {
  measure(state, [] { return core::create<game::GuildModel>(); },
          [](game::GuildModel& m, int64_t n) {
            game::GuildMember g;
            for (int64_t i = 0; i < n; ++i) {
              g.id = 1000 + i;
              g.status = i % 2 == 0 ? 0 : 1000 + i;
              m.add_guild_member(g);
            }
            benchmark::DoNotOptimize(m.getMemberList().size());
          });
}

void RedPackets(benchmark::State& state) {
  measure(state, [] { return std::make_shared<game::GuildRedPaperStore>(); },
          [](game::GuildRedPaperStore& s, int64_t n) {
            game::GuildRedPaper p;
            p.take_userid.assign(2000, 42);
            p.remain_num = 2;
            p.remain_gold = 100;
            p.timeout = 1000;
            for (int64_t i = 0; i < n; ++i) {
              p.id = 1 + i;
              s.store(p, 7, 500);
            }
          });
}

void MailDeletes(benchmark::State& state) {
  measure(state, [] { return core::create<game::mailModel>(); },
          [](game::mailModel& m, int64_t n) {
            for (int64_t i = 0; i < n; ++i)
              m.set_mail_info(Value::table({{"id", Value(1 + i)}, {"time", Value(100)}, {"flag", Value(0)},
                                            {"titles", Value("t")}, {"content", Value("c")}}));
            for (int64_t i = 0; i < n; ++i) m.remove(1 + (i * 7919) % (2 * n));
          });
}

void AuctionListings(benchmark::State& state) {
  measure(state, [] { return core::create<game::paimaiModel>(); },
          [](game::paimaiModel& m, int64_t n) {
            game::Listing l;
            l.ownerId = 99;
            for (int64_t i = 0; i < n; ++i) {
              l.item_id = 1 + i;
              l.price = l.gold = (i * 7919) % 100000;
              m.add(l, 7);
            }
          });
}

void UnknownRanks(benchmark::State& state) {
  measure(state, [] { return core::create<game::RankModel>(); },
          [](game::RankModel& m, int64_t n) {
            for (int64_t i = 0; i < n; ++i)
              m.storePage(Value::table({{"rank_type", Value(5000 + i)},
                                        {"cur_page", Value(1)},
                                        {"ids", Value::array({Value(1)})},
                                        {"order", Value::array({Value(100000)})}}));
          });
}

}  // namespace

BENCHMARK(BlackListChat)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(GuildMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(RedPackets)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(MailDeletes)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(AuctionListings)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnknownRanks)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
