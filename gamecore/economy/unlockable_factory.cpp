// UnlockableFactory: the kind table and the sprite lookups.
#include "gamecore/economy/unlockable_factory.h"

#include "gamecore/economy/asset_registry.h"

namespace gamecore {
namespace {

// Kinds with sprites: 0 to 7 and 12 (the panel sprite: 1 to 7 and 12).
bool HasIcons(std::int32_t kind) { return (kind >= 0 && kind <= 7) || kind == 12; }

// The member pointer chooses which of the registry's sprite arrays to read, so the three lookups
// share one null check. The index is not checked here: kind must be 0 to 12, the slots of a
// 13-element array, and callers ensure this through HasIcons.
engine::ui::Sprite* SpriteOf(const std::array<AssetRegistry::SpriteRef, 13> AssetRegistry::*list, std::int32_t kind) {
  const AssetRegistry* registry = AssetRegistry::Instance();
  if (registry == nullptr) return nullptr;
  return (registry->*list)[static_cast<std::size_t>(kind)].Get();
}

}  // namespace

// Each case must return the class whose Id equals the kind, because granted lists are searched and
// captured by Id. A new kind needs a case here and a higher kLastKind, or IsKnownKind and this
// switch disagree.
std::shared_ptr<UnlockableBase> UnlockableFactory::Create(std::int32_t kind) {
  switch (kind) {
    case 1: return std::make_shared<Unlockable1>();
    case 2: return std::make_shared<Unlockable2>();
    case 3: return std::make_shared<Unlockable3>();
    case 4: return std::make_shared<Unlockable4>();
    case 5: return std::make_shared<Unlockable5>();
    case 6: return std::make_shared<Unlockable6>();
    case 7: return std::make_shared<Unlockable7>();
    case 8: return std::make_shared<Unlockable8>();
    case 9: return std::make_shared<Unlockable9>();
    case 10: return std::make_shared<Unlockable10>();
    case 11: return std::make_shared<Unlockable11>();
    case 12: return std::make_shared<Unlockable12>();
    case 13: return std::make_shared<Unlockable13>();
    // Callers have to expect null; TileRewards::AddGranted, for one, ignores it.
    default: return nullptr;
  }
}

// The kind is tested before the lookup, so 13 never reaches the array, where it would be one past
// the last slot.
engine::ui::Sprite* UnlockableFactory::IconOf(std::int32_t kind) {
  return HasIcons(kind) ? SpriteOf(&AssetRegistry::UnlockableIcons, kind) : nullptr;
}

engine::ui::Sprite* UnlockableFactory::AltIconOf(std::int32_t kind) {
  return HasIcons(kind) ? SpriteOf(&AssetRegistry::UnlockableAltIcons, kind) : nullptr;
}

// Kind 0 is turned away here although IconOf reads slot 0 for it.
engine::ui::Sprite* UnlockableFactory::PanelIconOf(std::int32_t kind) {
  return HasIcons(kind) && kind != 0 ? SpriteOf(&AssetRegistry::UnlockablePanelIcons, kind) : nullptr;
}

}  // namespace gamecore
