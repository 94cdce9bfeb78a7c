// Interned names for sequences, delayed calls and bound methods: cheap to compare and to
// keep per frame (no string allocation once a name has been seen).
#pragma once

#include <string>
#include <string_view>

using NameId = int;
inline constexpr NameId kNoName = 0;

// The id of a name; the empty name is kNoName. Main thread only.
NameId InternName(std::string_view name);
const std::string& NameOf(NameId id);
