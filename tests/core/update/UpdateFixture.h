// A content server with a hot-update tree and a split-package tree, and a
// client whose packaged content is described by the given maps.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UpdateTestHost.h"
#include "tools/contentserver/ContentServer.h"

namespace updatetest {

using tools::contentserver::ContentServer;
using tools::contentserver::Fault;
using tools::contentserver::MapRow;

inline std::string content(const std::string& name, size_t n = 3000) {
  std::string s;
  while (s.size() < n) s += name + ";";
  s.resize(n);
  return s;
}

class UpdateFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_GT(server.start(), 0);
    host.updateUrlValue = server.url("hot/");
    host.downloadUrlValue = server.url("split/");
  }
  void TearDown() override { server.stop(); }

  // The packaged record and client map.
  void packaged(int updataVersion, const std::vector<MapRow>& rows, int exitVersion = 1) {
    writeFile(host.packaged / "version.json",
              nlohmann::json{{"exitVersion", exitVersion}, {"updataVersion", updataVersion}, {"hideVersion", 0}}
                  .dump());
    writeFile(host.packaged / "cfileMap.db", ContentServer::fileMapBytes(rows));
  }
  // A packaged build at version 1 with empty client maps and no rows.
  void packagedWithEmptyMaps() {
    const std::string empty = "local cexitfileMap = {\n}\nreturn cexitfileMap";
    writeFile(host.packaged / "res_common/cexitfileMap", empty);
    writeFile(host.packaged / "res_common/cuifileMap", empty);
    packaged(1, {}, 1);
  }
  // The server's record.
  void serverVersion(int updataVersion, int exitVersion = 1, const std::string& extra = "") {
    nlohmann::json j{{"exitVersion", exitVersion}, {"updataVersion", updataVersion}, {"hideVersion", 0}};
    if (!extra.empty()) j.update(nlohmann::json::parse(extra));
    server.put("hot/version.json", j.dump());
  }
  // A file of the hot-update tree, with its row for the server map.
  MapRow hotFile(const std::string& path, const std::string& bytes) {
    server.put("hot/" + path, bytes);
    return MapRow{path, ContentServer::md5(bytes), static_cast<int64_t>(bytes.size()), 0, 0};
  }
  void serverMap(const std::vector<MapRow>& rows) { server.put("hot/sfileMap.db", ContentServer::fileMapBytes(rows)); }

  HostScope scope;
  TestHost& host = *scope.host;
  ContentServer server;
};

}  // namespace updatetest
