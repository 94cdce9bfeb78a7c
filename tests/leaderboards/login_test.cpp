// The backend login: where a login leads with and without a display name, failure, retry and
// continuing without, the generated name flow and the statuses' hold-back.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/services/localization/localization_manager.h"
#include "tests/leaderboards/leaderboard_fixture.h"

namespace lb_test {
namespace {

using LoginFlowTest = LeaderboardTest;

TEST_F(LoginFlowTest, LoginCoversTheScreenAndSendsTheProfileId) {
  BackendLogin::installed->Login(false, States::Game);
  EXPECT_TRUE(gm->waitingForLeaderboards);  // the cover sequence ran up to its wait
  EXPECT_FALSE(Live(States::Main));
  EXPECT_EQ(loginScreen->loadingStatus(), LoadingStatus::Loading);
  const auto logins = backend.RequestsOf<LoginWithCustomIdRequest>();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].customId, kProfile);
  EXPECT_TRUE(logins[0].createAccount);
  EXPECT_EQ(manager->finishState, States::Game);
  EXPECT_FALSE(manager->requestLoadLeaderboard);
}

// A returning player: no name screen, straight on to where the login was meant to lead.
TEST_F(LoginFlowTest, LoginWithADisplayNameMovesOn) {
  struct Case {
    bool forLeaderboards;
    States finish;
    States expected;
  };
  for (const Case& c : {Case{false, States::Game, States::Game}, Case{false, States::Tutorial, States::Tutorial},
                        Case{true, States::Leaderboard, States::LeaderboardSelect}}) {
    SCOPED_TRACE(GameState::Name(c.finish));
    gm->StartSequence(gm->GameStateTransition(States::Main));
    scene.Frames(kSwitchFrames);
    MainThreadQueue::instance().Drain();
    const size_t aroundBefore = backend.RequestsOf<GetLeaderboardAroundPlayerRequest>().size();
    LogCapture log;
    LoginAnswered(c.forLeaderboards, c.finish, "Ace");
    EXPECT_TRUE(log.Contains("Login Success"));
    EXPECT_FALSE(log.Contains("ticket-")) << "the session ticket is never logged";
    EXPECT_FALSE(log.Contains("token-"));
    EXPECT_TRUE(log.Contains("\"customId\":\"profile-A\"")) << "the answer is logged as JSON";
    EXPECT_FALSE(gm->waitingForLeaderboards);
    EXPECT_EQ(manager->DisplayName, "Ace");
    EXPECT_EQ(manager->customBackendID, kProfile);
    EXPECT_EQ(manager->backendPlayerID, "PLAYER-profile-A");
    EXPECT_EQ(backend.PendingCount<ExecuteCloudFunctionRequest>(), 0);
    const auto around = backend.RequestsOf<GetLeaderboardAroundPlayerRequest>();
    ASSERT_EQ(around.size(), aroundBefore + (c.forLeaderboards ? 1 : 0));
    if (c.forLeaderboards) {
      EXPECT_EQ(around.back().statisticName, "Blast Mode Highscore");
      EXPECT_EQ(around.back().maxResults, 20);
      EXPECT_TRUE(manager->isLoadingLeaderboard);
    }
    scene.Frames(kSwitchFrames);
    EXPECT_EQ(GameState::curGameState, c.expected);
    backend.Answer<GetLeaderboardAroundPlayerRequest>({});
  }
}

// A new player: the name screen with a generated name; confirming saves it, posts the bests
// and then starts the game; declining goes home.
TEST_F(LoginFlowTest, LoginWithoutADisplayNameOffersAGeneratedOne) {
  save->SetHighScore(5);
  save->SetHardHighScore(9);
  LoginAnswered(false, States::Game, std::nullopt);
  const ExecuteCloudFunctionRequest* call = backend.OldestPending<ExecuteCloudFunctionRequest>();
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->functionName, "GetDisplayName");
  EXPECT_EQ(call->entity, (EntityKey{"PLAYER-profile-A", "title_player_account"}));
  EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Loading);
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::LeaderboardName);
  EXPECT_TRUE(Live(States::LeaderboardName));

  LogCapture log;
  backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer({{"displayName", "BrightOtter42"}}));
  scene.Frame();
  EXPECT_EQ(manager->DisplayName, "BrightOtter42");
  EXPECT_TRUE(log.Contains("BrightOtter42"));
  EXPECT_EQ(displayNameText->text, "BrightOtter42");
  scene.Frames(kHoldFrames);
  EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Loaded);
  EXPECT_EQ(nameObjects.Showing(), "Loaded");
  EXPECT_EQ(nameScreen->messageTerm, "Leaderboard Name Purpose");

  manager->OnConfirmNameButtonClick();
  EXPECT_EQ(save->leaderboardName(), "BrightOtter42");
  ASSERT_EQ(backend.PendingCount<UpdateDisplayNameRequest>(), 1);
  EXPECT_EQ(backend.OldestPending<UpdateDisplayNameRequest>()->displayName, "BrightOtter42");
  backend.Answer<UpdateDisplayNameRequest>({"BrightOtter42"});
  scene.Frame();
  EXPECT_TRUE(log.Contains("Display name saved"));
  // The greater of the two Blast bests; Target has none above 0, so nothing is posted for it.
  const auto posts = backend.RequestsOf<UpdatePlayerStatisticsRequest>();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].statistics, (std::vector<StatisticUpdate>{{"Blast Mode Highscore", 9}}));
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::Game);
}

TEST_F(LoginFlowTest, DecliningTheNameGoesHome) {
  LoginAnswered(false, States::Game, std::nullopt);
  backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer({{"displayName", "CalmHeron7"}}));
  scene.Frames(kSwitchFrames);
  manager->OnContiinueWithoutNameButtonClick();
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(save->leaderboardName(), "");
  EXPECT_EQ(backend.PendingCount<UpdateDisplayNameRequest>(), 0);
}

// What the cloud function answers is outside input: a missing name is a failure to show, a
// too-large result is logged and leaves the screen waiting, an error shows Failed; retry asks again.
TEST_F(LoginFlowTest, NameAnswersThatCarryNoName) {
  LoginAnswered(true, States::Leaderboard, std::nullopt);
  scene.Frames(kSwitchFrames);
  {
    LogCapture log;
    backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer({}, true));
    scene.Frames(kHoldFrames + 1);
    EXPECT_TRUE(log.Contains("This can happen if you exceed the limit that can be returned from a cloud function"));
    EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Loading);
  }
  for (const nlohmann::json& bad : {nlohmann::json{{"name", "x"}}, nlohmann::json{{"displayName", 12}},
                                    nlohmann::json{{"displayName", ""}}, nlohmann::json::array()}) {
    SCOPED_TRACE(bad.dump());
    manager->OnRetryNameButtonClick();
    backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer(bad));
    scene.Frames(kHoldFrames + 1);
    EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Failed);
    EXPECT_EQ(manager->DisplayName, "");
  }
  LogCapture log;
  manager->OnRetryNameButtonClick();
  EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Loading) << "from Failed, Loading shows at once";
  backend.Fail<ExecuteCloudFunctionRequest>(Unreachable());
  scene.Frames(kHoldFrames + 1);
  EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));
  EXPECT_TRUE(log.Contains("ServiceUnavailable: no route to the backend"));
  EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Failed);
  EXPECT_EQ(nameScreen->messageTerm, "connect_leaderboard_failed");
  EXPECT_EQ(nameScreen->message->text, LocalizationManager::GetTranslation("connect_leaderboard_failed"));
  EXPECT_EQ(nameScreen->continueButton->sprite, &homeSprite);  // a leaderboard login
}

// The confirm button also makes the screen dead; a failed save must leave it usable.
TEST_F(LoginFlowTest, AFailedNameSaveIsLoggedAndTheScreenStaysUsable) {
  LoginAnswered(false, States::Game, std::nullopt);
  backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer({{"displayName", "CalmHeron7"}}));
  scene.Frames(kSwitchFrames);
  gm->DisableCurStateInteraction();  // MenuButtons::OnLeaderboardNameAcceptClick
  manager->OnConfirmNameButtonClick();
  LogCapture log;
  backend.Fail<UpdateDisplayNameRequest>({BackendError::Code::NameNotAvailable, "taken"});
  scene.Frames(kSwitchFrames);
  EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));
  EXPECT_EQ(GameState::curGameState, States::LeaderboardName);
  EXPECT_TRUE(Live(States::LeaderboardName));
  EXPECT_EQ(nameScreen->loadingStatus(), LoadingStatus::Loaded);
  EXPECT_EQ(backend.RequestsOf<UpdatePlayerStatisticsRequest>().size(), 0u);
}

// A later login overwrites the session, including a name the new account does not have.
TEST_F(LoginFlowTest, ALoginWithoutANameForgetsThePreviousAccountsName) {
  LoginAnswered(false, States::Game, "Ace");
  scene.Frames(kSwitchFrames);
  save->SetPlayerID("profile-B");
  gm->StartSequence(gm->GameStateTransition(States::Main));
  scene.Frames(kSwitchFrames);
  LoginAnswered(false, States::Game, std::nullopt);
  EXPECT_EQ(manager->customBackendID, "profile-B");
  EXPECT_EQ(manager->DisplayName, "");
  EXPECT_FALSE(manager->authorised());
}

// Failure, retry and continue-without, for a play login and for a leaderboard login.
TEST_F(LoginFlowTest, FailedLoginRetryAndContinue) {
  struct Case {
    bool forLeaderboards;
    States finish;
    bool upperHome;
    const Sprite* continueSprite;
    States continueState;
  };
  for (const Case& c : {Case{false, States::Tutorial, true, &playSprite, States::Tutorial},
                        Case{true, States::Leaderboard, false, &homeSprite, States::Main}}) {
    SCOPED_TRACE(c.forLeaderboards ? "leaderboard login" : "play login");
    gm->StartSequence(gm->GameStateTransition(States::Main));
    scene.Frames(kSwitchFrames);
    LogCapture log;
    BackendLogin::installed->Login(c.forLeaderboards, c.finish);
    backend.Fail<LoginWithCustomIdRequest>(Unreachable());
    scene.Frame();
    EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));
    EXPECT_TRUE(log.Contains("ServiceUnavailable: no route to the backend"));
    EXPECT_FALSE(gm->waitingForLeaderboards);
    scene.Frames(kSwitchFrames);
    EXPECT_EQ(GameState::curGameState, States::LeaderboardLoading);
    EXPECT_TRUE(Live(States::LeaderboardLoading));
    EXPECT_EQ(loginScreen->loadingStatus(), LoadingStatus::Failed);
    EXPECT_EQ(loginObjects.Showing(), "Failed");
    EXPECT_EQ(loginScreen->upperHomeBtn->activeSelf(), c.upperHome);
    EXPECT_EQ(loginScreen->continueButton->sprite, c.continueSprite);

    // Retry from the loading screen: no new cover, Loading at once, a second request.
    manager->OnRetryLoginButtonClick();
    EXPECT_FALSE(gm->waitingForLeaderboards);
    EXPECT_EQ(loginObjects.Showing(), "Loading");
    EXPECT_FALSE(loginScreen->upperHomeBtn->activeSelf());
    EXPECT_EQ(backend.PendingCount<LoginWithCustomIdRequest>(), 1);
    EXPECT_EQ(manager->requestLoadLeaderboard, c.forLeaderboards);
    EXPECT_EQ(manager->finishState, c.finish);
    backend.Fail<LoginWithCustomIdRequest>(Unreachable());
    scene.Frames(kHoldFrames + 1);
    EXPECT_EQ(GameState::curGameState, States::LeaderboardLoading) << "no transition onto the same screen";
    EXPECT_EQ(loginObjects.Showing(), "Failed");

    // The loading screen's own continue: the game for a play login, home for a leaderboard one.
    loginScreen->OnContinue();
    scene.Frames(kSwitchFrames);
    EXPECT_EQ(GameState::curGameState, c.continueState);

    // Continue without login always goes home.
    gm->StartSequence(gm->GameStateTransition(States::LeaderboardLoading));
    scene.Frames(kSwitchFrames);
    manager->OnContinueWithoutLoginButtonClick();
    scene.Frames(kSwitchFrames);
    EXPECT_EQ(GameState::curGameState, States::Main);
  }
}

TEST_F(LoginFlowTest, ARetryThatSucceedsLeadsToTheFinishState) {
  BackendLogin::installed->Login(false, States::Game);
  backend.Fail<LoginWithCustomIdRequest>(Unreachable());
  scene.Frames(kSwitchFrames + 1);
  ASSERT_EQ(GameState::curGameState, States::LeaderboardLoading);
  manager->OnRetryLoginButtonClick();
  backend.Answer<LoginWithCustomIdRequest>(Account(kProfile, "P1", "Ace"));
  scene.Frames(kSwitchFrames + 1);
  EXPECT_EQ(GameState::curGameState, States::Game);
  EXPECT_EQ(manager->DisplayName, "Ace");
}

// A fast answer does not make the spinner flash: a change away from Loading shows 0.5 s after
// it was asked for; a change to Loading from another status shows at once.
TEST_F(LoginFlowTest, StatusChangesAwayFromLoadingAreHeldBackHalfASecond) {
  BackendLogin::installed->Login(false, States::Game);
  backend.Fail<LoginWithCustomIdRequest>(Unreachable());
  scene.Frame();  // the failure arrives
  for (int i = 1; i < kHoldFrames; ++i) {
    scene.Frame();
    ASSERT_EQ(loginObjects.Showing(), "Loading") << "frame " << i;
    ASSERT_TRUE(loginObjects.loadingUI->activeSelf());
    ASSERT_FALSE(loginObjects.failedUI->activeSelf());
  }
  scene.Frame();
  EXPECT_EQ(loginObjects.Showing(), "Failed");
  EXPECT_FALSE(loginObjects.loadingUI->activeSelf()) << "in Failed the loading UI is hidden";
  EXPECT_TRUE(loginObjects.failedUI->activeSelf());

  loginScreen->Loaded();  // from Failed: no hold-back
  EXPECT_EQ(loginObjects.Showing(), "Loaded");
  EXPECT_TRUE(loginObjects.loadingUI->activeSelf()) << "in Loaded the loading UI is shown";
  EXPECT_FALSE(loginObjects.failedUI->activeSelf());
}

// Overlapping changes each apply their own status when their wait ends: the last one wins.
TEST_F(LoginFlowTest, OverlappingStatusChangesEndWithTheLastToFinish) {
  ASSERT_EQ(boardScreen->loadingStatus(), LoadingStatus::Loading);
  boardScreen->Failed();
  scene.Frames(10);
  boardScreen->Loaded();
  scene.Frames(kHoldFrames - 10);
  EXPECT_EQ(boardObjects.Showing(), "Failed");
  // Started while the status was still Loading, the second change waits its own half second.
  scene.Frames(10);
  EXPECT_EQ(boardObjects.Showing(), "Loaded");
}

}  // namespace
}  // namespace lb_test
