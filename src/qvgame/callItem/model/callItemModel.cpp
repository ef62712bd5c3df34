/*
 * Stores the pending summons in a map by id and tells the rest of the client when it changes. The
 * two set_ methods take server-shaped messages and finish by dispatching an event, which the
 * controller answers by refreshing tips and timer. delRecordByType is the silent way out, used by
 * the controller when it has already dealt with the tip itself.
 */
#include "qvgame/callItem/model/callItemModel.h"

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/callItem/view/callMemberView.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.callItem.model.callItemModel", callItemModel);

namespace {
using core::Value;
// Message lists count from 1 while the loop counts from 0, so i = 0 reads key 1. A column that is
// not a list yields an empty Value.
Value element(const Value& list, size_t i) { return list.isTable() ? list.get(static_cast<int64_t>(i + 1)) : Value(); }

Value recordValue(const CallRecord& r) {
  return Value::table({{"id", Value(r.id)},
                       {"name", Value(r.name)},
                       {"mapId", Value(r.mapId)},
                       {"timeout", Value(r.timeout)},
                       {"type", Value(r.type)}});
}
}  // namespace

void callItemModel::set_callmember_info(const Value& msg) {
  const Value ids = msg.get("id"), names = msg.get("username"), maps = msg.get("mapId"), timeouts = msg.get("timeout"),
              types = msg.get("types");
  // The id column alone sets how many summons are read; gaps in the other columns fall back to an
  // empty name or 0.
  const size_t n = ids.isTable() ? ids.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    CallRecord r;
    r.id = element(ids, i).asInt();
    const Value name = element(names, i);
    r.name = name.isString() ? name.asString() : "";
    const Value map = element(maps, i), timeout = element(timeouts, i), type = element(types, i);
    r.mapId = map.isNumber() ? map.asInt() : 0;
    r.timeout = timeout.isNumber() ? timeout.asInt() : 0;
    r.type = type.isNumber() ? type.asInt() : 0;
    // With 20 stored, a new id is skipped but the loop goes on, since a later entry may update an
    // id already held.
    if (records_.size() >= kMaxRecords && !records_.count(r.id)) continue;
    records_[r.id] = r;
  }
  Value table = Value::table();
  for (const auto& [id, r] : records_) table.set(id, recordValue(r));
  core::EventBus::instance().dispatchEvent(core::Event::AddCallMemberInfo, table);
}

void callItemModel::set_delcall_record(const Value& msg) {
  const Value id = msg.get("id");
  if (!id.isNumber()) return;
  Value removed;
  if (auto it = records_.find(id.asInt()); it != records_.end()) {
    // The record is copied out before the erase because the event needs its type to find the right
    // tip.
    removed = recordValue(it->second);
    records_.erase(it);
  }
  core::EventBus::instance().dispatchEvent(core::Event::DelCallMemberInfo, removed);
}

std::optional<CallRecord> callItemModel::firstOfType(int64_t type) const {
  // The map is ordered by id, so the first match is the lowest id of that type, not the earliest
  // arrival.
  for (const auto& [id, r] : records_)
    if (r.type == type) return r;
  return std::nullopt;
}

void callItemModel::delRecordByType(int64_t type) {
  auto first = firstOfType(type);
  if (!first) return;
  records_.erase(first->id);
  auto* window = dynamic_cast<callMemberView*>(core::UI::instance().getOpenedUI("callMemberView"));
  // These numbers must match kGuildView and kTeamView in the controller, whose typeOfView maps the
  // other way.
  const int viewId = type == kGuild ? 6 : 5;
  if (window && window->getViewId() == viewId) window->close();
}

}  // namespace game
