// Tests of the kept draw list: every kind of change is drawn and hit the frame it happens, as
// a fresh walk of the whole hierarchy would find it, and a frame without changes allocates
// nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw_record.h"
#include "engine/ui/ui_raycast.h"
#include "tests/gamecore/input/allocation_counter.h"
#include "tests/support/runtime_fixture.h"

namespace engine::ui {
namespace {

using testing::RuntimeTest;

// What one drawn graphic looks like, from the draw record or from the reference walk.
struct Seen {
  std::string name;
  // The sort order of the nearest canvas at or above the graphic.
  int sortOrder;
  std::array<Vector3, 4> corners;
  // Empty for graphics that are not texts.
  std::string text;
  // Compares the corners exactly, without a tolerance, so both sides must reach the same floats.
  bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable entries. Only the lower left and upper right corners are
// shown, so a difference in the other two does not appear.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << s.name << "@" << s.sortOrder << "[" << s.corners[0].x << "," << s.corners[0].y << " "
             << s.corners[2].x << "," << s.corners[2].y << "]" << s.text;
}

// The reference: a walk of every root's whole active hierarchy, the way the UI was drawn
// before it kept a list. Also gives each graphic's window rectangle as ray casts see it.
struct Reference {
  std::vector<Seen> seen;
  // In the same order as seen, one rectangle for each entry.
  std::vector<std::pair<std::string, Rect>> hitRects;  // bottom-most first
};

// Visits an object before its children and siblings in their order, so later entries lie on top.
// The canvas, its live flag and the parent's frame are passed down by value, so one branch cannot
// affect another.
void Walk(const GameObject& object, const Canvas* canvas, bool live, const RectTransform::Frame& parentFrame,
          std::vector<std::tuple<int, Seen, Rect>>& out) {
  // An inactive object hides its whole subtree, so its children are not visited.
  if (!object.ActiveSelf()) return;
  const Canvas* own = object.GetComponent<Canvas>();
  const RectTransform* rect = object.GetComponent<RectTransform>();
  RectTransform::Frame frame = parentFrame;
  if (own != nullptr) {
    // A nested canvas takes over completely: its own sort order and enabled state count from here
    // down, and layout starts again from the window. An enabled canvas below a disabled one is
    // therefore still drawn.
    canvas = own;
    live = own->Enabled();
    frame = RectTransform::WindowFrame();
  } else if (rect != nullptr) {
    // An object without a rectangle skips this and hands its parent's frame on unchanged to its
    // children.
    frame = rect->ComputeFrameIn(parentFrame);
  }
  // Live can only be true once a canvas has been met, so the canvas pointer read below is not
  // null.
  if (live && rect != nullptr) {
    for (Graphic* g : object.GetComponents<Graphic>()) {
      if (!g->Enabled()) continue;
      const auto* text = dynamic_cast<const Text*>(g);
      out.emplace_back(canvas->SortOrder(),
                       Seen{object.Name(), canvas->SortOrder(), rect->GetWorldCorners(), text ? text->GetText() : ""},
                       frame.ScreenRect());
    }
  }
  for (const GameObject* child : object.Children()) Walk(*child, canvas, live, frame, out);
}

Reference Expected() {
  std::vector<std::tuple<int, Seen, Rect>> all;
  for (const GameObject* root : Runtime::Current().Roots()) {
    // Each root starts without a canvas, so graphics that have none above them are left out.
    Walk(*root, nullptr, false, RectTransform::WindowFrame(), all);
  }
  // The sort has to be stable: canvases of equal sort order, such as Hud and Menu, keep their
  // hierarchy order.
  std::stable_sort(all.begin(), all.end(),
                   [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
  Reference r;
  for (const auto& [order, seen, screen] : all) {
    r.seen.push_back(seen);
    r.hitRects.emplace_back(seen.name, screen);
  }
  return r;
}

std::vector<Seen> Recorded() {
  std::vector<Seen> seen;
  // Keeps the order of the record, so comparing with the reference also checks what is drawn on
  // top.
  for (const UiDrawEntry& e : UiDrawRecord::LastFrame()) seen.push_back({e.objectName, e.sortOrder, e.corners, e.text});
  return seen;
}

class UiDrawListTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Screen::SetResolution(800, 600, false);
    // World objects beside the UI, as a level has them.
    world = GameObject::Create("World");
    for (int i = 0; i < 20; ++i) GameObject::Create("Tile " + std::to_string(i), world);
    // Hud and Menu share a sort order, so only their place among the roots decides which is on
    // top. Top lies above both.
    hud = NewCanvas("Hud", 0);
    menu = NewCanvas("Menu", 0);
    top = NewCanvas("Top", 3);
    panel = Box("Panel", hud, 10, 10, 300, 200);
    // Positions are relative to the parent, so the icon covers 30 to 70 in both directions of the
    // window.
    icon = Box("Icon", panel, 20, 20, 40, 40);
    label = Box("Label", panel, 100, 20, 80, 30, true);
    button = Box("Button", menu, 400, 100, 120, 40);
    hidden = Box("Hidden", menu, 420, 110, 60, 20);
    // Inactive from the start, so that one of the changes can bring it to light.
    hidden->SetActive(false);
    // The offset counts from the anchor set below: in the 800 by 600 window the badge starts at
    // 600, 500.
    badge = Box("Badge", top, -200, -100, 50, 50);
    RectOf(badge)->SetAnchorMin({1, 1});  // from the window's upper right corner
    RectOf(badge)->SetAnchorMax({1, 1});
    loose = Box("Loose", nullptr, 20, 20, 30, 30);  // no canvas above: never drawn
  }

  GameObject* NewCanvas(const std::string& name, int order) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Canvas>()->SetSortOrder(order);
    object->AddComponent<RectTransform>();
    return object;
  }
  // Puts the lower left corner at x, y from the parent's lower left corner. A null parent makes
  // the object a root.
  GameObject* Box(const std::string& name, GameObject* parent, float x, float y, float w, float h,
                  bool text = false) {
    GameObject* object = GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({x, y});
    rect->SetSizeDelta({w, h});
    if (text) {
      object->AddComponent<Text>()->SetText(name);
    } else {
      object->AddComponent<Image>();
    }
    return object;
  }
  static RectTransform* RectOf(GameObject* o) { return o->GetComponent<RectTransform>(); }

  // The ray cast's hits at p, top-most first, against the reference's rectangles.
  static void ExpectHitsMatch(const Reference& reference, Vector2 p) {
    std::vector<std::string> want;
    // Runs backwards because the rectangles are stored bottom-most first and hits are expected
    // top-most first. The test before the decrement lets the unsigned index stop at 0.
    for (std::size_t i = reference.hitRects.size(); i-- > 0;) {
      const Rect& r = reference.hitRects[i].second;
      // Points on the edge count as hits on all four sides.
      if (p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax()) {
        want.push_back(reference.hitRects[i].first);
      }
    }
    std::vector<RaycastResult> results;
    UiRaycast::RaycastAll(p, results);
    std::vector<std::string> got;
    for (const RaycastResult& r : results) got.push_back(r.Object()->Name());
    EXPECT_EQ(got, want) << "at " << p.x << "," << p.y;
  }

  GameObject* world = nullptr;
  GameObject* hud = nullptr;
  GameObject* menu = nullptr;
  GameObject* top = nullptr;
  GameObject* panel = nullptr;
  GameObject* icon = nullptr;
  GameObject* label = nullptr;
  GameObject* button = nullptr;
  GameObject* hidden = nullptr;
  GameObject* badge = nullptr;
  GameObject* loose = nullptr;
};

struct Change {
  const char* what;
  std::function<void()> apply;
};

TEST_F(UiDrawListTest, EveryKindOfChangeIsDrawnAndHitTheFrameItHappens) {
  // The lambdas capture the fixture, not the objects, so they find the new objects after each
  // rebuild of the UI.
  const std::vector<Change> changes = {
      {"an element deactivated", [this] { icon->SetActive(false); }},
      {"a hidden element activated", [this] { hidden->SetActive(true); }},
      {"a canvas's object deactivated", [this] { menu->SetActive(false); }},
      {"siblings reordered", [this] { icon->SetSiblingIndex(1); }},
      {"an element moved to another parent",
       [this] { label->SetParent(button); }},
      {"an element without a canvas moved under one", [this] { loose->SetParent(panel); }},
      {"a drawn element moved out from under its canvas", [this] { icon->SetParent(nullptr); }},
      {"canvases of one sort order reordered", [this] { menu->SetSiblingIndex(0); }},
      {"a canvas moved into another", [this] { hud->SetParent(top); }},
      {"a canvas's object moved under a world object", [this] { menu->SetParent(world); }},
      {"a canvas under an inactive object", [this] {
         // The new parent is inactive before the canvas arrives, so the move itself has to take
         // the menu off the screen.
         world->SetActive(false);
         menu->SetParent(world);
       }},
      {"a sort order changed", [this] { hud->GetComponent<Canvas>()->SetSortOrder(5); }},
      {"a canvas disabled", [this] { hud->GetComponent<Canvas>()->SetEnabled(false); }},
      {"a canvas added on an element", [this] { panel->AddComponent<Canvas>()->SetSortOrder(-1); }},
      {"a canvas made", [this] { Box("Late", NewCanvas("Late canvas", 1), 5, 5, 10, 10); }},
      {"a canvas destroyed", [this] { runtime().DestroyImmediate(top->GetComponent<Canvas>()); }},
      {"a graphic disabled", [this] { button->GetComponent<Image>()->SetEnabled(false); }},
      {"a graphic added", [this] { panel->AddComponent<Text>()->SetText("late"); }},
      {"an element destroyed", [this] { runtime().DestroyImmediate(panel); }},
      {"an element made under a canvas", [this] { Box("New", top, 5, 5, 10, 10); }},
      {"a rectangle removed", [this] { runtime().DestroyImmediate(RectOf(panel)); }},
      {"an object without a rectangle put between", [this] {
         // The icon should land in the panel's frame, since the object between them has none of
         // its own.
         GameObject* bare = GameObject::Create("Bare", panel);
         icon->SetParent(bare);
       }},
      {"a rectangle moved", [this] { RectOf(panel)->SetAnchoredPosition({60, 70}); }},
      {"a rectangle resized", [this] { RectOf(icon)->SetSizeDelta({90, 10}); }},
      {"anchors changed", [this] {
         RectOf(icon)->SetAnchorMax({1, 1});
         RectOf(icon)->SetPivot({0.5f, 0.5f});
       }},
      {"a parent scaled", [this] { RectOf(panel)->SetLocalScale({2, 0.5f, 1}); }},
      {"the window resized", [] { Screen::SetResolution(1024, 768, false); }},
      {"a text changed", [this] { label->GetComponent<Text>()->SetText("changed"); }},
  };
  // At first 35, 35 lies on the icon and the panel, the next two points on the label, 450, 120 on
  // the button, 60, 80 on the panel alone, and 1, 1 on nothing.
  const std::vector<Vector2> points = {{35, 35}, {120, 40}, {175, 55}, {450, 120}, {60, 80}, {1, 1}};
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // Each change on a fresh runtime with the same UI.
    TearDown();
    SetUp();
    StepFrames(2);
    // Stops here if the two differ before the change, since the later checks would then say
    // nothing about it.
    ASSERT_EQ(Recorded(), Expected().seen);
    const std::vector<Seen> before = Recorded();
    change.apply();
    StepFrames(1);
    const Reference reference = Expected();
    EXPECT_EQ(Recorded(), reference.seen);
    // Guards the table itself: a change that leaves the picture as it was would pass the check
    // above without testing anything.
    EXPECT_NE(Recorded(), before) << "the change shows nothing";
    for (Vector2 p : points) ExpectHitsMatch(reference, p);
    // A ray cast in the frame of a change, before anything is drawn.
    RectOf(badge)->SetAnchoredPosition({-100, -100});
    // Read after the move, so one pixel in from its corner lies inside the badge's new place: 701,
    // 501 in a window of 800 by 600.
    const Rect moved = RectOf(badge)->ScreenRect();
    ExpectHitsMatch(Expected(), {moved.x + 1, moved.y + 1});
  }
}

TEST_F(UiDrawListTest, AFrameWithoutChangesWalksAndAllocatesNothing) {
  // A large world beside the UI.
  for (int i = 0; i < 500; ++i) GameObject::Create("Prop", world)->AddComponent<RectTransform>();
  StepFrames(2);
  std::vector<RaycastResult> results;
  // Makes room beforehand, so the vector itself does not grow while allocations are counted.
  results.reserve(16);
  // One ray cast before counting starts, so that work needed only the first time is already done.
  UiRaycast::RaycastAll({35, 35}, results);
  {
    gamecore::testing::AllocationCounter counter;
    for (int i = 0; i < 3; ++i) {
      // The first round sets the position it already has; the next two move the panel to 11 and
      // 12. Moving a rectangle must not allocate either.
      RectOf(panel)->SetAnchoredPosition({10.0f + static_cast<float>(i), 10});
      // The same text again, which must not count as a change.
      label->GetComponent<Text>()->SetText("Label");
      UiRaycast::RaycastAll({35, 35}, results);
      UiDrawRecord::Capture();
    }
    EXPECT_EQ(counter.Count(), 0u);
  }
  // With the panel at 12 the icon spans 32 to 72, so 35 still lies on both.
  EXPECT_EQ(results.size(), 2u);  // Icon over Panel
  EXPECT_EQ(Recorded(), Expected().seen);
  // A change walks again (the walk lists components, which allocates), then steadies.
  icon->SetActive(false);
  {
    gamecore::testing::AllocationCounter counter;
    // The first capture after the change has to rebuild the list.
    UiDrawRecord::Capture();
    EXPECT_GT(counter.Count(), 0u);
  }
  {
    gamecore::testing::AllocationCounter counter;
    // Nothing changed since the last capture, so the rebuilt list is used as it is.
    UiDrawRecord::Capture();
    EXPECT_EQ(counter.Count(), 0u);
  }
  // Checks that the list kept without a new walk also has the right content, now without the icon.
  EXPECT_EQ(Recorded(), Expected().seen);
}

}  // namespace
}  // namespace engine::ui
