// A scene whose sounds are recorded, with a memory store installed for the fixture's life: the
// base of the hand-built progression and menu fixtures. The store is taken off before the
// scene goes, as the program does at its end.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "tests/flow/flow_fixture.h"

namespace test_support {

struct RecordedScene {
  RecordedScene() {
    PlayerPrefs::Install(&store);
    scene.AddSystem(audio.get());
  }
  ~RecordedScene() { PlayerPrefs::Install(nullptr); }
  RecordedScene(const RecordedScene&) = delete;
  RecordedScene& operator=(const RecordedScene&) = delete;

  // How often the clip was started.
  int Played(const AudioClip* clip) const {
    int n = 0;
    for (const auto& p : sounds->played) n += p.clip == clip;
    return n;
  }

  MemoryPreferenceStore store;
  Scene scene;
  flow_test::RecordingBackend* sounds = nullptr;
  std::unique_ptr<AudioSystem> audio = flow_test::RecordingAudio(sounds);
};

}  // namespace test_support
