// The program: builds the engine services and the scene from the command line, runs the frame
// loop (paced to 60 Hz in a window, as fast as possible headless) and answers automation
// scripts.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "scene/scene_hooks.h"

class Scene;
class Renderer;
class InputSystem;
class ScriptedInputSource;
class SdlInputSource;
class PhysicsWorld;
class AudioSystem;
class PreferenceStore;
class EmbeddedBackend;
class GameBackendClient;
class AnalyticsClient;

class Program : public ScriptHost {
 public:
  explicit Program(Options options);
  ~Program() override;

  // Runs until the window closes, the frame budget is used up or the script ends.
  // Returns the process exit code.
  int Run();

  // ScriptHost
  void RunFrames(long n) override;
  void FingerDown(float canvasX, float canvasY) override;
  void FingerMove(float dxPixels, float dyPixels) override;
  void FingerUp() override;
  bool PressButton(const std::string& name, std::string& why) override;
  bool Key(const std::string& name, std::string& why) override;
  void Focus(bool on) override;
  bool Goto(const std::string& state, std::string& why) override;
  bool Autoplay(bool on, std::string& why) override;
  nlohmann::json State() override;
  bool Screenshot(const std::string& path, std::string& why) override;

 private:
  void Start();
  int RunScriptFile();
  int RunWindowed();
  int RunHeadless();
  int RunAutoplay();
  void Frame();
  void SyncViewport();

  Options options_;
  std::string dataDir_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<GameBackendClient> backend_;
  EmbeddedBackend* embeddedBackend_ = nullptr;  // backend_, when it is the embedded one
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<InputSystem> input_;
  std::unique_ptr<ScriptedInputSource> scripted_;
  std::unique_ptr<SdlInputSource> sdlInput_;
  std::unique_ptr<Scene> scene_;
  SceneHooks hooks_;
  bool quit_ = false;
};

// The folder for saved data: the option, else $XDG_DATA_HOME/kickback, else
// ~/.local/share/kickback. Created when missing.
std::string ResolveDataDir(const std::string& option);
