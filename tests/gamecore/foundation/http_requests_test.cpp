// Tests of HttpRequests against the loopback server.
#include "gamecore/foundation/http_requests.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

using engine::testing::LoopbackHttpServer;
using gamecore::testing::GameTest;

// Adds nothing to the base component; it exists so the tests have something to start coroutines
// on.
class CoroutineHost : public engine::Component {};

// The parameters are taken by value because the routine outlives the statement that starts it. The
// flag is set after the wait, so an exception from the send leaves it false.
engine::Coroutine SendAndMark(std::string url, std::string body,
                              std::shared_ptr<HttpRequestHandle> handle, std::shared_ptr<bool> done) {
  engine::Coroutine send = HttpRequests::Send(std::move(url), std::move(body), std::move(handle));
  co_await send;
  *done = true;
}

engine::Coroutine SendWithRetryAndMark(std::string url, std::shared_ptr<HttpRequestHandle> handle,
                                       int attempts, std::shared_ptr<bool> done) {
  engine::Coroutine send = HttpRequests::SendWithRetry(std::move(url), "", std::move(handle), attempts, 2.5f);
  co_await send;
  *done = true;
}

// One attempt as the retry loop saw it: the request and the unscaled time it appeared.
struct Attempt {
  // Holding the request here keeps it alive after the handle has moved on, so a test can still ask
  // whether it was disposed.
  std::shared_ptr<engine::WebRequest> request;
  double at;
};

class HttpRequestsTest : public GameTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    host_ = engine::GameObject::Create("Host")->AddComponent<CoroutineHost>();
  }

  // Steps frames of dt until done, giving the transfer a moment of wall time per frame, and
  // records each new request the handle holds.
  std::vector<Attempt> RunUntilDone(const std::shared_ptr<bool>& done,
                                    const std::shared_ptr<HttpRequestHandle>& handle, double dt = 0.1) {
    std::vector<Attempt> attempts;
    // A limit in wall time, independent of the stepped clock, so a send that never ends fails the
    // test and does not hang it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A request counts as a new attempt when it differs from the last one noted. As the noted one
    // is kept alive, a new request cannot reuse its address and be missed.
    auto note = [&] {
      if (handle->Request != nullptr && (attempts.empty() || attempts.back().request != handle->Request)) {
        attempts.push_back({handle->Request, engine::Time::UnscaledTime()});
      }
    };
    // StartCoroutine has already run the send up to its first wait, so the first request may be in
    // the handle before any frame is stepped.
    note();
    while (!*done && std::chrono::steady_clock::now() < deadline) {
      StepFrames(1, dt);
      note();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(*done) << "the send did not end";
    return attempts;
  }

  CoroutineHost* host_ = nullptr;
};

TEST_F(HttpRequestsTest, AnsweredRequestIsAskedOnceWhateverTheStatus) {
  LoopbackHttpServer server;
  server.QueueReplies({LoopbackHttpServer::Fail(500, "server trouble")});
  auto handle = std::make_shared<HttpRequestHandle>();
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendAndMark(server.Url("/report"), "caf\xC3\xA9", handle, done));
  RunUntilDone(done, handle);
  // A status of 500 is still an answer. Retries are for requests that got no connection, so a
  // single request must arrive.
  EXPECT_EQ(server.RequestCount(), 1u);
  ASSERT_NE(handle->Request, nullptr);
  EXPECT_TRUE(handle->Request->IsDone());
  EXPECT_EQ(handle->Request->ResponseCode(), 500);
  EXPECT_EQ(handle->Request->DownloadedText(), "server trouble");
  // The body holds a two-byte UTF-8 character and has to reach the server byte for byte.
  EXPECT_EQ(server.Requests()[0].body, "caf\xC3\xA9");
  EXPECT_EQ(server.Requests()[0].method, "POST");
}

TEST_F(HttpRequestsTest, UnreachableServerIsTriedThreeTimesOnUnscaledTimeAlsoWhenPaused) {
  // At time scale 0 a delay on scaled time would never end, and the loop would run into its
  // deadline.
  for (const float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    // No server listens on this port, so the connection fails and there is no status to report,
    // which shows as code 0.
    const std::string url = "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::UnusedPort()) + "/";
    auto handle = std::make_shared<HttpRequestHandle>();
    auto done = std::make_shared<bool>(false);
    host_->StartCoroutine(SendAndMark(url, "x", handle, done));
    const std::vector<Attempt> attempts = RunUntilDone(done, handle);
    ASSERT_EQ(attempts.size(), 3u);
    for (std::size_t i = 1; i < attempts.size(); ++i) {
      const double gap = attempts[i].at - attempts[i - 1].at;
      // The small tolerance absorbs rounding from adding up many frames of 0.1.
      EXPECT_GE(gap, 2.5 - 1e-6);
      EXPECT_LE(gap, 2.5 + 0.35);  // the failure is seen a frame or two after the send
      EXPECT_TRUE(attempts[i - 1].request->IsDisposed());  // released by the next attempt
    }
    EXPECT_EQ(handle->Request, attempts.back().request);
    EXPECT_EQ(handle->Request->ResponseCode(), 0);
    // The last request is left undisposed so that the caller can read its code and error;
    // releasing it is up to the handle's owner.
    EXPECT_FALSE(handle->Request->IsDisposed());
    EXPECT_FALSE(handle->Request->Error().empty());
  }
}

TEST_F(HttpRequestsTest, SilentServerEndsOnceWithCodeZeroAfterTheTimeOut) {
  HttpRequests::SetAttemptTimeoutSeconds(0.2);
  LoopbackHttpServer server;
  server.SetDefaultReply(LoopbackHttpServer::Silent());
  auto handle = std::make_shared<HttpRequestHandle>();
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendAndMark(server.Url(), "once", handle, done));
  const std::vector<Attempt> attempts = RunUntilDone(done, handle, 0.01);
  EXPECT_EQ(attempts.size(), 1u);
  ASSERT_NE(handle->Request, nullptr);
  EXPECT_EQ(handle->Request->ResponseCode(), 0);
  // Code 0 alone looks the same as an unreachable server. The time-out flag tells them apart, and
  // the two are handled differently: a time-out is not retried, since the server may already have
  // received the request.
  EXPECT_TRUE(handle->Request->IsTimedOut());
  // Forty frames of 0.1 make 4 seconds, against a retry delay of 2.5.
  StepFrames(40, 0.1);  // well past the retry delay: nothing more goes out
  EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpRequestsTest, EmptyBodyIsSentAsAnEmptyPost) {
  LoopbackHttpServer server;
  auto handle = std::make_shared<HttpRequestHandle>();
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendAndMark(server.Url(), "", handle, done));
  RunUntilDone(done, handle);
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].body, "");
  // No reply was queued, so this is the server's default answer.
  EXPECT_EQ(handle->Request->ResponseCode(), 200);
}

TEST_F(HttpRequestsTest, ZeroAttemptsEndsAtOnceAndLeavesTheHandle) {
  auto handle = std::make_shared<HttpRequestHandle>();
  auto previous = engine::WebRequest::Post("http://127.0.0.1:1/", "");
  handle->Request = previous;
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendWithRetryAndMark("http://127.0.0.1:1/", handle, 0, done));
  // No frame has been stepped: with zero attempts the send ends inside StartCoroutine.
  EXPECT_TRUE(*done);
  // The handle's old request is released when a new attempt starts, so without an attempt it must
  // stay as it was.
  EXPECT_EQ(handle->Request, previous);
  EXPECT_FALSE(previous->IsDisposed());
}

TEST_F(HttpRequestsTest, SecondSendReleasesTheFirstSendsLastRequest) {
  LoopbackHttpServer server;
  auto handle = std::make_shared<HttpRequestHandle>();
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendAndMark(server.Url("/one"), "1", handle, done));
  RunUntilDone(done, handle);
  // A copy of the pointer, needed because the next send replaces the one in the handle.
  const auto first = handle->Request;
  ASSERT_NE(first, nullptr);
  *done = false;
  host_->StartCoroutine(SendAndMark(server.Url("/two"), "2", handle, done));
  // Checked before any frame is stepped: the second send releases the old request in its first
  // synchronous part. A handle reused this way does not leave earlier requests open.
  EXPECT_TRUE(first->IsDisposed());
  EXPECT_NE(handle->Request, first);
  RunUntilDone(done, handle);
  EXPECT_EQ(handle->Request->ResponseCode(), 200);
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(HttpRequestsTest, NullHandleFailsOnTheFirstAttempt) {
  ExpectLog(engine::LogType::Exception, "was given no handle");
  auto done = std::make_shared<bool>(false);
  host_->StartCoroutine(SendAndMark("http://127.0.0.1:1/", "", nullptr, done));
  StepFrames(1);
  // The exception ends the outer routine at its wait, so the line that sets the flag is not
  // reached.
  EXPECT_FALSE(*done);
}

TEST(HttpRequestHandle, DisposeClearsAndDisposeRequestKeeps) {
  HttpRequestHandle handle;
  handle.Dispose();  // nothing held: nothing happens
  auto request = engine::WebRequest::Post("http://127.0.0.1:1/", "body");
  handle.Request = request;
  handle.DisposeRequest();
  // DisposeRequest releases the request's resources but leaves the pointer, so the handle still
  // shows which request it held.
  EXPECT_EQ(handle.Request, request);
  EXPECT_TRUE(request->IsDisposed());
  EXPECT_EQ(request->UploadBody(), "");

  auto kept = engine::WebRequest::Post("http://127.0.0.1:1/", "body");
  // With this set to false, disposing the request would leave its body in place.
  kept->SetReleasesUploadOnDispose(false);
  handle.Request = kept;
  handle.Dispose();
  EXPECT_EQ(handle.Request, nullptr);
  EXPECT_TRUE(kept->IsDisposed());
  EXPECT_EQ(kept->UploadBody(), "");  // released by the handle, since the request would not
}

}  // namespace
}  // namespace gamecore
