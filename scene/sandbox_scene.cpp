/*
 * Builds a self-contained demo: a ball bounces between walls and through a trigger zone, under a
 * few labels and a button that plays a sound and a particle burst. One SandboxStats component is
 * the shared state: the collision, trigger, timer, kick and button handlers raise its counters,
 * and the on-screen text and the two returned hooks read them. It is created before the objects
 * that are handed its address. The handlers and hooks hold plain pointers and references to this
 * scene's components, so the hooks must not be called once the scene is gone.
 */
#include "scene/sandbox_scene.h"

#include <cstdio>

#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"

namespace {

constexpr Color kSky = Color::Hex(0xCFEFFF);
constexpr Color kNavy = Color::Hex(0x1E2A4A);
constexpr Color kCoral = Color::Hex(0xFF6B4A);
constexpr Color kMint = Color::Hex(0x7EE0B5);
// The view is therefore 20 world units high; the walls, the floor and the view's width are all
// derived from this value.
constexpr float kHalfHeight = 10;  // camera orthographic size

// Counts what the demo does, for the summary line and the on-screen counters.
struct SandboxStats : Component {
  // stays counts callbacks rather than visits, and shows up only in the summary line.
  int bounces = 0, entries = 0, exits = 0, stays = 0, ticks = 0, kicks = 0, presses = 0;
};

// Counts contacts with walls and floor alike. stats must be set before physics runs, as the
// callback does not check it.
struct Ball : Component {
  SandboxStats* stats = nullptr;
  void OnCollisionEnter2D(const Collision2D&) override { ++stats->bounces; }
};

// Raises its sprite's alpha from 0.35 to 0.8 on entry and lowers it on exit. Both pointers must be
// set before the first overlap.
struct Zone : Component {
  SandboxStats* stats = nullptr;
  SpriteRenderer* look = nullptr;
  void OnTriggerEnter2D(Collider2D&) override {
    ++stats->entries;
    look->color = Color(kMint.r, kMint.g, kMint.b, 0.8f);
  }
  void OnTriggerStay2D(Collider2D&) override { ++stats->stays; }
  void OnTriggerExit2D(Collider2D&) override {
    ++stats->exits;
    look->color = Color(kMint.r, kMint.g, kMint.b, 0.35f);
  }
};

// Kicks the ball every two seconds, off-centre so that it spins (a timed sequence).
Sequence KickLoop(Rigidbody2D& ball, SandboxStats& stats) {
  // The endless loop suspends at each Wait instead of blocking the frame; the first kick comes
  // after two seconds, not at once.
  for (;;) {
    co_await Wait(2.0f);
    Vector2 p = ball.position();
    // The upward 9 acts 0.3 to the right of the body's position, a turning impulse of 0.3 * 9 =
    // 2.7, so each kick spins the ball the same way whatever its random sideways part.
    ball.AddForceAtPosition({Random::Range(-3.0f, 3.0f), 9.0f}, p + Vector2{0.3f, 0}, ForceMode2D::Impulse);
    ++stats.kicks;
  }
}

// Tags the object as a border; the caller changes the tag for the floor.
GameObject& Wall(Scene& scene, const char* name, Vector2 pos, Vector2 size) {
  GameObject& w = scene.CreateGameObject(name);
  w.tag = "Border";
  w.transform().localPosition = pos;
  w.AddComponent<BoxCollider2D>().size = size;
  return w;
}

// The anchor is the parent's centre, so pos is an offset from there.
RectTransform& UiElement(Scene& scene, const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
  GameObject& o = scene.CreateGameObject(name, &parent);
  return o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}).Size(size.x, size.y).Pos(pos.x, pos.y);
}

Text& Label(Scene& scene, const char* name, GameObject& parent, Vector2 pos, const char* text, float size) {
  // The box height follows the font: size 48 gives 76.8.
  RectTransform& rt = UiElement(scene, name, parent, pos, {960, size * 1.6f});
  Text& t = rt.gameObject().AddComponent<Text>();
  t.text = text;
  t.fontSize = size;
  t.color = kNavy;
  return t;
}

}  // namespace

SceneHooks BuildSandboxScene(Scene& scene) {
  GameObject& camObj = scene.CreateGameObject("Main Camera");
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = kHalfHeight;
  cam.backgroundColor = kSky;
  // Half the width of a 9:16 portrait view: 10 * 9 / 16 = 5.625.
  const float halfWidth = kHalfHeight * 9.0f / 16.0f;

  SandboxStats& stats = scene.CreateGameObject("Sandbox").AddComponent<SandboxStats>();

  // Borders half a unit outside the view, a floor at the bottom.
  Wall(scene, "LeftBorder", {-halfWidth - 0.5f, 0}, {1, 2 * kHalfHeight + 2});
  // The wall is 1 thick and centred 0.5 beyond the view, so its inner face lies on the view's edge
  // at 5.625. The extra 2 in length makes walls overlap at the corners, leaving no gap for the
  // ball.
  Wall(scene, "RightBorder", {halfWidth + 0.5f, 0}, {1, 2 * kHalfHeight + 2});
  Wall(scene, "TopBorder", {0, kHalfHeight + 0.5f}, {2 * halfWidth + 2, 1});
  // Centred at -8.5 and 1 thick, so the ball lands at y -8, inside the view where the floor's
  // sprite can be seen.
  GameObject& floor = Wall(scene, "Floor", {0, -kHalfHeight + 1.5f}, {2 * halfWidth + 2, 1});
  floor.tag = "Floor";
  auto& floorLook = floor.AddComponent<SpriteRenderer>();
  floorLook.sprite = Sprite::Get("sandbox_floor");
  floorLook.size = {2 * halfWidth + 2, 1};

  // The trigger zone.
  GameObject& zoneObj = scene.CreateGameObject("Zone");
  zoneObj.transform().localPosition = {0, -2, 0};
  auto& zoneLook = zoneObj.AddComponent<SpriteRenderer>();
  zoneLook.sprite = Sprite::Get("sandbox_zone");
  zoneLook.size = {5, 2};
  // The same alpha that Zone sets on exit, so the zone looks idle before the first entry.
  zoneLook.color = Color(kMint.r, kMint.g, kMint.b, 0.35f);
  zoneLook.sortingOrder = -1;
  auto& zoneCollider = zoneObj.AddComponent<BoxCollider2D>();
  zoneCollider.size = {5, 2};
  // A trigger reports overlaps without pushing back, so the ball passes through to the floor.
  zoneCollider.isTrigger = true;
  Zone& zone = zoneObj.AddComponent<Zone>();
  zone.stats = &stats;
  zone.look = &zoneLook;

  // The ball: tinted sprite, bouncy body, a random start from the seed.
  GameObject& ballObj = scene.CreateGameObject("Ball");
  ballObj.tag = "Ball";
  // At most 2 from the centre, so the ball, 0.7 in radius, starts well clear of the side walls.
  ballObj.transform().localPosition = {Random::Range(-2.0f, 2.0f), 6, 0};
  auto& ballLook = ballObj.AddComponent<SpriteRenderer>();
  ballLook.sprite = Sprite::Get("sandbox_ball");
  ballLook.size = {1.4f, 1.4f};
  ballLook.color = kCoral;
  ballLook.sortingOrder = 10;
  auto& body = ballObj.AddComponent<Rigidbody2D>();
  body.SetGravityScale(1);
  auto& circle = ballObj.AddComponent<CircleCollider2D>();
  // Half the sprite's 1.4, so the contact edge matches the size drawn.
  circle.radius = 0.7f;
  circle.bounciness = 0.8f;
  circle.friction = 0.2f;
  ballObj.AddComponent<Ball>().stats = &stats;
  // Elements in braces are evaluated left to right, which fixes the order of the random draws and
  // keeps a seeded start repeatable.
  body.SetVelocity({Random::Range(-6.0f, 6.0f), Random::Range(0.0f, 4.0f)});
  // The sequence keeps references to the body and the stats, so neither may be destroyed while it
  // runs.
  stats.StartSequence(KickLoop(body, stats), "KickLoop");
  stats.InvokeRepeating("Tick", 0.5f, 0.5f, [&stats] { ++stats.ticks; });

  // Burst of particles at the ball on each press.
  GameObject& burstObj = scene.CreateGameObject("Burst", &ballObj);
  // Sits on a child of the ball, so a burst starts wherever the ball is at that moment.
  auto& burst = burstObj.AddComponent<ParticleSystem>();
  burst.count = 24;
  burst.speedMin = 3;
  burst.speedMax = 7;
  burst.colorOverLife = {kCoral, Color(1, 0.85f, 0.3f, 0)};
  burst.sortingOrder = 20;

  // UI.
  GameObject& canvasObj = scene.CreateGameObject("Canvas");
  canvasObj.AddComponent<Canvas>();
  canvasObj.AddComponent<RectTransform>();
  // Lets the canvas take presses; the button below depends on it.
  canvasObj.AddComponent<GraphicRaycaster>();

  Text& title = Label(scene, "Title", canvasObj, {0, 820}, "Kickback sandbox", 72);
  title.face = Text::Face::Display;
  title.bold = true;
  Label(scene, "English", canvasObj, {0, 700}, "Hello, ready to play?", 48);
  Label(scene, "Arabic", canvasObj, {0, 620}, "مرحبا، هل أنت مستعد للعب؟", 48);
  Label(scene, "Hindi", canvasObj, {0, 540}, "नमस्ते, क्या आप खेलने के लिए तैयार हैं?", 48);
  Label(scene, "Thai", canvasObj, {0, 460}, "สวัสดี พร้อมจะเล่นหรือยัง", 48);
  Label(scene, "Chinese", canvasObj, {0, 380}, "你好，准备好玩了吗？", 48);
  Text& counters = Label(scene, "Counters", canvasObj, {0, -760}, "", 36);

  RectTransform& buttonRt = UiElement(scene, "PlayButton", canvasObj, {0, -620}, {520, 150});
  GameObject& buttonObj = buttonRt.gameObject();
  Image& buttonImage = buttonObj.AddComponent<Image>();
  buttonImage.sprite = Sprite::Get("sandbox_button");
  buttonImage.color = kCoral;
  Button& button = buttonObj.AddComponent<Button>();
  button.targetGraphic = &buttonImage;
  button.automationName = "Sandbox.Play";
  Text& buttonText = Label(scene, "Caption", buttonObj, {0, 0}, "Play a sound", 52);
  buttonText.color = Color::white();
  buttonText.bold = true;
  buttonText.transform().localPosition = {0, 0, 0};
  // Label makes its box 960 wide; this narrows it to fit inside the 520 by 150 button.
  buttonText.GetComponent<RectTransform>()->Size(500, 120);

  auto& pop = buttonObj.AddComponent<Animation>();
  AnimationClip clip;
  clip.name = "Pop";
  clip.Add("", Prop::Scale, {{0, 1}, {0.08f, 1.15f}, {0.25f, 1}});
  // The path must match the name given to the button's label above, while the empty path scales
  // the button itself.
  clip.Add("Caption", Prop::ColorA, {{0, 1}, {0.1f, 0.6f}, {0.25f, 1}});
  pop.AddClip(std::move(clip));
  pop.playAutomatically = false;

  auto& source = buttonObj.AddComponent<AudioSource>();
  const AudioClip* chime = AudioClip::Get("sandbox");
  // The referenced components live on after this function returns, but chime is a local pointer
  // and so is captured by value.
  button.AddListener([&stats, &pop, &source, &burst, chime] {
    ++stats.presses;
    pop.Play("Pop");
    source.pitch = Random::Range(0.95f, 1.05f);
    source.PlayOneShot(chime, 0.8f);
    burst.Play();
  });

  // The counters follow the demo every frame.
  struct CounterText : Component {
    SandboxStats* stats = nullptr;
    Text* label = nullptr;
    void Update() override {
      char line[160];
      std::snprintf(line, sizeof line, "bounces %d   zone in %d / out %d   ticks %d   kicks %d", stats->bounces,
                    stats->entries, stats->exits, stats->ticks, stats->kicks);
      // Assigns only when a counter has changed, leaving the label alone on other frames.
      if (label->text != line) label->text = line;
    }
  };
  auto& ct = counters.gameObject().AddComponent<CounterText>();
  ct.stats = &stats;
  ct.label = &counters;

  SceneHooks hooks;
  Rigidbody2D* ballBody = &body;
  // Copies the local pointer ballBody, since the hook is called after this function has returned.
  hooks.writeState = [&stats, ballBody](nlohmann::json& s) {
    Vector2 p = ballBody->position(), v = ballBody->velocity();
    s["ball"] = {{"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}, {"angle", ballBody->rotation()},
                 {"spin", ballBody->angularVelocity()}};
    s["sandbox"] = {{"bounces", stats.bounces}, {"entries", stats.entries}, {"exits", stats.exits},
                    {"ticks", stats.ticks}, {"kicks", stats.kicks}, {"presses", stats.presses}};
  };
  hooks.summary = [&stats, ballBody] {
    Vector2 p = ballBody->position();
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames=%ld time=%.3f ball=(%.4f,%.4f) spin=%.3f bounces=%d zone_in=%d zone_out=%d zone_stay=%d "
                  "ticks=%d kicks=%d",
                  Time::frameCount, Time::time, p.x, p.y, ballBody->angularVelocity(), stats.bounces, stats.entries,
                  stats.exits, stats.stays, stats.ticks, stats.kicks);
    return std::string(line);
  };
  return hooks;
}
