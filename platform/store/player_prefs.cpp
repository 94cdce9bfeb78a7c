/*
 * Sends each static call to the store that Current() picks at that moment: the installed one, or a
 * memory store while the pointer is null. Switching stores copies no values from one to the other.
 */
#include "platform/store/player_prefs.h"

#include "platform/store/memory_preference_store.h"

namespace {
PreferenceStore* installed = nullptr;

// Built on first use, so a call made while other static objects are still being constructed
// already finds a working store.
PreferenceStore& Fallback() {
  static MemoryPreferenceStore store;
  return store;
}
}  // namespace

void PlayerPrefs::Install(PreferenceStore* store) { installed = store; }

PreferenceStore& PlayerPrefs::Current() { return installed ? *installed : Fallback(); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Current().GetInt(key, defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Current().DeleteAll(); }
void PlayerPrefs::Save() { Current().Save(); }
