/*
 * Keeps one identifier string for the whole process, made on first use; setting or resetting
 * overwrites it in place, so references handed out earlier see the new value.
 */
#include "engine/core/device_info.h"

namespace engine {
namespace {

constexpr const char* kDefaultIdentifier = "local-device";

std::string& Identifier() {
  static std::string identifier = kDefaultIdentifier;
  return identifier;
}

}  // namespace

const std::string& DeviceInfo::UniqueIdentifier() { return Identifier(); }
void DeviceInfo::SetUniqueIdentifier(std::string identifier) { Identifier() = std::move(identifier); }
void DeviceInfo::Reset() { Identifier() = kDefaultIdentifier; }

}  // namespace engine
