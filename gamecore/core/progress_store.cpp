// ProgressStore and ProgressData: the progress document, its collections and the cloud copy.
#include "gamecore/core/progress_store.h"

#include <exception>
#include <filesystem>
#include <functional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "gamecore/core/core_names.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/string_cipher.h"
#include "gamecore/platform/achievement_manager.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

namespace names = core_names;
using Bytes = NrbfCollections::Bytes;
using IntList = NrbfCollections::IntList;

// One collection's key with its writer and reader.
struct Collection {
  const char* key;
  std::function<Bytes(const ProgressData&)> write;
  // The readers assign only after parsing has succeeded, so a throw leaves the member's earlier
  // content whole.
  std::function<void(ProgressData&, std::span<const std::uint8_t>)> read;
};

// This table drives both WriteTo and ReadFrom, so the two cannot disagree on a key's format. A new
// collection needs an entry here, its key in Keys() and a clear() in the version check of
// ReadFrom.
const std::vector<Collection>& Collections() {
  static const std::vector<Collection> collections = {
      {names::kBestResultsKey, [](const ProgressData& d) { return NrbfCollections::WriteBestResults(d.bestResults); },
       [](ProgressData& d, std::span<const std::uint8_t> b) { d.bestResults = NrbfCollections::ReadBestResults(b); }},
      {names::kAchievementsKey,
       [](const ProgressData& d) { return NrbfCollections::WriteIntList(d.achievements, IntList::AchievementIds); },
       [](ProgressData& d, std::span<const std::uint8_t> b) {
         d.achievements = NrbfCollections::ReadIntList(b, IntList::AchievementIds);
       }},
      {names::kMarkedLevelsKey, [](const ProgressData& d) { return NrbfCollections::WriteStringList(d.markedLevels); },
       [](ProgressData& d, std::span<const std::uint8_t> b) { d.markedLevels = NrbfCollections::ReadStringList(b); }},
      {names::kUsedUnlockablesKey,
       [](const ProgressData& d) { return NrbfCollections::WriteIntList(d.usedUnlockables, IntList::UnlockableKinds); },
       [](ProgressData& d, std::span<const std::uint8_t> b) {
         d.usedUnlockables = NrbfCollections::ReadIntList(b, IntList::UnlockableKinds);
       }},
      {names::kOtherLevelsKey, [](const ProgressData& d) { return NrbfCollections::WriteStringList(d.otherLevels); },
       [](ProgressData& d, std::span<const std::uint8_t> b) { d.otherLevels = NrbfCollections::ReadStringList(b); }},
      {names::kCompletedGoalTypesKey,
       [](const ProgressData& d) { return NrbfCollections::WriteIntList(d.completedGoalTypes, IntList::GoalTypes); },
       [](ProgressData& d, std::span<const std::uint8_t> b) {
         d.completedGoalTypes = NrbfCollections::ReadIntList(b, IntList::GoalTypes);
       }},
  };
  return collections;
}

// The stored value's plain bytes, or none when it cannot be read back.
std::optional<Bytes> StoredPlain(IniDocument& document, const char* key, const StringCipher::ByteCipher& cipher) {
  // A missing key, undecodable hex and a failed decryption all give nullopt. WriteTo treats that
  // as "differs", so such a value is replaced at the next write rather than stopping it.
  if (!document.HasKey(names::kProgressSection, key)) return std::nullopt;
  try {
    const std::optional<Bytes> stored = document.GetBytes(names::kProgressSection, key, std::nullopt);
    if (!stored) return std::nullopt;
    return cipher.Decrypt(*stored);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Turns auto-save off for the guard's life.
class AutoSaveOff {
 public:
  // Remembers the earlier setting instead of assuming it was on, so the destructor puts back
  // exactly what was there, also when an exception leaves the block.
  explicit AutoSaveOff(IniDocument& document) : document_(document), was_(document.AutoSave()) {
    document_.SetAutoSave(false);
  }
  ~AutoSaveOff() { document_.SetAutoSave(was_); }
  AutoSaveOff(const AutoSaveOff&) = delete;
  AutoSaveOff& operator=(const AutoSaveOff&) = delete;

 private:
  IniDocument& document_;
  bool was_;
};

}  // namespace

// --- ProgressData ---

void ProgressData::WriteTo(IniDocument& document, const std::string& passPhrase) const {
  // Turns each collection into plain bytes, compares them with what the document already holds,
  // and enciphers and sets only those that differ. The two integers are set every time.
  const StringCipher::ByteCipher cipher = StringCipher::CreateByteCipher(passPhrase);
  {
    AutoSaveOff off(document);
    for (const Collection& collection : Collections()) {
      const Bytes plain = collection.write(*this);
      // An empty optional never equals a vector, so a key that is absent is written even when its
      // collection has no elements.
      if (StoredPlain(document, collection.key, cipher) == plain) continue;  // unchanged: keep the stored value
      document.SetString(names::kProgressSection, collection.key, *IniDocument::BytesToHex(cipher.Encrypt(plain)));
    }
    document.SetInt(names::kProgressSection, names::kVersionKey, kVersion);
    document.SetInt(names::kProgressSection, names::kLargestNetworkKey, largestNetwork);
  }
  // The guard's block has ended here, so auto-save has its earlier setting again and this explicit
  // call is the one that writes the finished set of keys.
  document.Save();
}

// Works on the existing members rather than on a fresh object: whatever a key does not supply
// stays as it was until the version check at the end.
void ProgressData::ReadFrom(IniDocument& document, const std::string& passPhrase) {
  const StringCipher::ByteCipher cipher = StringCipher::CreateByteCipher(passPhrase);
  for (const Collection& collection : Collections()) {
    // An absent key is not an error and leaves no warning; the member keeps its current content.
    if (!document.HasKey(names::kProgressSection, collection.key)) continue;
    try {
      // Both fallbacks give a one-byte value, so an unusable entry takes the same decrypt and read
      // path as a good one, and a throw from either step lands in the catch below.
      const std::optional<Bytes> stored =
          document.GetBytes(names::kProgressSection, collection.key, Bytes{0});  // bad hex: one byte
      const Bytes plain = cipher.Decrypt(stored.value_or(Bytes{0}));
      collection.read(*this, plain);
    } catch (const std::exception& error) {
      engine::Debug::LogWarning(std::string("ProgressData: the stored ") + collection.key +
                                " could not be read and is kept as it was: " + error.what());
    }
    // Stands outside the try block, so it also runs when the stored list was unreadable and then
    // uses the ids already held. The string_view makes this a comparison of text, not of pointers.
    if (collection.key == std::string_view(names::kAchievementsKey)) {
      if (AchievementManager* manager = AchievementManager::Instance()) {
        for (const std::int32_t id : achievements) {
          // Ids index the manager's entries directly. With 20 entries, ids 0 to 19 are marked,
          // while -1 and 20 are skipped. The sign is tested first because a negative id would
          // become a huge index in the cast.
          if (id >= 0 && static_cast<std::size_t>(id) < manager->AchievementEntries.size()) {
            manager->AchievementEntries[static_cast<std::size_t>(id)].Unlocked = true;
          }
        }
      }
    }
  }
  largestNetwork = document.GetInt(names::kProgressSection, names::kLargestNetworkKey, 0);
  version = document.GetInt(names::kProgressSection, names::kVersionKey, 0);
  // A document without the version key reads as 0, so it also ends with empty collections. WriteTo
  // stores kVersion and not this member, so the next save brings the document to the current
  // version.
  if (version != kVersion) {
    bestResults.clear();
    achievements.clear();
    markedLevels.clear();
    usedUnlockables.clear();
    otherLevels.clear();
    completedGoalTypes.clear();
  }
}

// --- ProgressStore ---

ProgressStore::ProgressStore() : passPhrase_(BuildSecrets::ProgressPassPhrase()) {}

ProgressStore* ProgressStore::Instance() { return engine::SceneInstance<ProgressStore>::Get(); }

void ProgressStore::Reset() { engine::SceneInstance<ProgressStore>::Reset(); }

// OnCloudCopy walks this list in order and names the first missing key in its warning. It must
// cover every key WriteTo sets, or a partial cloud copy could pass as complete.
const std::vector<std::string>& ProgressStore::Keys() {
  static const std::vector<std::string> keys = {names::kBestResultsKey,     names::kAchievementsKey,
                                                names::kMarkedLevelsKey,    names::kUsedUnlockablesKey,
                                                names::kOtherLevelsKey,     names::kCompletedGoalTypesKey,
                                                names::kVersionKey,         names::kLargestNetworkKey};
  return keys;
}

// The two parts are joined as they are, with no separator added, and the folder part is empty
// until Awake has filled persistentDataPath.
std::string ProgressStore::FilePath() const { return persistentDataPath + names::kProgressFileName; }

// Prepares the document before Start reads it. A missing data folder, a failed directory creation
// and a failed open all end in the same in-memory fallback.
void ProgressStore::Awake() {
  engine::SceneInstance<ProgressStore>::Claim(this);
  persistentDataPath = engine::Application::PersistentDataPath().string();
  try {
    // An empty folder would otherwise turn the joined path into one relative to the working
    // directory.
    if (persistentDataPath.empty()) throw FileError("the progress file has no data folder");
    std::filesystem::create_directories(persistentDataPath + names::kProgressFolder);
    document.OpenFile(FilePath());
  } catch (const std::exception& error) {
    // The boot waits for the loaded flag, so the progress runs in memory for this run instead.
    engine::Debug::LogError(std::string("ProgressStore: ") + error.what() + "; progress is kept in memory for this run",
                            this);
    document.LoadFromText("");
  }
}

// The local progress is loaded first, so the loaded flag does not depend on when, or whether, the
// cloud answers. The callback holds a Ref because the store may be destroyed before the answer
// arrives.
void ProgressStore::Start() {
  Load();
  const engine::Ref<ProgressStore> self(this);
  PlatformServices::ReadCloudText(names::kProgressCloudName, [self](const std::optional<std::string>& text) {
    if (ProgressStore* store = self.Get()) store->OnCloudCopy(text);
  });
}

void ProgressStore::OnDestroy() { engine::SceneInstance<ProgressStore>::Release(this); }

// Runs from Start and again after the cloud answer, so the platform is told of the same
// achievements more than once in a run.
void ProgressStore::Load() {
  Data.ReadFrom(document, passPhrase_);
  loaded = true;
  for (const std::int32_t id : Data.achievements) PlatformServices::UnlockAchievement(id);
}

// Adopts a complete cloud text into the document, or leaves the document alone when the text is
// none, empty or lacks a key. The final Load follows in each case and takes Data from whichever
// document is then in force.
void ProgressStore::OnCloudCopy(const std::optional<std::string>& text) {
  if (text && !text->empty()) {
    IniDocument probe;
    probe.LoadFromText(*text);
    std::string missing;
    for (const std::string& key : Keys()) {
      // Only the presence of the key counts here. A value that cannot be deciphered passes this
      // test and is dealt with by ReadFrom during the Load below.
      if (!probe.HasKey(names::kProgressSection, key)) {
        missing = key;
        break;
      }
    }
    if (!missing.empty()) {
      engine::Debug::LogWarning("ProgressStore: the cloud copy lacks '" + missing + "'; the local progress is kept",
                                this);
    } else {
      try {
        document.Save();  // pending local writes first, as a close would
        // Auto-save is enabled only when the document has a file path; an in-memory document has
        // nowhere to write.
        document.LoadFromTextWithAutoSave(*text, document.Path().has_value());
        // The received text goes to the file as it came, not re-enciphered, so file and cloud hold
        // identical text after an adoption.
        if (document.Path()) WriteFileAtomically(*document.Path(), *text);
      } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("ProgressStore: the cloud copy is in use but not yet in the file: ") +
                                      error.what(),
                                  this);
      }
    }
  }
  Load();
}

// A failed file write is logged and does not end the method, so the document's text can still
// reach the cloud.
void ProgressStore::Save() {
  try {
    Data.WriteTo(document, passPhrase_);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string("ProgressStore: the progress file was not written; the next save tries again: ") +
                                  error.what(),
                              this);
  }
  const std::optional<std::string>& text = document.Text();
  // Two saves without a change between them give equal text, and the second stops here. The
  // remembered text is none when the store is created, so the first save pushes even if nothing
  // changed.
  if (!text || text == lastPushedText) return;
  lastPushedText = text;
  PlatformServices::WriteCloudText(names::kProgressCloudName, *text);
}

}  // namespace gamecore
