// Display names for new players in the style "BrightOtter42": a friendly adjective, a noun
// (mostly animals) and a number from 1 to 99. Uniqueness is the backend's business: it draws
// again when a name is taken.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/services/backend/backend_random.h"

class DisplayNameGenerator {
 public:
  static constexpr int WORDS = 60;
  static constexpr int MAX_NUMBER = 99;

  // One name drawn from random: every adjective, noun and number equally likely.
  static std::string Generate(BackendRandom& random);

  static const std::array<std::string_view, WORDS>& Adjectives();
  static const std::array<std::string_view, WORDS>& Nouns();
};
