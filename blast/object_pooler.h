// The tag-keyed pool of reusable scene objects: bullets, shells, particle bursts and pop-ups.
//
// Before the first frame each item's template is copied poolAmount times and every copy is
// switched off. GetPooledObject hands out a switched-off copy; the caller places it and switches
// it on, which starts its behaviour, and it is free again once it is switched off. When every
// copy of a tag is in use the pool makes one more. It never shrinks and never destroys.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/prefab.h"

// One template of the pool (scene).
struct ObjectPoolItem {
  // Builds the template object; its tag is the pool tag. It should build the object switched
  // off, so that nothing of it runs before the pool hands it out.
  Prefab obj;
  int poolAmount;  // copies made before the first frame
};

class ObjectPooler : public Component {
 public:
  static inline ObjectPooler* instance = nullptr;

  std::vector<ObjectPoolItem> poolItems;  // scene, in this order
  std::vector<GameObject*> pooledObjects;  // every copy made, in creation order

  void Awake() override;
  ~ObjectPooler() override;
  void Start() override;

  // The first switched-off copy with this tag, or a new copy of the first template with it;
  // nullptr when no template carries the tag.
  GameObject* GetPooledObject(std::string_view tag);

  // Automation: tag -> copies made.
  std::map<std::string, int> CountByTag() const;

 private:
  GameObject& MakeCopy(size_t item);

  // The tag each item's template carries, learnt from its first copy ("" until one is made).
  std::vector<std::string> itemTags_;
};
