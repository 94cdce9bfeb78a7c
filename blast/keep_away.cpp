/*
 * Picks a coordinate beside the avoided one: with avoid 2, gap 2 and range -3 to 3, only -3 to 0
 * remains.
 */
#include "blast/keep_away.h"

#include "platform/core/random.h"

float KeepAway(float avoid, float gap, float lo, float hi) {
  const bool roomHigh = avoid + gap <= hi;
  const bool roomLow = avoid - gap >= lo;
  if (!roomHigh && !roomLow) return 0;
  const bool high = roomHigh && roomLow ? Random::Range(0, 2) == 1 : roomHigh;
  return high ? Random::Range(avoid + gap, hi) : Random::Range(lo, avoid - gap);
}
