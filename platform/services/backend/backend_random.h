// The embedded backend's own generator (SplitMix64): the same seed gives the same player ids,
// names and simulated failures on every platform, apart from the game's Random.
#pragma once

#include <cstdint>
#include <string>

class BackendRandom {
 public:
  explicit BackendRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [0, n), for n > 0; rejection keeps every value equally likely.
  std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    std::uint64_t x = Next();
    while (x >= limit) x = Next();
    return x % n;
  }

  // A real number in [0, 1): never 1, so "Unit() < 1" always holds.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  // digits upper-case hexadecimal digits.
  std::string Hex(int digits) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(static_cast<size_t>(digits));
    std::uint64_t bits = 0;
    for (int i = 0; i < digits; ++i) {
      if (i % 16 == 0) bits = Next();
      out += HEX[bits & 0xF];
      bits >>= 4;
    }
    return out;
  }

 private:
  std::uint64_t state_;
};
