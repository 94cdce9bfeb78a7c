/*
 * Keeps one non-owning pointer that is never null, so Current can dereference it unchecked.
 */
#include "platform/services/haptics.h"

namespace {
NoHaptics none;
Haptics* current = &none;
}  // namespace

Haptics& Haptics::Current() { return *current; }
void Haptics::Install(Haptics* haptics) { current = haptics ? haptics : &none; }
