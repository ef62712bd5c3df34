// The build settings of this build. A key read from Config gives the build's
// value when it sets one, else the ConfigBase default, else nil (which reads
// as false in every test). Settings are fixed for the run; the one exception
// is UpdateURL, which the web client rewrites.
//
// Sources, later ones winning:
//   - the defaults of ConfigBase;
//   - <settings dir>/config.json: this build's values (shipped);
//   - <settings dir>/local.json: values of this machine, never checked in;
//     the secrets (HttpKey, WEB_KEY, PassWord) belong here;
//   - $CLIENT_SETTINGS_FILE, when set: one run's values (tools/run.sh writes
//     the addresses of the stand-in servers it started there);
//   - the environment: CLIENT_HTTP_KEY, CLIENT_WEB_KEY (a JSON value),
//     CLIENT_PASSWORD (a JSON list).
// The settings dir is $CLIENT_SETTINGS_DIR, else res/settings. JSON objects
// become tables; keys that are whole numbers ("1") become integer keys, so
// SvrList is keyed by server id. Secret values are never written to the log.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Value.h"

class Config {
 public:
  // This run's settings, loaded on first use. They live in the runtime
  // object, so a restart reads them again.
  static Config& instance();
  // Whether this run has loaded its settings yet.
  static bool isLoaded();
  static std::string settingsDir();

  Config();  // loads from settingsDir()

  // Reads the settings again from another folder (tests, tools).
  void loadFrom(const std::string& dir);

  core::Value get(std::string_view key) const;
  bool flag(std::string_view key) const { return get(key).truthy(); }
  // Text of a setting ("" when absent; numbers as text).
  std::string text(std::string_view key) const { return get(key).toText(); }
  int64_t integer(std::string_view key, int64_t fallback = 0) const { return get(key).asInt(fallback); }
  double number(std::string_view key, double fallback = 0) const { return get(key).asNumber(fallback); }
  // Whether this build's record sets the key itself.
  bool setsOwn(std::string_view key) const;

  // Changes one value (the web client's UpdateURL rewrite; tests). nil makes
  // the key read the default again.
  void set(std::string_view key, core::Value v);

  // Debug and ProfilerEnabled; the bus reads them again only when the
  // settings version moved.
  bool debug() const { return debug_; }
  bool profiling() const { return debug_ && profilerEnabled_; }
  // Moves whenever any settings are loaded or changed (never 0). Inline: the
  // bus reads it on every dispatch.
  static uint64_t version() { return version_.load(std::memory_order_acquire); }

  static bool isSecretKey(std::string_view key);

 private:
  void refresh();

  static inline std::atomic<uint64_t> version_{1};

  core::TableRef own_;
  bool debug_ = false;
  bool profilerEnabled_ = false;
};
