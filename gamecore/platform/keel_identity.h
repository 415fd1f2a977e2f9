// The launcher identity: initialises the launcher library once at start-up and answers the
// user id and name the account client puts into its requests. Not a platform back-end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace gamecore {

class KeelIdentity : public engine::Component {
 public:
  // The component that started last (absent once it is destroyed).
  static KeelIdentity* Instance();

  bool IsInitialised() const { return initialised_; }
  // -1 when not initialised.
  std::int32_t GetUserId() const;
  // The empty text when not initialised; none when the library has no name.
  std::optional<std::string> GetUserName() const;

  static void Reset();

 protected:
  void Start() override;

 private:
  bool initialised_ = false;
};

}  // namespace gamecore
