// The play area's borders: four solid boxes that SetBorders puts half a unit outside the edges
// of the view. The bottom one is the floor ("Floor"), the others are "Border"; the top one is
// GameManager's topBorder (present in Blast mode only).
#include "flow/set_borders.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider_2d.h"
#include "scene/tuning.h"
#include "scene/world/world.h"

namespace {
GameObject& Wall(GameObject& parent, const char* name, const char* tag, Vector2 size) {
  GameObject& w = parent.scene().CreateGameObject(name, &parent);
  w.tag = tag;
  BoxCollider2D& box = w.AddComponent<BoxCollider2D>();
  box.size = size;
  box.friction = 0.2f;
  return w;
}
}  // namespace

void BuildBorders(SceneBuild& b) {
  GameObject& borders = b.scene.CreateGameObject("Borders");
  // Longer than the view on each side, so that corners are closed whatever the aspect.
  const float span = 4 * Tuning::kCameraSize;
  GameObject& top = Wall(borders, "TopBorder", "Border", {span, 1});
  GameObject& bottom = Wall(borders, "Floor", "Floor", {span, 1});
  GameObject& left = Wall(borders, "LeftBorder", "Border", {1, span});
  GameObject& right = Wall(borders, "RightBorder", "Border", {1, span});
  borders.AddComponentWith<SetBorders>([&](SetBorders& s) {
    s.topBorder = &top;
    s.bottomBorder = &bottom;
    s.leftBorder = &left;
    s.rightBorder = &right;
  });
  b.topBorder = &top;
}
