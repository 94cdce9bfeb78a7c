// UI motion: the transition cover, sliding buttons, idle loops, button entries, the title's
// dots and the grow-to-size effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "flow/animation_sequence.h"
#include "flow/lerp_to_scale.h"
#include "flow/lerp_ui.h"
#include "flow/simple_loop_ui.h"
#include "flow/title_card.h"
#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/flow/flow_fixture.h"

namespace {

// Base of the fixtures below. The scene belongs to this part, so it exists before a derived
// fixture's own members are built, and those can create their objects in it directly.
struct UiMotionTest : ::testing::Test {
  Scene scene;

  // Makes one part of the transition cover. Automatic play is off, so a playing clip was started
  // by the transition.
  Animation& MakePiece(const char* name, GameObject* parent) {
    auto& anim = scene.CreateGameObject(name, parent).AddComponent<Animation>();
    anim.playAutomatically = false;
    anim.AddClip(flow_test::HoldClip("TransitionPop"));
    anim.AddClip(flow_test::HoldClip("TransitionOut"));
    return anim;
  }
};

// --- Transition -------------------------------------------------------------------------------

TEST_F(UiMotionTest, TransitionWithOnePiecePlaysAtOnce) {
  GameObject& obj = scene.CreateGameObject("Transition");
  Transition& t = obj.AddComponent<Transition>();
  Animation& piece = MakePiece("Piece", &obj);
  t.transitionAnims = {&piece};
  scene.Frame();
  // No frame runs between this call and the check, so the first piece has to start within
  // StartSequence itself.
  t.StartSequence(t.PlayTransition("TransitionPop"));
  EXPECT_TRUE(piece.IsPlaying("TransitionPop"));
  // A single piece has nowhere else to go, so the rule that each piece changes place cannot apply
  // and the list must stay as it is.
  EXPECT_EQ(t.transitionAnims, std::vector<Animation*>{&piece});
}

TEST_F(UiMotionTest, TransitionReshufflesEveryPieceAndStartsThemOneFrameApart) {
  GameObject& obj = scene.CreateGameObject("Transition");
  Transition& t = obj.AddComponent<Transition>();
  for (const char* n : {"A", "B", "C", "D"}) t.transitionAnims.push_back(&MakePiece(n, &obj));
  // A fixed seed makes the shuffles, and so any failure, repeatable.
  Random::InitState(11);
  scene.Frame();
  for (int round = 0; round < 20; ++round) {
    // A copy, because PlayTransition reorders the component's own list in place.
    const std::vector<Animation*> before = t.transitionAnims;
    const char* clip = round % 2 ? "TransitionOut" : "TransitionPop";
    t.StartSequence(t.PlayTransition(clip));
    const std::vector<Animation*> order = t.transitionAnims;
    // Stricter than a plain shuffle: only 9 of the 24 orders of four pieces move all of them, so
    // 20 rounds would soon expose one that lets a piece stay.
    for (size_t i = 0; i < order.size(); ++i) EXPECT_NE(order[i], before[i]) << "piece kept its place " << i;
    for (size_t frame = 0; frame < order.size(); ++frame) {
      // Piece i starts i frames after the first: on frame 0 only the first one plays, on frame 3
      // all four do.
      for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i]->IsPlaying(clip), i <= frame) << "round " << round << " frame " << frame;
      scene.Frame();
    }
    // A clip still running from this round would upset the checks for pieces that must not have
    // started yet.
    scene.Frames(40);  // let the clips end
  }
}

// --- LerpUI -----------------------------------------------------------------------------------

struct LerpUiTest : UiMotionTest {
  // The button and its icon are already there when this body runs, as they are made by the member
  // initialisers further down. The move takes 15 frames and the turn 12, so the icon's rotation is
  // finished before the button arrives.
  LerpUiTest() {
    obj.AddComponent<RectTransform>();
    child.AddComponent<RectTransform>();
    lerp = &obj.AddComponent<LerpUI>();
    lerp->lerpTime = 0.25f;
    lerp->lerpRotTime = 0.2f;
    lerp->initialPos = {0, -300, 0};
    lerp->targetPos = {200, 100, 0};
    lerp->initialRot = 90;
    lerp->targetRot = 0;
    lerp->hasChild = true;
    lerp->childObj = &child;
    lerp->childRectTransform = child.GetComponent<RectTransform>();
  }
  // Frames until the element reaches `where` (at most 200); -1 when it never does.
  int FramesToArrive(Vector3 where) {
    // A frame runs before each comparison, so the result counts frames actually spent, and an
    // element that is already in place never gives 0.
    for (int f = 1; f <= 200; ++f) {
      scene.Frame();
      if (ApproxEqual(obj.transform().localPosition, where)) return f;
    }
    return -1;
  }
  // Must stay above the icon, which takes this object as its parent when it is created.
  GameObject& obj = scene.CreateGameObject("Button");
  GameObject& child = scene.CreateGameObject("Icon", &obj);
  LerpUI* lerp = nullptr;
};

TEST_F(LerpUiTest, SentOutItHidesItsChildWhileMovingAndShowsItOnArrival) {
  obj.transform().localPosition = lerp->initialPos;
  child.transform().localEulerAngles.z = 90;
  lerp->curTarget = lerp->targetPos;
  lerp->curRot = lerp->targetRot;
  scene.Frame();
  EXPECT_FALSE(child.activeSelf());
  // One frame is 1/15 of the 0.25 s move. The way is (200, 400), so the button goes from (0, -300)
  // to about (13.3, -273.3).
  Vector3 p1 = obj.transform().localPosition;
  // The first step covers deltaTime / lerpTime of the way.
  EXPECT_TRUE(ApproxEqual(p1, lerp->initialPos + (lerp->targetPos - lerp->initialPos) * (Time::kFixedFrame / 0.25f)));

  int arrived = FramesToArrive(lerp->targetPos);
  // The one added is the frame already run above for the first step; 0.25 s at 60 frames per
  // second makes 15.
  EXPECT_EQ(1 + arrived, 15);  // the timer reaches 1 after 0.25 s
  EXPECT_FALSE(child.activeSelf());
  scene.Frame();
  EXPECT_TRUE(child.activeSelf());
  // Arriving at targetPos leaves the button on, whereas arriving at initialPos switches it off, as
  // the next test shows.
  EXPECT_TRUE(obj.activeSelf());
  EXPECT_EQ(child.transform().localEulerAngles.z, 0);  // the turn lands exactly
}

TEST_F(LerpUiTest, SentHomeItSwitchesItselfOffTheFrameAfterArriving) {
  obj.transform().localPosition = lerp->targetPos;
  lerp->timer = 0;
  lerp->curTarget = lerp->initialPos;
  // The way home takes as long as the way out. The button is still on in the arrival frame and
  // goes off one frame later.
  EXPECT_EQ(FramesToArrive(lerp->initialPos), 15);
  EXPECT_TRUE(obj.activeSelf());
  scene.Frame();
  EXPECT_FALSE(obj.activeSelf());
}

TEST_F(LerpUiTest, TurnTakesTheShortWayRound) {
  child.transform().localEulerAngles.z = 350;
  // From 350 to 10 is 20 degrees forwards through 360 but 340 backwards, so the first step must
  // raise the angle.
  lerp->curRot = 10;
  obj.transform().localPosition = lerp->initialPos;
  lerp->curTarget = {1, 1, 0};  // keep it moving so it stays active
  scene.Frame();
  float z = child.transform().localEulerAngles.z;
  EXPECT_GT(z, 350);  // towards 360, not back through 180
  // With the frame above this makes 21, well past the 12 that the turn needs. The angle must then
  // read 10 exactly, not 370.
  scene.Frames(20);
  EXPECT_EQ(child.transform().localEulerAngles.z, 10);
}

// --- SimpleLoopUI -----------------------------------------------------------------------------

struct LoopTest : UiMotionTest {
  LoopTest() {
    obj.AddComponent<RectTransform>();
    // Placed before the loop component is added, so this is the rest position that the component
    // works from and returns to.
    obj.transform().localPosition = {40, 60, 0};
    loop = &obj.AddComponent<SimpleLoopUI>();
  }
  GameObject& obj = scene.CreateGameObject("Deco");
  SimpleLoopUI* loop = nullptr;
};

TEST_F(LoopTest, BobAndCircleEndOnTheCircleAndDisablingReturnsToRest) {
  // Both motions are on at once and the circle has the last word. The bob's height of 500 lies far
  // from the circle round (40, 60), so any trace of it would show.
  loop->pingPong = true;
  loop->startYpos = 500;
  loop->dist = 30;
  loop->pingPongSpeed = 60;
  loop->circularMotion = true;
  loop->radius = 25;
  loop->motionSpeed = 3;
  scene.Frames(40);
  float a = loop->angle();
  // 40 frames at 3 radians per second give 2 radians, which puts the element at about (62.7,
  // 49.6). Sine drives x and cosine y, so angle 0 is straight above the centre.
  EXPECT_NEAR(a, 40 * 3 * Time::kFixedFrame, 1e-4);
  EXPECT_TRUE(ApproxEqual(obj.transform().localPosition, Vector3(std::sin(a) * 25 + 40, std::cos(a) * 25 + 60, 0)));

  loop->SetEnabled(false);
  // The return to rest happens inside SetEnabled, with no frame in between.
  EXPECT_EQ(obj.transform().localPosition, Vector3(40, 60, 0));
  // These frames must not advance the angle; the check below allows for just the one frame run
  // after enabling.
  scene.Frames(10);
  loop->SetEnabled(true);
  scene.Frame();
  EXPECT_NEAR(loop->angle(), a + 3 * Time::kFixedFrame, 1e-4);  // resumes where it stopped
}

TEST_F(LoopTest, BobGoesDownAndBackWithXAtZero) {
  loop->pingPong = true;
  loop->startYpos = 500;
  loop->dist = 30;
  loop->pingPongSpeed = 60;  // a period of one second
  struct Case {
    int frame;  // frames run in total; the frame's time is (frame - 1) / 60
    float y;
  };
  int ran = 0;
  // At 60 units per second the 30 units down take half a second: frame 16 is at 0.25 s and 15
  // units down, frame 31 at the bottom, frame 61 back at the top.
  for (Case c : {Case{1, 500}, Case{16, 485}, Case{31, 470}, Case{46, 485}, Case{61, 500}}) {
    scene.Frames(c.frame - ran);
    ran = c.frame;
    EXPECT_NEAR(obj.transform().localPosition.y, c.y, 1e-3) << "frame " << c.frame;
    // The element rested at x 40, yet the bob on its own sets x to 0.
    EXPECT_EQ(obj.transform().localPosition.x, 0);
  }
}

TEST_F(LoopTest, ASpinningLoopKeepsItsPlaceWhenDisabled) {
  loop->rotate = true;
  loop->rotateSpeed = 90;
  loop->circularMotion = true;
  loop->radius = 10;
  loop->motionSpeed = 1;
  scene.Frames(60);
  EXPECT_NEAR(obj.transform().localEulerAngles.z, 90, 1e-3);
  Vector3 where = obj.transform().localPosition;
  // With rotate on, disabling leaves the element where it is instead of sending it back to rest as
  // in the first loop test.
  loop->SetEnabled(false);
  EXPECT_EQ(obj.transform().localPosition, where);
}

// --- AnimationSequence ------------------------------------------------------------------------

struct SequenceTest : UiMotionTest {
  // The scene is given only a pointer to the audio system; the fixture owns that and the clip. The
  // wait of 0.1 s is 6 frames, from which the expected pop frames follow.
  SequenceTest() {
    audio = flow_test::RecordingAudio(recorder);
    scene.AddSystem(audio.get());
    GameObject& obj = scene.CreateGameObject("Sequence");
    source = &obj.AddComponent<AudioSource>();
    source->playOnAwake = false;
    seq = &obj.AddComponent<AnimationSequence>();
    seq->menuSource = source;
    seq->pop = pop.get();
    seq->waitTime = 0.1f;
    for (const char* n : {"Home", "Replay", "Skins"}) {
      auto& a = scene.CreateGameObject(n).AddComponent<Animation>();
      a.playAutomatically = false;
      a.AddClip(flow_test::HoldClip("Enter"));
      buttons.push_back(&a);
    }
    // Run once here, so the components are past their first frame before a test starts counting.
    scene.Frame();
  }
  std::unique_ptr<AudioClip> pop = flow_test::Tone("pop");
  flow_test::RecordingBackend* recorder = nullptr;
  std::unique_ptr<AudioSystem> audio;
  AudioSource* source = nullptr;
  AnimationSequence* seq = nullptr;
  std::vector<Animation*> buttons;
};

TEST_F(SequenceTest, ButtonsPopOneByOneWithARisingPitch) {
  const long start = Time::frameCount;
  seq->StartSequence(seq->PlaySequence(buttons));
  // One frame short of the 0.25 s lead-in, so neither a sound nor an animation may have begun.
  scene.Frames(14);
  EXPECT_TRUE(recorder->played.empty());
  EXPECT_FALSE(buttons[0]->isPlaying());
  scene.Frames(20);
  // An assertion, because the loop below indexes three entries.
  ASSERT_EQ(recorder->played.size(), 3u);
  const float pitches[] = {1.0f, 1.05f, 1.1f};
  const long frames[] = {15, 21, 27};  // 0.25 s, then 0.1 s apart
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(recorder->played[i].clip, pop.get());
    EXPECT_NEAR(recorder->played[i].params.pitch, pitches[i], 1e-5);
    EXPECT_EQ(recorder->played[i].frame - start, frames[i]);
  }
  EXPECT_TRUE(buttons[2]->isPlaying());
  EXPECT_NEAR(source->pitch, 1.1f, 1e-5);  // left where the last pop put it
}

TEST_F(SequenceTest, OneEntryPopsOnceAtPitchOneAndEnds) {
  SequenceHandle h = seq->StartSequence(seq->PlaySequence({buttons[0]}));
  scene.Frames(15);
  ASSERT_EQ(recorder->played.size(), 1u);
  EXPECT_NEAR(recorder->played[0].params.pitch, 1.0f, 1e-5);
  EXPECT_TRUE(buttons[0]->isPlaying());
  // Nothing is waited for after the last entry: the sequence is over in the same frame as its pop.
  EXPECT_FALSE(seq->IsSequenceRunning(h));
}

// --- TitleCard --------------------------------------------------------------------------------

TEST_F(UiMotionTest, TitleDotsStepAlongTheColourCycle) {
  Sprite blue, pink, green, brown, other;
  TitleCard& card = scene.CreateGameObject("Title").AddComponent<TitleCard>();
  card.blue = &blue;
  card.pink = &pink;
  card.green = &green;
  card.brown = &brown;
  card.swapTime = 0.5f;
  std::vector<Image*> dots;
  // Each dot steps on from its own sprite, whatever its place in the row. The last sprite is not
  // part of the cycle and shows what happens to an unknown one.
  for (const Sprite* s : {&blue, &green, &pink, &brown, &other}) {
    Image& img = scene.CreateGameObject("Dot").AddComponent<Image>();
    img.sprite = s;
    dots.push_back(&img);
  }
  card.dotImages = dots;
  // The frame in which the accumulated frame time first reaches swapTime.
  int swapFrame = 0;
  // Added up in float just as frame time accumulates, because rounding can shift the swap by a
  // frame against a plain 0.5 times 60.
  for (float t = 0; t < card.swapTime; t += Time::kFixedFrame) ++swapFrame;

  scene.Frames(swapFrame - 1);
  EXPECT_EQ(dots[0]->sprite, &blue);
  scene.Frame();
  // The cycle runs blue, green, pink, brown and back to blue; a sprite outside it stays unchanged.
  const Sprite* next[] = {&green, &pink, &brown, &blue, &other};
  for (size_t i = 0; i < dots.size(); ++i) EXPECT_EQ(dots[i]->sprite, next[i]) << "dot " << i;
  // The timer restarts from zero and does not carry over what exceeded swapTime.
  EXPECT_EQ(card.timer, 0);
}

// --- LerpToScale ------------------------------------------------------------------------------

TEST_F(UiMotionTest, LerpToScaleGrowsToTheTargetSizeEasingIn) {
  LerpToScale& grow = scene.CreateGameObject("Badge").AddComponent<LerpToScale>();
  scene.Frame();
  // The speed is drawn at random in the sequence's first step, so the seed must be set before it
  // starts. The range is checked right after, with no frame run.
  Random::InitState(3);
  SequenceHandle h = grow.StartSequence(grow.ScaleImage(2));
  EXPECT_GE(grow.speed, 0.1f);
  EXPECT_LE(grow.speed, 0.175f);
  std::vector<float> xs{grow.transform().localScale.x};
  // The limit of 30 frames keeps a sequence that never ends from hanging the test; the check after
  // the loop then fails instead.
  for (int f = 0; f < 30 && grow.IsSequenceRunning(h); ++f) {
    scene.Frame();
    xs.push_back(grow.transform().localScale.x);
  }
  EXPECT_FALSE(grow.IsSequenceRunning(h));
  // Only x and y grow to the target; z stays 1.
  EXPECT_TRUE(ApproxEqual(grow.transform().localScale, Vector3(2, 2, 1)));
  // Easing in: every step before the landing one is longer than the one before it.
  for (size_t i = 2; i < xs.size() && xs[i] < 2 - 1e-6f; ++i) EXPECT_GT(xs[i] - xs[i - 1], xs[i - 1] - xs[i - 2]);
  // Guards the loop above, which compares steps in pairs and would have next to nothing to compare
  // if the size jumped to its target.
  EXPECT_GE(xs.size(), 4u);
}

}  // namespace
