/*
 * Makes the default settings table on first request and keeps it in a function-local static that
 * later requests share. Two of its values, DownloadPath and ReleasePath, are built from the
 * writable path, which is held in a second static. Changing that path therefore drops the cached
 * table, and the next defaults() call makes a new one.
 */
#include "core/settings/ConfigBase.h"

namespace {

using core::Value;

// The path is "." until setWritablePath is called, which makes DownloadPath "./download/".
std::string& writable() {
  static std::string path = ".";
  return path;
}

Value size(int w, int h) { return Value::table({{"width", w}, {"height", h}}); }

// The group value 1 matches the gid of the one row in SvrGroupList below.
Value server(int sid, const char* name, const char* ip, int port) {
  return Value::table({{"sid", sid},
                       {"name", name},
                       {"ip", ip},
                       {"port", port},
                       {"state", 1},
                       {"recommend", false},
                       {"group", 1},
                       {"update", false},
                       {"updateurl", ""}});
}

std::shared_ptr<core::Table> makeDefaults() {
  auto t = std::make_shared<core::Table>();
  auto set = [&](const char* k, Value v) { t->set(k, std::move(v)); };
  set("MajorVersion", 0);
  set("MidVersion", 9);
  set("MinorVersion", 0);
  set("glViewName", "Varnoleth");
  set("glViewSize", size(1280, 720));
  set("designSize", size(1280, 720));
  set("resolutionPolicy", "FIXED_WIDTH");
  set("FPS", 6000);
  set("Debug", true);
  set("NoAutoRelogin", false);
  set("IsBanshu", false);
  set("IsGuideTest", false);
  set("IsGuideNil", true);
  set("channel", "1");
  set("ChatVoiceServer", "127.0.0.1:8090");
  set("WebUrl", "http://127.0.0.1:8080/");
  set("ServerWebUrl", "http://127.0.0.1:8081/");
  set("SdkWebUrl", "http://127.0.0.1:8082/");
  set("UpdateURL", "");
  set("IsUpdate", false);
  set("IsWebUpdate", false);
  set("IsServerUpdate", false);
  set("IsWebServer", false);
  set("IsSdkLogin", false);
  set("IsExt", false);
  set("IsExtUpdate", false);
  set("IsPrivate", false);
  set("PlatformName", "");
  set("Platform", 0);
  set("os", "");
  set("ServerURL", "");
  Value svr = Value::table();
  // The key is the integer server id, the same form Config gives to whole-number keys read from
  // JSON, so a lookup by id works on either source.
  svr.set(1, server(1, "本地服", "127.0.0.1", 20000));
  set("SvrList", svr);
  Value groups = Value::table();
  groups.set(1, Value::table({{"gid", 1}, {"name", "测试服"}}));
  set("SvrGroupList", groups);
  set("SId", 0);
  set("ConnectTimeout", 10);
  set("ReadTimeout", 30);
  set("CheckVersion", false);
  set("ResourceMapFile", "filemap.json");
  set("FileRootPath", "");
  set("DownloadPath", writable() + "/download/");
  set("ReleasePath", writable() + "/release/");
  set("ChannelId", 0);
  set("ChannelName", "");
  set("PushAppId", "");
  set("StatisAppId", "");
  set("StatisAppKey", "");
  set("UseUserSDK", false);
  set("ReportURL", "");
  set("ReportKey", "");
  // HttpKey is a secret: it comes from the local settings or the environment
  // (see Config), never from a shipped file.
  return t;
}

std::shared_ptr<const core::Table>& cached() {
  static std::shared_ptr<const core::Table> d;
  return d;
}

}  // namespace

// Callers share the cached table through a pointer to const. One who still holds it after
// setWritablePath keeps the old table alive, with its old folders.
std::shared_ptr<const core::Table> ConfigBase::defaults() {
  if (!cached()) cached() = makeDefaults();
  return cached();
}

Value ConfigBase::get(std::string_view key) { return defaults()->rawget(core::Key(key)); }

// Call this before Config loads: a Config that is already loaded took its fallback from the
// earlier table and does not pick up the new folders until loadFrom runs again.
void ConfigBase::setWritablePath(std::string path) {
  writable() = std::move(path);
  cached() = nullptr;  // the folders made from it are made again
}
const std::string& ConfigBase::writablePath() { return writable(); }
