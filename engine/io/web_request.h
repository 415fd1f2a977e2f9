// Web requests over libcurl: a POST with a raw body, the answer collected in memory, and
// completion polled by the frame (IsDone never blocks). Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class WebRequest {
 public:
  enum class Result {
    InProgress,
    Success,          // an HTTP answer with a status below 400
    ConnectionError,  // no HTTP answer: unreachable, refused, name lookup, aborted, timed out
    ProtocolError,    // an HTTP answer with status 400 or above
  };

  // A POST of body as raw bytes (no form encoding, no content type) whose answer is kept in
  // memory. Nothing is sent before Send.
  static std::shared_ptr<WebRequest> Post(std::string url, std::string body);

  // A file of trusted certificate authorities for https (empty: the system's). Read by every
  // request when it is sent.
  static void SetCertificateAuthorityFile(std::string path);
  static const std::string& CertificateAuthorityFile();
  static void Reset();

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // Seconds the whole transfer may take before it is abandoned; 0 (the default) waits forever.
  // Set before Send.
  void SetTimeoutSeconds(double seconds);
  double TimeoutSeconds() const { return timeoutSeconds_; }

  // Starts the transfer; a second call does nothing. A failure to start completes the request
  // at once as a connection error.
  void Send();
  // Moves the transfer on without waiting and reports whether it has completed.
  bool IsDone();

  const std::string& Url() const { return url_; }
  const std::string& Method() const { return method_; }
  // The HTTP status of the answer; 0 while running and when no HTTP answer came.
  long ResponseCode() const { return responseCode_; }
  Result GetResult() const { return result_; }
  // Why the transfer failed; empty on an answer.
  const std::string& Error() const { return error_; }
  const std::string& DownloadedText() const { return downloaded_; }
  // The request went out and no answer came within the time-out.
  bool IsTimedOut() const { return timedOut_; }

  // The upload part (the raw body). Released with the request unless told otherwise.
  const std::string& UploadBody() const { return body_; }
  bool ReleasesUploadOnDispose() const { return releasesUploadOnDispose_; }
  void SetReleasesUploadOnDispose(bool releases) { releasesUploadOnDispose_ = releases; }
  void ReleaseUpload();
  // Aborts a running transfer and frees the transfer's resources; the outcome read so far
  // stays readable. A request not yet done is done from now on, without an answer.
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  struct Transfer;
  WebRequest(std::string url, std::string body);
  void Complete(int curlCode);

  std::string url_;
  std::string method_ = "POST";
  std::string body_;
  std::string downloaded_;
  std::string error_;
  long responseCode_ = 0;
  double timeoutSeconds_ = 0.0;
  Result result_ = Result::InProgress;
  bool sent_ = false;
  bool done_ = false;
  bool timedOut_ = false;
  bool disposed_ = false;
  bool releasesUploadOnDispose_ = true;
  std::unique_ptr<Transfer> transfer_;  // the curl handles while the transfer runs
};

}  // namespace engine
