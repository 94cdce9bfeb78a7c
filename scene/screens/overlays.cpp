// The thin overlays: the screen flash over the screens, the input blocker on top of everything
// (the profile gate raises it) and the hidden developer panel.
#include "flow/debug_output.h"
#include "flow/screen_flash.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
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
  GameObject& obj = Ui::Stretch(*b.blockerCanvas, "InputBlocker").gameObject();
  Image& img = obj.AddComponent<Image>();
  img.color = Color::clear();  // takes every press, shows nothing
  obj.SetActive(false);
  // Later: VelmoraManager.inputBlocker (raised until a profile is signed in)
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
