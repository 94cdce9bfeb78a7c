#include "blast/object_pooler.h"

void ObjectPooler::Awake() { instance = this; }

ObjectPooler::~ObjectPooler() {
  if (instance == this) instance = nullptr;
}

void ObjectPooler::Start() {
  // Copies asked for before this (by a component that started earlier) stay in the list.
  itemTags_.resize(poolItems.size());
  for (size_t i = 0; i < poolItems.size(); ++i)
    for (int n = 0; n < poolItems[i].poolAmount; ++n) MakeCopy(i);
}

GameObject& ObjectPooler::MakeCopy(size_t item) {
  GameObject& copy = Instantiate(poolItems[item].obj);
  copy.SetActive(false);
  pooledObjects.push_back(&copy);
  if (itemTags_.size() < poolItems.size()) itemTags_.resize(poolItems.size());
  itemTags_[item] = copy.tag;
  return copy;
}

GameObject* ObjectPooler::GetPooledObject(std::string_view tag) {
  for (GameObject* o : pooledObjects)
    if (!o->activeInHierarchy() && o->tag == tag) return o;
  if (itemTags_.size() < poolItems.size()) itemTags_.resize(poolItems.size());
  for (size_t i = 0; i < poolItems.size(); ++i) {
    if (!itemTags_[i].empty()) {
      if (itemTags_[i] == tag) return &MakeCopy(i);
      continue;
    }
    // A template with no copy yet (pool amount 0): its first copy tells its tag, and stays in
    // the pool for that tag if it is not the one asked for.
    GameObject& copy = MakeCopy(i);
    if (copy.tag == tag) return &copy;
  }
  return nullptr;
}

std::map<std::string, int> ObjectPooler::CountByTag() const {
  std::map<std::string, int> counts;
  for (const GameObject* o : pooledObjects) ++counts[o->tag];
  return counts;
}
