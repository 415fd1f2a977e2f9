// LevelStore: loading slots from file, cloud and back-end, the save pipeline, play time,
// uploads, and the slot-text layers with their checks.
#include "gamecore/core/level_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "gamecore/board/tile_deck.h"
#include "gamecore/combat/boost_building.h"
#include "gamecore/core/core_names.h"
#include "gamecore/economy/score_ledger.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/foundation/atomic_file.h"
#include "gamecore/foundation/build_secrets.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/string_cipher.h"
#include "gamecore/foundation/thread_dispatcher.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/platform_services.h"
#include "sdk/playfab/playfab.h"
#include "tests/gamecore/core/level_record_sample.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

namespace fs = std::filesystem;
using engine::LogType;

// Fixture for tests that need a running store. Saving passes through several stages: a save is
// encoded in the background, a frame drains the finished texts to the cloud, the pending uploads
// and the file writer, and the worker then writes the file. The helpers wait for one stage at a
// time, so a test calls them in that order.
class LevelStoreTest : public testing::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Registered before a store exists, so the cloud reads made while the store starts are counted
    // by this fake.
    PlatformServices::Register(&cloud);
  }

  // A store with three slots and a worker, started by one frame.
  LevelStore* StartStore() {
    engine::GameObject* object = engine::GameObject::Create("store");
    object->AddComponent<ThreadDispatcher>();
    store = object->AddComponent<LevelStore>();
    // Sized before the frame runs: the slots are still empty here, and starting the store puts a
    // fresh record into them.
    store->records.resize(LevelStore::kSlotCount);
    StepFrames(1);
    return store;
  }

  // Waits in real time for the worker.
  static bool WaitFor(const std::function<bool()>& done) {
    // 2000 polls with 5 ms sleeps allow at least ten seconds. The last call of done() catches work
    // that finished during the final sleep.
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
  }
  // Runs no frame, so finished texts stay counted until the test drains them: after three saves
  // without a frame the count to wait for is 3. A failed ASSERT leaves this helper, not the
  // calling test.
  void WaitEncoded(std::size_t count) {
    ASSERT_TRUE(WaitFor([&] { return store->EncodedCount() >= count && !store->IsEncoding(); }));
  }
  // Steps one frame to drain the encoded texts, then waits for the file write.
  void DrainAndWaitForFile(int slot) {
    // The exists check passes at once if something already lies at the path, so the marker wait
    // after it is what covers a write still in progress.
    StepFrames(1);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(SlotPath(slot)); }));
    WaitForQuietWorker();
  }
  void WaitForQuietWorker() {
    // A marker callback runs after everything queued before it.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by value with the callback, so it stays valid even if the wait times out
    // and the callback runs later.
    ThreadDispatcher::Instance()->EnqueueBackground([done] { done->store(true); });
    ASSERT_TRUE(WaitFor([&] { return done->load(); }));
  }
  std::string SlotPath(int slot) {
    return harness().DataFolder().string() + core_names::kLevelFolder + "/" + store->SlotName(slot);
  }
  static std::string Pass() { return BuildSecrets::LevelStorePassPhrase(); }
  // For texts known to hold a record. A refused text throws DecodeError, and an empty JSON text
  // gives an empty result that must not be dereferenced.
  static LevelRecord Decode(const std::string& text) { return *LevelStore::DecodeSlotText(text, Pass()); }
  // Signs the account in and logs the back-end session in to a fresh simulated service.
  void SignIn() {
    // Account sign-in and back-end login are separate states. Uploads need both, which is why
    // LogInBackEnd can also be called alone.
    engine::GameObject::Create("account")->AddComponent<AccountService>()->SignedIn = true;
    LogInBackEnd();
  }
  static void LogInBackEnd() {
    playfab::Service::Create({});
    playfab::LoginWithCustomIdRequest request;
    request.titleId = "TW01";
    request.createAccount = true;
    request.customId = "57";
    playfab::Client::LoginWithCustomID(
        request,
        [](const playfab::LoginResult& result) {
          BackendSession::GetInstance().PlayFabId = result.playFabId;
          BackendSession::GetInstance().AuthContext = result.authenticationContext;
        },
        nullptr);
    // Runs the login callback now, so the player id and AuthContext are set when this returns.
    playfab::Client::DeliverCallbacks();
  }
  // The service's copy of the account's user data.
  static const std::map<std::string, playfab::UserDataRecord>& BackEndData() {
    return playfab::Service::Accounts().at(0).data;
  }
  static int BackEndCalls(const std::string& prefix) {
    int count = 0;
    // rfind with position 0 matches at the start of the string, so this is a prefix test; a call
    // that merely contains the text is not counted.
    for (const std::string& call : playfab::Service::Calls()) count += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  // Writes a value into the account's data as another device would.
  static void UploadAsAnotherDevice(const std::string& key, const std::string& value) {
    // Uses the session's own AuthContext, so the value lands in the same account and SignIn must
    // come first. The store is bypassed and its pending uploads stay as they are.
    playfab::UpdateUserDataRequest request;
    request.authenticationContext = BackendSession::GetInstance().AuthContext;
    request.data[key] = value;
    playfab::Client::UpdateUserData(request, nullptr, nullptr);
    playfab::Client::DeliverCallbacks();
  }

  testing::FakePlatformBackend cloud;
  // Null until StartStore runs. SlotPath and the encoding waits dereference it.
  LevelStore* store = nullptr;
};

TEST_F(LevelStoreTest, StartGivesEverySlotAFreshRecordAndAsksTheCloudForEach) {
  StartStore();
  EXPECT_EQ(LevelStore::Instance(), store);
  EXPECT_FALSE(store->IsLoading());
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_TRUE(store->records[slot]);
    // A started slot holds 20 lives, unlike a default LevelRecord, which has 0. The reset tests
    // rely on this difference to tell the two apart.
    EXPECT_EQ(store->records[slot]->lives, 20);
    EXPECT_EQ(store->records[slot]->factor, 1.0f);
    EXPECT_EQ(cloud.CallCount("ReadCloudText:" + store->SlotName(slot)), 1);
  }
  EXPECT_EQ(store->SlotPath(1), harness().DataFolder().string() + "/levels/level_slot_1");
}

// No frame is stepped, so the store has not filled the slots itself. With slots 0 and 1 set and
// slot 2 still empty, loading already counts as finished.
TEST_F(LevelStoreTest, IsLoadingSkipsTheLastSlot) {
  LevelStore* s = engine::GameObject::Create("store")->AddComponent<LevelStore>();
  s->records.resize(3);
  EXPECT_TRUE(s->IsLoading());
  s->records[0] = LevelRecord();
  s->records[1] = LevelRecord();
  EXPECT_FALSE(s->IsLoading());
}

TEST_F(LevelStoreTest, SavedRecordComesBackEqualWithRoundsLivesAndFactorReset) {
  StartStore();
  *store->GetCurrent() = testing::SampleRecord();
  store->SaveCurrentLevel();
  LevelRecord expected = *store->GetCurrent();  // as saved, before play time grows
  WaitEncoded(1);
  DrainAndWaitForFile(0);

  const std::string text = ReadWholeFile(SlotPath(0));
  // One encoding serves both targets: the cloud receives the same text, byte for byte, as the
  // file.
  ASSERT_EQ(cloud.WritesTo(store->SlotName(0)), 1);
  EXPECT_EQ(cloud.textWrites.back().second, text);

  EXPECT_EQ(expected.lastSaveTime, 1767225600);  // the engine's UTC clock, whole seconds
  // Clears the slot first, so the equality below can come from the text alone.
  store->records[0] = LevelRecord();
  store->ApplySlotText(0, text, false);
  // Applying a slot text resets these three: rounds 7 becomes 0, lives 13 becomes 20 and factor
  // 1.1 becomes 1. The other members must come back as saved.
  expected.rounds = 0;
  expected.lives = 20;
  expected.factor = 1.0f;
  EXPECT_EQ(*store->records[0], expected);
}

TEST_F(LevelStoreTest, ThreeSavesBeforeAFrameWriteOnlyTheThird) {
  StartStore();
  for (int i = 1; i <= 3; ++i) {
    store->GetCurrent()->redraws = i;
    store->SaveCurrentLevel();
    // Waiting inside the loop finishes text i before the next save starts, so three texts in a
    // known order are ready when the frame drains them.
    WaitEncoded(static_cast<std::size_t>(i));
  }
  DrainAndWaitForFile(0);
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 1);
  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(0))).redraws, 3);
  EXPECT_EQ(Decode(cloud.textWrites.back().second).redraws, 3);
  // A further frame must write nothing, which shows that the two older texts were dropped and not
  // postponed.
  StepFrames(1);
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 1);
}

// The newest text wins per slot, not across slots. ResetLastSlot also moves currentIndex to 2
// before slot 0's text is drained, so a text must remember the slot it was saved from.
TEST_F(LevelStoreTest, SlotZeroSaveThenResetLastSlotInOneFrameKeepsEachTextInItsSlot) {
  StartStore();
  SignIn();
  store->GetCurrent()->redraws = 5;
  store->SaveCurrentLevel();
  store->ResetLastSlot();
  EXPECT_EQ(store->currentIndex, 2);
  EXPECT_EQ(store->GetCurrent()->lives, 0);  // the constructor's record
  WaitEncoded(2);
  DrainAndWaitForFile(0);
  // The helper above waited for slot 0's file, and slot 2's file may arrive later.
  ASSERT_TRUE(WaitFor([&] { return fs::exists(SlotPath(2)); }));
  WaitForQuietWorker();

  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(0))).redraws, 5);
  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(2))).lives, 0);
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 1);
  EXPECT_EQ(cloud.WritesTo(store->SlotName(2)), 1);
  // Uploads are keyed by slot name, so both texts wait side by side.
  ASSERT_EQ(store->PendingUploads().size(), 2u);
  EXPECT_EQ(Decode(store->PendingUploads().at(store->SlotName(0))).redraws, 5);
}

// The slot gets a default record with 0 lives, not the 20 of a fresh start, and the reset also
// saves it, which stamps lastSaveTime.
TEST_F(LevelStoreTest, ResetCurrentSlotPutsAConstructorRecord) {
  StartStore();
  store->currentIndex = 1;
  store->GetCurrent()->redraws = 4;
  store->ResetCurrentSlot();
  LevelRecord expected;
  expected.lastSaveTime = 1767225600;  // and saved
  EXPECT_EQ(*store->records[1], expected);
  WaitEncoded(1);
  DrainAndWaitForFile(1);
  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(1))).lives, 0);
}

TEST_F(LevelStoreTest, PlayTimeAddsOnlyFramesUnderOneSecond) {
  StartStore();
  // Measured from a baseline, since the frame that started the store may already have added time.
  const float before = store->GetCurrent()->playTime;
  StepFrames(1, 0.999);
  // Exactly one second is already too long. Of 0.999, 1.0 and 2.5 only the first is added.
  StepFrames(1, 1.0);
  StepFrames(1, 2.5);
  EXPECT_FLOAT_EQ(store->GetCurrent()->playTime - before, 0.999f);
}

TEST_F(LevelStoreTest, BackEndCopyReplacesWhenNotOlderAndTheCloudAlways) {
  StartStore();
  LevelRecord newer = testing::SampleRecord();
  store->records[0]->lastSaveTime = 1000;

  newer.lastSaveTime = 999;
  newer.redraws = 1;
  // The last argument marks a back-end copy, which is compared by save time: 999 is older than
  // 1000, so the slot keeps its record.
  store->ApplySlotText(0, LevelStore::EncodeForStorage(newer, Pass()), true);
  EXPECT_EQ(store->records[0]->lastSaveTime, 1000);  // older: ignored

  SignIn();
  newer.lastSaveTime = 1000;
  newer.redraws = 2;
  UploadAsAnotherDevice(store->SlotName(0), LevelStore::EncodeForStorage(newer, Pass()));
  // Raising the login event makes the store fetch its slots, and the answers are applied when the
  // callbacks are delivered.
  BackendSession::LoggedIn().Raise();
  playfab::Client::DeliverCallbacks();
  EXPECT_EQ(store->records[0]->redraws, 2);  // equal time: applied
  // One request per slot.
  EXPECT_EQ(BackEndCalls("GetUserData"), 3);

  // Time 10 is far older than the stored 1000, yet the cloud path applies it because it does not
  // compare times.
  newer.lastSaveTime = 10;
  newer.redraws = 3;
  store->OnCloudSlotText(0, LevelStore::EncodeForStorage(newer, Pass()));
  EXPECT_EQ(store->records[0]->redraws, 3);  // the cloud's copy, whatever its time

  store->OnCloudSlotText(0, std::string());
  EXPECT_EQ(store->records[0]->redraws, 3);  // an empty text changes nothing
}

TEST_F(LevelStoreTest, BackEndValuesNotChangedSinceTheStoredDataVersionAreNotTaken) {
  SettingsFile* settings = engine::GameObject::Create("settings")->AddComponent<SettingsFile>();
  StartStore();
  SignIn();
  LevelRecord other = testing::SampleRecord();
  other.redraws = 2;
  UploadAsAnotherDevice(store->SlotName(1), LevelStore::EncodeForStorage(other, Pass()));  // version 1
  // The upload above raised the account's data version to 1. With 1 already stored as seen, the
  // value counts as unchanged, so redraws stays 0 and does not become 2.
  settings->Settings.SetInt(core_names::kBackendSection, core_names::kBackendDataVersionKey, 1);
  BackendSession::LoggedIn().Raise();
  playfab::Client::DeliverCallbacks();
  EXPECT_EQ(store->records[1]->redraws, 0);
}

TEST_F(LevelStoreTest, FetchErrorsAreLogged) {
  StartStore();
  playfab::Service::Create({});  // nobody logged in
  // One error per slot is expected, and the expectation is set before the event that causes them.
  ExpectLog(LogType::Error, core_names::kFetchFailedPrefix, 3);
  BackendSession::LoggedIn().Raise();
  playfab::Client::DeliverCallbacks();
}

TEST_F(LevelStoreTest, FocusLossSendsTheUploadNextFrameAndStoresTheDataVersion) {
  engine::GameObject::Create("settings")->AddComponent<SettingsFile>();
  StartStore();
  SignIn();
  store->SaveCurrentLevel();
  WaitEncoded(1);
  // Draining the text makes it a pending upload and starts the upload wait. The five frames after
  // it show that nothing is sent early.
  StepFrames(1);
  EXPECT_TRUE(store->IsUploadRunning());
  StepFrames(5);
  EXPECT_EQ(BackEndCalls("UpdateUserData"), 0);

  engine::Application::SetFocused(false);  // also saves again
  StepFrames(1);
  EXPECT_EQ(BackEndCalls("UpdateUserData"), 1);
  // The pending texts are taken when the request is sent, before the service has answered.
  EXPECT_TRUE(store->PendingUploads().empty());
  EXPECT_FALSE(store->IsUploadRunning());
  playfab::Client::DeliverCallbacks();
  EXPECT_TRUE(BackEndData().contains(store->SlotName(0)));
  // The version is stored from the service's answer, so it is read after the callbacks are
  // delivered. The first update of a fresh service gives 1.
  EXPECT_EQ(SettingsFile::Instance()->Settings.GetInt(core_names::kBackendSection,
                                                      core_names::kBackendDataVersionKey, 0),
            1);
  engine::Application::SetFocused(true);
  // Losing focus caused another save, so work queued on the worker is finished before the test
  // ends.
  WaitForQuietWorker();
}

TEST_F(LevelStoreTest, UploadWaitsTenMinutesOfFocusedPlay) {
  StartStore();
  SignIn();
  store->SaveCurrentLevel();
  WaitEncoded(1);
  StepFrames(1);
  // 599 frames of 0.9999 s make about 598.94 s, just under the 600 s wait.
  StepFrames(599, 1.0 / 1.0 - 0.0001);
  EXPECT_EQ(BackEndCalls("UpdateUserData"), 0);
  // Two more frames of 0.9 s bring the sum to about 600.74 s, so the upload goes out within them,
  // and just once.
  StepFrames(2, 0.9);
  EXPECT_EQ(BackEndCalls("UpdateUserData"), 1);
  WaitForQuietWorker();
}

TEST_F(LevelStoreTest, NoUploadWithoutSignInOrPlayerId) {
  StartStore();
  // The session has a player id and AuthContext, but no account is signed in. That blocks the
  // upload alone; the file and the cloud copy are still written.
  LogInBackEnd();  // but the account is not signed in
  store->SaveCurrentLevel();
  WaitEncoded(1);
  DrainAndWaitForFile(0);
  EXPECT_TRUE(store->PendingUploads().empty());
  EXPECT_FALSE(store->IsUploadRunning());
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 1);
}

// Wraps the save so that a test can see it end: the flag is set only after SaveRoutine has
// returned control. The pointer must outlive the coroutine.
engine::Coroutine RunSave(LevelStore* store, bool* finished) {
  co_await store->SaveRoutine();
  *finished = true;
}

TEST_F(LevelStoreTest, AFailedEncodingIsLoggedAndTheNextSaveWorks) {
  StartStore();
  store->GetCurrent()->playTime = std::nanf("");  // JSON refuses it
  ExpectLog(LogType::Error, "could not be encoded");
  bool finished = false;
  store->StartCoroutine(RunSave(store, &finished));
  // Waits for the pending flag and not for a text count, because a failed encoding produces no
  // text to count.
  ASSERT_TRUE(WaitFor([&] { return !store->IsSavePending(); }));
  // Frames are needed for the routine to resume on the main thread and end.
  StepFrames(2);
  EXPECT_TRUE(finished);  // the save routine ended
  EXPECT_FALSE(store->IsEncoding());
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 0);

  // No frame runs between this line and the end of encoding, so playTime is stored as exactly 1.0.
  store->GetCurrent()->playTime = 1.0f;
  store->SaveCurrentLevel();
  WaitEncoded(1);
  DrainAndWaitForFile(0);
  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(0))).playTime, 1.0f);
}

TEST_F(LevelStoreTest, AFailedFileWriteWarnsAndTheNextSaveRetries) {
  StartStore();
  // A folder in the file's place makes the rename fail.
  fs::create_directories(fs::path(SlotPath(0)) / "blocker");
  store->GetCurrent()->redraws = 9;
  store->SaveCurrentLevel();
  WaitEncoded(1);
  StepFrames(1);
  // The write is attempted on the worker, so its failure has to happen before the next frame can
  // log it.
  WaitForQuietWorker();
  StepFrames(1);  // the warning reaches the log on the main thread
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "slot file was not replaced"), 1);
  EXPECT_TRUE(fs::is_directory(SlotPath(0)));
  EXPECT_EQ(cloud.WritesTo(store->SlotName(0)), 1);  // the cloud copy is still written

  // Frees the path. The test then saves again, and the file must hold the 9 set before the failed
  // write.
  fs::remove_all(SlotPath(0));
  store->SaveCurrentLevel();
  WaitEncoded(1);
  DrainAndWaitForFile(0);
  EXPECT_EQ(Decode(ReadWholeFile(SlotPath(0))).redraws, 9);
}

TEST_F(LevelStoreTest, SlotFileIsLoadedAtStart) {
  LevelRecord saved = testing::SampleRecord();
  const fs::path folder = harness().DataFolder().string() + core_names::kLevelFolder;
  fs::create_directories(folder);
  // Written before the store exists, so the record can only arrive through loading at start.
  WriteFileAtomically(folder / "level_slot_1", LevelStore::EncodeForStorage(saved, Pass()));
  StartStore();
  // A file goes through the same reset as other slot texts: redraws stays 3, but lives is 20
  // instead of 13 and rounds 0 instead of 7.
  EXPECT_EQ(store->records[1]->redraws, saved.redraws);
  EXPECT_EQ(store->records[1]->lives, 20);
  EXPECT_EQ(store->records[1]->rounds, 0);
}

TEST_F(LevelStoreTest, CaptureContentTakesTheRecordTheLedgerTheObjectiveTheGeneratorAndTheMultiplier) {
  StartStore();
  LevelRecord& current = *store->GetCurrent();
  current.lives = 11;
  current.rounds = 4;
  current.factor = 1.21f;
  // The ledger, multiplier and generator are set through static calls and the deck is a live
  // component. None of them is passed to CaptureContent, which has to collect them itself.
  ScoreLedger::Restore(ScoreLedgerSnapshot{1, 2, 3, 4, 5, 6, true});
  BoostBuilding::AttackMultiplier() = 1.5f;
  XorShiftRandom::SetState(0xF0000001u);
  TileDeck* deck = engine::GameObject::Create("deck")->AddComponent<TileDeck>();
  deck->pending.push_back(DeckEntry{2, 0, {}});

  // Filled with values that must not reach the result: 99 lives and a stale group.
  SessionSnapshot old;
  old.lives = 99;
  old.content.groups.push_back(GroupRecord{"stale", 1});
  const SessionSnapshot snapshot = LevelStore::CaptureContent(old);
  EXPECT_EQ(snapshot.lives, 11);
  EXPECT_EQ(snapshot.rounds, 4);
  EXPECT_EQ(snapshot.factor, 1.21f);
  EXPECT_EQ(snapshot.score, (ScoreLedgerSnapshot{1, 2, 3, 4, 5, 6, true}));
  // 0xF0000001 is above the signed 32-bit maximum, so the stored number is negative, -268435455,
  // with the same bits.
  EXPECT_EQ(snapshot.rngState, static_cast<std::int32_t>(0xF0000001u));  // the bits as they are
  EXPECT_EQ(snapshot.boostFactor, 1.5f);
  EXPECT_EQ(snapshot.countingObjective, CountingObjectiveRecord());
  EXPECT_EQ(snapshot.deck.pendingEntries, deck->pending);
  EXPECT_TRUE(snapshot.content.groups.empty());  // the board is empty
}

// --- the slot-text layers ---

TEST(LevelStoreSlotText, GoldenTextDecodesToTheGoldenRecord) {
  // Decoding alone changes nothing: lives stays 13 and rounds 7. The reset to 20 and 0 belongs to
  // applying a text to a slot.
  const auto record = LevelStore::DecodeSlotText(testing::ReadTestData("level_slot.txt"), testing::kTestPassPhrase);
  ASSERT_TRUE(record);
  EXPECT_EQ(*record, testing::SampleRecord());
}

TEST(LevelStoreSlotText, CompressIsGzipAndRoundTrips) {
  const LevelStore::Bytes bytes = LevelStore::Compress("hello hello hello");
  // A gzip stream has at least a 10-byte header and an 8-byte trailer, and begins with 1f 8b.
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(bytes[0], 0x1f);
  EXPECT_EQ(bytes[1], 0x8b);
  EXPECT_EQ(LevelStore::Decompress(bytes), "hello hello hello");
  EXPECT_EQ(LevelStore::Decompress(LevelStore::Compress("")), "");
  LevelStore::Bytes trailing = bytes;
  // One extra byte after a complete stream must be refused, not ignored.
  trailing.push_back(0);
  EXPECT_THROW(LevelStore::Decompress(trailing), LevelStore::DecodeError);
}

// Turns the decoder's exception into a string that tests can compare. "none" means that nothing
// was thrown, which includes a text that holds no record.
std::string LayerOf(const std::string& text, const std::string& pass = testing::kTestPassPhrase) {
  try {
    LevelStore::DecodeSlotText(text, pass);
  } catch (const LevelStore::DecodeError& error) {
    return error.Layer();
  }
  return "none";
}

// Wraps any string in sound outer layers, so a test can damage the JSON or its encoding and still
// get past cipher, Base64 and gzip.
std::string EncodeJson(const std::string& json, const std::string& pass = testing::kTestPassPhrase) {
  const LevelStore::Bytes gz = LevelStore::Compress(json);
  // Base64 through the cipher's own text form is not exposed; rebuild it from the record path.
  static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string b64;
  // Three bytes form a 24-bit number that is cut into four 6-bit indexes: 1f 8b 08 gives 7, 56,
  // 44, 8, which is "H4sI". A last group of one byte ends in "==", one of two bytes in "=".
  for (std::size_t i = 0; i < gz.size(); i += 3) {
    std::uint32_t n = std::uint32_t{gz[i]} << 16;
    if (i + 1 < gz.size()) n |= std::uint32_t{gz[i + 1]} << 8;
    if (i + 2 < gz.size()) n |= gz[i + 2];
    b64 += alphabet[(n >> 18) & 63];
    b64 += alphabet[(n >> 12) & 63];
    b64 += i + 1 < gz.size() ? alphabet[(n >> 6) & 63] : '=';
    b64 += i + 2 < gz.size() ? alphabet[n & 63] : '=';
  }
  return StringCipher::EncryptText(b64, pass);
}

// The cases follow the decoding order from the outside in. Each input is sound up to the layer it
// names, so an earlier check cannot hide the one under test.
TEST(LevelStoreSlotText, EachFailingLayerIsNamed) {
  const std::string golden = testing::ReadTestData("level_slot.txt");
  EXPECT_EQ(LayerOf(golden, "another pass phrase"), "cipher");
  EXPECT_EQ(LayerOf(StringCipher::EncryptText("not base64!", testing::kTestPassPhrase)), "base64");
  EXPECT_EQ(LayerOf(StringCipher::EncryptText("aGVsbG8=", testing::kTestPassPhrase)), "gzip");
  EXPECT_EQ(LayerOf(EncodeJson("\xff\xfe")), "utf-8");
  EXPECT_EQ(LayerOf(EncodeJson("[1,2")), "json");
  // Well-formed JSON with a value of the wrong type is also reported as "json".
  EXPECT_EQ(LayerOf(EncodeJson(R"({"lives":"x"})")), "json");
  EXPECT_EQ(LayerOf(EncodeJson(R"({"lives":3})")), "none");
  // Empty JSON text is not an error: the result is empty and nothing is thrown, so it is checked
  // directly and not through LayerOf.
  EXPECT_FALSE(LevelStore::DecodeSlotText(EncodeJson(""), testing::kTestPassPhrase));
}

TEST(LevelStoreSlotText, AStreamInflatingPastTheCapIsRefused) {
  // A run of spaces compresses to very little, so the limit has to apply to the inflated size, not
  // to the length of the slot text.
  const std::string big(LevelStore::kMaxJsonBytes + 1, ' ');
  EXPECT_EQ(LayerOf(EncodeJson(big)), "gzip");
  // The limit is inclusive: 4096 bytes pass with a cap of 4096 and 4097 are refused.
  EXPECT_NO_THROW(LevelStore::Decompress(LevelStore::Compress(std::string(4096, ' ')), 4096));
  EXPECT_THROW(LevelStore::Decompress(LevelStore::Compress(std::string(4097, ' ')), 4096), LevelStore::DecodeError);
}

TEST(LevelStoreSlotText, ContentChecksRefuseBadKindsAndPatterns) {
  struct Case {
    const char* name;
    std::function<void(LevelRecord&)> change;
    bool refused;
  };
  // Each case changes one member of a sound record. A side pattern may be empty or hold six
  // entries, but not five, and the deck needs as many tile records as pending entries: clearing
  // the list leaves 0 against 1.
  const std::vector<Case> cases = {
      {"sound", [](LevelRecord&) {}, false},
      {"deck tile kind 9", [](LevelRecord& r) { r.snapshot.deck.pendingEntries[0].tileKind = 9; }, true},
      {"deck tile kind -1", [](LevelRecord& r) { r.snapshot.deck.pendingEntries[0].tileKind = -1; }, true},
      {"deck pattern of five", [](LevelRecord& r) { r.snapshot.deck.pendingEntries[0].sidePattern.pop_back(); }, true},
      {"deck pattern kind 9", [](LevelRecord& r) { r.snapshot.deck.pendingEntries[0].sidePattern[2] = 9; }, true},
      {"deck pattern empty", [](LevelRecord& r) { r.snapshot.deck.pendingEntries[0].sidePattern.clear(); }, false},
      {"deck tile record kind 9", [](LevelRecord& r) { r.snapshot.deck.tileRecords[0].kind = 9; }, true},
      {"deck tile count", [](LevelRecord& r) { r.snapshot.deck.tileRecords.clear(); }, true},
      {"snapshot tile kind 9", [](LevelRecord& r) { r.snapshot.content.tiles[0].kind = 9; }, true},
      {"snapshot tile edges", [](LevelRecord& r) { r.snapshot.content.tiles[0].edges.pop_back(); }, true},
      {"layout tile kind 9", [](LevelRecord& r) { r.layout.content.tiles[0].kind = 9; }, true},
  };
  for (const Case& c : cases) {
    LevelRecord record = testing::SampleRecord();
    c.change(record);
    // Encoding accepts the bad record, so the refusal comes from the checks made while decoding.
    const std::string text = LevelStore::EncodeForStorage(record, testing::kTestPassPhrase);
    EXPECT_EQ(LayerOf(text), c.refused ? "content" : "none") << c.name;
  }
}

TEST(LevelStoreSlotText, EveryTruncationIsRefused) {
  const std::string golden = testing::ReadTestData("level_slot.txt");
  // Covers the lengths from 1 to one less than the full text; the empty text is left out.
  for (std::size_t length = 1; length < golden.size(); ++length) {
    EXPECT_NE(LayerOf(golden.substr(0, length)), "none") << length;
  }
}

TEST(LevelStoreSlotText, EverySingleChangedByteIsRefusedOrGivesTheSameRecord) {
  const std::string golden = testing::ReadTestData("level_slot.txt");
  const LevelRecord expected = testing::SampleRecord();
  int refused = 0;
  for (std::size_t at = 0; at < golden.size(); ++at) {
    std::string changed = golden;
    // Picks B where the text has A and A elsewhere, so the byte differs at each position.
    changed[at] = changed[at] == 'A' ? 'B' : 'A';
    try {
      // A changed byte may still decode, but then the record must equal the sample; a different
      // record without an error fails the test.
      const auto record = LevelStore::DecodeSlotText(changed, testing::kTestPassPhrase);
      ASSERT_TRUE(record) << at;
      EXPECT_EQ(*record, expected) << at;
    } catch (const LevelStore::DecodeError&) {
      ++refused;
    }
  }
  // Requires more than nine tenths of the changes to be refused, so a decoder that ignored most of
  // its input could not pass. For 1000 characters that means at least 901.
  EXPECT_GT(refused, static_cast<int>(golden.size()) * 9 / 10);
}

TEST_F(LevelStoreTest, ARefusedSlotTextWarnsNamingSlotAndLayerAndKeepsTheRecord) {
  StartStore();
  store->records[1]->redraws = 6;
  // Taken after redraws is set to 6, so the final comparison also shows that the slot was not
  // replaced by a fresh record.
  const LevelRecord before = *store->records[1];
  LevelRecord bad = testing::SampleRecord();
  bad.snapshot.deck.pendingEntries[0].tileKind = 9;
  store->OnCloudSlotText(1, LevelStore::EncodeForStorage(bad, Pass()));
  store->OnCloudSlotText(1, std::string("garbage"));
  store->ApplySlotText(1, testing::ReadTestData("level_slot.txt").substr(0, 100), true);
  EXPECT_EQ(*store->records[1], before);
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "slot 1 was ignored (content)"), 1);
  // Both the garbage text and the golden text cut to 100 characters fail at the cipher, one from
  // the cloud and one as a back-end copy, hence 2.
  EXPECT_EQ(harness().CountLogs(LogType::Warning, "slot 1 was ignored (cipher)"), 2);
}

}  // namespace
}  // namespace gamecore
