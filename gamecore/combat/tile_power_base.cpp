// TilePowerBase: enabling, firing, texts, the allowed kinds, hover and the deferred restore.
#include "gamecore/combat/tile_power_base.h"

#include <algorithm>
#include <exception>

#include "engine/coro/coroutine.h"
#include "engine/coro/waits.h"
#include "engine/core/log.h"
#include "gamecore/board/hex_grid_registry.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/map_manager.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/gameplay_event_hub.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/collection_extensions.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/notice_feed.h"
#include "gamecore/hud/power_info_popup.h"
#include "gamecore/presentation/highlight_group_toggle.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {

namespace {

// Runs the one-time power of a board tile. While enabled, a power listens for placed tiles and
// fires when one of its own edges faces an active tile: MarkUsed ends the listening and sets
// fired, Activate applies the effect, and a sound and a notice follow. The fired flag also decides
// whether texts and icon show the true kind or the mystery one. In the editor a placed tile fires
// nothing and the true kind shows. Hover events open and close an info popup.
bool InEditor() {
  const SessionController* session = SessionController::Instance();
  return session != nullptr && session->IsEditing();
}

std::string Formatted(const std::string& text, const std::vector<std::int32_t>& numbers) {
  // Text without numbers skips the formatter, so braces in it stay as they are.
  if (numbers.empty()) return text;
  std::vector<FormatArg> args;
  for (std::int32_t n : numbers) args.emplace_back(static_cast<std::int64_t>(n));
  try {
    return CompositeFormat::Format(text, args);
  } catch (const std::exception&) {
    // A text with broken placeholders shows as it stands.
    return text;
  }
}

std::string KeyOf(const char* pattern, int kind) {
  return CompositeFormat::Format(pattern, {FormatArg(TilePowerBase::KindName(kind))});
}

}  // namespace

std::string TilePowerBase::KindName(int kind) {
  static constexpr const char* kNames[] = {"DeckTile",        "ExtraLives",      "EarlyRound",   "StrongerSpawns",
                                           "EasierGoals",     "Reveal",          "FasterAttackers", "FeaturesOff",
                                           "HelpfulGroup",    "WeakerBuildings", "TougherCreatures", "FeaturesBack",
                                           "HarmfulGroup",    "Mystery",         "StrongerAttackers", "ExtraRedraw"};
  if (kind < 1 || kind > 16) return {};
  // Kinds count from 1 and the table from 0: kind 6 reads entry 5, Reveal. The range check above
  // keeps the index within the 16 entries.
  return kNames[kind - 1];
}

// --- lifecycle ---

void TilePowerBase::OnEnable() {
  GameplayEventHub::TilePlaced().Add(engine::Delegate<void(HexTile*)>::Member<&TilePowerBase::OnBoardChanged>(this));
  visuals = GetComponent<TilePowerVisuals>();
  if (const TilePowerVisuals* v = visuals.Get()) {
    CollectionExtensions::SetAllActive(v->readyObjects, true);
    CollectionExtensions::SetAllActive(v->firedObjects, false);
    if (HoverTarget* hover = v->hoverTarget.Get()) {
      // Remembers the target that was bound, so OnDisable removes the handlers from that one even
      // if visuals has changed since.
      boundHover_ = hover;
      hover->HoverEntered.Add(engine::Delegate<void()>::Member<&TilePowerBase::ShowInfo>(this));
      hover->HoverExited.Add(engine::Delegate<void()>::Member<&TilePowerBase::HideInfo>(this));
    }
  }
  List().emplace_back(this);
}

void TilePowerBase::OnDisable() {
  // A power that has fired is unsubscribed already, so Remove must cope with a delegate that is no
  // longer there.
  Unsubscribe();
  if (HoverTarget* hover = boundHover_.Get()) {
    hover->HoverEntered.Remove(engine::Delegate<void()>::Member<&TilePowerBase::ShowInfo>(this));
    hover->HoverExited.Remove(engine::Delegate<void()>::Member<&TilePowerBase::HideInfo>(this));
  }
  boundHover_.Reset();
  auto& list = List();
  list.erase(std::remove_if(list.begin(), list.end(), [this](const engine::Ref<TilePowerBase>& p) { return p.Id() == Id(); }),
             list.end());
}

void TilePowerBase::Unsubscribe() {
  GameplayEventHub::TilePlaced().Remove(engine::Delegate<void(HexTile*)>::Member<&TilePowerBase::OnBoardChanged>(this));
}

void TilePowerBase::RefreshMarkerVisibility() {
  const TilePowerVisuals* v = visuals.Get();
  if (v == nullptr) return;
  int column = 0;
  int row = 0;
  HexGridRegistry::WorldToCellV(GetTransform().Position(), column, row);
  const HighlightGroupToggle* toggle = GetComponent<HighlightGroupToggle>();
  const bool underMarker = toggle != nullptr && HexGridRegistry::MarkerAt({column, row}).Get() != nullptr;
  for (const auto& ref : v->readyObjects) {
    engine::GameObject* object = ref.Get();
    if (object == nullptr) continue;
    const bool listed = underMarker && std::any_of(toggle->HighlightObjects.begin(), toggle->HighlightObjects.end(),
                                                   [object](const auto& o) { return o.Get() == object; });
    // While a marker lies on this cell, the ready objects that the toggle lists as highlights are
    // hidden and the others shown; without a marker or a toggle all of them are shown.
    object->SetActive(!listed);
  }
}

// --- firing ---

void TilePowerBase::OnBoardChanged(HexTile* /*placed*/) {
  if (InEditor()) return;
  bool facing = false;
  // Which tile was placed does not matter: every change asks this tile's own edges again, and the
  // first match is enough.
  for (TileEdge* edge : GetGameObject().GetComponentsInChildren<TileEdge>(true)) {
    if (edge->FacesActiveTile()) {
      facing = true;
      break;
    }
  }
  if (!facing) return;
  // Goes before Activate, so the power no longer listens while its effect runs, and before the
  // notice, whose text depends on fired.
  MarkUsed();
  Activate();
  if (const AssetReferenceHub* hub = AssetReferenceHub::Instance()) {
    if (SfxPool* pool = SfxPool::Instance()) pool->Play2D(IsFavourable() ? hub->powerBoardChanged : hub->unlock1);
  }
  if (NoticeFeed* feed = NoticeFeed::Instance()) feed->Post(GetDescription());
}

void TilePowerBase::MarkUsed() {
  Unsubscribe();
  if (const TilePowerVisuals* v = visuals.Get()) {
    CollectionExtensions::SetAllActive(v->readyObjects, false);
    CollectionExtensions::SetAllActive(v->firedObjects, true);
  }
  fired = true;
}

// Kinds 7 and 15 boost the hosts in reach; a restore of their tile runs before the hosts of later
// tile records exist, and a host's start rebuilds its attacker. So the boost waits one frame (past
// those starts), then while the map manager is busy, and is applied once if the power still lives.
// Hosts built in reach after the power fired therefore get the boost as well.
void TilePowerBase::ReapplyIfUsed() {
  if (!fired) return;
  // The handle is a parameter and not a capture, because the coroutine outlives the temporary
  // lambda, while parameters are kept in its own frame.
  auto routine = [](engine::Ref<TilePowerBase> self) -> engine::Coroutine {
    co_await engine::NextFrame();
    while (MapManager::IsBusy()) co_await engine::NextFrame();
    // Repeats only the effect; the sound, the notice and the change of visuals belong to the
    // firing itself.
    if (TilePowerBase* power = self.Get()) power->Activate();
  };
  CoroutineRunner::Run(routine(engine::Ref<TilePowerBase>(this)));
}

// --- queries and texts ---

int TilePowerBase::GetShownKind() const {
  const int kind = GetKind();
  if (fired || InEditor()) return kind;
  // Kinds 2, 4 and 6 stay hidden until fired: an unfired kind 4 shows as the mystery kind, an
  // unfired kind 3 as itself.
  return kind == 2 || kind == 4 || kind == 6 ? kMysteryKind : kind;
}

std::string TilePowerBase::GetName() const { return Localization::Get(KeyOf(kNameKeyPattern, GetShownKind())); }

std::string TilePowerBase::GetDescription() const {
  return Formatted(Localization::Get(KeyOf(kDescriptionKeyPattern, GetShownKind())), TextNumbers());
}

engine::Ref<engine::ui::Sprite> TilePowerBase::IconOf() const {
  const AssetRegistry* assets = AssetRegistry::Instance();
  const int kind = GetShownKind();
  if (assets == nullptr || kind < 1 || kind > 16) return {};
  return assets->PowerIcons[static_cast<std::size_t>(kind - 1)];
}

// Answers from the play mode of the layout being edited, or else of the store's current level.
// When neither is there, the mode stays 0 and every kind is allowed.
bool TilePowerBase::IsKindAllowed(int kind) {
  const SessionController* session = SessionController::Instance();
  std::int32_t playMode = 0;
  if (session != nullptr && session->IsEditing()) {
    playMode = session->editedLayout.playMode;
  } else if (LevelStore* store = LevelStore::Instance()) {
    if (const LevelRecord* record = store->GetCurrent()) playMode = record->layout.playMode;
  }
  if (playMode != 1) return true;
  // As an unsigned number, so values above 15 and negative ones pass.
  const auto k = static_cast<std::uint32_t>(kind);
  // In play mode 1 this leaves kinds 1, 5, 6, 13, 14 and 16 of the 16. A kind of -1 becomes
  // 4294967295 and passes.
  const bool refused = k == 2 || k == 3 || k == 4 || (k >= 7 && k <= 12) || k == 15;
  return !refused;
}

HexTile* TilePowerBase::OwnTile() const { return GetComponent<HexTile>(); }

// --- hover ---

namespace {
PowerInfoPopup* PopupInUse() {
  if (InEditor()) {
    LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->powerInfoPopup.Get() : nullptr;
  }
  GameHud* hud = GameHud::Instance();
  // The cast gives null when the HUD's popup is of another type, and the callers then do nothing.
  return hud != nullptr ? dynamic_cast<PowerInfoPopup*>(hud->PowerPopup.Get()) : nullptr;
}
}  // namespace

void TilePowerBase::ShowInfo() {
  // Hovering must not open the popup while another info popup is up or an objective is being
  // announced.
  if (InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  if (PowerInfoPopup* popup = PopupInUse()) popup->Show(this);
}

void TilePowerBase::HideInfo() {
  // Hides without the checks of ShowInfo, so a popup opened earlier still closes once an
  // announcement has begun.
  if (PowerInfoPopup* popup = PopupInUse()) popup->Hide();
}

}  // namespace gamecore
