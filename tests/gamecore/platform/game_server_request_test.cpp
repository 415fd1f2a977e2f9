// Game-server requests over TLS: a server with a test-made certificate is refused until its
// authority is trusted, then answers.
#include "gamecore/platform/game_server_request.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/game_object.h"
#include "engine/io/web_request.h"
#include "gamecore/platform/game_server_address.h"
#include "tests/gamecore/platform/online_test_support.h"
#include "tools/game_server/game_server.h"

namespace gamecore {
namespace {

using GameServerRequestTest = engine::testing::RuntimeTest;

TEST_F(GameServerRequestTest, TlsIsRefusedWithoutTheAuthorityAndServedWithIt) {
  const std::string folder = harness().DataFolder().string();
  const std::string cert = folder + "/cert.pem";
  const std::string key = folder + "/key.pem";
  const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                              "-addext subjectAltName=IP:127.0.0.1 -keyout '" + key + "' -out '" + cert +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "openssl could not make a certificate";

  tools::GameServer::Options options;
  options.dbPath = folder + "/tls.db";
  options.certFile = cert;
  options.keyFile = key;
  tools::GameServer server(options);
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  GameServerAddress::SetBase("https://127.0.0.1:" + std::to_string(server.Port()));

  auto* host = engine::GameObject::Create("host")->AddComponent<engine::testing::ProbeComponent>();
  auto post = [&] {
    auto answer = std::make_shared<GameServerAnswer>();
    auto running = host->StartCoroutine(
        GameServerRequest::Post("/playtime/report", R"({"seconds":1,"playFabId":"p"})", answer));
    EXPECT_TRUE(testing::StepWhileTransferring(harness(), [running] { return !running.IsRunning(); }));
    return answer->code;
  };
  EXPECT_EQ(post(), 0);  // an unknown authority: no answer, after the retries
  engine::WebRequest::SetCertificateAuthorityFile(cert);
  EXPECT_EQ(post(), 200);
  server.Stop();
}

}  // namespace
}  // namespace gamecore

namespace gamecore {
namespace {

// Without a base address nothing is tried: the answer-less request ends in its first step, with
// no warning (there is no address to be insecure about).
TEST_F(GameServerRequestTest, AnEmptyBaseAnswersNothingAtOnce) {
  GameServerAddress::SetBase("");
  auto* host = engine::GameObject::Create("host")->AddComponent<engine::testing::ProbeComponent>();
  auto answer = std::make_shared<GameServerAnswer>();
  answer->code = 200;
  auto running = host->StartCoroutine(GameServerRequest::Post("/playtime/report", "{}", answer));
  EXPECT_FALSE(running.IsRunning());
  EXPECT_EQ(answer->code, 0);
  EXPECT_EQ(harness().CountLogs(engine::LogType::Warning, "GameServerAddress"), 0);
}

}  // namespace
}  // namespace gamecore
