#pragma once
// The instruments. Each adds one note into a track, starting at `at` seconds; velocities are
// 0..1. Every voice opens with a short ramp and dies away smoothly, so nothing clicks.
#include "Dsp.h"
#include "Track.h"

namespace sound_gen {

// Wooden bar struck with a soft mallet: a round fundamental and a short bright overtone.
void Marimba(Track& track, double at, double midi, double velocity, Random& rng);
// Soft electric piano (two gently detuned FM pairs); held for `length`, then released.
void EPiano(Track& track, double at, double midi, double velocity, double length);
// Small glockenspiel: inharmonic partials that ring and fade, for sparkle.
void Glock(Track& track, double at, double midi, double velocity);
// Round plucked bass; held for `length`, then released.
void Bass(Track& track, double at, double midi, double velocity, double length);
// A sine whose pitch glides from `fromHz` towards `toHz` (time constant `glide`) while its
// level decays with time constant `decay`: pops, blips and thumps.
void Blip(Track& track, double at, double fromHz, double toHz, double glide, double decay, double velocity);
// Filtered noise with a quick attack and exponential decay: shakers, lids, whooshes. The band
// runs from `lowHz` to `highHz`.
void Noise(Track& track, double at, double lowHz, double highHz, double attack, double decay, double velocity,
           Random& rng);

}  // namespace sound_gen
