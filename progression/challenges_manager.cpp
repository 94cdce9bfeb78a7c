/*
 * Runs one challenge at a time, held as an index into the list, a goal and a progress count, and
 * mirrored in UserSaveData. The save decides whether the first challenge, a random one or the
 * stored one becomes current. AddProgress counts towards the goal, ChallengeComplete tests it, and
 * ChallengeRewardSequence shows the result, pays the reward and draws the next challenge. When the
 * saved data changes, the choice is made again from the new data.
 */
#include "progression/challenges_manager.h"

#include <algorithm>
#include <string>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"
#include "progression/analytics_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"

namespace {

UserSaveData* Save() { return UserSaveData::userSaveData; }

void PlayClip(Animation* anim, const char* clip) {
  if (anim) anim->Play(clip);
}

void SetTextActive(Text* text, bool on) {
  if (text) text->gameObject().SetActive(on);
}

}  // namespace

std::string ChallengesManager::TermText(const std::string& term, int num) {
  const std::string text = LocalizationManager::GetTranslation(term);
  return LocalizationManager::ApplyParameters(text, {{"NUM", std::to_string(num)}});
}

void ChallengesManager::Awake() {
  instance = this;
  // The banner methods are coroutines, so their bindings hand them to StartSequence; the reward
  // clip is a plain call.
  BindMethod("EnableBanner", [this] { StartSequence(EnableBanner(), "EnableBanner"); });
  BindMethod("EnableTryHardBanner", [this] { StartSequence(EnableTryHardBanner(), "EnableTryHardBanner"); });
  BindMethod("PlayRewardClip", [this] { PlayRewardClip(); });
  // The list comes with the scene's values; a scene that sets it later gets the choice in Start.
  if (!challenges.empty()) UpdateChallengeForUserChange();
}

ChallengesManager::~ChallengesManager() {
  if (instance == this) instance = nullptr;
}

void ChallengesManager::Start() {
  if (Save())
    Save()->AddResponder(this);
  else
    Log::Warning("ChallengesManager: no UserSaveData; the challenge cannot be loaded or saved");
  // chosen_ is already set if Awake made the choice or a save change arrived first.
  if (!chosen_) UpdateChallengeForUserChange();
}

// If the reward sequence is cut short, its last line never clears this flag.
void ChallengesManager::OnDisable() { celebrating_ = false; }

void ChallengesManager::OnApplicationQuit() { SaveChallenge(); }

void ChallengesManager::OnSaveDataChanged() {
  // Comes first because it refreshes isFirstChallenge and fills a save whose goal is 0;
  // LoadChallenge then reads back what is stored.
  UpdateChallengeForUserChange();
  LoadChallenge();
}

// --- choosing -----------------------------------------------------------------------------------

bool ChallengesManager::ListUsable() const {
  // GetNextChallenge draws from index 1 upwards, so two entries are the fewest that leave it
  // something to draw.
  if (challenges.size() >= 2) return true;
  Log::Warning("ChallengesManager: the challenge list needs challenge 0 and at least one more");
  return false;
}

void ChallengesManager::UpdateChallengeForUserChange() {
  chosen_ = true;
  if (!Save() || !ListUsable()) return;
  isFirstChallenge = Save()->firstChallenge() == 0;
  const int savedGoal = Save()->challengeGoal();
  // A saved goal of 0 means no challenge is stored. With goal 0, a firstChallenge flag of 0 gives
  // challenge 0 and a flag of 1 gives a random one; a goal of 10 loads the stored challenge
  // whatever the flag.
  if (savedGoal == 0 && isFirstChallenge)
    GetFirstChallenge();
  else if (savedGoal == 0)
    GetNextChallenge();
  else
    LoadChallenge();
}

void ChallengesManager::LoadChallenge() {
  if (!Save() || !ListUsable()) return;
  const int index = Save()->challengeType();
  if (index < 0 || index >= static_cast<int>(challenges.size())) {
    // Saved data from elsewhere: a fresh challenge rather than a crash.
    Log::Warning(Str("ChallengesManager: the saved challenge ", index, " is not in the list; a new one is chosen"));
    if (isFirstChallenge)
      GetFirstChallenge();
    else
      GetNextChallenge();
    return;
  }
  curChallengeIndex = index;
  curChallengeType = challenges[static_cast<size_t>(index)].challengeType;
  challengeProgress = Save()->challengeProgress();
  challengeGoal = Save()->challengeGoal();
  UpdateChallengeText();
}

// The index is not checked here, so callers must pass one inside the list. Saving at once lets a
// later load find the same challenge.
void ChallengesManager::SetCurrent(int index, int goal, int progress) {
  curChallengeIndex = index;
  curChallengeType = challenges[static_cast<size_t>(index)].challengeType;
  challengeGoal = goal;
  challengeProgress = progress;
  UpdateChallengeText();
  SaveChallenge();
}

void ChallengesManager::GetFirstChallenge() {
  if (!ListUsable()) return;
  const std::vector<int>& goals = challenges[0].goals;
  if (goals.empty()) Log::Warning("ChallengesManager: challenge 0 has no goals");
  // Takes the first listed goal rather than a random one, so every profile begins alike. An empty
  // list gives goal 0, which ChallengeComplete never counts as complete.
  SetCurrent(0, goals.empty() ? 0 : goals.front(), 0);
}

void ChallengesManager::GetNextChallenge() {
  if (!ListUsable()) return;
  // The upper bound is treated as exclusive: with 4 challenges the index is 1 to 3, and challenge
  // 0 is left to GetFirstChallenge. The current challenge is not excluded, so it can be drawn
  // again.
  const int index = Random::Range(1, static_cast<int>(challenges.size()));
  const std::vector<int>& goals = challenges[static_cast<size_t>(index)].goals;
  if (goals.empty()) Log::Warning(Str("ChallengesManager: challenge ", index, " has no goals"));
  const int goal = goals.empty() ? 0 : goals[static_cast<size_t>(Random::Range(0, static_cast<int>(goals.size())))];
  SetCurrent(index, goal, 0);
}

// --- progress -----------------------------------------------------------------------------------

void ChallengesManager::AddProgress() {
  // Progress stops at the goal: with goal 5, 4 becomes 5 and a further call leaves it at 5.
  challengeProgress = std::min(challengeProgress + 1, challengeGoal);
  SaveChallenge();
}

void ChallengesManager::SaveChallenge() {
  if (!Save()) return;
  Save()->SetChallengeType(curChallengeIndex);
  Save()->SetChallengeProgress(challengeProgress);
  Save()->SetChallengeGoal(challengeGoal);
}

bool ChallengesManager::ChallengeComplete() {
  // Goal 0 means no challenge was chosen (a list without goals): nothing to celebrate.
  if (challengeGoal <= 0 || challengeProgress < challengeGoal) return false;
  // The first completion also records that the opening challenge is done, so this test changes
  // state. Further calls still return true until a new challenge resets the progress.
  if (isFirstChallenge) {
    if (Save()) Save()->SetFirstChallenge(1);
    isFirstChallenge = false;
  }
  return true;
}

// --- texts and banners --------------------------------------------------------------------------

void ChallengesManager::UpdateChallengeText() {
  if (challengeTxt && curChallengeIndex >= 0 && curChallengeIndex < static_cast<int>(challenges.size())) {
    const std::string& term = challenges[static_cast<size_t>(curChallengeIndex)].description;
    // A label with a Localize component is given the term and the number and left to produce its
    // text. Otherwise the finished text is written directly, in the language of the moment.
    if (Localize* localize = challengeTxt->GetComponent<Localize>()) {
      localize->SetTerm(term);
      if (auto* params = challengeTxt->GetComponent<LocalizationParams>())
        params->SetParameterValue("NUM", std::to_string(challengeGoal));
    } else {
      challengeTxt->text = LocalizationManager::ApplyTextHook(TermText(term, challengeGoal));
    }
  }
  if (progressTxt) progressTxt->text = std::to_string(challengeProgress);
}

void ChallengesManager::UpdateTryHardModeText(bool on) {
  if (!tryHardTxt) return;
  const char* term = on ? "HardMessageTurnOn" : "HardMessageTurnOff";
  tryHardTxt->text = LocalizationManager::ApplyTextHook(LocalizationManager::GetTranslation(term));
}

void ChallengesManager::PlayRewardClip() {
  if (!source) return;
  // Clears any pitch an earlier sound left on the source.
  source->pitch = 1;
  source->PlayOneShot(rewardClip);
}

Sequence ChallengesManager::EnableBanner() {
  UpdateChallengeText();
  co_await Wait(0.35f);
  PlayClip(bannerAnim, "ChallengeBannerIn");
  co_await Wait(2.75f);
  PlayClip(bannerAnim, "ChallengeBannerOut");
}

Sequence ChallengesManager::EnableTryHardBanner() {
  const bool hardModeOn = Settings::instance && Settings::instance->hardModeOn;
  // The message names the change on offer, not the present state: with hard mode off, or no
  // Settings, it is "HardMessageTurnOn".
  UpdateTryHardModeText(!hardModeOn);
  co_await Wait(0.45f);
  PlayClip(tryHardBannerAnim, "ChallengeBannerIn");
  co_await Wait(3.25f);
  PlayClip(tryHardBannerAnim, "ChallengeBannerOut");
}

// Counted from the start, the banner enters at 0.55 s, the check mark, sound and reward come at
// 1.30 s, the coin count starts at 1.55 s, and the banner leaves at 2.55 s.
Sequence ChallengesManager::ChallengeRewardSequence() {
  celebrating_ = true;
  if (check) check->SetActive(false);
  // Copied while challengeTxt still describes the finished challenge; GetNextChallenge rewrites it
  // at the end.
  if (completeChallengeTxt && challengeTxt) completeChallengeTxt->text = challengeTxt->text;
  if (completeProgressTxt) completeProgressTxt->text = std::to_string(challengeGoal);
  SetTextActive(completeProgressTxt, true);
  co_await Wait(0.55f);

  PlayClip(completeBannerAnim, "ChallengeBannerIn");
  co_await Wait(0.75f);

  SetTextActive(completeProgressTxt, false);
  if (check) check->SetActive(true);
  PlayRewardClip();
  if (AnalyticsManager::instance)
    AnalyticsManager::instance->RecordAchievementCompletedEvent(curChallengeType, challengeGoal);
  // The reward joins the coins that the bar is about to count.
  if (Coins::instance && challengeReward > 0) Coins::instance->AddReward(challengeReward);
  co_await Wait(0.25f);

  if (GameReward::instance) GameReward::instance->StartRewardCount(0.4f);
  co_await Wait(1.0f);

  PlayClip(completeBannerAnim, "ChallengeBannerOut");
  // Left until after the analytics event and the texts, which need the finished challenge's type
  // and goal. It also sets progress back to 0 and saves.
  GetNextChallenge();
  celebrating_ = false;
}
