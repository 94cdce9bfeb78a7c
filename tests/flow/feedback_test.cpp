// Camera and feedback effects: shake, slow-down, dip, flash, button clicks with haptics,
// animation sounds, delayed switch-off, borders, the spinner and the developer panel.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "flow/animation_event.h"
#include "flow/button_click.h"
#include "flow/camera_movement.h"
#include "flow/camera_shake.h"
#include "flow/debug_output.h"
#include "flow/haptic_plugin.h"
#include "flow/object_destroy.h"
#include "flow/object_rotator.h"
#include "flow/screen_flash.h"
#include "flow/set_borders.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/settings.h"
#include "tests/flow/flow_fixture.h"

namespace {

// Drives the effect components in a small scene and checks them frame by frame against a fixed
// step of 1/60 s. The tests on this fixture build the objects they need, set the component's
// public fields by hand, call its entry method, then advance the scene and compare positions,
// colours or sounds with values worked out from those fields. Clicks and animation sounds are read
// from a recording audio backend, taps from an installed haptics recorder. Time scale, screen size
// and the installed haptics are global, so a test that changes them has to end with them restored.
struct FeedbackTest : ::testing::Test {
  Scene scene;
  GameObject& camObj = scene.CreateGameObject("Main Camera");
  Camera& cam = camObj.AddComponent<Camera>();
};

// --- camera shake and slow-down ---------------------------------------------------------------

struct ShakeTest : FeedbackTest {
  // With decreaseAmount 0.02 a shake of 0.07 shrinks through 0.05, 0.03 and 0.01 before it passes
  // zero. A freezeDuration of 0.5 at a freezeTime of 0.25 lasts 0.5 / 0.25 = 2 s of frames, about
  // 120.
  ShakeTest() {
    shake = &scene.CreateGameObject("Shake").AddComponent<CameraShake>();
    shake->cam = &cam;
    shake->decreaseAmount = 0.02f;
    shake->resetSpeed = 2;
    shake->freezeTime = 0.25f;
    shake->freezeDuration = 0.5f;
    // One frame passes before the test body, so the frame counts below start from a scene that is
    // already running.
    scene.Frame();
    // A fixed seed keeps the random offsets the same from run to run.
    Random::InitState(5);
  }
  CameraShake* shake = nullptr;
};

TEST_F(ShakeTest, StepsEvery25msWithShrinkingRadiusThenGlidesHome) {
  shake->ShakeCam(0.07f);
  EXPECT_FALSE(shake->resetPosition);
  std::vector<int> stepFrames;
  std::vector<float> radii;
  // Holds the radius before the next step, since a step moves the camera within the old radius and
  // then shrinks it.
  float last = shake->curIntensity();
  Vector3 prev = camObj.transform().localPosition;
  for (int f = 1; f <= 10; ++f) {
    scene.Frame();
    Vector3 now = camObj.transform().localPosition;
    // A changed intensity is the sign that a step ran in this frame; in the frames between steps
    // the camera has to stand still.
    if (shake->curIntensity() != last) {
      stepFrames.push_back(f);
      radii.push_back(shake->curIntensity());
      // The absolute value matters for the fifth step, which starts from a radius of -0.01.
      EXPECT_LE((now - prev).magnitude(), std::fabs(last) + 1e-6f);  // offset within the radius
      EXPECT_EQ(now.z, 0);
      last = shake->curIntensity();
    } else {
      EXPECT_EQ(now, prev) << "moved without a step in frame " << f;
    }
    prev = now;
    // Leaves in the frame that ends the shake, so the distance measured below is the full length
    // of the glide.
    if (shake->resetPosition) break;
  }
  // Due at 0, 0.025, 0.05, 0.075, 0.1 s after the request: frames of 1/60 s.
  EXPECT_EQ(stepFrames, (std::vector<int>{1, 2, 3, 5, 6}));
  // Fatal, because the loop below uses the size of radii to index the five expected values.
  ASSERT_EQ(radii.size(), 5u);
  // 0.01 is still above zero, so one more subtraction follows and gives -0.01; the step after that
  // ends the shake and sets the intensity to 0.
  const float expected[] = {0.05f, 0.03f, 0.01f, -0.01f, 0};
  for (size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], expected[i], 1e-6);
  EXPECT_TRUE(shake->resetPosition);
  EXPECT_FALSE(shake->IsInvoking("StartShake"));

  // The glide: straight towards the origin at resetSpeed.
  float d = camObj.transform().localPosition.magnitude();
  // Without some distance left to cover, the glide loop would not run and would prove nothing.
  ASSERT_GT(d, 0);
  // Ends on an exact zero, so the glide has to land on the origin and not merely come close.
  while (d > 0) {
    scene.Frame();
    float now = camObj.transform().localPosition.magnitude();
    // Each frame covers 2 / 60 = 0.0333 units and the last one is cut short: 0.05 goes to 0.0167,
    // then to 0.
    EXPECT_NEAR(now, std::max(0.0f, d - 2 * Time::kFixedFrame), 1e-6);
    d = now;
  }
  EXPECT_EQ(camObj.transform().localPosition, Vector3::zero());
}

TEST_F(ShakeTest, ANewShakeReplacesTheRunningOne) {
  shake->ShakeCam(0.07f);
  scene.Frames(3);
  shake->ShakeCam(0.05f);
  EXPECT_EQ(shake->curIntensity(), 0.05f);
  scene.Frame();
  EXPECT_NEAR(shake->curIntensity(), 0.03f, 1e-6);  // one step, not two
}

// The second call comes after 100 of the 120 frames. Had it not restarted the wait, the clock
// would be back at full speed 20 frames later, well before the next check. 130 frames after that
// call the wait is over.
TEST_F(ShakeTest, FreezeSlowsTheClockForItsGameTimeThenRestoresIt) {
  shake->FreezeTime();
  EXPECT_EQ(Time::timeScale, 0.25f);
  scene.Frames(100);  // 0.5 s of game time at a quarter speed takes about 120 frames
  EXPECT_EQ(Time::timeScale, 0.25f);
  shake->FreezeTime();  // restarts the slow-down
  scene.Frames(100);
  EXPECT_EQ(Time::timeScale, 0.25f);
  scene.Frames(30);
  EXPECT_EQ(Time::timeScale, 1);
}

// --- camera dip -------------------------------------------------------------------------------

TEST_F(FeedbackTest, DipDropsToItsDepthInAboutAFrameCountOf015sAndSettlesBack) {
  // The drop advances by (1/60) / 0.15 = 0.111 of the way per frame, so nine steps finish it; the
  // return advances by (1/60) / 1.75 = 0.0095, so 105 steps do. Starting the sequence already
  // takes the first step, and the ranges at the end leave room for rounding.
  CameraMovement& mover = scene.CreateGameObject("CameraMover").AddComponent<CameraMovement>();
  mover.camTransform = &camObj.transform();
  camObj.transform().localPosition = {0.3f, 0, 0};
  scene.Frame();
  SequenceHandle h = mover.StartSequence(mover.JumpImpact(-0.5f));
  // -1 means not seen yet. If the dip never got to its depth or never ended, the lower bounds
  // below would fail on it.
  int reached = -1, ended = -1;
  float prevY = camObj.transform().position().y;
  EXPECT_LT(prevY, 0);  // one step at once
  for (int f = 1; f <= 200 && ended < 0; ++f) {
    scene.Frame();
    float y = camObj.transform().position().y;
    if (reached < 0) {
      EXPECT_LE(y, prevY);
      // An exact comparison: the drop has to finish on the given depth before the return starts.
      // From then on the height may only rise.
      if (y == -0.5f) reached = f;
    } else {
      EXPECT_GE(y, prevY);
    }
    // The dip works on the height alone, so a sideways offset the camera had before it is kept.
    EXPECT_EQ(camObj.transform().position().x, 0.3f);
    prevY = y;
    if (!mover.IsSequenceRunning(h)) ended = f;
  }
  EXPECT_GE(reached, 8);  // 9 steps of frame time / 0.15
  EXPECT_LE(reached, 9);
  EXPECT_GE(ended, 114);  // then 105 steps of frame time / 1.75
  EXPECT_LE(ended, 116);
  EXPECT_EQ(camObj.transform().position().y, 0);
}

// --- screen flash -----------------------------------------------------------------------------

TEST_F(FeedbackTest, FlashFadesToTheFadeColourAndStops) {
  ScreenFlash& flash = scene.CreateGameObject("Flash").AddComponent<ScreenFlash>();
  Image& img = scene.CreateGameObject("FlashImage").AddComponent<Image>();
  flash.screenFlashImage = &img;
  flash.startColour = {1, 1, 1, 1};
  flash.fadeColour = {1, 1, 1, 0};
  flash.fadeSpeed = 5;
  // Starts on the fade colour, so the idle frame that follows shows that nothing is drawn until
  // Flash is called.
  img.color = flash.fadeColour;
  scene.Frame();
  EXPECT_EQ(img.color, flash.fadeColour);

  flash.Flash();
  EXPECT_EQ(img.color, flash.startColour);
  scene.Frame();
  // The first frame covers 5 / 60 = 0.083 of the way, which takes alpha from 1 to about 0.917.
  EXPECT_EQ(img.color, Color::Lerp(flash.startColour, flash.fadeColour, 5 * Time::kFixedFrame));
  scene.Frames(400);
  // Fading by a share of the distance may stop just short of its goal, so the end is compared
  // approximately. The ten frames after it then have to leave the colour exactly as it is.
  EXPECT_TRUE(ApproxEqual(img.color, flash.fadeColour));
  Color settled = img.color;
  scene.Frames(10);
  EXPECT_EQ(img.color, settled);
}

// --- button clicks and haptics ----------------------------------------------------------------

struct ClickTest : FeedbackTest {
  // The clips are built by their member initialisers before this body runs, so their pointers are
  // valid here. RecordingAudio sets recorder to the backend that the audio system owns, which
  // makes it usable for as long as audio lives.
  ClickTest() {
    audio = flow_test::RecordingAudio(recorder);
    scene.AddSystem(audio.get());
    GameObject& obj = scene.CreateGameObject("Click");
    source = &obj.AddComponent<AudioSource>();
    // Without this the source could start a sound by itself and spoil the counts of played sounds.
    source->playOnAwake = false;
    click = &obj.AddComponent<ButtonClick>();
    click->buttonClickSource = source;
    click->buttonDown = down.get();
    click->buttonUp = up.get();
    button = &scene.CreateGameObject("PlayBtn").AddComponent<RectTransform>();
  }
  std::unique_ptr<AudioClip> down = flow_test::Tone("down");
  std::unique_ptr<AudioClip> up = flow_test::Tone("up");
  flow_test::RecordingBackend* recorder = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* source = nullptr;
  ButtonClick* click = nullptr;
  RectTransform* button = nullptr;
};

// No frame runs between the calls and the checks: scale and sound both have to change inside
// ButtonDown and ButtonUp. Depth stays at 1 while width and height shrink to 0.9.
TEST_F(ClickTest, PressScalesDownWithAClickAndReleaseRestores) {
  click->ButtonDown(button);
  EXPECT_EQ(button->transform().localScale, Vector3(0.9f, 0.9f, 1));
  ASSERT_EQ(recorder->played.size(), 1u);
  EXPECT_EQ(recorder->played[0].clip, down.get());
  click->ButtonUp(button);
  EXPECT_EQ(button->transform().localScale, Vector3(1, 1, 1));
  ASSERT_EQ(recorder->played.size(), 2u);
  EXPECT_EQ(recorder->played[1].clip, up.get());
}

TEST_F(ClickTest, PressTapsOnlyWithHapticsOnAndAvailable) {
  struct Case {
    bool supported;
    bool settingsScreen;
    bool hapticOff;
    int taps;
  };
  const Case cases[] = {
      {true, true, false, 1},
      {true, true, true, 0},
      {false, true, false, 0},
      {true, false, false, 1},  // no settings screen yet: the default, haptics on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.supported << c.settingsScreen << c.hapticOff);
    flow_test::RecordingHaptics haptics(c.supported);
    // Declared after the recorder, so it is destroyed first and the global pointer is cleared
    // before the recorder goes away.
    flow_test::HapticsInstall install(&haptics);
    GameObject& settingsObj = scene.CreateGameObject("Settings");
    if (c.settingsScreen) settingsObj.AddComponent<Settings>().hapticOff = c.hapticOff;
    click->ButtonDown(button);
    click->ButtonUp(button);
    EXPECT_EQ(haptics.lightImpacts, c.taps);
    // Each case builds its own settings object, so this one is switched off, destroyed and
    // followed by a frame. Otherwise the haptics setting of one case could leak into the next.
    settingsObj.SetActive(false);  // gone before its first frame
    Destroy(settingsObj);
    scene.Frame();
  }
}

// Both requested types, a medium impact and an error notification, arrive as light impacts, so two
// calls count 2 with support and 0 without. The permission workaround vibrates once in either
// case, as it does not depend on support.
TEST(HapticPluginTest, PlaysALightImpactWhateverTheTypeOnlyWhenSupported) {
  for (bool supported : {true, false}) {
    flow_test::RecordingHaptics haptics(supported);
    flow_test::HapticsInstall install(&haptics);
    EXPECT_EQ(HapticPlugin::IsHapticAvailable(), supported);
    HapticPlugin::Play(HapticPlugin::Type::ImpactMedium);
    HapticPlugin::Play(HapticPlugin::Type::NotificationError);
    EXPECT_EQ(haptics.lightImpacts, supported ? 2 : 0);
    HapticPlugin::AndroidPermissionWorkaround();
    EXPECT_EQ(haptics.vibrations, 1);
  }
}

// --- animation sound --------------------------------------------------------------------------

TEST_F(FeedbackTest, AnimationEventPlaysItsClipAtItsVolume) {
  auto backend = std::make_unique<flow_test::RecordingBackend>();
  // Taken before the backend is moved into the audio system, after which the unique pointer is
  // empty.
  auto* recorder = backend.get();
  AudioSystem audio(std::move(backend));
  scene.AddSystem(&audio);
  auto bounce = flow_test::Tone("bounce");
  GameObject& obj = scene.CreateGameObject("Coin");
  AudioSource& source = obj.AddComponent<AudioSource>();
  source.playOnAwake = false;
  AnimationEvent& ev = obj.AddComponent<AnimationEvent>();
  ev.clip = bounce.get();
  ev.source = &source;
  ev.volume = 0.5f;
  Animation& anim = obj.AddComponent<Animation>();
  anim.playAutomatically = false;
  // The event names the method to call on the object. Set at 0.1 s, it is still ahead after 5
  // frames (0.083 s) and past after 15 (0.25 s), while the 0.3 s clip has not yet ended, so one
  // sound is expected.
  anim.AddClip(flow_test::HoldClip("Pop", 0.3f)).AddEvent(0.1f, "PlayAnimationAudio");
  scene.Frame();
  anim.Play("Pop");
  scene.Frames(5);
  EXPECT_TRUE(recorder->played.empty());
  scene.Frames(10);
  ASSERT_EQ(recorder->played.size(), 1u);
  EXPECT_EQ(recorder->played[0].clip, bounce.get());
  EXPECT_FLOAT_EQ(recorder->played[0].params.gain, 0.5f);
  // The audio system is local and dies before the fixture's scene, so the scene has to let go of
  // it first.
  scene.RemoveSystem(&audio);
}

// --- delayed switch-off -----------------------------------------------------------------------

TEST_F(FeedbackTest, ObjectDestroySwitchesOffAfterItsWaitEachTimeItIsEnabled) {
  GameObject& shell = scene.CreateGameObject("Shell");
  shell.SetActive(false);  // built switched off, as a pool does
  shell.AddComponent<ObjectDestroy>().Wait = 0.5f;
  scene.Frame();

  // The second life shows that the wait starts anew with each activation and is not used up by the
  // first.
  for (int life = 0; life < 2; ++life) {
    shell.SetActive(true);
    scene.Frames(29);
    EXPECT_TRUE(shell.activeSelf()) << "life " << life;
    scene.Frame();  // 0.5 s = 30 frames
    EXPECT_FALSE(shell.activeSelf()) << "life " << life;
    EXPECT_EQ(scene.objects().back(), &shell);  // deactivated, not destroyed
  }

  // Switched off early and on again: the old switch-off does not cut the new life short.
  shell.SetActive(true);
  // Ten frames are spent before the restart, so a leftover switch-off would strike 20 frames into
  // the new life and fail the check after 29.
  scene.Frames(10);
  shell.SetActive(false);
  shell.SetActive(true);
  scene.Frames(29);
  EXPECT_TRUE(shell.activeSelf());
  scene.Frame();
  EXPECT_FALSE(shell.activeSelf());
}

// --- borders ----------------------------------------------------------------------------------

TEST_F(FeedbackTest, BordersSitHalfAUnitOutsideTheViewForEveryAspectRatio) {
  // The half width is 10 * width / height: 1080 / 1920 gives 5.625 and 1440 / 1920 gives 7.5. With
  // the extra half unit the side borders sit at 6.125 and 8, while top and bottom stay at 10.5.
  struct Case {
    int width, height;
    float halfWidth;  // of the view, in world units, at an orthographic size of 10
  };
  // The screen size is shared by the whole program. The checks below are non-fatal, so the lines
  // that restore it are reached even when one of them fails.
  const int savedW = Screen::width, savedH = Screen::height;
  for (Case c : {Case{1080, 1920, 5.625f}, Case{1440, 1920, 7.5f}}) {
    SCOPED_TRACE(c.width);
    Screen::width = c.width;
    Screen::height = c.height;
    SetBorders& borders = scene.CreateGameObject("Borders").AddComponent<SetBorders>();
    borders.topBorder = &scene.CreateGameObject("Top");
    borders.bottomBorder = &scene.CreateGameObject("Bottom");
    borders.leftBorder = &scene.CreateGameObject("Left");
    borders.rightBorder = &scene.CreateGameObject("Right");
    borders.Place();
    EXPECT_TRUE(ApproxEqual(borders.leftBorder->transform().position(), Vector3(-c.halfWidth - 0.5f, 0, 0)));
    EXPECT_TRUE(ApproxEqual(borders.rightBorder->transform().position(), Vector3(c.halfWidth + 0.5f, 0, 0)));
    EXPECT_TRUE(ApproxEqual(borders.bottomBorder->transform().position(), Vector3(0, -10.5f, 0)));
    EXPECT_TRUE(ApproxEqual(borders.topBorder->transform().position(), Vector3(0, 10.5f, 0)));
  }
  Screen::width = savedW;
  Screen::height = savedH;
}

// --- spinner and developer panel --------------------------------------------------------------

TEST_F(FeedbackTest, SpinnerTurnsAtItsSpeed) {
  ObjectRotator& spinner = scene.CreateGameObject("Spinner").AddComponent<ObjectRotator>();
  spinner.rotateSpeed = -90;
  scene.Frames(60);
  // 60 frames make one second. The angle reads as -90 and is not wrapped to 270; the tolerance
  // covers the rounding of 60 small additions.
  EXPECT_NEAR(spinner.transform().localEulerAngles.z, -90, 1e-3);
}

// The first frame clears the text and hides the parent. The toggle works on the mask inside it and
// flips the button upside down through its y scale: -1 while the mask is hidden, 1 while it is
// shown.
TEST_F(FeedbackTest, DebugPanelStartsHiddenAndTheToggleMirrorsItsButton) {
  GameObject& parent = scene.CreateGameObject("DebugParent");
  GameObject& mask = scene.CreateGameObject("DebugMask", &parent);
  Text& text = scene.CreateGameObject("DebugText", &mask).AddComponent<Text>();
  text.text = "left over";
  Button& toggle = scene.CreateGameObject("Toggle").AddComponent<Button>();
  DebugOutput& panel = scene.CreateGameObject("Debug").AddComponent<DebugOutput>();
  panel.debugParent = &parent.transform();
  panel.debugMask = &mask.transform();
  panel.debugText = &text;
  panel.toggleButton = &toggle;
  scene.Frame();
  EXPECT_EQ(DebugOutput::instance, &panel);
  EXPECT_TRUE(text.text.empty());
  EXPECT_FALSE(parent.activeSelf());

  panel.Print("discarded");
  EXPECT_TRUE(text.text.empty());
  EXPECT_TRUE(panel.CallMethod("ToggleShow"));  // bound for the button
  // Looks at the mask's own flag, which can be told apart even though its parent is switched off.
  EXPECT_FALSE(mask.activeSelf());
  EXPECT_EQ(toggle.transform().localScale.y, -1);
  panel.ToggleShow();
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_EQ(toggle.transform().localScale.y, 1);
}

}  // namespace
