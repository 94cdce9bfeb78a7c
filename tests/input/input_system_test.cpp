/*
 * Drives a scene whose InputSystem is fed by a scripted source, then checks what the static Input
 * queries report. A test queues presses, moves, keys and frame breaks on the script, and
 * scene.Frame() plays them one frame at a time, so the number of frames run must match the script.
 * Presses are given in canvas units, while Input reports pixels. The view size lives in the static
 * Screen fields, so code that changes them has to put 1080 x 1920 back.
 */
#include "platform/input/input_system.h"

#include <gtest/gtest.h>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

// A 540 x 960 game view: one canvas unit is half a pixel.
class InputSystemTest : public ::testing::Test {
 protected:
  InputSystemTest() {
    Screen::width = 540;
    Screen::height = 960;
    input.AddSource(script);
    scene.AddSystem(&input);
  }
  // Screen is static and outlives the fixture, so without this reset the 540 x 960 view would
  // carry over into later tests.
  ~InputSystemTest() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }

  // A screen with one button of 200 x 200 canvas units centred on `centre`.
  Button& AddButton(Vector2 centre) {
    // With the anchor at {0, 0}, Pos is measured from the canvas origin: a centre of {540, 960}
    // makes the button cover x 440 to 640 and y 860 to 1060.
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    GameObject& b = scene.CreateGameObject("Play", &canvas);
    b.AddComponent<RectTransform>().Anchor({0, 0}).Size(200, 200).Pos(centre.x, centre.y);
    Button& button = b.AddComponent<Button>();
    button.targetGraphic = &b.AddComponent<Image>();
    button.AddListener([this] { ++clicks; });
    return button;
  }

  Scene scene;
  ScriptedInputSource script;
  InputSystem input;
  int clicks = 0;
};

TEST_F(InputSystemTest, TapIsDownInOneFrameAndUpInTheNext) {
  script.Tap({300, 400});
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_TRUE(ApproxEqual(t.position, {150, 200}));  // canvas units to pixels
  EXPECT_TRUE(ApproxEqual(Input::mousePosition(), {150, 200}));

  scene.Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);  // the lifted finger is seen once, as Ended
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // Ended is reported for a single frame, after which the finger leaves the touch list and the
  // script has nothing left to play.
  scene.Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(script.idle());
}

// A release cannot share a frame with its own press, and events behind a postponed one wait too,
// keeping script order. Frame 1 has the finger down, frame 2 the finger up with Enter down, frame
// 3 Enter up.
TEST_F(InputSystemTest, DownAndUpScriptedInOneFrameAreSeenInTwo) {
  script.FingerDown({100, 100});
  script.FingerUp();
  script.KeyDown(Key::Enter);
  script.KeyUp(Key::Enter);
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetKey(Key::Enter));  // waits behind the finger's release
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyDown(Key::Enter));
  scene.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Enter));
  EXPECT_FALSE(Input::GetKey(Key::Enter));
}

TEST_F(InputSystemTest, DragReportsPixelDeltaPerFrame) {
  // The start is in canvas units but the distance is in pixels: {200, 400} becomes pixel {100,
  // 200}, and {90, -30} over 3 steps gives {30, -10} a frame. The script takes five frames: press,
  // three moves, release.
  script.Drag({200, 400}, {90, -30}, 3);
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(ApproxEqual(Input::GetTouch(0).deltaPosition, {0, 0}));
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    scene.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_TRUE(ApproxEqual(t.deltaPosition, {30, -10}));
    EXPECT_TRUE(ApproxEqual(t.position, Vector2{100, 200} + Vector2{30, -10} * static_cast<float>(i)));
    EXPECT_TRUE(Input::GetMouseButton(0));
  }
  // Lifting adds no movement of its own: the delta is zero and the pointer stays at {100, 200} +
  // {90, -30} = {190, 170}.
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(ApproxEqual(Input::GetTouch(0).deltaPosition, {0, 0}));
  EXPECT_TRUE(ApproxEqual(Input::mousePosition(), {190, 170}));
}

TEST_F(InputSystemTest, HeldFingerWithoutMovementIsStationary) {
  script.FingerDown({200, 200});
  script.NextFrame();
  script.NextFrame();
  script.FingerMove({5, 0});
  // Frame 1 is the press and frame 2 is empty, so the phase read here is that of a finger held
  // without moving.
  scene.Frames(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  scene.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The script has run out, yet the finger stays down because nothing lifted it; an exhausted
  // script does not release.
  scene.Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButton(0));
}

// The key's press and release become a tap at the view's centre, canvas {540, 960} or pixel {270,
// 480}, which goes through the same UI path as a real finger. The click fires on the release, so
// the count is still 0 in the first frame, and a press that lands on a button is not a world
// press.
TEST_F(InputSystemTest, SpaceIsATapAtTheCentreThatPressesTheButtonThere) {
  AddButton({540, 960});
  script.PressKey(Key::Space);
  scene.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(ApproxEqual(Input::GetTouch(0).position, {270, 480}));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(input.eventSystem().worldPressBegan());

  scene.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(clicks, 1);
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// The tap follows the key's down edge, not its held state. The key is down in frames 0 to 4 and
// released in frame 5; the loop runs a seventh frame to catch a repeated tap, and summing the
// bools counts the edges.
TEST_F(InputSystemTest, SpaceHeldDownStillTapsOnlyOnce) {
  script.KeyDown(Key::Space);
  for (int i = 0; i < 5; ++i) script.NextFrame();
  script.KeyUp(Key::Space);
  int downs = 0, ups = 0;
  for (int i = 0; i < 7; ++i) {
    scene.Frame();
    downs += Input::GetMouseButtonDown(0);
    ups += Input::GetMouseButtonUp(0);
    EXPECT_EQ(Input::GetKey(Key::Space), i < 5) << i;
  }
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(InputSystemTest, EscapeKeyDownLastsOneFrame) {
  script.PressKey(Key::Escape);
  scene.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  scene.Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_FALSE(Input::GetKey(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  scene.Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
  EXPECT_EQ(Input::touchCount(), 0);  // only Space taps
}

TEST_F(InputSystemTest, PressOnEmptySpaceIsAWorldPressUntilLifted) {
  AddButton({540, 960});
  // The drag starts at y 300, well below the button's lower edge at 860, so no UI element takes
  // the press. It lasts four frames: press, two moves, release.
  script.Drag({540, 300}, {0, 40}, 2);
  const EventSystem& events = input.eventSystem();
  scene.Frame();
  EXPECT_TRUE(events.worldPressBegan());
  EXPECT_TRUE(events.worldPressHeld());
  scene.Frames(2);
  EXPECT_FALSE(events.worldPressBegan());
  EXPECT_TRUE(events.worldPressHeld());
  scene.Frame();
  EXPECT_TRUE(events.worldPressEnded());
  EXPECT_FALSE(events.worldPressHeld());
  EXPECT_EQ(clicks, 0);
}

// Frame by frame: finger 0 goes down, finger 1 goes down, finger 0 lifts, nothing happens, finger
// 2 goes down. The script's finger numbers only tell its own fingers apart; the fingerId that
// Input reports is handed out separately.
TEST_F(InputSystemTest, SecondFingerIsATouchButNotTheMouse) {
  script.FingerDown({100, 100}, 0);
  script.NextFrame();
  script.FingerDown({900, 100}, 1);
  script.NextFrame();
  script.FingerUp(0);
  script.NextFrame();
  script.NextFrame();
  script.FingerDown({500, 500}, 2);

  scene.Frame();
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));  // the primary pointer is still the first finger
  EXPECT_TRUE(ApproxEqual(Input::mousePosition(), {50, 50}));
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The empty frame is needed for the lifted finger to drop out of the list; in the frame before,
  // it still counted as Ended.
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FALSE(Input::GetMouseButton(0));  // the remaining finger does not take over
  scene.Frame();
  // The new touch is appended at index 1 although it gets id 0, so a touch's index and its
  // fingerId must not be mixed up.
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);  // the lowest free id comes back
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

// A press that starts outside is dropped as a whole: its release in the second frame gives no
// button-up either.
TEST_F(InputSystemTest, PressOutsideTheGameViewIsIgnored) {
  script.Tap({-50, 500});
  scene.Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

// The script holds no FingerUp, so the release seen here comes from the removal itself; otherwise
// the button would stay held with no source left to lift it.
TEST_F(InputSystemTest, RemovedSourceLiftsItsFingers) {
  script.FingerDown({100, 100});
  scene.Frame();
  input.RemoveSource(script);
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(InputTest, CanvasUnitsScaleWithTheViewWidth) {
  Screen::width = 720;
  Screen::height = 1280;
  // The canvas is 1080 units wide whatever the view, so one pixel is 1080 / 720 = 1.5 units here:
  // 360 becomes 540 and 640 becomes 960.
  EXPECT_TRUE(ApproxEqual(Input::ScreenToCanvas({360, 640}), {540, 960}));
  EXPECT_TRUE(ApproxEqual(Input::CanvasToScreen({1080, 1920}), {720, 1280}));
  // There is no fixture to restore the size. The checks above are EXPECT, which carries on after a
  // failure, so these lines are still reached.
  Screen::width = 1080;
  Screen::height = 1920;
}

TEST(InputTest, GetTouchOutOfRangeWarns) {
  LogCapture log;
  // A bad index yields a placeholder touch with fingerId -1 and a log line naming the index, so
  // callers can test the id.
  EXPECT_EQ(Input::GetTouch(3).fingerId, -1);
  EXPECT_TRUE(log.Contains("GetTouch(3)"));
}

TEST(InputTest, KeyNamesRoundTripAndAcceptScriptSpellings) {
  // Casting each index below kKeyCount covers the whole enum, so a key added without a matching
  // name shows up here.
  for (int i = 0; i < kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
  }
  EXPECT_EQ(KeyFromName("Esc"), Key::Escape);
  EXPECT_EQ(KeyFromName("space"), Key::Space);
  EXPECT_EQ(KeyFromName("F12"), std::nullopt);
}

}  // namespace
