// The clip and the unlimited-bullets bar.
#include "blast/ammo.h"
#include "blast/unlimited_bullets_timer.h"
#include "blast_fixture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace {

// Builds clips of a chosen size. The two sprites are told apart by address alone, so they need no
// content.
class AmmoTest : public ::testing::Test, protected BlastScene {
 protected:
  // Slot i is spread over three parallel lists, its image, its animation and its pulse transform,
  // which must stay the same length and order. maxAmmo is set after AddComponent, so the tests run
  // one frame before they shoot or refill.
  Ammo& Clip(int size) {
    GameObject& clip = scene.CreateGameObject("AmmoSlots");
    Ammo& a = clip.AddComponent<Ammo>();
    a.maxAmmo = size;
    a.shell = &full;
    a.emptyShell = &empty;
    for (int i = 0; i < size; ++i) {
      GameObject& slot = scene.CreateGameObject("Slot", &clip);
      Image& image = slot.AddComponent<Image>();
      image.sprite = &full;
      Animation& anim = slot.AddComponent<Animation>();
      // Nothing may start by itself, or the tests could not tell which clips Ammo has played.
      anim.playAutomatically = false;
      for (const char* name : {"AmmoSlotRefill", "AmmoSlotPop", "AmmoSlotWarning"}) anim.AddClip(QuietClip(name));
      GameObject& pulse = scene.CreateGameObject("Pulse", &slot);
      a.ammoSlots.push_back(&image);
      a.ammoSlotAnims.push_back(&anim);
      a.warningAnimTransform.push_back(&pulse.AddComponent<RectTransform>());
    }
    return a;
  }
  static bool Playing(Ammo& a, size_t slot, const char* clip) { return a.ammoSlotAnims[slot]->IsPlaying(clip); }
  static float PulseScale(Ammo& a, size_t slot) { return a.warningAnimTransform[slot]->transform().localScale.x; }

  Sprite full, empty;
};

TEST_F(AmmoTest, TheClipIsFullBeforeTheFirstFrame) {
  Ammo& a = Clip(5);
  // The instance is already set when AddComponent returns, before a frame has run.
  EXPECT_EQ(Ammo::instance, &a);
  scene.Frame();
  EXPECT_EQ(a.ammoCount, 5);
  EXPECT_FALSE(a.overtime);
}

// A shot empties the slot whose index equals the new count, so slots go out from the last to the
// first: 6 to 5 empties slot 5.
TEST_F(AmmoTest, ShotsEmptySlotsWarnAtThreeLeftAndTheLastOneStartsOvertime) {
  Ammo& a = Clip(6);
  scene.Frame();

  a.UpdateAmmoCount();  // 5 left
  EXPECT_EQ(a.ammoCount, 5);
  EXPECT_EQ(a.ammoSlots[5]->sprite, &empty);
  EXPECT_TRUE(Playing(a, 5, "AmmoSlotPop"));
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a.ammoSlots[i]->sprite, &full);
  EXPECT_FALSE(a.isWarning);

  a.UpdateAmmoCount();  // 4 left
  EXPECT_FALSE(a.isWarning);
  a.UpdateAmmoCount();  // 3 left: the fourth-to-last shot starts the warning
  EXPECT_TRUE(a.isWarning);
  // The shot that starts the warning still pops its own slot, while the three slots that remain
  // full begin to pulse.
  EXPECT_TRUE(Playing(a, 3, "AmmoSlotPop"));
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(Playing(a, i, "AmmoSlotWarning")) << i;

  a.UpdateAmmoCount();  // 2 left: slot 2 stops pulsing at its rest size, without a pop
  EXPECT_EQ(a.ammoSlots[2]->sprite, &empty);
  EXPECT_FALSE(a.ammoSlotAnims[2]->isPlaying());
  EXPECT_FLOAT_EQ(PulseScale(a, 2), 0.4f);
  EXPECT_TRUE(Playing(a, 1, "AmmoSlotWarning"));
  EXPECT_FALSE(a.overtime);

  a.UpdateAmmoCount();
  a.UpdateAmmoCount();  // empty
  EXPECT_EQ(a.ammoCount, 0);
  EXPECT_TRUE(a.overtime);
  for (Image* slot : a.ammoSlots) EXPECT_EQ(slot->sprite, &empty);

  // Clearing the flag by hand shows that a shot on an empty clip raises it again, not just the
  // step from 1 to 0.
  a.overtime = false;
  a.UpdateAmmoCount();
  EXPECT_EQ(a.ammoCount, 0) << "never below 0";
  EXPECT_TRUE(a.overtime) << "set again";
}

// After its first shot a clip of three has 2 left and never passes through 3, so the warning has
// to start at three or fewer, not at exactly three.
TEST_F(AmmoTest, ASmallClipWarnsOnItsFirstShot) {
  Ammo& a = Clip(3);
  scene.Frame();
  a.UpdateAmmoCount();
  EXPECT_EQ(a.ammoCount, 2);
  EXPECT_TRUE(a.isWarning);
  EXPECT_TRUE(Playing(a, 0, "AmmoSlotWarning"));
}

// Five shots empty slots 4 and 3 before the pulsing ones. The refill therefore treats them
// differently: slots 0 to 2 stop and return to the rest scale of 0.4, while 3 and 4 play the
// refill clip.
TEST_F(AmmoTest, RefillDuringTheWarningRestsTheFirstSlotsAndRefillsTheRest) {
  Ammo& a = Clip(5);
  scene.Frame();
  for (int i = 0; i < 5; ++i) a.UpdateAmmoCount();
  ASSERT_TRUE(a.overtime);
  ASSERT_TRUE(a.isWarning);
  a.ResetAmmo();
  EXPECT_EQ(a.ammoCount, 5);
  EXPECT_FALSE(a.overtime);
  EXPECT_FALSE(a.isWarning);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a.ammoSlots[i]->sprite, &full);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(a.ammoSlotAnims[i]->isPlaying()) << i;
    EXPECT_FLOAT_EQ(PulseScale(a, i), 0.4f);
  }
  EXPECT_TRUE(Playing(a, 3, "AmmoSlotRefill"));
  EXPECT_TRUE(Playing(a, 4, "AmmoSlotRefill"));
}

TEST_F(AmmoTest, RefillOfAFullClipAnimatesNothing) {
  Ammo& a = Clip(4);
  scene.Frame();
  a.ResetAmmo();
  for (Animation* anim : a.ammoSlotAnims) EXPECT_FALSE(anim->isPlaying());
  a.UpdateAmmoCount();  // slot 3 empties (no warning yet)
  scene.Frames(30);     // its pop is over
  a.ResetAmmo();
  // Just the slot that was emptied plays the refill; slot 0 stayed full and keeps still.
  EXPECT_TRUE(Playing(a, 3, "AmmoSlotRefill"));
  EXPECT_FALSE(a.ammoSlotAnims[0]->isPlaying());
}

// Slider, animation and timer share one object. A power-up time of 1 second makes frames easy to
// turn into bar values: 60 frames drain 100, so 30 frames leave 50.
class UnlimitedTest : public ::testing::Test, protected BlastScene {
 protected:
  UnlimitedTest() {
    GameObject& o = scene.CreateGameObject("TimerSlider");
    slider = &o.AddComponent<Slider>();
    anim = &o.AddComponent<Animation>();
    anim->playAutomatically = false;
    for (const char* name : {"TimerSliderIn", "TimerSliderOut", "TimerWarning"}) anim->AddClip(QuietClip(name, 5));
    timer = &o.AddComponent<UnlimitedBulletsTimer>();
    timer->timerSlider = slider;
    timer->sliderAnim = anim;
    timer->unlimitedBulletsTime = 1;
    // Runs the first frame once the references are set, so the tests begin with a timer that has
    // been through it.
    scene.Frame();
  }
  Slider* slider;
  Animation* anim;
  UnlimitedBulletsTimer* timer;
};

TEST_F(UnlimitedTest, TheBarDrainsLinearlyWarnsAtAQuarterAndEnds) {
  EXPECT_EQ(UnlimitedBulletsTimer::instance, timer);
  EXPECT_FLOAT_EQ(slider->maxValue, 100);
  timer->InitialiseTimer();
  EXPECT_TRUE(timer->unlimitedBulletsActive);
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_TRUE(anim->IsPlaying("TimerSliderIn"));

  scene.Frames(30);
  EXPECT_NEAR(slider->value(), 50, 0.01f);
  EXPECT_FALSE(timer->isWarning);
  // Zero means not seen yet. Each variable keeps the first frame of its event, and if the event
  // never comes the lower bounds below fail.
  int warnedAt = 0, endedAt = 0;
  // Runs ten frames past the nominal end, so the final checks also show that the bar rests at 0.
  for (int frame = 31; frame <= 70; ++frame) {
    scene.Frame();
    if (!warnedAt && timer->isWarning) {
      warnedAt = frame;
      EXPECT_TRUE(anim->IsPlaying("TimerWarning"));
    }
    if (!endedAt && !timer->unlimitedBulletsActive) endedAt = frame;
  }
  // 75 % of a second is 45 frames, all of it 60 (give or take the rounding of summed frames).
  EXPECT_GE(warnedAt, 45);
  EXPECT_LE(warnedAt, 46);
  EXPECT_GE(endedAt, 60);
  EXPECT_LE(endedAt, 61);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_TRUE(anim->IsPlaying("TimerSliderOut"));
}

TEST_F(UnlimitedTest, TakingItAgainRestartsTheFullBar) {
  timer->InitialiseTimer();
  scene.Frames(54);  // 10 % left, warning on
  ASSERT_TRUE(timer->isWarning);
  timer->InitialiseTimer();
  EXPECT_FLOAT_EQ(slider->value(), 100);
  EXPECT_FALSE(timer->isWarning);
  EXPECT_FLOAT_EQ(timer->lerpTimer, 0);
  // Together 108 frames have passed since the first start, well over the 60 of one power-up; it is
  // still active because the second start set the timer back to 0.
  scene.Frames(54);
  EXPECT_TRUE(timer->unlimitedBulletsActive);
}

TEST_F(UnlimitedTest, StopPowerUpEmptiesTheBarAndSlidesItOutOnlyWhenActive) {
  // Stopping an idle power-up must not play the slide-out, as the bar is not on screen.
  timer->StopPowerUp();
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_FLOAT_EQ(slider->value(), 0);

  timer->InitialiseTimer();
  scene.Frames(10);
  timer->StopPowerUp();
  EXPECT_FALSE(timer->unlimitedBulletsActive);
  EXPECT_TRUE(anim->IsPlaying("TimerSliderOut"));
  EXPECT_FLOAT_EQ(slider->value(), 0);
  // More frames after the stop show that the drain no longer writes to the slider.
  scene.Frames(10);
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
