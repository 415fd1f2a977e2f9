// PlatformServices' user names: the cache, joined single-id requests, batches in chunks, the
// answer checks and the pending table across batches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamecore/platform/platform_services.h"
#include "tests/support/fake_platform_backend.h"
#include "tests/support/game_fixture.h"

namespace gamecore {
namespace {

// A back-end that resolves names and holds every request until the test answers it.
class NameBackend : public testing::FakePlatformBackend {
 public:
  // The facade asks for names only where this flag is set. The plain fake in the first test leaves
  // it alone, and ids then stand for themselves.
  NameBackend() { supportsUserNames = true; }
  // One held request. Its position in the list is the order of asking, so tests can answer
  // requests in any order they like.
  struct Asked {
    std::string request;
    PlatformTextCallback answer;
  };
  // A single request passes the bare id, while a batch passes its ids with a semicolon after each.
  // With answerInside set the callback runs before this returns; otherwise it is moved into the
  // list and waits for the test.
  void ResolveUserNames(const std::string& ids, PlatformTextCallback onNames) override {
    if (answerInside) {
      onNames(answerInside(ids));
      return;
    }
    asked.push_back({ids, std::move(onNames)});
  }
  std::vector<Asked> asked;
  // Left empty unless a test sets it, so holding requests is the normal behaviour.
  std::function<std::string(const std::string&)> answerInside;
};

class PlatformServicesUserNamesTest : public gamecore::testing::GameTest {
 protected:
  using Text = std::optional<std::string>;
  NameBackend names;
};

TEST_F(PlatformServicesUserNamesTest, WithoutACapableBackEndTheIdIsTheName) {
  testing::FakePlatformBackend plain;
  PlatformServices::Register(&plain);
  int called = 0;
  // The name is known on return, so the callback is not used. The counter stays at 0 for both
  // calls.
  EXPECT_EQ(PlatformServices::ResolveUserName("765", [&](const Text&) { ++called; }), Text("765"));
  EXPECT_EQ(PlatformServices::ResolveUserName("765", [&](const Text&) { ++called; }), Text("765"));
  bool done = false;
  // With nobody to ask, the batch completes inside the call.
  PlatformServices::ResolveUserNames({"1", "2"}, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(called, 0);
  // Cached as itself, even once a capable back-end registers.
  PlatformServices::Register(&names);
  // An id once cached as its own name stays that way; the new back-end gets no request for it.
  EXPECT_EQ(PlatformServices::ResolveUserName("765", nullptr), Text("765"));
  EXPECT_TRUE(names.asked.empty());
}

TEST_F(PlatformServicesUserNamesTest, SingleRequestsForOneIdAreJoined) {
  PlatformServices::Register(&names);
  std::vector<Text> got;
  // An empty text, not none, is the answer while the name is still pending.
  EXPECT_EQ(PlatformServices::ResolveUserName("7", [&](const Text& n) { got.push_back(n); }), Text(""));
  EXPECT_EQ(PlatformServices::ResolveUserName("7", [&](const Text& n) { got.push_back(n); }), Text(""));
  // The second call found the id pending and only added its callback, so one request serves both.
  ASSERT_EQ(names.asked.size(), 1u);
  EXPECT_EQ(names.asked[0].request, "7");
  names.asked[0].answer(Text("Seven"));
  EXPECT_EQ(got, (std::vector<Text>{Text("Seven"), Text("Seven")}));
  // Served from the cache. A null callback is accepted for single requests, unlike for batches.
  EXPECT_EQ(PlatformServices::ResolveUserName("7", nullptr), Text("Seven"));

  // Answered from inside the request: the name is returned at once and the callback ran.
  names.answerInside = [](const std::string& id) { return "N" + id; };
  got.clear();
  // The return value must be read after the request was made: taken before, it would still be the
  // empty pending text.
  EXPECT_EQ(PlatformServices::ResolveUserName("8", [&](const Text& n) { got.push_back(n); }), Text("N8"));
  EXPECT_EQ(got, std::vector<Text>{Text("N8")});
}

TEST_F(PlatformServicesUserNamesTest, ThreeHundredIdsGoInThreeChunks) {
  PlatformServices::Register(&names);
  std::vector<std::string> ids;
  for (int i = 0; i < 300; ++i) ids.push_back("u" + std::to_string(10000000 + i));  // 9 characters
  int done = 0;
  PlatformServices::ResolveUserNames(ids, [&] { ++done; });
  ASSERT_EQ(names.asked.size(), 3u);
  // Each id takes 10 characters with its semicolon, so 102 ids make a request of 1020 characters.
  // Two such chunks cover 204 ids and leave 96 for the third.
  const std::size_t counts[] = {102, 102, 96};
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(names.asked[c].request.size(), counts[c] * 10);
    EXPECT_EQ(static_cast<std::size_t>(std::count(names.asked[c].request.begin(), names.asked[c].request.end(), ';')),
              counts[c]);
  }
  // The second chunk starts with the id right after the first 102, so none is lost or repeated at
  // the border.
  EXPECT_EQ(names.asked[1].request.substr(0, 10), ids[102] + ";");
  for (std::size_t c = 0; c < 3; ++c) {
    // Completion waits for the last chunk; it must not run after the first or second answer.
    EXPECT_EQ(done, 0);
    names.asked[c].answer(names.asked[c].request);  // every name equal to its id
  }
  EXPECT_EQ(done, 1);
  EXPECT_EQ(PlatformServices::ResolveUserName(ids[299], nullptr), Text(ids[299]));
}

TEST_F(PlatformServicesUserNamesTest, ABatchAsksOnlyForNewIdsOnce) {
  PlatformServices::Register(&names);
  PlatformServices::CacheUserName("b", std::string("Bee"));
  bool done = false;
  // "b" is cached and the second "a" is a duplicate, which leaves one id to ask for.
  PlatformServices::ResolveUserNames({"a", "b", "a"}, [&] { done = true; });
  ASSERT_EQ(names.asked.size(), 1u);
  EXPECT_EQ(names.asked[0].request, "a;");
  // All cached or pending: nothing sent, done at once.
  bool again = false;
  PlatformServices::ResolveUserNames({"a", "b"}, [&] { again = true; });
  // This batch does not wait for "a", which the first batch is still asking for. Its completion
  // therefore does not promise that all names are known.
  EXPECT_TRUE(again);
  EXPECT_EQ(names.asked.size(), 1u);
  // The alternative separator counts as a semicolon.
  names.asked[0].answer(std::string("Ay") + PlatformServices::kAlternativeNameSeparator);
  EXPECT_TRUE(done);
  EXPECT_EQ(PlatformServices::ResolveUserName("a", nullptr), Text("Ay"));
}

TEST_F(PlatformServicesUserNamesTest, AnAnswerWithAFieldMissingCachesNothingButCompletes) {
  PlatformServices::Register(&names);
  bool done = false;
  PlatformServices::ResolveUserNames({"a", "b"}, [&] { done = true; });
  ASSERT_EQ(names.asked.size(), 1u);
  // One field for two ids. The whole answer is discarded, including the field that did arrive, so
  // neither id gets a name.
  names.asked[0].answer(Text("Ay;"));
  EXPECT_TRUE(done);
  // Not cached: asked again.
  EXPECT_EQ(PlatformServices::ResolveUserName("a", nullptr), Text(""));
  // A second request also shows that "a" left the pending table; otherwise this call would have
  // joined a request that is already over.
  EXPECT_EQ(names.asked.size(), 2u);
}

TEST_F(PlatformServicesUserNamesTest, ASinglePendingIdOutlivesAnotherBatch) {
  PlatformServices::Register(&names);
  Text single;
  PlatformServices::ResolveUserName("x", [&](const Text& n) { single = n; });
  bool done = false;
  PlatformServices::ResolveUserNames({"y"}, [&] { done = true; });
  // Request 0 is the single one for "x", request 1 the batch for "y".
  ASSERT_EQ(names.asked.size(), 2u);
  // The batch is answered first. Finishing it may clear only its own ids; clearing the whole
  // pending table would lose the callback waiting for "x".
  names.asked[1].answer(Text("Why;"));
  EXPECT_TRUE(done);
  names.asked[0].answer(Text("Ex"));
  EXPECT_EQ(single, Text("Ex"));
}

TEST_F(PlatformServicesUserNamesTest, ABatchNeedsACompletionCallback) {
  PlatformServices::Register(&names);
  // The exception comes even though a capable back-end is registered and the list is not empty.
  EXPECT_THROW(PlatformServices::ResolveUserNames({"a"}, nullptr), std::invalid_argument);
}

TEST_F(PlatformServicesUserNamesTest, ResetEmptiesBothTables) {
  PlatformServices::CacheUserName("a", std::string("Ay"));
  PlatformServices::Reset();
  PlatformServices::Register(&names);
  // The empty text means the name is being asked for again, so the cached "Ay" is gone.
  EXPECT_EQ(PlatformServices::ResolveUserName("a", nullptr), Text(""));
  EXPECT_EQ(names.asked.size(), 1u);
}

}  // namespace
}  // namespace gamecore
