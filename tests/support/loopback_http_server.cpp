// The loopback HTTP server over cpp-httplib.
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <cctype>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace engine::testing {

// Serves scripted HTTP replies to a client under test on 127.0.0.1. The constructor binds a port,
// runs the listen loop on its own thread and routes GET and POST requests to one handler, which
// copies the request and asks Decide for a Reply. Decide records the request and picks the
// installed handler, the next queued reply or the default, in that order. One mutex guards this
// script, the record and the release flag that parked silent requests wait on, so the destructor
// sets that flag before it stops the server and joins.
LoopbackHttpServer::Reply LoopbackHttpServer::Answer(int status, std::string body) {
  return Reply{Reply::Kind::Answer, status, std::move(body)};
}
LoopbackHttpServer::Reply LoopbackHttpServer::Fail(int status, std::string body) {
  return Reply{Reply::Kind::Answer, status, std::move(body)};
}
LoopbackHttpServer::Reply LoopbackHttpServer::Silent() { return Reply{Reply::Kind::Silent, 0, {}}; }

// HTTP header names ignore case, while the multimap compares its keys exactly, so this walks the
// entries instead of using find. "content-type" thus matches "Content-Type".
bool LoopbackHttpServer::Request::HasHeader(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (key.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < key.size(); ++i) {
      // std::tolower is undefined for negative values, which a plain char above 0x7F can be, hence
      // the casts.
      if (std::tolower(static_cast<unsigned char>(key[i])) !=
          std::tolower(static_cast<unsigned char>(name[i]))) {
        same = false;
        break;
      }
    }
    if (same) return true;
  }
  return false;
}

LoopbackHttpServer::LoopbackHttpServer() : server_(std::make_unique<httplib::Server>()) {
  auto handle = [this](const httplib::Request& in, httplib::Response& out) {
    Request request;
    request.method = in.method;
    request.path = in.path;
    request.body = in.body;
    for (const auto& [key, value] : in.headers) request.headers.emplace(key, value);
    const Reply reply = Decide(request);
    if (reply.kind == Reply::Kind::Silent) {
      std::unique_lock lock(mutex_);
      // Blocks the server thread that carries this request. The flag is never cleared again, so
      // once ReleaseSilent has run, later silent replies return an empty 200 at once.
      released_.wait(lock, [this] { return releaseSilent_; });
      out.status = 200;
      return;
    }
    out.status = reply.status;
    out.set_content(reply.body, "text/plain");
  };
  server_->Post(".*", handle);
  server_->Get(".*", handle);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the loopback server could not bind 127.0.0.1");
  // The socket already listens after the bind, so requests queue up until the loop runs.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() only acts on a running loop, so wait until it runs.
  for (int i = 0; !server_->is_running(); ++i) {
    if (i == 5000) throw std::runtime_error("the loopback server did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LoopbackHttpServer::~LoopbackHttpServer() {
  // Must come first: a handler still parked in the wait would keep the listen loop from ending,
  // and the join below would hang.
  ReleaseSilent();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::QueueReplies(std::vector<Reply> replies) {
  std::lock_guard lock(mutex_);
  for (auto& r : replies) queue_.push_back(std::move(r));
}

void LoopbackHttpServer::SetDefaultReply(Reply reply) {
  std::lock_guard lock(mutex_);
  defaultReply_ = std::move(reply);
}

void LoopbackHttpServer::SetHandler(std::function<Reply(const Request&)> handler) {
  std::lock_guard lock(mutex_);
  handler_ = std::move(handler);
}

// With replies A and B queued, the third request gets the default. A handler leaves the queue
// untouched, and it is copied and called outside the lock so that it may call Requests() or
// SetHandler without deadlocking on the mutex.
LoopbackHttpServer::Reply LoopbackHttpServer::Decide(const Request& request) {
  std::function<Reply(const Request&)> handler;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    if (!handler_) {
      if (queue_.empty()) return defaultReply_;
      Reply reply = std::move(queue_.front());
      queue_.pop_front();
      return reply;
    }
    handler = handler_;
  }
  return handler(request);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::size_t LoopbackHttpServer::RequestCount() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

void LoopbackHttpServer::ReleaseSilent() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a waiter cannot miss the change between testing the flag and
    // going to sleep.
    releaseSilent_ = true;
  }
  released_.notify_all();
}

int LoopbackHttpServer::UnusedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("no socket for a free port");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then writes the chosen port back into address, in
  // network byte order.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("no free port on 127.0.0.1");
  }
  ::close(fd);
  return ntohs(address.sin_port);
}

}  // namespace engine::testing
