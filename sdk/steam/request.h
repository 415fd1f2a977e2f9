// An asynchronous request of the Steam stand-in: it completes in a later dispatch
// (Client::RunCallbacks) with a result, with none (the request found nothing or failed), or
// with an error that reading the result raises.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace steam {

class RequestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the stand-in ends a kind of request.
enum class RequestOutcome { Succeed, Fail, Error };

template <class T>
class Request {
 public:
  struct State {
    bool completed = false;
    std::optional<T> result;
    std::optional<std::string> error;
  };

  Request() = default;
  explicit Request(std::shared_ptr<State> state) : state_(std::move(state)) {}

  // False for a request that was never made.
  bool IsValid() const { return state_ != nullptr; }
  bool IsCompleted() const { return state_ != nullptr && state_->completed; }
  // The completed request's result; none when it found nothing or has not completed.
  // Throws RequestError when the request ended in an error.
  std::optional<T> Result() const {
    if (state_ == nullptr || !state_->completed) return std::nullopt;
    if (state_->error) throw RequestError(*state_->error);
    return state_->result;
  }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace steam
