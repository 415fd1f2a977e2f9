// LevelStore: the level slots. One LevelRecord per slot with a current index; every slot is
// loaded at start from its file, then from the platform cloud and, once the back-end session
// logs in, from the back-end's user data; the current record is saved through a pipeline that
// encodes on the thread dispatcher's worker, writes the slot file there, mirrors the text to
// the cloud and batches back-end uploads. It also keeps the current slot's play time and
// captures the running level's content as a SessionSnapshot.
//
// Level-slot text, from the inside out: the record's JSON; its UTF-8 bytes as one gzip
// stream; that as standard Base64; that enciphered with StringCipher::EncryptText under the
// store's pass phrase. Decoding runs the layers backwards into a fresh record, inflating at
// most kMaxJsonBytes, and checks the record's content; a text failing any of it is ignored
// with a warning naming the slot and the layer, and the slot keeps its record.
//
// Every encoded text carries the index of the slot it was saved from, and of several waiting
// at one frame the newest of each slot is written to that slot's file, cloud name and upload
// entry. Slot files are replaced through a temporary file; a failed write keeps the old file
// and warns, and the next save writes again.
//
// Threads: the main thread owns the records, the index, the uploads and the routine; the
// worker only sees the copy handed to it. The flags and the queue of encoded texts are the
// crossing points, kept in a block the worker's actions share so they outlive the store.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/jobs/concurrent_queue.h"
#include "gamecore/core/level_record.h"
#include "sdk/playfab/playfab.h"

namespace gamecore {

class LevelStore : public engine::Component {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The game's slots; the last one is the idle demo's scratch slot.
  static constexpr int kSlotCount = 3;
  // The most a slot text may inflate to.
  static constexpr std::size_t kMaxJsonBytes = 32u * 1024u * 1024u;
  static constexpr float kUploadDelaySeconds = 600.0f;

  // A slot text that failed to decode; Layer() names the failing layer ("cipher", "base64",
  // "gzip", "utf-8", "json", "content").
  class DecodeError : public std::runtime_error {
   public:
    DecodeError(std::string layer, const std::string& problem)
        : std::runtime_error(problem), layer_(std::move(layer)) {}
    const std::string& Layer() const { return layer_; }

   private:
    std::string layer_;
  };

  LevelStore();
  ~LevelStore() override;

  static LevelStore* Instance();

  std::int32_t currentIndex = 0;
  // One entry per slot; none until the slot is loaded. One slot until the scene sets more.
  std::vector<std::optional<LevelRecord>> records;
  std::string folder;
  std::string slotNamePattern;

  // The record of the current slot, or null.
  LevelRecord* GetCurrent();
  std::string SlotName(int index) const;
  // folder + separator + slot name.
  std::string SlotPath(int index) const;

  // The start step: every slot from its file (then its cloud request), and the back-end fetch
  // on every log-in.
  void LoadAllSlots();
  void LoadSlot(int index, const std::string& name);
  void OnCloudSlotText(int index, const std::optional<std::string>& text);
  void ApplySlotText(int index, const std::optional<std::string>& text, bool onlyIfNewer);

  void SaveCurrentLevel();
  engine::Coroutine SaveRoutine();
  // True while a slot other than the last has no record.
  bool IsLoading() const;
  void ResetLastSlot();
  void ResetCurrentSlot();
  void OnApplicationStateChange(bool flag);

  void FetchBackendSlots();
  engine::Coroutine BackendUploadRoutine();

  static SessionSnapshot CaptureContent(SessionSnapshot snapshot);

  // The slot-text layers. EncodeForStorage throws on a record that cannot be written.
  static std::string EncodeForStorage(const LevelRecord& record, std::string_view passPhrase);
  // A fresh record; none when the JSON text is empty; DecodeError for a failed layer.
  static std::optional<LevelRecord> DecodeSlotText(std::string_view text, std::string_view passPhrase);
  static Bytes Compress(std::string_view text);
  // Throws DecodeError ("gzip") for a stream that is not one whole gzip member or inflates past
  // maxBytes.
  static std::string Decompress(const Bytes& bytes, std::size_t maxBytes = kMaxJsonBytes);
  // The content checks of a decoded record; throws DecodeError ("content").
  static void CheckContent(const LevelRecord& record);

  bool IsEncoding() const { return pipeline_->encoding.load(); }
  bool IsSavePending() const { return pipeline_->savePending.load(); }
  // Texts encoded and not yet taken by Update.
  std::size_t EncodedCount() const { return pipeline_->encodedTexts.unsafe_size(); }
  const std::map<std::string, std::string>& PendingUploads() const { return pendingUploads_; }
  bool IsUploadRunning() const { return uploadRoutine_.IsRunning(); }

  static void Reset();

 protected:
  void Awake() override;
  void Start() override { LoadAllSlots(); }
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override { OnApplicationStateChange(focused); }

 private:
  struct EncodedText {
    int slot = 0;
    std::string text;
  };
  struct Pipeline {
    std::atomic<bool> encoding{false};
    std::atomic<bool> savePending{false};
    engine::ConcurrentQueue<EncodedText> encodedTexts;
    // Lines the worker's actions leave for the main thread to log.
    engine::ConcurrentQueue<std::string> warnings;
    engine::ConcurrentQueue<std::string> errors;
  };

  static void EncodeOnWorker(const std::shared_ptr<Pipeline>& pipeline, const LevelRecord& copy, int slot,
                             const std::string& passPhrase);
  static void WriteSlotFile(const std::shared_ptr<Pipeline>& pipeline, const std::string& folderPath,
                            const std::string& path, const std::string& text);
  void LogWorkerLines();
  void OnBackendSlotData(int index, const std::string& name, const playfab::GetUserDataResult& result);
  // The back-end data version kept in the settings document (0 without one).
  static std::uint32_t StoredDataVersion();
  static LevelRecord FreshSlotRecord();

  std::string passPhrase_;
  std::shared_ptr<Pipeline> pipeline_;
  std::map<std::string, std::string> pendingUploads_;  // slot name -> newest text waiting for the upload
  engine::CoroutineHandle uploadRoutine_;
  engine::Subscription loginSubscription_;
};

}  // namespace gamecore
