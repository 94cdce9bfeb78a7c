/*
 * Builds a name by picking one word from each of two fixed tables and adding a number. The tables
 * hold ASCII words of at most 8 letters, so the longest name has 8 + 8 + 2 = 18 characters, within
 * the 25 that the backend service accepts.
 */
#include "platform/services/backend/display_name_generator.h"

namespace {
// Kept short (at most 8 letters) so that every name fits a leaderboard row; words chosen to be
// kind in any combination.
constexpr std::array<std::string_view, DisplayNameGenerator::WORDS> ADJECTIVES = {
    "Amber",  "Brave",  "Bright",  "Breezy",  "Bubbly",   "Calm",    "Cheerful", "Chipper",  "Clever", "Cosmic",
    "Cozy",   "Crisp",  "Curious", "Daring",  "Dazzling", "Eager",   "Fancy",    "Fearless", "Fluffy", "Friendly",
    "Frosty", "Gentle", "Giddy",   "Glowing", "Golden",   "Happy",   "Hearty",   "Jolly",    "Jazzy",  "Kind",
    "Lively", "Lucky",  "Mellow",  "Merry",   "Mighty",   "Misty",   "Nimble",   "Noble",    "Peppy",  "Plucky",
    "Polite", "Quick",  "Radiant", "Rosy",    "Snappy",   "Sparkly", "Speedy",   "Sunny",    "Swift",  "Silver",
    "Spry",   "Steady", "Stellar", "Sturdy",  "Trusty",   "Upbeat",  "Vivid",    "Warm",     "Witty",  "Zippy",
};

// Must hold exactly WORDS entries: one too many does not compile, but one too few leaves an empty
// word at the end that can still be drawn.
constexpr std::array<std::string_view, DisplayNameGenerator::WORDS> NOUNS = {
    "Otter",   "Badger",   "Beaver",   "Bison",  "Bunny",   "Camel",  "Cheetah", "Chipmunk", "Comet",   "Cricket",
    "Dolphin", "Dragon",   "Eagle",    "Falcon", "Ferret",  "Finch",  "Fox",     "Gazelle",  "Gecko",   "Giraffe",
    "Hawk",    "Hedgehog", "Heron",    "Hippo",  "Jaguar",  "Kitten", "Koala",   "Lemur",    "Leopard", "Lion",
    "Llama",   "Lynx",     "Magpie",   "Marmot", "Meerkat", "Moose",  "Narwhal", "Ocelot",   "Owl",     "Panda",
    "Parrot",  "Pelican",  "Penguin",  "Pony",   "Puffin",  "Quail",  "Rabbit",  "Raccoon",  "Raven",   "Robin",
    "Seal",    "Sparrow",  "Squirrel", "Swan",   "Tiger",   "Toucan", "Turtle",  "Walrus",   "Wombat",  "Zebra",
};
}  // namespace

std::string DisplayNameGenerator::Generate(BackendRandom& random) {
  // The three draws stay in separate statements to fix their order, on which the name for a given
  // seed depends. Draws of 9, 30 and 6 give "Cosmic", "Llama" and 1 + 6, so "CosmicLlama7".
  std::string name(ADJECTIVES[random.Below(WORDS)]);
  name += NOUNS[random.Below(WORDS)];
  name += std::to_string(1 + random.Below(MAX_NUMBER));
  return name;
}

// The reference stays valid for the whole run, as the table has static storage.
const std::array<std::string_view, DisplayNameGenerator::WORDS>& DisplayNameGenerator::Adjectives() {
  return ADJECTIVES;
}

const std::array<std::string_view, DisplayNameGenerator::WORDS>& DisplayNameGenerator::Nouns() { return NOUNS; }
