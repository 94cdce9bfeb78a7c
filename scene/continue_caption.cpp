/*
 * Checks the current term first, so SetTerm runs only when the icon calls for another caption.
 */
#include "scene/continue_caption.h"

#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"

void ContinueCaption::LateUpdate() {
  if (!icon || !caption) return;
  const std::string& want = icon->sprite == homeIcon ? homeTerm : playTerm;
  if (caption->term != want) caption->SetTerm(want);
}
