// Frustum culling and the order of a draw's renderers.
#include "engine/render/culling.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "tests/support/runtime_fixture.h"

namespace engine {
namespace {

// Places box renderers around a camera at the origin and checks which of them a culling keeps and
// in what order. A culling both returns a list of visible renderers and writes each renderer's
// visibility flag, and the tests read one or the other. Selection for a draw then takes that list
// and narrows and sorts it. The later tests change the scene step by step and cull after each
// change, so anything kept from an earlier culling would show as a wrong result.
class CullingTest : public testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Fixes the aspect ratio at 16/9, on which the expected left and right edges depend.
    Screen::SetResolution(1280, 720, false);
    Shader::Register("Test/Lit", {"Forward", "Shadow"}, 2000);
    Shader::Register("Test/Glass", {"Forward"}, 3000);
    camera = GameObject::Create("Camera")->AddComponent<Camera>();  // at the origin, looking along +z
  }

  // Each renderer gets a material of its own. The shader name need not be registered, which lets a
  // test place an object whose shader has no passes.
  Renderer* At(const char* name, Vector3 position, const char* shader = "Test/Lit", int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->SetLayer(layer);
    object->GetTransform().SetPosition(position);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Create(name, shader));
    return renderer;
  }

  Camera* camera = nullptr;
};

TEST_F(CullingTest, KeepsWhatMeetsTheFrustumAndTheMask) {
  struct Case {
    const char* name;
    Vector3 position;
    bool visible;
  };
  // Boxes reach 0.5 from their centre. At x -10.5 the box spans -11 to -10, and its inner face is
  // within the 10.78 half width; at -11.5 it spans -12 to -11 and misses. At y 7 the lower face is
  // at 6.5, above 6.06. At z 1001 the front face is at 1000.5, still past the far plane.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"crossing the near plane", {0, 0, 0.1f}, true},  // the box spans -0.4..0.6, the near plane is at 0.3
      {"just short of the near plane", {0, 0, -0.6f}, false},
      {"past the far plane", {0, 0, 1001}, false},
      // The view's half width at the box's back face (z 10.5): 10.5 × tan 30° × 16/9 ≈ 10.78.
      {"just inside the left edge", {-10.5f, 0, 10}, true},
      {"outside the left edge", {-11.5f, 0, 10}, false},
      {"above the top edge", {0, 7.0f, 10}, false},  // half height at 10.5 ≈ 6.06
  };
  std::vector<Renderer*> renderers;
  for (const Case& c : cases) renderers.push_back(At(c.name, c.position));
  // Fixed visibility flags a stale value would show.
  for (Renderer* r : renderers) r->isVisible = true;
  Cull(*camera);
  // Renderers were added in table order, so one index serves both lists.
  for (std::size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->isVisible, cases[i].visible) << cases[i].name;
}

TEST_F(CullingTest, LeavesOutDisabledRenderersAndLayersOutsideTheCullingMask) {
  Renderer* masked = At("masked", {0, 0, 10}, "Test/Lit", 5);
  Renderer* disabled = At("disabled", {0, 0, 10});
  disabled->SetEnabled(false);
  Renderer* inactive = At("inactive", {0, 0, 10});
  inactive->GetGameObject().SetActive(false);
  // Clears bit 5 alone, so only the first object is turned away by its layer; the other two are on
  // layer 0 and fail for being off.
  camera->cullingMask = ~(1 << 5);
  const CullingResults culled = Cull(*camera);
  EXPECT_TRUE(culled.visibleRenderers.empty());
  EXPECT_FALSE(masked->isVisible);
  EXPECT_FALSE(disabled->isVisible);
}

TEST_F(CullingTest, ADrawFiltersByQueueLayerAndTagAndSortsNearestFirst) {
  Renderer* far = At("far", {0, 0, 20});
  Renderer* near = At("near", {0, 0, 5});
  Renderer* front = At("front layer", {0, 0, 30});
  // The sorting layer outranks distance: at z 30 this is the farthest object, yet it is expected
  // first.
  front->sortingLayer = -1;
  // This shader has only a Forward pass, so the Shadow tag alone would leave it out, whatever its
  // queue of 3000 does.
  At("glass", {0, 0, 6}, "Test/Glass");
  // The camera still sees layer 3; it is the draw's own layer mask that drops this one.
  At("layer 3", {0, 0, 7}, "Test/Lit", 3);
  At("unknown shader", {0, 0, 8}, "Test/Missing");
  const CullingResults culled = Cull(*camera);

  DrawingSettings drawing;
  drawing.shaderPassNames = {ShaderTagId::Of("Shadow")};
  FilteringSettings filtering;
  filtering.renderQueueRange = RenderQueueRange::Opaque();
  filtering.layerMask = ~(1 << 3);
  EXPECT_EQ(SelectForDraw(culled, drawing, filtering), (std::vector<Renderer*>{front, near, far}));

  // No registered shader has a pass of this name, so nothing is left although the other filters
  // are unchanged.
  drawing.shaderPassNames = {ShaderTagId::Of("Nothing")};
  EXPECT_TRUE(SelectForDraw(culled, drawing, filtering).empty());
}

// The culled list, by object name, in the order the culling reports it.
std::vector<std::string> CulledNames(Camera& camera) {
  // Names are copied out, so a result can still be compared once an object is gone.
  std::vector<std::string> names;
  for (const Ref<Renderer>& ref : Cull(camera).visibleRenderers) names.push_back(ref->GetGameObject().Name());
  return names;
}

// Cullings keep their renderer list between calls; every change to the hierarchy shows in the
// very next culling, with no frame stepped in between.
TEST_F(CullingTest, EachHierarchyChangeShowsInTheNextCulling) {
  using Names = std::vector<std::string>;
  // At z 10 the view is about 10 units wide to each side, so x from 0 to 3 stays in sight and only
  // hierarchy changes alter the list.
  Renderer* a = At("a", {0, 0, 10});
  Renderer* b = At("b", {1, 0, 10});
  EXPECT_EQ(CulledNames(*camera), (Names{"a", "b"}));

  Renderer* c = At("c", {2, 0, 10});
  EXPECT_EQ(CulledNames(*camera), (Names{"a", "b", "c"})) << "a new renderer";

  b->GetGameObject().SetActive(false);
  EXPECT_EQ(CulledNames(*camera), (Names{"a", "c"})) << "deactivated";
  b->GetGameObject().SetActive(true);
  EXPECT_EQ(CulledNames(*camera), (Names{"a", "b", "c"})) << "activated again";

  // The list runs depth first: the roots are now b and c, and a follows its parent c. The local
  // position is kept, which puts a at z 20, still in view.
  a->GetGameObject().SetParent(&c->GetGameObject());
  EXPECT_EQ(CulledNames(*camera), (Names{"b", "c", "a"})) << "moved under another root";
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(CulledNames(*camera), (Names{"b"})) << "its new parent deactivated";
  c->GetGameObject().SetActive(true);

  // Index 0 also puts c ahead of the camera object; its child a moves along with it.
  c->GetGameObject().SetSiblingIndex(0);
  EXPECT_EQ(CulledNames(*camera), (Names{"c", "a", "b"})) << "moved to the front of the roots";

  GameObject* holder = GameObject::Create("holder");
  holder->GetTransform().SetPosition({3, 0, 10});
  auto* late = holder->AddComponent<MeshRenderer>();
  late->SetMaterial(Material::Create("late", "Test/Lit"));
  EXPECT_EQ(CulledNames(*camera), (Names{"c", "a", "b", "holder"})) << "a renderer added to an object";

  // The object is only marked here and no frame is stepped, yet it must already be missing from
  // the list.
  Runtime::Current().Destroy(&b->GetGameObject());
  EXPECT_EQ(CulledNames(*camera), (Names{"c", "a", "holder"})) << "a root marked for destruction";
  // Removes just the component; the holder object stays in the scene.
  Runtime::Current().DestroyImmediate(late);
  EXPECT_EQ(CulledNames(*camera), (Names{"c", "a"})) << "a renderer destroyed at once";

  // Moving and turning off are read on every culling, not kept.
  a->GetGameObject().GetTransform().SetLocalPosition({0, 0, -30});
  // Still under c at z 10, so a local z of -30 ends up at -20.
  EXPECT_EQ(CulledNames(*camera), (Names{"c"})) << "moved behind the camera";
  c->SetEnabled(false);
  EXPECT_TRUE(CulledNames(*camera).empty()) << "disabled";
}

// Cullings reuse a renderer's world box only while nothing it is made of has changed: each
// change to the object, an ancestor or the local box shows in the very next culling.
TEST_F(CullingTest, AWorldBoxFollowsEveryChangeToWhatItIsMadeOf) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* grandparent = GameObject::Create("grandparent");
  Renderer* r = At("r", {0, 0, 10});
  r->GetGameObject().SetParent(parent);
  // Culls first, because the flag holds the result of the last culling and not the current state.
  const auto visible = [&] {
    Cull(*camera);
    return r->isVisible;
  };
  struct Step {
    const char* change;
    std::function<void()> apply;
    bool visible;
  };
  // The steps build on one another and must stay in this order. For example, after the half turn
  // local z 10 lies at world z -10, and the next step's local z -10 brings it back to 10.
  const Step steps[] = {
      {"as made", [] {}, true},
      {"parent moved behind the camera", [&] { parent->GetTransform().SetLocalPosition({0, 0, -30}); }, false},
      {"parent moved back", [&] { parent->GetTransform().SetLocalPosition({0, 0, 0}); }, true},
      {"parent turned half round", [&] { parent->GetTransform().SetLocalEulerAngles({0, 180, 0}); }, false},
      {"object turned back under it", [&] { r->GetTransform().SetLocalPosition({0, 0, -10}); }, true},
      {"parent scaled to nothing far off", [&] {
         // With the turn undone, local z -10 times a scale of 200 lies at -2000, far behind the
         // camera.
         parent->GetTransform().SetLocalEulerAngles({0, 0, 0});
         parent->GetTransform().SetLocalScale({1, 1, 200});
       }, false},
      {"parent scale back", [&] {
         parent->GetTransform().SetLocalScale({1, 1, 1});
         // Needed besides the scale: the object was left at local z -10, which without the turn is
         // behind the camera.
         r->GetTransform().SetLocalPosition({0, 0, 10});
       }, true},
      {"local box moved out of view", [&] { r->localBounds.center = {0, 0, -40}; }, false},
      {"local box back", [&] { r->localBounds.center = {0, 0, 0}; }, true},
      {"put under a grandparent far to the side", [&] {
         grandparent->GetTransform().SetLocalPosition({500, 0, 0});
         // Parenting keeps the local position, so the whole branch jumps to x 500.
         parent->SetParent(grandparent);
       }, false},
      {"grandparent moved back", [&] { grandparent->GetTransform().SetLocalPosition({0, 0, 0}); }, true},
      {"taken out from under its parents", [&] {
         // Moved away again first, so the object can only be visible if neither ancestor counts
         // any longer.
         grandparent->GetTransform().SetLocalPosition({500, 0, 0});
         r->GetGameObject().SetParent(nullptr);
       }, true},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(visible(), step.visible) << step.change;
  }
}

}  // namespace
}  // namespace engine
