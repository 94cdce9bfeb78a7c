/*
 * Checks which button, if any, a press reaches, and when a press counts as meant for the world
 * behind the UI. Each test builds a small UI in a fresh scene and drives an event system by hand,
 * calling BeginFrame with the pointer's position and then PointerDown or PointerUp. A table covers
 * what a press hits under stacking, masks, groups, rotation and disabled parts. Separate tests
 * follow a press through release, destruction of the held button and the world press flags, and
 * check which event system is current.
 */
#include "platform/ui/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

// A small UI: canvases (no rect of their own, so their children are laid out in the
// 1080 x 1920 reference frame) holding full-size screens with their own raycasters.
struct Ui {
  // Declared before the event system, so the scene and its buttons still exist when the event
  // system is destroyed.
  Scene scene;
  EventSystem events;
  GameObject* canvas = nullptr;  // the first canvas
  GameObject* screen = nullptr;  // its screen

  // Every case starts with one canvas at sorting order 0 and one full-size screen on it, each with
  // a live raycaster.
  Ui() {
    canvas = &Canvas("Canvas", 0);
    screen = &Screen("Main", *canvas);
  }

  GameObject& Canvas(const std::string& name, int sortingOrder) {
    GameObject& c = scene.CreateGameObject(name);
    // Inside Ui the name Canvas means the method, so the component type needs the leading colons.
    c.AddComponent<::Canvas>().sortingOrder = sortingOrder;
    c.AddComponent<GraphicRaycaster>();
    return c;
  }
  GameObject& Screen(const std::string& name, GameObject& parent) {
    GameObject& s = scene.CreateGameObject(name, &parent);
    // Filling the parent makes the screen's own coordinates equal to canvas units, so a point can
    // be used unchanged at either level.
    s.AddComponent<RectTransform>().Fill();
    s.AddComponent<GraphicRaycaster>();
    return s;
  }
  // An element whose centre sits at `centre` in canvas units (its parents fill the canvas).
  GameObject& Element(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
    GameObject& o = scene.CreateGameObject(name, &parent);
    // Anchored to the parent's bottom left corner, with the position giving the centre. At kCentre
    // with kSize an element covers x from 390 to 690 and y from 900 to 1020.
    o.AddComponent<RectTransform>().Anchor({0, 0}).Size(size.x, size.y).Pos(centre.x, centre.y);
    return o;
  }
  Image& AddImage(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
    return Element(name, parent, centre, size).AddComponent<Image>();
  }
  Button& AddButton(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
    GameObject& o = Element(name, parent, centre, size);
    Image& image = o.AddComponent<Image>();
    Button& b = o.AddComponent<Button>();
    // The image is both the button's picture and the surface that catches its presses.
    b.targetGraphic = &image;
    return b;
  }
  // The name must exist, as the result is dereferenced unchecked.
  GameObject& Find(const std::string& name) { return *scene.Find(name); }
};

constexpr Vector2 kCentre{540, 960};
constexpr Vector2 kSize{300, 120};
constexpr Vector2 kFullScreen{1080, 1920};

// Swallowed means that the UI took the press although no button reacted; World means that no UI
// element was hit, so the press is left to the game.
enum class Outcome { Pressed, Swallowed, World };

// One row of the table: build adds to a fresh Ui, then the press lands at point, in canvas units.
// The button name stays empty unless the outcome is Pressed.
struct HitCase {
  const char* name;
  std::function<void(Ui&)> build;
  Vector2 point;
  Outcome outcome;
  const char* button = "";  // the button pressed, for Outcome::Pressed
};

const HitCase kHitCases[] = {
    {"plain button", [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize); }, kCentre, Outcome::Pressed,
     "Play"},
    {"empty space falls through to the world",
     [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize); },
     {100, 100},
     Outcome::World},
    {"point on the button's edge",
     [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize); },
     {kCentre.x + 150, kCentre.y + 60},
     Outcome::Pressed,
     "Play"},
    {"screen with its raycaster disabled is dead",
     [](Ui& ui) {
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
       // With no live raycaster on its screen the button is not seen at all, so the press goes to
       // the world instead of being swallowed.
       ui.screen->GetComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     kCentre, Outcome::World},
    {"nearest raycaster decides: a live screen on a dead canvas",
     [](Ui& ui) {
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
       // Only the closest raycaster up the hierarchy counts. The screen's own is still live, so
       // the dead one on the canvas changes nothing.
       ui.canvas->GetComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     kCentre, Outcome::Pressed, "Play"},
    {"no raycaster above the graphic",
     [](Ui& ui) {
       GameObject& bare = ui.scene.CreateGameObject("Bare");
       // Sorting order 10 puts this canvas above the other, so the press misses the button for
       // want of a raycaster and not because something covers it.
       bare.AddComponent<Canvas>().sortingOrder = 10;
       ui.AddButton("Orphan", bare, kCentre, kSize);
     },
     kCentre, Outcome::World},
    {"dead screen on top lets the press reach the screen below",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       GameObject& popup = ui.Screen("Popup", *ui.canvas);
       ui.AddImage("Blocker", popup, kCentre, kFullScreen);
       // The popup's full-size image would otherwise catch the press before the button below.
       popup.GetComponent<GraphicRaycaster>()->SetEnabled(false);
     },
     kCentre, Outcome::Pressed, "Below"},
    {"group not blocking raycasts lets the press through to the button below",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       GameObject& fading = ui.Element("Fading", *ui.screen, kCentre, kFullScreen);
       // The setting reaches down to children: the button inside the group is passed over as well.
       fading.AddComponent<CanvasGroup>().blocksRaycasts = false;
       ui.AddButton("Above", fading, kCentre, kSize);
     },
     kCentre, Outcome::Pressed, "Below"},
    {"group not blocking raycasts lets the press through to the world",
     [](Ui& ui) {
       ui.screen->AddComponent<CanvasGroup>().blocksRaycasts = false;
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
     },
     kCentre, Outcome::World},
    {"group not interactable blocks the button but swallows the press",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       GameObject& panel = ui.Element("Panel", *ui.screen, kCentre, kFullScreen);
       // A group that is not interactable still catches the press, so the button below stays out
       // of reach. This is what sets it apart from one that does not block raycasts.
       panel.AddComponent<CanvasGroup>().interactable = false;
       ui.AddButton("Locked", panel, kCentre, kSize);
     },
     kCentre, Outcome::Swallowed},
    // A list row half scrolled out of its masked viewport (the top half of the screen): its
    // visible part takes the press, its hidden part lets it reach the button below.
    {"a mask clips presses: the visible part of a row",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       // The viewport covers y from 960 to 1920. The row is centred on its lower edge and spans
       // 900 to 1020, so only the part from 960 up is visible, and the point at 1000 lies in it.
       GameObject& viewport = ui.Element("Viewport", *ui.screen, {540, 1440}, {1080, 960});
       viewport.AddComponent<RectMask2D>();
       ui.AddButton("Row", viewport, {540, 0}, kSize);
     },
     {540, 1000},
     Outcome::Pressed,
     "Row"},
    {"a mask clips presses: the hidden part of a row",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       // The same layout, pressed at 920: inside the row's rectangle but below the viewport's edge
       // at 960, so the press passes on to the button underneath.
       GameObject& viewport = ui.Element("Viewport", *ui.screen, {540, 1440}, {1080, 960});
       viewport.AddComponent<RectMask2D>();
       ui.AddButton("Row", viewport, {540, 0}, kSize);
     },
     {540, 920},
     Outcome::Pressed,
     "Below"},
    {"image that is not a raycast target is ignored",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       // The image covers the whole screen and is drawn last, so only the raycastTarget flag keeps
       // it from taking the press.
       ui.AddImage("Glow", *ui.screen, kCentre, kFullScreen).raycastTarget = false;
     },
     kCentre, Outcome::Pressed, "Below"},
    {"disabled image is ignored",
     [](Ui& ui) {
       ui.AddButton("Below", *ui.screen, kCentre, kSize);
       ui.AddImage("Cover", *ui.screen, kCentre, kFullScreen).SetEnabled(false);
     },
     kCentre, Outcome::Pressed, "Below"},
    {"later sibling is on top",
     [](Ui& ui) {
       ui.AddButton("First", *ui.screen, kCentre, kSize);
       // Shifted by 50, this button covers x from 440 to 740. The press at 560 lies inside both,
       // so the order decides.
       ui.AddButton("Second", *ui.screen, kCentre + Vector2{50, 0}, kSize);
     },
     kCentre + Vector2{20, 0}, Outcome::Pressed, "Second"},
    {"sibling order changed at run time",
     [](Ui& ui) {
       ui.AddButton("First", *ui.screen, kCentre, kSize);
       ui.AddButton("Second", *ui.screen, kCentre, kSize);
       // Without this move the second button would be on top, as in the case before.
       ui.Find("First").transform().SetAsLastSibling();
     },
     kCentre, Outcome::Pressed, "First"},
    {"higher canvas sortingOrder wins over creation order",
     [](Ui& ui) {
       // The other canvas is created later and would win a tie, so 5 against 1 shows that the
       // sorting order is compared first.
       ui.canvas->GetComponent<Canvas>()->sortingOrder = 5;
       ui.AddButton("High", *ui.screen, kCentre, kSize);
       GameObject& low = ui.Screen("LowScreen", ui.Canvas("LowCanvas", 1));
       ui.AddButton("Low", low, kCentre, kSize);
     },
     kCentre, Outcome::Pressed, "High"},
    {"equal sortingOrder: the later canvas is on top",
     [](Ui& ui) {
       ui.AddButton("Early", *ui.screen, kCentre, kSize);
       ui.AddButton("Late", ui.Screen("LateScreen", ui.Canvas("LateCanvas", 0)), kCentre, kSize);
     },
     kCentre, Outcome::Pressed, "Late"},
    {"non-button graphic on top swallows",
     [](Ui& ui) {
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
       // A fully transparent image still catches presses; being invisible does not make it pass
       // them on.
       ui.AddImage("Blocker", *ui.screen, kCentre, kFullScreen).color = Color::clear();
     },
     kCentre, Outcome::Swallowed},
    {"child image of a button presses the button",
     [](Ui& ui) {
       GameObject& b = ui.Element("Play", *ui.screen, kCentre, kSize);
       b.AddComponent<Button>();
       // The button has no graphic of its own here, so the press lands on the icon and is passed
       // up to the parent. The icon's position counts from the button's bottom left corner, which
       // puts (150, 60) at its centre.
       ui.AddImage("Icon", b, {kSize.x / 2, kSize.y / 2}, {60, 60});  // centred in the button
     },
     kCentre, Outcome::Pressed, "Play"},
    {"target graphic on another object presses its button",
     [](Ui& ui) {
       Image& frame = ui.AddImage("Frame", *ui.screen, kCentre, kSize);
       // The button's own tiny rectangle is far from the press, so it can be reached only through
       // the graphic it names as its target.
       ui.Element("Settings", *ui.screen, {100, 100}, {10, 10}).AddComponent<Button>().targetGraphic = &frame;
     },
     kCentre, Outcome::Pressed, "Settings"},
    {"nearest enclosing button wins",
     [](Ui& ui) {
       // The card fills the screen, so the inner button's position inside it is the same as on the
       // canvas, and the press lies within both buttons.
       Button& outer = ui.AddButton("Card", *ui.screen, kCentre, kFullScreen);
       ui.AddButton("Buy", outer.gameObject(), kCentre, kSize);
     },
     kCentre, Outcome::Pressed, "Buy"},
    {"rotated button: inside its turned shape",
     [](Ui& ui) {
       // Turned by 45 degrees, the bar runs along the diagonal. The point is about 141 units out
       // along it, within its half length of 200.
       ui.AddButton("Bar", *ui.screen, kCentre, {400, 40}).transform().localEulerAngles.z = 45;
     },
     kCentre + Vector2{100, 100}, Outcome::Pressed, "Bar"},
    {"rotated button: inside its bounds but outside its shape",
     [](Ui& ui) {
       // This point is also about 141 units out, but across the bar, whose half thickness is 20.
       // It still lies inside the upright box around the turned bar, which reaches about 156 each
       // way.
       ui.AddButton("Bar", *ui.screen, kCentre, {400, 40}).transform().localEulerAngles.z = 45;
     },
     kCentre + Vector2{100, -100}, Outcome::World},
    {"scaled button is hit where it is drawn",
     [](Ui& ui) {
       // Scaled by 3, the half size grows from 50 to 150, so an offset of 140 hits only if the
       // scale is taken into account.
       ui.AddButton("Big", *ui.screen, kCentre, {100, 100}).transform().localScale = {3, 3, 1};
     },
     kCentre + Vector2{140, -140}, Outcome::Pressed, "Big"},
    {"button scaled down by its parent is missed outside its drawn size",
     [](Ui& ui) {
       GameObject& holder = ui.Element("Holder", *ui.screen, kCentre, {0, 0});
       // The parent's scale shrinks the button's half width from 100 to 50. The press at 70 would
       // hit the unscaled rectangle but misses the drawn one.
       holder.transform().localScale = {0.5f, 0.5f, 1};
       ui.AddButton("Small", holder, {0, 0}, {200, 200});
     },
     kCentre + Vector2{70, 0}, Outcome::World},
    {"disabled button swallows without pressing",
     [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize).SetEnabled(false); }, kCentre, Outcome::Swallowed},
    {"button not interactable swallows without pressing",
     [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize).interactable = false; }, kCentre,
     Outcome::Swallowed},
    {"inactive button is not hit",
     [](Ui& ui) { ui.AddButton("Play", *ui.screen, kCentre, kSize).gameObject().SetActive(false); }, kCentre,
     Outcome::World},
    {"inactive screen is not hit",
     [](Ui& ui) {
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
       ui.screen->SetActive(false);
     },
     kCentre, Outcome::World},
    {"disabled canvas is not hit",
     [](Ui& ui) {
       ui.AddButton("Play", *ui.screen, kCentre, kSize);
       // The raycasters on the canvas and the screen are both still live, so it is the canvas
       // itself that takes its elements out of play.
       ui.canvas->GetComponent<Canvas>()->SetEnabled(false);
     },
     kCentre, Outcome::World},
};

// Each row gets a new Ui, so no button or press state carries over from one case to the next.
TEST(EventSystemHitTest, Table) {
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(c.name);
    Ui ui;
    c.build(ui);
    // Each frame begins with the pointer's position; the press comes after it.
    ui.events.BeginFrame(c.point);
    ui.events.PointerDown(c.point);

    // Gathers the names of all pressed buttons, joined by commas, so a press that reaches two
    // buttons fails the comparison just as one that reaches the wrong button does.
    std::string pressed;
    for (Button* b : Button::All())
      if (b->pressed()) pressed += (pressed.empty() ? "" : ",") + b->name();
    EXPECT_EQ(pressed, c.outcome == Outcome::Pressed ? c.button : "");
    // A swallowed press differs from one that fell through only in these flags: no button is
    // pressed in either case, but the pointer is over UI and no world press begins.
    EXPECT_EQ(ui.events.worldPressBegan(), c.outcome == Outcome::World);
    EXPECT_EQ(ui.events.worldPressHeld(), c.outcome == Outcome::World);
    EXPECT_EQ(ui.events.pointerOverUI(), c.outcome != Outcome::World);
  }
}

// The callbacks keep a pointer to this counter, so it must stay where it is for as long as the
// watched button can fire.
struct ClickCount {
  int presses = 0, releases = 0, clicks = 0;
  void Watch(Button& b) {
    b.onPress.push_back([this] { ++presses; });
    b.onRelease.push_back([this] { ++releases; });
    b.AddListener([this] { ++clicks; });
  }
};

// A release is always reported to the button that was pressed, but it becomes a click only if that
// button can still be hit at the point of release.
TEST(EventSystemRelease, ClickOnlyWhenStillOverTheButton) {
  struct Case {
    const char* name;
    Vector2 releaseAt;
    std::function<void(Ui&, Button&)> whilePressed;
    int clicks;
  };
  // The button reaches from x = 390 to 690, so a release 100 to the right of the centre, at 640,
  // is still inside, and one 400 to the right, at 940, is not.
  const Case cases[] = {
      {"released over it", kCentre + Vector2{100, 0}, [](Ui&, Button&) {}, 1},
      {"released outside", kCentre + Vector2{400, 0}, [](Ui&, Button&) {}, 0},
      {"made not interactable while held", kCentre, [](Ui&, Button& b) { b.interactable = false; }, 0},
      {"covered by a popup while held", kCentre,
       [](Ui& ui, Button&) { ui.AddImage("Popup", *ui.screen, kCentre, kFullScreen); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ui ui;
    Button& play = ui.AddButton("Play", *ui.screen, kCentre, kSize);
    ClickCount count;
    count.Watch(play);
    ui.events.PointerDown(kCentre);
    EXPECT_EQ(ui.events.pressedButton(), &play);
    // The change happens between press and release, so PointerUp has to look at the UI as it is
    // now and not as it was when the press began.
    c.whilePressed(ui, play);
    ui.events.BeginFrame(c.releaseAt);
    ui.events.PointerUp(c.releaseAt);
    EXPECT_EQ(count.presses, 1);
    // The button hears of the release even when no click follows, so anything it began on the
    // press can be ended.
    EXPECT_EQ(count.releases, 1);
    EXPECT_EQ(count.clicks, c.clicks);
    EXPECT_FALSE(play.pressed());
    EXPECT_EQ(ui.events.pressedButton(), nullptr);
    EXPECT_FALSE(ui.events.worldPressEnded());  // a button press is not a world press
  }
}

TEST(EventSystemRelease, ButtonDestroyedWhilePressedIsForgotten) {
  Ui ui;
  Button& play = ui.AddButton("Play", *ui.screen, kCentre, kSize);
  ui.events.PointerDown(kCentre);
  // Destruction is put off to the end of the frame, so the button is still there until the scene
  // has run one.
  Destroy(play.gameObject());
  ui.scene.Frame();  // removed at the end of the frame
  EXPECT_EQ(ui.events.pressedButton(), nullptr);
  ui.events.PointerUp(kCentre);  // must not touch the dead button
  EXPECT_FALSE(ui.events.worldPressEnded());
}

TEST(EventSystemWorldPress, FlagsFollowThePressFrameByFrame) {
  Ui ui;
  ui.AddButton("Play", *ui.screen, kCentre, kSize);
  // Left of and below the button, whose rectangle begins at x = 390 and y = 900.
  const Vector2 empty{200, 300};

  ui.events.BeginFrame(empty);
  ui.events.PointerDown(empty);
  EXPECT_TRUE(ui.events.worldPressBegan());
  EXPECT_TRUE(ui.events.worldPressHeld());
  EXPECT_FALSE(ui.events.worldPressEnded());
  EXPECT_TRUE(ApproxEqual(ui.events.worldPressStart(), empty));

  // The finger slides onto the button: still a world press, and the pointer is over UI.
  ui.events.BeginFrame(kCentre);
  // The beginning shows for one frame only, while the held flag lasts until the release.
  EXPECT_FALSE(ui.events.worldPressBegan());
  EXPECT_TRUE(ui.events.worldPressHeld());
  EXPECT_TRUE(ui.events.pointerOverUI());

  ui.events.PointerUp(kCentre);
  EXPECT_TRUE(ui.events.worldPressEnded());
  EXPECT_FALSE(ui.events.worldPressHeld());
  // Where the press began decides who owns it: sliding onto a button and letting go there does not
  // press it.
  for (Button* b : Button::All()) EXPECT_FALSE(b->pressed());

  // The end flag, too, lasts for a single frame, and the next BeginFrame clears it.
  ui.events.BeginFrame(kCentre);
  EXPECT_FALSE(ui.events.worldPressEnded());
}

// Event systems nest like a stack: a new one takes over, and when it is destroyed the one before
// it becomes current again.
TEST(EventSystem, CurrentIsTheNewestLiveOne) {
  // Remembered and not assumed to be null, so the test holds whatever was current when it started.
  EventSystem* before = EventSystem::current;
  {
    EventSystem a;
    EXPECT_EQ(EventSystem::current, &a);
    {
      EventSystem b;
      EXPECT_EQ(EventSystem::current, &b);
    }
    EXPECT_EQ(EventSystem::current, &a);
  }
  EXPECT_EQ(EventSystem::current, before);
}

}  // namespace
