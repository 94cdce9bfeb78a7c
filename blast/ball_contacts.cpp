/*
 * Turns the ball's physics contacts into baskets, bounces and the end of the game. A basket takes
 * two steps that share canScore: NetIn arms it, and NetOut uses it up and goes to GameBasket or,
 * outside the game screen, to TutorialBasket. Whether the basket is perfect depends on perfect_,
 * which RimHit clears. A floor landing or a long enough rest leads to CheckGameOver, which may
 * hold the game for a second chance and otherwise goes on to FinishGame. The gameOver flag lets
 * that last step happen once per game, until ResetGame clears it.
 */
#include "blast/ball_contacts.h"

#include "blast/ammo.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "blast/perfect_shot_text.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "flow/camera_movement.h"
#include "flow/camera_shake.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "flow/haptic_plugin.h"
#include "flow/replay.h"
#include "flow/screen_flash.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/second_chance.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"

using States = GameState::States;

namespace {
// The ball must come down into the net: NetIn arms the basket, NetOut scores it.
constexpr float kNetInMaxVelocity = -0.075f;
// Looser than the limit for NetIn, so a ball the net has slowed still scores: at -0.06 it could no
// longer arm the basket, but it can complete one.
constexpr float kNetOutMaxVelocity = -0.05f;
constexpr float kLoudVolume = 1.5f;  // cheer and swish
constexpr float kPerfectShake = 0.07f;
constexpr float kRimShake = 0.0575f;
constexpr float kOrdinaryDrop = -0.5f;
constexpr float kComboDrops[] = {-1.0f, -1.15f, -1.3f};  // by the perfect baskets before this one
// GameBasket also uses this as the bound for indexing kComboDrops, so the table needs at least
// this many entries.
constexpr int kComboLength = 3;
constexpr float kPerfectNetWait = 1.0f;
constexpr float kOrdinaryNetWait = 0.3f;

bool HardMode() { return Settings::instance && Settings::instance->hardModeOn; }

void JumpImpact(float drop) {
  if (CameraMovement* cam = CameraMovement::instance) cam->StartSequence(cam->JumpImpact(drop));
}

void ShakeCam(float intensity) {
  if (CameraShake::instance) CameraShake::instance->ShakeCam(intensity);
}

void Flash() {
  if (ScreenFlash::instance) ScreenFlash::instance->Flash();
}

void AddScore(int points) {
  if (Score::instance) Score::instance->AddScore(points);
}

void AddCoin() {
  if (Coins::instance) Coins::instance->AddCoin(1);
}
}  // namespace

void BallContacts::Awake() {
  thisTransform = &transform();
  ballRB = GetComponent<Rigidbody2D>();
}

// --- a fresh game -------------------------------------------------------------------------------

void BallContacts::ResetGame() {
  gameOver = false;
  // Writes through the reference to the flag that the derived class handed to the constructor.
  perfect_ = true;
  comboCount = 0;
  restTimer = 0;
}

void BallContacts::RestoreGameButtons() {
  if (Replay* replay = Replay::instance) {
    replay->EnableGameButtons();
    // The order matters: enabling brings back both buttons, so the replay button can only be taken
    // away afterwards. Having exactly kMaxReplayCoins already disables it.
    if (Coins::instance && Coins::instance->coinAmount >= Replay::kMaxReplayCoins) replay->DisableReplayBtn();
  }
}

void BallContacts::TakeSkinBounce() {
  UnlockSkin* skins = UnlockSkin::instance;
  const AudioClip* skinBounce = skins ? skins->GetBounceAudioClip() : nullptr;
  // Clip and volume hang on the same test, so a skin without a clip of its own gets the default
  // volume too. A non-null skinBounce also implies that skins is set, which the next line relies
  // on.
  bounce = skinBounce ? skinBounce : defaultBounce;
  bounceVolume = skinBounce ? skins->GetBounceVolume() : defaultBounceVolume;
}

// --- contacts -----------------------------------------------------------------------------------

void BallContacts::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("NetIn"))
    NetIn(other);
  else if (other.CompareTag("NetOut"))
    NetOut(other);
  else
    OtherTrigger(other);
}

void BallContacts::OnTriggerExit2D(Collider2D& other) {
  // A ball that armed the basket but hopped out of the net again has to come in from above once
  // more before it can score.
  if (other.CompareTag("Radius")) canScore = false;
}

void BallContacts::OnCollisionEnter2D(const Collision2D& collision) {
  if (!collision.collider) return;
  const Collider2D& other = *collision.collider;
  if (other.CompareTag("Border")) {
    Bounce(collision, "HitParticles");
  } else if (other.CompareTag("Floor")) {
    Bounce(collision, "ShootParticles");
    if (InGame()) CheckGameOver();
  } else if (other.CompareTag("Rim")) {
    RimHit();
  }
}

void BallContacts::NetIn(Collider2D& trigger) {
  if (!ballRB) return;
  // Both conditions are needed: the ball's centre is level with the trigger or higher, and the
  // ball is falling fast enough. A vertical speed of -0.08 arms the basket; -0.05 does not, nor
  // does any upward speed.
  if (thisTransform->position().y >= trigger.transform().position().y && ballRB->velocity().y <= kNetInMaxVelocity)
    canScore = true;
}

void BallContacts::NetOut(Collider2D& trigger) {
  if (!ballRB) return;
  // Refuses a ball that comes up from below or hardly falls. canScore is left as it was, so an
  // armed ball turned away here can still score on a later entry, as long as it stays inside the
  // Radius trigger.
  if (thisTransform->position().y < trigger.transform().position().y || ballRB->velocity().y > kNetOutMaxVelocity)
    return;
  if (InGame()) {
    if (canScore) GameBasket(trigger);
    return;
  }
  // Runs for every downward pass in the tutorial, even one that did not come through NetIn and so
  // earns no basket.
  TutorialNetOut();
  if (canScore) TutorialBasket(trigger);
}

void BallContacts::GameBasket(Collider2D& trigger) {
  NetSpawner* nets = NetSpawner::instance;
  PlayOneShot(cheerSource, cheer, kLoudVolume);
  // perfect_ is only read during a basket; it keeps its value until a shot, a rim hit or a fresh
  // game changes it.
  CountBasket(perfect_);
  if (perfect_) {
    AddScore(2);
    if (Transform* at = PointsSpawnPos()) Spawn("PlusTwo", at->position());
    ShakeCam(kPerfectShake);
    if (PerfectShotText::instance) PerfectShotText::instance->RandomText();
    StartSequence(PlayPerfectTxtAnim(), "PlayPerfectTxtAnim");
    Flash();
    if (nets) nets->newNetWaitTime = kPerfectNetWait;
    HapticImpact();
    // The old count picks the camera drop and the new one decides on the reward. Three perfect
    // baskets in a row see 0, 1 and 2 here and drop by -1, -1.15 and -1.3; the third raises the
    // count to 3, starts ComboReward and sets it back to 0, so a fourth begins again at -1.
    const int before = comboCount;
    comboCount = before + 1;
    if (before < kComboLength) JumpImpact(kComboDrops[before]);
    if (comboCount >= kComboLength) {
      StartSequence(ComboReward(), "ComboReward");
      comboCount = 0;
    }
    ChallengeStep(ChallengeTypes::PerfectShots);
  } else {
    AddScore(1);
    if (Transform* at = PointsSpawnPos()) Spawn("PlusOne", at->position());
    JumpImpact(kOrdinaryDrop);
    if (nets) nets->newNetWaitTime = kOrdinaryNetWait;
    comboCount = 0;
  }
  Refill();
  if (nets) nets->StartSequence(nets->DisableNet(), "DisableNet");
  PlayOneShot(source, swish, kLoudVolume);
  if (Animation* anim = CurrentNetAnim()) anim->Play("NetSquish");
  Spawn("PerfectShotParticles", trigger.transform().position());
  ChallengeStep(ChallengeTypes::Buckets);
  // One pass gives one basket: touching NetOut again counts for nothing until NetIn has armed it
  // anew.
  canScore = false;
}

// CheckGameOver ends a game only while overtime is set, so clearing that flag is what keeps a
// timer-mode game alive after a late basket. Shooting is resumed only in that case, as overtime is
// what had switched it off. In timer mode the clip is left untouched, even when there is no Timer.
void BallContacts::Refill() {
  if (TimerMode()) {
    if (Timer* timer = Timer::instance) {
      timer->startTimer = false;
      timer->moveHand = false;
      if (timer->overtime) {
        ResumeShooting();
        timer->overtime = false;
      }
      timer->UpdateTimer();
    }
  } else if (Ammo* ammo = Ammo::instance) {
    RefillClip(*ammo);
  }
}

void BallContacts::RefillClip(Ammo& ammo) { ammo.ResetAmmo(); }

void BallContacts::TutorialBasket(Collider2D& trigger) {
  PlayOneShot(cheerSource, cheer, kLoudVolume);
  if (perfect_) {
    ShakeCam(kPerfectShake);
    Flash();
    HapticImpact();
  } else {
    JumpImpact(kOrdinaryDrop);
  }
  PlayOneShot(source, swish, kLoudVolume);
  // The tutorial always uses the easy net.
  if (easyNetAnim) easyNetAnim->Play("NetSquish");
  Spawn("PerfectShotParticles", trigger.transform().position());
  StopShooting();
  // Keeps a second touch of NetOut during EndTutorial's wait from starting the ending again,
  // unless the ball has re-entered through NetIn.
  canScore = false;
  MarkTutorialShown();
  StartSequence(EndTutorial(), "EndTutorial");
}

void BallContacts::Bounce(const Collision2D& collision, const char* particlesTag) {
  if (source) {
    source->pitch = Random::Range(0.925f, 1.075f);
    source->PlayOneShot(bounce, bounceVolume);
  }
  // A collision can arrive without contact points, and front() on an empty vector is undefined;
  // the sound still plays then.
  if (!collision.contacts.empty()) Spawn(particlesTag, collision.contacts.front().point);
}

void BallContacts::RimHit() {
  PlayOneShot(source, rim);
  perfect_ = false;
  ShakeCam(kRimShake);
  if (Animation* anim = CurrentNetAnim()) anim->Play("NetHit");
  HapticImpact();
}

// --- the end of the game ------------------------------------------------------------------------

void BallContacts::EndWhenStillInOvertime() {
  const bool overtime =
      TimerMode() ? Timer::instance && Timer::instance->overtime : Ammo::instance && Ammo::instance->overtime;
  // Any frame that fails one of these tests restarts the count, so the rest must be unbroken. A
  // single slow frame proves nothing: at the top of a straight upward flight the speed passes
  // through zero as well.
  if (!InGame() || gameOver || !overtime || !ballRB || !ballRB->simulated() ||
      ballRB->velocity().magnitude() > kRestSpeed) {
    restTimer = 0;
    return;
  }
  restTimer += Time::deltaTime;
  // restTimer is not reset here, so a ball that stays still calls CheckGameOver again every frame.
  // The repeats return early there while a second chance is open, and this method's own gameOver
  // test stops them once the game has ended.
  if (restTimer >= kRestSeconds) CheckGameOver();
}

void BallContacts::CheckGameOver() {
  if (gameOver) return;
  if (TimerMode()) {
    if (!Timer::instance || !Timer::instance->overtime) return;
  } else {
    if (!Ammo::instance || !Ammo::instance->overtime) return;
  }
  // A game that ends close to the best is held for a second chance; a decline finishes it.
  if (SecondChance* chance = SecondChance::instance) {
    // An open offer already holds this game, so it must not be made twice. When Offer returns
    // true, the ending is left to the callback; it captures this, so the component has to be alive
    // when it runs.
    if (chance->isOpen()) return;
    if (chance->Offer([this] { FinishGame(); })) return;
  }
  FinishGame();
}

void BallContacts::FinishGame() {
  if (gameOver) return;
  // Set before the work below, so a late callback or another landing returns at the test above
  // instead of starting a second EndGame.
  gameOver = true;
  EndOfGame();
  // The replay and home buttons go at once in clip mode.
  if (!TimerMode() && Replay::instance) Replay::instance->DisableGameButtons();
}

void BallContacts::EndOfGame() {
  if (Score::instance) Score::instance->CheckHighscore();
  PlayOneShot(cheerSource, whistle);
  StartSequence(EndGame(), "EndGame");
  if (PickupSpawner::instance) PickupSpawner::instance->DisableAllPickups();
  if (NetSpawner::instance) NetSpawner::instance->DestroyNet();
}

// --- timed sequences ----------------------------------------------------------------------------

Sequence BallContacts::PlayPerfectTxtAnim() {
  co_await perfectTxtWait;
  if (perfectTxtAnim) perfectTxtAnim->Play();
}

Sequence BallContacts::ComboReward() {
  // The reward sits on the normal form of the mode's net.
  Transform* net = HardMode() ? netTransform : easyNetTransform;
  if (rewardSpawnPointsParent && net) rewardSpawnPointsParent->SetPosition(net->position());
  for (size_t i = 0; i < rewardSpawnPoints.size(); ++i) {
    // The wait stands between coins, not before the first: three points pay at 0, 0.18 and 0.36
    // seconds. An empty slot pays nothing but still takes its wait.
    if (i > 0) co_await comboRewardWait;
    if (!rewardSpawnPoints[i]) continue;
    const Vector3 at = rewardSpawnPoints[i]->position();
    Spawn("PickupSpark", at);
    Spawn("PlusCoin", at);
    AddCoin();
  }
}

Sequence BallContacts::EndGame() {
  co_await Wait(1.0f);
  ChallengeStep(ChallengeTypes::Games);
  // Looked up after the wait, so a manager that went away during that second is not used.
  GameManager* gm = GameManager::instance;
  if (!gm) co_return;
  // The player may have left already (the home button stays on in timer mode): a second change
  // of screen would take over the first one's target and leave a dead screen behind.
  if (gm->changingScreen()) {
    Log::Info("EndGame: the player is already leaving the game");
    co_return;
  }
  gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Restart));
}

Sequence BallContacts::EndTutorial() {
  co_await Wait(0.55f);
  if (GameManager* gm = GameManager::instance) gm->StartSequence(gm->GameStateTransition(States::Game));
}

// --- helpers ------------------------------------------------------------------------------------

Animation* BallContacts::CurrentNetAnim() const {
  // Without a NetSpawner the net counts as being in its normal form.
  const bool big = NetSpawner::instance && NetSpawner::instance->powerUpActive;
  if (HardMode()) return big ? powerUpNetAnim : netAnim;
  return big ? powerUpEasyNetAnim : easyNetAnim;
}

Transform* BallContacts::PointsSpawnPos() const { return HardMode() ? pointsSpawnPos : easyPointsSpawnPos; }

void BallContacts::HapticImpact() {
  // Without Settings haptics count as on, while TimerMode and HardMode count as off.
  const bool off = Settings::instance && Settings::instance->hapticOff;
  if (!off && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactMedium);
}

bool BallContacts::TimerMode() { return Settings::instance && Settings::instance->timerModeOn; }

bool BallContacts::InGame() { return GameState::curGameState == States::Game; }

void BallContacts::PlayOneShot(AudioSource* player, const AudioClip* clip, float volume) {
  if (player) player->PlayOneShot(clip, volume);
}

void BallContacts::ChallengeStep(ChallengeTypes type) {
  if (ChallengesManager* c = ChallengesManager::instance; c && c->curChallengeType == type) c->AddProgress();
}

GameObject* BallContacts::Spawn(const char* poolTag, const Vector3& position) {
  GameObject* obj = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(poolTag) : nullptr;
  ShowAt(obj, position);
  return obj;
}

void BallContacts::ShowAt(GameObject* effect, const Vector3& position) {
  if (!effect) return;
  // Placed before it is switched on, so a reused effect does not start at the spot where it was
  // last shown.
  effect->transform().SetPosition(position);
  effect->SetActive(true);
}
