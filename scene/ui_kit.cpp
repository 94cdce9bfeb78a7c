/*
 * Builds the screens' UI objects in code: a builder creates a child object under the given parent,
 * adds its components and returns the main one or a struct of pointers to the parts. Element and
 * Stretch make the bare rects, Picture and Label put a graphic on them, and buttons, toggles, bars
 * and plates are put together from these. Overloads that take a Term build with its current
 * translation, then pass the label to LocalizeLabel, which attaches the localizing components.
 * Screen comes first for a new screen, since Loop and Intro register their elements in the
 * ScreenParts it returns.
 */
#include "scene/ui_kit.h"

#include <algorithm>
#include <utility>

#include "flow/button_click.h"
#include "flow/simple_loop_ui.h"
#include "language/font_bold_switcher.h"
#include "platform/anim/animation.h"
#include "platform/core/scene.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/clips.h"
#include "scene/screen_intro.h"
#include "scene/toggle_look.h"
#include "scene/tuning.h"

namespace Ui {

namespace {

// What sets one look apart from another. Size and font size are for scale 1; MakeButton multiplies
// both by its scale.
struct LookSpec {
  const char* sprite;
  Vector2 size;
  Color content;   // icon and caption colour
  float fontSize;  // caption
  bool round;      // icon-only shapes: the icon takes kButtonIconFraction of the side
};

// White faces take navy content and accent faces white, so icon and caption stand out from the
// sprite. The return after the switch gives a value outside the listed looks the primary accent
// style.
LookSpec Spec(Look look) {
  switch (look) {
    case Look::Primary: return {"btn_primary_accent", Style::kButtonPrimary, Style::kWhite, Style::kFontButton, false};
    case Look::PrimaryWhite: return {"btn_primary_white", Style::kButtonPrimary, Style::kNavy, Style::kFontButton, false};
    case Look::Secondary: return {"btn_secondary_accent", Style::kButtonSecondary, Style::kWhite, 52, false};
    case Look::SecondaryWhite: return {"btn_secondary_white", Style::kButtonSecondary, Style::kNavy, 52, false};
    case Look::Pill: return {"btn_pill_accent", Style::kButtonPill, Style::kWhite, Style::kFontBody, false};
    case Look::PillWhite: return {"btn_pill_white", Style::kButtonPill, Style::kNavy, Style::kFontBody, false};
    case Look::Round: return {"btn_round_accent", Style::kButtonRound, Style::kWhite, Style::kFontBody, true};
    case Look::RoundWhite: return {"btn_round_white", Style::kButtonRound, Style::kNavy, Style::kFontBody, true};
    case Look::Square: return {"btn_square_accent", Style::kButtonSquare, Style::kWhite, Style::kFontBody, true};
    case Look::SquareWhite: return {"btn_square_white", Style::kButtonSquare, Style::kNavy, Style::kFontBody, true};
  }
  return {"btn_primary_accent", Style::kButtonPrimary, Style::kWhite, Style::kFontButton, false};
}

// The term's text as the label first shows it (Localize fills it in again at once): keeps the
// builders that take a text working for a term.
std::string FirstText(const Term& term) { return LocalizationManager::GetTranslation(term.key); }

}  // namespace

// The object is created in the parent's own scene, and pos counts from the anchor point. Siblings
// added later are drawn over earlier ones, so the order of calls in the builders below is also the
// layering.
RectTransform& Element(GameObject& parent, std::string name, Vector2 pos, Vector2 size, Vector2 anchor) {
  GameObject& o = parent.scene().CreateGameObject(std::move(name), &parent);
  return o.AddComponent<RectTransform>().Anchor(anchor).Size(size.x, size.y).Pos(pos.x, pos.y);
}

RectTransform& Stretch(GameObject& parent, std::string name) {
  GameObject& o = parent.scene().CreateGameObject(std::move(name), &parent);
  return o.AddComponent<RectTransform>().Fill();
}

Image& Picture(GameObject& parent, std::string name, const char* sprite, Vector2 pos, Vector2 size, Color color,
               bool raycastTarget) {
  RectTransform& rt = Element(parent, std::move(name), pos, size);
  Image& img = rt.gameObject().AddComponent<Image>();
  // Without a sprite the image is a plain rectangle of its colour, which RewardBar uses for its
  // ticks.
  img.sprite = sprite ? Sprite::Get(sprite) : nullptr;
  img.color = color;
  img.raycastTarget = raycastTarget;
  return img;
}

Text& Label(GameObject& parent, std::string name, std::string text, Vector2 pos, Vector2 size, float fontSize,
            Color color, Text::Face face, Text::Alignment align) {
  RectTransform& rt = Element(parent, std::move(name), pos, size);
  Text& t = rt.gameObject().AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.face = face;
  // Boldness follows the face here. Callers that want bold body text set it afterwards, and before
  // LocalizeLabel runs.
  t.bold = face == Text::Face::Display;
  t.alignment = align;
  // Other languages run longer: shrink to fit rather than spill out of the rect.
  t.autoSize = true;
  // The given size is the upper limit and 55% of it the lower: a 44 label may shrink to 24.2. With
  // wrapping off the text stays on one line, so shrinking is what makes a long translation fit.
  t.maxSize = fontSize;
  t.minSize = fontSize * 0.55f;
  t.wrap = false;
  return t;
}

Text& Label(GameObject& parent, std::string name, Term term, Vector2 pos, Vector2 size, float fontSize, Color color,
            Text::Face face, Text::Alignment align, bool bold) {
  Text& t = Label(parent, std::move(name), FirstText(term), pos, size, fontSize, color, face, align);
  // The flag can only add boldness: a display label stays bold when it is false. It must be
  // settled before the next call, which reads it to decide on a FontBoldSwitcher.
  t.bold = t.bold || bold;
  LocalizeLabel(t, std::move(term));
  return t;
}

// Takes the term by value and empties it, so a caller that needs it again passes a copy. Localize
// keeps a pointer to the label, which sits on the same object.
void LocalizeLabel(Text& label, Term term) {
  GameObject& o = label.gameObject();
  // The parameters first: the label localizes as soon as Localize is added.
  if (!term.parameters.empty())
    o.AddComponentWith<LocalizationParams>([&](LocalizationParams& p) { p.parameters = std::move(term.parameters); });
  // Term and target are filled in through the callback, not after the call, because the component
  // localizes on being added and needs both by then.
  o.AddComponentWith<Localize>([&](Localize& l) {
    l.term = std::move(term.key);
    l.target = &label;
  });
  // The display face is bold in every script; only bold body text needs the switch.
  if (label.bold && label.face == Text::Face::Body && !o.GetComponent<FontBoldSwitcher>())
    o.AddComponent<FontBoldSwitcher>();
}

// Both texts have to be localized, or the shadow would keep the old words when the language
// changes. The shadow gets a copy of the term because the second call moves it away.
Text& Title(GameObject& parent, std::string name, Term term, Vector2 pos, float fontSize, Color color, float width) {
  Text& text = Title(parent, std::move(name), FirstText(term), pos, fontSize, color, width);
  // The shadow is the holder's first child and shows the same words.
  if (auto* shadow = text.transform().parent()->GetChild(0)->gameObject().GetComponent<Text>())
    LocalizeLabel(*shadow, term);
  LocalizeLabel(text, std::move(term));
  return text;
}

Text& Title(GameObject& parent, std::string name, std::string text, Vector2 pos, float fontSize, Color color,
            float width) {
  // A width of zero or less means the canvas less both margins: 1080 - 2 x 54 = 972. The height
  // leaves half a font size to spare, so a title of 128 gets 192.
  const Vector2 size{width > 0 ? width : Style::kCanvasWidth - 2 * Style::kMargin, fontSize * 1.5f};
  // The holder carries the name and position, and the returned Text is its child: move the holder,
  // not the text, or the shadow stays behind.
  RectTransform& holder = Element(parent, std::move(name), pos, size);
  // Made before the text so that it lies behind it and is child 0, where the Term overload looks
  // for it. It copies the string, which the next call moves.
  Label(holder.gameObject(), "Shadow", text, Style::kShadowOffsetSmall, size, fontSize, Style::kShadow,
        Text::Face::Display);
  return Label(holder.gameObject(), "Text", std::move(text), {0, 0}, size, fontSize, color, Text::Face::Display);
}

// The builder's screensCanvas must exist, and with ownCanvas it must carry a Canvas as well,
// because its sorting order is read without a check.
ScreenParts Screen(SceneBuild& b, std::string name, bool ownCanvas) {
  ScreenParts s;
  RectTransform& rt = Stretch(*b.screensCanvas, std::move(name));
  GameObject& root = rt.gameObject();
  if (ownCanvas) {
    Canvas& c = root.AddComponent<Canvas>();
    // The nested canvas takes over the order of the shared one, so the screen keeps its layer
    // among the other canvases.
    c.sortingOrder = b.screensCanvas->GetComponent<Canvas>()->sortingOrder;
  }
  s.root = &root;
  // Switched off until GameManager switches it on.
  s.group = &root.AddComponent<CanvasGroup>();
  s.group->alpha = 0;
  s.group->interactable = false;
  s.group->blocksRaycasts = false;
  s.raycaster = &root.AddComponent<GraphicRaycaster>();
  // The raycaster is off along with the group. A ScrollList given this raycaster as its screen
  // also stands still until it is enabled.
  s.raycaster->SetEnabled(false);
  s.intro = &root.AddComponent<ScreenIntro>();
  s.intro->group = s.group;
  return s;
}

// The handlers capture the two pointers, not the builder, so they stay valid once it is gone. The
// click pointer is read now: b.click must be set before any button is built, otherwise the button
// never gets its press answer. They are appended to the lists, so other handlers can be added
// beside them.
void WireClick(SceneBuild& b, Button& button, RectTransform& rect) {
  ButtonClick* click = b.click;
  RectTransform* r = &rect;
  button.onPress.push_back([click, r] {
    if (click) click->ButtonDown(r);
  });
  button.onRelease.push_back([click, r] {
    if (click) click->ButtonUp(r);
  });
}

ButtonParts MakeButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, Look look,
                       const char* icon, std::string caption, Vector2 pos, float scale) {
  const LookSpec spec = Spec(look);
  // The size, not the transform, is scaled: ButtonClick puts the transform back to scale 1.
  const Vector2 size = spec.size * scale;
  ButtonParts p;
  p.rect = &Element(parent, std::move(name), pos, size);
  p.obj = &p.rect->gameObject();
  p.image = &p.obj->AddComponent<Image>();
  p.image->sprite = Sprite::Get(spec.sprite);
  p.button = &p.obj->AddComponent<Button>();
  p.button->targetGraphic = p.image;
  p.button->automationName = std::move(automationName);
  WireClick(b, *p.button, *p.rect);

  // The sprites carry a lip and a shadow under the face: content sits on the face.
  const Vector2 faceSize{size.x, size.y * (1 - 2 * Style::kButtonFaceLift)};
  // For a primary button, 190 high, the face is 190 x 0.9 = 171 high and its centre is raised by
  // 9.5. Its top edge then meets the button's top, and the 19 left over at the bottom are the lip
  // and shadow.
  p.face = &Element(*p.obj, "Face", {0, size.y * Style::kButtonFaceLift}, faceSize).gameObject();
  const bool hasCaption = !caption.empty();
  if (icon) {
    if (spec.round || !hasCaption) {
      // An icon on its own is centred and sized by the shorter side, so it fits wide buttons too:
      // 99 on a round button of 180.
      const float side = std::min(size.x, size.y) * Style::kButtonIconFraction;
      p.icon = &Picture(*p.face, "Icon", icon, {0, 0}, {side, side}, spec.content);
    } else {
      const float side = faceSize.y * 0.55f;
      // Beside a caption the icon sits near the left end, placed by the face height and not by the
      // width. On a primary button it is 94 wide with its centre 106 from the left edge.
      p.icon = &Picture(*p.face, "Icon", icon, {-size.x / 2 + faceSize.y * 0.62f, 0}, {side, side}, spec.content);
    }
  }
  if (hasCaption) {
    // With an icon the caption leaves more room on the left. On a primary button that is about 180
    // left and 77 right, so the caption is 503.5 wide and its centre moves right by half the
    // difference, 51.3. Without an icon both margins are 57 and it stays centred.
    const float left = icon && !spec.round ? faceSize.y * 1.05f : size.y * 0.3f;
    const float right = icon && !spec.round ? faceSize.y * 0.45f : size.y * 0.3f;
    const Vector2 capSize{size.x - left - right, faceSize.y * 0.8f};
    p.caption = &Label(*p.face, "Caption", std::move(caption), {(left - right) / 2, 0}, capSize,
                       spec.fontSize * scale, spec.content, Text::Face::Display);
  }
  return p;
}

ButtonParts MakeButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, Look look,
                       const char* icon, Term caption, Vector2 pos, float scale) {
  ButtonParts p =
      MakeButton(b, parent, std::move(name), std::move(automationName), look, icon, FirstText(caption), pos, scale);
  // An empty translation builds no caption, so there may be no label to localize.
  if (p.caption) LocalizeLabel(*p.caption, std::move(caption));
  return p;
}

// A button with its own picture and size instead of a Look. Its face is empty and spans the whole
// rect without the lift, ready for the caller's content.
ButtonParts CardButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* sprite, Vector2 pos, Vector2 size) {
  ButtonParts p;
  p.rect = &Element(parent, std::move(name), pos, size);
  p.obj = &p.rect->gameObject();
  p.image = &p.obj->AddComponent<Image>();
  p.image->sprite = sprite ? Sprite::Get(sprite) : nullptr;
  p.button = &p.obj->AddComponent<Button>();
  p.button->targetGraphic = p.image;
  p.button->automationName = std::move(automationName);
  WireClick(b, *p.button, *p.rect);
  p.face = &Element(*p.obj, "Face", {0, 0}, size).gameObject();
  return p;
}

// Covers the whole parent and creates no face. With click false the ButtonClick handlers are left
// out, and the area takes presses without answering them.
ButtonParts AreaButton(SceneBuild& b, GameObject& parent, std::string name, std::string automationName, bool click) {
  ButtonParts p;
  p.rect = &Stretch(parent, std::move(name));
  p.obj = &p.rect->gameObject();
  p.image = &p.obj->AddComponent<Image>();
  p.image->color = Color::clear();  // invisible, but it takes presses
  p.button = &p.obj->AddComponent<Button>();
  p.button->targetGraphic = p.image;
  p.button->automationName = std::move(automationName);
  if (click) WireClick(b, *p.button, *p.rect);
  return p;
}

ToggleParts MakeToggle(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* iconOn, const char* iconOff, std::string label, Vector2 pos) {
  // Positions in the row count from its centre with y up. The sprite point (85, 71) therefore
  // becomes x = 85 - 460 = -375 and y = 75 - 71 = 4, the place of the icon.
  const Vector2 rowSize{920, 150};
  ToggleParts p;
  RectTransform& rowRt = Element(parent, std::move(name), pos, rowSize);
  GameObject& row = rowRt.gameObject();
  p.row = &row;
  Image& plate = row.AddComponent<Image>();
  plate.sprite = Sprite::Get("settings_row");
  p.button = &row.AddComponent<Button>();
  p.button->targetGraphic = &plate;
  p.button->automationName = std::move(automationName);
  WireClick(b, *p.button, rowRt);

  // The face of the row is its top 142 px; the icon disc is at (85, 71) of the sprite.
  Image& icon = Picture(row, "Icon", iconOn, {-375, 4}, {72, 72}, Style::kNavy);
  // The label spans x -280 to 200, between the icon, which ends at -339, and the track, which
  // starts at 220.
  p.label = &Label(row, "Label", std::move(label), {-40, 4}, {480, 80}, Style::kFontBody + 4, Style::kNavy,
                   Text::Face::Body, Text::Alignment::MiddleLeft);
  // Label leaves body text regular. Setting this here also means the Term overload finds a bold
  // body label and adds the FontBoldSwitcher.
  p.label->bold = true;
  const Vector2 trackPos = Tuning::kToggleTrackPos;
  Picture(row, "TrackOff", "toggle_track_off", trackPos, Style::kToggleTrack);
  // Lies exactly over the off track and under the knob. ToggleLook drives its alpha, so a value
  // set elsewhere lasts only until the next LateUpdate.
  Image& onTrack = Picture(row, "TrackOn", "toggle_track_on", trackPos, Style::kToggleTrack);
  Image& knob = Picture(row, "Knob", "toggle_knob", {Tuning::kKnobOff.x, Tuning::kKnobOff.y},
                        {Style::kToggleKnob + 8, Style::kToggleKnob + 8});
  p.knob = &knob.transform();

  // The clips find the knob by its object name, so "Knob" must match the child created above.
  // Nothing plays by itself: the caller plays SettingsOn or SettingsOff by name.
  p.anim = &row.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    const float t = Tuning::kKnobSlideTime;
    AnimationClip on = Clips::SlideX("SettingsOn", "Knob", Tuning::kKnobOff.x, Tuning::kKnobOn.x, t);
    AnimationClip off = Clips::SlideX("SettingsOff", "Knob", Tuning::kKnobOn.x, Tuning::kKnobOff.x, t);
    // Both slides also swell the knob to 1.12 at the halfway point, 0.09 s, and bring it back to 1
    // at the end.
    for (AnimationClip* c : {&on, &off}) c->Add("Knob", Prop::Scale, {{0, 1}, {t / 2, 1.12f}, {t, 1}});
    a.AddClip(std::move(on));
    a.AddClip(std::move(off));
  });
  // The ends are the same constants the clips use, so the look is fully off or on exactly where a
  // slide stops. Halfway, at x = 320, the amount is 0.5 and the icon changes.
  row.AddComponentWith<ToggleLook>([&](ToggleLook& look) {
    look.knob = p.knob;
    look.onTrack = &onTrack;
    look.icon = &icon;
    look.iconOn = Sprite::Get(iconOn);
    look.iconOff = iconOff ? Sprite::Get(iconOff) : nullptr;
    look.offX = Tuning::kKnobOff.x;
    look.onX = Tuning::kKnobOn.x;
  });
  return p;
}

ToggleParts MakeToggle(SceneBuild& b, GameObject& parent, std::string name, std::string automationName,
                       const char* iconOn, const char* iconOff, Term label, Vector2 pos) {
  ToggleParts p =
      MakeToggle(b, parent, std::move(name), std::move(automationName), iconOn, iconOff, FirstText(label), pos);
  LocalizeLabel(*p.label, std::move(label));
  return p;
}

Image& Card(GameObject& parent, std::string name, const char* sprite, Vector2 pos, Vector2 size) {
  return Picture(parent, std::move(name), sprite, pos, size);
}

BarParts MakeBar(GameObject& parent, std::string name, const char* frameSprite, Vector2 frameSize,
                 const char* fillSprite, Vector2 fillSize, Vector2 pos, float maxValue) {
  BarParts p;
  Image& frame = Picture(parent, std::move(name), frameSprite, pos, frameSize);
  p.obj = &frame.gameObject();
  p.fill = &Picture(*p.obj, "Fill", fillSprite, {0, 0}, fillSize);
  // The fill keeps its full size and shows only a share of its picture from one side, so its
  // rounded end is not squashed at low values.
  p.fill->type = Image::Type::Filled;
  p.fill->fillMethod = Image::FillMethod::Horizontal;
  p.slider = &p.obj->AddComponent<Slider>();
  p.slider->maxValue = maxValue;
  p.slider->fill = p.fill;
  // Comes last, when the range and the fill image are in place, so the bar starts out empty.
  p.slider->SetValue(0);
  return p;
}

RewardBarParts RewardBar(GameObject& parent, Vector2 pos, float maxValue) {
  GameObject& holder = Element(parent, "RewardBar", pos, {880, 200}).gameObject();
  Label(holder, "Caption", Term{"Reward/NextBall"}, {-170, 70}, {480, 60}, 40, Style::kNavySoft, Text::Face::Display,
        Text::Alignment::MiddleLeft);
  Picture(holder, "Coin", "coin", {262, 70}, {56, 56});
  RewardBarParts p;
  p.obj = &holder;
  // The number and the slider are separate parts with no link made here; both are returned for the
  // caller to update.
  p.progress = &Label(holder, "Progress", "0", {366, 70}, {120, 60}, 46, Style::kNavy, Text::Face::Display,
                      Text::Alignment::MiddleLeft);
  BarParts bar = MakeBar(holder, "Bar", "reward_frame", {820, 96}, "reward_fill", {800, 68}, {-20, -20}, maxValue);
  // The ticks share this height of 4. They count from the fill's left end, -400, in steps of 800 /
  // 5 = 160, which puts them at -240, -80, 80 and 240. Being added to the frame after the fill,
  // they show on top of it.
  bar.fill->GetComponent<RectTransform>()->Pos(0, 4);
  // Ticks at every fifth of the way: the count is easy to read at a glance.
  for (int i = 1; i < 5; ++i)
    Picture(*bar.obj, "Tick" + std::to_string(i), nullptr, {-400 + 160.0f * i, 4}, {6, 40},
            Color(Style::kNavy.r, Style::kNavy.g, Style::kNavy.b, 0.12f));
  // Centred at 410, it overlaps the bar's right end at -20 + 820 / 2 = 390.
  Picture(holder, "Badge", "reward_tick", {410, -16}, {84, 84});
  p.slider = bar.slider;
  return p;
}

// Returns the amount's text so that the caller can change it; the plate itself is the text's
// parent.
Text& CoinPlate(GameObject& parent, std::string name, Vector2 pos, std::string amount) {
  Image& plate = Picture(parent, std::move(name), "plate_coins", pos, {320, 110});
  Picture(plate.gameObject(), "Coin", "coin", {-105, 4}, {72, 72});
  return Label(plate.gameObject(), "Amount", std::move(amount), {45, 4}, {190, 80}, 58, Style::kNavy,
               Text::Face::Display);
}

SimpleLoopUI& Loop(ScreenParts& screen, GameObject& element, LoopSpec spec) {
  SimpleLoopUI& loop = element.AddComponentWith<SimpleLoopUI>([&](SimpleLoopUI& l) {
    l.rotate = spec.rotate;
    l.rotateSpeed = spec.rotateSpeed;
    l.circularMotion = spec.circle;
    l.radius = spec.radius;
    l.motionSpeed = spec.motionSpeed;
    l.pingPong = spec.bob;
    l.startYpos = spec.startY;
    l.dist = spec.dist;
    l.pingPongSpeed = spec.bobSpeed;
  });
  loop.SetEnabled(false);  // the screen starts switched off; GameManager enables its loops
  // The screen's list is how the loop gets switched on later; a loop missing from it would stay
  // disabled.
  screen.loops.push_back(&loop);
  return loop;
}

// Elements enter in the order of these calls. A screen without an intro is left alone.
void Intro(ScreenParts& screen, GameObject& element) {
  if (!screen.intro) return;
  Animation* anim = element.GetComponent<Animation>();
  // An element that already has an Animation, such as a toggle row, gets the clip added to it and
  // keeps its other clips.
  if (!anim) anim = &element.AddComponentWith<Animation>([](Animation& a) { a.playAutomatically = false; });
  // The delay grows by 0.04 s per element already listed but stops at 0.3 s. The eighth waits 0.28
  // s, and from the ninth on they come in together, so a long screen is not slow to appear.
  const float delay = std::min(static_cast<float>(screen.intro->items.size()) * Tuning::kIntroStagger, 0.3f);
  anim->AddClip(Clips::PopIn("Intro", "", delay, Tuning::kIntroTime, Tuning::kIntroOvershoot));
  screen.intro->items.push_back(anim);
}

}  // namespace Ui
