// Web requests over libcurl's multi interface: one multi handle per request, so polling one
// request never waits on another.
#include "engine/io/web_request.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// If initialisation throws, call_once leaves the flag unset and the next request tries again.
void EnsureCurlInitialised() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw std::runtime_error("libcurl could not be initialised");
    }
  });
}

// libcurl takes any return value other than the number of bytes offered as a write error and
// aborts the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

// Owns everything libcurl needs for one request. It lives on the heap because libcurl keeps a
// pointer to errorText, whose address must survive moving the owning pointer.
struct WebRequest::Transfer {
  CURLM* multi = nullptr;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The easy handle has to leave the multi handle before either is cleaned up. The header list
    // goes last, since libcurl uses it without copying. The null checks cover a Send that could
    // create only one of the handles.
    if (multi != nullptr && easy != nullptr) curl_multi_remove_handle(multi, easy);
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (multi != nullptr) curl_multi_cleanup(multi);
    if (headers != nullptr) curl_slist_free_all(headers);
  }
};

namespace {
// One setting for all requests, read in Send; a later change does not reach a transfer already
// started. Empty leaves libcurl's default in place.
std::string& CaFileSlot() {
  static std::string path;
  return path;
}
}  // namespace

void WebRequest::SetCertificateAuthorityFile(std::string path) { CaFileSlot() = std::move(path); }

const std::string& WebRequest::CertificateAuthorityFile() { return CaFileSlot(); }

void WebRequest::Reset() { CaFileSlot().clear(); }

// Only builds the request; nothing goes out until Send.
std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
  return std::shared_ptr<WebRequest>(new WebRequest(std::move(url), std::move(body)));
}

WebRequest::WebRequest(std::string url, std::string body)
    : url_(std::move(url)), body_(std::move(body)) {}

WebRequest::~WebRequest() = default;

void WebRequest::SetTimeoutSeconds(double seconds) {
  // Zero stands for no limit, and negative, infinite and NaN values become zero too. Send reads
  // the value, so it must be set before that.
  timeoutSeconds_ = (std::isfinite(seconds) && seconds > 0.0) ? seconds : 0.0;
}

void WebRequest::Send() {
  if (sent_ || disposed_) return;
  sent_ = true;
  EnsureCurlInitialised();

  auto transfer = std::make_unique<Transfer>();
  transfer->easy = curl_easy_init();
  transfer->multi = curl_multi_init();
  if (transfer->easy == nullptr || transfer->multi == nullptr) {
    // Handed over first so that Complete frees whichever handle was created. The error text is set
    // beforehand because Complete only fills an empty one.
    transfer_ = std::move(transfer);
    error_ = "could not create the transfer";
    Complete(CURLE_FAILED_INIT);
    return;
  }
  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for timeouts, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_POST, 1L);
  // The size must be set before the copy: libcurl then copies exactly that many bytes, instead of
  // stopping at the first zero byte.
  curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  // Copied, so the upload part can be released while the transfer runs.
  curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body_.data());
  // The body goes as it is: no form content type, and no 100-continue round trip.
  transfer->headers = curl_slist_append(transfer->headers, "Content-Type:");
  transfer->headers = curl_slist_append(transfer->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  // libcurl writes straight into this member, so the request must stay at its address while the
  // transfer runs.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &downloaded_);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!CertificateAuthorityFile().empty()) {
    curl_easy_setopt(easy, CURLOPT_CAINFO, CertificateAuthorityFile().c_str());
  }
  if (timeoutSeconds_ > 0.0) {
    // Rounded up because libcurl reads 0 as no timeout: 0.0004 s is 0.4 ms and becomes 1.
    const long ms = static_cast<long>(std::ceil(timeoutSeconds_ * 1000.0));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
  }
  curl_multi_add_handle(transfer->multi, easy);
  transfer_ = std::move(transfer);
  // Starts the transfer now instead of at the caller's first poll; it may even finish here.
  IsDone();
}

// Does the work as well as reporting it: the transfer advances only when this is called, and a
// call does not wait for the network. Before Send there is no transfer and the answer is false.
bool WebRequest::IsDone() {
  if (done_ || transfer_ == nullptr) return done_;
  int running = 0;
  if (curl_multi_perform(transfer_->multi, &running) != CURLM_OK) {
    error_ = "the transfer failed";
    Complete(CURLE_FAILED_INIT);
    return true;
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(transfer_->multi, &queued)) {
    if (message->msg == CURLMSG_DONE) {
      Complete(message->data.result);
      // Complete has destroyed the multi handle, and message with it, so the loop must not read
      // another one.
      break;
    }
  }
  return done_;
}

// Everything wanted from the handle is read before transfer_ is reset at the end, after which
// IsDone returns at once.
void WebRequest::Complete(int curlCode) {
  done_ = true;
  const auto code = static_cast<CURLcode>(curlCode);
  if (transfer_ != nullptr && transfer_->easy != nullptr) {
    long status = 0;
    curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode_ = status;
    if (code == CURLE_OPERATION_TIMEDOUT) {
      // Only a request that actually went out counts as timed out; one that never got a
      // connection is a plain connection failure.
      long sent = 0;
      curl_easy_getinfo(transfer_->easy, CURLINFO_REQUEST_SIZE, &sent);
      timedOut_ = sent > 0;
    }
    if (code != CURLE_OK && error_.empty()) {
      // The buffer holds libcurl's detailed text when there is one; otherwise the code's general
      // description is used.
      error_ = transfer_->errorText[0] != '\0' ? transfer_->errorText : curl_easy_strerror(code);
    }
  }
  // A request that timed out ends without an answer, even when a status line had arrived.
  if (timedOut_) responseCode_ = 0;
  if (responseCode_ == 0) {
    result_ = Result::ConnectionError;
    if (error_.empty()) error_ = "no answer";
  } else {
    // Redirects are not followed, so 302 counts as Success just as 204 does, while 404 and 500
    // give ProtocolError.
    result_ = responseCode_ >= 400 ? Result::ProtocolError : Result::Success;
  }
  transfer_.reset();
}

// After Send this does not disturb the transfer, which has its own copy; before Send it would
// leave an empty body to post.
void WebRequest::ReleaseUpload() {
  body_.clear();
  body_.shrink_to_fit();
}

void WebRequest::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // A request disposed before its answer (or before it was sent) ends without one.
  if (!done_) {
    done_ = true;
    result_ = Result::ConnectionError;
    responseCode_ = 0;
    if (error_.empty()) error_ = "Request aborted";
  }
  // Destroying the handles aborts a running transfer. A request that had already finished keeps
  // its result and response code.
  transfer_.reset();
  if (releasesUploadOnDispose_) ReleaseUpload();
}

}  // namespace engine
