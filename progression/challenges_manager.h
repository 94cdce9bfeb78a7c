// The player's one challenge: a number of games, perfect shots, baskets or power-ups, with the
// progress towards it. A profile's first challenge is challenges[0] with its first goal; every
// later one is drawn at random from the others, with a random goal of its own. The gameplay
// reports progress (AddProgress, only when curChallengeType matches); the game-start banner shows
// the challenge; a completed challenge is celebrated on the restart screen, where its reward
// (challengeReward coins) is counted into the reward bar, and the next challenge is drawn.
//
// Scene contract: created after UserSaveData, with its challenges set before it wakes
// (GameObject::AddComponentWith), since it loads or chooses the challenge at creation. The list
// holds challenge 0 and at least one more. Saved per profile: challengeType (the index),
// challengeProgress, challengeGoal and firstChallenge.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioClip;
class AudioSource;
class Text;

enum class ChallengeTypes { Games = 0, PerfectShots = 1, Buckets = 2, PowerUps = 3 };

// One challenge (values from the scene).
struct Challenge {
  ChallengeTypes challengeType = ChallengeTypes::Games;  // what counts as progress
  std::vector<int> goals;   // the possible goals; one is drawn when the challenge is chosen
  std::string description;  // localization term of the text ("Challenge/Buckets"); the goal is "NUM"
  std::string type;         // a label of the kind, for the scene's readers
};

class ChallengesManager : public Component, public SaveDataChanged {
 public:
  static inline ChallengesManager* instance = nullptr;

  int challengeReward;        // scene: coins a completed challenge pays
  int challengeGoal = 0;      // goal of the current challenge; 0 = none chosen
  int challengeProgress = 0;  // 0 .. challengeGoal
  int curChallengeIndex = 0;  // index in challenges
  ChallengeTypes curChallengeType = ChallengeTypes::Games;
  Text* challengeTxt = nullptr;             // scene: the game-start banner's text (with Localize
                                            // and LocalizationParams on its object)
  Text* progressTxt = nullptr;              // scene: its progress number
  Text* completeChallengeTxt = nullptr;     // scene: the completion banner's text
  Text* completeProgressTxt = nullptr;      // scene: its number (the goal), hidden for the check
  Text* tryHardTxt = nullptr;               // scene: the hard-mode banner's text
  Animation* bannerAnim = nullptr;          // scene: clips "ChallengeBannerIn" / "ChallengeBannerOut"
  Animation* completeBannerAnim = nullptr;  // scene: the same clips
  Animation* tryHardBannerAnim = nullptr;   // scene: the same clips
  GameObject* check = nullptr;              // scene: check mark of a completed challenge
  AudioSource* source = nullptr;            // scene
  const AudioClip* rewardClip = nullptr;    // scene: the completion sound
  std::vector<Challenge> challenges;        // scene: element 0 is the first challenge
  bool isFirstChallenge = true;             // the profile has not completed its first challenge

  void Awake() override;
  ~ChallengesManager() override;
  void Start() override;
  void OnDisable() override;          // a stopped celebration is over
  void OnApplicationQuit() override;  // saves the challenge again
  void OnSaveDataChanged() override;  // UpdateChallengeForUserChange, then the save reloaded

  // One step towards the goal (never past it), saved.
  void AddProgress();
  // Saves the index (as challengeType), the progress and the goal, in this order.
  void SaveChallenge();
  // True when a chosen challenge's progress has reached its goal; the first time this holds for
  // the profile's first challenge, firstChallenge = 1 is saved.
  bool ChallengeComplete();
  void GetFirstChallenge();
  // Any challenge but 0 (the same may come twice in a row), with one of its goals; saved.
  void GetNextChallenge();
  // Loads the profile's challenge, or chooses the first or a next one when none is saved.
  void UpdateChallengeForUserChange();
  // The banner's text (the description's term, its parameter "NUM" = the goal; a label without
  // a localizer gets the translated text) and the progress number.
  void UpdateChallengeText();
  // The hard-mode banner's text in the current language: "HardMessageTurnOn" when on, else
  // "HardMessageTurnOff".
  void UpdateTryHardModeText(bool on);
  void PlayRewardClip();

  // Timed sequences, started by name on this component.
  Sequence EnableBanner();         // game start: 0.35 s, in, 2.75 s, out
  Sequence EnableTryHardBanner();  // 0.45 s, in, 3.25 s, out
  // The completion banner with its check and sound; the reward coins counted into the bar;
  // then the next challenge. About 2.55 s.
  Sequence ChallengeRewardSequence();

  // ChallengeRewardSequence is under way.
  bool IsCelebrating() const { return celebrating_; }

  // The text of a term in the current language, with "NUM" filled in.
  static std::string TermText(const std::string& term, int num);

 private:
  bool ListUsable() const;
  void LoadChallenge();
  void SetCurrent(int index, int goal, int progress);

  bool chosen_ = false;  // the choosing steps have run for the current profile
  bool celebrating_ = false;
};
