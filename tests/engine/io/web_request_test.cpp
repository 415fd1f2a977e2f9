// Tests of WebRequest against the loopback server.
#include "engine/io/web_request.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/loopback_http_server.h"

namespace engine {
namespace {

using testing::LoopbackHttpServer;

// Polls like the frame does, with a wall-clock cap so a hang fails instead of blocking.
bool PollUntilDone(WebRequest& request, std::chrono::milliseconds cap = std::chrono::seconds(10)) {
  // The steady clock is never set back, so a change of the system time can neither stretch nor cut
  // the cap.
  const auto deadline = std::chrono::steady_clock::now() + cap;
  // The request is asked before the clock is looked at, so one that is already done gives true
  // even with a cap of zero.
  while (!request.IsDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(WebRequest, PostsTheRawBodyAndKeepsTheAnswer) {
  LoopbackHttpServer server;
  server.QueueReplies({LoopbackHttpServer::Answer(200, "pong \xE2\x9C\x93")});
  // A two-byte UTF-8 letter, an ampersand, a space and quotes are bytes that form encoding would
  // rewrite, so the comparison with the received body would show it.
  const std::string body = "name=J\xC3\xB6rg&x=\"a b\"";
  auto request = WebRequest::Post(server.Url("/api/ping"), body);
  // Making the request does not start it, and a request that has not been sent is not done.
  EXPECT_FALSE(request->IsDone());
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));

  EXPECT_EQ(request->ResponseCode(), 200);
  EXPECT_EQ(request->GetResult(), WebRequest::Result::Success);
  EXPECT_EQ(request->DownloadedText(), "pong \xE2\x9C\x93");
  EXPECT_EQ(request->Error(), "");
  // The assert stops the test here if nothing arrived, since indexing an empty list below would be
  // undefined.
  ASSERT_EQ(server.RequestCount(), 1u);
  const auto seen = server.Requests()[0];
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/api/ping");
  EXPECT_EQ(seen.body, body);  // bytes as they are: no form encoding
  EXPECT_FALSE(seen.HasHeader("Content-Type"));
  EXPECT_FALSE(seen.HasHeader("Expect"));
}

TEST(WebRequest, EmptyBodyIsAnEmptyPost) {
  LoopbackHttpServer server;
  auto request = WebRequest::Post(server.Url(), "");
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 200);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "POST");
  EXPECT_EQ(server.Requests()[0].body, "");
}

TEST(WebRequest, ErrorStatusIsAnAnswer) {
  LoopbackHttpServer server;
  server.QueueReplies({LoopbackHttpServer::Fail(500, "broken")});
  auto request = WebRequest::Post(server.Url(), "x");
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 500);
  // A 500 is told apart from a lost connection by its result, while its code and body stay
  // readable like those of a success.
  EXPECT_EQ(request->GetResult(), WebRequest::Result::ProtocolError);
  EXPECT_EQ(request->DownloadedText(), "broken");
}

TEST(WebRequest, NothingListeningGivesCodeZeroWithAnError) {
  auto request = WebRequest::Post("http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/", "x");
  // Five seconds lies below the ten-second cap of the poll, so a stuck request ends by its own
  // timeout and fails the IsTimedOut check, which names the cause better.
  request->SetTimeoutSeconds(5.0);
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(request->GetResult(), WebRequest::Result::ConnectionError);
  EXPECT_FALSE(request->Error().empty());
  EXPECT_FALSE(request->IsTimedOut());
}

TEST(WebRequest, SilentServerTimesOutWithCodeZero) {
  LoopbackHttpServer server;
  server.SetDefaultReply(LoopbackHttpServer::Silent());
  auto request = WebRequest::Post(server.Url(), "x");
  request->SetTimeoutSeconds(0.2);
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_TRUE(request->IsTimedOut());
  EXPECT_FALSE(request->Error().empty());
  // The server did see the request, so the time ran out waiting for the answer and not while
  // connecting.
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST(WebRequest, PollingASilentRequestReturnsAtOnceAndDisposeEndsIt) {
  LoopbackHttpServer server;
  server.SetDefaultReply(LoopbackHttpServer::Silent());
  auto request = WebRequest::Post(server.Url(), "payload");
  request->Send();
  // No sleep between the polls: with a server that stays silent, IsDone has to report false rather
  // than wait for an answer.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(request->IsDone());
  request->Dispose();
  // Disposing counts as done, so a loop such as PollUntilDone ends although no answer came.
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->IsDisposed());
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(request->UploadBody(), "");  // released with the request
}

TEST(WebRequest, UploadCanOutliveDisposeWhenAsked) {
  auto request = WebRequest::Post("http://127.0.0.1:1/", "keep");
  request->SetReleasesUploadOnDispose(false);
  request->Dispose();
  EXPECT_TRUE(request->IsDone());  // never sent, and it will not be now
  // Sending after Dispose must change nothing: the code stays 0 and the kept body is still there
  // until ReleaseUpload.
  request->Send();
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_EQ(request->UploadBody(), "keep");
  request->ReleaseUpload();
  EXPECT_EQ(request->UploadBody(), "");
}

TEST(WebRequest, OnlyHttpAndHttpsAreSent) {
  auto request = WebRequest::Post("file:///etc/hostname", "");
  request->Send();
  ASSERT_TRUE(PollUntilDone(*request));
  EXPECT_EQ(request->ResponseCode(), 0);
  // The path names a file that exists on many Linux systems, so an empty text shows that its
  // contents were not read.
  EXPECT_EQ(request->DownloadedText(), "");
  EXPECT_FALSE(request->Error().empty());
}

}  // namespace
}  // namespace engine
