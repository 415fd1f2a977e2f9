// The game's stores in a loop, for the kill-safety harness to kill at random moments.
//
//   kill_driver run DIR    boots the stores on DIR the way the game does, checks what is there,
//                          prints "ready K" and then writes settings, key bindings, engine
//                          preferences, progress and the current level slot again and again,
//                          each write carrying the next number, until it is killed.
//   kill_driver check DIR  boots the same way, checks every file and prints
//                          "ok settings=A bindings=B prefs=C progress=D slot=E" (the number each
//                          file holds, 0 for one never written), or "broken: why" and exits 1.
//
// A file is whole when its text is exactly the text one write made: the INI files byte for byte
// (every key of one write carries the same number; the preferences, set key by key, a text
// between two sets), the enciphered progress
// and slot texts through the stores' own readers with every value of one write. A warning,
// error or exception logged while the stores load counts as broken too: the game would have
// started from less than was there.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/player_prefs.h"
#include "engine/core/runtime.h"
#include "engine/core/static_reset.h"
#include "gamecore/core/core_names.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/foundation_names.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/static_state.h"

namespace {

constexpr const char* kSection = "Kill";
constexpr int kKeyCount = 12;  // keys per INI write; the last one is "end"
constexpr int kPrefsKeyCount = 4;  // each one is a whole-file write of its own
constexpr const char* kPrefsPrefix = "kill.";
constexpr double kFrame = 1.0 / 60.0;

std::string KeyName(int i, int count = kKeyCount) { return i + 1 == count ? "end" : "k" + std::to_string(i); }

// Every warning, error, assert and exception logged while the driver runs.
class Complaints : public engine::LogHandler {
 public:
  void Handle(const engine::LogMessage& message, const engine::Object*) override {
    if (message.type == engine::LogType::Log) return;
    std::lock_guard lock(mutex_);
    lines_.push_back(message.message);
  }
  std::vector<std::string> Take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// The INI text one write of value k makes in a document that holds only the driver's section.
std::string IniTextFor(std::int32_t k) {
  gamecore::IniDocument document;
  document.LoadFromText("");
  for (int i = 0; i < kKeyCount; ++i) document.SetInt(kSection, KeyName(i), k);
  document.Save();
  return document.Text().value_or("");
}

void WriteIni(gamecore::IniDocument& document, std::int32_t k) {
  // One save per write, as the progress store does, so every key of a file carries one number.
  document.SetAutoSave(false);
  for (int i = 0; i < kKeyCount; ++i) document.SetInt(kSection, KeyName(i), k);
  document.Save();
  document.SetAutoSave(true);
}

void WritePrefs(std::int32_t k) {
  for (int i = 0; i < kPrefsKeyCount; ++i) engine::PlayerPrefs::SetInt(kPrefsPrefix + KeyName(i, kPrefsKeyCount), k);
}

struct Stores {
  gamecore::SettingsFile* settings = nullptr;
  gamecore::ProgressStore* progress = nullptr;
  gamecore::LevelStore* levels = nullptr;
};

// The number a byte-exact INI file holds: 0 for a file never written (empty), none when torn.
std::optional<std::int32_t> IniValue(const std::filesystem::path& path, std::string& why) {
  const std::string text = gamecore::ReadWholeFile(path);
  if (text.empty()) return 0;
  gamecore::IniDocument document;
  document.LoadFromText(text);
  const std::int32_t k = document.GetInt(kSection, "end", -1);
  if (k >= 0 && text == IniTextFor(k)) return k;
  why = path.filename().string() + " is not the text of one write (" + std::to_string(text.size()) + " bytes)";
  return std::nullopt;
}

// The preferences are written one key at a time (each set writes the whole file), and a run
// may start again from a number another file reached, so a whole file holds the keys in write
// order with numbers that never rise along that order, an absent key only after every present
// one, every line as the store writes it. Its number is that of the last key: the last write
// that completed.
std::optional<std::int32_t> PrefsValue(const std::filesystem::path& path, std::string& why) {
  if (!std::filesystem::exists(path)) return 0;
  const std::string text = gamecore::ReadWholeFile(path);
  std::map<std::string, std::int32_t> values;
  std::int32_t previous = std::numeric_limits<std::int32_t>::max();
  bool sound = true;
  for (int i = 0; i < kPrefsKeyCount; ++i) {
    const std::string key = kPrefsPrefix + KeyName(i, kPrefsKeyCount);
    const bool present = engine::PlayerPrefs::HasKey(key);
    const std::int32_t value = present ? engine::PlayerPrefs::GetInt(key, -1) : 0;
    if (present) values[key] = value;
    sound = sound && value >= 0 && value <= previous && (present || value == 0);
    if (!present && i + 1 < kPrefsKeyCount && engine::PlayerPrefs::HasKey(kPrefsPrefix + KeyName(i + 1, kPrefsKeyCount))) {
      sound = false;
    }
    previous = value;
  }
  std::string rendered;
  for (const auto& [key, value] : values) rendered += key + "=" + std::to_string(value) + "\n";
  if (sound && rendered == text) return values.contains(kPrefsPrefix + KeyName(kPrefsKeyCount - 1, kPrefsKeyCount)) ? previous : 0;
  why = path.filename().string() + " is not the text of one write (" + std::to_string(text.size()) + " bytes)";
  return std::nullopt;
}

struct Values {
  std::int32_t settings = 0, bindings = 0, prefs = 0, progress = 0, slot = 0;
  std::int32_t Highest() const { return std::max({settings, bindings, prefs, progress, slot}); }
};

// Checks every file against what the stores loaded; none (with why) when one is broken.
std::optional<Values> Check(const Stores& stores, const std::filesystem::path& folder, Complaints& log,
                            std::string& why) {
  for (const std::string& line : log.Take()) {
    why = "loading logged: " + line;
    return std::nullopt;
  }
  Values values;
  const auto settings = IniValue(folder / std::string(gamecore::foundation_names::kSettingsFileName).substr(1), why);
  const auto bindings = IniValue(folder / std::string(gamecore::foundation_names::kBindingsFileName).substr(1), why);
  const auto prefs = PrefsValue(folder / engine::PlayerPrefs::kFileName, why);
  if (!settings || !bindings || !prefs) return std::nullopt;
  values.settings = *settings;
  values.bindings = *bindings;
  values.prefs = *prefs;
  // The loaded documents must hold what the files hold.
  if (stores.settings->Settings.GetInt(kSection, "end", 0) != values.settings ||
      stores.settings->Bindings.GetInt(kSection, "end", 0) != values.bindings) {
    why = "the settings store did not load what its files hold";
    return std::nullopt;
  }

  const gamecore::ProgressData& progress = stores.progress->Data;
  values.progress = progress.largestNetwork;
  const std::vector<std::string> expectLevels =
      values.progress == 0 ? std::vector<std::string>{} : std::vector<std::string>{"kill-" + std::to_string(values.progress)};
  const std::vector<std::int32_t> expectGoals =
      values.progress == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{values.progress % 7};
  if (progress.otherLevels != expectLevels || progress.completedGoalTypes != expectGoals) {
    why = "the progress file mixes two writes (largest network " + std::to_string(values.progress) + ")";
    return std::nullopt;
  }
  if (values.progress != 0) {
    const std::string text = gamecore::ReadWholeFile(stores.progress->FilePath());
    gamecore::IniDocument document;
    document.LoadFromText(text);
    for (const std::string& key : gamecore::ProgressStore::Keys()) {
      if (!document.HasKey(gamecore::core_names::kProgressSection, key)) {
        why = "the progress file lacks " + key;
        return std::nullopt;
      }
    }
  }

  const gamecore::LevelRecord* slot = stores.levels->GetCurrent();
  if (slot == nullptr) {
    why = "no current level slot";
    return std::nullopt;
  }
  values.slot = slot->redraws;
  const std::vector<std::int32_t> expectIds =
      values.slot == 0 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{values.slot};
  if (slot->goalCounter != values.slot || slot->extraIds != expectIds) {
    why = "the level slot mixes two writes (redraws " + std::to_string(values.slot) + ")";
    return std::nullopt;
  }
  return values;
}

int Main(const std::string& mode, const std::filesystem::path& folder) {
  engine::StaticReset::RegisterEngine();
  gamecore::RegisterStaticState();
  engine::StaticReset::ResetAll();
  engine::RuntimeOptions options;
  options.dataFolder = folder;
  options.utcClock = [] { return std::chrono::system_clock::now(); };
  engine::Runtime runtime(options);
  auto log = std::make_shared<Complaints>();
  engine::Debug::SetLogHandler(log);

  engine::GameObject* object = engine::GameObject::Create("stores");
  object->AddComponent<gamecore::ThreadDispatcher>();
  Stores stores;
  stores.settings = object->AddComponent<gamecore::SettingsFile>();
  stores.progress = object->AddComponent<gamecore::ProgressStore>();
  stores.levels = object->AddComponent<gamecore::LevelStore>();
  stores.levels->records.resize(gamecore::LevelStore::kSlotCount);
  for (int i = 0; i < 3 && !(stores.settings->IsLoaded() && stores.progress->IsLoaded() && !stores.levels->IsLoading());
       ++i) {
    runtime.StepFrame(kFrame);
  }

  std::string why;
  const std::optional<Values> found = Check(stores, folder, *log, why);
  if (!found) {
    std::cout << "broken: " << why << std::endl;
    return 1;
  }
  if (mode == "check") {
    std::cout << "ok settings=" << found->settings << " bindings=" << found->bindings << " prefs=" << found->prefs
              << " progress=" << found->progress << " slot=" << found->slot << std::endl;
    return 0;
  }

  std::cout << "ready " << found->Highest() << std::endl;
  // Until killed; the cap only keeps a forgotten driver from running for ever.
  for (std::int32_t k = found->Highest() + 1; k < found->Highest() + 1000000; ++k) {
    WriteIni(stores.settings->Settings, k);
    stores.settings->SaveSettings();
    WriteIni(stores.settings->Bindings, k);
    WritePrefs(k);
    stores.progress->Data.largestNetwork = k;
    stores.progress->Data.otherLevels = {"kill-" + std::to_string(k)};
    stores.progress->Data.completedGoalTypes = {k % 7};
    stores.progress->Save();
    gamecore::LevelRecord* slot = stores.levels->GetCurrent();
    slot->redraws = k;
    slot->goalCounter = k;
    slot->extraIds = {k};
    stores.levels->SaveCurrentLevel();
    runtime.StepFrame(kFrame);
    for (const std::string& line : log->Take()) std::cout << "logged: " << line << std::endl;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "run" && std::string(argv[1]) != "check")) {
    std::cerr << "usage: kill_driver run|check DIR\n";
    return 2;
  }
  try {
    return Main(argv[1], argv[2]);
  } catch (const std::exception& error) {
    std::cout << "broken: " << error.what() << std::endl;
    return 1;
  }
}
