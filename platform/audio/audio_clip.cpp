/*
 * Turns a recipe text file into a playable block of samples and keeps one shared clip per name.
 * Get looks in the cache first and on a miss calls Load, which reads the file, parses it,
 * synthesizes the samples and wraps them in a new clip. Each clip takes a fresh id, which a
 * backend can use as a key, and tells the current audio system's backend when it is destroyed.
 */
#include "platform/audio/audio_clip.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/audio/audio_system.h"
#include "platform/audio/recipe_parser.h"
#include "platform/audio/synth.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace {
uint32_t nextClipId = 1;

// A missing or broken recipe is remembered as nullptr too, so it is warned about once.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& cache() {
  // The transparent std::less<> lets find take a string_view without building a string.
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> c;
  return c;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frequency_(frequency > 0 ? frequency : 44100),
      id_(nextClipId++) {}

AudioClip::~AudioClip() {
  // Cached clips are destroyed at program exit, when the audio system may already be gone, hence
  // the test.
  if (AudioSystem::instance) AudioSystem::instance->backend().ReleaseClip(*this);
}

const std::string& AudioClip::AssetsDir() { return Assets::Dir(); }

void AudioClip::SetAssetsDir(std::string dir) { Assets::SetDir(std::move(dir)); }

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string_view name) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning(Str("Sound '", name, "' not found at ", path));
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::optional<SynthRecipe> recipe = ParseSoundRecipe(text.str(), path);
  if (!recipe) return nullptr;  // the parser has said why
  std::vector<float> samples = Synthesize(*recipe, kSynthSampleRate);
  if (samples.empty()) {
    Log::Warning(Str("Sound '", name, "' (", path, ") is too short to hold a sample"));
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::string(name), std::move(samples), kSynthSampleRate);
}

const AudioClip* AudioClip::Get(std::string_view name) {
  auto& c = cache();
  if (auto it = c.find(name); it != c.end()) return it->second.get();
  std::unique_ptr<AudioClip> clip;
  // A separator would lead out of the sounds folder, so such a name never reaches Load; its
  // nullptr is cached below like any other failure.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
    Log::Warning(Str("Sound name '", name, "' is not a plain name"));
  else
    clip = Load(AssetsDir() + "/sounds/" + std::string(name) + ".sfx", name);
  // Taken before the move empties `clip`; the map then owns the object, whose address stays the
  // same.
  const AudioClip* result = clip.get();
  c.emplace(std::string(name), std::move(clip));
  return result;
}
