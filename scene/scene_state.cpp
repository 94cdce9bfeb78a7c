#include "scene/scene_state.h"

#include <cstdio>

#include "blast/ball_controller.h"
#include "blast/object_pooler.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"

namespace {

const char* ModeName(GameMode::Modes m) { return m == GameMode::Modes::TargetMode ? "TargetMode" : "BulletMode"; }

void WriteState(nlohmann::json& s) {
  s["state"] = GameState::Name(GameState::curGameState);
  s["mode"] = ModeName(GameMode::curGameMode);
  s["profile"] = UserSaveData::userSaveData ? UserSaveData::userSaveData->playerID() : std::string();
  if (const Settings* st = Settings::instance)
    s["settings"] = {{"sfx", !st->soundFxMuted}, {"music", !st->musicMuted}, {"haptics", !st->hapticOff},
                     {"hardMode", st->hardModeOn}, {"timerMode", st->timerModeOn}};
  if (const BallController* ball = BallController::instance) {
    const Vector3 p = ball->transform().position();
    const Vector2 v = ball->ballRB ? ball->ballRB->velocity() : Vector2{};
    s["ball"] = {{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}, {"angle", ball->transform().angle()},
                 {"spin", ball->SignedSpin()}};
  }
  nlohmann::json pool = nlohmann::json::object();
  if (const ObjectPooler* pooler = ObjectPooler::instance)
    for (const auto& [tag, copies] : pooler->CountByTag()) pool[tag] = copies;
  s["pool"] = pool;
}

std::string Summary() {
  const BallController* ball = BallController::instance;
  const Vector3 p = ball ? ball->transform().position() : Vector3{};
  int pooled = 0;
  if (const ObjectPooler* pooler = ObjectPooler::instance) pooled = static_cast<int>(pooler->pooledObjects.size());
  char line[256];
  std::snprintf(line, sizeof line, "frames=%ld time=%.3f state=%s mode=%s ball=(%.4f,%.4f) spin=%.2f pooled=%d",
                Time::frameCount, Time::time, GameState::Name(GameState::curGameState),
                ModeName(GameMode::curGameMode), p.x, p.y, ball ? ball->SignedSpin() : 0.0f, pooled);
  return line;
}

bool GoTo(const std::string& state, std::string& why) {
  if (!GameManager::instance) {
    why = "the game has no screens";
    return false;
  }
  return GameManager::instance->GotoForAutomation(state.c_str(), why);
}

}  // namespace

SceneHooks MakeGameHooks() {
  SceneHooks hooks;
  hooks.writeState = WriteState;
  hooks.summary = Summary;
  hooks.goTo = GoTo;
  return hooks;
}
