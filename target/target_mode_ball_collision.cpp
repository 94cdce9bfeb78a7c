#include "target/target_mode_ball_collision.h"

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
#include "platform/core/random.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/second_chance.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"

using States = GameState::States;

namespace {
// The ball must come down into the net: NetIn arms the basket, NetOut scores it.
constexpr float kNetInMaxVelocity = -0.075f;
constexpr float kNetOutMaxVelocity = -0.05f;
constexpr float kTopBorderMargin = 1;  // the border closes once the ball is this far below yBounds
constexpr float kLoudVolume = 1.5f;    // cheer and swish
constexpr float kPerfectShake = 0.07f;
constexpr float kRimShake = 0.0575f;
constexpr float kOrdinaryDrop = -0.5f;
constexpr float kComboDrops[] = {-1.0f, -1.15f, -1.3f};  // by the perfect baskets before this one

// A step of the current challenge, when it counts this kind of event.
void ChallengeStep(ChallengeTypes type) {
  if (ChallengesManager* c = ChallengesManager::instance; c && c->curChallengeType == type) c->AddProgress();
}
constexpr int kComboLength = 3;
constexpr float kPerfectNetWait = 1.0f;
constexpr float kOrdinaryNetWait = 0.3f;

bool HardMode() { return Settings::instance && Settings::instance->hardModeOn; }
bool TimerMode() { return Settings::instance && Settings::instance->timerModeOn; }
bool InGame() { return GameState::curGameState == States::Game; }

void PlayOneShot(AudioSource* source, const AudioClip* clip, float volume = 1) {
  if (source) source->PlayOneShot(clip, volume);
}

void JumpImpact(float drop) {
  if (CameraMovement* cam = CameraMovement::instance) cam->StartSequence(cam->JumpImpact(drop));
}

void ShakeCam(float intensity) {
  if (CameraShake::instance) CameraShake::instance->ShakeCam(intensity);
}

void Flash() {
  if (ScreenFlash::instance) ScreenFlash::instance->Flash();
}

void HapticImpact() {
  const bool off = Settings::instance && Settings::instance->hapticOff;
  if (!off && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactMedium);
}

void AddCoin() {
  if (Coins::instance) Coins::instance->AddCoin(1);
}

void EnableTarget() {
  if (TargetController::instance) TargetController::instance->EnableTarget();
}

GameObject* Spawn(const char* poolTag, const Vector3& position) {
  GameObject* obj = ObjectPooler::instance ? ObjectPooler::instance->GetPooledObject(poolTag) : nullptr;
  if (obj) {
    obj->transform().SetPosition(position);
    obj->SetActive(true);
  }
  return obj;
}
}  // namespace

void TargetModeBallCollision::Awake() {
  instance = this;
  thisTransform = &transform();
  ballRB = GetComponent<Rigidbody2D>();
  ballRenderer = GetComponent<SpriteRenderer>();
}

TargetModeBallCollision::~TargetModeBallCollision() {
  if (instance == this) instance = nullptr;
}

void TargetModeBallCollision::OnEnable() {
  gameOver = false;
  isPerfect = true;
  if (Replay* replay = Replay::instance) {
    replay->EnableGameButtons();
    // From 50 coins the replay is not offered: it shows faded from the start of the game.
    if (Coins::instance && Coins::instance->coinAmount >= Replay::kMaxReplayCoins) replay->DisableReplayBtn();
  }
  comboCount = 0;
  // The current skin's bounce, look and speed cap take effect with every new ball.
  UnlockSkin* skins = UnlockSkin::instance;
  const AudioClip* skinBounce = skins ? skins->GetBounceAudioClip() : nullptr;
  bounce = skinBounce ? skinBounce : defaultBounce;
  bounceVolume = skinBounce ? skins->GetBounceVolume() : defaultBounceVolume;
  const Sprite* skin = skins ? skins->GetCurSkin() : nullptr;
  const float cap = skins ? skins->GetMaxVelocity() : 0;
  if (ballRenderer) ballRenderer->sprite = skin ? skin : defaultBallSprite;
  maxVelocity = cap > 0 ? cap : defaultMaxVelocity;
}

void TargetModeBallCollision::EnableBall() {
  if (ballRB) ballRB->SetSimulated(true);
}

float TargetModeBallCollision::Spin() const { return ballRB ? ballRB->angularVelocity() : 0.0f; }

void TargetModeBallCollision::Update() {
  if (ballRB) {
    const Vector2 v = ballRB->velocity();
    const float speed = v.magnitude();
    if (speed >= maxVelocity) ballRB->SetVelocity(speed > 0 ? v * (maxVelocity / speed) : v);
  }
  // Once the ball is in, the top is closed; the ball came in from above, through the gap.
  const TargetController* target = TargetController::instance;
  if (target && topBorder && !topBorder->activeSelf() &&
      thisTransform->position().y <= target->yBounds + kTopBorderMargin)
    topBorder->SetActive(true);
}

// --- contacts -----------------------------------------------------------------------------------

void TargetModeBallCollision::OnTriggerEnter2D(Collider2D& other) {
  if (other.CompareTag("NetIn"))
    NetIn(other);
  else if (other.CompareTag("NetOut"))
    NetOut(other);
}

void TargetModeBallCollision::OnTriggerExit2D(Collider2D& other) {
  if (other.CompareTag("Radius")) canScore = false;
}

void TargetModeBallCollision::OnCollisionEnter2D(const Collision2D& collision) {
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

void TargetModeBallCollision::NetIn(Collider2D& trigger) {
  if (!ballRB) return;
  if (thisTransform->position().y >= trigger.transform().position().y && ballRB->velocity().y <= kNetInMaxVelocity)
    canScore = true;
}

void TargetModeBallCollision::NetOut(Collider2D& trigger) {
  if (!ballRB) return;
  if (thisTransform->position().y < trigger.transform().position().y || ballRB->velocity().y > kNetOutMaxVelocity)
    return;
  if (!canScore) return;
  if (InGame())
    GameBasket(trigger);
  else
    TutorialBasket(trigger);
}

void TargetModeBallCollision::GameBasket(Collider2D& trigger) {
  NetSpawner* nets = NetSpawner::instance;
  PlayOneShot(cheerSource, cheer, kLoudVolume);
  if (isPerfect) {
    if (Score::instance) Score::instance->AddScore(2);
    if (Transform* at = PointsSpawnPos()) Spawn("PlusTwo", at->position());
    ShakeCam(kPerfectShake);
    if (PerfectShotText::instance) PerfectShotText::instance->RandomText();
    StartSequence(PlayPerfectTxtAnim(), "PlayPerfectTxtAnim");
    Flash();
    if (nets) nets->newNetWaitTime = kPerfectNetWait;
    HapticImpact();
    const int before = comboCount;
    comboCount = before + 1;
    if (before < kComboLength) JumpImpact(kComboDrops[before]);
    if (comboCount >= kComboLength) {
      StartSequence(ComboReward(), "ComboReward");
      comboCount = 0;
    }
    ChallengeStep(ChallengeTypes::PerfectShots);
  } else {
    if (Score::instance) Score::instance->AddScore(1);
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
  canScore = false;
}

// A basket made with nothing left to shoot cancels the coming end of the game and gives the
// target back: it was switched off when the clip or the clock ran out.
void TargetModeBallCollision::Refill() {
  if (TimerMode()) {
    Timer* timer = Timer::instance;
    if (!timer) return;
    timer->startTimer = false;
    timer->moveHand = false;
    if (timer->overtime) {
      EnableTarget();
      timer->overtime = false;
    }
    timer->UpdateTimer();
  } else if (Ammo* ammo = Ammo::instance) {
    if (ammo->overtime) EnableTarget();
    ammo->ResetAmmo();
  }
}

void TargetModeBallCollision::TutorialBasket(Collider2D& trigger) {
  PlayOneShot(cheerSource, cheer, kLoudVolume);
  if (isPerfect) {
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
  if (TargetController::instance) TargetController::instance->canShoot = false;
  canScore = false;
  if (GameManager::instance) GameManager::instance->targetModeTutorialShown = 1;
  if (UserSaveData::userSaveData) UserSaveData::userSaveData->SetTargetModeTutorialShown(1);
  StartSequence(EndTutorial(), "EndTutorial");
}

void TargetModeBallCollision::Bounce(const Collision2D& collision, const char* particlesTag) {
  if (source) {
    source->pitch = Random::Range(0.925f, 1.075f);
    source->PlayOneShot(bounce, bounceVolume);
  }
  if (!collision.contacts.empty()) Spawn(particlesTag, collision.contacts.front().point);
}

void TargetModeBallCollision::RimHit() {
  PlayOneShot(source, rim);
  isPerfect = false;
  ShakeCam(kRimShake);
  if (Animation* anim = CurrentNetAnim()) anim->Play("NetHit");
  HapticImpact();
}

void TargetModeBallCollision::CheckGameOver() {
  if (gameOver) return;
  if (TimerMode()) {
    if (!Timer::instance || !Timer::instance->overtime) return;
  } else {
    if (!Ammo::instance || !Ammo::instance->overtime) return;
  }
  // A game that ends close to the best is held for a second chance; a decline finishes it.
  if (SecondChance* chance = SecondChance::instance) {
    if (chance->isOpen()) return;
    if (chance->Offer([this] { FinishGame(); })) return;
  }
  FinishGame();
}

void TargetModeBallCollision::FinishGame() {
  if (gameOver) return;
  gameOver = true;
  EndOfGame();
  if (!TimerMode() && Replay::instance) Replay::instance->DisableGameButtons();
}

void TargetModeBallCollision::EndOfGame() {
  if (Score::instance) Score::instance->CheckHighscore();
  PlayOneShot(cheerSource, whistle);
  StartSequence(EndGame(), "EndGame");
  if (PickupSpawner::instance) PickupSpawner::instance->DisableAllPickups();
  if (NetSpawner::instance) NetSpawner::instance->DestroyNet();
}

// --- timed sequences ----------------------------------------------------------------------------

Sequence TargetModeBallCollision::PlayPerfectTxtAnim() {
  co_await perfectTxtWait;
  if (perfectTxtAnim) perfectTxtAnim->Play();
}

Sequence TargetModeBallCollision::ComboReward() {
  // The reward sits on the normal form of the mode's net.
  Transform* net = HardMode() ? netTransform : easyNetTransform;
  if (rewardSpawnPointsParent && net) rewardSpawnPointsParent->SetPosition(net->position());
  for (size_t i = 0; i < rewardSpawnPoints.size(); ++i) {
    if (i > 0) co_await comboRewardWait;
    if (!rewardSpawnPoints[i]) continue;
    const Vector3 at = rewardSpawnPoints[i]->position();
    Spawn("PickupSpark", at);
    Spawn("PlusCoin", at);
    AddCoin();
  }
}

Sequence TargetModeBallCollision::EndGame() {
  co_await Wait(1.0f);
  ChallengeStep(ChallengeTypes::Games);
  if (GameManager* gm = GameManager::instance) gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Restart));
}

Sequence TargetModeBallCollision::EndTutorial() {
  co_await Wait(0.55f);
  if (GameManager* gm = GameManager::instance) gm->StartSequence(gm->GameStateTransition(States::Game));
}

// --- helpers ------------------------------------------------------------------------------------

Animation* TargetModeBallCollision::CurrentNetAnim() const {
  const bool big = NetSpawner::instance && NetSpawner::instance->powerUpActive;
  if (HardMode()) return big ? powerUpNetAnim : netAnim;
  return big ? powerUpEasyNetAnim : easyNetAnim;
}

Transform* TargetModeBallCollision::PointsSpawnPos() const { return HardMode() ? pointsSpawnPos : easyPointsSpawnPos; }
