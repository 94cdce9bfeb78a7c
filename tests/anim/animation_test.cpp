/*
 * Plays clips on small scenes frame by frame and checks what Animation leaves on the objects:
 * sampled properties, wrap modes, events, warnings, and stopping, pausing and restarting. The
 * expected numbers rest on 60 frames per second and on a clip standing at time 0 in the frame of
 * Play, so n frames later it is at n/60 s. The fixture's scene has already run one frame when a
 * test begins; tests that depend on absolute frame numbers or on fresh objects build a scene of
 * their own. Recorder turns clip events into a list of names and frames that can be compared
 * whole.
 */
#include "platform/anim/animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"

namespace {
using Calls = std::vector<std::pair<std::string, long>>;

// Records the bound methods called on its object, with the frame of each call.
class Recorder : public Component {
 public:
  Calls calls;
  void Listen(const std::vector<std::string>& methods) {
    // Each handler keeps its own copy of the name, because it runs long after this loop has ended.
    for (const std::string& m : methods) BindMethod(m, [this, m] { calls.emplace_back(m, Time::frameCount); });
  }
};

// A menu object with a panel (canvas group, image), an icon inside it (text) and a badge.
class AnimationTest : public ::testing::Test {
 protected:
  // The members below are initialised in this order, so the scene must come first, a parent before
  // its child and an object before its components. The scene is also destroyed last of them.
  Scene scene;
  GameObject& menu = scene.CreateGameObject("Menu");
  GameObject& panel = scene.CreateGameObject("Panel", &menu);
  GameObject& icon = scene.CreateGameObject("Icon", &panel);
  GameObject& badge = scene.CreateGameObject("Badge", &menu);
  SpriteRenderer& sprite = menu.AddComponent<SpriteRenderer>();
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Image& image = panel.AddComponent<Image>();
  Text& text = icon.AddComponent<Text>();
  Recorder& recorder = menu.AddComponent<Recorder>();
  Animation& anim = MakeAnimation(menu);

  // The scene runs: a clip played now advances from the next frame on.
  void SetUp() override { scene.Frame(); }

  static Animation& MakeAnimation(GameObject& go) {
    auto& a = go.AddComponent<Animation>();
    // Leaves Play as the one thing that starts a clip, so a test knows the frame in which time 0
    // falls.
    a.playAutomatically = false;
    return a;
  }
  // A clip moving the menu's x from 0 to 1 over `length` seconds.
  static AnimationClip Slide(std::string name, float length, WrapMode wrap) {
    AnimationClip c(std::move(name), wrap);
    // The tests count on a straight line between the two keys: 15 frames into a 1 s clip, x is
    // 0.25.
    c.Add("", Prop::PositionX, {{0, 0}, {length, 1}});
    return c;
  }
  float x() const { return menu.transform().localPosition.x; }
};

TEST_F(AnimationTest, SamplesEveryKindOfPropertyOnTheObjectAndItsChildren) {
  AnimationClip& show = anim.AddClip(AnimationClip("Show"));
  // Paths start at the animated object: "" is the object itself and "Panel/Icon" goes down level
  // by level. The bare "Icon" must reach the icon too, although it is a grandchild of the menu.
  show.Add("", Prop::PositionX, {{0, 0}, {0.5f, 10}})
      .Add("", Prop::ColorA, {{0, 0}, {0.5f, 1}})
      .Add("Panel", Prop::Scale, {{0, 0}, {0.5f, 2}})
      .Add("Panel", Prop::ScaleY, {{0, 1}, {0.5f, 3}})
      .Add("Panel", Prop::GroupAlpha, {{0, 0}, {0.5f, 1}})
      .Add("Panel", Prop::Enabled, {{0, 0}, {0.25f, 1}})
      .Add("Panel/Icon", Prop::AngleZ, {{0, 0}, {0.5f, 90}})
      .Add("Panel/Icon", Prop::ColorR, {{0, 1}, {0.5f, 0}})
      .Add("Icon", Prop::PositionY, {{0, -2}, {0.5f, 2}})
      .Add("Badge", Prop::Active, {{0, 0}, {0.5f, 1}});
  ASSERT_TRUE(anim.Play("Show"));

  struct Expect {
    // Counted from the row before, so the rows look at 0, 15 and 30 frames, that is 0, 0.25 and
    // 0.5 s.
    int frames;  // run after Play before checking
    float x, alpha, scaleX, scaleY, groupAlpha, angle, red, iconY;
    bool imageOn, badgeActive;
  };
  // The first row runs no frame at all: Play itself must apply the values of time 0. In the second
  // row the image's curve has reached 1 and switches it on, while the badge's is at 0.5 and must
  // still leave it off.
  const Expect expects[] = {
      {0, 0, 0, 0, 1, 0, 0, 1, -2, false, false},
      {15, 5, 0.5f, 1, 2, 0.5f, 45, 0.5f, 0, true, false},
      {15, 10, 1, 2, 3, 1, 90, 0, 2, true, true},
  };
  for (const Expect& e : expects) {
    scene.Frames(e.frames);
    SCOPED_TRACE(Str("frame ", Time::frameCount));
    EXPECT_NEAR(x(), e.x, 1e-3f);
    EXPECT_NEAR(sprite.color.a, e.alpha, 1e-4f);
    // Scale sets all three axes; the ScaleY curve after it wins on y.
    EXPECT_NEAR(panel.transform().localScale.x, e.scaleX, 1e-4f);
    EXPECT_NEAR(panel.transform().localScale.z, e.scaleX, 1e-4f);
    EXPECT_NEAR(panel.transform().localScale.y, e.scaleY, 1e-4f);
    EXPECT_NEAR(group.alpha, e.groupAlpha, 1e-4f);
    EXPECT_NEAR(icon.transform().localEulerAngles.z, e.angle, 1e-2f);
    EXPECT_NEAR(text.color.r, e.red, 1e-4f);
    EXPECT_NEAR(icon.transform().localPosition.y, e.iconY, 1e-3f);
    EXPECT_EQ(image.enabled(), e.imageOn);
    EXPECT_EQ(badge.activeSelf(), e.badgeActive);
  }
  // 30 frames are the clip's whole 0.5 s, so it must have ended by itself in the frame that showed
  // the last row.
  EXPECT_FALSE(anim.isPlaying());
}

// Where Play is called within a frame must not shift when a Once clip ends.
TEST_F(AnimationTest, OnceClipStopsThirtyFramesAfterTheFrameOfPlay) {
  enum class From { BetweenFrames, UpdateBefore, UpdateAfter, SceneBuild };
  const std::pair<From, const char*> cases[] = {{From::BetweenFrames, "between frames"},
                                                {From::UpdateBefore, "an Update before the Animation's"},
                                                {From::UpdateAfter, "an Update after the Animation's"},
                                                {From::SceneBuild, "the scene build"}};
  for (auto [from, what] : cases) {
    SCOPED_TRACE(what);
    Scene s;
    // A component that plays the clip in its Update of frame `playFrame`.
    struct Caller : Component {
      std::function<void()> fn;
      // Stays -1 in the caller a case does not use, so that one never plays the clip.
      long frame = -1;
      void Update() override {
        if (Time::frameCount == frame) fn();
      }
    };
    // The two callers are created on either side of the Animation's object, to get one Update
    // before the Animation's and one after it.
    auto& before = s.CreateGameObject("Before").AddComponent<Caller>();
    GameObject& go = s.CreateGameObject("Go");
    Animation& a = MakeAnimation(go);
    a.AddClip(Slide("Half", 0.5f, WrapMode::Once));
    auto& after = s.CreateGameObject("After").AddComponent<Caller>();
    before.fn = after.fn = [&a] { a.Play("Half"); };

    // A clip played while the scene is built counts as played in the first frame.
    long f = 1;  // the frame of Play
    if (from == From::SceneBuild) {
      a.Play("Half");
    } else {
      s.Frames(3);
      f = 3;
      // Between frames, Play belongs to frame 3, which has just run. In the Update cases the
      // chosen caller plays in frame 4, which is then run: the clip must still be playing after
      // frame 33 and stop in frame 34.
      if (from == From::BetweenFrames) a.Play("Half");
      else (from == From::UpdateBefore ? before : after).frame = f = 4;
      if (from != From::BetweenFrames) s.Frame();
    }
    // With the caller before the Animation, the Animation's own Update still follows in the frame
    // of Play; it must not advance the clip yet, or the clip would end a frame early.
    EXPECT_EQ(go.transform().localPosition.x, 0);
    while (Time::frameCount < f + 29) s.Frame();
    EXPECT_TRUE(a.isPlaying());
    // 29 of the 30 frames have passed, so x is 29/30.
    EXPECT_LT(go.transform().localPosition.x, 1);
    s.Frame();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FLOAT_EQ(go.transform().localPosition.x, 1);  // the final values, in the last frame
    // A finished Once clip must not fall back to its start.
    s.Frames(5);
    EXPECT_FLOAT_EQ(go.transform().localPosition.x, 1);
  }
}

TEST_F(AnimationTest, WrapModes) {
  struct Case {
    WrapMode wrap;
    int frames;  // after Play, at 60 frames per second, for a 0.5 s clip from 0 to 1
    float x;
    bool playing;
  };
  // One pass takes 30 frames. Loop keeps the remainder: 95 frames are three passes and 5 frames,
  // so 5/30 = 1/6. PingPong runs back on every second pass: 39 frames are 9 into the way back, so
  // 1 - 9/30 = 0.7, and 66 are 6 into the next way forward, so 0.2. ClampForever holds the end and
  // still counts as playing; Once does not.
  const Case cases[] = {
      {WrapMode::Loop, 29, 29 / 30.0f, true},   {WrapMode::Loop, 30, 0, true},
      {WrapMode::Loop, 40, 1 / 3.0f, true},     {WrapMode::Loop, 95, 1 / 6.0f, true},
      {WrapMode::PingPong, 30, 1, true},        {WrapMode::PingPong, 39, 0.7f, true},
      {WrapMode::PingPong, 60, 0, true},        {WrapMode::PingPong, 66, 0.2f, true},
      {WrapMode::ClampForever, 30, 1, true},    {WrapMode::ClampForever, 200, 1, true},
      {WrapMode::Once, 200, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str("wrap ", static_cast<int>(c.wrap), " frames ", c.frames));
    // Each round adds its clip under the same name, so the new clip must take the place of the
    // last one. Play must also start it from time 0, even if the round before left a clip running.
    anim.AddClip(Slide("Slide", 0.5f, c.wrap));
    anim.Play("Slide");
    scene.Frames(c.frames);
    EXPECT_NEAR(x(), c.x, 1e-4f);
    EXPECT_EQ(anim.isPlaying(), c.playing);
  }
}

TEST_F(AnimationTest, EventsFireOncePerPassOnTheirFrames) {
  struct Case {
    const char* what;
    WrapMode wrap;
    float length;
    std::vector<std::pair<float, std::string>> events;
    int frames;
    Calls expected;  // frames counted from the frame of Play (frame 1)
  };
  // An event at time t is due in frame 1 + 60t: 0.25 s gives 16 and 1 s gives 61. In the ping-pong
  // case "Tenth" is passed at 0.1 s, at 0.9 s on the way back and at 1.1 s going forward again,
  // hence 7, 55 and 67, while the turning point fires once.
  const Case cases[] = {
      {"once: start, inside, equal times in order, exact end",
       WrapMode::Once,
       1,
       {{0.5f, "HalfA"}, {1, "End"}, {0, "Start"}, {0.25f, "Quarter"}, {0.5f, "HalfB"}},
       120,
       {{"Start", 1}, {"Quarter", 16}, {"HalfA", 31}, {"HalfB", 31}, {"End", 61}}},
      {"loop: every cycle, time 0 again at each wrap",
       WrapMode::Loop,
       0.5f,
       {{0, "Start"}, {0.25f, "Quarter"}},
       60,
       {{"Start", 1}, {"Quarter", 16}, {"Start", 31}, {"Quarter", 46}, {"Start", 61}}},
      {"ping-pong: forwards and backwards",
       WrapMode::PingPong,
       0.5f,
       {{0.1f, "Tenth"}, {0.5f, "Turn"}},
       70,
       {{"Tenth", 7}, {"Turn", 31}, {"Tenth", 55}, {"Tenth", 67}}},
      {"clamp forever: the end fires once",
       WrapMode::ClampForever,
       0.5f,
       {{0.5f, "End"}},
       90,
       {{"End", 31}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    GameObject& go = s.CreateGameObject("Go");
    auto& rec = go.AddComponent<Recorder>();
    Animation& a = MakeAnimation(go);
    AnimationClip& clip = a.AddClip(AnimationClip("Clip", c.wrap));
    // These clips have no curves to give them a length; the loop, for one, must run to 0.5 s
    // although its last event is at 0.25 s.
    clip.SetLength(c.length);
    for (auto& [t, m] : c.events) {
      // Added in the table's order, which is not sorted by time in the first case: the events must
      // fire by time, and those with equal times in the order they were added.
      clip.AddEvent(t, m);
      rec.Listen({m});
    }
    // Makes the frame of Play frame 1. An event at time 0 is expected in that same frame, so the
    // handlers have to be bound before Play.
    s.Frame();
    a.Play("Clip");
    s.Frames(c.frames);
    // Comparing the whole list also catches extra calls, such as a second "End" after the clip has
    // finished.
    EXPECT_EQ(rec.calls, c.expected);
  }
}

TEST_F(AnimationTest, EventWithoutReceiverWarnsOnce) {
  AnimationClip& c = anim.AddClip(Slide("Loop", 0.5f, WrapMode::Loop));
  // The event is passed at 0.1, 0.6, 1.1 and 1.6 s within the 100 frames of each Play, eight times
  // in all, yet one warning is expected.
  c.AddEvent(0.1f, "Nobody");
  LogCapture log;
  anim.Play("Loop");
  scene.Frames(100);
  anim.Play("Loop");
  scene.Frames(100);
  EXPECT_EQ(log.Count("Nobody"), 1);
}

TEST_F(AnimationTest, EventHandlerMayPlayTheNextClipOrTheSameAgain) {
  anim.AddClip(Slide("First", 0.5f, WrapMode::Once)).AddEvent(0.5f, "Next");
  anim.AddClip(Slide("Second", 1, WrapMode::Once)).AddEvent(1, "Again");
  // Both events sit exactly at the end of a Once clip, so the handler calls Play while that clip
  // is finishing. The newly started clip must survive this; if the ending were carried out
  // afterwards, nothing would be playing.
  recorder.BindMethod("Next", [this] { anim.Play("Second"); });
  recorder.BindMethod("Again", [this] { anim.Play("Second"); });
  anim.Play("First");
  scene.Frames(30);
  EXPECT_FALSE(anim.IsPlaying("First"));
  EXPECT_TRUE(anim.IsPlaying("Second"));
  EXPECT_FLOAT_EQ(x(), 0);  // Second applied its time 0 over First's end
  scene.Frames(30);
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
  scene.Frames(30);  // the end of Second restarts it
  EXPECT_TRUE(anim.IsPlaying("Second"));
  EXPECT_FLOAT_EQ(x(), 0);
  scene.Frames(15);
  EXPECT_NEAR(x(), 0.25f, 1e-4f);
}

TEST_F(AnimationTest, PlayStopAndUnknownNames) {
  anim.AddClip(Slide("A", 1, WrapMode::Once));
  anim.AddClip(Slide("B", 1, WrapMode::Once));
  LogCapture log;
  EXPECT_FALSE(anim.Play("Missing"));
  EXPECT_TRUE(log.Contains("no clip named 'Missing'"));
  EXPECT_FALSE(anim.isPlaying());

  EXPECT_TRUE(anim.Play());  // the default clip: the first added
  EXPECT_TRUE(anim.IsPlaying("A"));
  scene.Frames(30);
  // B takes over from A and starts at its own time 0: the 0.5 checked after Stop comes from B's 30
  // frames alone.
  anim.Play("B");
  EXPECT_FALSE(anim.IsPlaying("A"));
  EXPECT_TRUE(anim.IsPlaying("B"));
  scene.Frames(30);
  anim.Stop();
  EXPECT_FALSE(anim.isPlaying());
  scene.Frames(10);
  EXPECT_NEAR(x(), 0.5f, 1e-4f);  // left where it was

  // A name set here replaces the first added clip as the default for Play without a name.
  anim.clip = "B";
  anim.Play();
  EXPECT_TRUE(anim.IsPlaying("B"));
  anim.Stop("B");
  EXPECT_FALSE(anim.isPlaying());
  // An unknown default makes Play fail with a warning; it does not fall back to the first clip.
  anim.clip = "Gone";
  EXPECT_FALSE(anim.Play());
  EXPECT_TRUE(log.Contains("no clip named 'Gone'"));
}

TEST_F(AnimationTest, TimeScaleZeroFreezesAndSpeedScales) {
  anim.AddClip(Slide("Slide", 1, WrapMode::Once));
  anim.Play("Slide");
  scene.Frames(15);
  Time::timeScale = 0;
  // A whole second of frames passes without moving the clip, which still counts as playing.
  scene.Frames(60);
  EXPECT_NEAR(x(), 0.25f, 1e-4f);
  EXPECT_TRUE(anim.isPlaying());
  Time::timeScale = 1;
  // From 0.25, 15 frames at double speed add 0.5, which gives 0.75.
  anim.speed = 2;
  scene.Frames(15);
  EXPECT_NEAR(x(), 0.75f, 1e-4f);
}

TEST_F(AnimationTest, MissingTargetWarnsOncePerBindingAndTheRestPlays) {
  AnimationClip& c = anim.AddClip(AnimationClip("Show"));
  // Three of the four curves have nothing to act on: no such child, no CanvasGroup, no graphic.
  // The last one is valid and must still move the menu.
  c.Add("Nope", Prop::PositionX, {{0, 0}, {1, 1}})
      .Add("", Prop::GroupAlpha, {{0, 0}, {1, 1}})  // the menu has no CanvasGroup
      .Add("Badge", Prop::ColorA, {{0, 0}, {1, 1}})  // nor has the badge a graphic
      .Add("", Prop::PositionX, {{0, 0}, {1, 1}});
  LogCapture log;
  anim.Play("Show");
  scene.Frames(30);
  // Playing again must not repeat the warnings. It also restarts the clip, so x ends at 30/60 =
  // 0.5.
  anim.Play("Show");
  scene.Frames(30);
  // The exact count shows that nothing else was logged and that no warning came back with each
  // frame.
  EXPECT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.Count("no child 'Nope'"), 1);
  EXPECT_EQ(log.Count("has no CanvasGroup"), 1);
  EXPECT_EQ(log.Count("'Badge' has no Graphic or SpriteRenderer for color.a"), 1);
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
}

TEST_F(AnimationTest, SampleAndRewind) {
  anim.AddClip(Slide("Slide", 1, WrapMode::Once));
  anim.Play("Slide");
  scene.Frames(30);
  // Moved away by hand, so that the next check can pass only if Sample writes the current time's
  // value without a frame being run.
  menu.transform().localPosition.x = 7;
  anim.Sample();
  EXPECT_NEAR(x(), 0.5f, 1e-4f);
  // Sets the time back to 0 without stopping the clip; Sample then puts the object at that time's
  // pose.
  anim.Rewind();
  EXPECT_FLOAT_EQ(anim.GetTime("Slide"), 0);
  anim.Sample();
  EXPECT_FLOAT_EQ(x(), 0);
  EXPECT_TRUE(anim.isPlaying());
}

TEST_F(AnimationTest, InactiveObjectPausesAndPlayAutomaticallyRestarts) {
  struct Case {
    bool playAutomatically;
    float timeAfterReactivating;
  };
  // Reactivating starts the automatic clip over at 0, while the manual one goes on from the 10
  // frames it had played.
  for (const Case& c : {Case{true, 0}, Case{false, 10 / 60.0f}}) {
    SCOPED_TRACE(c.playAutomatically ? "automatic" : "manual");
    Scene s;
    GameObject& go = s.CreateGameObject("Go");
    auto& a = go.AddComponent<Animation>();  // enabled before it has clips
    a.playAutomatically = c.playAutomatically;
    a.AddClip(Slide("Loop", 1, WrapMode::Loop));
    // The automatic clip was added after the component was enabled, so it must start by this
    // frame; both cases then stand at time 0.
    s.Frame();
    EXPECT_EQ(a.isPlaying(), c.playAutomatically);
    if (!c.playAutomatically) a.Play("Loop");
    s.Frames(10);
    go.SetActive(false);
    s.Frames(20);
    // The 20 inactive frames must add nothing: the time is still 10/60, not 30/60.
    EXPECT_NEAR(a.GetTime("Loop"), 10 / 60.0f, 1e-5f);
    go.SetActive(true);
    // No frame is run after SetActive, so the restart or resumption must already show here.
    EXPECT_TRUE(a.isPlaying());
    EXPECT_NEAR(a.GetTime("Loop"), c.timeAfterReactivating, 1e-5f);
  }
}
}  // namespace
