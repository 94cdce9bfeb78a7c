// The game's look in one place: palette, radii, font sizes, shadows, margins and button sizes.
// Every screen takes its values from here so that screens built at different times belong
// together. Lengths are canvas pixels of the 1080 x 1920 reference canvas; the sprites in
// assets/sprites/ are drawn with the same values (see assets/sprites/CATALOGUE.md).
#pragma once

#include "platform/core/math.h"

namespace Style {

// ---- Palette -------------------------------------------------------------------------------

// Text, icon strokes and outlines.
inline constexpr Color kNavy = Color::Hex(0x1E2A4A);
// Secondary text (captions, table rank numbers) and quiet icons.
inline constexpr Color kNavySoft = Color::Hex(0x56628A);
inline constexpr Color kWhite = Color::Hex(0xFFFFFF);
// Cards and panels; the sprites are white, so an Image tinted kCard shows them as drawn.
inline constexpr Color kCard = Color::Hex(0xFFFFFF);
// Insets inside cards (table stripes, empty bar tracks).
inline constexpr Color kCardInset = Color::Hex(0xF1F4FA);
// Hairlines and the lower lip of white buttons.
inline constexpr Color kLine = Color::Hex(0xDFE4EE);

// The one warm accent: the ball, primary buttons, highlights.
inline constexpr Color kAccent = Color::Hex(0xFF6B4A);
// Pressed accent and the lip under accent buttons.
inline constexpr Color kAccentDark = Color::Hex(0xDD4A2C);
// Highlighted rows and soft accent backdrops.
inline constexpr Color kAccentLight = Color::Hex(0xFFE1D8);

// In-game background tints (gameColors): the game background sprite is near-white, so these
// show almost as they are. The drift goes through them in any order.
inline constexpr Color kTintSky = Color::Hex(0xCDEBFF);
inline constexpr Color kTintMint = Color::Hex(0xC9F4E0);
inline constexpr Color kTintPeach = Color::Hex(0xFFDCC8);
inline constexpr Color kTintLilac = Color::Hex(0xE3D8FF);
inline constexpr Color kTintLemon = Color::Hex(0xFFF3B8);
inline constexpr Color kGameTints[] = {kTintSky, kTintMint, kTintPeach, kTintLilac, kTintLemon};

// Success: toggles that are on, ticks, a filled reward bar.
inline constexpr Color kSuccess = Color::Hex(0x2FBF71);
// Warning: the countdown running low, the enlarged net about to shrink.
inline constexpr Color kWarning = Color::Hex(0xFFB020);
// Failure messages and the hard-mode flame.
inline constexpr Color kDanger = Color::Hex(0xF0445A);
// Disabled buttons and icons (the replay button's fadedColour).
inline constexpr Color kFaded = Color::Hex(0xB8BFCE);
// Coins and rewards.
inline constexpr Color kGold = Color::Hex(0xFFC93C);
inline constexpr Color kGoldDark = Color::Hex(0xE89B12);

// Title dots, cycled blue -> green -> pink -> brown by the title card.
inline constexpr Color kDotBlue = Color::Hex(0x3FA9F5);
inline constexpr Color kDotPink = Color::Hex(0xFF6FA8);
inline constexpr Color kDotGreen = Color::Hex(0x4CD38A);
inline constexpr Color kDotBrown = Color::Hex(0xA0694B);

// Screen flash: starts white and fades to clear.
inline constexpr Color kFlashStart = Color::Hex(0xFFFFFF, 0.85f);
inline constexpr Color kFlashEnd = Color::Hex(0xFFFFFF, 0.0f);
// Dim layer behind pop-up panels (mode chooser, developer panel).
inline constexpr Color kScrim = Color::Hex(0x1E2A4A, 0.45f);

// ---- Shapes --------------------------------------------------------------------------------

// Corner radii: about 4% of the canvas width for cards, scaled down for smaller elements.
inline constexpr float kRadiusCard = 43;
inline constexpr float kRadiusButton = 36;  // wide buttons
inline constexpr float kRadiusSmall = 28;   // square buttons, skin cards, rows
inline constexpr float kRadiusTiny = 16;    // chips, bar tracks

// Icon stroke: 10 px on a 120 px icon; icons are white so that an Image tint colours them.
inline constexpr float kIconSize = 120;
inline constexpr float kIconStroke = 10;

// Soft shadow: a navy copy of the shape, offset down, at this alpha (no blur; sprites bake it).
inline constexpr Vector2 kShadowOffset = {0, -10};  // canvas units, y up
inline constexpr Vector2 kShadowOffsetSmall = {0, -6};
inline constexpr float kShadowAlpha = 0.16f;
inline constexpr Color kShadow = Color::Hex(0x1E2A4A, kShadowAlpha);

// ---- Layout --------------------------------------------------------------------------------

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
// Outer margin: at least 5% of the width between content and the screen's edges.
inline constexpr float kMargin = 54;
inline constexpr float kMarginSmall = 27;
// Space between stacked buttons or rows.
inline constexpr float kGap = 28;

// Button sizes (width, height), matching their sprites.
inline constexpr Vector2 kButtonPrimary = {760, 190};
inline constexpr Vector2 kButtonSecondary = {640, 150};
inline constexpr Vector2 kButtonRound = {180, 180};
inline constexpr Vector2 kButtonSquare = {140, 140};
inline constexpr Vector2 kButtonPill = {360, 120};
// The button sprites carry a lip and a shadow under the face: centre captions and icons this
// fraction of the button's height above its middle.
inline constexpr float kButtonFaceLift = 0.05f;
// Icon inside a round or square button, as a fraction of the button's side.
inline constexpr float kButtonIconFraction = 0.55f;
// Scale of a pressed button (the press answer of every button).
inline constexpr float kButtonPressedScale = 0.92f;

// Settings toggles.
inline constexpr Vector2 kToggleTrack = {200, 110};
inline constexpr float kToggleKnob = 88;
// Leaderboard and language rows.
inline constexpr Vector2 kRow = {940, 130};
inline constexpr Vector2 kLanguageButton = {440, 120};

// ---- Text ----------------------------------------------------------------------------------

// Font sizes in canvas pixels. Display face for title, score and big numbers; Noto elsewhere.
inline constexpr float kFontTitle = 128;
inline constexpr float kFontScore = 180;
inline constexpr float kFontHeading = 76;
inline constexpr float kFontButton = 60;
inline constexpr float kFontBody = 44;
inline constexpr float kFontSmall = 34;
// Text outline thickness for captions drawn over busy backgrounds.
inline constexpr float kTextOutline = 3;

// ---- World ---------------------------------------------------------------------------------

// World sprites are drawn at twice their size on screen for crisp edges: 200 SVG pixels per
// world unit. Size their renderers with it: SpriteRenderer::size = sprite->size / this.
inline constexpr float kWorldSpritePixelsPerUnit = 200;

}  // namespace Style
