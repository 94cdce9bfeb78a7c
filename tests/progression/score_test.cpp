// The score: its label, the colour change and confetti of every fifth point, the four high
// scores per mode and difficulty, the difficulty suggestion and the second-chance query.
#include "progression/score.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blast/ball_controller.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "language/shadow_text.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "tests/flow/flow_fixture.h"
#include "tests/support/play_field.h"
#include "tests/support/recorded_scene.h"

namespace {

using Modes = GameMode::Modes;

// Plays short games on a Score wired to labels, sounds, confetti, settings and a save, without a
// real ball in most tests. AddScore drives the label, the animation and the fifth-point effects,
// and CheckHighscore then compares the running score with the best of the current mode and
// difficulty and writes the save. The constructor runs one frame so that Score has loaded its
// values before a test changes them. The running score lasts until ResetScore, so tests that play
// several games must call it between them.
class ScoreTest : public ::testing::Test, protected test_support::RecordedScene {
 protected:
  ScoreTest() {
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    settings = &scene.CreateGameObject("Settings").AddComponent<Settings>();
    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm->gameColors = {Color::Hex(0xBDE3FF), Color::Hex(0xC8F2DC), Color::Hex(0xFFD9C2)};

    GameObject& obj = scene.CreateGameObject("Score");
    score = &test_support::AddTunedScore(obj);
    score->source = &obj.AddComponent<AudioSource>();
    score->cheer = cheer.get();
    score->confetti = &obj.AddComponent<ParticleSystem>();
    score->scoreTxt = &Label("ScoreTxt");
    // The two labels are filled in different ways: this one has localization parameters, the
    // restart label below has none and takes plain text. Tests read both through text().
    score->highscoreTxt = &Shadowed("HighscoreTxt", true);
    score->restartScoreTxt = &Shadowed("RestartScoreTxt", false);
    hardTxt = &scene.CreateGameObject("HardTxt");
    score->hardTxt = hardTxt;
    GameObject& labelAnim = scene.CreateGameObject("ScoreAnim");
    score->textAnim = &labelAnim.AddComponent<Animation>();
    // Off, so that the animation tests see only what AddScore starts.
    score->textAnim->playAutomatically = false;
    score->textAnim->AddClip(flow_test::HoldClip(Score::kAddScoreClip, 0.5f));
    scene.Frame();  // Start: high scores loaded, responders registered
    // Puts the label at "00" and size 120, the state in which the tests expect a game to begin.
    score->ResetScore();
  }
  // The mode is static and would carry over from a Target test into the next one.
  ~ScoreTest() override { GameMode::curGameMode = Modes::BulletMode; }

  Text& Label(const char* name) { return scene.CreateGameObject(name).AddComponent<Text>(); }
  // A label with its shadow; `localized` ones read "{SCORE}" (a term that no table has shows
  // its own name, which carries the parameter).
  ShadowText& Shadowed(const char* name, bool localized) {
    GameObject& obj = scene.CreateGameObject(name);
    ShadowText& t = obj.AddComponent<ShadowText>();
    // Walks over the addresses of the two pointers, so the assignment in the loop fills textLabel
    // and then textShadow. Comparing the address tells which of the two is being built.
    for (Text** part : {&t.textLabel, &t.textShadow}) {
      GameObject& o = scene.CreateGameObject(part == &t.textLabel ? "Label" : "Shadow", &obj);
      *part = &o.AddComponent<Text>();
      // Plain labels need no more than the Text; the rest is for localized ones.
      if (!localized) continue;
      o.AddComponent<LocalizationParams>();
      o.AddComponentWith<Localize>([](Localize& l) { l.term = "{SCORE}"; });
    }
    return t;
  }
  // Adds single points so that the fifth-point counters pass through every value. One larger step
  // can jump over five, which gives a different sequence.
  void Points(int total) {
    for (int i = 0; i < total; ++i) score->AddScore(1);
  }
  int Cheers() const { return Played(cheer.get()); }

  std::unique_ptr<AudioClip> cheer = flow_test::Tone("cheer", 1.0f);
  UserSaveData* save = nullptr;
  Settings* settings = nullptr;
  GameManager* gm = nullptr;
  Score* score = nullptr;
  GameObject* hardTxt = nullptr;
};

TEST_F(ScoreTest, ScoresShowWithAtLeastTwoDigits) {
  const std::pair<int, const char*> table[] = {{0, "00"}, {7, "07"}, {10, "10"}, {99, "99"}, {123, "123"}};
  for (auto [value, shown] : table) EXPECT_EQ(Score::FormatD2(value), shown) << value;

  EXPECT_EQ(score->scoreTxt->text, "00");
  score->AddScore(7);
  EXPECT_EQ(score->scoreTxt->text, "07");
  EXPECT_EQ(score->CurrentScore(), 7);
}

TEST_F(ScoreTest, LabelGrowsSmallerFromOneHundredUntilTheNextReset) {
  EXPECT_EQ(score->scoreTxt->fontSize, 120);
  // 99 is the last score with two digits and keeps the large size; the next point needs a third
  // digit.
  score->AddScore(99);
  EXPECT_EQ(score->scoreTxt->fontSize, 120);
  score->AddScore(1);
  EXPECT_EQ(score->scoreTxt->text, "100");
  EXPECT_EQ(score->scoreTxt->fontSize, 90);
  score->ResetScore();
  EXPECT_EQ(score->scoreTxt->fontSize, 120);
  EXPECT_EQ(score->scoreTxt->text, "00");
  EXPECT_EQ(score->CurrentScore(), 0);
}

TEST_F(ScoreTest, EveryPointRestartsTheLabelAnimation) {
  score->AddScore(1);
  EXPECT_TRUE(score->textAnim->IsPlaying(Score::kAddScoreClip));
  scene.Frames(10);
  // Ten frames are about 0.17 s, well inside the 0.5 s clip. The clip is therefore still running
  // when the next point arrives, and the rewind to 0 is a restart and not a first start.
  EXPECT_GT(score->textAnim->GetTime(Score::kAddScoreClip), 0.1f);
  score->AddScore(1);
  // No frame runs after AddScore, so the time can be compared with exactly 0.
  EXPECT_EQ(score->textAnim->GetTime(Score::kAddScoreClip), 0);
  EXPECT_TRUE(score->textAnim->isPlaying());
}

TEST_F(ScoreTest, EveryFifthPointMovesTheBackgroundToItsNextColour) {
  LogCapture log;
  Points(4);
  EXPECT_EQ(log.Count("NextTargetColor"), 0);
  score->AddScore(2);  // 4 + 2: one change, and the counter starts again from 0, not 1
  EXPECT_EQ(log.Count("NextTargetColor"), 1);
  // Four more points bring the counter from 0 to 4. Had the surplus point of 4 + 2 been kept, they
  // would have made five and changed the colour again.
  Points(4);
  EXPECT_EQ(log.Count("NextTargetColor"), 1);
  // The colour counter carries over a reset: the next game's first point is the fifth.
  score->ResetScore();
  score->AddScore(1);
  EXPECT_EQ(log.Count("NextTargetColor"), 2);
}

TEST_F(ScoreTest, ConfettiBurstsOnTheFifthPointAndTheCheerIsNotReplayedWhilePlaying) {
  Points(4);
  EXPECT_FALSE(score->confetti->isPlaying());
  score->AddScore(1);
  EXPECT_TRUE(score->confetti->isPlaying());
  // The confetti counter goes back to 0 with the burst, so the next burst needs five new points.
  EXPECT_EQ(score->confettiCount, 0);
  ASSERT_EQ(Cheers(), 1);
  EXPECT_FLOAT_EQ(sounds->played.back().params.gain, 2);

  // 1 + 1 + 3 bursts on the third basket, while the one-second cheer still plays.
  score->confetti->Stop();
  scene.Frame();
  score->AddScore(1);
  score->AddScore(1);
  EXPECT_FALSE(score->confetti->isPlaying());
  score->AddScore(3);
  EXPECT_TRUE(score->confetti->isPlaying());
  // Only one frame has passed since the cheer began. The confetti bursts again, but the running
  // sound is left alone.
  EXPECT_EQ(Cheers(), 1);

  // At 60 frames a second, 61 frames are just longer than the one-second clip.
  scene.Frames(61);  // the cheer has ended
  Points(5);
  EXPECT_EQ(Cheers(), 2);
}

// One of the four high scores, described by pointers to members: the field in Score and the getter
// and setter of its saved copy. The same test body can then check the selected score and the three
// others.
struct HighscoreCase {
  const char* name;
  Modes mode;
  bool hard;
  int Score::*field;
  int (UserSaveData::*saved)();
  void (UserSaveData::*setSaved)(int);
};

TEST_F(ScoreTest, ANewBestIsKeptPerModeAndDifficulty) {
  const HighscoreCase table[] = {
      {"Blast", Modes::BulletMode, false, &Score::highscore, &UserSaveData::highScore, &UserSaveData::SetHighScore},
      {"Blast hard", Modes::BulletMode, true, &Score::hardHighscore, &UserSaveData::hardHighScore,
       &UserSaveData::SetHardHighScore},
      {"Target", Modes::TargetMode, false, &Score::targetModeHighscore, &UserSaveData::targetModeHighScore,
       &UserSaveData::SetTargetModeHighScore},
      {"Target hard", Modes::TargetMode, true, &Score::targetModeHardHighscore, &UserSaveData::targetModeHardHighScore,
       &UserSaveData::SetTargetModeHardHighScore},
  };
  // The total of all games is one number shared by the modes and difficulties, so it grows by 8
  // with each row: 8, 16, 24, 32.
  int total = 0;
  for (const HighscoreCase& c : table) {
    SCOPED_TRACE(c.name);
    GameMode::curGameMode = c.mode;
    settings->hardModeOn = c.hard;
    // All four bests go back to 5, in memory and in the save. This removes the 8 of the previous
    // row, and a write to the wrong score shows up as a value other than 5.
    for (const HighscoreCase& each : table) {
      score->*each.field = 5;
      std::invoke(each.setSaved, save, 5);
    }

    // Without the reset the second row would start from 8 and end at 16.
    score->ResetScore();
    score->AddScore(8);
    LogCapture log;
    score->CheckHighscore();
    total += 8;
    EXPECT_TRUE(log.Contains("CheckHighscore"));
    EXPECT_EQ(score->*c.field, 8);
    EXPECT_EQ(std::invoke(c.saved, save), 8);
    for (const HighscoreCase& other : table) {
      if (other.field == c.field) continue;
      EXPECT_EQ(score->*other.field, 5) << other.name;
      EXPECT_EQ(std::invoke(other.saved, save), 5) << other.name;
    }
    // The same mode and difficulty choose the score to read as chose the one to write.
    EXPECT_EQ(score->ApplicableHighscore(), 8);
    EXPECT_EQ(save->totalScores(), total);
    EXPECT_EQ(hardTxt->activeSelf(), c.hard);
    EXPECT_EQ(score->highscoreTxt->text(), "08");
    EXPECT_EQ(score->restartScoreTxt->text(), "08");
  }
}

// The restart screen's new-best tag shows after a game that beat the best, and only then.
TEST_F(ScoreTest, TheNewBestTagFollowsWhetherTheGameBeatTheBest) {
  GameObject& tag = scene.CreateGameObject("NewBest");
  score->newBestTxt = &tag;
  struct Step {
    int points;
    bool shown;
  };
  // The best moves along with the steps: 11 beats 10 and becomes the best, a second 11 only equals
  // it, 3 is below it, and 12 beats 11. A tag that is shown must therefore be hidden again by the
  // next game without a record.
  score->highscore = 10;
  for (const Step& step : {Step{11, true}, Step{11, false}, Step{3, false}, Step{12, true}}) {
    score->ResetScore();
    score->AddScore(step.points);
    score->CheckHighscore();
    EXPECT_EQ(tag.activeSelf(), step.shown) << step.points;
  }
}

TEST_F(ScoreTest, AnEqualScoreKeepsTheBestAndANilScoreLeavesTheTotal) {
  score->highscore = 12;
  save->SetHighScore(12);
  // A total of 30 before the game makes the addition visible: 30 + 12 = 42, even though the best
  // did not change.
  save->SetTotalScores(30);
  score->AddScore(12);
  score->CheckHighscore();
  EXPECT_EQ(score->highscore, 12);
  EXPECT_EQ(save->totalScores(), 42);

  score->ResetScore();
  score->CheckHighscore();
  EXPECT_EQ(save->totalScores(), 42);
  // The restart label shows the game just played, here without points, while the high-score label
  // keeps the best.
  EXPECT_EQ(score->restartScoreTxt->text(), "00");
  EXPECT_EQ(score->highscoreTxt->text(), "12");
}

TEST_F(ScoreTest, HighScoresFollowTheActiveProfileWhileTheRunningScoreStays) {
  save->SetPlayerID("alice");
  score->AddScore(9);
  score->CheckHighscore();
  ASSERT_EQ(score->highscore, 9);

  save->SetPlayerID("bob");
  // The switch reloads the high scores from the new profile's save, and bob has none yet. The
  // points of the game in progress belong to no profile and stay.
  EXPECT_EQ(score->highscore, 0);
  EXPECT_EQ(score->CurrentScore(), 9);
  // Written to the save while bob is active, so it is stored for bob. Score picks it up when a
  // later switch to bob loads his values again; alice still reads 0.
  save->SetHardHighScore(4);
  save->SetPlayerID("alice");
  EXPECT_EQ(score->highscore, 9);
  EXPECT_EQ(score->hardHighscore, 0);
  save->SetPlayerID("bob");
  EXPECT_EQ(score->hardHighscore, 4);
}

// One call of ShouldShowHardModeBanner and the save values after it.
struct BannerStep {
  int currentScore;
  bool expected;
  // Expected save values after the call. onShown counts the prompt steps already used in normal
  // mode and offShown the low scores in hard mode. needsShown is the pending message: 0 for none,
  // 1 for turning hard mode on, 2 for turning it off.
  int onShown, offShown, needsShown;
  bool clearAfter = false;  // the hard-mode button of the settings screen clears the message
};

// Runs the steps on one save without clearing it between them, so each row depends on the rows
// before it and their order matters. A message stays pending across steps unless a row clears it
// after its checks.
void RunBannerSteps(Score& score, UserSaveData& save, const std::vector<BannerStep>& steps) {
  for (size_t i = 0; i < steps.size(); ++i) {
    const BannerStep& s = steps[i];
    SCOPED_TRACE(::testing::Message() << "step " << i << " score " << s.currentScore);
    EXPECT_EQ(score.ShouldShowHardModeBanner(s.currentScore), s.expected);
    EXPECT_EQ(save.hardModeOnShown(), s.onShown);
    EXPECT_EQ(save.hardModeOffShown(), s.offShown);
    EXPECT_EQ(save.hardMessageNeedsShown(), s.needsShown);
    if (s.clearAfter) save.SetHardMessageNeedsShown(0);
  }
}

TEST_F(ScoreTest, HardModeIsSuggestedWhenANormalScoreFirstPassesEachPromptStep) {
  settings->hardModeOn = false;
  // The count follows the steps passed and not the banners shown: at 31 it goes from 1 to 3 with a
  // single suggestion. A score of 15 stays silent although it is above 10, because that first step
  // is already used.
  RunBannerSteps(*score, *save,
                 {
                     {5, false, 0, 0, 0},
                     {10, false, 0, 0, 0},       // not past the step: strictly greater
                     {11, true, 1, 0, 1},        // first step passed
                     {11, true, 1, 0, 1, true},  // still pending until the button clears it
                     {15, false, 1, 0, 0},
                     {31, true, 3, 0, 1, true},  // steps two and three at once
                     {50, false, 3, 0, 0},       // never more than three times
                 });
}

TEST_F(ScoreTest, LeavingHardModeIsSuggestedOnEveryThirdLowScoreUpToSix) {
  settings->hardModeOn = true;
  // Low scores need not follow each other: the 10 between 3 and 9 neither counts nor restarts the
  // count. The suggestion comes when the count reaches 3 and again at 6, and after that even a low
  // score leaves it at 6.
  RunBannerSteps(*score, *save,
                 {
                     {3, false, 0, 1, 0},
                     {10, false, 0, 1, 0},  // not below the prompt score: not counted
                     {9, false, 0, 2, 0},
                     {2, true, 0, 3, 2},
                     {2, true, 0, 3, 2, true},  // pending: not counted again
                     {1, false, 0, 4, 0},
                     {1, false, 0, 5, 0},
                     {1, true, 0, 6, 2, true},
                     {1, false, 0, 6, 0},  // more than five: no more suggestions
                 });
}

// The score must lie below the best by no more than the percentage. For a best of 40, ten percent
// is 4, so 36 to 39 qualify, while 35 is too far away and 40 is no longer below. For a best of 20
// the margin is 2 and 18 is the lowest score that qualifies.
TEST_F(ScoreTest, SecondChanceNeedsAScoreCloseBelowABigEnoughBest) {
  struct Case {
    int best;
    int current;
    bool expected;
  };
  // minContinueScore 20, continuePercent 10.
  const Case table[] = {
      {40, 35, false}, {40, 36, true}, {40, 39, true},  {40, 40, false},
      {40, 41, false}, {20, 18, true}, {20, 17, false}, {19, 18, false},  // best below minContinueScore
      {0, 0, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(::testing::Message() << "best " << c.best << " score " << c.current);
    score->highscore = c.best;
    score->ResetScore();
    if (c.current > 0) score->AddScore(c.current);
    EXPECT_EQ(score->CheckSecondChancePercentToHighScore(), c.expected);
  }
  // With best 0 even a minContinueScore of 0 offers nothing.
  score->minContinueScore = 0;
  score->highscore = 0;
  score->ResetScore();
  EXPECT_FALSE(score->CheckSecondChancePercentToHighScore());
}

TEST_F(ScoreTest, SecondChanceComparesWithTheBestOfTheModeAndDifficulty) {
  score->highscore = 0;
  score->targetModeHardHighscore = 40;
  // The score of 38 stays the same for both queries. It finds no best in normal Blast mode, but
  // lies within 4 of the 40 held for hard Target mode.
  score->AddScore(38);
  EXPECT_FALSE(score->CheckSecondChancePercentToHighScore());
  GameMode::curGameMode = Modes::TargetMode;
  settings->hardModeOn = true;
  EXPECT_TRUE(score->CheckSecondChancePercentToHighScore());
  // The label is filled from the same choice of best, and the hard tag follows the difficulty.
  score->UpdateHighscoreTxt();
  EXPECT_EQ(score->highscoreTxt->text(), "40");
  EXPECT_TRUE(hardTxt->activeSelf());
}

TEST_F(ScoreTest, HardModeTextAnimationsStartNineFramesApart) {
  std::vector<Animation*> anims;
  for (int i = 0; i < 3; ++i) {
    Animation& a = scene.CreateGameObject("HardTxt" + std::to_string(i)).AddComponent<Animation>();
    a.playAutomatically = false;
    a.AddClip(flow_test::HoldClip("Pop", 1.0f));
    anims.push_back(&a);
  }
  score->hardModeTxtAnims = anims;
  // The first animation starts inside StartSequence, before any frame has run. Each later one
  // waits 0.15 s, which is 9 frames, so 8 frames are still too few.
  SequenceHandle h = score->StartSequence(score->PlayHardModeTxtAnims());
  EXPECT_TRUE(anims[0]->isPlaying());
  EXPECT_FALSE(anims[1]->isPlaying());
  scene.Frames(8);
  EXPECT_FALSE(anims[1]->isPlaying());
  scene.Frame();  // 0.15 s
  EXPECT_TRUE(anims[1]->isPlaying());
  EXPECT_FALSE(anims[2]->isPlaying());
  scene.Frames(9);
  EXPECT_TRUE(anims[2]->isPlaying());
  // Nothing is waited for after the last animation: the sequence ends in the frame that starts it,
  // while the clips play on.
  EXPECT_FALSE(score->IsSequenceRunning(h));

  score->hardModeTxtAnims.clear();
  // With an empty list there is no wait at all, and the sequence is over when StartSequence
  // returns.
  EXPECT_FALSE(score->IsSequenceRunning(score->StartSequence(score->PlayHardModeTxtAnims())));
}

TEST_F(ScoreTest, AcceptingHardModeRestartsTheScoreAndLetsTheBallGoOn) {
  GameObject& easyNet = scene.CreateGameObject("EasyNet");
  gm->easyNet = &easyNet;
  GameObject& ballObj = scene.CreateGameObject("Ball");
  Rigidbody2D& body = ballObj.AddComponent<Rigidbody2D>();
  BallController& ball = ballObj.AddComponent<BallController>();
  // The ball is held completely, with physics, movement and shooting off, so that each of the
  // three checks below can only pass if accepting releases it.
  body.SetSimulated(false);
  ball.canMove = ball.canShoot = false;
  score->AddScore(3);

  score->OnAgreeBtnClick();
  EXPECT_FALSE(easyNet.activeSelf());
  EXPECT_EQ(score->CurrentScore(), 0);
  EXPECT_EQ(score->scoreTxt->text, "00");
  EXPECT_TRUE(settings->hardModeOn);
  // The choice is written to the save as 1 as well as to the settings object, so it outlasts the
  // session.
  EXPECT_EQ(save->hardModeOn(), 1);
  EXPECT_TRUE(body.simulated());
  EXPECT_TRUE(ball.canMove);
  EXPECT_TRUE(ball.canShoot);
  // The handler must also be found by its name as text. A rename has to keep the registered name
  // and the callers that use it in step.
  EXPECT_TRUE(score->HasMethod("OnAgreeBtnClick"));
}

}  // namespace
