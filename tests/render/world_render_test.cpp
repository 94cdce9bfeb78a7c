// World drawing: sprites through the orthographic camera (position, angle, lossy scale, flips,
// tint), particles, and the merged draw order.
#include "platform/anim/particle_system.h"
#include "platform/ui/sprite_renderer.h"
#include "tests/render/render_fixture.h"

namespace render_test {
namespace {

// Builds small scenes, draws them off screen and compares single pixels of the captured frame with
// the colour expected at a world point. A test sets up sprites or particles, calls DrawAndCapture,
// and reads the result through AtWorld, which turns world units into pixels. Changes made to an
// object after a capture show only in the next one. Two tests loop over a table of cases and give
// each case its own scene and main camera, so they must hand Camera::main back to the fixture's
// camera before the next case.
class WorldRenderTest : public RenderTest {
 protected:
  // 1920 pixels show 20 world units: 96 pixels per unit, the origin at the view's centre.
  static constexpr float kPxPerUnit = 96;
  // World y points up while pixel rows count downwards, hence the minus. World (2, 3) becomes
  // pixel (540 + 192, 960 - 288) = (732, 672). Probes must stay within about 5.6 units sideways
  // and 10 units up or down of the origin.
  static Pixel AtWorld(const FrameCapture& cap, float x, float y) {
    return cap.At(static_cast<int>(540 + x * kPxPerUnit), static_cast<int>(960 - y * kPxPerUnit));
  }

  // The position is local, so with a parent it is subject to the parent's transform.
  SpriteRenderer& MakeSprite(const char* sprite, Vector2 pos, Color color, GameObject* parent = nullptr) {
    GameObject& obj = scene.CreateGameObject(sprite, parent);
    obj.transform().localPosition = {pos.x, pos.y, 0};
    auto& r = obj.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Get(sprite);
    r.color = color;
    return r;
  }
};

TEST_F(WorldRenderTest, SpriteIsDrawnAtItsWorldPositionAndTheBackgroundElsewhere) {
  SpriteRenderer& ball = MakeSprite("sandbox_ball", {2, 3}, Color(1, 0, 0));
  ASSERT_NE(ball.sprite, nullptr);
  FrameCapture cap = renderer.DrawAndCapture();
  // AtWorld has this frame size built in; with another size the probes below would read the wrong
  // places.
  ASSERT_EQ(cap.width, 1080);
  ASSERT_EQ(cap.height, 1920);
  Pixel centre = AtWorld(cap, 2, 3);
  EXPECT_TRUE(Near(centre, Color(1, 0, 0)))
      << "red at the sprite's centre: " << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
  EXPECT_EQ(AtWorld(cap, 2 + 0.8f, 3), kBackgroundPixel) << "the 1.28-unit ball ends 0.6 units out";
  EXPECT_EQ(cap.At(20, 20), kBackgroundPixel);
  EXPECT_EQ(AtWorld(cap, -2, -3), kBackgroundPixel);
}

TEST_F(WorldRenderTest, AngleScaleAndFlipsPlaceTheMarkerQuarter) {
  // The marker is white with a black top-left quarter; drawn 3 units wide, each quarter's centre
  // lies 0.75 units from the sprite's centre.
  struct Case {
    float angle;
    bool flipX, flipY;
    // Flips apply before the rotation. The quarter starts at (-1, 1); turning it 90 degrees
    // anticlockwise gives (-1, -1). In the last case both flips move it to (1, -1) and the half
    // turn brings it back to (-1, 1).
    int blackX, blackY;  // sign of the quarter that must be black
  } cases[] = {
      {0, false, false, -1, 1},   {0, true, false, 1, 1},    {0, false, true, -1, -1},
      {90, false, false, -1, -1}, {-90, false, false, 1, 1}, {180, true, true, -1, 1},
  };
  for (const Case& c : cases) {
    Scene local;
    GameObject& cam = local.CreateGameObject("Camera");
    Camera::main = &cam.AddComponent<Camera>();
    Camera::main->backgroundColor = kBackground;
    GameObject& obj = local.CreateGameObject("Marker");
    obj.transform().localEulerAngles.z = c.angle;
    obj.transform().localScale = {3, 3, 1};
    auto& r = obj.AddComponent<SpriteRenderer>();
    r.sprite = Sprite::Get("sandbox_marker");
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    FrameCapture cap = renderer.DrawAndCapture();
    for (int sx : {-1, 1})
      for (int sy : {-1, 1}) {
        bool black = sx == c.blackX && sy == c.blackY;
        EXPECT_TRUE(Near(AtWorld(cap, 0.75f * sx, 0.75f * sy), black ? Color::black() : Color::white()))
            << "angle " << c.angle << " flip " << c.flipX << c.flipY << " quarter " << sx << "," << sy;
      }
    // The local scene and its camera end with this pass, so the main camera is put back first and
    // is not left pointing at a destroyed one.
    Camera::main = camera;
  }
}

TEST_F(WorldRenderTest, LossyScaleFromTheParentAndNonUniformScale) {
  GameObject& parent = scene.CreateGameObject("Parent");
  parent.transform().localScale = {2, 2, 1};
  SpriteRenderer& r = MakeSprite("sandbox_marker", {0, 0}, Color(0, 1, 0), &parent);
  r.transform().localScale = {2, 0.5f, 1};  // 1-unit sprite: 4 x 1 units in the world
  FrameCapture cap = renderer.DrawAndCapture();
  // The sprite reaches 2 units sideways and 0.5 up and down. This probe lies just inside the lower
  // right corner, in a white quarter that takes the full tint; the next two lie just past the
  // right and bottom edges.
  EXPECT_TRUE(Near(AtWorld(cap, 1.9f, -0.4f), Color(0, 1, 0)));
  EXPECT_EQ(AtWorld(cap, 2.1f, -0.25f), kBackgroundPixel);
  EXPECT_EQ(AtWorld(cap, 0.5f, -0.6f), kBackgroundPixel);
}

TEST_F(WorldRenderTest, TintAlphaBlendsOverTheBackground) {
  // The marker has no transparent pixel, so it is drawn unblended unless its tint is translucent.
  SpriteRenderer& r = MakeSprite("sandbox_marker", {0, -2}, Color(1, 0, 0, 0.5f));
  // The probe sits 0.2 right of and 0.05 below the centre, which stays in the lower right white
  // quarter at both angles.
  for (float angle : {0.0f, 30.0f}) {
    r.transform().localEulerAngles.z = angle;
    FrameCapture cap = renderer.DrawAndCapture();
    Pixel p = AtWorld(cap, 0.2f, -2.05f);  // in the white part
    // Half the red tint plus half the background (0.2, 0.4, 0.8) gives (0.6, 0.2, 0.4).
    EXPECT_TRUE(Near(p, Color(0.5f + 0.2f * 0.5f, 0.4f * 0.5f, 0.8f * 0.5f), 4))
        << "angle " << angle << ": " << int(p.r) << "," << int(p.g) << "," << int(p.b);
  }
  // The sprite keeps the 30 degrees of the loop's last pass; at full alpha nothing of the
  // background may remain.
  r.color.a = 1;
  EXPECT_TRUE(Near(AtWorld(renderer.DrawAndCapture(), 0.2f, -2.05f), Color(1, 0, 0)));
}

TEST_F(WorldRenderTest, InactiveObjectsAndDisabledRenderersAreNotDrawn) {
  SpriteRenderer& hidden = MakeSprite("sandbox_marker", {-2, 0}, Color(1, 0, 0));
  hidden.gameObject().SetActive(false);
  SpriteRenderer& disabled = MakeSprite("sandbox_marker", {2, 0}, Color(1, 0, 0));
  disabled.SetEnabled(false);
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_EQ(AtWorld(cap, -2.25f, -0.25f), kBackgroundPixel);
  EXPECT_EQ(AtWorld(cap, 2.25f, -0.25f), kBackgroundPixel);
}

TEST_F(WorldRenderTest, SortingOrderThenCreationOrderAcrossSpritesAndParticles) {
  // Three overlapping drawables created in this order: red sprite, green particle dot, blue sprite.
  struct Case {
    int red, particles, blue;
    Color top;
  } cases[] = {
      {0, 0, 0, Color(0, 0, 1)},  // equal orders: the last created is on top
      {1, 0, 0, Color(1, 0, 0)},
      {0, 5, 1, Color(0, 1, 0)},
      {2, 1, -1, Color(1, 0, 0)},
  };
  for (const Case& c : cases) {
    Scene local;
    GameObject& cam = local.CreateGameObject("Camera");
    Camera::main = &cam.AddComponent<Camera>();
    GameObject& a = local.CreateGameObject("Red");
    auto& red = a.AddComponent<SpriteRenderer>();
    red.sprite = Sprite::Get("sandbox_marker");
    red.color = Color(1, 0, 0);
    red.sortingOrder = c.red;
    GameObject& b = local.CreateGameObject("Burst");
    auto& ps = b.AddComponent<ParticleSystem>();
    ps.count = 1;
    // Equal minimum and maximum values with no gravity keep the single dot still at the origin
    // with a known size.
    ps.speedMin = ps.speedMax = 0;
    ps.gravity = {0, 0};
    ps.sizeMin = ps.sizeMax = 2;
    ps.lifetimeMin = ps.lifetimeMax = 10;
    // White over life leaves the green start colour unchanged.
    ps.colorOverLife = {Color::white()};
    ps.startColors = {Color(0, 1, 0)};
    ps.sortingOrder = c.particles;
    ps.Play();
    GameObject& d = local.CreateGameObject("Blue");
    auto& blue = d.AddComponent<SpriteRenderer>();
    blue.sprite = Sprite::Get("sandbox_marker");
    blue.color = Color(0, 0, 1);
    blue.sortingOrder = c.blue;
    FrameCapture cap = renderer.DrawAndCapture();
    // This point lies in the white lower right quarter of both markers and inside the dot of
    // radius 1, so whichever is drawn last decides the colour.
    Pixel p = AtWorld(cap, 0.25f, -0.25f);
    EXPECT_TRUE(Near(p, c.top)) << c.red << "/" << c.particles << "/" << c.blue << ": " << int(p.r) << "," << int(p.g)
                                << "," << int(p.b);
    Camera::main = camera;
  }
}

TEST_F(WorldRenderTest, ParticlesWithoutSpriteDrawRoundDots) {
  GameObject& obj = scene.CreateGameObject("Burst");
  obj.transform().localPosition = {-1, 4, 0};
  auto& ps = obj.AddComponent<ParticleSystem>();
  ps.count = 1;
  ps.speedMin = ps.speedMax = 0;
  ps.gravity = {0, 0};
  ps.sizeMin = ps.sizeMax = 2;
  ps.colorOverLife = {Color(1, 1, 0)};
  ps.Play();
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtWorld(cap, -1, 4), Color(1, 1, 0)));
  EXPECT_TRUE(Near(AtWorld(cap, -1 + 0.9f, 4), Color(1, 1, 0))) << "inside the disc";
  // The probe is about 1.13 units from the centre: beyond the radius of 1, yet within the 2-unit
  // square around the dot.
  EXPECT_EQ(AtWorld(cap, -1 + 0.8f, 4 + 0.8f), kBackgroundPixel) << "the square's corner is outside the disc";
}

// The canvases cover the world; a burst marked to draw over the UI shows above them.
TEST_F(WorldRenderTest, ParticlesMarkedOverTheUIDrawAboveTheCanvases) {
  Canvas& canvas = MakeCanvas();
  MakeImage(canvas.gameObject(), 0, 0, 1080, 1920, Color(0, 0, 1));  // an opaque screen
  auto burst = [&](const char* name, float x, bool overUI) {
    GameObject& obj = scene.CreateGameObject(name);
    obj.transform().localPosition = {x, 0, 0};
    auto& ps = obj.AddComponent<ParticleSystem>();
    ps.count = 1;
    ps.speedMin = ps.speedMax = 0;
    ps.gravity = {0, 0};
    ps.sizeMin = ps.sizeMax = 2;
    ps.colorOverLife = {Color(1, 1, 0)};
    ps.drawOverUI = overUI;
    ps.Play();
  };
  // The bursts cover x from -4 to -2 and from 2 to 4, so they never overlap and differ only in the
  // flag.
  burst("UnderTheScreen", -3, false);
  burst("OverTheScreen", 3, true);
  FrameCapture cap = renderer.DrawAndCapture();
  EXPECT_TRUE(Near(AtWorld(cap, -3, 0), Color(0, 0, 1))) << "a world burst stays under the canvas";
  EXPECT_TRUE(Near(AtWorld(cap, 3, 0), Color(1, 1, 0))) << "the marked burst draws over it";
}

}  // namespace
}  // namespace render_test
