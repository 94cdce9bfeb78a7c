/*
 * Answers the automation commands from the game's singletons. WriteState collects one JSON object,
 * passing it on to the writers of the Blast game, the menus, languages, leaderboards and targets;
 * Summary condenses a run into one line, and GoTo hands a state name to GameManager. Nothing is
 * cached, so each answer shows the moment of the call. Singletons are tested before use, and for
 * most of them a missing one simply leaves its keys out.
 */
#include "scene/scene_state.h"

#include <cstdio>

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "language/language_state.h"
#include "leaderboards/leaderboard_automation.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform_sdk/velmora_manager.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "target/target_state.h"

namespace {

// Every value other than TargetMode is reported as BulletMode.
const char* ModeName(GameMode::Modes m) { return m == GameMode::Modes::TargetMode ? "TargetMode" : "BulletMode"; }

const char* ChallengeTypeName(ChallengeTypes t) {
  switch (t) {
    case ChallengeTypes::Games: return "Games";
    case ChallengeTypes::PerfectShots: return "PerfectShots";
    case ChallengeTypes::Buckets: return "Buckets";
    case ChallengeTypes::PowerUps: return "PowerUps";
  }
  // Reached only by a value outside the enumerators, which a cast from a number can produce. With
  // no default in the switch, compilers can still warn about a new type left out.
  return "Games";
}

// The Blast game: score, clip or countdown, coins, the net and the pickup on the field.
void WriteBlastState(nlohmann::json& s) {
  // Without Settings the mode counts as not timed, and overtime is then read from Ammo.
  const bool timerMode = Settings::instance && Settings::instance->timerModeOn;
  if (const Score* score = Score::instance) {
    s["score"] = score->CurrentScore();
    s["highscore"] = score->ApplicableHighscore();
  }
  if (const Ammo* ammo = Ammo::instance) s["ammo"] = ammo->ammoCount;
  const Timer* timer = Timer::instance;
  if (timer) s["timer"] = timer->BarValue();
  // Tests the same object that the next line reads, so the two choices must stay in step. In timer
  // mode without a Timer the key is left out, even if Ammo exists.
  if (timerMode ? timer != nullptr : Ammo::instance != nullptr)
    s["overtime"] = timerMode ? timer->overtime : Ammo::instance->overtime;
  if (const Coins* coins = Coins::instance) {
    s["coins"] = coins->coinAmount;
    s["lastGameCoins"] = coins->lastGameCoins;
  }
  if (const NetSpawner* nets = NetSpawner::instance) {
    const Vector3 p = nets->NetPosition();
    s["net"] = {{"x", p.x}, {"y", p.y}, {"powerUp", nets->powerUpActive}};
  }
  if (const PickupSpawner* pickups = PickupSpawner::instance) {
    const GameObject* pickup = pickups->FieldPickup();
    if (pickup) {
      const Vector3 p = pickup->transform().position();
      s["pickup"] = {{"tag", pickup->tag}, {"x", p.x}, {"y", p.y}};
    } else {
      // An explicit null says the spawner exists but the field is empty; without a spawner there
      // is no key at all.
      s["pickup"] = nullptr;
    }
  }
  if (const BallCollision* contacts = BallCollision::instance) s["combo"] = contacts->comboCount;
  if (UserSaveData* save = UserSaveData::userSaveData) s["gamesCount"] = save->gamesCount();
}

// Progression: the reward bar, the skins, the challenge and the Blast tutorial's flag.
void WriteMenuState(nlohmann::json& s) {
  if (const GameReward* reward = GameReward::instance)
    s["reward"] = {{"value", reward->RewardValue()}, {"max", reward->maxValue}, {"getReward", reward->getReward}};
  if (UnlockSkin* skins = UnlockSkin::instance) {
    s["skin"] = skins->curSkinIndex();
    s["skinsUnlocked"] = skins->UnlockedSkins();
  }
  if (const ChallengesManager* c = ChallengesManager::instance)
    s["challenge"] = {{"type", ChallengeTypeName(c->curChallengeType)},
                      {"goal", c->challengeGoal},
                      {"progress", c->challengeProgress}};
  if (UserSaveData* save = UserSaveData::userSaveData) s["tutorialShown"] = save->tutorialShown();
}

void WriteState(nlohmann::json& s) {
  s["state"] = GameState::Name(GameState::curGameState);
  s["mode"] = ModeName(GameMode::curGameMode);
  // This key is always present, as an empty string when there is no save data.
  s["profile"] = UserSaveData::userSaveData ? UserSaveData::userSaveData->playerID() : std::string();
  // The first three flags are stored as muted or off and reported as on, so soundFxMuted = true
  // gives "sfx": false. The two modes are reported as stored.
  if (const Settings* st = Settings::instance)
    s["settings"] = {{"sfx", !st->soundFxMuted}, {"music", !st->musicMuted}, {"haptics", !st->hapticOff},
                     {"hardMode", st->hardModeOn}, {"timerMode", st->timerModeOn}};
  if (const BallController* ball = BallController::instance) {
    const Vector3 p = ball->transform().position();
    // A ball without a rigidbody still reports its position, with zero velocity.
    const Vector2 v = ball->ballRB ? ball->ballRB->velocity() : Vector2{};
    s["ball"] = {{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}, {"angle", ball->transform().angle()},
                 {"spin", ball->SignedSpin()}};
  }
  // Made an object from the start: a default json value is null, and an empty pool should print as
  // {}.
  nlohmann::json pool = nlohmann::json::object();
  if (const ObjectPooler* pooler = ObjectPooler::instance)
    for (const auto& [tag, copies] : pooler->CountByTag()) pool[tag] = copies;
  s["pool"] = pool;
  // These writers add to the same top-level object, so their keys must not repeat one already
  // written, or the later value replaces the earlier.
  WriteBlastState(s);
  WriteMenuState(s);
  LanguageState::Write(s);
  WriteLeaderboardState(s);
  WriteTargetState(s);
  if (VelmoraManager::instance) VelmoraManager::instance->WriteAutomationState(s);
}

// Unlike the state output, the line keeps its shape when objects are missing: without a ball or
// pooler it prints zeros. Fixed decimals, such as 0.5 as 0.5000 for a position, keep lines
// comparable as text.
std::string Summary() {
  const BallController* ball = BallController::instance;
  const Vector3 p = ball ? ball->transform().position() : Vector3{};
  int pooled = 0;
  if (const ObjectPooler* pooler = ObjectPooler::instance) pooled = static_cast<int>(pooler->pooledObjects.size());
  // snprintf cuts a longer line to 255 characters and still ends it with a null.
  char line[256];
  std::snprintf(line, sizeof line, "frames=%ld time=%.3f state=%s mode=%s ball=(%.4f,%.4f) spin=%.2f pooled=%d",
                Time::frameCount, Time::time, GameState::Name(GameState::curGameState),
                ModeName(GameMode::curGameMode), p.x, p.y, ball ? ball->SignedSpin() : 0.0f, pooled);
  return line;
}

// On false, why holds the reason; with a GameManager present, both the result and the reason come
// from it.
bool GoTo(const std::string& state, std::string& why) {
  if (!GameManager::instance) {
    why = "the game has no screens";
    return false;
  }
  return GameManager::instance->GotoForAutomation(state.c_str(), why);
}

}  // namespace

// The functions capture nothing, so the hooks can be made before the singletons exist. autoplay
// stays empty, and calling an empty std::function throws, so a caller must test it first.
SceneHooks MakeGameHooks() {
  SceneHooks hooks;
  hooks.writeState = WriteState;
  hooks.summary = Summary;
  hooks.goTo = GoTo;
  return hooks;
}
