/*
 * Checks that a trigger starts a clip, whether the clip belongs to an Animation on the same object
 * or to the animator itself, and that parameters keep the last value set. The fixture gives each
 * test its own scene and object and runs one frame before the body. Results are read back from the
 * object's local scale after a counted number of frames, 60 to the second.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {
AnimationClip Pop() {
  AnimationClip c("Pop");
  // Rises to 1.2 at 0.1 s and is back at 1 at 0.2 s, so the scale at a given frame tells how far
  // the clip has run.
  c.Add("", Prop::Scale, {{0, 1}, {0.1f, 1.2f}, {0.2f, 1}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  Scene scene;
  // Made from scene, so it must stay declared below it: members are initialised in declaration
  // order.
  GameObject& go = scene.CreateGameObject("Star");
  void SetUp() override { scene.Frame(); }
  float scale() const { return go.transform().localScale.x; }
};

TEST_F(AnimatorTest, TriggerPlaysTheClipOfTheAnimationOnTheObject) {
  auto& anim = go.AddComponent<Animation>();
  // With automatic play off, only the trigger can have started Pop.
  anim.playAutomatically = false;
  anim.AddClip(AnimationClip("Idle"));
  anim.AddClip(Pop());
  auto& animator = go.AddComponent<Animator>();
  animator.AddTrigger("Hit", "Pop");
  animator.SetTrigger("Hit");
  EXPECT_TRUE(anim.IsPlaying("Pop"));
  // Starting the clip uses the trigger up.
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));
  scene.Frames(6);
  EXPECT_NEAR(scale(), 1.2f, 1e-4f);
  scene.Frames(6);
  EXPECT_FALSE(anim.isPlaying());
}

TEST_F(AnimatorTest, OwnClipsPlayAndAdvanceInItsUpdate) {
  auto& animator = go.AddComponent<Animator>();
  animator.AddClip(Pop());
  animator.AddTrigger("Hit", "Pop");
  animator.SetTrigger("Hit");
  EXPECT_TRUE(animator.IsPlaying("Pop"));
  // Three frames are 0.05 s, half way to the first peak: 1 + 0.2 / 2 = 1.1.
  scene.Frames(3);
  EXPECT_NEAR(scale(), 1.1f, 1e-4f);
}

TEST_F(AnimatorTest, TriggerSetWhileInactiveWaitsUnlessReset) {
  auto& animator = go.AddComponent<Animator>();
  animator.AddClip(Pop());
  animator.AddTrigger("Hit", "Pop");
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset ? "reset" : "kept");
    go.SetActive(false);
    animator.SetTrigger("Hit");
    EXPECT_FALSE(animator.isPlaying());
    EXPECT_TRUE(animator.IsTriggerSet("Hit"));
    if (reset) animator.ResetTrigger("Hit");
    go.SetActive(true);
    scene.Frame();
    EXPECT_EQ(animator.isPlaying(), !reset);
    // Both rounds share one animator, so the clip started in the first must not still be playing
    // in the second.
    animator.Stop();
  }
}

TEST_F(AnimatorTest, UnknownTriggerOrClipWarns) {
  auto& animator = go.AddComponent<Animator>();
  animator.AddTrigger("Hit", "Nowhere");
  LogCapture log;
  animator.SetTrigger("Miss");
  EXPECT_TRUE(log.Contains("no trigger named 'Miss'"));
  animator.SetTrigger("Hit");
  EXPECT_TRUE(log.Contains("trigger 'Hit' names no clip 'Nowhere'"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AnimatorTest, Parameters) {
  auto& animator = go.AddComponent<Animator>();
  EXPECT_FALSE(animator.GetBool("Open"));
  EXPECT_EQ(animator.GetInteger("Stars"), 0);
  animator.SetBool("Open", true);
  animator.SetInteger("Stars", 3);
  animator.SetInteger("Stars", 2);
  EXPECT_TRUE(animator.GetBool("Open"));
  EXPECT_EQ(animator.GetInteger("Stars"), 2);
  animator.SetBool("Open", false);
  EXPECT_FALSE(animator.GetBool("Open"));
}
}  // namespace
