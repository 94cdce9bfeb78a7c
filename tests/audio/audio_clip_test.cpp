/*
 * Checks how sound recipes become clips. Get finds a recipe by name and hands out the same clip
 * each time, while Load reads one given file and returns null if no usable layer is left. Warnings
 * are captured, so the tests check how many lines were logged as well as what came back.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

TEST(AudioClip, GetRendersTheRecipeOnceAndKeepsIt) {
  const AudioClip* shot = AudioClip::Get("shot");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->name(), "shot");
  EXPECT_EQ(shot->frequency(), 44100);
  EXPECT_FLOAT_EQ(shot->length(), 0.3f);  // the recipe's length
  EXPECT_EQ(AudioClip::Get("shot"), shot);
  const AudioClip* music = AudioClip::Get("music");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length(), 8);
  EXPECT_LE(music->length(), 16);
  EXPECT_NE(music->id(), shot->id());
}

TEST(AudioClip, MissingRecipeWarnsOnceAndGivesNull) {
  LogCapture log;
  EXPECT_EQ(AudioClip::Get("no_such_sound"), nullptr);
  // The failure is remembered too: asking again gives null without a second warning.
  EXPECT_EQ(AudioClip::Get("no_such_sound"), nullptr);
  EXPECT_EQ(AudioClip::Get("../sounds/shot"), nullptr);  // names only, never paths
  EXPECT_EQ(log.Count("no_such_sound"), 1);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(AudioClip, LoadReportsBadFilesAndKeepsTheGoodLines) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kb_audio_clip_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A bad line costs only itself as long as another layer is good, as in the first case. In the
  // second no layer remains, yet only the bad line is reported.
  struct Case {
    const char* text;
    bool makesClip;
    const char* warning;
  } cases[] = {
      {"layer sine decay 0.1 sustain 0\nlayer wobble\n", true, "partly.sfx:2: unknown wave 'wobble'"},
      {"length 0.2\nlayer\n", false, "broken.sfx:2: a wave is missing"},
      {"# nothing but a comment\n", false, "broken.sfx: no usable layer"},
      {"\x01\x02\xff garbage\n", false, "unknown statement"},
  };
  for (const Case& c : cases) {
    // The file name has to match the one in the expected warning. Opening the stream empties the
    // file left by the case before.
    const fs::path path = dir / (c.makesClip ? "partly.sfx" : "broken.sfx");
    std::ofstream(path) << c.text;
    // A new capture for each case, so the count below covers this file alone.
    LogCapture log;
    auto clip = AudioClip::Load(path.string(), "x");
    EXPECT_EQ(clip != nullptr, c.makesClip) << c.text;
    ASSERT_EQ(log.lines().size(), 1u) << c.text;  // one problem, one line
    EXPECT_TRUE(log.Contains(c.warning)) << log.lines()[0];
  }
  LogCapture log;
  EXPECT_EQ(AudioClip::Load((dir / "absent.sfx").string(), "absent"), nullptr);
  EXPECT_TRUE(log.Contains("Sound 'absent' not found"));
  fs::remove_all(dir);
}
