// The saved-data interface: typed int and string values under string keys such as
// "<profile id> . coins". Game code reaches it through PlayerPrefs; tests may use any
// implementation directly. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;

  // Stores a value under key, replacing whatever was there (of either type). Keys are any
  // text, including spaces and dots. A write that the storage refuses (disk full, ...) is
  // logged as an error; it never throws.
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // The stored value, or defaultValue when the key is missing or holds the other type.
  virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;

  // True when the key holds a value of either type.
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Every write is committed when it is made, so nothing is lost without Save. Call it at
  // natural break points (pause, quit): a store may use it to make past writes survive a
  // power loss as well. Harmless at any time.
  virtual void Save() = 0;

 protected:
  PreferenceStore() = default;
  PreferenceStore(const PreferenceStore&) = default;
  PreferenceStore& operator=(const PreferenceStore&) = default;
};
