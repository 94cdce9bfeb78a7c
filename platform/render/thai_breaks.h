// Where a line may break inside Thai text, which writes no spaces between words: libthai's
// dictionary finds the word boundaries (breaking between any two clusters would cut words).
#pragma once

#include <cstddef>
#include <vector>

namespace ThaiBreaks {

// For a run of Thai code points (Loma's alternative glyphs count as the letters they stand
// for), the indices i such that a line may break before text[i], in increasing order. False
// when the dictionary could not be loaded (logged once): the caller keeps its own breaks.
bool Find(const char32_t* text, size_t count, std::vector<int>& breaks);

}  // namespace ThaiBreaks
