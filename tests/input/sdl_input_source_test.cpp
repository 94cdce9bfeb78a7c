/*
 * Checks how SDL input becomes game input, first as plain coordinate mapping and then through
 * SDL's real event queue. The fixture's static helpers build events and push them; scene.Frame()
 * lets the source drain the queue and the InputSystem update what Input reports. Quit, focus,
 * resize and fullscreen go to callbacks instead, which append to one log string. Events must be
 * pushed before the frame that is meant to see them.
 */
#include "platform/input/sdl_input_source.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace {

// A 1200 x 1600 window with the 9:16 view letterboxed in it: 900 x 1600, bars of 150 on
// each side.
constexpr SdlInputSource::Viewport kLetterbox{150, 0, 900, 1600};

// SDL's y grows downwards and the view's grows upwards, so the mapping subtracts the viewport's
// corner, scales to the view and flips y. For the left bar, x is 75 - 150 = -75 and y is 1600 -
// 400 = 1200; canvas units are 1080 / 900 = 1.2 times that, {-90, 1440}. Points in the bars are
// not clamped, so they stay recognisable as outside.
TEST(SdlInputSourceMapping, WindowPointsToViewPixelsAndCanvasUnits) {
  struct Case {
    const char* name;
    Vector2 window;
    Vector2 viewPixels;  // size of the game view
    Vector2 expectedPixels;
    Vector2 expectedCanvas;
  };
  const Case cases[] = {
      {"top-left of the viewport is the view's top-left", {150, 0}, {900, 1600}, {0, 1600}, {0, 1920}},
      {"bottom-right of the viewport", {1050, 1600}, {900, 1600}, {900, 0}, {1080, 0}},
      {"centre", {600, 800}, {900, 1600}, {450, 800}, {540, 960}},
      {"left bar maps outside the view", {75, 400}, {900, 1600}, {-75, 1200}, {-90, 1440}},
      {"view drawn at twice the viewport's size", {600, 400}, {1800, 3200}, {900, 2400}, {540, 1440}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ScreenToCanvas reads the static size while WindowToView takes it as an argument, so both
    // must be given the same view for each case.
    Screen::width = static_cast<int>(c.viewPixels.x);
    Screen::height = static_cast<int>(c.viewPixels.y);
    Vector2 pixels = SdlInputSource::WindowToView(c.window, kLetterbox, c.viewPixels);
    EXPECT_NEAR(pixels.x, c.expectedPixels.x, 1e-3);
    EXPECT_NEAR(pixels.y, c.expectedPixels.y, 1e-3);
    Vector2 canvas = Input::ScreenToCanvas(pixels);
    EXPECT_NEAR(canvas.x, c.expectedCanvas.x, 1e-3);
    EXPECT_NEAR(canvas.y, c.expectedCanvas.y, 1e-3);
  }
  Screen::width = 1080;
  Screen::height = 1920;
  // An empty viewport gives the origin instead of dividing by its zero size.
  EXPECT_TRUE(ApproxEqual(SdlInputSource::WindowToView({10, 10}, {0, 0, 0, 0}, {900, 1600}), {0, 0}));
  // Touch fractions cover the whole window including the bars: 0.25 of 1200 is 300 and 0.5 of 1600
  // is 800. The result is a window point that still has to go through WindowToView.
  EXPECT_TRUE(ApproxEqual(SdlInputSource::TouchToWindow({0.25f, 0.5f}, {1200, 1600}), {300, 800}));
}

// Real SDL events, pushed into SDL's queue and read by the source in the frame's input step.
class SdlInputSourceEvents : public ::testing::Test {
 protected:
  SdlInputSourceEvents() {
    Screen::width = 900;
    Screen::height = 1600;
    // Viewport and view are both 900 x 1600, so one window point is one view pixel. The window
    // size is set as well because touches arrive as fractions of it.
    sdl.SetViewport(150, 0, 900, 1600);
    sdl.SetWindowSize(1200, 1600);
    // All callbacks write to the same string, so one comparison checks their order as well as
    // their arguments.
    sdl.onQuit = [this] { log += "quit;"; };
    sdl.onFocus = [this](bool on) { log += on ? "focus on;" : "focus off;"; };
    sdl.onResize = [this](int w, int h) { log += "resize " + std::to_string(w) + "x" + std::to_string(h) + ";"; };
    sdl.onToggleFullscreen = [this] { log += "fullscreen;"; };
    input.AddSource(sdl);
    scene.AddSystem(&input);
  }
  ~SdlInputSourceEvents() override {
    Screen::width = 1080;
    Screen::height = 1920;
  }

  // SDL copies the event into its queue, so a local is enough. A return of 1 means it was queued;
  // 0 means an event filter dropped it, and a negative value is an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, and motion and button events lay their fields out differently, so the
    // member written has to match the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  // Here x and y are fractions of the window, not points. The default touch id is an arbitrary
  // device, distinct from SDL_MOUSE_TOUCHID, which marks touches SDL makes from the mouse.
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  static void KeyEvent(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    Push(e);
  }
  static void Window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    Push(e);
  }

  Scene scene;
  SdlInputSource sdl;
  InputSystem input;
  std::string log;
};

TEST_F(SdlInputSourceEvents, MouseIsOneFingerInViewPixels) {
  // Moving without a button held updates the pointer position but creates no touch.
  Mouse(SDL_MOUSEMOTION, 600, 800);
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(ApproxEqual(Input::mousePosition(), {450, 800}));

  Mouse(SDL_MOUSEBUTTONDOWN, 600, 800);
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // Both moves fall into one frame and are reported as a single delta from the last frame's
  // position: 660 - 600 = 60 across, and 800 - 760 = 40 upwards.
  Mouse(SDL_MOUSEMOTION, 630, 780);
  Mouse(SDL_MOUSEMOTION, 660, 760);
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_TRUE(ApproxEqual(Input::GetTouch(0).deltaPosition, {60, 40}));  // y flips

  Mouse(SDL_MOUSEBUTTONUP, 660, 760);
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputSourceEvents, ClickInsideOneFrameIsSplitOverTwo) {
  Mouse(SDL_MOUSEBUTTONDOWN, 600, 800);
  Mouse(SDL_MOUSEBUTTONUP, 600, 800);
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// SDL can report one touch twice, once as a finger and once as a mouse event, and the reverse for
// the mouse. Counting a copy would show a second finger, so the count must be 1 with all three
// events queued. The touch is at window {600, 400}, which is view {450, 1200}.
TEST_F(SdlInputSourceEvents, TouchesUseWindowFractionsAndMouseCopiesAreSkipped) {
  Finger(SDL_FINGERDOWN, 42, 0.5f, 0.25f);
  Mouse(SDL_MOUSEBUTTONDOWN, 600, 400, SDL_TOUCH_MOUSEID);   // SDL's copy of the touch
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's touch made from the mouse
  scene.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(ApproxEqual(Input::GetTouch(0).position, {450, 1200}));
  // A step of 0.05 of the 1200-point window is 60 pixels; the tolerance absorbs the rounding of
  // 0.55f.
  Finger(SDL_FINGERMOTION, 42, 0.55f, 0.25f);
  scene.Frame();
  EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 60, 1e-3);
  Finger(SDL_FINGERUP, 42, 0.55f, 0.25f);
  Mouse(SDL_MOUSEBUTTONUP, 660, 400, SDL_TOUCH_MOUSEID);
  scene.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputSourceEvents, KeysIgnoreRepeatsAndBackIsEscape) {
  KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK);
  scene.Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  // The key was not released, so a repeat must leave it held without a second down edge.
  KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, true);
  KeyEvent(SDL_KEYDOWN, SDLK_a);
  scene.Frame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  KeyEvent(SDL_KEYUP, SDLK_AC_BACK);
  scene.Frame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
}

TEST_F(SdlInputSourceEvents, WindowEventsReachTheCallbacks) {
  // F11 is not swallowed by the fullscreen callback: it reaches Input as a key press too.
  KeyEvent(SDL_KEYDOWN, SDLK_F11);
  Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  scene.Frame();
  EXPECT_EQ(log, "fullscreen;resize 800x600;focus on;quit;");
  EXPECT_TRUE(Input::GetKeyDown(Key::F11));
}

TEST_F(SdlInputSourceEvents, LosingFocusReleasesEverythingHeld) {
  Mouse(SDL_MOUSEBUTTONDOWN, 600, 800);
  // The finger is at window {240, 320}, 90 pixels inside the left bar's edge, so it counts as a
  // touch next to the mouse.
  Finger(SDL_FINGERDOWN, 3, 0.2f, 0.2f);
  KeyEvent(SDL_KEYDOWN, SDLK_RIGHT);
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 2);
  // No release events are pushed for the mouse, finger or key. The loss of focus has to lift them
  // itself, or they would stay held if their releases went to another window.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  scene.Frame();
  EXPECT_EQ(log, "focus off;");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_TRUE(Input::GetKeyUp(Key::Right));
  // The lifted touches are still listed as Ended in the previous frame, so the list is empty only
  // after one more.
  scene.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetKey(Key::Right));
}

}  // namespace
