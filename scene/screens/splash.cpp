// The splash overlay: a full-screen card with the title above the main menu at
// launch. Its clip pops the title in, asks for the profile check at once and fades the card
// out, removing it after 1.5 s. The tagline is localized; the game's name is not.
#include "flow/splash_screen.h"
#include "platform/anim/animation.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

AnimationClip SplashClip() {
  using Interp = AnimationCurve::Interpolation;
  AnimationClip c("Splash");
  c.Add("Badge", Prop::Scale, {{0, 0}, {0.08f, 0}, {0.34f, 1.08f}, {0.5f, 1}}, Interp::Smooth);
  // No tilt on the way in: SDL's software renderer draws a turned quad this large with a torn
  // second copy at its side where it crosses the view's edge.
  c.Add("Tagline", Prop::ColorA, {{0, 0}, {0.35f, 0}, {0.6f, 1}});
  c.Add("Ball", Prop::PositionY, {{0, -1200}, {0.2f, -1200}, {0.55f, -560}, {0.7f, -600}}, Interp::Smooth);
  c.Add("", Prop::GroupAlpha, {{0, 1}, {Tuning::kSplashFadeFrom, 1}, {Tuning::kSplashLength, 0}});
  c.AddEvent(Tuning::kSplashCheckAt, "VelmoraCheck");
  c.AddEvent(Tuning::kSplashLength, "RemoveSplash");
  return c;
}

}  // namespace

void BuildSplash(SceneBuild& b) {
  GameObject& splash = Ui::Stretch(*b.overlayCanvas, "Splash").gameObject();
  splash.AddComponent<CanvasGroup>();
  splash.AddComponent<GraphicRaycaster>();
  // The card takes every press until it goes.
  Image& bg = splash.AddComponent<Image>();
  bg.sprite = Sprite::Get("bg_splash");
  GameObject& badge = Ui::Picture(splash, "Badge", "title_badge", {0, 160}, {960, 420}).gameObject();
  // The game's name is its logo, the same in every language: not localized.
  Ui::Label(badge, "NameShadow", "KICKBACK", {0, 14}, {820, 170}, 150, Style::kAccentDark, Text::Face::Display);
  Ui::Label(badge, "Name", "KICKBACK", {0, 24}, {820, 170}, 150, Style::kWhite, Text::Face::Display);
  Ui::Label(splash, "Tagline", Ui::Term{"Splash/Tagline"}, {0, -120}, {800, 90}, 60, Style::kWhite,
            Text::Face::Display);
  Ui::Picture(splash, "Ball", "ball_classic", {0, -600}, {220, 220});
  splash.AddComponent<SplashScreen>();
  splash.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = true;
    a.AddClip(SplashClip());
  });
}
