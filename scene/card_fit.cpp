/*
 * Measures the panel's active children once, resizes the card around them, then stacks the
 * followers beneath it.
 */
#include "scene/card_fit.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

void CardFit::Start() {
  if (!card || !panel) return;
  float lowest = 0;
  bool any = false;
  for (Transform* child : panel->transform().children()) {
    if (child == &card->transform() || !child->gameObject().activeSelf()) continue;
    auto* rt = child->gameObject().GetComponent<RectTransform>();
    if (!rt) continue;
    // A child 100 high at y 20 with pivot 0.5 has its bottom at -30.
    const float bottom = child->localPosition.y - rt->size().y * rt->pivot.y;
    lowest = any ? std::min(lowest, bottom) : bottom;
    any = true;
  }
  if (!any) return;
  const float top = card->transform().localPosition.y + card->size().y * (1 - card->pivot.y);
  const float bottom = lowest - margin;
  card->Size(card->sizeDelta.x, top - bottom);
  card->Pos(card->transform().localPosition.x, (top + bottom) / 2);

  // The followers stand under the card, in canvas units.
  float edge = card->canvasBounds().y;
  for (RectTransform* r : below) {
    if (!r) continue;
    const Rect now = r->canvasBounds();
    // With edge -100, gap 20 and a top at -90, the shift is -30. The moved bottom then becomes the
    // edge for the next follower.
    const float shift = (edge - gap) - (now.y + now.height);
    r->transform().localPosition.y += shift;
    edge = now.y + shift;
  }
}
