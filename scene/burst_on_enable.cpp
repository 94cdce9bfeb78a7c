/*
 * Plays each listed particle system on enabling, skipping null entries.
 */
#include "scene/burst_on_enable.h"

#include "platform/anim/particle_system.h"

void BurstOnEnable::OnEnable() {
  for (ParticleSystem* p : bursts)
    if (p) p->Play();
}
