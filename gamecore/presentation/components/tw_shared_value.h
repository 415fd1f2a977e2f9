// TWSharedValue: one entry of an online result list, copied by value. Its equality leaves out
// the two display texts, so an entry whose names were hidden still equals the entry as received.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gamecore {

struct TWSharedValue {
  std::int32_t Number = 0;                      // the rank shown in the first column
  std::optional<std::string> DisplayPlayerId;   // shown through the platform's user names; may be the placeholder
  std::optional<std::string> DisplayText;       // display copy of EntryText; may be the placeholder
  std::optional<std::string> PlayerId;          // as received
  std::optional<std::string> EntryText;         // as received
  std::int32_t Value = 0;                       // the score
  bool Flag = false;                            // the player's own entry
  std::int32_t Kind = 0;                        // the platform code picking the row's badge
  std::optional<std::string> ExtraText1;
  std::int64_t ExtraWide1 = 0;
  std::int32_t ExtraNumber1 = 0;
  std::optional<std::string> ExtraText2;
  std::int64_t ExtraWide2 = 0;
  std::int32_t ExtraNumber2 = 0;
  std::optional<std::string> Key1;              // matched against the hidden-user list for DisplayPlayerId
  std::optional<std::string> Key2;              // the same for DisplayText

  bool Equals(const TWSharedValue& other) const {
    return Number == other.Number && PlayerId == other.PlayerId && EntryText == other.EntryText &&
           Value == other.Value && Flag == other.Flag && Kind == other.Kind && ExtraText1 == other.ExtraText1 &&
           ExtraWide1 == other.ExtraWide1 && ExtraNumber1 == other.ExtraNumber1 && ExtraText2 == other.ExtraText2 &&
           ExtraWide2 == other.ExtraWide2 && ExtraNumber2 == other.ExtraNumber2 && Key1 == other.Key1 &&
           Key2 == other.Key2;
  }
  bool operator==(const TWSharedValue& other) const { return Equals(other); }
};

}  // namespace gamecore
