/*
 * Builds the services and the scene, then drives them one logic frame at a time in the way the
 * options ask for. Run() calls Start() once and hands over to a script, the autoplay bot, a
 * headless run or the window loop; these all advance the game through Frame(). Scripted input goes
 * into scripted_ and reaches the scene through input_, so it takes effect when a frame runs.
 * Start() must come before anything that touches scene_, renderer_ or input_, which are null until
 * then. The services are installed as globals by raw pointer while Program owns them, so the
 * destructor has to take them out again.
 */
#include "app/program.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "flow/menu_buttons.h"
#include "language/language.h"
#include "platform/audio/audio_system.h"
#include "platform/core/camera.h"
#include "platform/core/fixed_step_clock.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/input/sdl_input_source.h"
#include "platform/physics/physics_world.h"
#include "platform/render/renderer.h"
#include "platform/services/backend/embedded_backend.h"
#include "platform/services/sdk/crash_reporter.h"
#include "platform/services/sdk/outbox_analytics_client.h"
#include "platform/services/url_opener.h"
#include "platform/store/player_prefs.h"
#include "platform/store/sqlite_preference_store.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform_sdk/desktop_sign_in.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "scene/autoplay_session.h"
#include "scene/sandbox_scene.h"
#if __has_include("scene/build_scene.h")
#include "scene/build_scene.h"
#define KICKBACK_HAS_GAME_SCENE 1
#endif

namespace fs = std::filesystem;

// An environment variable that is set but empty counts as unset. With no option, no XDG_DATA_HOME
// and HOME=/home/u, the result is /home/u/.local/share/kickback; without HOME it falls back to the
// temporary folder. If the folder can't be created, this logs a warning and still returns the
// path.
std::string ResolveDataDir(const std::string& option) {
  fs::path dir;
  if (!option.empty()) {
    dir = option;
  } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    dir = fs::path(xdg) / "kickback";
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    dir = fs::path(home) / ".local" / "share" / "kickback";
  } else {
    dir = fs::temp_directory_path() / "kickback";
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Warning(Str("Cannot create the data folder ", dir.string(), ": ", ec.message()));
  return dir.string();
}

Program::Program(Options options) : options_(std::move(options)) {}

// The globals are cleared in the body, while the objects they point to still exist; the members
// themselves are destroyed after it. This also runs after --help, when Start() was never called
// and scene_ is null.
Program::~Program() {
  scene_.reset();  // components first: they unregister from the services
  GameBackendClient::Install(nullptr);
  AnalyticsClient::Install(nullptr);
  PlayerPrefs::Install(nullptr);
}

void Program::Start() {
  Log::SetStderrLevel(options_.verbose ? LogLevel::Info : LogLevel::Warning);
  // Seeded before the scene is built, so random numbers drawn during the build depend on --seed
  // too.
  Random::InitState(options_.seed);
  dataDir_ = ResolveDataDir(options_.dataDir);
  store_ = SqlitePreferenceStore::Open((fs::path(dataDir_) / "prefs.db").string());
  PlayerPrefs::Install(store_.get());
  BackendOptions bo;
  bo.path = (fs::path(dataDir_) / "backend.db").string();
  bo.latencySeconds = options_.backendLatency;
  bo.failureRate = options_.backendFailures;
  bo.seed = options_.seed;
  auto embedded = std::make_unique<EmbeddedBackend>(bo);
  // The plain pointer must be taken before the move, which leaves embedded null. Frame() needs the
  // concrete type for WaitUntilIdle(); backend_ keeps the ownership.
  embeddedBackend_ = embedded.get();
  backend_ = std::move(embedded);
  GameBackendClient::Install(backend_.get());
  OutboxAnalyticsClient::Options ao;
  ao.dataFolder = dataDir_;
  ao.collectorUrl = options_.analyticsUrl;
  analytics_ = std::make_unique<OutboxAnalyticsClient>(ao);
  AnalyticsClient::Install(analytics_.get());
  // The desktop has no platform to configure the crash reporter: it starts with the editor's
  // project key (a setting; KICKBACK_CRASH_KEY overrides it) and writes to <data>/crash.
  CrashReporter::defaultReportFolder = (fs::path(dataDir_) / "crash").string();
  {
    // A variable that is set but empty counts as unset, as in ResolveDataDir().
    const char* key = std::getenv("KICKBACK_CRASH_KEY");
    CrashReporter::instance().Start(key && *key ? std::string(key)
                                                : Velmora::VelmoraSdkDummyImpl::editorCrashReporterProjectKey);
  }

  RendererOptions ro;
  ro.width = options_.windowWidth;
  ro.height = options_.windowHeight;
  ro.fullscreen = options_.fullscreen;
  ro.headless = options_.headless;
  renderer_ = std::make_unique<Renderer>(ro);
  // Screen gets its size before the scene is built. Headless runs use the renderer's fixed size,
  // whatever --window says.
  if (!renderer_->headless()) {
    PixelRect v = renderer_->viewport();
    Screen::width = v.width;
    Screen::height = v.height;
  } else {
    Screen::width = Renderer::kHeadlessWidth;
    Screen::height = Renderer::kHeadlessHeight;
  }
  audio_ = std::make_unique<AudioSystem>(options_.mute || options_.headless ? AudioSystem::Backend::Null
                                                                            : AudioSystem::Backend::Auto);
  physics_ = std::make_unique<PhysicsWorld>();
  input_ = std::make_unique<InputSystem>();
  scripted_ = std::make_unique<ScriptedInputSource>();
  input_->AddSource(*scripted_);
  if (!renderer_->headless()) {
    sdlInput_ = std::make_unique<SdlInputSource>();
    sdlInput_->onQuit = [this] { quit_ = true; };
    // scene_ is still null when this handler is made and is read when it runs, so no focus event
    // may be delivered before the scene exists.
    sdlInput_->onFocus = [this](bool focused) { scene_->SetApplicationFocus(focused); };
    sdlInput_->onResize = [this](int, int) {
      renderer_->OnWindowResized();
      SyncViewport();
    };
    sdlInput_->onToggleFullscreen = [this] {
      renderer_->ToggleFullscreen();
      SyncViewport();
    };
    SyncViewport();
    input_->AddSource(*sdlInput_);
  }

  // An unknown code is reported but isn't fatal. The override comes before the scene is built, so
  // the build already sees the chosen language.
  if (!options_.lang.empty() && !Language::SetDeviceLanguageOverride(options_.lang))
    std::cerr << "kickback: --lang " << options_.lang << " is not one of the game's languages; using the device's\n";
  scene_ = std::make_unique<Scene>();
  // Frame order: input, physics, audio bookkeeping, ... render last.
  scene_->AddSystem(input_.get());
  scene_->AddSystem(physics_.get());
  scene_->AddSystem(audio_.get());
  scene_->AddSystem(renderer_.get());
#ifdef KICKBACK_HAS_GAME_SCENE
  hooks_ = options_.sandbox ? BuildSandboxScene(*scene_) : BuildScene(*scene_);
#else
  hooks_ = BuildSandboxScene(*scene_);
#endif
  if (!options_.sandbox) DesktopSignIn::SignInAtStart(options_.profile);
  // The more-games button opens the store page in the desktop's browser; never headless.
  if (!renderer_->headless()) MenuButtons::openStorePage = [](const std::string& url) { return OpenUrl(url); };
  // Fills in an autoplay hook when the game scene brings none of its own. The lambda holds raw
  // pointers to objects that Program owns, so it must not be called once the destructor has reset
  // scene_.
  if (!hooks_.autoplay && !options_.sandbox) {
    Scene* scene = scene_.get();
    InputSystem* input = input_.get();
    hooks_.autoplay = [scene, input](bool on, std::string& why) {
      if (AutoplaySession::SetBot(*scene, on, input)) return true;
      why = "this scene has no Blast ball";
      return false;
    };
  }
}

// Brings pointer mapping and Screen in line with the renderer after the window changes size or
// mode. An empty viewport leaves Screen at its last size, so that it never gets a zero width or
// height from here.
void Program::SyncViewport() {
  PixelRect v = renderer_->viewport();
  if (sdlInput_) sdlInput_->SetViewport(v.x, v.y, v.width, v.height);
  if (v.width > 0 && v.height > 0) {
    Screen::width = v.width;
    Screen::height = v.height;
  }
}

void Program::Frame() {
  // Headless frames run as fast as they can: each one first lets the backend catch up, so that
  // a script or a seeded run meets its answers in the same frame on a busy machine as on an idle
  // one (in a window the game runs in real time and the answers come when they come).
  if (renderer_->headless() && embeddedBackend_) embeddedBackend_->WaitUntilIdle();
  scene_->Frame();
}

// Stops early once quit_ is set, so a closed window also ends a long wait in a script. Zero or a
// negative n runs nothing.
void Program::RunFrames(long n) {
  for (long i = 0; i < n && !quit_; ++i) Frame();
}

// The order of the tests decides which option wins: --help, --list-buttons, --script, --autoplay
// or --demo, then a plain run. --help returns before Start(), so it opens no window and creates no
// data folder.
int Program::Run() {
  if (options_.help) {
    std::cout << UsageText();
    return 0;
  }
  Start();
  if (options_.listButtons) {
    // The scene has to be built first, which is why this comes after Start(). Buttons without an
    // automation name are left out.
    for (Button* b : Button::All())
      if (!b->automationName.empty()) std::cout << b->automationName << "\n";
    return 0;
  }
  if (!options_.script.empty()) return RunScriptFile();
  if (options_.autoplay || (options_.demo && !options_.sandbox)) return RunAutoplay();
  return renderer_->headless() ? RunHeadless() : RunWindowed();
}

int Program::RunHeadless() {
  // Without --frames the run lasts 600 frames, 10 seconds of game time at 60 per second. --frames
  // 0 is a real budget and runs none.
  long frames = options_.frames >= 0 ? options_.frames : (options_.demo ? 600 : 600);
  RunFrames(frames);
  // Run() sends --demo to RunAutoplay() unless --sandbox is given, so this branch is the sandbox's
  // demo. The request alone isn't enough: the extra Frame() after it is the one that gets drawn.
  if (options_.demo) {
    fs::create_directories("build");
    renderer_->RequestScreenshot("build/demo.png");
    Frame();
    std::cout << "screenshot: build/demo.png\n";
  }
  if (hooks_.summary) std::cout << hooks_.summary() << "\n";
  scene_->Quit();
  return 0;
}

int Program::RunAutoplay() {
  AutoplayMode mode;
  if (!AutoplaySession::ModeFromName(options_.mode, mode)) {
    std::cerr << "kickback: --mode: blast or target\n";
    return 2;
  }
  AutoplaySession session([this] { Frame(); }, mode, input_.get());
  std::vector<AutoplayGame> games;
  // --demo alone plays one game and ignores --games; together with --autoplay it plays
  // options_.games of them before the screenshot.
  const int count = options_.demo && !options_.autoplay ? 1 : options_.games;
  for (int i = 1; i <= count; ++i) {
    AutoplayGame g;
    std::string why;
    // A game that can't be played ends the whole run with code 1, and no summary is printed. Code
    // 2 above is for a bad option.
    if (!session.PlayGame(*scene_, g, why)) {
      std::cerr << "kickback: autoplay game " << i << ": " << why << "\n";
      return 1;
    }
    std::cout << AutoplaySession::Line(i, g) << "\n";
    games.push_back(g);
  }
  std::cout << AutoplaySession::Summary(games) << "\n";
  if (options_.demo) {
    session.Settle(20);  // the restart screen, not the cover on its way there
    RunFrames(90);       // and its buttons' entry sequence
    fs::create_directories("build");
    renderer_->RequestScreenshot("build/demo.png");
    Frame();
    std::cout << "screenshot: build/demo.png\n";
  }
  scene_->Quit();
  return 0;
}

// Real time decides how many logic frames are due: Advance() takes the seconds since the last pass
// and returns the number of steps, which may be zero or several.
int Program::RunWindowed() {
  using clock = std::chrono::steady_clock;
  FixedStepClock fixed;
  auto last = clock::now();
  long ran = 0;
  while (!quit_) {
    auto now = clock::now();
    int steps = fixed.Advance(std::chrono::duration<double>(now - last).count());
    last = now;
    for (int i = 0; i < steps && !quit_; ++i) {
      Frame();
      // ran counts only when there is a frame budget. With --frames 3 the third Frame() sets
      // quit_, which ends both loops even if more steps were due.
      if (options_.frames >= 0 && ++ran >= options_.frames) quit_ = true;
    }
    // Nothing is due yet, so sleep briefly and don't keep a processor core busy.
    if (steps == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (hooks_.summary && options_.frames >= 0) std::cout << hooks_.summary() << "\n";
  scene_->Quit();
  return 0;
}

// The whole text is read and parsed before the first command runs. A parse error is carried in
// script and reported by RunScript(), so it gives exit code 1 like a failed command; an unreadable
// file gives 2.
int Program::RunScriptFile() {
  std::string text;
  if (options_.script == "-") {
    std::ostringstream buf;
    buf << std::cin.rdbuf();
    text = buf.str();
  } else {
    std::ifstream in(options_.script);
    if (!in) {
      std::cerr << "kickback: cannot read the script " << options_.script << "\n";
      return 2;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    text = buf.str();
  }
  ParsedScript script = ParseScript(text);
  ScriptResult r = RunScript(script, *this, std::cout);
  scene_->Quit();
  if (!r.ok) {
    std::cerr << "kickback: script " << options_.script << ", " << r.error << "\n";
    return 1;
  }
  return 0;
}

// These calls only hand the event to the scripted source. The caller has to run a frame
// afterwards, as RunScript() does.
void Program::FingerDown(float x, float y) { scripted_->FingerDown({x, y}); }
void Program::FingerMove(float dx, float dy) { scripted_->FingerMove({dx, dy}); }
void Program::FingerUp() { scripted_->FingerUp(); }

// Presses the button the way a finger would, at the centre of its graphic, and not by calling its
// handler, so a covered or inactive button is refused. When several buttons share the name, the
// last one in the list is used. On failure no frame runs and why tells the reason.
bool Program::PressButton(const std::string& name, std::string& why) {
  Button* target = nullptr;
  for (Button* b : Button::All())
    if (b->automationName == name) target = b;
  if (!target) {
    why = "no button has that name (see --list-buttons)";
    return false;
  }
  Component* graphic = target->targetGraphic;
  RectTransform* rt = graphic ? graphic->GetComponent<RectTransform>() : target->GetComponent<RectTransform>();
  if (!rt || !target->gameObject().activeInHierarchy()) {
    why = "it is not live (not on screen)";
    return false;
  }
  Vector2 centre = rt->canvasBounds().center();
  EventSystem& events = input_->eventSystem();
  // The raycast must hit this very button; anything else at that point means a real finger
  // couldn't press it either.
  if (events.Raycast(centre).button != target) {
    why = "it is not live (its screen takes no presses now, or something covers it)";
    return false;
  }
  // Press and release fall in separate frames, so the scene sees the finger down for one frame
  // before it goes up.
  scripted_->FingerDown(centre);
  RunFrames(1);
  scripted_->FingerUp();
  RunFrames(1);
  return true;
}

bool Program::Key(const std::string& name, std::string& why) {
  auto key = KeyFromName(name);
  if (!key) {
    why = "unknown key (Space, Esc, F2, F3, F11, Enter, Up, Down, Left, Right)";
    return false;
  }
  scripted_->PressKey(*key);
  RunFrames(2);
  return true;
}

void Program::Focus(bool on) {
  scene_->SetApplicationFocus(on);
  RunFrames(1);
}

bool Program::Goto(const std::string& state, std::string& why) {
  if (!hooks_.goTo) {
    why = "this scene has no screen states";
    return false;
  }
  return hooks_.goTo(state, why);
}

bool Program::Autoplay(bool on, std::string& why) {
  if (!hooks_.autoplay) {
    why = "this scene has no autoplay bot";
    return false;
  }
  return hooks_.autoplay(on, why);
}

// The general fields come first, then the scene adds its own to the same object. Scripts read them
// by name, as in "expect timeScale 1".
nlohmann::json Program::State() {
  nlohmann::json s;
  s["frame"] = Time::frameCount;
  s["time"] = Time::time;
  s["timeScale"] = Time::timeScale;
  if (hooks_.writeState) hooks_.writeState(s);
  return s;
}

bool Program::Screenshot(const std::string& path, std::string& why) {
  fs::path p(path);
  std::error_code ec;
  // ec stays clear when the path has no folder part, so "a.png" goes straight to the request,
  // while "shots/a.png" creates shots first.
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  if (ec) {
    why = "cannot create the folder " + p.parent_path().string();
    return false;
  }
  renderer_->RequestScreenshot(path);
  // The picture is taken by this frame, so each screenshot also moves the game on by one frame.
  Frame();
  return true;
}
