// The static face of the preference store, for game components: PlayerPrefs::GetInt(key, 0).
// Every call forwards to the installed store; until one is installed (and after
// Install(nullptr)) a built-in memory store answers, so components work in tests that never
// install one. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PreferenceStore;

class PlayerPrefs {
 public:
  // Routes every later call to store, which is not owned and must outlive its installation
  // (install nullptr before destroying it). nullptr restores the built-in memory store, whose
  // values are kept. The program installs its file store once at start-up.
  static void Install(PreferenceStore* store);
  // The store that calls reach now (never null).
  static PreferenceStore& Current();

  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();
};
