// A sound: mono float PCM in [-1, 1]. The game's clips are rendered from the project's sound
// recipes (assets/sounds/NAME.sfx, see recipe_parser.h) the first time they are asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int frequency = 44100);
  // A clip still playing is stopped first (the backends forget it).
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int frequency() const { return frequency_; }  // samples per second
  const std::vector<float>& samples() const { return samples_; }
  float length() const {
    return frequency_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(frequency_) : 0;
  }
  // Unique for the life of the program (a new clip never reuses an old one's id).
  uint32_t id() const { return id_; }

  // The clip made from assets/sounds/NAME.sfx, made once and kept for the life of the program.
  // nullptr when the recipe is missing or unusable; that is warned about once per name.
  static const AudioClip* Get(std::string_view name);
  // Renders the recipe file at `path` into a new clip (not cached); nullptr, with a warning,
  // when it is missing or unusable.
  static std::unique_ptr<AudioClip> Load(const std::string& path, std::string_view name);
  // The assets folder: KICKBACK_ASSETS, else an "assets" folder with sounds in it found next to
  // the program or above it.
  static const std::string& AssetsDir();
  static void SetAssetsDir(std::string dir);

 private:
  std::string name_;
  std::vector<float> samples_;
  int frequency_;
  uint32_t id_;
};
