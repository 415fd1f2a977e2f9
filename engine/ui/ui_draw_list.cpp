// The kept draw list: walked from the outermost canvases when its structure changed,
// re-checked and laid out again on every other call.
#include "engine/ui/ui_draw_list.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine::ui {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// One active object reached by the walk, in walk order (parents before their children).
struct Node {
  const GameObject* object = nullptr;
  std::size_t parent = kNone;  // kNone on an outermost canvas's object
  const RectTransform* rect = nullptr;
  const Canvas* ownCanvas = nullptr;
  bool ownCanvasEnabled = false;
  int ownSortOrder = 0;
  // The object's children as walked: [childBegin, childBegin + childCount) of the child lists.
  std::size_t childBegin = 0;
  std::size_t childCount = 0;
  // The object's graphics: [graphicBegin, graphicBegin + graphicCount) of the graphic lists.
  std::size_t graphicBegin = 0;
  std::size_t graphicCount = 0;
};

// Where an outermost canvas's object sits: each object from its root down, with its place in
// its parent's children (or the runtime's roots).
struct ChainLink {
  const GameObject* object;
  std::size_t index;
};
struct Chain {
  std::size_t begin;
  std::size_t count;
};

struct State {
  std::vector<Canvas*> canvases;
  bool structureChanged = true;
  const Runtime* runtime = nullptr;

  std::vector<Node> nodes;
  std::vector<const GameObject*> children;
  std::vector<char> childActive;
  std::vector<Graphic*> graphics;
  std::vector<char> graphicEnabled;
  std::vector<ChainLink> links;
  std::vector<Chain> chains;
  std::vector<std::size_t> tops;  // the node of each chain's canvas object

  std::vector<RectTransform::Frame> walkFrames;
  std::vector<RectTransform::Frame> ownFrames;
  std::vector<DrawnGraphic> drawn;  // sorted by sort order
};

State& S() {
  static State s;
  return s;
}

// The first live component of type T, as GameObject::GetComponent finds it.
template <class T>
const T* First(const std::vector<Component*>& components) {
  for (Component* c : components) {
    if (const auto* t = dynamic_cast<const T*>(c)) return t;
  }
  return nullptr;
}

// Records object (active) and, below it, its active descendants. canvas is the nearest canvas
// at or above it, canvasLive whether that canvas is enabled.
void Visit(State& s, const GameObject& object, std::size_t parent, const Canvas* canvas, bool canvasLive,
           std::vector<std::pair<std::size_t, Graphic*>>& order) {
  const std::size_t index = s.nodes.size();
  s.nodes.emplace_back();
  const std::vector<Component*> components = object.AllComponents();
  Node node;
  node.object = &object;
  node.parent = parent;
  node.rect = First<RectTransform>(components);
  node.ownCanvas = First<Canvas>(components);
  if (node.ownCanvas != nullptr) {
    canvas = node.ownCanvas;
    canvasLive = node.ownCanvas->Enabled();
    node.ownCanvasEnabled = canvasLive;
    node.ownSortOrder = node.ownCanvas->SortOrder();
  }
  node.graphicBegin = s.graphics.size();
  for (Component* c : components) {
    auto* graphic = dynamic_cast<Graphic*>(c);
    if (graphic == nullptr) continue;
    s.graphics.push_back(graphic);
    s.graphicEnabled.push_back(graphic->Enabled() ? 1 : 0);
    if (canvasLive && node.rect != nullptr && graphic->Enabled()) order.emplace_back(index, graphic);
  }
  node.graphicCount = s.graphics.size() - node.graphicBegin;
  node.childBegin = s.children.size();
  node.childCount = object.Children().size();
  for (const GameObject* child : object.Children()) {
    s.children.push_back(child);
    s.childActive.push_back(child->ActiveSelf() ? 1 : 0);
  }
  s.nodes[index] = node;
  for (const GameObject* child : object.Children()) {
    if (child->ActiveSelf()) Visit(s, *child, index, canvas, canvasLive, order);
  }
}

// Place of object in list, or kNone.
std::size_t IndexIn(const std::vector<GameObject*>& list, const GameObject* object) {
  const auto it = std::find(list.begin(), list.end(), object);
  return it == list.end() ? kNone : static_cast<std::size_t>(it - list.begin());
}

// The outermost canvases reached from the runtime's roots through active objects, in
// hierarchy order, then the walk below each.
void Rebuild(State& s, const Runtime& runtime) {
  s.nodes.clear();
  s.children.clear();
  s.childActive.clear();
  s.graphics.clear();
  s.graphicEnabled.clear();
  s.links.clear();
  s.chains.clear();
  s.tops.clear();
  s.drawn.clear();
  s.runtime = &runtime;
  s.structureChanged = false;

  const std::vector<GameObject*>& roots = runtime.RootList();
  std::vector<std::vector<ChainLink>> found;
  for (Canvas* canvas : s.canvases) {
    const GameObject& object = canvas->GetGameObject();
    if (object.GetComponent<Canvas>() != canvas) continue;  // gone, or not the object's first
    std::vector<ChainLink> chain;
    bool reached = true;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
      if (!o->ActiveSelf() || (o != &object && o->GetComponent<Canvas>() != nullptr)) {
        reached = false;
        break;
      }
      const GameObject* parent = o->Parent();
      const std::size_t index = IndexIn(parent != nullptr ? parent->Children() : roots, o);
      if (index == kNone) {
        reached = false;
        break;
      }
      chain.push_back({o, index});
    }
    if (!reached) continue;
    std::reverse(chain.begin(), chain.end());
    found.push_back(std::move(chain));
  }
  std::sort(found.begin(), found.end(), [](const std::vector<ChainLink>& a, const std::vector<ChainLink>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const ChainLink& x, const ChainLink& y) { return x.index < y.index; });
  });

  std::vector<std::pair<std::size_t, Graphic*>> order;
  for (const std::vector<ChainLink>& chain : found) {
    s.chains.push_back({s.links.size(), chain.size()});
    s.links.insert(s.links.end(), chain.begin(), chain.end());
    s.tops.push_back(s.nodes.size());
    Visit(s, *chain.back().object, kNone, nullptr, false, order);
  }
  for (const auto& [node, graphic] : order) {
    DrawnGraphic d;
    d.graphic = graphic;
    d.image = dynamic_cast<const Image*>(graphic);
    d.text = d.image == nullptr ? dynamic_cast<const Text*>(graphic) : nullptr;
    d.node = node;
    // The nearest canvas: the first own canvas up the walk.
    std::size_t at = node;
    while (s.nodes[at].ownCanvas == nullptr) at = s.nodes[at].parent;
    d.canvas = s.nodes[at].ownCanvas;
    d.sortOrder = s.nodes[at].ownSortOrder;
    s.drawn.push_back(d);
  }
  std::stable_sort(s.drawn.begin(), s.drawn.end(),
                   [](const DrawnGraphic& a, const DrawnGraphic& b) { return a.sortOrder < b.sortOrder; });
  s.walkFrames.resize(s.nodes.size());
  s.ownFrames.resize(s.nodes.size());
}

// Whether what the last walk saw still holds. Only pointers already shown to be live are
// followed: a chain from the runtime's roots, then each recorded child that is still in its
// parent's list at its place.
bool StillHolds(const State& s, const Runtime& runtime) {
  if (s.structureChanged || s.runtime != &runtime) return false;
  const std::vector<GameObject*>& roots = runtime.RootList();
  for (const Chain& chain : s.chains) {
    const GameObject* parent = nullptr;
    for (std::size_t i = chain.begin; i < chain.begin + chain.count; ++i) {
      const ChainLink& link = s.links[i];
      const std::vector<GameObject*>& list = parent != nullptr ? parent->Children() : roots;
      if (link.index >= list.size() || list[link.index] != link.object) return false;
      if (!link.object->ActiveSelf()) return false;
      parent = link.object;
    }
  }
  for (const Node& node : s.nodes) {
    const std::vector<GameObject*>& children = node.object->Children();
    if (children.size() != node.childCount) return false;
    for (std::size_t i = 0; i < node.childCount; ++i) {
      const GameObject* child = children[i];
      if (child != s.children[node.childBegin + i]) return false;
      if (child->ActiveSelf() != (s.childActive[node.childBegin + i] != 0)) return false;
    }
    if (node.ownCanvas != nullptr &&
        (node.ownCanvas->Enabled() != node.ownCanvasEnabled || node.ownCanvas->SortOrder() != node.ownSortOrder)) {
      return false;
    }
    for (std::size_t i = 0; i < node.graphicCount; ++i) {
      if (s.graphics[node.graphicBegin + i]->Enabled() != (s.graphicEnabled[node.graphicBegin + i] != 0)) return false;
    }
  }
  return true;
}

// Every recorded object's rectangle from the current values, as the walk and as
// RectTransform::ComputeFrame lay it out.
void LayOut(State& s) {
  const RectTransform::Frame window = RectTransform::WindowFrame();
  for (std::size_t i = 0; i < s.nodes.size(); ++i) {
    const Node& node = s.nodes[i];
    if (node.ownCanvas != nullptr) {
      s.walkFrames[i] = window;
      s.ownFrames[i] = window;
      continue;
    }
    // Below an outermost canvas every node has a parent node.
    const Node& parent = s.nodes[node.parent];
    if (node.rect == nullptr) {
      s.walkFrames[i] = s.walkFrames[node.parent];
      continue;
    }
    s.walkFrames[i] = node.rect->ComputeFrameIn(s.walkFrames[node.parent]);
    s.ownFrames[i] = parent.rect != nullptr ? node.rect->ComputeFrameIn(s.ownFrames[node.parent]) : node.rect->ComputeFrameIn(window);
  }
  for (DrawnGraphic& d : s.drawn) {
    d.screenRect = s.walkFrames[d.node].ScreenRect();
    d.ownFrame = s.ownFrames[d.node];
  }
}

}  // namespace

const std::vector<DrawnGraphic>& UiDrawList::Current() {
  State& s = S();
  static const std::vector<DrawnGraphic> kEmpty;
  if (Graphic::EnabledGraphics().empty()) return kEmpty;
  const Runtime* runtime = Runtime::TryCurrent();
  if (runtime == nullptr) return kEmpty;
  if (!StillHolds(s, *runtime)) Rebuild(s, *runtime);
  LayOut(s);
  return s.drawn;
}

void UiDrawList::MarkStructureChanged() { S().structureChanged = true; }

void UiDrawList::AddCanvas(Canvas* canvas) {
  State& s = S();
  s.canvases.push_back(canvas);
  s.structureChanged = true;
}

void UiDrawList::RemoveCanvas(Canvas* canvas) {
  State& s = S();
  s.canvases.erase(std::remove(s.canvases.begin(), s.canvases.end(), canvas), s.canvases.end());
  s.structureChanged = true;
}

void UiDrawList::Reset() {
  State& s = S();
  // The canvases stay listed: they are live objects and leave the list when freed.
  s.structureChanged = true;
  s.runtime = nullptr;
  s.nodes.clear();
  s.drawn.clear();
}

}  // namespace engine::ui
