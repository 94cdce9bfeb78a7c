// Bullets and shells keep their shadow out of their own hierarchy, so that it neither moves nor
// turns with them (it follows them through Shadow instead).
#pragma once

class Shadow;

// Once per owner (done is the owner's flag): the shadow gets no parent and no rotation.
void DetachShadow(Shadow* shadow, bool& done);
