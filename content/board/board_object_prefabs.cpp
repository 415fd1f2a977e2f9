// The board-object prefabs and the asset registry's shared prefabs.
#include "content/board/board_object_prefabs.h"

#include <string>

#include "content/combat/creature_prefabs.h"
#include "content/board/cell_face.h"
#include "content/combat/host_prefabs.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "gamecore/board/board_object_a.h"
#include "gamecore/board/board_object_b.h"
#include "gamecore/board/board_object_c.h"
#include "gamecore/board/board_object_d.h"
#include "gamecore/board/board_object_e.h"
#include "gamecore/board/board_object_f.h"
#include "gamecore/board/board_object_item_check.h"
#include "gamecore/board/board_object_kind.h"
#include "gamecore/board/board_object_x1.h"
#include "gamecore/board/board_object_x2.h"
#include "gamecore/core/prefab_pool.h"
#include "gamecore/economy/asset_registry.h"
#include "gamecore/interaction/hover_target.h"

namespace content {
namespace {

using gamecore::BoardObjectKind;

// Gives the prefab registry a builder for each board object, marker and effect, and fills an asset
// registry with prefabs found by name. A board object starts in BuildObject, which makes the root,
// its component, the inactive variants and the hover child; a builder for a class with more parts
// then adds them to that root. Markers and effects are a root with a renderer, plus a delayed
// return to the pool for effects. The registrations come first, because AssignSharedPrefabs looks
// its prefabs up under the same names.
constexpr int kVariantCount = 3;
constexpr float kSpreadEffectSeconds = 1.5f;
// Most of a cell (about 34.6 across), tall enough for a creature's body.
constexpr engine::Vector3 kObjectDTriggerSize{30.0f, 10.0f, 30.0f};

// Creates the object under its parent and then sets its active state, so whatever a caller adds to
// an inactive child is added while that child is already off.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, bool active = true) {
  engine::GameObject* child = engine::GameObject::Create(name, parent);
  child->SetActive(active);
  return child;
}

// A root with the object, its visual variants (one drawn at start) and a hover target.
template <class T>
T* BuildObject(const std::string& name, BoardObjectKind kind) {
  // T must offer an integer kind and a variants list, since both are filled here for every class.
  // Parts that only some classes have are added by the callers.
  engine::GameObject* root = engine::GameObject::Create(name);
  T* object = root->template AddComponent<T>();
  object->kind = gamecore::ToInt(kind);
  for (int i = 0; i < kVariantCount; ++i) {
    engine::GameObject* variant = Child(root, "Variant " + std::to_string(i), false);
    auto* renderer = variant->AddComponent<engine::Renderer>();
    // The material name joins the object name and the index, so a "Thicket" gets
    // "ThicketVariant0", "ThicketVariant1" and "ThicketVariant2". Renaming an object therefore
    // renames its materials too.
    renderer->materials = {name + "Variant" + std::to_string(i)};
    renderer->outline = CellHexagon();
    // The colour depends on the kind alone, so the three variants of one object share both outline
    // and colour and differ only in material.
    renderer->color = ObjectKindColour(gamecore::ToInt(kind));
    object->variants.emplace_back(variant);
  }
  // The hover target has a child of its own, beside the variants, so switching variants on or off
  // leaves it active.
  Child(root, "Hover")->AddComponent<gamecore::HoverTarget>();
  return object;
}

// T needs openSides and joinedSides arrays with room for kHexDirectionCount entries. Index i means
// the same side in both, which makes the two children a pair.
template <class T>
void AddSideMarkers(T* object) {
  engine::GameObject* root = &object->GetGameObject();
  for (int i = 0; i < gamecore::kHexDirectionCount; ++i) {
    // The open marker starts active and the joined one inactive, so a new object shows every side
    // as open until something switches a pair over.
    object->openSides[static_cast<std::size_t>(i)] = Child(root, "Open " + std::to_string(i));
    object->joinedSides[static_cast<std::size_t>(i)] = Child(root, "Joined " + std::to_string(i), false);
  }
}

// For classes that need nothing beyond what BuildObject makes. A class with extra children needs
// its own builder, or those fields stay unset.
template <class T>
void RegisterPlain(const char* prefab, const std::string& name, BoardObjectKind kind) {
  // The name is captured by value, as the builder can outlive the temporary string made from the
  // caller's literal. A captured reference would dangle.
  engine::PrefabRegistry::Register(prefab, [name, kind] { return &BuildObject<T>(name, kind)->GetGameObject(); });
}

engine::GameObject* Marker(const std::string& name, const std::string& material) {
  engine::GameObject* root = engine::GameObject::Create(name);
  root->AddComponent<engine::Renderer>()->materials = {material};
  return root;
}

// A pooled effect: it switches itself off, back into the pool, after a while.
engine::GameObject* Effect(const std::string& name) {
  // One name serves as both object name and material name, so the two spread effects differ in
  // nothing else and share the same delay.
  engine::GameObject* root = Marker(name, name);
  root->AddComponent<gamecore::DelayedPoolReturn>()->delay = kSpreadEffectSeconds;
  return root;
}

}  // namespace

void RegisterBoardObjectPrefabs() {
  RegisterPlain<gamecore::BoardObject>(kGroundPrefab, "Ground", BoardObjectKind::Plain);
  engine::PrefabRegistry::Register(kObjectAPrefab, [] {
    auto* a = BuildObject<gamecore::BoardObjectA>("Thicket", BoardObjectKind::Thicket);
    // The markers hang on the object's own root, so this has to follow BuildObject.
    AddSideMarkers(a);
    return &a->GetGameObject();
  });
  engine::PrefabRegistry::Register(kObjectBPrefab, [] {
    auto* b = BuildObject<gamecore::BoardObjectB>("Wall", BoardObjectKind::Wall);
    AddSideMarkers(b);
    return &b->GetGameObject();
  });
  engine::PrefabRegistry::Register(kObjectCPrefab, [] {
    auto* c = BuildObject<gamecore::BoardObjectC>("Ruin", BoardObjectKind::Ruin);
    c->appliedChild = Child(&c->GetGameObject(), "Applied", false);
    return &c->GetGameObject();
  });
  RegisterPlain<gamecore::BoardObjectX1>(kObjectX1Prefab, "Grove", BoardObjectKind::Grove);
  RegisterPlain<gamecore::BoardObjectX2>(kObjectX2Prefab, "Rubble", BoardObjectKind::Rubble);
  engine::PrefabRegistry::Register(kObjectItemCheckPrefab, [] {
    auto* check = BuildObject<gamecore::BoardObjectItemCheck>("Boulder", BoardObjectKind::Boulder);
    check->litChild = Child(&check->GetGameObject(), "Lit", false);
    return &check->GetGameObject();
  });
  engine::PrefabRegistry::Register(kObjectDPrefab, [] {
    auto* d = BuildObject<gamecore::BoardObjectD>("Stump", BoardObjectKind::Stump);
    d->onChild = Child(&d->GetGameObject(), "On", false);
    // "On" starts inactive and "Off" active, so the object begins in its off look. Switching it
    // over means changing both children.
    d->offChild = Child(&d->GetGameObject(), "Off");
    // The trigger that creatures walking over the cell touch.
    auto* trigger = d->GetGameObject().AddComponent<engine::Collider>();
    trigger->isTrigger = true;
    // Cell centres in a row lie 34.64 apart, so 30 leaves a gap of about 4.6 between the boxes of
    // two neighbours in that row. A size above 34.64 would make them overlap.
    trigger->size = kObjectDTriggerSize;
    return &d->GetGameObject();
  });
  RegisterPlain<gamecore::BoardObjectE>(kObjectEPrefab, "Pond", BoardObjectKind::Pond);
  engine::PrefabRegistry::Register(kObjectFPrefab, [] {
    auto* f = BuildObject<gamecore::BoardObjectF>("Cairn", BoardObjectKind::Cairn);
    f->onChild = Child(&f->GetGameObject(), "On", false);
    // Both extra children start inactive, so a new object shows neither of them.
    f->spareChild = Child(&f->GetGameObject(), "Spare", false);
    return &f->GetGameObject();
  });

  engine::PrefabRegistry::Register(kIndicatorPrefab, [] { return Marker("Indicator", "Indicator"); });
  engine::PrefabRegistry::Register(kMessageIndicatorPrefab, [] { return Marker("MessageIndicator", "MessageIndicator"); });
  engine::PrefabRegistry::Register(kTriggerMarkerPrefab, [] { return Marker("TriggerMarker", "TriggerMarker"); });
  engine::PrefabRegistry::Register(kMarkerBadgePrefab, [] { return Marker("MarkerBadge", "MarkerBadge"); });
  engine::PrefabRegistry::Register(kSpreadEffectPrefab, [] { return Effect("SpreadEffect"); });
  engine::PrefabRegistry::Register(kSpreadEffect2Prefab, [] { return Effect("SpreadEffect2"); });
}

}  // namespace content

namespace content {

// Calling this again looks the prefabs up afresh and overwrites those fields, while a link line
// material that is already set stays.
void AssignSharedPrefabs(gamecore::AssetRegistry& registry) {
  registry.indicatorPrefab = engine::PrefabRegistry::Find(kIndicatorPrefab);
  registry.messageIndicatorPrefab = engine::PrefabRegistry::Find(kMessageIndicatorPrefab);
  registry.triggerMarkerPrefab = engine::PrefabRegistry::Find(kTriggerMarkerPrefab);
  registry.markerBadgePrefab = engine::PrefabRegistry::Find(kMarkerBadgePrefab);
  // Created only when the registry has none, so a material set earlier is kept and repeated calls
  // don't make another one.
  if (!registry.linkLineMaterial) registry.linkLineMaterial = engine::Material::Create("MarkerLinkLine", "Unlit");
  registry.spreadEffectPrefab = engine::PrefabRegistry::Find(kSpreadEffectPrefab);
  registry.spreadEffect2Prefab = engine::PrefabRegistry::Find(kSpreadEffect2Prefab);
  // This prefab and the two below it are not registered by RegisterBoardObjectPrefabs, so the code
  // that registers them must also have run before this lookup.
  registry.creatureDeathEffect = engine::PrefabRegistry::Find(kCreatureDeathEffectPrefab);
  registry.damageZonePrefab = engine::PrefabRegistry::Find(kDamageZonePrefab);
  registry.bounceEffectPrefab = engine::PrefabRegistry::Find(kBounceEffectPrefab);
}

}  // namespace content
