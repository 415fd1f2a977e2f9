// LevelStore: slot loading, the save pipeline, the back-end copies and the slot-text layers.
#include "gamecore/core/level_store.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <chrono>
#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_instance.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "engine/io/json_utility.h"
#include "engine/io/text_encoding.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/map_layout_reader.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/core/core_names.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/economy/scoring_group.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/base64.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/string_cipher.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

// Keeps level records in slots and moves them between memory, the slot files, the platform cloud
// and the PlayFab back-end. A save clones the current record on the main thread, encodes it on a
// worker and queues the text; Update then takes the text and hands it to the file, cloud and
// upload writers. Loading runs the other way through ApplySlotText, which decodes and checks a
// text before it may replace a slot. Worker code touches just the shared pipeline and its own
// copies, never the live records.
constexpr std::size_t kCopyBufferSize = 4096;
// Lives of a fresh slot, and also put into each loaded record in place of its stored count.
constexpr std::int32_t kSlotLives = 20;
// Kinds a deck entry or a side pattern may name, as a tile record may.
constexpr std::int32_t kMaxTileKind = MapLayoutReader::kMaxTileKind;
constexpr std::int32_t kMaxEdgeKind = MapLayoutReader::kMaxEdgeKind;
constexpr std::size_t kSideCount = MapLayoutReader::kEdgesPerTile;

// Gives the 6-bit value of a Base64 character, or -1 for anything else, '=' included; for example
// 'b' is 1 + 26 = 27 and '3' is 3 + 52 = 55.
int Base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Standard padded Base64 and nothing else.
LevelStore::Bytes Base64Decode(std::string_view text) {
  // Empty text passes this test and decodes to no bytes, which Decompress then refuses as a
  // truncated stream.
  if (text.size() % 4 != 0) throw LevelStore::DecodeError("base64", "its length is not a multiple of 4");
  LevelStore::Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    int padding = 0;
    std::uint32_t n = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const char c = text[i + j];
      int v = 0;
      // Padding counts just in the last two places of the final group; an '=' elsewhere falls
      // through to Base64Value and is refused.
      if (c == '=' && last && j >= 2) {
        ++padding;
      } else {
        // Once padding has begun a further letter is an error, so a group ending in "=A" does not
        // pass.
        if (padding > 0 || (v = Base64Value(c)) < 0) throw LevelStore::DecodeError("base64", "it holds a character outside Base64");
      }
      // Four 6-bit values fill 24 bits, and padding adds zeros. "TWE=" gives 19, 22, 4, 0, so n is
      // 0x4D6100; with one padding character the bytes 0x4D and 0x61 are kept.
      n = (n << 6) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}


}  // namespace

// Starts with a single slot that is still empty; LoadAllSlots fills it. The pipeline is shared so
// that a worker job can outlive this store.
LevelStore::LevelStore()
    : records(1),
      slotNamePattern(core_names::kSlotNamePattern),
      passPhrase_(BuildSecrets::LevelStorePassPhrase()),
      pipeline_(std::make_shared<Pipeline>()) {}

LevelStore::~LevelStore() = default;

LevelStore* LevelStore::Instance() { return engine::SceneInstance<LevelStore>::Get(); }

void LevelStore::Reset() { engine::SceneInstance<LevelStore>::Reset(); }

void LevelStore::Awake() { engine::SceneInstance<LevelStore>::Claim(this); }

void LevelStore::OnDestroy() {
  // The subscription's delegate is bound to this object, so it must be gone before the object is.
  loginSubscription_.Unsubscribe();
  engine::SceneInstance<LevelStore>::Release(this);
}

// Null when the index is out of range or the slot is empty. The pointer leads into records, so it
// must not be kept across a change in that list's size.
LevelRecord* LevelStore::GetCurrent() {
  if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= records.size()) return nullptr;
  auto& slot = records[static_cast<std::size_t>(currentIndex)];
  return slot ? &*slot : nullptr;
}

// Puts the index in place of the first "{}", so a pattern "slot{}" gives "slot2" for index 2. The
// result is the file name and also the key in the cloud and the back-end, so changing the pattern
// cuts off existing saves.
std::string LevelStore::SlotName(int index) const {
  std::string name = slotNamePattern;
  const std::size_t at = name.find("{}");
  if (at != std::string::npos) name.replace(at, 2, std::to_string(index));
  return name;
}

std::string LevelStore::SlotPath(int index) const { return folder + core_names::kSlotFileSeparator + SlotName(index); }

// The save time stays 0, so a back-end copy with a real save time counts as newer.
LevelRecord LevelStore::FreshSlotRecord() {
  LevelRecord record;
  record.lives = kSlotLives;
  record.factor = 1.0f;
  record.rounds = 0;
  return record;
}

// --- loading ---

void LevelStore::LoadAllSlots() {
  // Without a data folder the folder text alone would point at the file-system root: the slots
  // then live in memory and the cloud only.
  const std::string dataPath = engine::Application::PersistentDataPath().string();
  folder = dataPath.empty() ? std::string() : dataPath + core_names::kLevelFolder;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int index = static_cast<int>(i);
    // The fresh record goes in first, so a missing or unreadable file still leaves a usable slot.
    records[i] = FreshSlotRecord();
    LoadSlot(index, SlotName(index));
  }
  // Subscribed after the slot files were applied, so a back-end copy is compared with the save
  // time read from disk.
  loginSubscription_ =
      BackendSession::LoggedIn().Subscribe(engine::Delegate<void()>::Member<&LevelStore::FetchBackendSlots>(this));
}

// Applies the slot file first, then asks the cloud for the text of the same name; that answer
// arrives through OnCloudSlotText.
void LevelStore::LoadSlot(int index, const std::string& name) {
  std::optional<std::string> text;
  try {
    // A missing file is the normal case of a slot never saved.
    const std::filesystem::path path = folder + core_names::kSlotFileSeparator + name;
    if (!folder.empty() && std::filesystem::exists(path)) text = ReadWholeFile(path);
  } catch (const std::exception&) {
    text.reset();  // an unreadable file leaves the fresh record
  }
  if (text) ApplySlotText(index, text, false);
  // The cloud answer may come after this store is destroyed, so the callback holds a reference it
  // can test rather than a bare pointer.
  const engine::Ref<LevelStore> self(this);
  PlatformServices::ReadCloudText(name, [self, index](const std::optional<std::string>& cloudText) {
    if (LevelStore* store = self.Get()) store->OnCloudSlotText(index, cloudText);
  });
}

void LevelStore::OnCloudSlotText(int index, const std::optional<std::string>& text) { ApplySlotText(index, text, false); }

// The common end of the file, cloud and back-end reads. A text that is absent, empty or
// undecodable leaves an existing record untouched.
void LevelStore::ApplySlotText(int index, const std::optional<std::string>& text, bool onlyIfNewer) {
  if (index < 0 || static_cast<std::size_t>(index) >= records.size()) return;
  auto& slot = records[static_cast<std::size_t>(index)];
  if (text && !text->empty()) {
    try {
      std::optional<LevelRecord> record = DecodeSlotText(*text, passPhrase_);
      if (record) {
        // Equal save times let the incoming copy in: against a slot saved at 200, a copy from 150
        // is dropped and one from 200 is taken.
        if (onlyIfNewer && slot && record->lastSaveTime < slot->lastSaveTime) return;
        // Rounds, lives and factor return to their starting values here; those of an interrupted
        // level are kept in its snapshot, where CaptureContent put them.
        record->rounds = 0;
        record->lives = kSlotLives;
        record->factor = 1.0f;
        slot = std::move(*record);
        return;
      }
    } catch (const DecodeError& error) {
      // The layer name tells which decoding step refused the text. As a warning it is not a type
      // that GameManager::OnLogMessage reports.
      engine::Debug::LogWarning("LevelStore: the text of slot " + std::to_string(index) + " was ignored (" +
                                    error.Layer() + "): " + error.what(),
                                this);
    }
  }
  if (!slot) slot = FreshSlotRecord();
}

// The last slot is left out of the check: with three records slots 0 and 1 are tested, and with
// one record the answer is false.
bool LevelStore::IsLoading() const {
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    if (!records[i]) return true;
  }
  return false;
}

// --- saving ---

void LevelStore::SaveCurrentLevel() {
  LevelRecord* current = GetCurrent();
  if (current == nullptr) return;
  // Set before the job is queued; set afterwards, it could follow the worker's clearing and stay
  // on, and SaveRoutine would wait for nothing.
  pipeline_->savePending.store(true);
  current->saveMark = 0;
  // Stamped before the clone, so the stored text carries the time that ApplySlotText later
  // compares.
  current->lastSaveTime =
      std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch()).count();
  const int slot = currentIndex;
  // The job owns its clone, slot number and pass phrase, so play can go on changing the record, or
  // move to another slot, while it is encoded.
  auto action = [pipeline = pipeline_, copy = current->Clone(), slot, pass = passPhrase_]() {
    EncodeOnWorker(pipeline, copy, slot, pass);
  };
  if (const engine::Ref<ThreadDispatcher> dispatcher = ThreadDispatcher::Instance()) {
    dispatcher->EnqueueBackground(std::move(action));
  } else {
    action();  // no worker in this scene: encode here rather than never
  }
}

void LevelStore::EncodeOnWorker(const std::shared_ptr<Pipeline>& pipeline, const LevelRecord& copy, int slot,
                                const std::string& passPhrase) {
  // Clears both flags on every way out, so a failed encoding neither blocks the next ones nor
  // leaves the save routine waiting.
  struct Guard {
    Pipeline& pipeline;
    bool ownsEncoding;
    ~Guard() {
      if (ownsEncoding) pipeline.encoding.store(false);
      pipeline.savePending.store(false);
    }
  };
  // The exchange tests and sets in one step, so of two workers arriving together just one sees
  // false and goes on to encode.
  const bool busy = pipeline->encoding.exchange(true);
  // A dropped request does not own the encoding flag, so its guard must leave that flag to the
  // worker that set it.
  Guard guard{*pipeline, !busy};
  if (busy) return;  // another encoding runs: this request is dropped
  try {
    pipeline->encodedTexts.push(EncodedText{slot, EncodeForStorage(copy, passPhrase)});
  } catch (const std::exception& error) {
    // Queued rather than logged here, because this may run on a worker; LogWorkerLines prints it
    // from Update.
    pipeline->errors.push("LevelStore: slot " + std::to_string(slot) + " could not be encoded: " + std::string(error.what()));
  }
}

// Works from its arguments alone, since it may run on a worker after the store has gone.
void LevelStore::WriteSlotFile(const std::shared_ptr<Pipeline>& pipeline, const std::string& folderPath,
                               const std::string& path, const std::string& text) {
  try {
    // A failure to create the folder is not handled here; it is left for the file write below to
    // run into.
    std::error_code ignored;
    std::filesystem::create_directories(folderPath, ignored);
    WriteFileAtomically(path, text);
  } catch (const std::exception& error) {
    pipeline->warnings.push(std::string("LevelStore: the slot file was not replaced; the next save tries again: ") +
                            std::string(error.what()));
  }
}

void LevelStore::LogWorkerLines() {
  std::string line;
  while (pipeline_->errors.try_pop(line)) engine::Debug::LogError(line, this);
  while (pipeline_->warnings.try_pop(line)) engine::Debug::LogWarning(line, this);
}

void LevelStore::Update() {
  if (LevelRecord* current = GetCurrent()) {
    const float dt = engine::Time::UnscaledDeltaTime();
    // A frame of a second or more, such as the first one after the game was suspended, is not
    // counted as play time: 0.016 is added, 30 is not.
    if (dt < 1.0f) current->playTime += dt;
  }
  LogWorkerLines();

  // Of several texts waiting, the newest of each slot is kept, under its own slot's name.
  std::map<int, std::string> newest;
  EncodedText encoded;
  while (pipeline_->encodedTexts.try_pop(encoded)) newest[encoded.slot] = std::move(encoded.text);
  if (newest.empty()) return;

  const engine::Ref<ThreadDispatcher> dispatcher = ThreadDispatcher::Instance();
  AccountService* account = AccountService::Instance();
  const BackendSession& session = BackendSession::GetInstance();
  // Uploading needs a signed-in account and a non-empty PlayFab id; without them the text still
  // goes to the file and the cloud.
  const bool online = account != nullptr && account->SignedIn && session.PlayFabId && !session.PlayFabId->empty();
  for (auto& [slot, text] : newest) {
    const std::string name = SlotName(slot);
    // The texts and paths are captured by value, because the job may run after this frame's locals
    // are gone.
    auto write = [pipeline = pipeline_, folderPath = folder, path = SlotPath(slot), text = text]() {
      WriteSlotFile(pipeline, folderPath, path, text);
    };
    if (!folder.empty() && dispatcher) {
      dispatcher->EnqueueBackground(std::move(write));
    } else if (!folder.empty()) {
      write();  // no worker in this scene
    }
    PlatformServices::WriteCloudText(name, text);
    if (!online) continue;
    // Keyed by slot name, so a second save during the upload delay replaces the first text, and
    // one running routine sends the waiting slots together.
    pendingUploads_[name] = text;
    if (!uploadRoutine_.IsRunning()) uploadRoutine_ = StartCoroutine(BackendUploadRoutine());
  }
}

engine::Coroutine LevelStore::SaveRoutine() {
  // Gives null unless both the HUD and the UI root exist, so a save outside a level runs without
  // an indicator.
  const auto indicator = [] {
    UiRoot* root = UiRoot::Instance();
    return GameHud::Instance() != nullptr && root != nullptr ? root->SaveIndicator.Get() : nullptr;
  };
  if (engine::GameObject* shown = indicator()) shown->SetActive(true);
  SaveCurrentLevel();
  while (IsSavePending()) co_await engine::NextFrame();
  // Looked up again rather than kept from before the wait, as the scene's UI may have changed in
  // the meantime.
  if (engine::GameObject* shown = indicator()) shown->SetActive(false);
}

// Also makes the last slot the current one, since SaveCurrentLevel saves just the current slot.
// That save stamps the present time, so an older back-end copy cannot bring the old level back.
void LevelStore::ResetLastSlot() {
  if (records.empty()) return;
  currentIndex = static_cast<std::int32_t>(records.size()) - 1;
  records.back() = LevelRecord();
  SaveCurrentLevel();
}

void LevelStore::ResetCurrentSlot() {
  // Tests the range itself instead of calling GetCurrent, so an empty slot can be reset as well.
  if (currentIndex < 0 || static_cast<std::size_t>(currentIndex) >= records.size()) return;
  records[static_cast<std::size_t>(currentIndex)] = LevelRecord();
  SaveCurrentLevel();
}

// The flag is ignored, so a change in either direction saves.
void LevelStore::OnApplicationStateChange(bool /*flag*/) { SaveCurrentLevel(); }

// --- the back-end ---

engine::Coroutine LevelStore::BackendUploadRoutine() {
  float countdown = kUploadDelaySeconds;
  // The delay gathers several saves into one request. Losing focus ends it early, because a game
  // in the background may get no further frames.
  while (countdown > 0.0f && engine::Application::IsFocused()) {
    co_await engine::NextFrame();
    countdown -= engine::Time::UnscaledDeltaTime();
  }
  playfab::UpdateUserDataRequest request;
  request.authenticationContext = BackendSession::GetInstance().AuthContext;
  // The texts are taken, the map emptied and the handle cleared with no wait between, so a text
  // saved from here on starts a routine of its own.
  request.data = pendingUploads_;
  pendingUploads_.clear();
  uploadRoutine_ = engine::CoroutineHandle();
  playfab::Client::UpdateUserData(
      request,
      [](const playfab::UpdateUserDataResult& result) {
        // The version of this write is remembered so that OnBackendSlotData can pass over data
        // this game sent itself. The callback looks the settings up afresh and does not depend on
        // the store.
        SettingsFile* settings = SettingsFile::Instance();
        if (settings == nullptr) return;
        settings->Settings.SetInt(core_names::kBackendSection, core_names::kBackendDataVersionKey,
                                  static_cast<std::int32_t>(result.dataVersion));
        settings->SaveSettings();
      },
      [](const playfab::Error& error) {
        // The prefix is on the error reports' ignore list, so a failed upload is logged but not
        // sent as a report.
        engine::Debug::LogError(std::string(core_names::kUploadFailedPrefix) + error.message);
      });
}

// Runs at each login and sends one request per slot. An index beyond the records held is discarded
// later by ApplySlotText.
void LevelStore::FetchBackendSlots() {
  const engine::Ref<LevelStore> self(this);
  for (int index = 0; index < kSlotCount; ++index) {
    const std::string name = SlotName(index);
    playfab::GetUserDataRequest request;
    request.authenticationContext = BackendSession::GetInstance().AuthContext;
    request.keys = {name};
    playfab::Client::GetUserData(
        request,
        [self, index, name](const playfab::GetUserDataResult& result) {
          if (LevelStore* store = self.Get()) store->OnBackendSlotData(index, name, result);
        },
        [](const playfab::Error& error) {
          engine::Debug::LogError(std::string(core_names::kFetchFailedPrefix) + error.message);
        });
  }
}

void LevelStore::OnBackendSlotData(int index, const std::string& name, const playfab::GetUserDataResult& result) {
  const auto found = result.data.find(name);
  // Only a value changed since the version this game last wrote is taken.
  if (found == result.data.end() || found->second.lastUpdatedVersion <= StoredDataVersion()) return;
  // With version 7 remembered, an entry at 7 is skipped and one at 8 gets here. It must still have
  // a save time no older than the slot's.
  ApplySlotText(index, found->second.value, true);
}

std::uint32_t LevelStore::StoredDataVersion() {
  SettingsFile* settings = SettingsFile::Instance();
  if (settings == nullptr) return 0;
  // Undoes the signed cast made when the version was stored, so a version above the signed range
  // survives: 4294967295 is kept as -1 and comes back unchanged.
  return static_cast<std::uint32_t>(
      settings->Settings.GetInt(core_names::kBackendSection, core_names::kBackendDataVersionKey, 0));
}

// --- capture ---

SessionSnapshot LevelStore::CaptureContent(SessionSnapshot snapshot) {
  // The caller's contents are discarded, so nothing from an earlier capture can remain in the
  // result.
  snapshot = SessionSnapshot();
  BoardContent content;
  HexGridRegistry::ExportGroups(content.groups);
  HexGridRegistry::ExportObjects(content.objects);
  HexGridRegistry::ExportTiles(content.tiles);
  HexGridRegistry::ExportMarkerCells(content.markerCells);
  snapshot.deck = TileDeck::Capture(TileDeck::Instance());
  LevelStore* store = Instance();
  // Without a store or a current record the capture still succeeds, with 0 lives, 0 rounds and
  // factor 1.
  const LevelRecord* current = store != nullptr ? store->GetCurrent() : nullptr;
  snapshot.lives = current != nullptr ? current->lives : 0;
  snapshot.rounds = current != nullptr ? current->rounds : 0;
  snapshot.score = ScoreLedger::Capture();
  // Keeps the bits, not the number: a state of 0xFFFFFFFF is stored as -1.
  snapshot.rngState = std::bit_cast<std::int32_t>(XorShiftRandom::State());
  snapshot.content = std::move(content);
  snapshot.factor = current != nullptr ? current->factor : 1.0f;
  snapshot.countingObjective = ObjectiveRegistry::CaptureCountingObjective();
  snapshot.boostFactor = BoostBuilding::AttackMultiplier();
  snapshot.groupLevels = ScoringGroup::CaptureLevels();
  return snapshot;
}

// --- the slot-text layers ---

std::string LevelStore::EncodeForStorage(const LevelRecord& record, std::string_view passPhrase) {
  const std::string json = engine::JsonUtility::ToJson(record);
  // Base64 turns the compressed bytes into text for the cipher. DecodeSlotText undoes these steps
  // in reverse, so a change of order or layer here makes existing saves unreadable.
  return StringCipher::EncryptText(Base64Encode(Compress(json)), passPhrase);
}

std::optional<LevelRecord> LevelStore::DecodeSlotText(std::string_view text, std::string_view passPhrase) {
  std::string base64;
  try {
    base64 = StringCipher::DecryptText(text, passPhrase);
  } catch (const CipherError& error) {
    // Rethrown as DecodeError, the type ApplySlotText catches to keep the slot's present record.
    throw DecodeError("cipher", error.what());
  }
  // The cipher hands back invalid UTF-8 as U+FFFD, which Base64 refuses below.
  const std::string json = Decompress(Base64Decode(base64));
  // Sanitising replaces bad sequences, so a difference shows that the text was not valid UTF-8.
  if (engine::SanitizeUtf8(json) != json) throw DecodeError("utf-8", "the JSON text is not UTF-8");
  if (json.empty()) return std::nullopt;
  LevelRecord record;
  try {
    record = engine::JsonUtility::FromJson<LevelRecord>(json);
  } catch (const engine::JsonError& error) {
    throw DecodeError("json", error.what());
  }
  // Well-formed JSON may still hold impossible values, so they are refused before the record can
  // reach a slot.
  CheckContent(record);
  return record;
}

LevelStore::Bytes LevelStore::Compress(std::string_view text) {
  z_stream stream{};
  // In zlib 15 is the largest window size, and adding 16 selects a gzip wrapper; Decompress must
  // pass the same sum.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("LevelStore: the compressor could not start");
  }
  Bytes out;
  std::array<std::uint8_t, kCopyBufferSize> buffer{};
  std::size_t offset = 0;
  int status = Z_OK;
  do {
    const std::size_t chunk = std::min(kCopyBufferSize, text.size() - offset);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data() + offset));
    stream.avail_in = static_cast<uInt>(chunk);
    offset += chunk;
    // 10000 bytes go in as 4096, 4096 and 1808, and the third chunk carries Z_FINISH. Empty text
    // finishes on the first pass and still gives a complete gzip stream.
    const int flush = offset == text.size() ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer means deflate may hold more, so it is drained before next_in moves on
    // to the next chunk.
    do {
      stream.next_out = buffer.data();
      stream.avail_out = static_cast<uInt>(buffer.size());
      status = deflate(&stream, flush);
      out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  } while (status != Z_STREAM_END);
  deflateEnd(&stream);
  return out;
}

std::string LevelStore::Decompress(const Bytes& bytes, std::size_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) throw DecodeError("gzip", "the decompressor could not start");
  // Frees the inflate state on the normal return and on each throw below.
  struct End {
    z_stream& stream;
    ~End() { inflateEnd(&stream); }
  } end{stream};
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  std::array<char, kCopyBufferSize> buffer{};
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that ends too early usually shows up here, as Z_BUF_ERROR without a message, hence the
    // fallback word.
    if (status != Z_OK && status != Z_STREAM_END) {
      throw DecodeError("gzip", std::string("the stream is not gzip data: ") + (stream.msg ? stream.msg : "truncated"));
    }
    const std::size_t produced = buffer.size() - stream.avail_out;
    // Tested before appending, so the result never grows past the limit. With a limit of 10000,
    // output of 8192 may take 1808 more bytes but not 4096.
    if (out.size() + produced > maxBytes) throw DecodeError("gzip", "the stream inflates past its limit");
    out.append(buffer.data(), produced);
    if (status == Z_OK && produced == 0 && stream.avail_in == 0) throw DecodeError("gzip", "the stream is truncated");
  }
  // One stream must use up the whole input, so a second gzip member after the first is refused
  // too.
  if (stream.avail_in != 0) throw DecodeError("gzip", "bytes follow the gzip stream");
  return out;
}

void LevelStore::CheckContent(const LevelRecord& record) {
  // The layout checks serve the layout itself, the snapshot's board and the deck's tiles.
  if (auto problem = MapLayoutReader::FindProblem(record.layout)) throw DecodeError("content", "layout." + *problem);
  // FindProblem takes a whole layout record, so the other contents are placed in an otherwise
  // default one to be checked.
  MapLayoutRecord probe;
  probe.content = record.snapshot.content;
  if (auto problem = MapLayoutReader::FindProblem(probe)) throw DecodeError("content", "snapshot." + *problem);
  const DeckSnapshot& deck = record.snapshot.deck;
  // Emptied first, so that the snapshot's groups and objects are not checked together with the
  // deck's tiles.
  probe.content = BoardContent();
  probe.content.tiles = deck.tileRecords;
  if (auto problem = MapLayoutReader::FindProblem(probe)) {
    throw DecodeError("content", "snapshot.deck.tileRecords (as " + *problem + ")");
  }
  for (std::size_t i = 0; i < deck.pendingEntries.size(); ++i) {
    const DeckEntry& entry = deck.pendingEntries[i];
    const std::string where = "deck entry " + std::to_string(i);
    if (entry.tileKind < 0 || entry.tileKind > kMaxTileKind) {
      throw DecodeError("content", where + " has tile kind " + std::to_string(entry.tileKind));
    }
    // An entry has either no side pattern or exactly one kind per side; a partial pattern is
    // refused.
    if (!entry.sidePattern.empty() && entry.sidePattern.size() != kSideCount) {
      throw DecodeError("content", where + " has a side pattern of " + std::to_string(entry.sidePattern.size()) +
                                       " kinds");
    }
    for (const std::int32_t kind : entry.sidePattern) {
      if (kind < 0 || kind > kMaxEdgeKind) {
        throw DecodeError("content", where + " has side kind " + std::to_string(kind));
      }
    }
  }
  // Every pending entry has its queued tile, captured in queue order.
  if (deck.tileRecords.size() != deck.pendingEntries.size()) {
    // The two lists are paired by position, so 3 tile records for 2 entries are refused even when
    // each element is valid by itself.
    throw DecodeError("content", "the deck holds " + std::to_string(deck.tileRecords.size()) + " tile records for " +
                                     std::to_string(deck.pendingEntries.size()) + " pending entries");
  }
}

}  // namespace gamecore
