// Helpers for board tests: tiles, board objects and markers on a fresh runtime.
#pragma once

#include <array>
#include <string>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/math/quaternion.h"
#include "engine/render/board_effect_surface.h"
#include "engine/render/visual_effect.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"
#include "gamecore/board/network_edge_kinds.h"
#include "gamecore/board/tile_edge.h"
#include "gamecore/presentation/renderer_material_swapper.h"
#include "tests/support/game_fixture.h"

namespace gamecore::testing {

// A tile on its own object, registered at cell (it is enabled after its cell is set).
inline HexTile* MakeTile(HexCell cell, const std::string& name = "Tile") {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetActive(false);
  HexTile* tile = object->AddComponent<HexTile>();
  tile->SetCell(cell);
  object->SetActive(true);
  return tile;
}

inline BoardObject* MakeBoardObject(int kind = 0, const std::string& name = "Object") {
  engine::GameObject* object = engine::GameObject::Create(name);
  BoardObject* board = object->AddComponent<BoardObject>();
  board->kind = kind;
  return board;
}

using EdgeKinds = std::array<int, 6>;

// A tile with six edges of the given kinds (kinds 4, 5 and 6 as their own edge classes, as the
// factory makes them), each with an indicator, a side cap and a highlight renderer; turned by
// yaw degrees, standing on cell, its edges caching the rotation. active sets the tile's active
// flag (placed on the board).
inline HexTile* MakeEdgedTile(HexCell cell, const EdgeKinds& kinds, bool active = true, float yaw = 0.0f,
                              const std::string& name = "Tile") {
  engine::GameObject* object = engine::GameObject::Create(name);
  object->SetActive(false);
  HexTile* tile = object->AddComponent<HexTile>();
  for (int i = 0; i < 6; ++i) {
    engine::GameObject* edgeObject = engine::GameObject::Create(name + " edge " + std::to_string(i), object);
    const int kind = kinds[static_cast<std::size_t>(i)];
    TileEdge* edge = kind == 4   ? edgeObject->AddComponent<Kind4Edge>()
                     : kind == 5 ? edgeObject->AddComponent<Kind5Edge>()
                     : kind == 6 ? static_cast<TileEdge*>(edgeObject->AddComponent<Kind6Edge>())
                                 : edgeObject->AddComponent<TileEdge>();
    edge->kind = kind;
    edge->indicator = edgeObject->AddComponent<engine::VisualEffect>();
    edgeObject->AddComponent<SideCap>();
    edge->highlightRenderers.emplace_back(edgeObject->AddComponent<RendererMaterialSwapper>());
  }
  object->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
  tile->SetCell(cell);
  object->SetActive(true);
  tile->CacheRotationOnEdges();
  if (active) tile->SetActive(true);
  return tile;
}

// The board effect surface a level scene holds; the render effect's stamps land on it.
inline engine::BoardEffectSurface* MakeEffectSurface() {
  return engine::GameObject::Create("BoardEffect")->AddComponent<engine::BoardEffectSurface>();
}

// The stamps on the scene's board effect surface; none without one.
inline std::vector<engine::BoardEffectSurface::Stamp> EffectStamps() {
  const auto* surface = engine::FindObjectOfType<engine::BoardEffectSurface>();
  return surface != nullptr ? surface->stamps : std::vector<engine::BoardEffectSurface::Stamp>{};
}

inline TileEdge* EdgeOf(HexTile* tile, int index) { return tile->edges.at(static_cast<std::size_t>(index)).Get(); }

// Sibling links as the factory makes them for a tile's main kind: every edge is linked with
// each edge of its own kind on the tile (itself included).
inline void LinkSameKinds(HexTile* tile) {
  for (const auto& edge : tile->edges) {
    edge->siblings.clear();
    for (const auto& other : tile->edges) {
      if (other->kind == edge->kind) edge->siblings.push_back(other);
    }
  }
}

}  // namespace gamecore::testing
