// The game's one way to talk HTTP to its server: a POST of a text as raw UTF-8 bytes, run as a
// coroutine that tries again while no answer arrives. The caller owns the handle and reads the
// last request from it once the coroutine has ended:
//   - its response code is above 0 exactly when an HTTP answer came (4xx and 5xx included);
//   - 0 means no attempt got an answer; the error text and the downloaded body stay readable.
//
// Attempts without an answer are repeated after a wait of unscaled time (a paused game does not
// hold it): 3 attempts 2.5 s apart by default. Each attempt has a time-out (60 s unless set);
// an attempt that went out and timed out ends the send with code 0 and is not repeated, since
// the server may already have acted on it. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/coro/coroutine.h"
#include "engine/io/web_request.h"

namespace gamecore {

class HttpRequestHandle {
 public:
  // The request of the latest attempt; after the send it holds the last one, completed.
  std::shared_ptr<engine::WebRequest> Request;

  // Releases the request (and its upload part when the request would not) and clears Request.
  void Dispose();
  // Releases the upload part and the request; Request keeps the released object.
  void DisposeRequest();
};

class HttpRequests {
 public:
  static constexpr int kDefaultMaximumAttempts = 3;
  static constexpr float kDefaultRetryDelaySeconds = 2.5f;
  static constexpr double kDefaultAttemptTimeoutSeconds = 60.0;

  // A POST of body as raw UTF-8 bytes, answer kept in memory, with the attempt time-out.
  static std::shared_ptr<engine::WebRequest> CreatePost(const std::string& url, const std::string& body);
  // SendWithRetry with the defaults. Await it from a coroutine, then read handle->Request.
  static engine::Coroutine Send(std::string url, std::string body,
                                std::shared_ptr<HttpRequestHandle> handle);
  // A null handle fails (MissingReferenceError) on the first attempt.
  static engine::Coroutine SendWithRetry(std::string url, std::string body,
                                         std::shared_ptr<HttpRequestHandle> handle,
                                         int maximumAttempts, float delaySeconds);

  // Seconds one attempt may take (0: no limit).
  static double AttemptTimeoutSeconds();
  static void SetAttemptTimeoutSeconds(double seconds);

  static void Reset();
};

}  // namespace gamecore
