// HowToPlayBook: the contents, page building, block builders and stick scrolling; the contents
// entry and the hover hint source.
#include "gamecore/hud/how_to_play_book.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/video/video_player.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/hover_target.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/widgets/navigation_linker.h"

namespace gamecore {

// --- contents entry and hover hint source ---

void HelpPageButton::OnClick() {
  // Does nothing once the book that created this entry is gone.
  if (HowToPlayBook* shown = book.Get()) shown->ShowPage(page);
}

void HoverHintSource::OnHoverEnter() { PauseMenu::SetLastHintPage(page); }
// The pause menu's hint page is shared with HintPanel and the last write wins. Leaving the target
// resets it to 0, the same value a finished hint writes.
void HoverHintSource::OnHoverExit() { PauseMenu::SetLastHintPage(0); }

void HoverHintSource::OnEnable() {
  HoverTarget* target = GetComponent<HoverTarget>();
  // The hover events come from a HoverTarget on the same object, so a missing one is reported on
  // enable instead of leaving a source that never reacts.
  if (target == nullptr) throw engine::MissingReferenceError("HoverHintSource: no HoverTarget on its object");
  enterSubscription_ =
      target->HoverEntered.Subscribe(engine::Delegate<void()>::Member<&HoverHintSource::OnHoverEnter>(this));
  exitSubscription_ = target->HoverExited.Subscribe(engine::Delegate<void()>::Member<&HoverHintSource::OnHoverExit>(this));
}

void HoverHintSource::OnDisable() {
  // The subscriptions leave the target's events, and nothing when the target is gone.
  enterSubscription_ = engine::Subscription();
  exitSubscription_ = engine::Subscription();
}

// --- the book ---

HowToPlayBook::HowToPlayBook()
    : contentsOrder{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                    20, 21, 22, 23, 24, 25, 26, 36, 38, 27, 33, 34, 35, 37, 28, 29, 30, 31, 32} {}

// Selects the chapter prefab for a contents entry. The cases are page numbers, not positions in
// the contents: page 28, for example, stands at index 34 of contentsOrder.
bool HowToPlayBook::IsChapterPage(std::int32_t page) {
  switch (page) {
    case 0: case 1: case 2: case 5: case 8: case 13: case 17: case 20: case 27: case 28: case 33:
      return true;
    default:
      return false;
  }
}

void HowToPlayBook::Awake() {
  engine::SceneInstance<HowToPlayBook>::Claim(this);
  std::vector<engine::Ref<engine::ui::Selectable>> selectables(contentsOrder.size());
  for (std::size_t i = 0; i < contentsOrder.size(); ++i) {
    const std::int32_t page = contentsOrder[i];
    engine::GameObject* entry =
        engine::Instantiate(IsChapterPage(page) ? chapterButtonPrefab : entryButtonPrefab, contentsRoot.Get());
    // Both prefabs need a HelpPageButton on their root object, because GetComponent does not
    // search the children.
    auto* button = entry->GetComponent<HelpPageButton>();
    button->page = page;
    button->book = this;
    // Entry i of contentsButtons belongs to contentsOrder[i]. ShowPage relies on this pairing to
    // find the button of a page, so the two must stay in step.
    contentsButtons[i] = button;
    selectables[i] = entry->GetComponent<engine::ui::Selectable>();
  }
  // Linked once all entries exist and in contents order, so navigation goes from page 26 to page
  // 36, not to 27.
  NavigationLinker::LinkVertical(selectables);
}

void HowToPlayBook::OnEnable() {
  // Catches up with a language change made while the book was disabled.
  RefreshTexts();
  languageTexts_ =
      GlobalEvents::LanguageChanged().Subscribe(engine::Delegate<void()>::Member<&HowToPlayBook::RefreshTexts>(this));
  languagePage_ = GlobalEvents::LanguageChanged().Subscribe(
      engine::Delegate<void()>::Member<&HowToPlayBook::ReshowCurrentPage>(this));
  // Changed controls rebuild only the page; the contents labels are plain localized titles and do
  // not depend on bindings.
  bindingsPage_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&HowToPlayBook::ReshowCurrentPage>(this));
}

void HowToPlayBook::OnDisable() {
  languageTexts_ = engine::Subscription();
  languagePage_ = engine::Subscription();
  bindingsPage_ = engine::Subscription();
}

void HowToPlayBook::OnDestroy() { engine::SceneInstance<HowToPlayBook>::Release(this); }

void HowToPlayBook::RefreshTexts() {
  if (engine::ui::Text* heading = bookHeading.Get()) heading->SetText(Localization::Get(help_names::kBookHeadingKey));
  for (const engine::Ref<HelpPageButton>& entry : contentsButtons) {
    HelpPageButton* button = entry.Get();
    if (button == nullptr) continue;
    if (engine::ui::Text* label = button->label.Get()) label->SetText(Localization::Get(help_names::PageTitleKey(button->page)));
  }
}

// Goes through the whole of ShowPage, so a language or controls change also returns the page to
// its top and selects its contents entry again.
void HowToPlayBook::ReshowCurrentPage() { ShowPage(currentPage); }

void HowToPlayBook::ShowPage(std::int32_t page) {
  // Looked up before anything is torn down, so an unknown page throws and leaves the shown one
  // intact. The position found is also the button's index: page 36 gives 27.
  const auto found = std::find(contentsOrder.begin(), contentsOrder.end(), page);
  if (found == contentsOrder.end()) {
    throw std::out_of_range("HowToPlayBook: page " + std::to_string(page) + " is not in the contents");
  }
  const auto index = static_cast<std::size_t>(found - contentsOrder.begin());
  if (HelpPageButton* entry = contentsButtons[index].Get()) {
    UISelection::SelectNextFrame(entry->GetComponent<engine::ui::Selectable>());
    const auto* rect = entry->GetComponent<engine::ui::RectTransform>();
    if (PointerFollower* marker = contentsMarker.Get(); marker != nullptr && rect != nullptr) {
      PointerFollower::AlignBelowTarget(*marker, *rect);
    }
  }

  // Blocks destroyed elsewhere in the meantime come back null from their reference and are
  // skipped.
  for (const engine::Ref<engine::GameObject>& block : pageBlocks) {
    if (engine::GameObject* live = block.Get()) engine::Runtime::Current().Destroy(live);
  }
  pageBlocks.clear();
  // The book owns the textures AddVideo created, and destroying a block does not free them.
  // Release gives up the graphics memory, then Destroy removes the object itself.
  for (const engine::Ref<engine::RenderTexture>& texture : pageTextures) {
    if (engine::RenderTexture* live = texture.Get()) {
      live->Release();
      engine::RenderTexture::Destroy(live);
    }
  }
  pageTextures.clear();

  currentPage = page;
  // The title goes first because blocks are added under the page root in call order.
  AddTitle(Localization::Get(help_names::PageTitleKey(page)));
  AddPageBlocks(page);

  if (engine::GameObject* root = pageRoot.Get()) {
    engine::Transform& transform = root->GetTransform();
    engine::Vector3 position = transform.LocalPosition();
    // Update scrolls by moving this same y, so without the reset a new page would open at the
    // offset of the previous one. The other coordinates are kept.
    position.y = 0.0f;
    transform.SetLocalPosition(position);
  }
  // Each ShowPage queues its own refresh; showing several pages quickly just toggles the layout
  // more than once.
  CoroutineRunner::CallAfter(engine::Delegate<void()>::Member<&HowToPlayBook::RefreshLayout>(this),
                             help_names::kLayoutRefreshDelay);
}

void HowToPlayBook::RefreshLayout() {
  engine::Component* layout = pageLayout.Get();
  if (layout == nullptr) return;
  // Switching the component off and on makes it arrange the new blocks; enabling alone would
  // change nothing on a component that is already enabled.
  layout->SetEnabled(false);
  layout->SetEnabled(true);
}

void HowToPlayBook::Update() {
  engine::GameObject* root = pageRoot.Get();
  if (root == nullptr) return;
  engine::Transform& transform = root->GetTransform();
  engine::Vector3 position = transform.LocalPosition();
  // The sign is flipped so that a negative reading raises the page: at -1 and a 0.01 s frame, y
  // grows by 1 * 1200 * 0.01 = 12 units. Unscaled time keeps scrolling independent of the game's
  // time scale.
  position.y += -InputState::GetStickAxis(InputPlayer::First, StickAxis::RightVertical) * help_names::kStickScrollSpeed *
                engine::Time::UnscaledDeltaTime();
  transform.SetLocalPosition(position);
}

// --- block builders ---

engine::GameObject* HowToPlayBook::AddBlock(engine::PrefabRef prefab) {
  engine::GameObject* block = engine::Instantiate(prefab, pageRoot.Get());
  // The builders below all create their blocks through here. A block that is not recorded would
  // stay on screen when the next page is shown.
  pageBlocks.emplace_back(block);
  return block;
}

engine::GameObject* HowToPlayBook::AddTextBlock(engine::PrefabRef prefab, const std::string& text) {
  engine::GameObject* block = AddBlock(prefab);
  // Fills the first text found, inactive ones included; a prefab without a text still yields a
  // block.
  if (auto* shown = block->GetComponentInChildren<engine::ui::Text>(true)) shown->SetText(text);
  return block;
}

engine::GameObject* HowToPlayBook::AddTitle(const std::string& text) { return AddTextBlock(titlePrefab, text); }
engine::GameObject* HowToPlayBook::AddHeading(const std::string& text) { return AddTextBlock(headingPrefab, text); }
engine::GameObject* HowToPlayBook::AddParagraph(const std::string& text) { return AddTextBlock(paragraphPrefab, text); }
engine::GameObject* HowToPlayBook::AddSeparator() { return AddParagraph(help_names::kSeparator); }

engine::GameObject* HowToPlayBook::AddIconRow(const std::vector<engine::ui::Sprite*>& sprites) {
  // Checked before AddBlock so that an empty list leaves no unfinished row on the page, and
  // because front() needs an element.
  if (sprites.empty()) throw std::invalid_argument("HowToPlayBook::AddIconRow: no sprites");
  engine::GameObject* block = AddBlock(iconRowPrefab);
  auto* first = block->GetComponentInChildren<engine::ui::Image>(true);
  if (first == nullptr) throw engine::MissingReferenceError("HowToPlayBook: the icon row has no image");
  first->SetSprite(sprites.front());
  engine::GameObject& icon = first->GetGameObject();
  // The prefab's own icon takes sprite 0 and the loop adds one object for each further sprite, so
  // three sprites make two copies. Only name, parent, size and sprite carry over; other settings
  // of the prefab's image do not.
  for (std::size_t i = 1; i < sprites.size(); ++i) {
    // A copy of the first icon's object beside it.
    engine::GameObject* copy = engine::GameObject::Create(icon.Name(), icon.Parent());
    if (const auto* rect = icon.GetComponent<engine::ui::RectTransform>()) {
      copy->AddComponent<engine::ui::RectTransform>()->SetSizeDelta(rect->SizeDelta());
    }
    copy->AddComponent<engine::ui::Image>()->SetSprite(sprites[i]);
  }
  return block;
}

engine::GameObject* HowToPlayBook::AddGlyphPair(engine::ui::Sprite* first, engine::ui::Sprite* second) {
  engine::GameObject* block = AddBlock(glyphPairPrefab);
  const std::vector<engine::ui::Image*> images = block->GetComponentsInChildren<engine::ui::Image>(true);
  // The first two images found in the hierarchy take the glyphs, so the prefab must not place
  // another image before them. On a throw the block is already recorded, and the next ShowPage
  // removes it.
  if (images.size() < 2) throw engine::MissingReferenceError("HowToPlayBook: the glyph pair has fewer than two images");
  images[0]->SetSprite(first);
  images[1]->SetSprite(second);
  return block;
}

engine::GameObject* HowToPlayBook::AddImage(engine::ui::Sprite* sprite) {
  engine::GameObject* block = AddBlock(imagePrefab);
  if (auto* image = block->GetComponentInChildren<engine::ui::Image>(true)) image->SetSprite(sprite);
  return block;
}

engine::GameObject* HowToPlayBook::AddVideo(engine::VideoClip* clip) {
  engine::GameObject* block = AddBlock(videoPrefab);
  // Each video gets its own texture, since two players drawing into one would overwrite each
  // other. The player renders into it and the raw image displays it.
  engine::RenderTexture* texture = engine::RenderTexture::Create(help_names::kVideoWidth, help_names::kVideoHeight,
                                                                 help_names::kVideoDepth, 0);
  if (auto* shown = block->GetComponentInChildren<engine::ui::RawImage>(true)) shown->SetTexture(texture);
  if (auto* player = block->GetComponentInChildren<engine::VideoPlayer>(true)) {
    player->targetTexture = texture;
    player->clip = clip;
  }
  // Recorded even when the prefab has no image or player, so that ShowPage can free it.
  pageTextures.emplace_back(texture);
  return block;
}

VideoClipRef HowToPlayBook::VideoOf(int page) {
  const HowToPlayBook* book = Instance();
  if (book == nullptr) return nullptr;
  // Uses find because operator[] would insert an entry for an unknown page and is not available on
  // a const map. Callers get null for a missing book, a missing entry or a clip that is gone.
  auto it = book->objectiveVideos.find(page);
  return it != book->objectiveVideos.end() ? it->second.Get() : nullptr;
}

engine::ui::Sprite* HowToPlayBook::ImageOf(int page) {
  const HowToPlayBook* book = Instance();
  if (book == nullptr) return nullptr;
  auto it = book->objectiveImages.find(page);
  return it != book->objectiveImages.end() ? it->second.Get() : nullptr;
}

}  // namespace gamecore
