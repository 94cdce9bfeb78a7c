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
inline constexpr float kBallGravityScale = 1.25f;
// A little air drag stops the ball drifting forever after a sideways shot.
inline constexpr float kBallDrag = 0.2f;
// Walls give a lively but not a wild bounce; friction kept low so walls do not grab it.
inline constexpr float kBallBounciness = 0.55f;
inline constexpr float kBallFriction = 0.1f;
// The recoil impulse: 12 units/s of speed per shot, about 6 units of rise from rest: one shot
// from the floor reaches the lowest nets, two or three well-timed shots the top third. (Tuned
// with the autoplay bot, 50 games each: normal mode about 8 baskets in 50 s, a game from 10 s to
// over 3 minutes; hard mode about 2.5 baskets in 25 s; timer mode about 14 baskets in 80 s.)
inline constexpr float kRecoilForce = 12;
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
inline constexpr float kBounceVolume = 0.8f;  // the free ball's bounce, under the shot

// Ground shadow: on the floor line, full size when the ball rests, a third when it is high.
inline constexpr float kShadowY = -9.85f;
inline constexpr float kShadowMinDist = 0.6f;
inline constexpr float kShadowMaxDist = 14;
inline constexpr float kShadowNearScale = 1.0f;
inline constexpr float kShadowFarScale = 0.3f;
inline constexpr float kShadowWait = 0.05f;  // rescale 20 times a second; it follows every frame
inline constexpr float kBulletShadowScale = 0.25f;  // bullets and shells cast small shadows

// The ball skins in shop order (skin 0 is free) with their speed caps: the fancier the ball,
// the livelier, but never more than a quarter faster than the free one. Each has its own bounce,
// loud for the hard balls, soft for the plush ones, always under the shot.
struct SkinTuning {
  const char* sprite;
  float maxVelocity;
  const char* bounce;  // its sound (assets/sounds)
  float bounceVolume;
};
inline constexpr SkinTuning kSkins[] = {
    {"ball_classic", 16, "skin_bounce_classic", kBounceVolume},
    {"ball_mint", 16.5f, "skin_bounce_mint", 0.8f},
    {"ball_watermelon", 17, "skin_bounce_watermelon", 0.85f},
    {"ball_basketball", 17, "skin_bounce_basketball", 0.9f},
    {"ball_candy", 17.5f, "skin_bounce_candy", 0.75f},
    {"ball_ice", 18, "skin_bounce_ice", 0.7f},
    {"ball_panda", 18, "skin_bounce_panda", 0.9f},
    {"ball_eight", 18.5f, "skin_bounce_eight", 0.75f},
    {"ball_lava", 19, "skin_bounce_lava", 1.0f},
    {"ball_galaxy", 19.5f, "skin_bounce_galaxy", 0.8f},
    {"ball_gold", 20, "skin_bounce_gold", 0.7f},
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
inline constexpr float kUnlimitedBulletsTime = 6;  // a short burst of free fire: use it, don't hoard it

// ---- Nets -----------------------------------------------------------------------

// The tutorial stands the easy net at scale 1.55 (GameManager); the nets' entry clip ends at
// the same scale, so a net looks the same in the tutorial and in a game. The geometry below is
// in world units at that scale, from the net's centre (the point NetSpawner places).
inline constexpr float kNetRestScale = 1.55f;
inline constexpr float kNetInTime = 0.32f;   // pop in at the new place
inline constexpr float kNetOutTime = 0.22f;  // shrink away
// The easy net's mouth is 2.4 across for a 1.3 ball: a clean drop needs the ball within 0.45 of
// the middle, a rim touch still often rolls in. The hard net's 2.0 leaves 0.25 either way.
struct NetGeometry {
  float rimHalfWidth;   // centre to each rim end
  Vector2 netIn;        // the upper trigger, just under the rim line
  Vector2 netOut;       // the lower trigger, deep in the mesh
  float radius;         // the reach that keeps a basket armed
};
inline constexpr NetGeometry kEasyNet = {1.2f, {1.9f, 0.3f}, {1.6f, 0.3f}, 1.8f};
inline constexpr NetGeometry kHardNet = {0.9f, {1.4f, 0.3f}, {1.1f, 0.3f}, 1.5f};
inline constexpr float kRimHeight = 0.5f;      // the rim line above the net's centre
inline constexpr float kRimRadius = 0.12f;     // the two solid rim ends
inline constexpr float kNetInY = 0.35f;        // upper trigger's centre
inline constexpr float kNetOutY = -0.45f;      // lower trigger's centre
inline constexpr float kPowerUpNetScale = 1.4f;  // the enlarged net, colliders and all
inline constexpr Vector2 kPointsAbove = {0, 1.6f};  // score pop-ups over the net's centre
// Three perfect baskets in a row pay one coin per point of this arc over the net.
inline constexpr Vector2 kRewardPoints[] = {{-1.6f, 1.3f}, {-0.8f, 1.9f}, {0, 2.2f}, {0.8f, 1.9f}, {1.6f, 1.3f}};
// Placement: margins from the top right corner. The easy net keeps a wider side margin so its
// rims stay clear of the walls; the top margin keeps the whole net under the HUD.
inline constexpr float kNetXOffset = 1.6f;
inline constexpr float kBigNetXOffset = 1.9f;
inline constexpr float kNetYOffset = 5.6f;  // the rim stays under the clip row (world y 5)
inline constexpr float kNetPickupOffset = 2;
inline constexpr float kPowerUpLength = 10;
inline constexpr float kPowerUpWarningTime = 7.5f;
inline constexpr float kNetFlashWait = 0.15f;

// ---- Pickups --------------------------------------------------------------------

inline constexpr float kPickupSize = 1.2f;     // world units across (the sprites are 0.9 at 1:1)
inline constexpr float kPickupRadius = 0.55f;  // the trigger the ball must touch
inline constexpr float kMinSpawnWait = 3;
inline constexpr float kMaxSpawnWait = 6;
inline constexpr float kPickupLifetime = 7;
inline constexpr float kPickupWarningTime = 5;
inline constexpr float kPickupFlashWait = 0.15f;
inline constexpr float kPickupXOffset = 1;
inline constexpr float kPickupYOffset = 5.6f;  // under the HUD, like the nets
inline constexpr float kPickupNetOffset = 2;
// Cool-downs: how long a power-up kind waits before it may come again.
inline constexpr float kReloadCoolDown = 12;
inline constexpr float kScaleCoolDown = 20;
inline constexpr float kUnlimitedCoolDown = 30;
inline constexpr float kClockCoolDown = 20;
inline constexpr float kCollectedLifetime = 1.0f;  // the word shown where a power-up was taken
inline constexpr float kCollectedWordLimit = 2.6f;  // its centre stays this close to the middle

// ---- Countdown ------------------------------------------------------------------

// The first period is generous; each basket takes half a second off, down to 4 s, so a long
// timer game gets tense without becoming impossible.
inline constexpr float kTimerMaxTime = 12;
inline constexpr float kTimerMinTime = 4;
inline constexpr float kTimerDecrease = 0.5f;
inline constexpr float kFreezeLength = 5;

// ---- Score ----------------------------------------------------------------------

inline constexpr int kScoreFontDoubleDigit = 160;
inline constexpr int kScoreFontTripleDigit = 120;
inline constexpr int kPromptScore = 10;
inline constexpr float kMinContinueScore = 10;
inline constexpr float kContinuePercent = 15;
inline constexpr float kScoreBumpTime = 0.25f;
inline constexpr float kScoreBumpPeak = 1.25f;
// The perfect-shot caption: it pops over the play field, holds, then fades.
inline constexpr float kPerfectCaptionTime = 1.1f;
// Confetti: a fountain from the middle of the field, a dozen pieces of each of the five shapes.
inline constexpr Vector3 kConfettiOrigin = {0, 0.5f, 0};
inline constexpr int kConfettiPerShape = 12;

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
// The developer's page in the application store (the more-games button).
inline constexpr const char* kMoreGamesUrl = "https://play.google.com/store/apps/developer?id=Kickback+Games";

// ---- Challenges, banners and prompts -------------------------------------------------------

// The challenges: the first (a new player's) is five baskets; every later one is drawn from the
// others with one of its goals. Types in the order of ChallengeTypes: 0 games, 1 perfect shots,
// 2 baskets, 3 power-ups; the term's text takes the goal as {NUM}.
struct ChallengeTuning {
  int type;
  int goals[3];
  int goalCount;
  const char* term;
  const char* label;
};
inline constexpr ChallengeTuning kChallenges[] = {
    {2, {5}, 1, "Challenge/Buckets", "Baskets"},
    {0, {3, 5, 8}, 3, "Challenge/Games", "Games"},
    {1, {3, 5, 10}, 3, "Challenge/PerfectShots", "Perfect shots"},
    {2, {10, 15, 25}, 3, "Challenge/Buckets", "Baskets"},
    {3, {3, 5, 8}, 3, "Challenge/PowerUps", "Power-ups"},
};
inline constexpr int kChallengeReward = 10;  // coins counted into the reward bar on completion
// Banners slide in from the left with a small overshoot and leave to the right.
inline constexpr float kBannerInTime = 0.45f;
inline constexpr float kBannerOutTime = 0.3f;
inline constexpr float kBannerOffscreenX = 1100;
// The hard-mode prompt comes a little after its basket, when the ball has settled into play;
// the second chance stands for five seconds.
inline constexpr float kPromptDelay = 1.2f;
inline constexpr int kOfferSeconds = 5;
inline constexpr float kPromptInTime = 0.3f;
// The Blast tutorial's tip wiggles for attention on a touch, at most every 5 s.
inline constexpr float kTipShowTime = 0.6f;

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

// ---- Target mode ---------------------------------------------------------------------------

// The sight follows the finger's movement: pixels x speed x frame time, so on the 1080-pixel
// reference screen (96 pixels a unit) the sight moves a little more than the finger does.
inline constexpr float kTargetSpeed = 0.7f;
// A kick adds 12 units/s: the ball leaves at 12 less the speed it came down at, so a ball
// kept on the sight settles into bounces of about 3 units (12^2 / (8 x 0.6 x 9.81)), a slow
// ball kicked at the top of its flight flies high, and the first drop from above the screen
// (13 units/s) takes two kicks to turn.
inline constexpr float kTargetThrust = 10.5f;
// The spin given with each kick, 0.35 / (0.5 x 0.65^2), about 95 degrees a second.
inline constexpr float kTargetTorqueThrust = 0.35f;
inline constexpr float kTargetTimeBetweenShots = 0.35f;
// The sight reaches 1.4 units around its centre (the ring drawn on it): with the ball's
// radius, a kick comes when the centres are 2.05 apart, a forgiving catch.
inline constexpr float kTargetReach = 1.4f;
// The sight stays 2.5 units below the top of the screen and as far above the bottom: low
// enough to reach a ball resting on the floor (its centre 9.35 down, 1.85 from the sight's
// lowest point, inside the reach), which would otherwise lie there for good with bullets
// left; high enough to stay under the score plate.
inline constexpr float kTargetYOffset = 2.5f;
inline constexpr Vector2 kTargetStartPos = {0, -4.5f};
// The ball of Target mode: as round as the Blast ball, floatier (a bounce on the sight takes
// about 2 s) so that there is time to get the sight under it, and free to spin.
inline constexpr float kTargetBallGravityScale = 0.6f;
inline constexpr float kTargetBallDrag = 0.1f;
inline constexpr float kTargetBallAngularDrag = 0.6f;
// The tutorial's net stands right of the ball's fall line, so that the ball does not drop in
// by itself: the first kick has to carry it sideways.
inline constexpr Vector2 kTargetTutorialNetPos = {2.2f, 2.5f};
// The drag hint circles under the sight.
inline constexpr Vector2 kDragHintPos = {40, -600};
inline constexpr float kDragHintRadius = 70;
inline constexpr float kDragHintSpeed = 2.4f;  // radians per second
// The sight's pops: in when the target is given back, out when the clip or the clock runs out.
inline constexpr float kTargetInTime = 0.3f;
inline constexpr float kTargetOutTime = 0.25f;
inline constexpr float kTargetShotTime = 0.2f;

}  // namespace Tuning
