/*
 * Keeps the player's sound, music, haptics, hard-mode and timer-mode choices as plain flags for
 * the rest of the game and mirrors them in the save and on the screen's knobs. A press flips a
 * flag, saves it, plays the switch clip and applies the effect; loading goes the other way, from
 * the save to the flags, the knobs and the audio. Flags are set before anything is applied,
 * because the apply steps work from them. Without a save the toggles still work, but nothing is
 * kept.
 */
#include "progression/settings.h"

#include "blast/net_spawner.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "flow/haptic_plugin.h"
#include "language/language.h"
#include "language/language_button.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "progression/analytics_manager.h"
#include "progression/audio_check.h"
#include "progression/user_save_data.h"

namespace {

UserSaveData* Save() { return UserSaveData::userSaveData; }

// A toggle takes no press while its switch animation plays.
bool Busy(const Animation* anim) { return anim && anim->isPlaying(); }

// The argument is the state after the press, so callers flip their flag first. For the muted and
// off flags they pass the negation.
void PlaySwitch(Animation* anim, bool nowOn) {
  if (anim) anim->Play(nowOn ? "SettingsOn" : "SettingsOff");
}

void PlaceKnob(Transform* knob, Vector3 position) {
  if (knob) knob->localPosition = position;
}

// The whole toggle (or button) that a knob sits in.
Transform* Whole(Transform* knob) { return knob ? knob->parent() : nullptr; }

}  // namespace

void Settings::Awake() {
  instance = this;
  BindMethod("OnSoundFxBtnClick", [this] { OnSoundFxBtnClick(); });
  BindMethod("OnMusicBtnClick", [this] { OnMusicBtnClick(); });
  BindMethod("OnHapticBtnClick", [this] { OnHapticBtnClick(); });
  BindMethod("OnHardModeBtnClick", [this] { OnHardModeBtnClick(); });
  BindMethod("OnTimerModeBtnClick", [this] { OnTimerModeBtnClick(); });
  BindMethod("OnLanguagesMenuBtnClick", [this] { OnLanguagesMenuBtnClick(); });
  BindMethod("ChangeMusicMute", [this] { ChangeMusicMute(); });
  BindMethod("EnableHardMode", [this] { EnableHardMode(); });
}

Settings::~Settings() {
  if (instance == this) instance = nullptr;
}

void Settings::Start() {
  // The creation-time layout needs the scene's toggles, which are set after Awake.
  if (languageCanvas) languageButtons = languageCanvas->gameObject().GetComponentsInChildren<LanguageButton>(true);
  if (!HapticPlugin::IsHapticAvailable()) LayOutWithoutHaptics();
  if (Save())
    Save()->AddResponder(this);
  else
    Log::Warning("Settings: no UserSaveData; the settings cannot be loaded or saved");
  // Music is left alone on this first load; a later profile change applies it.
  InitialiseSettings(true);
}

// Closes the gap left by the hidden toggle. If the haptics toggle is at height 0 and the timer
// toggle at -100, the other four items move by -100. Whole toggles move, so the knobs' local on
// and off positions stay valid. If either reference toggle is missing, nothing is hidden or moved.
void Settings::LayOutWithoutHaptics() {
  Transform* haptic = Whole(shakeBtnTransform);
  Transform* timer = Whole(timerModeBtnTransform);
  if (!haptic || !timer) return;
  const Vector3 shift = timer->position() - haptic->position();
  haptic->gameObject().SetActive(false);
  for (Transform* knob : {soundBtnTransform, musicBtnTransform, hardModeBtnTransform, languageBtnTransform})
    if (Transform* whole = Whole(knob)) whole->SetPosition(whole->position() + shift);
}

// Exactly 1 means audible; any other saved value counts as muted. Without a save both sound and
// music are on.
bool Settings::SoundFxMuted() { return Save() ? Save()->sfxOn() != 1 : false; }
bool Settings::MusicMuted() { return Save() ? Save()->musicOn() != 1 : false; }
// The saved value is inverted: non-zero means haptics are off, and OnHapticBtnClick writes it the
// same way. Without a save haptics count as on.
bool Settings::HapticEnabled() { return Save() ? Save()->hapticOn() != 0 : false; }
bool Settings::HardModeEnabled() { return Save() ? Save()->hardModeOn() != 0 : false; }
bool Settings::TimerModeEnabled() { return Save() ? Save()->timerMode() != 0 : false; }
int Settings::Language() { return Save() && Save()->hasLanguageSet() ? Save()->language() : kEnglishLanguage; }

// The class is written with a leading :: here because the member function Language hides its name
// inside Settings. The language is switched before the flags are reloaded, and a profile without a
// stored language leaves the current one in place.
void Settings::OnSaveDataChanged() {
  if (Save() && Save()->hasLanguageSet()) {
    // A stored number outside the table names no language: the current one stays.
    const int saved = Language();
    ::Language* language = ::Language::getInstance();
    if (language && saved >= 0 && saved < ::Language::kLanguageCount)
      language->curGameLanguage = static_cast<::Language::LanguageType>(saved);
  }
  InitialiseSettings(false);
}

void Settings::InitialiseSettings(bool ignoreMusic) {
  Log::Info("Update Settings SaveData");
  // All five flags are read before the steps below, which depend on them.
  soundFxMuted = SoundFxMuted();
  musicMuted = MusicMuted();
  hapticOff = HapticEnabled();
  hardModeOn = HardModeEnabled();
  timerModeOn = TimerModeEnabled();
  // The nets took their placement area before any profile was loaded: the margins follow the
  // loaded difficulty.
  if (NetSpawner::instance) NetSpawner::instance->InitialiseBounds();

  // Knobs are put in place directly, with no switch clip, since no one pressed anything. The first
  // three flags mean muted or off, so true selects offPosition; the last two mean on.
  PlaceKnob(soundBtnTransform, soundFxMuted ? offPosition : onPosition);
  PlaceKnob(musicBtnTransform, musicMuted ? offPosition : onPosition);
  PlaceKnob(shakeBtnTransform, hapticOff ? offPosition : onPosition);
  PlaceKnob(hardModeBtnTransform, hardModeOn ? onPosition : offPosition);
  PlaceKnob(timerModeBtnTransform, timerModeOn ? onPosition : offPosition);

  ApplySoundFx();
  if (!ignoreMusic) ApplyMusic();
}

void Settings::ApplySoundFx() {
  for (AudioCheck* check : audioSources)
    if (check) check->InitialiseAudio();
}

// Music that is already playing is not started again, so loading another profile with music on
// does not restart the track.
void Settings::ApplyMusic() {
  if (!musicSource) return;
  musicSource->mute = musicMuted;
  if (musicMuted)
    musicSource->Stop();
  else if (!musicSource->isPlaying())
    musicSource->Play();
}

void Settings::HapticTap() {
  if (!hapticOff && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactLight);
}

void Settings::Click() {
  if (source) source->PlayOneShot(click, 0.5f);
}

void Settings::OnSoundFxBtnClick() {
  // A press during the clip is dropped whole, so flag, save and knob cannot drift apart.
  if (Busy(soundBtnAnim)) return;
  soundFxMuted = !soundFxMuted;
  if (Save()) Save()->SetSfxOn(soundFxMuted ? 0 : 1);
  PlaySwitch(soundBtnAnim, !soundFxMuted);
  ApplySoundFx();
  HapticTap();
  Click();
}

void Settings::OnMusicBtnClick() {
  if (Busy(musicBtnAnim)) return;
  // Flips, saves and applies the flag, so the lines after it already see the new value.
  ChangeMusicMute();
  PlaySwitch(musicBtnAnim, !musicMuted);
  Click();
  HapticTap();
}

void Settings::ChangeMusicMute() {
  musicMuted = !musicMuted;
  if (Save()) Save()->SetMusicOn(musicMuted ? 0 : 1);
  ApplyMusic();
}

void Settings::OnHapticBtnClick() {
  if (Busy(shakeBtnAnim)) return;
  hapticOff = !hapticOff;
  // Stores 1 for off, the reverse of the sound and music values, to match HapticEnabled.
  if (Save()) Save()->SetHapticOn(hapticOff ? 1 : 0);
  PlaySwitch(shakeBtnAnim, !hapticOff);
  HapticTap();  // felt only when haptics are now on
  Click();
}

void Settings::OnHardModeBtnClick() {
  // Any press, even one lost during the animation, drops a pending hard-mode suggestion.
  if (Save()) Save()->SetHardMessageNeedsShown(0);
  if (Busy(hardModeBtnAnim)) return;
  hardModeOn = !hardModeOn;
  if (Save()) {
    // The mode and its press counter are saved together. The counters follow presses of this
    // toggle; EnableHardMode leaves them alone.
    Save()->SetHardModeOn(hardModeOn ? 1 : 0);
    if (hardModeOn)
      Save()->SetHardModeToggledOn(Save()->hardModeToggledOn() + 1);
    else
      Save()->SetHardModeToggledOff(Save()->hardModeToggledOff() + 1);
  }
  PlaySwitch(hardModeBtnAnim, hardModeOn);
  if (AnalyticsManager::instance) AnalyticsManager::instance->RecordHardModeEvent(hardModeOn);
  // Must follow the change of hardModeOn, so that the bounds are worked out for the new
  // difficulty.
  if (NetSpawner::instance) NetSpawner::instance->InitialiseBounds();  // the new difficulty's net
  HapticTap();
  Click();
}

// Saves and reports the flag but does not touch a running Timer; other code picks the flag up when
// it next reads it.
void Settings::OnTimerModeBtnClick() {
  if (Busy(timerModeBtnAnim)) return;
  timerModeOn = !timerModeOn;
  if (Save()) Save()->SetTimerMode(timerModeOn ? 1 : 0);
  PlaySwitch(timerModeBtnAnim, timerModeOn);
  if (AnalyticsManager::instance) AnalyticsManager::instance->RecordTimerModeEvent(timerModeOn);
  HapticTap();
  Click();
}

void Settings::OnLanguagesMenuBtnClick() {
  GameManager* gm = GameManager::instance;
  // While the settings screen takes no touches the press is ignored, so a call arriving then
  // starts no transition.
  if (!gm || !gm->settingsRaycaster || !gm->settingsRaycaster->enabled()) return;
  // Runs on the game manager, so the transition does not depend on this component to carry it.
  gm->StartSequence(gm->GameStateTransition(GameState::States::Languages));
}

// Sets the flag instead of flipping it, so a repeated call leaves hard mode on. There is no check
// for a clip in progress: the request comes from the game and must not be lost as a press on the
// toggle would be. A pending suggestion is left for the caller to settle.
void Settings::EnableHardMode() {
  hardModeOn = true;
  if (Save()) Save()->SetHardModeOn(1);
  PlaySwitch(hardModeBtnAnim, true);
  if (NetSpawner::instance) NetSpawner::instance->InitialiseBounds();  // the hard-mode net
}
