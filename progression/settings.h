// The settings screen and the five flags the rest of the game reads from Settings::instance.
// The flags are saved per profile (UserSaveData); each toggle slides its knob with its
// "SettingsOn" / "SettingsOff" clip, and a press while that clip plays is ignored.
//
// Scene contract: Settings sits on an object that is active from the start (gameplay reads its
// flags on every screen), created after UserSaveData. Before its first frame it lays the screen
// out (without haptics on the device, the haptics toggle is hidden and the sound, music and
// hard-mode toggles and the language button shift by the step from the haptics toggle to the
// timer-mode toggle), registers as a responder and loads the flags.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/save_data_changed.h"

class Animation;
class AudioCheck;
class AudioClip;
class AudioSource;
class Canvas;
class LanguageButton;
class Transform;

class Settings : public Component, public SaveDataChanged {
 public:
  static inline Settings* instance = nullptr;
  // The saved language value when the profile has none (Language.LanguageType English).
  static constexpr int kEnglishLanguage = 7;

  // Scene: the toggles' switch animations (clips "SettingsOn" and "SettingsOff").
  Animation* shakeBtnAnim = nullptr;
  Animation* soundBtnAnim = nullptr;
  Animation* musicBtnAnim = nullptr;
  Animation* hardModeBtnAnim = nullptr;
  Animation* timerModeBtnAnim = nullptr;
  // Scene: each toggle's knob; the knob's parent is the whole toggle.
  Transform* shakeBtnTransform = nullptr;
  Transform* soundBtnTransform = nullptr;
  Transform* musicBtnTransform = nullptr;
  Transform* hardModeBtnTransform = nullptr;
  Transform* timerModeBtnTransform = nullptr;
  // Scene: a child of the language button; its parent is the whole button.
  Transform* languageBtnTransform = nullptr;

  bool soundFxMuted = false;
  bool musicMuted = false;
  bool hapticOff = false;
  bool hardModeOn = false;
  bool timerModeOn = false;

  Canvas* languageCanvas = nullptr;             // scene: the language menu
  std::vector<LanguageButton*> languageButtons;  // collected at creation
  Vector3 onPosition;                            // scene: knob local position when on
  Vector3 offPosition;                           // scene: knob local position when off
  AudioSource* source = nullptr;                 // scene: plays the click
  const AudioClip* click = nullptr;              // scene
  AudioSource* musicSource = nullptr;            // scene: the music
  std::vector<AudioCheck*> audioSources;         // scene: sound-effect sources

  void Awake() override;
  ~Settings() override;
  void Start() override;
  void OnSaveDataChanged() override;

  // Queries, each reading the save afresh.
  bool SoundFxMuted();
  bool MusicMuted();
  // True when haptics are OFF (the value that becomes hapticOff).
  bool HapticEnabled();
  bool HardModeEnabled();
  bool TimerModeEnabled();
  // The saved Language.LanguageType value, or kEnglishLanguage when the profile has none.
  int Language();

  // Button handlers.
  void OnSoundFxBtnClick();
  void OnMusicBtnClick();
  void OnHapticBtnClick();
  void OnHardModeBtnClick();
  void OnTimerModeBtnClick();
  void OnLanguagesMenuBtnClick();

  // Toggles music like OnMusicBtnClick, without animation, click or haptic tap.
  void ChangeMusicMute();
  // Hard mode on from outside the screen: saved, knob animated; no analytics or counters.
  void EnableHardMode();
  // Logs "Update Settings SaveData", reads the flags, places the knobs, re-mutes the sound
  // effects and, unless ignoreMusic, applies the music setting.
  void InitialiseSettings(bool ignoreMusic);

 private:
  void LayOutWithoutHaptics();
  void ApplySoundFx();  // every AudioCheck re-applies its mute
  void ApplyMusic();    // musicSource muted and stopped, or unmuted and started
  void HapticTap();
  void Click();
};
