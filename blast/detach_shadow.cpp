/*
 * Makes the shadow a root object; a null shadow leaves done false, so a later call can still
 * detach it.
 */
#include "blast/detach_shadow.h"

#include "blast/shadow.h"
#include "platform/core/transform.h"

void DetachShadow(Shadow* shadow, bool& done) {
  if (done || !shadow) return;
  Transform& t = shadow->transform();
  t.SetParent(nullptr, true);
  t.SetAngle(0);
  done = true;
}
