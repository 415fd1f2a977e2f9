// The foundation library's fixed texts: file and cloud names of the settings store.
#pragma once

namespace gamecore::foundation_names {

// Appended directly to the data folder's path, so each begins with the separator.
inline constexpr char kSettingsFileName[] = "/settings.ini";
inline constexpr char kBindingsFileName[] = "/bindings.ini";
inline constexpr char kSettingsCloudName[] = "settings.ini";
inline constexpr char kBindingsCloudName[] = "bindings.ini";

}  // namespace gamecore::foundation_names
