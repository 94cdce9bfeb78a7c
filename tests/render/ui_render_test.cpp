// Canvas drawing: image rects, canvas-group alpha, filled images, draw order, masks, the affine
// map of rotated elements, outlines and preserveAspect.
#include "platform/ui/sprite.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

using UiRenderTest = RenderTest;

// Each test builds elements on one or more canvases, captures a frame and probes single points in
// canvas units, with y up. Drawn colours are compared with a tolerance but the background exactly,
// so even a faint trace outside a shape fails. The scene lives as long as the test, so several
// tests change a property of the same objects and draw again, which also shows that the change
// takes effect in the next frame.
constexpr Color kGreen{0, 1, 0};
constexpr Color kRed{1, 0, 0};

TEST_F(UiRenderTest, ImageCoversItsCanvasRect) {
  Canvas& canvas = MakeCanvas();
  MakeImage(canvas.gameObject(), 100, 200, 300, 300, kGreen);
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtCanvas(cap, 250, 350), kGreen));
  // The image spans x 100 to 400 and y 200 to 500. The probes keep a unit or two off the edges
  // because AtCanvas turns y = 200 into row 1720, already one below the image's last row.
  EXPECT_TRUE(Near(AtCanvas(cap, 101, 201), kGreen));
  EXPECT_TRUE(Near(AtCanvas(cap, 398, 498), kGreen));
  EXPECT_EQ(AtCanvas(cap, 98, 350), kBackgroundPixel);
  EXPECT_EQ(AtCanvas(cap, 402, 350), kBackgroundPixel);
  EXPECT_EQ(AtCanvas(cap, 250, 198), kBackgroundPixel);
  EXPECT_EQ(AtCanvas(cap, 250, 502), kBackgroundPixel);
}

TEST_F(UiRenderTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas& canvas = MakeCanvas();
  GameObject& outer = MakeElement(canvas.gameObject(), 0, 0, 1080, 1920);
  auto& outerGroup = outer.AddComponent<CanvasGroup>();
  GameObject& inner = MakeElement(outer, 0, 0, 1080, 1920);
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  MakeImage(inner, 100, 100, 200, 200, Color::white());

  outerGroup.alpha = 0;
  EXPECT_EQ(AtCanvas(renderer.DrawAndCapture(), 200, 200), kBackgroundPixel) << "alpha 0 hides";

  outerGroup.alpha = 0.5f;
  innerGroup.alpha = 1;
  // The background is (0.2, 0.4, 0.8), and half of it mixed with half white gives (0.6, 0.7, 0.9).
  EXPECT_TRUE(Near(AtCanvas(renderer.DrawAndCapture(), 200, 200), Color(0.6f, 0.7f, 0.9f), 3));

  innerGroup.alpha = 0.5f;  // 0.25 in all
  // With a quarter white the red channel is 0.75 * 0.2 + 0.25 = 0.4. Using just one of the two
  // groups would give 0.6 again.
  EXPECT_TRUE(Near(AtCanvas(renderer.DrawAndCapture(), 200, 200), Color(0.4f, 0.55f, 0.85f), 3));
}

TEST_F(UiRenderTest, FilledImagesCoverTheirShare) {
  // A 400 x 400 image at (200, 400); points are fractions of the rect (0,0 = bottom-left).
  struct Case {
    const char* name;
    Image::FillMethod method;
    // The meaning depends on the method: 0 and 1 are left and right for Horizontal, bottom and top
    // for Vertical, and top and right for Radial360.
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vector2> filled, empty;
  } cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, {{0.1f, 0.5f}, {0.45f, 0.9f}},
       {{0.55f, 0.5f}, {0.9f, 0.1f}}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.5f, {{0.55f, 0.5f}}, {{0.45f, 0.5f}}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.25f, {{0.5f, 0.2f}}, {{0.5f, 0.3f}}},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.25f, {{0.5f, 0.8f}}, {{0.5f, 0.7f}}},
      {"radial quarter clockwise from the top", Image::FillMethod::Radial360, 0, true, 0.25f,
       {{0.6f, 0.9f}, {0.9f, 0.6f}}, {{0.4f, 0.9f}, {0.9f, 0.4f}, {0.2f, 0.2f}}},
      {"radial three quarters anticlockwise", Image::FillMethod::Radial360, 0, false, 0.75f,
       {{0.4f, 0.9f}, {0.1f, 0.1f}, {0.9f, 0.1f}}, {{0.6f, 0.9f}, {0.9f, 0.6f}}},
      {"radial from the right, an eighth", Image::FillMethod::Radial360, 1, true, 0.125f, {{0.9f, 0.2f}},
       {{0.9f, 0.8f}, {0.2f, 0.1f}}},
      {"empty", Image::FillMethod::Horizontal, 0, true, 0, {}, {{0.1f, 0.5f}, {0.9f, 0.5f}}},
  };
  Canvas& canvas = MakeCanvas();
  Image& img = MakeImage(canvas.gameObject(), 200, 400, 400, 400, kRed);
  img.type = Image::Type::Filled;
  // All cases share one image, so each sets all four fill fields and nothing carries over from the
  // case before.
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    FrameCapture cap = renderer.DrawAndCapture();
    // The fraction (0.1, 0.5) becomes the canvas point (240, 600).
    for (Vector2 f : c.filled) EXPECT_TRUE(Near(AtCanvas(cap, 200 + 400 * f.x, 400 + 400 * f.y), kRed)) << c.name << " at " << f.x << "," << f.y;
    for (Vector2 f : c.empty) EXPECT_EQ(AtCanvas(cap, 200 + 400 * f.x, 400 + 400 * f.y), kBackgroundPixel) << c.name << " at " << f.x << "," << f.y;
  }
  // Half of the rect exactly, for the horizontal half fill.
  img.fillMethod = Image::FillMethod::Horizontal;
  img.fillOrigin = 0;
  img.fillAmount = 0.5f;
  FrameCapture cap = renderer.DrawAndCapture();
  // Count takes image rows from the top: canvas y 400 to 800 is rows 1120 to 1520.
  int red = Count(cap, 200, 1120, 600, 1520, [](Pixel p) { return Near(p, kRed); });
  // Half the area is 80000 pixels, and the tolerance of 800 allows the edge to be off by two
  // columns of 400.
  EXPECT_NEAR(red, 400 * 400 / 2, 400 * 2);
}

TEST_F(UiRenderTest, DrawOrderFollowsCanvasOrderThenChildOrder) {
  Canvas& top = MakeCanvas(1);  // created first, drawn last
  Canvas& bottom = MakeCanvas(0);
  MakeImage(top.gameObject(), 0, 0, 300, 300, kRed);
  GameObject& parent = MakeImage(bottom.gameObject(), 0, 0, 600, 600, Color(0, 0, 0)).gameObject();
  MakeImage(parent, 200, 200, 200, 200, kGreen);  // child over its parent
  MakeImage(bottom.gameObject(), 500, 500, 200, 200, Color(1, 1, 0));  // later sibling over the earlier one
  FrameCapture cap = renderer.DrawAndCapture();
  // Red, green and black all cover this point, so the colour tells which was drawn last.
  EXPECT_TRUE(Near(AtCanvas(cap, 250, 250), kRed)) << "the higher canvas is on top";
  EXPECT_TRUE(Near(AtCanvas(cap, 350, 350), kGreen)) << "a child is drawn over its parent";
  EXPECT_TRUE(Near(AtCanvas(cap, 550, 550), Color(1, 1, 0))) << "a later sibling is drawn on top";
  EXPECT_TRUE(Near(AtCanvas(cap, 450, 100), Color(0, 0, 0)));

  // The canvas now sorts below the other one, so the black parent image covers its red square.
  top.sortingOrder = -1;
  EXPECT_TRUE(Near(AtCanvas(renderer.DrawAndCapture(), 100, 100), Color(0, 0, 0)));
}

TEST_F(UiRenderTest, InactiveObjectsDisabledImagesAndDisabledCanvasesAreSkipped) {
  Canvas& canvas = MakeCanvas();
  Image& hidden = MakeImage(canvas.gameObject(), 0, 0, 100, 100, kRed);
  hidden.gameObject().SetActive(false);
  Image& disabled = MakeImage(canvas.gameObject(), 200, 0, 100, 100, kRed);
  disabled.SetEnabled(false);
  // The child covers x 220 to 270 and y 20 to 70. The probe at (210, 10) therefore hits the
  // disabled image alone, and the one at (240, 40) hits the child.
  MakeImage(disabled.gameObject(), 20, 20, 50, 50, kGreen);  // the children of a disabled image still draw
  Canvas& off = MakeCanvas();
  MakeImage(off.gameObject(), 400, 0, 100, 100, kRed);
  // Unlike a disabled image, a disabled canvas takes its children with it.
  off.SetEnabled(false);
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_EQ(AtCanvas(cap, 50, 50), kBackgroundPixel);
  EXPECT_EQ(AtCanvas(cap, 210, 10), kBackgroundPixel);
  EXPECT_TRUE(Near(AtCanvas(cap, 240, 40), kGreen));
  EXPECT_EQ(AtCanvas(cap, 450, 50), kBackgroundPixel);
}

TEST_F(UiRenderTest, RectMaskClipsChildrenAndNestedMasksIntersect) {
  Canvas& canvas = MakeCanvas();
  GameObject& outer = MakeElement(canvas.gameObject(), 100, 100, 400, 400);
  outer.AddComponent<RectMask2D>();
  MakeImage(outer, 0, 0, 1000, 300, kRed);  // parent-relative: canvas 100..1100 x 100..400
  GameObject& inner = MakeElement(outer, 200, 0, 400, 1000);  // canvas 300..700 x 100..1100
  // What remains visible is the overlap of both masks: x 300 to 500 and y 100 to 500.
  inner.AddComponent<RectMask2D>();
  MakeImage(inner, 0, 0, 1000, 1000, kGreen);
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtCanvas(cap, 150, 200), kRed));
  // This point lies inside the inner mask but outside the outer one, so green must be missing here
  // as well as red.
  EXPECT_EQ(AtCanvas(cap, 550, 200), kBackgroundPixel) << "red clipped at the outer mask";
  // Red ends at y = 400, so this point shows green on its own.
  EXPECT_TRUE(Near(AtCanvas(cap, 450, 450), kGreen));
  EXPECT_EQ(AtCanvas(cap, 250, 450), kBackgroundPixel) << "green clipped at the inner mask's left";
  EXPECT_EQ(AtCanvas(cap, 450, 550), kBackgroundPixel) << "green clipped at the outer mask's top";

  MakeImage(canvas.gameObject(), 600, 600, 100, 100, Color(1, 1, 0));  // after the masks: not clipped
  // The new image lies outside the outer mask, so a clip still set after the masked children would
  // hide it.
  EXPECT_TRUE(Near(AtCanvas(renderer.DrawAndCapture(), 650, 650), Color(1, 1, 0)));
}

TEST_F(UiRenderTest, RotatedAndScaledElementsFollowTheAffineMap) {
  Canvas& canvas = MakeCanvas();
  GameObject& bar = MakeElement(canvas.gameObject(), 540, 960, 400, 100);
  auto& rt = *bar.GetComponent<RectTransform>();
  // The position is that of the pivot, so moving the pivot to the middle makes (540, 960) the
  // centre of the bar.
  rt.pivot = {0.5f, 0.5f};
  bar.transform().localEulerAngles.z = 90;  // now 100 wide and 400 tall about (540, 960)
  bar.transform().localScale = {1, 2, 1};   // its local height 100 -> 200 before turning: 200 wide
  bar.AddComponent<Image>().color = kGreen;
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtCanvas(cap, 540, 960 + 180), kGreen));
  // The bar spans x 440 to 640 and y 760 to 1160. Scaling after turning would make it 100 wide and
  // 800 tall: this point would miss it, and the last one below would hit it.
  EXPECT_TRUE(Near(AtCanvas(cap, 540 + 90, 960 - 180), kGreen));
  EXPECT_EQ(AtCanvas(cap, 540 + 110, 960), kBackgroundPixel);
  EXPECT_EQ(AtCanvas(cap, 540, 960 + 210), kBackgroundPixel);
}

TEST_F(UiRenderTest, OutlineIsDrawnBehindTheImage) {
  Canvas& canvas = MakeCanvas();
  Image& img = MakeImage(canvas.gameObject(), 300, 300, 200, 200, Color::white());
  auto& outline = img.gameObject().AddComponent<Outline>();
  outline.effectColor = Color(0, 0, 0, 1);
  // The signs do not limit the outline to one corner: it shows on all four sides.
  outline.effectDistance = {8, -8};
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtCanvas(cap, 400, 400), Color::white()));
  // The probes are 4 units outside each edge, within the outline's 8, while the point at x = 290
  // is 10 outside and clear of it.
  for (Vector2 p : {Vector2{296, 400}, Vector2{504, 400}, Vector2{400, 296}, Vector2{400, 504}})
    EXPECT_TRUE(Near(AtCanvas(cap, p.x, p.y), Color::black())) << p.x << "," << p.y;
  EXPECT_EQ(AtCanvas(cap, 290, 400), kBackgroundPixel);
}

TEST_F(UiRenderTest, SpriteImagesKeepTheirAspectWhenAsked) {
  Canvas& canvas = MakeCanvas();
  Image& img = MakeImage(canvas.gameObject(), 100, 100, 800, 800, Color::white());
  img.sprite = Sprite::Get("sandbox_button");  // 400 x 140: drawn 800 x 280, centred
  ASSERT_NE(img.sprite, nullptr);
  img.preserveAspect = true;
  FrameCapture cap = renderer.DrawAndCapture();
  // Centred in the rect from y = 100 to 900, the 280 high sprite covers 360 to 640, so y = 850 is
  // inside the rect but above the sprite.
  EXPECT_EQ(AtCanvas(cap, 500, 850), kBackgroundPixel);
  EXPECT_TRUE(Near(AtCanvas(cap, 500, 460), Color::Hex(0xFF7A45), 8)) << "the button face";
  img.preserveAspect = false;
  EXPECT_NE(AtCanvas(renderer.DrawAndCapture(), 500, 850), kBackgroundPixel) << "stretched over the rect";
}

}  // namespace
}  // namespace render_test
