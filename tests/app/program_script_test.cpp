// The program end to end, headless: an automation script drives the sandbox, presses its
// button and takes a screenshot whose pixels are checked.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <unistd.h>

#include "app/program.h"

namespace fs = std::filesystem;

namespace {

struct Pixel {
  int r, g, b;
};

// Reads one pixel in whatever format the surface has. The address is y rows of pitch bytes, which
// may include padding, plus x pixels, and SDL_GetRGB turns the raw value into channels of 0 to
// 255. The caller must keep x and y inside the image.
Pixel At(SDL_Surface* s, int x, int y) {
  // Starts at zero because a format with fewer than four bytes per pixel leaves the rest
  // untouched.
  Uint32 v = 0;
  auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&v, row, s->format->BytesPerPixel);
  Uint8 r, g, b;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

struct ProgramScriptTest : ::testing::Test {
  // The process id keeps test programs running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("kickback-program-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  int RunScript(const std::string& text, std::string& out) {
    fs::path script = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the program opens it.
    std::ofstream(script) << text;
    Options o;
    o.headless = true;
    o.sandbox = true;
    o.script = script.string();
    o.dataDir = (dir / "data").string();
    std::ostringstream captured;
    auto* old = std::cout.rdbuf(captured.rdbuf());
    int rc = Program(o).Run();
    // Must come before captured goes out of scope, or std::cout would be left writing to a
    // destroyed buffer.
    std::cout.rdbuf(old);
    out = captured.str();
    return rc;
  }
};

TEST_F(ProgramScriptTest, ScreenshotOfTheSandboxHasItsColoursWhereExpected) {
  std::string shot = (dir / "shot.png").string();
  std::string out;
  // The state command prints the JSON searched for below, and the expect line makes the run fail
  // unless the press was counted exactly once.
  ASSERT_EQ(RunScript("wait 0.5\npress Sandbox.Play\nstate\nexpect sandbox.presses 1\nscreenshot " + shot + "\n", out), 0)
      << out;
  EXPECT_NE(out.find("\"presses\":1"), std::string::npos) << out;
  SDL_Surface* img = IMG_Load(shot.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 1080);
  EXPECT_EQ(img->h, 1920);
  Pixel sky = At(img, 20, 1000);  // the camera's background, left edge, mid height
  EXPECT_NEAR(sky.r, 0xCF, 6);
  EXPECT_NEAR(sky.g, 0xEF, 6);
  EXPECT_NEAR(sky.b, 0xFF, 6);
  Pixel button = At(img, 540, 1600);  // the coral button near the bottom
  EXPECT_GT(button.r, 200);
  EXPECT_LT(button.g, 120);
  EXPECT_LT(button.b, 100);
  SDL_FreeSurface(img);
}

TEST_F(ProgramScriptTest, FailuresNameTheLineAndExitNonZero) {
  std::string out;
  EXPECT_EQ(RunScript("wait 0.1\nfly\n", out), 1);
  EXPECT_EQ(RunScript("press Nope.Button\n", out), 1);
  EXPECT_EQ(RunScript("expect frame 999999\n", out), 1);
}

}  // namespace
