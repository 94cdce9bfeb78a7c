// The settings screen: the five toggles, their saved values, the sound, the layout without
// haptics and the language button.
#include "progression/settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "progression/audio_check.h"
#include "progression/settings_btn.h"
#include "progression/user_save_data.h"
#include "tests/support/play_field.h"

namespace {

using test_support::RecordingHaptics;

// Knob positions relative to the toggle's own object: 40 units right for on, 40 left for off. The
// checks compare localPosition, so moving a whole toggle doesn't affect them.
const Vector3 kOn{40, 0, 0};
const Vector3 kOff{-40, 0, 0};
// The clips last 15 / 60 = 0.25 s, which is 15 frames at the scene's 60 frames a second.
constexpr int kSwitchFrames = 15;  // length of the test's switch clips

class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() { PlayerPrefs::Install(&store); }
  // The preference store, the haptics device and the game state are global and outlive the
  // fixture. Without this reset the next test would start with them, and tests that count on a
  // device without haptics would depend on the order of the run.
  ~SettingsTest() override {
    PlayerPrefs::Install(nullptr);
    Haptics::Install(nullptr);
    GameState::curGameState = GameState::States::Main;
  }

  // The settings screen: toggles from top to bottom language, sound, music, hard mode,
  // haptics, timer mode, 200 units apart. Then the first frame.
  void Build() {
    // Every reference the screen uses is set before the single frame at the end, because that
    // frame is when the screen reads the save data and places its knobs. Stored values or a
    // haptics device that should count at start must be in place before Build is called.
    scene.AddSystem(&audio);
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    GameObject& manager = scene.CreateGameObject("Settings");
    settings = &manager.AddComponent<Settings>();
    settings->onPosition = kOn;
    settings->offPosition = kOff;
    // The language entry opens a menu instead of switching, so it gets no animation.
    settings->languageBtnTransform = &Toggle("Language", 600, nullptr);
    settings->soundBtnTransform = &Toggle("Sound", 400, &settings->soundBtnAnim);
    settings->musicBtnTransform = &Toggle("Music", 200, &settings->musicBtnAnim);
    settings->hardModeBtnTransform = &Toggle("HardMode", 0, &settings->hardModeBtnAnim);
    settings->shakeBtnTransform = &Toggle("Haptics", -200, &settings->shakeBtnAnim);
    settings->timerModeBtnTransform = &Toggle("TimerMode", -400, &settings->timerModeBtnAnim);

    GameObject& sfx = scene.CreateGameObject("Sfx");
    sfxSource = &sfx.AddComponent<AudioSource>();
    sfxSource->playOnAwake = false;
    // The screen is handed only the AudioCheck, while the tests look at the AudioSource on the
    // same object. A mute seen there has therefore passed through the check.
    settings->audioSources.push_back(&sfx.AddComponent<AudioCheck>());
    GameObject& ui = scene.CreateGameObject("UiSound");
    settings->source = clickSource = &ui.AddComponent<AudioSource>();
    // With no automatic start, a playing clickSource can only mean that a press made the click.
    clickSource->playOnAwake = false;
    settings->click = &clickClip;
    GameObject& music = scene.CreateGameObject("Music");
    settings->musicSource = musicSource = &music.AddComponent<AudioSource>();
    // Unlike the other two sources, this one keeps its automatic start, so music is already
    // playing after the first frame. Looping keeps the clip's end from looking like a stop made by
    // the screen.
    musicSource->clip = &musicClip;
    musicSource->loop = true;
    scene.Frame();
  }

  // Builds a toggle as two objects: the whole, placed at (540, 960 + y) with the animation on it,
  // and a knob as its child. The knob's transform is returned, since that is what Settings holds;
  // Sound with y = 400 has its whole at (540, 1360). A null anim leaves the animation out.
  Transform& Toggle(const char* name, float y, Animation** anim) {
    GameObject& whole = scene.CreateGameObject(name);
    whole.transform().localPosition = {540, 960 + y};
    if (anim) {
      Animation& a = whole.AddComponent<Animation>();
      a.playAutomatically = false;
      for (const char* clip : {"SettingsOn", "SettingsOff"})
        a.AddClip(AnimationClip(clip)).SetLength(kSwitchFrames / 60.0f);
      *anim = &a;
    }
    GameObject& knob = scene.CreateGameObject(std::string(name) + "Knob", &whole);
    return knob.transform();
  }
  static Vector3 Whole(Transform* knob) { return knob->parent()->position(); }
  // Runs 16 frames, one more than the clips last, so that the switch is certainly over and the
  // toggle accepts a press again.
  void FinishSwitches() { scene.Frames(kSwitchFrames + 1); }

  LogCapture log;
  MemoryPreferenceStore store;
  Scene scene;
  AudioSystem audio{AudioSystem::Backend::Null};
  // Far shorter than the music clip, so the tests check for the click right after a press, before
  // another frame runs.
  AudioClip clickClip{"click", std::vector<float>(441, 0.1f)};
  AudioClip musicClip{"music", std::vector<float>(44100, 0.1f)};
  UserSaveData* save = nullptr;
  Settings* settings = nullptr;
  AudioSource* sfxSource = nullptr;
  AudioSource* clickSource = nullptr;
  AudioSource* musicSource = nullptr;
};

TEST_F(SettingsTest, AFreshProfileHasSoundMusicAndHapticsOnAndBothModesOff) {
  Build();
  EXPECT_EQ(Settings::instance, settings);
  EXPECT_FALSE(settings->soundFxMuted);
  EXPECT_FALSE(settings->musicMuted);
  EXPECT_FALSE(settings->hapticOff);
  EXPECT_FALSE(settings->hardModeOn);
  EXPECT_FALSE(settings->timerModeOn);
  EXPECT_TRUE(log.Contains("Update Settings SaveData"));
  // The screen registers itself once; a second registration would make it handle each profile
  // change twice.
  EXPECT_EQ(save->responderCount(), 1);
  EXPECT_TRUE(ApproxEqual(settings->soundBtnTransform->localPosition, kOn));
  EXPECT_TRUE(ApproxEqual(settings->musicBtnTransform->localPosition, kOn));
  // The haptics knob is placed even though no haptics device is installed here and its toggle is
  // hidden.
  EXPECT_TRUE(ApproxEqual(settings->shakeBtnTransform->localPosition, kOn));
  EXPECT_TRUE(ApproxEqual(settings->hardModeBtnTransform->localPosition, kOff));
  EXPECT_TRUE(ApproxEqual(settings->timerModeBtnTransform->localPosition, kOff));
  EXPECT_FALSE(sfxSource->mute);
  EXPECT_EQ(settings->Language(), Settings::kEnglishLanguage);
}

TEST_F(SettingsTest, StoredValuesAreReadAsOnOrOffOnAProfileChange) {
  struct Case {
    const char* key;
    int stored;
    bool Settings::*flag;
    bool expected;
  };
  // Sound and music count as on only for exactly 1, so 0, 2 and 7 all mute. The other three set
  // their flag for any nonzero value tested, and for haptics that flag means off.
  const Case cases[] = {
      {"sfxKey", 1, &Settings::soundFxMuted, false},      {"sfxKey", 2, &Settings::soundFxMuted, true},
      {"sfxKey", 0, &Settings::soundFxMuted, true},       {"musicKey", 0, &Settings::musicMuted, true},
      {"musicKey", 7, &Settings::musicMuted, true},       {"hapticOnKey", 2, &Settings::hapticOff, true},
      {"hapticOnKey", 0, &Settings::hapticOff, false},    {"hardModeOnKey", 3, &Settings::hardModeOn, true},
      {"hardModeOnKey", 0, &Settings::hardModeOn, false}, {"timerModeKey", 1, &Settings::timerModeOn, true},
  };
  Build();
  int profile = 0;
  for (const Case& c : cases) {
    // Each case gets its own profile, p1 to p10, so that no earlier value carries over. The value
    // is stored first, because SetPlayerID makes the screen read it at once.
    const std::string id = Str("p", ++profile);
    store.SetInt(Str(id, " . ", c.key), c.stored);
    save->SetPlayerID(id);
    EXPECT_EQ(settings->*c.flag, c.expected) << c.key << " = " << c.stored;
  }
}

TEST_F(SettingsTest, KnobsAndSoundFollowTheProfile) {
  Build();
  store.SetInt("p1 . sfxKey", 0);
  // Despite the key's name, 1 turns haptics off, so this knob is expected at kOff while the two
  // modes with a stored 1 go to kOn.
  store.SetInt("p1 . hapticOnKey", 1);
  store.SetInt("p1 . hardModeOnKey", 1);
  store.SetInt("p1 . timerModeKey", 1);
  save->SetPlayerID("p1");
  EXPECT_TRUE(ApproxEqual(settings->soundBtnTransform->localPosition, kOff));
  // No musicKey is stored for p1, so its default of 1 leaves music on.
  EXPECT_TRUE(ApproxEqual(settings->musicBtnTransform->localPosition, kOn));
  EXPECT_TRUE(ApproxEqual(settings->shakeBtnTransform->localPosition, kOff));
  EXPECT_TRUE(ApproxEqual(settings->hardModeBtnTransform->localPosition, kOn));
  EXPECT_TRUE(ApproxEqual(settings->timerModeBtnTransform->localPosition, kOn));
  EXPECT_TRUE(sfxSource->mute);
}

TEST_F(SettingsTest, MusicIsLeftAloneAtStartButAppliedOnAProfileChange) {
  store.SetInt(" . musicKey", 0);  // the profile before the first sign-in has music off
  Build();
  // The first frame reads the flag but doesn't touch the music source, so the flag says muted
  // while the music still plays.
  EXPECT_TRUE(settings->musicMuted);
  EXPECT_TRUE(musicSource->isPlaying()) << "at start the music stays as the scene starts it";
  EXPECT_FALSE(musicSource->mute);

  // The id is unchanged, yet setting it still notifies the screen, and this time the music setting
  // reaches the source.
  save->SetPlayerID("");
  EXPECT_TRUE(musicSource->mute);
  EXPECT_FALSE(musicSource->isPlaying());

  save->SetPlayerID("p1");  // music on by default
  EXPECT_FALSE(musicSource->mute);
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(SettingsTest, EachToggleFlipsSavesAnimatesAndIgnoresPressesDuringItsSwitch) {
  struct Case {
    const char* name;
    void (Settings::*press)();
    bool Settings::*flag;
    int (UserSaveData::*saved)();
    // The saved number that goes with a set flag. It is 0 for sound and music, whose flags mean
    // muted while their saved values mean on; for the other three, flag and saved value agree.
    int savedWhenFlagSet;
    bool flagMeansOn;  // the toggle shows "on" while the flag is set
    Animation* Settings::*anim;
  };
  const Case cases[] = {
      {"sound", &Settings::OnSoundFxBtnClick, &Settings::soundFxMuted, &UserSaveData::sfxOn, 0, false,
       &Settings::soundBtnAnim},
      {"music", &Settings::OnMusicBtnClick, &Settings::musicMuted, &UserSaveData::musicOn, 0, false,
       &Settings::musicBtnAnim},
      {"haptics", &Settings::OnHapticBtnClick, &Settings::hapticOff, &UserSaveData::hapticOn, 1, false,
       &Settings::shakeBtnAnim},
      {"hard mode", &Settings::OnHardModeBtnClick, &Settings::hardModeOn, &UserSaveData::hardModeOn, 1, true,
       &Settings::hardModeBtnAnim},
      {"timer mode", &Settings::OnTimerModeBtnClick, &Settings::timerModeOn, &UserSaveData::timerMode, 1, true,
       &Settings::timerModeBtnAnim},
  };
  RecordingHaptics haptics;  // a device with haptics, so that the haptics toggle is shown
  Haptics::Install(&haptics);
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Animation& anim = *(settings->*c.anim);
    const bool before = settings->*c.flag;
    for (int press = 0; press < 2; ++press) {
      // The first press must flip the flag and the second must bring it back, so both directions
      // are covered whatever the default is.
      const bool flag = press == 0 ? !before : before;
      std::invoke(c.press, settings);
      // If this press were not ignored, it would undo the first one and the flag check below would
      // fail.
      std::invoke(c.press, settings);  // during the switch: lost
      EXPECT_EQ(settings->*c.flag, flag);
      EXPECT_EQ(std::invoke(c.saved, save), flag ? c.savedWhenFlagSet : 1 - c.savedWhenFlagSet);
      // For the first sound press flag is true and flagMeansOn is false; they differ, so
      // SettingsOff must play. On the second press both are false and SettingsOn must play.
      EXPECT_TRUE(anim.IsPlaying(flag == c.flagMeansOn ? "SettingsOn" : "SettingsOff"));
      EXPECT_TRUE(clickSource->isPlaying());
      FinishSwitches();
    }
  }
}

TEST_F(SettingsTest, SoundAndMusicTogglesReachTheirSources) {
  Build();
  settings->OnSoundFxBtnClick();
  EXPECT_TRUE(sfxSource->mute);
  // Accepted although the sound toggle is still switching: a switch blocks only its own toggle.
  settings->OnMusicBtnClick();
  EXPECT_TRUE(musicSource->mute);
  EXPECT_FALSE(musicSource->isPlaying());
  FinishSwitches();
  settings->OnSoundFxBtnClick();
  EXPECT_FALSE(sfxSource->mute);
  settings->OnMusicBtnClick();
  EXPECT_FALSE(musicSource->mute);
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(SettingsTest, SettingsButtonsElsewhereForwardToTheScreen) {
  Build();
  // The button is given no reference to the screen and no frame runs, so it has to find the screen
  // by itself when pressed. One press goes by method name, the other by a direct call.
  SettingsBtn& btn = scene.CreateGameObject("HomeSound").AddComponent<SettingsBtn>();
  EXPECT_TRUE(btn.CallMethod("OnSoundFxBtnClick"));
  EXPECT_TRUE(settings->soundFxMuted);
  btn.OnMusicBtnClick();
  EXPECT_TRUE(settings->musicMuted);
}

// Flips, saves and applies the music setting like the toggle does, but without the knob animation
// or the click.
TEST_F(SettingsTest, ChangeMusicMuteSwitchesMusicQuietly) {
  Build();
  settings->ChangeMusicMute();
  EXPECT_TRUE(settings->musicMuted);
  EXPECT_EQ(save->musicOn(), 0);
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_FALSE(settings->musicBtnAnim->isPlaying());
  EXPECT_FALSE(clickSource->isPlaying());
}

TEST_F(SettingsTest, HapticTapsOnlyWhileHapticsAreOn) {
  RecordingHaptics haptics;
  Haptics::Install(&haptics);
  Build();
  settings->OnSoundFxBtnClick();
  EXPECT_EQ(haptics.taps, 1);
  // No tap comes from the press that turns haptics off, because the flag is flipped before the tap
  // is decided. For the same reason the press that turns them on again does tap.
  settings->OnHapticBtnClick();  // off
  EXPECT_TRUE(settings->hapticOff);
  EXPECT_EQ(haptics.taps, 1);
  FinishSwitches();
  settings->OnTimerModeBtnClick();
  EXPECT_EQ(haptics.taps, 1);
  settings->OnHapticBtnClick();  // on again: felt at once
  EXPECT_EQ(haptics.taps, 2);
}

TEST_F(SettingsTest, HardModeCountsEachSwitchAndAnyPressDropsThePendingSuggestion) {
  Build();
  save->SetHardMessageNeedsShown(1);
  settings->OnHardModeBtnClick();
  EXPECT_EQ(save->hardMessageNeedsShown(), 0);
  // The suggestion is set again to show that it is cleared before the running switch is checked.
  // That lost press changes neither the mode nor the counters, which end at one each.
  save->SetHardMessageNeedsShown(2);
  settings->OnHardModeBtnClick();  // lost in the switch, but the suggestion goes
  EXPECT_EQ(save->hardMessageNeedsShown(), 0);
  EXPECT_TRUE(settings->hardModeOn);
  FinishSwitches();
  settings->OnHardModeBtnClick();
  EXPECT_FALSE(settings->hardModeOn);
  EXPECT_EQ(save->hardModeToggledOn(), 1);
  EXPECT_EQ(save->hardModeToggledOff(), 1);
}

TEST_F(SettingsTest, EnableHardModeSwitchesItOnWithoutCounting) {
  Build();
  save->SetHardMessageNeedsShown(2);
  // Turns the mode on with its animation and saves it, but leaves the toggle counter and the
  // pending suggestion alone, unlike a press.
  settings->EnableHardMode();
  EXPECT_TRUE(settings->hardModeOn);
  EXPECT_EQ(save->hardModeOn(), 1);
  EXPECT_TRUE(settings->hardModeBtnAnim->IsPlaying("SettingsOn"));
  EXPECT_EQ(save->hardModeToggledOn(), 0);
  EXPECT_EQ(save->hardMessageNeedsShown(), 2);
}

TEST_F(SettingsTest, WithoutHapticsTheToggleIsHiddenAndTheOthersMoveUp) {
  Build();                          // the desktop has no haptics
  const Vector3 shift{0, -200, 0};  // from the haptics toggle to the timer-mode toggle
  // The parent is hidden, not just the knob, so the whole toggle disappears.
  EXPECT_FALSE(settings->shakeBtnTransform->parent()->gameObject().activeSelf());
  EXPECT_TRUE(ApproxEqual(Whole(settings->soundBtnTransform), Vector3(540, 1360) + shift));
  EXPECT_TRUE(ApproxEqual(Whole(settings->musicBtnTransform), Vector3(540, 1160) + shift));
  // Hard mode goes from 960 to 760, the place of the hidden haptics toggle. Those above follow by
  // the same 200, and timer mode stays at 560, so the spacing remains even.
  EXPECT_TRUE(ApproxEqual(Whole(settings->hardModeBtnTransform), Vector3(540, 960) + shift));
  EXPECT_TRUE(ApproxEqual(Whole(settings->languageBtnTransform), Vector3(540, 1560) + shift));
  EXPECT_TRUE(ApproxEqual(Whole(settings->timerModeBtnTransform), Vector3(540, 560)));
  EXPECT_TRUE(ApproxEqual(Whole(settings->shakeBtnTransform), Vector3(540, 760)));
}

TEST_F(SettingsTest, WithHapticsTheLayoutStays) {
  RecordingHaptics haptics;
  Haptics::Install(&haptics);
  Build();
  EXPECT_TRUE(settings->shakeBtnTransform->parent()->gameObject().activeSelf());
  EXPECT_TRUE(ApproxEqual(Whole(settings->soundBtnTransform), Vector3(540, 1360)));
  EXPECT_TRUE(ApproxEqual(Whole(settings->languageBtnTransform), Vector3(540, 1560)));
}

TEST_F(SettingsTest, LanguageIsTheSavedOneOrEnglish) {
  Build();
  // A new profile has 0 saved as its language, which the screen turns into 7, the English index.
  EXPECT_EQ(settings->Language(), 7);
  save->SetLanguage(29);
  // The new value shows without a profile change or a frame, so Language() reads the save data on
  // each call.
  EXPECT_EQ(settings->Language(), 29);
}

TEST_F(SettingsTest, TheLanguageButtonOpensTheLanguageMenuOnlyWhileTheScreenTakesInput) {
  Build();
  GameObject& gmObj = scene.CreateGameObject("GameManager");
  GameManager& gm = gmObj.AddComponent<GameManager>();
  GameObject& screen = scene.CreateGameObject("SettingsScreen");
  gm.settingsRaycaster = &screen.AddComponent<GraphicRaycaster>();
  scene.Frame();
  // Set after the frame that starts the GameManager, so nothing done in that frame can replace it.
  GameState::curGameState = GameState::States::Settings;

  gm.settingsRaycaster->SetEnabled(false);
  settings->OnLanguagesMenuBtnClick();
  // 60 frames are 1 s, longer than the 0.9 s delay, so an accepted press would have changed the
  // state by now.
  scene.Frames(60);
  EXPECT_EQ(GameState::curGameState, GameState::States::Settings);

  gm.settingsRaycaster->SetEnabled(true);
  settings->OnLanguagesMenuBtnClick();
  // The delay of 0.9 s is 54 frames at 60 a second, so after 53 the state must still be unchanged.
  scene.Frames(53);
  EXPECT_EQ(GameState::curGameState, GameState::States::Settings);
  scene.Frame();  // 0.9 s
  EXPECT_EQ(GameState::curGameState, GameState::States::Languages);
}

}  // namespace
