// Text assets from the content folder and addressable loads.
#include "engine/io/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/coro/waits.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Writes small files into a content folder, then loads them by path or by registered key. Direct
// loads return a shared asset at once, while addressable loads hand back an operation that
// finishes in a later frame, seen through a callback or a coroutine. The fixture points Resources
// at its folder only after the base SetUp, since the path comes from the harness. Files and keys
// are set up before the load that needs them.
class ResourcesTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    root_ = harness().DataFolder() / "content";
    fs::create_directories(root_);
    Resources::SetRoot(root_);
  }
  // Creates the parent folders first, because opening an output stream does not. Binary mode keeps
  // the bytes exact, which the byte-order mark and size checks rely on.
  void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories((root_ / path).parent_path());
    std::ofstream(root_ / path, std::ios::binary) << bytes;
  }
  fs::path root_;
};

TEST_F(ResourcesTest, AFolderListsInSortedPathOrderWhateverTheWritingOrder) {
  Write("tables/c.json", "3");
  Write("tables/b/inner.json", "2b");
  Write("tables/b.json", "2");
  Write("tables/a.json", "1");
  Write("other/z.json", "not listed");
  std::vector<std::string> paths;
  // Paths sort by character over the full path, so b.json comes before b/inner.json: '.' is 0x2E
  // and '/' is 0x2F.
  for (const auto& asset : Resources::LoadAll("tables")) paths.push_back(asset->Path());
  EXPECT_EQ(paths, (std::vector<std::string>{"tables/a.json", "tables/b.json",
                                             "tables/b/inner.json", "tables/c.json"}));
  EXPECT_TRUE(Resources::LoadAll("missing").empty());
  EXPECT_TRUE(Resources::LoadAll("../").empty());
}

TEST_F(ResourcesTest, OneByPathWithOrWithoutItsExtension) {
  // The file holds a three-byte mark and seven bytes of JSON. Bytes() keeps all 3 + 7 = 10, while
  // Text() leaves the mark out.
  Write("tables/hit.json", "\xEF\xBB\xBF{\"a\":1}");
  auto asset = Resources::Load("tables/hit");
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->Name(), "hit");
  EXPECT_EQ(asset->Path(), "tables/hit.json");
  EXPECT_EQ(asset->Text(), "{\"a\":1}");
  EXPECT_EQ(asset->Bytes().size(), 10u);
  EXPECT_EQ(Resources::Load("tables/hit.json"), asset);  // the same asset until unloaded

  Write("tables/hit.json", "changed");
  // Unloading makes the next load read the file again; the shared pointer held here keeps the old
  // asset alive.
  Resources::UnloadAsset(asset);
  EXPECT_EQ(asset->Text(), "{\"a\":1}");  // the holder keeps its copy
  EXPECT_EQ(Resources::Load("tables/hit")->Text(), "changed");

  EXPECT_EQ(Resources::Load("tables/miss"), nullptr);
  EXPECT_EQ(Resources::Load("../outside"), nullptr);
  EXPECT_EQ(Resources::Load("/etc/hostname"), nullptr);
}

class Requester : public Component {
 public:
  std::vector<std::shared_ptr<AssetLoadOperation>> operations;
  std::vector<std::string> completed;

 protected:
  void Update() override {
    // Limits the requests to one frame; otherwise the second step would add two more operations.
    if (Time::FrameCount() != 1) return;
    for (const char* key : {"layout/a", "layout/missing"}) {
      auto op = Addressables::LoadAssetAsync(key);
      // key is captured by value because the callback runs a frame later, when the loop variable
      // is gone. The text it points to is a literal and stays valid.
      op->OnCompleted([this, key](AsyncOperation&) {
        completed.push_back(std::string(key) + "@" + std::to_string(Time::FrameCount()));
      });
      operations.push_back(op);
    }
  }
};

TEST_F(ResourcesTest, AnAddressableLoadCompletesOnTheNextFrameAndAMissingKeyWithNoAsset) {
  Write("layouts/a.json", "{}");
  Addressables::Register("layout/a", "layouts/a.json");
  auto* requester = GameObject::Create("requester")->AddComponent<Requester>();
  StepFrames(1);
  ASSERT_EQ(requester->operations.size(), 2u);
  EXPECT_FALSE(requester->operations[0]->IsDone());
  StepFrames(1);
  EXPECT_EQ(requester->completed, (std::vector<std::string>{"layout/a@2", "layout/missing@2"}));
  const auto& found = requester->operations[0];
  const auto& missing = requester->operations[1];
  EXPECT_TRUE(found->Succeeded());
  EXPECT_EQ(found->Result()->Text(), "{}");
  // A missing key still finishes, so waiting code is not left hanging; the null result tells that
  // nothing was found.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_EQ(missing->Result(), nullptr);
  // Releasing clears the result held by the operation itself, so the text has to be read before
  // this call.
  Addressables::Release(found);
  EXPECT_EQ(found->Result(), nullptr);
}

// Adds nothing of its own; it exists because a coroutine is started on a component.
class Host : public Component {};

// Both parameters are taken by value so that they live in the coroutine frame; references to the
// caller's temporaries would dangle after the first suspension.
Coroutine AwaitsLoad(std::string key, std::shared_ptr<std::vector<std::string>> journal) {
  auto op = Addressables::LoadAssetAsync(key);
  co_await op;
  journal->push_back(key + "@" + std::to_string(Time::FrameCount()) + " " +
                     (op->Succeeded() ? std::string(op->Result()->Text()) : "no asset"));
}

TEST_F(ResourcesTest, ACoroutineAwaitsAnAddressableLoad) {
  Write("layouts/a.json", "{}");
  Addressables::Register("layout/a", "layouts/a.json");
  auto journal = std::make_shared<std::vector<std::string>>();
  Host* host = GameObject::Create("host")->AddComponent<Host>();
  host->StartCoroutine(AwaitsLoad("layout/a", journal));
  host->StartCoroutine(AwaitsLoad("layout/missing", journal));
  // Asked between frames 0 and 1: done at the end of frame 1, resumed in frame 2.
  StepFrames(1);
  EXPECT_TRUE(journal->empty());
  StepFrames(1);
  // The entries follow the order in which the coroutines were started, and the missing key resumes
  // its waiter in the same frame as the found one.
  EXPECT_EQ(*journal, (std::vector<std::string>{"layout/a@2 {}", "layout/missing@2 no asset"}));
}

}  // namespace
}  // namespace engine
