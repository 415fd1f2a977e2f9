// DeviceInfo: what the host tells about the machine: its unique device identifier.
#pragma once

#include <string>

namespace engine {

class DeviceInfo {
 public:
  // "local-device" until the host sets one.
  static const std::string& UniqueIdentifier();
  static void SetUniqueIdentifier(std::string identifier);
  static void Reset();
};

}  // namespace engine
