// BoardObject base behaviour: variants, indicator, hover popup, message and group membership;
// BoardObjectMessage's editor indicator.
#include "gamecore/board/board_object.h"

#include <functional>

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/events/event.h"
#include "gamecore/board/board_object_group.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/economy/objective_registry.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/xor_shift_random.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/interaction/hover_target.h"

namespace gamecore {
namespace {

using HoverListener = engine::Event<>::Listener;

// The OK action of every board-object message: one shared instance that does nothing.
const std::function<void()>& MessageOkAction() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::function<void()> ok = [] {};
  return ok;
}

// An instance of prefab under parent at a local height; none without the prefab.
engine::GameObject* InstantiateAbove(engine::PrefabRef prefab, engine::GameObject& parent, float height) {
  if (!prefab.IsValid()) return nullptr;
  engine::GameObject* instance = engine::Instantiate(prefab, &parent);
  // The height is local to the parent, so the instance moves along with it.
  if (instance != nullptr) instance->GetTransform().SetLocalPosition(engine::Vector3::Up() * height);
  return instance;
}

}  // namespace

bool BoardObject::BlocksPlacement(HexTile* /*tile*/) { return false; }

void BoardObject::OnTilePlaced(HexTile* /*tile*/) { ShowMessage(); }

bool BoardObject::TrySpread(HexCell& cell) {
  // The cell is written even though nothing spreads, so the caller never reads a leftover value.
  cell = {0, 0};
  return false;
}

std::string BoardObject::GetName() const {
  // The kind's name goes into the key format first, and the finished key is then looked up.
  return Localization::Get(FormatOne(board_object_texts::kNameFormat, BoardObjectKindName(kind)));
}

std::string BoardObject::GetDescription() const {
  return Localization::Get(FormatOne(board_object_texts::kDescriptionFormat, BoardObjectKindName(kind)));
}

bool BoardObject::ClosesOpenSide() { return false; }

void BoardObject::ShowVisual() {
  // A second call while the indicator lives does nothing, so an object has one indicator at most
  // from here.
  if (indicator.IsAlive()) return;
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr) return;
  indicator = InstantiateAbove(registry->indicatorPrefab, GetGameObject(), kIndicatorHeight);
}

void BoardObject::HideVisual() {
  if (auto* live = indicator.Get()) engine::Runtime::Current().Destroy(live);
  // Clearing the reference lets a following ShowVisual build a new indicator, whenever the
  // destroyed one actually goes away.
  indicator.Reset();
}

void BoardObject::SetVariant(int index) {
  variant = index;
  ApplyVariant();
}

void BoardObject::ApplyVariant() {
  // With three variants and variant 1 the children are set to off, on, off. An index outside the
  // list, such as -1, switches them all off.
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (auto* child = variants[i].Get()) child->SetActive(static_cast<int>(i) == variant);
  }
}

void BoardObject::Awake() {
  HoverTarget* target = GetGameObject().GetComponentInChildren<HoverTarget>(true);
  if (target == nullptr) return;
  // Remembered so that OnDestroy can take the listeners off this same target; left behind, they
  // would point at a destroyed object.
  hover_ = target;
  target->HoverEntered.Add(HoverListener::Member<&BoardObject::OnHoverEnter>(this));
  target->HoverExited.Add(HoverListener::Member<&BoardObject::OnHoverExit>(this));
}

void BoardObject::Start() {
  if (showIndicator) ShowVisual();
  // A loaded object keeps its saved variant.
  if (variant == -1 && !variants.empty()) variant = XorShiftRandom::Range(static_cast<std::int32_t>(variants.size()));
  // Applied on every path, so a variant written straight to the field before Start also reaches
  // the children.
  ApplyVariant();
}

void BoardObject::OnDestroy() {
  // The target may have been destroyed first. Each removal must name the same method and object as
  // the matching Add in Awake.
  if (HoverTarget* target = hover_.Get()) {
    target->HoverEntered.Remove(HoverListener::Member<&BoardObject::OnHoverEnter>(this));
    target->HoverExited.Remove(HoverListener::Member<&BoardObject::OnHoverExit>(this));
  }
  if (group) group->RemoveMember(this);
}

void BoardObject::ShowMessage() {
  // The message is a separate component of the same object; without it, or without a dialog, a
  // placement shows nothing.
  const BoardObjectMessage* message = GetComponent<BoardObjectMessage>();
  if (message == nullptr) return;
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    dialog->ShowMessage("", Localization::Get(message->messageKey), MessageOkAction());
  }
}

void BoardObject::OnHoverEnter() {
  GameHud* hud = GameHud::Instance();
  // A popup that is already current wins, so hovering an object never replaces it. Plain objects
  // have no popup, and none opens during an objective announcement.
  if (hud == nullptr || kind == 0 || InfoPopup::Current() != nullptr || ObjectiveRegistry::IsAnnouncing()) return;
  if (BoardObjectInfoPopup* popup = hud->BoardObjectPopup.Get()) popup->Show(this);
}

void BoardObject::OnHoverExit() {
  GameHud* hud = GameHud::Instance();
  if (hud == nullptr || kind == 0) return;
  BoardObjectInfoPopup* popup = hud->BoardObjectPopup.Get();
  // The popup is closed only while it is the current one, so leaving the object does not disturb
  // another popup opened in the meantime.
  if (popup == nullptr || InfoPopup::Current() != popup) return;
  popup->GetGameObject().SetActive(false);
  // Without this the hidden popup would still count as current, and OnHoverEnter would refuse to
  // open it again.
  InfoPopup::ClearCurrent();
}

void BoardObjectMessage::Start() {
  // Only the editor shows where messages are.
  const SessionController* session = SessionController::Instance();
  if (session == nullptr || !session->IsEditing()) return;
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr) return;
  indicator = InstantiateAbove(registry->messageIndicatorPrefab, GetGameObject(), kIndicatorHeight);
}

void BoardObjectMessage::OnDestroy() {
  // The indicator is a child of this object and may already be gone, so the reference is resolved
  // before destroying.
  if (auto* live = indicator.Get()) engine::Runtime::Current().Destroy(live);
}

}  // namespace gamecore
