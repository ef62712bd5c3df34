// The two version records of the content update: the local one (what is
// installed: "version.json" in the package folder, else the packaged copy) and
// the server's (the answer of the version request, held for the process).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/update/model/VersionRecord.h"

namespace core::update {

class VersionData {
 public:
  static VersionData& instance();

  void loadVersion();
  // Writes the local record; false (reported as an error) when it could not.
  bool saveVersion();
  // The local record, loaded first; nullptr when none could be loaded.
  const nlohmann::json* getVersionInfo();
  bool saveUpdateVersion();
  bool saveExtVersion();
  const nlohmann::json* getServerVersionInfo() const { return server_ ? &*server_ : nullptr; }
  void setServerVersionInfo(nlohmann::json record) { server_ = std::move(record); }
  std::string getVersionPath() const { return "version.json"; }
  bool checkIsNewest();
  bool checkExitIsNewest();
  bool getIsShowNotice();

  // The login screen's version label: showVersion, local updataVersion, ".",
  // local updataVersion2.
  std::string versionLabel();
  // The split-package downloader's speed in bytes per second (speed KB/s, 150 by default).
  int64_t downloadSpeed() const;
  // A number of a record (fallback when absent or not a number).
  static double number(const nlohmann::json* record, const char* key, double fallback = 0);

  std::string packageFolder() const;

 private:
  std::optional<nlohmann::json> local_;
  std::optional<nlohmann::json> server_;
  bool noticeShown_ = false;
};

}  // namespace core::update
