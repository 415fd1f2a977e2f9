// A loopback HTTP server for tests: listens on 127.0.0.1 on a free port and answers, fails or
// stays silent per request, recording every request it saw.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace engine::testing {

class LoopbackHttpServer {
 public:
  struct Reply {
    enum class Kind { Answer, Silent };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string body;
  };
  // An HTTP answer with status and body.
  static Reply Answer(int status = 200, std::string body = {});
  // A failure answer (an HTTP error status).
  static Reply Fail(int status = 500, std::string body = {});
  // Accepts the request and never answers (until the server stops or ReleaseSilent).
  static Reply Silent();

  struct Request {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;
    bool HasHeader(const std::string& name) const;
  };

  // Starts listening at once.
  LoopbackHttpServer();
  // Releases silent requests, stops and joins.
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" followed by path.
  std::string Url(const std::string& path = "/") const;

  // Replies used in turn, one per request; after them the default reply (200, empty body).
  void QueueReplies(std::vector<Reply> replies);
  void SetDefaultReply(Reply reply);
  // Decides per request instead of the queue (runs on the server's threads).
  void SetHandler(std::function<Reply(const Request&)> handler);

  std::vector<Request> Requests() const;
  std::size_t RequestCount() const;
  // Lets every silent request end (with an empty 200 answer the client may no longer read).
  void ReleaseSilent();

  // A port on 127.0.0.1 that nothing listens on (bound, then closed again).
  static int UnusedPort();

 private:
  Reply Decide(const Request& request);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  std::deque<Reply> queue_;
  Reply defaultReply_;
  std::function<Reply(const Request&)> handler_;
  std::vector<Request> requests_;
  bool releaseSilent_ = false;
};

}  // namespace engine::testing
