// The thin overlays: the screen flash over the screens, the input blocker on top of everything
// with the profile gate that raises it (and the SDK provider and analytics it drives), and the
// hidden developer panel.
#include "flow/debug_output.h"
#include "flow/screen_flash.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform_sdk/desktop_sign_in.h"
#include "platform_sdk/sdk_provider.h"
#include "platform_sdk/velmora_manager.h"
#include "progression/analytics_manager.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

void BuildScreenFlash(SceneBuild& b) {
  GameObject& obj = Ui::Stretch(*b.flashCanvas, "ScreenFlash").gameObject();
  Image& img = obj.AddComponent<Image>();
  img.sprite = Sprite::Get("flash");
  img.color = Style::kFlashEnd;
  img.raycastTarget = false;
  obj.AddComponentWith<ScreenFlash>([&](ScreenFlash& f) {
    f.screenFlashImage = &img;
    f.startColour = Style::kFlashStart;
    f.fadeColour = Style::kFlashEnd;
    f.fadeSpeed = Tuning::kFlashFadeSpeed;
  });
}

void BuildInputBlocker(SceneBuild& b) {
  GameObject& blocker = Ui::Stretch(*b.blockerCanvas, "InputBlocker").gameObject();
  Image& img = blocker.AddComponent<Image>();
  img.color = Color::clear();  // takes every press, shows nothing
  blocker.SetActive(false);

  // The provider chooses the SDK's implementation as it is created; the gate's first facade
  // call comes later (the splash's profile check), and the program's sign-in right after the build.
  GameObject& provider = b.scene.CreateGameObject("VelmoraSDK");
  provider.AddComponent<Velmora::SdkProvider>();
  // The gate starts the analytics client at every profile change: both live for the whole scene.
  b.scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
  GameObject& gate = b.scene.CreateGameObject("VelmoraManager");
  gate.AddComponentWith<VelmoraManager>([&](VelmoraManager& m) {
    m.inputBlocker = &blocker;  // raised until a profile is signed in
    m.velmoraSDKProvider = &provider;
  });
  // The desktop's sign-in keys (F2, F3); on a device the platform signs the player in.
  if (Velmora::SdkProvider::platform == Velmora::SdkProvider::Platform::Desktop) gate.AddComponent<DesktopSignIn>();
}

void BuildDeveloperPanel(SceneBuild& b) {
  GameObject& panel = Ui::Picture(*b.devCanvas, "DeveloperPanel", "panel_dev", {0, 0}, {900, 1100}, Style::kWhite,
                                  true)
                          .gameObject();
  Ui::Label(panel, "Heading", "Developer", {0, 490}, {700, 70}, 48, Style::kWhite, Text::Face::Display);
  GameObject& mask = Ui::Element(panel, "Mask", {0, -40}, {820, 900}).gameObject();
  mask.AddComponent<RectMask2D>();
  Text& translation = Ui::Label(mask, "Translation", "", {0, 390}, {800, 80}, 34, Style::kWhite, Text::Face::Body,
                                Text::Alignment::UpperLeft);
  Text& log = Ui::Label(mask, "Log", "", {0, -50}, {800, 780}, 30, Style::kWhite, Text::Face::Body,
                        Text::Alignment::UpperLeft);
  log.wrap = true;
  log.autoSize = false;
  Ui::ButtonParts toggle =
      Ui::MakeButton(b, panel, "ToggleBtn", "Dev.Toggle", Ui::Look::SquareWhite, "icon_arrow", "", {380, 490}, 0.7f);
  toggle.icon->transform().localEulerAngles.z = 90;
  // On the canvas, not the panel: the panel is switched off before the first frame.
  DebugOutput& out = b.devCanvas->AddComponentWith<DebugOutput>([&](DebugOutput& d) {
    d.debugParent = &panel.transform();
    d.debugMask = &mask.transform();
    d.translationText = &translation;
    d.debugText = &log;
    d.toggleButton = toggle.button;
  });
  DebugOutput* o = &out;
  toggle.button->AddListener([o] { o->ToggleShow(); });
}
