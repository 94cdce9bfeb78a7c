// BackendManager: its lifecycle, the login, the generated display name and the handlers of the
// login-failed and name screens. Posting and the leaderboard rows: backend_manager_leaderboards.cpp.
#include "leaderboards/backend_manager.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "leaderboards/leaderboard_loading_screen.h"
#include "leaderboards/leaderboard_name_generation.h"
#include "platform/core/log.h"
#include "platform/services/backend/game_backend_client.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "progression/user_save_data.h"

using States = GameState::States;

namespace {

// Sent to the backend as the function name, so it must match the function deployed there.
constexpr const char* GET_DISPLAY_NAME = "GetDisplayName";

// Does nothing while the screen does not exist, so login callbacks can report a status at any
// time.
void SetLoginScreen(LoadingStatus status) {
  if (LeaderboardLoadingScreen::instanceExists()) LeaderboardLoadingScreen::instance->SetLoadingStatus(status);
}

void SetNameScreen(LoadingStatus status) {
  if (LeaderboardNameGeneration::instanceExists()) LeaderboardNameGeneration::instance->SetLoadingStatus(status);
}

void ClearWaitingForLeaderboards() {
  if (GameManager::instance) GameManager::instance->waitingForLeaderboards = false;
}

// The confirm button also makes the name screen dead (MenuButtons::OnLeaderboardNameAcceptClick);
// when the name cannot be saved the player must be able to try again or decline.
void ReviveNameScreen() {
  GameManager* gm = GameManager::instance;
  // A failure can arrive after the player has left the name screen; its controls are then left as
  // they are.
  if (!gm || GameState::curGameState != States::LeaderboardName) return;
  GameManager::SetGroupInteractable(gm->leaderboardNameGroup, true);
  if (gm->leaderboardNameRaycaster) gm->leaderboardNameRaycaster->SetEnabled(true);
}

}  // namespace

BackendManager::~BackendManager() {
  // The destructor and OnDestroy both withdraw the pointer, so it cannot dangle whichever way the
  // object goes. The comparison keeps a duplicate from removing the installed manager.
  if (BackendLogin::installed == this) BackendLogin::installed = nullptr;
}

void BackendManager::Awake() {
  Singleton::Awake();
  // A duplicate stops here, before it can replace the installed login or bind handlers.
  if (instance != this) return;
  // The engine runs one scene for the whole process, so the manager outlives every screen.
  BackendLogin::installed = this;
  // Handlers are bound by string, so each spelling, including "OnContiinueWithoutNameButtonClick",
  // has to stay equal to the name used by whoever invokes it.
  BindMethod("OnLoadBulletLeaderboard", [this] { OnLoadBulletLeaderboard(); });
  BindMethod("OnLoadTargetLeaderboard", [this] { OnLoadTargetLeaderboard(); });
  BindMethod("OnTopResultButtonClick", [this] { OnTopResultButtonClick(); });
  BindMethod("OnYourResultButtonClick", [this] { OnYourResultButtonClick(); });
  BindMethod("OnBackButton", [this] { OnBackButton(); });
  BindMethod("OnRetryLoginButtonClick", [this] { OnRetryLoginButtonClick(); });
  BindMethod("OnContinueWithoutLoginButtonClick", [this] { OnContinueWithoutLoginButtonClick(); });
  BindMethod("OnRetryNameButtonClick", [this] { OnRetryNameButtonClick(); });
  BindMethod("OnContiinueWithoutNameButtonClick", [this] { OnContiinueWithoutNameButtonClick(); });
  BindMethod("OnConfirmNameButtonClick", [this] { OnConfirmNameButtonClick(); });
}

void BackendManager::OnDestroy() {
  if (BackendLogin::installed == this) BackendLogin::installed = nullptr;
  Singleton::OnDestroy();
}

// --- login ------------------------------------------------------------------------------------

void BackendManager::Login(bool loadLeaderBaord, States nextState) {
  // Both arguments are kept because SuccessfulLogin reads them when the login ends, and
  // OnRetryLoginButtonClick passes them in again.
  finishState = nextState;
  requestLoadLeaderboard = loadLeaderBaord;
  GameManager* gm = GameManager::instance;
  // On a retry the loading screen is already the current state, so only its status goes back to
  // Loading.
  if (gm && GameState::curGameState != States::LeaderboardLoading)
    gm->StartSequence(gm->GameStateTransitionLoadingLeaderboards());
  SetLoginScreen(LoadingStatus::Loading);

  LoginWithCustomIdRequest request;
  if (UserSaveData::userSaveData) request.customId = UserSaveData::userSaveData->playerID();
  // The request is sent even with an empty id, so a refusal by the backend goes through
  // OnLoginError like other failures.
  if (request.customId.empty()) Log::Warning("BackendManager: no profile id yet; the login will be refused");
  // An id the backend does not know gets a new account. Such an account has no display name, which
  // leads to the name screen in OnLoginSuccess.
  request.createAccount = true;
  GameBackendClient::Current().LoginWithCustomId(
      request, Guarded<LoginResult>([this](const LoginResult& r) { OnLoginSuccess(r); }),
      Guarded<BackendError>([this](const BackendError& e) { OnLoginError(e); }));
}

// A named account goes straight on to SuccessfulLogin. A nameless one first gets a generated name
// and the name screen; SuccessfulLogin then waits until SaveDisplayName has succeeded.
void BackendManager::OnLoginSuccess(const LoginResult& result) {
  Log::Info("Login Success");
  Log::Info(ToJson(result).dump());  // without the session ticket and the entity token
  ClearWaitingForLeaderboards();
  customBackendID = result.accountInfo.customId;
  backendPlayerID = result.playerId;
  // GetDisplayName sends this entity with its request, so it must be stored before that call.
  entity_ = result.entity;
  const auto& name = result.accountInfo.titleDisplayName;
  // A missing name and an empty one are treated alike.
  if (name && !name->empty()) {
    DisplayName = *name;
    SuccessfulLogin();
    return;
  }
  // This account has no name yet; the previous login's name is not this player's.
  DisplayName.clear();
  GetDisplayName();
  RequestTransition(States::LeaderboardName);
}

void BackendManager::OnLoginError(const BackendError& error) {
  OnError(error);
  ClearWaitingForLeaderboards();
  SetLoginScreen(LoadingStatus::Failed);
  // If another state is current, the failed status would be on a screen the player is not looking
  // at, so the loading screen is requested.
  if (GameState::curGameState != States::LeaderboardLoading) RequestTransition(States::LeaderboardLoading);
}

// Common end of both login paths. When the leaderboard was asked for, finishState is ignored: the
// player's own result is requested as if its button had been pressed, then LeaderboardSelect is
// opened.
void BackendManager::SuccessfulLogin() {
  if (requestLoadLeaderboard) {
    OnYourResultButtonClick();
    RequestTransition(States::LeaderboardSelect);
  } else {
    RequestTransition(finishState);
  }
}

// --- display name -----------------------------------------------------------------------------

void BackendManager::GetDisplayName() {
  // Also clears a Failed status left by an earlier try, since the retry button calls this method
  // again.
  SetNameScreen(LoadingStatus::Loading);
  ExecuteCloudFunctionRequest request;
  request.entity = entity_;
  request.functionName = GET_DISPLAY_NAME;
  GameBackendClient::Current().ExecuteCloudFunction(
      request,
      Guarded<ExecuteCloudFunctionResult>([this](const ExecuteCloudFunctionResult& r) { OnDisplayNameResult(r); }),
      Guarded<BackendError>([](const BackendError& e) {
        SetNameScreen(LoadingStatus::Failed);
        OnError(e);
      }));
}

void BackendManager::OnDisplayNameResult(const ExecuteCloudFunctionResult& result) {
  if (result.functionResultTooLarge) {
    Log::Info(
        "This can happen if you exceed the limit that can be returned from a cloud function, see the backend's limits "
        "page for details.");
    return;
  }
  const nlohmann::json& r = result.functionResult;
  const auto member = r.is_object() ? r.find("displayName") : r.end();
  // The order of the tests matters: get_ref throws on a value that is not a string, so is_string
  // comes first. An answer such as {"displayName": 7} or {"displayName": ""} ends in Failed, where
  // the player can retry.
  if (!r.is_object() || member == r.end() || !member->is_string() || member->get_ref<const std::string&>().empty()) {
    Log::Warning(Str("BackendManager: GetDisplayName answered without a display name: ", r.dump()));
    SetNameScreen(LoadingStatus::Failed);
    return;
  }
  // So far the name is only a proposal held here; SaveDisplayName sends it to the account once the
  // player confirms.
  DisplayName = member->get<std::string>();
  Log::Info(DisplayName);
  SetNameScreen(LoadingStatus::Loaded);
  if (displayNameText) displayNameText->text = DisplayName;
}

void BackendManager::SaveDisplayName() {
  // The local save takes the name before the backend answers, so it keeps the name even if the
  // update fails.
  if (UserSaveData::userSaveData) UserSaveData::userSaveData->SetLeaderboardName(DisplayName);
  UpdateDisplayNameRequest request;
  request.displayName = DisplayName;
  GameBackendClient::Current().UpdateDisplayName(
      request, Guarded<UpdateDisplayNameResult>([this](const UpdateDisplayNameResult&) {
        Log::Info("Display name saved");
        // Bests are posted only once the account has its name, and before SuccessfulLogin may
        // request the player's result.
        PostBests();
        SuccessfulLogin();
      }),
      Guarded<BackendError>([](const BackendError& e) {
        OnError(e);
        // No transition follows a failure, so the player stays on the name screen and needs its
        // buttons back.
        ReviveNameScreen();
      }));
}

// Posts one score per mode, the better of normal and hard. With high scores of 1200 and 900, the
// blast board gets 1200; a mode whose two scores are 0 posts nothing.
void BackendManager::PostBests() {
  UserSaveData* save = UserSaveData::userSaveData;
  if (!save) return;
  const int blast = std::max(save->highScore(), save->hardHighScore());
  if (blast > 0) UpdateHighscoreLeaderboard(blast, LeaderboardType::BlastModeLeaderboard);
  const int target = std::max(save->targetModeHighScore(), save->targetModeHardHighScore());
  if (target > 0) UpdateHighscoreLeaderboard(target, LeaderboardType::TargetModeLeaderboard);
}

// --- login-failed and name screens ------------------------------------------------------------

void BackendManager::OnRetryLoginButtonClick() { Login(requestLoadLeaderboard, finishState); }
// Declining leads to Main, whatever finishState the login was started with.
void BackendManager::OnContinueWithoutLoginButtonClick() { RequestTransition(States::Main); }
void BackendManager::OnRetryNameButtonClick() { GetDisplayName(); }
// Also goes to Main; the proposed name is not sent, so the account stays nameless.
void BackendManager::OnContiinueWithoutNameButtonClick() { RequestTransition(States::Main); }
void BackendManager::OnConfirmNameButtonClick() { SaveDisplayName(); }

// --- shared -----------------------------------------------------------------------------------

void BackendManager::OnError(const BackendError& error) {
  Log::Info("Error logging in/connecting to leaderboards");
  Log::Warning(error.Report());
}

// Every state change requested by this file, except the one that Login starts, goes through here.
// Callers get no sign when it is dropped for want of a GameManager.
void BackendManager::RequestTransition(States state) {
  GameManager* gm = GameManager::instance;
  if (!gm) {
    Log::Warning(Str("BackendManager: no GameManager; the change to ", GameState::Name(state), " is dropped"));
    return;
  }
  gm->StartSequence(gm->GameStateTransition(state));
}
