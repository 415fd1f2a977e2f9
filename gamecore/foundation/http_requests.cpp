// HTTP requests with retry.
#include "gamecore/foundation/http_requests.h"

#include "engine/core/object.h"
#include "engine/coro/waits.h"

namespace gamecore {
namespace {
// Sends a POST and repeats it while no answer comes, publishing each attempt's request through the
// caller's handle. Send passes the defaults to SendWithRetry, which releases the previous request,
// creates a new one with the shared time-out, then waits until it is done. An HTTP answer or a
// time-out ends the loop early.
double& TimeoutSlot() {
  static double seconds = HttpRequests::kDefaultAttemptTimeoutSeconds;
  return seconds;
}
}  // namespace

void HttpRequestHandle::Dispose() {
  if (Request == nullptr) return;
  // Skipped when the request releases its upload itself, so the upload is not released twice.
  if (!Request->ReleasesUploadOnDispose()) Request->ReleaseUpload();
  Request->Dispose();
  Request.reset();
}

void HttpRequestHandle::DisposeRequest() {
  if (Request == nullptr) return;
  Request->ReleaseUpload();
  Request->Dispose();
}

double HttpRequests::AttemptTimeoutSeconds() { return TimeoutSlot(); }

void HttpRequests::SetAttemptTimeoutSeconds(double seconds) {
  // Zero, negative and NaN values all become 0, which means no limit.
  TimeoutSlot() = seconds > 0.0 ? seconds : 0.0;
}

void HttpRequests::Reset() { TimeoutSlot() = kDefaultAttemptTimeoutSeconds; }

std::shared_ptr<engine::WebRequest> HttpRequests::CreatePost(const std::string& url,
                                                             const std::string& body) {
  auto request = engine::WebRequest::Post(url, body);
  request->SetTimeoutSeconds(AttemptTimeoutSeconds());
  return request;
}

engine::Coroutine HttpRequests::Send(std::string url, std::string body,
                                     std::shared_ptr<HttpRequestHandle> handle) {
  engine::Coroutine send = SendWithRetry(std::move(url), std::move(body), std::move(handle),
                                         kDefaultMaximumAttempts, kDefaultRetryDelaySeconds);
  co_await send;
}

engine::Coroutine HttpRequests::SendWithRetry(std::string url, std::string body,
                                              std::shared_ptr<HttpRequestHandle> handle,
                                              int maximumAttempts, float delaySeconds) {
  // With maximumAttempts of 0 or less the body never runs, and the handle keeps whatever it held.
  for (int attempt = 0; attempt < maximumAttempts; ++attempt) {
    // The pause comes only between attempts: 3 attempts 2.5 s apart wait 5 s in total, and none
    // follows the last failure.
    if (attempt > 0) {
      auto pause = engine::WaitForSecondsRealtime(delaySeconds);
      co_await pause;
    }
    if (handle == nullptr) {
      throw engine::MissingReferenceError("HttpRequests::SendWithRetry was given no handle.");
    }
    // Releases the preceding attempt's request, or one left from an earlier send, before the
    // handle takes the new one.
    handle->Dispose();
    std::shared_ptr<engine::WebRequest> request = CreatePost(url, body);
    handle->Request = request;
    request->Send();
    // Captures the shared pointer by value, so the wait keeps watching this request even if the
    // handle's Request is cleared meanwhile.
    auto isDone = [request] { return request->IsDone(); };
    auto done = engine::WaitUntil(isDone);
    co_await done;
    // Any status counts as an answer, so a 500 ends the loop just as a 200 does.
    if (request->ResponseCode() > 0) co_return;
    if (request->IsTimedOut()) co_return;
  }
}

}  // namespace gamecore
