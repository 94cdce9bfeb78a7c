// Every tuning value of the scene in one place: forces, speeds, spin rates, bounds, durations,
// pool sizes, feedback strengths, idle loops and the poses of the moving buttons. World values
// are world units (the camera shows 20 units of height), UI values canvas units of the
// 1080 x 1920 reference canvas, times seconds of game time, angles degrees.
#pragma once

#include "platform/core/math.h"

namespace Tuning {

// ---- Camera and play field -----------------------------------------------------------------

// Half the view's height: 20 units top to bottom, 11.25 across on a 9:16 screen.
inline constexpr float kCameraSize = 10;
// Canvas units per world unit on the reference canvas (1920 / 20), to line UI up with the world.
inline constexpr float kCanvasPerUnit = 96;
// The world sprite of the background sits far behind everything else.
inline constexpr int kBackgroundOrder = -1000;

// ---- Blast ball ----------------------------------------------------------------------------

// 1.3 units across (the ball sprite is 260 px at 200 px per unit): big enough to read the
// barrel's direction at a glance, small enough to leave room to fly.
inline constexpr float kBallRadius = 0.65f;
inline constexpr float kBallMass = 1;
// Stronger than plain gravity: a shot is a hop, not a float, so timing the next one matters.
inline constexpr float kBallGravityScale = 1.35f;
// A little air drag stops the ball drifting forever after a sideways shot.
inline constexpr float kBallDrag = 0.2f;
// Walls give a lively but not a wild bounce; friction kept low so walls do not grab it.
inline constexpr float kBallBounciness = 0.55f;
inline constexpr float kBallFriction = 0.1f;
// The recoil impulse: 11 units/s of speed per shot, about 4.6 units of rise from rest, so two
// or three well-timed shots carry the ball from the floor to the top third.
inline constexpr float kRecoilForce = 11;
// Speed caps come with the skins (kSkins below): the free one's 16 is fast enough for a double
// shot to feel strong, slow enough that the ball never tunnels a border in one frame.
// Spin: the floor is slow enough to aim by eye; a shot boosts it to the ceiling and it decays
// back within about 1.3 s, so rapid fire is hard to aim and patience is rewarded.
inline constexpr float kMinSpin = 120;
inline constexpr float kMaxSpin = 540;
inline constexpr float kSpinDecay = 320;
// Barrel: its collar at 0.55 of the radius on the ball's right axis (sprite pivot 0.24 of its
// 0.95 units), the muzzle just beyond its tip, the recoil point on the same axis inside the ball.
inline constexpr Vector2 kBarrelSize = {0.95f, 0.45f};
inline constexpr float kBarrelCentreX = 0.6045f;
inline constexpr float kBarrelKick = 0.12f;       // how far the barrel jumps back on a shot
inline constexpr float kBarrelKickTime = 0.14f;
inline constexpr float kMuzzleX = 1.1f;
inline constexpr float kForceSourceX = 0.45f;

// Ground shadow: on the floor line, full size when the ball rests, a third when it is high.
inline constexpr float kShadowY = -9.85f;
inline constexpr float kShadowMinDist = 0.6f;
inline constexpr float kShadowMaxDist = 14;
inline constexpr float kShadowNearScale = 1.0f;
inline constexpr float kShadowFarScale = 0.3f;
inline constexpr float kShadowWait = 0.05f;  // rescale 20 times a second; it follows every frame
inline constexpr float kBulletShadowScale = 0.25f;  // bullets and shells cast small shadows

// The ball skins in shop order (skin 0 is free) with their speed caps: the fancier the ball,
// the livelier, but never more than a quarter faster than the free one.
struct SkinTuning {
  const char* sprite;
  float maxVelocity;
};
inline constexpr SkinTuning kSkins[] = {
    {"ball_classic", 16},   {"ball_mint", 16.5f},  {"ball_watermelon", 17}, {"ball_basketball", 17},
    {"ball_candy", 17.5f},  {"ball_ice", 18},      {"ball_panda", 18},      {"ball_eight", 18.5f},
    {"ball_lava", 19},      {"ball_galaxy", 19.5f}, {"ball_gold", 20},
};
inline constexpr int kSkinPrice = 25;  // coins per skin: the reward bar's maximum

// ---- Projectiles ---------------------------------------------------------------------------

// Light bullets: 30 units/s out of the muzzle, straight (no gravity); one that comes back and
// hits the ball nudges it by about 1 unit/s, never enough to steer it.
inline constexpr float kBulletRadius = 0.1f;
inline constexpr float kBulletMass = 0.02f;
inline constexpr float kBulletForce = 0.6f;
inline constexpr float kBulletBounciness = 0.9f;
inline constexpr int kBulletMaxHits = 2;  // one bounce off a wall, gone at the second
// Shells are triggers (they are ejected from inside the ball and must not shove it). Their mass
// turns the ejection impulse of 10..15 into 5..7.5 units/s; heavy angular drag settles the very
// fast spin of the ejection torque within about half a second.
inline constexpr float kShellMass = 2;
inline constexpr float kShellGravityScale = 1.2f;
inline constexpr float kShellAngularDrag = 4;
inline constexpr Vector2 kShellSize = {0.15f, 0.26f};
inline constexpr float kShellLifetime = 1.4f;

// ---- Pool ----------------------------------------------------------------------------------

// Warm-up copies: enough for rapid fire (a bullet lives at most about 0.8 s, a shell 1.4 s, at
// up to about 6 shots a second) and for the effects of one basket; the pool grows if not.
inline constexpr int kPoolBullets = 10;
inline constexpr int kPoolShells = 10;
inline constexpr int kPoolShootParticles = 6;
inline constexpr int kPoolHitParticles = 4;
inline constexpr int kPoolPerfectParticles = 2;
inline constexpr int kPoolPickupSparks = 4;
inline constexpr int kPoolPlusCoins = 4;
inline constexpr int kPoolPlusOnes = 2;
inline constexpr int kPoolPlusTwos = 2;
// How long pooled effects stay on before they switch themselves off.
inline constexpr float kBurstLifetime = 0.8f;
inline constexpr float kPopupLifetime = 0.9f;
inline constexpr float kPopupRise = 1.2f;  // units a score pop-up floats up

// ---- Clip and power-up bar -----------------------------------------------------------------

inline constexpr int kClipSize = 10;               // bullets per clip: one slot each on screen
inline constexpr float kAmmoRestScale = 0.4f;      // the slot's picture at rest (the warning's rest)
inline constexpr float kAmmoWarningScale = 0.5f;   // peak of the low-ammunition pulse
inline constexpr float kAmmoWarningPeriod = 0.5f;
inline constexpr float kUnlimitedBulletsTime = 8;  // a generous burst of free fire

// ---- Camera feedback -----------------------------------------------------------------------

// A perfect basket (0.07) shakes for 7 steps of 0.025 s: a crisp jolt, not a rumble.
inline constexpr float kShakeDecrease = 0.01f;
inline constexpr float kShakeResetSpeed = 1.5f;
inline constexpr float kFreezeTimeScale = 0.25f;  // the brief slow-down: quarter speed
inline constexpr float kFreezeDuration = 0.08f;   // of game time, 0.32 s of real time
// Screen flash: a soft white veil that fades in about a quarter of a second.
inline constexpr float kFlashFadeSpeed = 4.5f;

// ---- Screen transitions --------------------------------------------------------------------

// Each cover band slides across in 0.32 s; eight bands start a frame apart, so the screen is
// covered 0.45 s after the request, well inside the 0.9 s wait.
inline constexpr float kCoverSlideTime = 0.32f;
inline constexpr float kCoverOffscreenX = 1260;  // a band's centre this far out is off-screen

// ---- Main menu -----------------------------------------------------------------------------

// The fold-out column: each round button slides from behind the arrow to its place, its icon
// turning upright on the way.
inline constexpr float kColumnLerpTime = 0.45f;
inline constexpr float kColumnLerpRotTime = 0.4f;
inline constexpr float kColumnHiddenRot = -120;
inline constexpr float kColumnShownRot = 0;
inline constexpr float kArrowTurnTime = 0.25f;
// The mode chooser pops in over 0.3 s and leaves in 0.275 s (the close button waits that long
// before it folds the column back out).
inline constexpr float kModesInTime = 0.3f;
inline constexpr float kModesOutTime = 0.275f;
// Title dots change colour twice a second.
inline constexpr float kTitleDotSwap = 0.5f;

// ---- Idle motion (SimpleLoopUI) ------------------------------------------------------------

inline constexpr float kBobDist = 18;          // canvas units a floating title sinks
inline constexpr float kBobSpeed = 24;         // canvas units per second: 1.5 s each way
inline constexpr float kHeroSpin = 40;         // degrees per second of the menu's gun ball
inline constexpr float kOrbitRadius = 14;      // small circles of decorations
inline constexpr float kOrbitSpeed = 1.6f;     // radians per second
inline constexpr float kSpinnerSpeed = -300;   // loading spinners, clockwise

// ---- Screen entries ------------------------------------------------------------------------

// Every element of a screen pops in (0 -> 1.06 -> 1) when the screen is switched on, a little
// after the one before.
inline constexpr float kIntroTime = 0.32f;
inline constexpr float kIntroStagger = 0.04f;
inline constexpr float kIntroOvershoot = 1.06f;
// Buttons entering one by one with a rising pop (AnimationSequence).
inline constexpr float kButtonRowWait = 0.12f;
inline constexpr float kButtonPopTime = 0.28f;
// The restart buttons come in this long after the screen opens, the time the reward bar takes
// to start counting.
inline constexpr float kRestartButtonsDelay = 0.4f;

// ---- Settings ------------------------------------------------------------------------------

// A toggle is a whole settings row (920 x 150); its track sits at the right end, lifted onto
// the row's face, and the knob slides between the track's two ends (x 55 and 145 of the
// track sprite), so the knob positions are row-local.
inline constexpr Vector2 kToggleTrackPos = {320, 4};
inline constexpr Vector3 kKnobOn = {365, 6, 0};
inline constexpr Vector3 kKnobOff = {275, 6, 0};
inline constexpr float kKnobSlideTime = 0.18f;

// ---- Splash --------------------------------------------------------------------------------

// The splash: the title pops in, the profile check is asked for at once, and the overlay fades
// and goes after 1.5 s in all.
inline constexpr float kSplashCheckAt = 0.1f;
inline constexpr float kSplashFadeFrom = 1.15f;
inline constexpr float kSplashLength = 1.5f;

// ---- Scrolling lists -----------------------------------------------------------------------

inline constexpr float kScrollFriction = 6;    // fling speed lost per second, as a fraction
inline constexpr float kScrollMaxFling = 4000;  // canvas units per second

// ---- Audio ---------------------------------------------------------------------------------

inline constexpr float kMusicVolume = 0.45f;  // under the effects, never over them

}  // namespace Tuning
