/*
 * Rewrites text by plain substring replacement on UTF-8 bytes. Adjust copies the input and walks
 * the rules in order; for each it builds a replacement, with U for a ligature and Reordered
 * otherwise, and ReplaceAll puts it in. The rules themselves are only read, so their order alone
 * decides which sequences a later rule still finds.
 */
#include "language/hindi_font_adjuster.h"

#include <charconv>

#include "platform/core/utf8.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {

// U(h): the character of a hexadecimal code; an empty or bad code gives no character.
std::string U(std::string_view hex) {
  unsigned value = 0;
  auto [end, err] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // The whole text must be hexadecimal: "0915" is read, but "0x915" stops at the x and is refused.
  // An empty code is refused without a warning, since rules may leave codes unset.
  if (hex.empty() || err != std::errc() || end != hex.data() + hex.size() || value > 0x10FFFF) {
    if (!hex.empty()) Log::Warning(Str("HindiFontAdjuster: \"", hex, "\" is not a character code"));
    return {};
  }
  std::string out;
  Utf8::Append(out, static_cast<char32_t>(value));
  return out;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty sequence matches at every position, so the loop below would never end.
  if (from.empty()) return;
  size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // Steps over the inserted text; otherwise replacing "a" by "aa" would find its own output for
    // ever.
    pos += to.size();
  }
}

bool IsSpecialName(std::string_view name) {
  for (std::string_view n : {"ndh", "ravo", "ravi", "rathi", "shki", "kriy", "iksii", "dhrii", "sthree"})
    if (name == n) return true;
  return false;
}

std::string Reordered(const CharacterAttributesHindi& r) {
  if (r.Append) return r.CharName + U(r.CharacterHexValue2);
  if (r.AppendBefore) return U(r.CharacterHexValue2) + r.CharName;
  if (r.AppendFirst) {
    if (r.CharName == "006B") return U(r.CharacterHexValue2) + U(r.CharName);
    if (IsSpecialName(r.Character)) {
      const std::string dot = U(r.CharRetain2);
      Log::Info("dot " + dot);
      const std::string head = U(r.CharName) + U(r.CharacterHexValue2);
      return r.Character == "iksii" ? head + r.CharRetain + dot : head + dot + r.CharRetain;
    }
    return U(r.CharName) + U(r.CharacterHexValue2) + r.CharRetain;
  }
  if (r.AppendStart) return U(r.CharName) + r.CharRetain + U(r.CharacterHexValue2);
  return r.CharName;
}

}  // namespace

void HindiFontAdjuster::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

HindiFontAdjuster::~HindiFontAdjuster() {
  // A duplicate that Awake destroys must not clear the pointer to the first instance.
  if (instance == this) instance = nullptr;
}

bool HindiFontAdjuster::IsHindiString(std::string_view utf8) {
  // U+0900..U+0C50 is E0 A4 80 .. E0 B1 90 in UTF-8: look at the bytes, no decoding (every
  // localized label passes here, also during play).
  for (size_t i = 0; i + 2 < utf8.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(utf8[i]), b1 = static_cast<unsigned char>(utf8[i + 1]),
               b2 = static_cast<unsigned char>(utf8[i + 2]);
    if (b0 != 0xE0 || b2 < 0x80 || b2 > 0xBF) continue;
    // U+0915 is E0 A4 95 and matches by its second byte alone; only under B1 does the last byte
    // matter, up to 90.
    if ((b1 >= 0xA4 && b1 < 0xB1) || (b1 == 0xB1 && b2 <= 0x90)) return true;
  }
  return false;
}

std::string HindiFontAdjuster::Adjust(std::string_view utf8) const {
  std::string text(utf8);
  for (const CharacterAttributesHindi& rule : characterAttributes) {
    if (!rule.CharacterHexValue.empty()) {
      const std::string ligature = U(rule.CharacterHexValue);
      for (const std::string& q : rule.CharacterCombinations) ReplaceAll(text, q, ligature);
      continue;
    }
    for (const std::string& q : rule.CharacterCombinations)
      if (!q.empty() && text.find(q) != std::string::npos) ReplaceAll(text, q, Reordered(rule));
  }
  return text;
}
