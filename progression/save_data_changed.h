// Components that keep saved values reload them through this when the active profile changes.
#pragma once

class SaveDataChanged {
 public:
  virtual ~SaveDataChanged() = default;
  virtual void OnSaveDataChanged() = 0;
};
