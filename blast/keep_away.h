// The placement rule that the net and the pickups share, so that neither lands on the other.
#pragma once

// One axis: a uniform value in [lo, hi] that keeps at least `gap` from `avoid`. With room on both
// sides a fair coin (1 = the high side) picks the side; with room on one side only, that side;
// with room on neither, 0. Draws the coin only when both sides have room, then the value.
float KeepAway(float avoid, float gap, float lo, float hi);
