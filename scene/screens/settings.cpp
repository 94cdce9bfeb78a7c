// The settings screen and its Settings component: five toggle rows and the language
// button on a card, and the home button. Every label shows its term in the current language.
//
// Row order, top down: timer mode, haptics, sound, music, hard mode, then the language button.
// Without haptics on the device Settings hides the haptics row and shifts sound, music, hard
// mode and the language button by the step from the haptics row to the timer row, one row up,
// which closes the gap; the timer row stays where it is.
#include "flow/game_manager.h"
#include "flow/menu_buttons.h"
#include "platform/audio/audio_clip.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progression/settings.h"
#include "scene/card_fit.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {
constexpr float kFirstRowY = 440;
constexpr float kRowStep = 172;
}  // namespace

void BuildSettingsScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Settings");
  GameObject& root = *s.root;

  // The title stays clear of the gear on its right (long words shrink to fit).
  constexpr float kGearX = 395, kGearSide = 130;
  Ui::Title(root, "Title", Ui::Term{"Button/Settings"}, {0, 810}, 110, Style::kNavy,
            2 * (kGearX - kGearSide / 2 - Style::kGap));
  GameObject& gearSpot = Ui::Element(root, "GearSpot", {kGearX, 815}, {kGearSide, kGearSide}).gameObject();
  Image& gear = Ui::Picture(gearSpot, "Gear", "icon_settings", {0, 0}, {110, 110}, Style::kAccent);
  Ui::Loop(s, gear.gameObject(), {.rotate = true, .rotateSpeed = 45});

  // The card is the panel's first child, so that it can be fitted to the rows on it.
  RectTransform& panelRt = Ui::Element(root, "Panel", {0, -40}, {960, 1240});
  GameObject& panel = panelRt.gameObject();
  Image& card = Ui::Card(panel, "Card", "panel_card", {0, 0}, {960, 1240});
  Ui::Intro(s, panel);
  auto rowY = [](int i) { return kFirstRowY - kRowStep * static_cast<float>(i) + 40; };
  Ui::ToggleParts timer = Ui::MakeToggle(b, panel, "TimerMode", "Settings.TimerMode", "icon_timer", nullptr,
                                         Ui::Term{"Settings/TimerMode"}, {0, rowY(0)});
  Ui::ToggleParts haptics = Ui::MakeToggle(b, panel, "Haptics", "Settings.Haptics", "icon_haptics", nullptr,
                                           Ui::Term{"Settings/Haptics"}, {0, rowY(1)});
  Ui::ToggleParts sound = Ui::MakeToggle(b, panel, "Sound", "Settings.Sound", "icon_sound_on", "icon_sound_off",
                                         Ui::Term{"Settings/Sound"}, {0, rowY(2)});
  Ui::ToggleParts music = Ui::MakeToggle(b, panel, "Music", "Settings.Music", "icon_music_on", "icon_music_off",
                                         Ui::Term{"Settings/Music"}, {0, rowY(3)});
  Ui::ToggleParts hard = Ui::MakeToggle(b, panel, "HardMode", "Settings.HardMode", "icon_hard_mode", nullptr,
                                        Ui::Term{"Settings/HardMode"}, {0, rowY(4)});
  Ui::ButtonParts language = Ui::MakeButton(b, panel, "LanguageBtn", "Settings.Languages", Ui::Look::SecondaryWhite,
                                            "icon_language", Ui::Term{"Settings/Languages"}, {0, rowY(5) - 20});

  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Settings.Home", Ui::Look::RoundWhite, "icon_home", "", {0, -800});
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::Intro(s, *home.obj);

  Settings& settings = root.AddComponentWith<Settings>([&](Settings& st) {
    st.shakeBtnAnim = haptics.anim;
    st.soundBtnAnim = sound.anim;
    st.musicBtnAnim = music.anim;
    st.hardModeBtnAnim = hard.anim;
    st.timerModeBtnAnim = timer.anim;
    st.shakeBtnTransform = haptics.knob;
    st.soundBtnTransform = sound.knob;
    st.musicBtnTransform = music.knob;
    st.hardModeBtnTransform = hard.knob;
    st.timerModeBtnTransform = timer.knob;
    st.languageBtnTransform = &language.face->transform();  // its parent is the whole button
    st.languageCanvas = b.languageCanvas;
    st.onPosition = Tuning::kKnobOn;
    st.offPosition = Tuning::kKnobOff;
    st.source = b.menuSource;
    st.click = AudioClip::Get("pop");
    st.musicSource = b.musicSource;
    st.audioSources = b.sfx;
  });
  Settings* st = &settings;
  sound.button->AddListener([st] { st->OnSoundFxBtnClick(); });
  music.button->AddListener([st] { st->OnMusicBtnClick(); });
  haptics.button->AddListener([st] { st->OnHapticBtnClick(); });
  hard.button->AddListener([st] { st->OnHardModeBtnClick(); });
  timer.button->AddListener([st] { st->OnTimerModeBtnClick(); });
  language.button->AddListener([st] { st->OnLanguagesMenuBtnClick(); });
  // After Settings, which may hide the haptics row before the first frame.
  root.AddComponentWith<CardFit>([&](CardFit& fit) {
    fit.card = card.GetComponent<RectTransform>();
    fit.panel = &panelRt;
    fit.margin = 56;
    fit.below = {home.rect};
    fit.gap = 70;
  });
  b.settings = s;
}
