/*
 * Feeds argument lists to ParseOptions and checks either the parsed fields or the error text,
 * which is empty when the line is good.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

TEST(OptionsTest, GoodLines) {
  auto r = ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--window", "720x1280", "--script", "-"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 120);
  EXPECT_EQ(r.options.seed, 7u);
  EXPECT_EQ(r.options.windowWidth, 720);
  EXPECT_EQ(r.options.windowHeight, 1280);
  // A lone dash is taken as a value, whereas an option name such as --headless after --data-dir is
  // not.
  EXPECT_EQ(r.options.script, "-");
}

TEST(OptionsTest, BadLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    const char* fragment;
  } cases[] = {
      {{"--frames"}, "--frames needs"},
      {{"--frames", "-3"}, "not a whole number"},
      {{"--frames", "12x"}, "not a whole number"},
      {{"--seed", "abc"}, "--seed"},
      {{"--window", "540"}, "not a size"},
      {{"--window", "10x10"}, "not a size"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--data-dir", "--headless"}, "--data-dir needs"},
  };
  for (const auto& c : cases) {
    auto r = ParseOptions(c.args);
    // Only a fragment has to match, so the wording around it is free to change.
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.args[0] << " gave: " << r.error;
  }
}

}  // namespace
