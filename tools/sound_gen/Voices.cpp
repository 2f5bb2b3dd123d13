/*
 * Renders each note sample by sample and sums it into the caller's track through Track::Add, which
 * wraps or drops whatever falls outside. The voices share one shape: a start sample and a length
 * are worked out first, then a loop multiplies oscillators or noise by a short attack and one or
 * more Decay envelopes. Phases are counted in turns, as SinCycles expects, and are stepped after
 * the sample is written. Nothing carries over between notes except the track and the caller's
 * Random.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace sound_gen {
namespace {

// Samples a voice needs before it is inaudible (a level of e^-9, about -78 dB).
std::int64_t TailSamples(const Track& track, double seconds) {
    // Callers pass the full duration, such as a time constant times 8 or 9, or a held length plus
    // its release.
    return static_cast<std::int64_t>(std::ceil(seconds * track.rate()));
}

// A slightly early note in a looping track gives a negative start, which Add wraps to the end.
std::int64_t StartSample(const Track& track, double at) { return std::llround(at * track.rate()); }

// Linear ramp over the first `attack` seconds, then 1.
double Attack(double t, double attack) { return t >= attack ? 1.0 : t / attack; }

// 1 until `length`, then a linear ramp down over `release` seconds.
double Release(double t, double length, double release) {
    if (t <= length) return 1.0;
    return std::max(0.0, 1.0 - (t - length) / release);
}

// e^(-t/tau), advanced one sample at a time by multiplication (far cheaper than Exp per sample).
class Decay {
public:
    // The steps multiply up to e^-1 after tau seconds: tau 0.5 at 22050 Hz takes 11025 of them.
    // Each loop must therefore advance once per sample, after reading the value.
    Decay(const Track& track, double tau) : step_(Exp(-1.0 / (tau * track.rate()))) {}
    double value() const { return value_; }
    void Advance() { value_ *= step_; }

private:
    double step_;
    double value_ = 1.0;
};

// Coefficient of a one-pole low-pass at `hz`.
double OnePole(const Track& track, double hz) { return 1.0 - Exp(-2.0 * kPi * hz / track.rate()); }

}  // namespace

void Marimba(Track& track, double at, double midi, double velocity, Random& rng) {
    const double f = NoteHz(midi);
    // Low bars ring longer than high ones.
    const double ring = std::clamp(0.45 * std::sqrt(440.0 / f), 0.18, 0.9);
    // A harder stroke is brighter as well as louder: velocity 0.5 gives 0.29, velocity 1 gives
    // 0.40.
    const double overtone = 0.18 + 0.22 * velocity;
    const std::int64_t start = StartSample(track, at);
    const std::int64_t n = TailSamples(track, ring * 8.0);
    const double dt = 1.0 / track.rate();
    const double clickLp = OnePole(track, 3000.0);
    double p1 = 0, p4 = 0, click = 0;
    Decay body(track, ring), bright(track, 0.045);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double a = Attack(t, 0.0015);
        double s = SinCycles(p1) * body.value();
        // The overtone drops under this threshold after about half a second, which saves a sine
        // for the rest of the note.
        if (bright.value() > 1e-5) s += overtone * SinCycles(p4) * bright.value();
        body.Advance();
        bright.Advance();
        // Random numbers are drawn only in these first 6 ms, 265 of them at 44100 Hz. Changing the
        // window shifts the noise of every later note that shares rng.
        if (t < 0.006) {
            click += clickLp * (rng.Signed() - click);
            s += 0.12 * click * (1.0 - t / 0.006);
        }
        track.Add(start + i, velocity * a * s);
        p1 += f * dt;
        p4 += 3.93 * f * dt;
        if (p1 >= 1) p1 -= 1;
        if (p4 >= 1) p4 -= std::floor(p4);
    }
}

void EPiano(Track& track, double at, double midi, double velocity, double length) {
    const double f = NoteHz(midi);
    const double release = 0.35;
    const double end = std::min(length + release, 6.0);
    const std::int64_t start = StartSample(track, at);
    const std::int64_t n = TailSamples(track, end);
    const double dt = 1.0 / track.rate();
    double c1 = 0, m1 = 0, c2 = 0, m2 = 0;
    const double detune = 1.0018;
    Decay fast(track, 0.5), slow(track, 2.8), bark(track, 0.22);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        // The two weights add up to 1, so the note starts at full level, drops quickly with the
        // fast part and then sustains on the slow one.
        const double level = Attack(t, 0.004) * Release(t, length, release) * (0.55 * fast.value() + 0.45 * slow.value());
        // The bark of the hammer fades first, leaving a round tone.
        const double index = (0.25 + 1.3 * velocity * bark.value()) / (2.0 * kPi);
        fast.Advance();
        slow.Advance();
        bark.Advance();
        // Modulator and carrier run at the same frequency, so the sidebands land on harmonics of
        // the note. The second pair is 0.18% sharp and beats slowly against the first, about 0.8
        // times a second at 440 Hz.
        const double a = SinCycles(c1 + index * SinCycles(m1));
        const double b = SinCycles(c2 + 0.7 * index * SinCycles(m2));
        track.Add(start + i, velocity * level * 0.5 * (a + b));
        c1 += f * dt;
        m1 += f * dt;
        c2 += f * detune * dt;
        m2 += f * detune * dt;
        if (c1 >= 1) c1 -= 1;
        if (m1 >= 1) m1 -= 1;
        if (c2 >= 1) c2 -= 1;
        if (m2 >= 1) m2 -= 1;
    }
}

void Glock(Track& track, double at, double midi, double velocity) {
    struct Partial {
        double ratio, level, decay;
    };
    static constexpr Partial kPartials[] = {{1.0, 1.0, 0.7}, {2.76, 0.32, 0.22}, {5.40, 0.12, 0.09}, {8.93, 0.05, 0.04}};
    const double f = NoteHz(midi);
    const double nyquist = track.rate() / 2.0;
    const std::int64_t start = StartSample(track, at);
    // Eight time constants of the slowest partial, 0.7 s in the table; the two must change
    // together.
    const std::int64_t n = TailSamples(track, 0.7 * 8.0);
    const double dt = 1.0 / track.rate();
    double phase[4] = {0, 0, 0, 0};
    Decay decays[4] = {{track, kPartials[0].decay}, {track, kPartials[1].decay}, {track, kPartials[2].decay},
                       {track, kPartials[3].decay}};
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        double s = 0;
        for (int k = 0; k < 4; ++k) {
            const Partial& p = kPartials[k];
            const double level = decays[k].value();
            decays[k].Advance();
            // Partials near or above half the sample rate would fold back as false tones, so they
            // stay silent. At 22050 Hz the limit is 9922.5 Hz: note 88 (about 1319 Hz) keeps its
            // 5.40 partial and loses the 8.93 one.
            if (p.ratio * f < nyquist * 0.9 && level > 1e-5) s += p.level * SinCycles(phase[k]) * level;
            phase[k] += p.ratio * f * dt;
            if (phase[k] >= 1) phase[k] -= std::floor(phase[k]);
        }
        track.Add(start + i, velocity * Attack(t, 0.001) * s);
    }
}

void Bass(Track& track, double at, double midi, double velocity, double length) {
    const double f = NoteHz(midi);
    const double release = 0.08;
    const std::int64_t start = StartSample(track, at);
    // The release ramp reaches zero at this point, so no further tail is needed.
    const std::int64_t n = TailSamples(track, length + release);
    const double dt = 1.0 / track.rate();
    double p = 0;
    Decay body(track, 1.1), pluck(track, 0.3);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        const double level = Attack(t, 0.008) * Release(t, length, release) * body.value();
        // A little second and third harmonic at the pluck, so it is heard on small speakers.
        const double bright = 0.35 * pluck.value();
        body.Advance();
        pluck.Advance();
        // All three harmonics come from one phase and stay locked together. Wrapping p by a whole
        // turn moves 2p and 3p by whole turns too, so it makes no jump.
        const double s = SinCycles(p) + bright * SinCycles(2 * p) + 0.4 * bright * SinCycles(3 * p);
        track.Add(start + i, velocity * level * s);
        p += f * dt;
        if (p >= 1) p -= 1;
    }
}

void Blip(Track& track, double at, double fromHz, double toHz, double glide, double decay, double velocity) {
    const std::int64_t start = StartSample(track, at);
    const std::int64_t n = TailSamples(track, decay * 9.0);
    const double dt = 1.0 / track.rate();
    double p = 0;
    Decay bend(track, glide), level(track, decay);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        // Starts at fromHz and closes in on toHz: 1250 to 720 is near 915 Hz after one glide time.
        const double f = toHz + (fromHz - toHz) * bend.value();
        track.Add(start + i, velocity * Attack(t, 0.0008) * level.value() * SinCycles(p));
        bend.Advance();
        level.Advance();
        // Adding up the phase keeps the wave continuous while f changes; computing it as f * t
        // would bend the pitch wrongly.
        p += f * dt;
        if (p >= 1) p -= 1;
    }
}

void Noise(Track& track, double at, double lowHz, double highHz, double attack, double decay, double velocity,
           Random& rng) {
    const std::int64_t start = StartSample(track, at);
    const std::int64_t n = TailSamples(track, attack + decay * 9.0);
    const double dt = 1.0 / track.rate();
    const double hi = OnePole(track, highHz);
    const double lo = OnePole(track, lowHz);
    double top = 0, bottom = 0;
    Decay tail(track, decay);
    for (std::int64_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * dt;
        top += hi * (rng.Signed() - top);
        // Top has lost what lies above highHz, and bottom follows only the part of it below lowHz.
        // Their difference is the band between.
        bottom += lo * (top - bottom);
        double level = t / attack;
        if (t >= attack) {
            level = tail.value();
            // The decay waits for the attack to finish, so it starts from 1 at the peak, and n
            // covers both stages.
            tail.Advance();
        }
        track.Add(start + i, velocity * level * (top - bottom));
    }
}

}  // namespace sound_gen
