/*
 * Keeps named text values in a map backed by one JSON file. Getters and setters make sure the file
 * has been read, then turn flags and numbers from or to text. Each change rewrites the whole file,
 * and a dirty flag remembers a failed write so that a later set or flush() tries again.
 */
#include "platform/engine/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/engine/FileUtils.h"

namespace engine {

UserDefault* UserDefault::getInstance() {
  static UserDefault* instance = new UserDefault();
  return instance;
}

std::string UserDefault::getFilePath() {
  // Worked out once and kept, so a later change of the writable path has no effect until
  // setFilePath() is called.
  if (path_.empty()) path_ = FileUtils::getInstance()->getWritablePath() + "UserDefault.json";
  return path_;
}

void UserDefault::setFilePath(const std::string& path) {
  path_ = path;
  reload();
}

void UserDefault::reload() {
  loaded_ = false;
  dirty_ = false;
  values_.clear();
  ensureLoaded();
}

void UserDefault::ensureLoaded() {
  if (loaded_) return;
  // Set before the read, so a missing or broken file counts as an empty store and is not read
  // again at each call.
  loaded_ = true;
  std::string text;
  if (!FileUtils::getInstance()->readFile(getFilePath(), text) || text.empty()) return;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    platform::log::write(platform::log::Level::Error,
                         "UserDefault: unreadable store " + getFilePath() + ", starting empty");
    return;
  }
  // Entries that are not strings are skipped, and the next save() drops them from the file because
  // it writes only the map.
  for (auto& [k, v] : j.items())
    if (v.is_string()) values_[k] = v.get<std::string>();
}

bool UserDefault::save() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  if (!FileUtils::getInstance()->writeStringToFile(j.dump(1), getFilePath())) {
    platform::log::write(platform::log::Level::Error, "UserDefault: cannot write " + getFilePath());
    return false;
  }
  dirty_ = false;
  return true;
}

void UserDefault::set(const std::string& key, std::string value) {
  ensureLoaded();
  auto it = values_.find(key);
  // An unchanged value costs no write, unless an earlier write failed: dirty_ is then still set
  // and the same value triggers another try.
  if (it != values_.end() && it->second == value && !dirty_) return;
  values_[key] = std::move(value);
  dirty_ = true;
  save();
}

bool UserDefault::hasKey(const std::string& key) {
  ensureLoaded();
  return values_.count(key) > 0;
}

bool UserDefault::getBoolForKey(const std::string& key, bool d) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return d;
  return it->second == "true" || it->second == "1";
}

std::int64_t UserDefault::getIntegerForKey(const std::string& key, std::int64_t d) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return d;
  // Text that is no number gives 0, not the default, which is for missing keys only; "12.5" reads
  // as 12.
  return std::strtoll(it->second.c_str(), nullptr, 10);
}

float UserDefault::getFloatForKey(const std::string& key, float d) {
  return static_cast<float>(getDoubleForKey(key, d));
}

double UserDefault::getDoubleForKey(const std::string& key, double d) {
  ensureLoaded();
  auto it = values_.find(key);
  if (it == values_.end()) return d;
  return std::strtod(it->second.c_str(), nullptr);
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& d) {
  ensureLoaded();
  auto it = values_.find(key);
  return it == values_.end() ? d : it->second;
}

void UserDefault::setBoolForKey(const std::string& key, bool v) { set(key, v ? "true" : "false"); }
void UserDefault::setIntegerForKey(const std::string& key, std::int64_t v) { set(key, std::to_string(v)); }
void UserDefault::setFloatForKey(const std::string& key, float v) { setDoubleForKey(key, v); }
void UserDefault::setDoubleForKey(const std::string& key, double v) {
  char buf[64];
  // 17 significant digits bring the exact double back when read: 0.1 is stored as
  // 0.10000000000000001.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  set(key, buf);
}
void UserDefault::setStringForKey(const std::string& key, const std::string& v) { set(key, v); }

void UserDefault::deleteValueForKey(const std::string& key) {
  ensureLoaded();
  if (values_.erase(key) == 0) return;
  dirty_ = true;
  save();
}

bool UserDefault::flush() {
  ensureLoaded();
  return dirty_ ? save() : true;
}

}  // namespace engine
