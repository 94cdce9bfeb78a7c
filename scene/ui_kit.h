// Builders for the widgets every screen shares, so that screens built at different times look
// and answer alike: screens, pictures, labels, buttons (each wired to ButtonClick and given
// its automation name "Screen.Button"), settings toggles, cards, titles and bars. Positions
// are canvas units from the parent's centre (y up) unless an anchor says otherwise; looks come
// from scene/style.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"
#include "scene/scene_build.h"
#include "scene/style.h"

class Button;

namespace Ui {

// A child element with a RectTransform: its pivot sits at the anchor plus pos.
RectTransform& Element(GameObject& parent, std::string name, Vector2 pos, Vector2 size,
                       Vector2 anchor = {0.5f, 0.5f});
// A child stretched over the whole parent.
RectTransform& Stretch(GameObject& parent, std::string name);

// An image of the named sprite (nullptr: a plain rectangle of the colour). Not a raycast
// target unless asked: decorations never swallow presses.
Image& Picture(GameObject& parent, std::string name, const char* sprite, Vector2 pos, Vector2 size,
               Color color = Style::kWhite, bool raycastTarget = false);
// A term of the terms table (assets/localization/terms.tsv) in place of a fixed text: the label
// gets a Localize component with the term (and a LocalizationParams with `parameters`, "{NAME}"
// in the term's text), so it shows the term in the current language and follows every change
// of language. A bold body label also gets a FontBoldSwitcher (no bold for the scripts whose
// fonts have none).
struct Term {
  std::string key;                                              // e.g. "Settings/Sound"
  std::vector<std::pair<std::string, std::string>> parameters;  // initial values, e.g. {"SCORE", "0"}
};

// A text label; body face unless asked otherwise.
Text& Label(GameObject& parent, std::string name, std::string text, Vector2 pos, Vector2 size, float fontSize,
            Color color, Text::Face face = Text::Face::Body, Text::Alignment align = Text::Alignment::MiddleCenter);
Text& Label(GameObject& parent, std::string name, Term term, Vector2 pos, Vector2 size, float fontSize, Color color,
            Text::Face face = Text::Face::Body, Text::Alignment align = Text::Alignment::MiddleCenter,
            bool bold = false);
// Makes an existing label localized (what the Term overloads do; for labels whose look is set
// after they are made).
void LocalizeLabel(Text& label, Term term);
// A title in the display face, with the soft shadow of the style under it. It is as wide as the
// canvas within its margins, or `width` when that is given (a title beside an icon).
Text& Title(GameObject& parent, std::string name, std::string text, Vector2 pos, float fontSize, Color color,
            float width = 0);
Text& Title(GameObject& parent, std::string name, Term term, Vector2 pos, float fontSize, Color color, float width = 0);

// A full-screen screen of the state table under the screens canvas: a CanvasGroup switched off
// (alpha 0, no presses) and a disabled GraphicRaycaster; GameManager switches it on. With
// `ownCanvas` the screen is a canvas of its own (the language menu, which Settings looks up).
ScreenParts Screen(SceneBuild& b, std::string name, bool ownCanvas = false);

// The button shapes of the sprite set.
enum class Look {
  Primary,         // btn_primary_accent 760 x 190
  PrimaryWhite,    // btn_primary_white
  Secondary,       // btn_secondary_accent 640 x 150
  SecondaryWhite,  // btn_secondary_white
  Pill,            // btn_pill_accent 360 x 120
  PillWhite,       // btn_pill_white
  Round,           // btn_round_accent 180 x 180
  RoundWhite,      // btn_round_white
  Square,          // btn_square_accent 140 x 140
  SquareWhite,     // btn_square_white
};

struct ButtonParts {
  GameObject* obj = nullptr;
  RectTransform* rect = nullptr;
  Button* button = nullptr;
  Image* image = nullptr;    // the shape, the press target
  Image* icon = nullptr;     // nullptr without an icon
  Text* caption = nullptr;   // nullptr without a caption
  GameObject* face = nullptr;  // holds the icon and the caption (lifted onto the button's face)
};

// A button of the given look with an optional icon (sprite name or nullptr) and caption.
// Press and release go through ButtonClick (scale down, click sound, haptic tap).
// `scale` shrinks the whole button (round buttons in the HUD).
ButtonParts MakeButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, Look look,
                       const char* icon, std::string caption, Vector2 pos, float scale = 1);
// The same with a localized caption.
ButtonParts MakeButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, Look look,
                       const char* icon, Term caption, Vector2 pos, float scale = 1);
// A button whose shape is a card sprite (mode cards, skin cards): the face is the whole card.
ButtonParts CardButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* sprite, Vector2 pos, Vector2 size);
// An invisible button stretched over the whole parent (tap areas). With `click`, presses are
// answered by ButtonClick like any button; without, they are silent (the shoot control, whose
// answer is the shot).
ButtonParts AreaButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, bool click);
// Adds ButtonClick's press and release to a button whose press answer scales `rect`.
void WireClick(SceneBuild& b, Button& button, RectTransform& rect);

// A settings row: icon disc, label and an on/off toggle whose knob slides with the clips
// "SettingsOn" / "SettingsOff" (the toggle's Animation). The knob's parent is the whole toggle.
struct ToggleParts {
  GameObject* row = nullptr;
  Button* button = nullptr;
  Animation* anim = nullptr;
  Transform* knob = nullptr;
  Text* label = nullptr;
};
ToggleParts MakeToggle(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* iconOn, const char* iconOff, std::string label, Vector2 pos);
// The same with a localized label.
ToggleParts MakeToggle(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* iconOn, const char* iconOff, Term label, Vector2 pos);

// A card or panel sprite at its size.
Image& Card(GameObject& parent, std::string name, const char* sprite, Vector2 pos, Vector2 size);

// A bar: frame sprite with a horizontally filled image inside (Slider over minValue..maxValue).
struct BarParts {
  GameObject* obj = nullptr;
  Slider* slider = nullptr;
  Image* fill = nullptr;
};
BarParts MakeBar(GameObject& parent, std::string name, const char* frameSprite, Vector2 frameSize,
                 const char* fillSprite, Vector2 fillSize, Vector2 pos, float maxValue);

// The reward bar of the restart and skin screens: caption (localized), frame with its fill and tick marks,
// the tick badge at the full end and the progress number (the reward bar writes both).
struct RewardBarParts {
  GameObject* obj = nullptr;
  Slider* slider = nullptr;
  Text* progress = nullptr;
};
RewardBarParts RewardBar(GameObject& parent, Vector2 pos, float maxValue);

// A coin count in a white pill (coin disc on the left, the number in the display face).
Text& CoinPlate(GameObject& parent, std::string name, Vector2 pos, std::string amount);

// Idle motion of a decoration (SimpleLoopUI), one of the screen's loops: GameManager runs it
// while the screen is on. A bob sets x to 0, so bob an element whose parent is where it stands.
struct LoopSpec {
  bool rotate = false;
  float rotateSpeed = 0;  // degrees per second
  bool circle = false;
  float radius = 0;
  float motionSpeed = 0;  // radians per second
  bool bob = false;
  float startY = 0;
  float dist = 0;
  float bobSpeed = 0;
};
SimpleLoopUI& Loop(ScreenParts& screen, GameObject& element, LoopSpec spec);

// The element pops in when its screen is switched on (ScreenIntro), after the elements
// registered before it.
void Intro(ScreenParts& screen, GameObject& element);

}  // namespace Ui
