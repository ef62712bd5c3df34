/*
 * Builds one settings record, own_, by writing each source over the one before it, then attaches
 * the ConfigBase record as the fallback. Reads through get see both layers, while setsOwn looks at
 * own_ alone. Loading and set both end in refresh, which moves the version and recomputes the
 * cached flags, so a new way of changing own_ has to call it too.
 */
#include "core/settings/Config.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/settings/ConfigBase.h"
#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "core/utils/JsonValue.h"

namespace {

using core::Value;
using nlohmann::json;

// Settings keep the numeric keys of their lists as integers.
Value fromJson(const json& j) { return core::valueFromJson(j, core::JsonKeys::WholeNumbers); }

// Merges one settings file into the record; a missing file is no error.
void mergeFile(core::Table& into, const std::string& path, bool required) {
  std::ifstream in(path);
  if (!in) {
    if (required) core::log_error("settings file missing: " + path);
    return;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, so a broken file
  // is logged and the earlier layers stay as they were.
  json j = json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    core::log_error("settings file is not a JSON object: " + path);
    return;
  }
  // Merging is by top-level key: an SvrList in local.json replaces the whole list from config.json
  // instead of adding servers to it.
  for (auto it = j.begin(); it != j.end(); ++it) into.set(it.key(), fromJson(it.value()));
}

// An unset or empty variable leaves the key as the files set it. With asJson false the text is
// stored unparsed, so a value of 123 stays a string.
void mergeEnv(core::Table& into, const char* var, const char* key, bool asJson) {
  const char* v = std::getenv(var);
  if (!v || !*v) return;
  if (!asJson) {
    into.set(key, Value(std::string(v)));
    return;
  }
  json j = json::parse(v, nullptr, false);
  if (j.is_discarded()) {
    core::log_error(std::string("environment value is not JSON: ") + var);  // the value itself is secret
    return;
  }
  into.set(key, fromJson(j));
}

}  // namespace

Config& Config::instance() { return core::Runtime::current().get<Config>(); }

bool Config::isLoaded() { return core::Runtime::current().has<Config>(); }

std::string Config::settingsDir() {
  const char* d = std::getenv("CLIENT_SETTINGS_DIR");
  if (d && *d) return d;
  return std::string(CLIENT_RES_DIR) + "/settings";
}

Config::Config() { loadFrom(settingsDir()); }

void Config::loadFrom(const std::string& dir) {
  // Starting from a new table drops whatever the previous folder or set() had put there.
  own_ = core::Table::make();
  mergeFile(*own_, dir + "/config.json", true);
  mergeFile(*own_, dir + "/local.json", false);
  // A run's own values (the run script's server addresses), when one is named.
  if (const char* run = std::getenv("CLIENT_SETTINGS_FILE"); run && *run) mergeFile(*own_, run, true);
  mergeEnv(*own_, "CLIENT_HTTP_KEY", "HttpKey", false);
  mergeEnv(*own_, "CLIENT_WEB_KEY", "WEB_KEY", true);
  mergeEnv(*own_, "CLIENT_PASSWORD", "PassWord", true);
  // This must come before refresh, whose flags read through the fallback: a build that does not
  // set Debug gets the default true.
  own_->setFallback(ConfigBase::defaults());
  refresh();
}

core::Value Config::get(std::string_view key) const { return own_->get(core::Key(key)); }

// rawget skips the fallback, so a key that has only a default answers false.
bool Config::setsOwn(std::string_view key) const { return !own_->rawget(core::Key(key)).isNil(); }

void Config::set(std::string_view key, core::Value v) {
  own_->set(core::Key(key), std::move(v));
  refresh();
}

bool Config::isSecretKey(std::string_view key) { return key == "HttpKey" || key == "WEB_KEY" || key == "PassWord"; }

void Config::refresh() {
  version_.fetch_add(1, std::memory_order_acq_rel);
  debug_ = flag("Debug");
  profilerEnabled_ = flag("ProfilerEnabled");
  // Builds that carry the iOS unpacking list print nothing on the console.
  core::setReleasePrintSilenced(flag("PassWord"));
}
