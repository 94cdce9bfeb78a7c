// The animation clips that several screens share: pops, pulses, slides and fades. Each returns
// a clip ready to hand to an Animation; paths name children of the animated object ("" is the
// object itself). Times are seconds.
#pragma once

#include <string>

#include "platform/anim/animation_clip.h"

namespace Clips {

// Uniform scale 0 -> overshoot -> end, starting after `delay` (0 until then).
AnimationClip PopIn(std::string name, std::string path, float delay, float time, float overshoot = 1.06f,
                    float end = 1);
// Uniform scale from -> 0 in `time`.
AnimationClip PopOut(std::string name, std::string path, float time, float from = 1);
// A looping pulse of the uniform scale between rest and peak.
AnimationClip Pulse(std::string name, std::string path, float rest, float peak, float period);
// A one-off bump of the uniform scale (rest -> peak -> rest).
AnimationClip Bump(std::string name, std::string path, float rest, float peak, float time);
// A slide of the local x (or y) position from -> to, easing in and out.
AnimationClip SlideX(std::string name, std::string path, float from, float to, float time);
AnimationClip SlideY(std::string name, std::string path, float from, float to, float time);
// A turn of the local z angle from -> to, easing in and out.
AnimationClip Turn(std::string name, std::string path, float from, float to, float time);

}  // namespace Clips
