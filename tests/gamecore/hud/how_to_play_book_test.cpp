// Tests of the help book: the contents and their navigation, page 0's glyph rows for keys and
// pad, the page table, the videos' textures, the layout pass, stick scrolling, pages outside
// the contents, rebuilding on binding changes, the contents entry and the hover hint source.
#include "gamecore/hud/how_to_play_book.h"

#include <set>
#include <string>

#include "content/hud/hud_scenes.h"
#include "content/input/input_ui.h"
#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/video/video_player.h"
#include "gamecore/economy/objective_base.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/objective_hud_entry.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/pause_menu.h"
#include "tests/gamecore/input/input_test_support.h"

namespace gamecore::testing {
namespace {

// Builds the help book with the game's own content builders and checks what ShowPage leaves in
// pageBlocks. Kinds turns the blocks into a string of letters and SpritesOf lists a block's
// sprites, so a whole page can be compared with a short literal. Showing a page, a controls change
// and a language change each rebuild the blocks, so a block taken before one of them must not be
// used as the current page afterwards.
class HowToPlayBookTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    engine::GameObject::Create("Runner")->AddComponent<CoroutineRunner>();
    content::BuildEventSystem();
    content::BuildGamepadPointer();  // selections one frame later run on it
    icons = content::BuildPromptIcons();
    // The pad sprites expected further down carry the prefix pad0, in line with this family
    // number.
    icons->PlayerFamilies[InputPlayer::First] = 0;
    book = content::BuildHelpBook();
    Frame();
  }

  // One letter per block: X title, H heading, T paragraph, S separator, R icon row, P glyph
  // pair, I image, V video.
  std::string Kinds() const {
    // The object name decides the letter, and an unknown name gives a question mark, so a new kind
    // of block fails the comparison instead of vanishing from it.
    std::string kinds;
    for (const auto& block : book->pageBlocks) {
      const std::string& name = block->Name();
      if (name == content::kHelpTitleName) kinds += 'X';
      else if (name == content::kHelpHeadingName) kinds += 'H';
      else if (name == content::kHelpParagraphName) {
        // Separators carry the same object name as paragraphs; only the text tells them apart.
        const auto* text = block->GetComponentInChildren<engine::ui::Text>(true);
        kinds += text->GetText() == help_names::kSeparator ? 'S' : 'T';
      } else if (name == content::kHelpIconRowName) kinds += 'R';
      else if (name == content::kHelpGlyphPairName) kinds += 'P';
      else if (name == content::kHelpImageName) kinds += 'I';
      else if (name == content::kHelpVideoName) kinds += 'V';
      else kinds += '?';
    }
    return kinds;
  }
  // The sprite names of the block's images, in order.
  static std::vector<std::string> SpritesOf(const engine::GameObject& block) {
    std::vector<std::string> names;
    for (const auto* image : block.GetComponentsInChildren<engine::ui::Image>(true)) {
      // An image without a sprite still takes its place in the list, so positions keep matching
      // the images.
      names.push_back(image->GetSprite() != nullptr ? image->GetSprite()->Name() : "none");
    }
    return names;
  }
  static int LiveTextures() {
    int count = 0;
    engine::ObjectTable::ForEachLive([&](engine::Object& object) {
      // Walks all live engine objects, not just the book's list, so a texture the book dropped
      // without releasing it is still counted.
      if (auto* texture = dynamic_cast<engine::RenderTexture*>(&object); texture != nullptr && texture->IsCreated()) {
        ++count;
      }
    });
    return count;
  }

  InputIconLibrary* icons = nullptr;
  HowToPlayBook* book = nullptr;
};

// Page 0 with keys; with a pad the fast-camera row is missing and zoom and redraw swap forms.
constexpr const char* kControlsKeys = "XHTRVSHTSTRSTRSTPSHTSTSTSRSHTSRSHTSRSTRSTSIS";
// Compared with the keys, the second TRS group loses its icon row and becomes TS, the TPS after it
// becomes TRS, and the later RS becomes PS. One block fewer makes 43 instead of 44.
constexpr const char* kControlsPad = "XHTRVSHTSTRSTSTRSHTSTSTSPSHTSRSHTSRSTRSTSIS";

TEST_F(HowToPlayBookTest, ContentsFollowTheirOrderWithChapterButtonsAndWrappingNavigation) {
  std::vector<int> pages;
  for (const auto& entry : book->contentsButtons) {
    pages.push_back(entry->page);
    EXPECT_EQ(entry->GetGameObject().Name(), HowToPlayBook::IsChapterPage(entry->page) ? "Help Chapter" : "Help Entry");
    EXPECT_EQ(entry->book.Get(), book);
  }
  EXPECT_EQ(pages, book->contentsOrder);
  EXPECT_EQ(book->contentsOrder[26], 26);
  // Gives the page of the entry reached by moving down, or -1 when the page has no entry or
  // nothing lies below it.
  const auto below = [&](int page) {
    for (const auto& entry : book->contentsButtons) {
      if (entry->page != page) continue;
      const auto* next = entry->GetComponent<engine::ui::Selectable>()->FindSelectableOnDown();
      return next != nullptr ? next->GetComponent<HelpPageButton>()->page : -1;
    }
    return -1;
  };
  // Page numbers do not rise steadily through the contents: 36 comes right after 26. Page 32 is
  // the last entry, so moving down from it wraps to page 0.
  EXPECT_EQ(below(26), 36);
  EXPECT_EQ(below(32), 0);
  for (const int page : {0, 1, 2, 5, 8, 13, 17, 20, 27, 28, 33}) EXPECT_TRUE(HowToPlayBook::IsChapterPage(page));
  // 39 and -1 lie outside the pages, and the query answers false for them instead of throwing.
  for (const int page : {3, 34, 38, 39, -1}) EXPECT_FALSE(HowToPlayBook::IsChapterPage(page));
  EXPECT_EQ(book->contentsButtons[0]->label->GetText(), Localization::Get(help_names::PageTitleKey(0)));
}

TEST_F(HowToPlayBookTest, ControlsPageWithKeysAndWithAPad) {
  book->ShowPage(0);
  EXPECT_EQ(Kinds(), kControlsKeys);
  EXPECT_EQ(book->pageBlocks.size(), 44u);  // the title and 43 blocks
  // Index 3 is the first R of the string, after title, heading and paragraph. With a pad the same
  // row has two sprites, as the middle mouse button has no counterpart there.
  EXPECT_EQ(SpritesOf(*book->pageBlocks[3]), (std::vector<std::string>{"keys/Q", "keys/E", "mouse/Middle"}));

  InputMode::SetMode(true);
  ControlsSettingsPanel::ControlsChanged().Raise();  // the page follows the presentation
  EXPECT_EQ(Kinds(), kControlsPad);
  EXPECT_EQ(book->pageBlocks.size(), 43u);
  EXPECT_EQ(SpritesOf(*book->pageBlocks[3]), (std::vector<std::string>{"pad0/LeftShoulder", "pad0/RightShoulder"}));
}

TEST_F(HowToPlayBookTest, TheRotationRowShowsTheSecondKeyWhenTheFirstIsCleared) {
  // The binding is changed before the page is built, since no change event is raised here. With
  // its first key empty, the row must begin with the second and show no gap.
  KeyBindings::Current(KeyBinding::RotateClockwise) = {InputKey::None, InputKey::Z};
  book->ShowPage(0);
  EXPECT_EQ(SpritesOf(*book->pageBlocks[3]).front(), "keys/Z");
}

TEST_F(HowToPlayBookTest, EveryPageFollowsTheTableWithItsOwnKeysSpritesAndClips) {
  // Each string lists a page's blocks without the title and the separators. Pages 0, 32 and 33 are
  // missing because they are checked on their own.
  const std::map<int, std::string> table = {
      {1, "TITIT"},   {2, "TI"},      {3, "TVTVTTI"}, {4, "TVT"},     {5, "TI"},       {6, "TTVT"},
      {7, "TTV"},     {8, "TI"},      {9, "TI"},      {10, "TTTIT"},  {11, "TTTITIT"}, {12, "TT"},
      {13, "TITT"},   {14, "TVTTV"},  {15, "TIT"},    {16, "TVTITIT"}, {17, "TVT"},    {18, "TVTT"},
      {19, "TTI"},    {20, "TTT"},    {21, "TI"},     {22, "TI"},     {23, "TTI"},     {24, "TII"},
      {25, "TII"},    {26, "TTI"},    {27, "TITVTTI"}, {28, "TI"},    {29, "TVTVTV"},  {30, "TITITITITI"},
      {31, "TITT"},   {34, "TITITTI"}, {35, "TTIT"},  {36, "TI"},     {37, "TIT"},     {38, "TI"}};
  // Sets count a repeated value once, so a key, sprite or clip used on two pages would lower the
  // totals checked at the end.
  std::set<std::string> keys, sprites, clips;
  const auto collect = [&](int page) {
    // Numbers the headings and paragraphs of a page from 1. Separators, images and videos do not
    // advance it, so the second text of a page has number 2 even if an image stands between.
    int n = 0;
    for (const auto& block : book->pageBlocks) {
      if (block->Name() == content::kHelpImageName) sprites.insert(SpritesOf(*block).front());
      if (block->Name() == content::kHelpVideoName) {
        clips.insert(block->GetComponentInChildren<engine::VideoPlayer>(true)->clip->Name());
      }
      if (block->Name() == content::kHelpHeadingName ||
          (block->Name() == content::kHelpParagraphName &&
           block->GetComponentInChildren<engine::ui::Text>(true)->GetText() != help_names::kSeparator)) {
        EXPECT_EQ(block->GetComponentInChildren<engine::ui::Text>(true)->GetText(),
                  Localization::Get(help_names::BlockKey(page, ++n)));
        // n was already advanced inside the comparison above, so this records the same key that
        // was just checked.
        keys.insert(help_names::BlockKey(page, n));
      }
    }
  };
  book->ShowPage(0);
  collect(0);
  for (const auto& [page, blocks] : table) {
    book->ShowPage(page);
    std::string expected = "X";
    // A separator follows every block: page 4's TVT becomes XTSVSTS.
    for (const char block : blocks) expected += std::string(1, block) + "S";
    EXPECT_EQ(Kinds(), expected) << "page " << page;
    EXPECT_EQ(book->pageBlocks.front()->GetComponentInChildren<engine::ui::Text>(true)->GetText(),
              Localization::Get(help_names::PageTitleKey(page)));
    collect(page);
  }
  // 17 texts on page 0 and 86 in the table make 103. Likewise 1 and 39 images make 40, and 1 and
  // 14 videos make 15, so nothing is shared between blocks. Adding a block to a page changes these
  // totals too.
  EXPECT_EQ(keys.size(), 103u);
  EXPECT_EQ(sprites.size(), 40u);
  EXPECT_EQ(clips.size(), 15u);
  book->ShowPage(33);
  EXPECT_EQ(Kinds(), "XS");
  book->ShowPage(32);
  EXPECT_EQ(Kinds(), "X");  // no objectives
}

// An objective of the running level with its own title, text and help media.
class HelpListedObjective : public ObjectiveBase {
 public:
  // The sprite and the clip are borrowed, not owned; null means the objective has no such medium.
  HelpListedObjective(std::string title, engine::ui::Sprite* image, engine::VideoClip* clip)
      : title_(std::move(title)), image_(image), clip_(clip) {}
  std::string GetTitle() override { return title_; }
  std::string GetText() override { return title_ + " text"; }
  int GetHelpPage() override { return 32; }
  VideoClipRef GetVideo() override { return clip_; }
  engine::ui::Sprite* GetImage() override { return image_; }

 protected:
  const char* KeyName() const override { return "listed"; }

 private:
  std::string title_;
  engine::ui::Sprite* image_;
  engine::VideoClip* clip_;
};

TEST_F(HowToPlayBookTest, TheObjectivesPageListsTheLevelsObjectivesWithTheirMedia) {
  // The HUD's objectives panel, whose rows give the objectives their order.
  engine::GameObject* hudObject = engine::GameObject::Create("Hud");
  auto* hud = hudObject->AddComponent<GameHud>();
  // Panel and row prefab are set before the first objective is added, so the rows can be made from
  // them.
  hud->ObjectivesPanel = engine::GameObject::Create("Objectives", hudObject);
  hud->ObjectiveRowPrefab = engine::PrefabRegistry::Register("Test/HelpObjectiveRow", [] {
    engine::GameObject* row = engine::GameObject::Create("Row");
    auto* entry = row->AddComponent<ObjectiveHudEntry>();
    entry->DescriptionText = engine::GameObject::Create("Label", row)->AddComponent<engine::ui::Text>();
    entry->LevelObjectiveMark = engine::GameObject::Create("Main", row);
    entry->SideObjectiveMark = engine::GameObject::Create("Side", row);
    entry->HighlightOverlay = engine::GameObject::Create("Highlight", row)->AddComponent<engine::ui::Image>();
    return row;
  });
  ObjectiveRegistry::Add(std::make_shared<HelpListedObjective>("plain", nullptr, nullptr));
  ObjectiveRegistry::Add(std::make_shared<HelpListedObjective>("pictured", book->pageSprites[0].Get(), nullptr));
  ObjectiveRegistry::Add(std::make_shared<HelpListedObjective>("filmed", nullptr, book->pageClips[0].Get()));
  book->ShowPage(32);
  std::string expected = "X";
  std::vector<std::string> headings;
  // The expected string is built in display order, not in the order of adding. For plain,
  // pictured, filmed it would be XHTSHTSISHTSVS.
  for (const auto& objective : ObjectiveRegistry::ObjectivesInDisplayOrder()) {
    const std::string title = objective->GetTitle();
    headings.push_back(title);
    expected += "HTS";
    if (title == "pictured") expected += "IS";
    if (title == "filmed") expected += "VS";
  }
  // Without this check an empty list would expect just X and no headings, and the comparisons
  // could pass with nothing listed.
  ASSERT_EQ(headings.size(), 3u);
  EXPECT_EQ(Kinds(), expected);
  std::vector<std::string> shown;
  for (const auto& block : book->pageBlocks) {
    if (block->Name() == content::kHelpHeadingName) {
      shown.push_back(block->GetComponentInChildren<engine::ui::Text>(true)->GetText());
    }
  }
  EXPECT_EQ(shown, headings);
  // The registry is static, so its objectives are removed before the test ends.
  ObjectiveRegistry::Clear();
}

TEST_F(HowToPlayBookTest, OnlyTheShownPagesVideoTexturesLive) {
  // The log keeps growing, so plays are counted from this starting value.
  const std::size_t played = engine::VideoPlayer::Log().size();
  book->ShowPage(29);
  Frame();
  EXPECT_EQ(LiveTextures(), 3);
  ASSERT_EQ(engine::VideoPlayer::Log().size(), played + 3);
  EXPECT_EQ(engine::VideoPlayer::Log().back().width, 1280);
  EXPECT_EQ(engine::VideoPlayer::Log().back().height, 640);
  EXPECT_TRUE(engine::VideoPlayer::Log().back().looping);
  book->ShowPage(29);  // the same page again: new textures, the videos restart
  Frame();
  // Three, not six: the textures of the first showing must be gone once the page is built again.
  EXPECT_EQ(LiveTextures(), 3);
  EXPECT_EQ(engine::VideoPlayer::Log().size(), played + 6);
  book->ShowPage(2);
  Frame();
  EXPECT_EQ(LiveTextures(), 0);
  EXPECT_TRUE(book->pageTextures.empty());
}

TEST_F(HowToPlayBookTest, ABuiltPageIsLaidOutOnceMoreAndStartsAtTheTop) {
  // Only y is the scroll offset. The odd x and z values show that a new page resets y to 0 and
  // leaves the other two alone.
  book->pageRoot->GetTransform().SetLocalPosition({5.0f, 300.0f, 2.0f});
  const std::size_t passes = engine::ui::VerticalLayoutGroup::Log().size();
  book->ShowPage(4);
  EXPECT_EQ(book->pageRoot->GetTransform().LocalPosition(), engine::Vector3(5.0f, 0.0f, 2.0f));
  StepFrames(2);
  ASSERT_EQ(engine::ui::VerticalLayoutGroup::Log().size(), passes + 1);
  // The one extra pass must see exactly the new blocks; children left over from an earlier page
  // would raise the count.
  EXPECT_EQ(engine::ui::VerticalLayoutGroup::Log().back().children, book->pageBlocks.size());
}

TEST_F(HowToPlayBookTest, ThirtyFramesOfStickUpScrollSixHundredUnits) {
  book->ShowPage(1);
  auto pad = AssignedPad();
  Stick(*pad, false, 0.0f, 1.0f);
  StepFrames(30);
  // 600 units in 30 frames are 20 per frame at full deflection. Stick up lowers y, and the
  // tolerance allows for the summing of floats.
  EXPECT_NEAR(book->pageRoot->GetTransform().LocalPosition().y, -600.0f, 0.01f);
}

TEST_F(HowToPlayBookTest, APageOutsideTheContentsChangesNothing) {
  book->ShowPage(5);
  const auto blocks = book->pageBlocks;
  // 39 is the first number past the last page, 38. The throw must come before anything is torn
  // down, so the same blocks and page 5 remain.
  for (const int page : {39, -1, 100}) {
    EXPECT_THROW(book->ShowPage(page), std::out_of_range);
    EXPECT_EQ(book->pageBlocks, blocks);
    EXPECT_EQ(book->currentPage, 5);
  }
}

TEST_F(HowToPlayBookTest, ALanguageChangeRebuildsTheShownPageAndRelabelsTheContents) {
  book->ShowPage(7);
  const auto before = book->pageBlocks;
  // The language itself stays the same, so a label that was never refreshed would look right; the
  // stale text makes the refresh visible.
  book->contentsButtons[0]->label->SetText("old");
  GlobalEvents::LanguageChanged().Raise();
  EXPECT_EQ(book->currentPage, 7);
  // The rebuilt page has the same content as before, so only the object id proves that the blocks
  // are new.
  EXPECT_NE(book->pageBlocks.front().Id(), before.front().Id());
  EXPECT_EQ(Kinds(), "XTSTSVS");
  EXPECT_EQ(book->contentsButtons[0]->label->GetText(), Localization::Get(help_names::PageTitleKey(0)));
}

TEST_F(HowToPlayBookTest, AContentsEntryShowsItsPage) {
  // The index is a position in the contents, not a page number.
  book->contentsButtons[27]->OnClick();  // page 36
  EXPECT_EQ(book->currentPage, 36);
}

TEST_F(HowToPlayBookTest, AHoverHintSourceNamesItsPageWhileHovered) {
  engine::GameObject* object = engine::GameObject::Create("Hint");
  auto* target = object->AddComponent<HoverTarget>();
  auto* source = object->AddComponent<HoverHintSource>();
  // Set after the component was added, so the page has to be read at the moment of hovering.
  source->page = 17;
  EXPECT_TRUE(target->OnHoverEnter());
  EXPECT_EQ(PauseMenu::LastHintPage(), 17);
  target->OnHoverExit();
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);
  // A disabled source must not publish its page, although the target itself is still hovered.
  source->SetEnabled(false);
  target->OnHoverEnter();
  EXPECT_EQ(PauseMenu::LastHintPage(), 0);

  // Announced first because the exception is logged while the component is being added to an
  // object without a HoverTarget.
  ExpectLog(engine::LogType::Exception, "no HoverTarget");
  engine::GameObject::Create("Bare")->AddComponent<HoverHintSource>();
}

}  // namespace
}  // namespace gamecore::testing
