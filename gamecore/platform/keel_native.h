// The launcher's identity library, loaded by name at run time: its three entries, each looked
// up by its exact name on its first call and reused after that. A missing library or entry
// raises KeelNative::LoadFailure instead of returning.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace gamecore {

class KeelNative {
 public:
  class LoadFailure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  static std::int32_t Init(std::int32_t argument);
  static std::int32_t GetUserId();
  // Owned by the library; null when there is no name.
  static const char* GetUsernameAsString();

  // The library's file name (the build setting by default).
  static const std::string& LibraryName();
  static void SetLibraryName(std::string name);
  // Forgets the resolved entries and restores the default name.
  static void Reset();
};

}  // namespace gamecore
