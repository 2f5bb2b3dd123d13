/*
 * Holds the mix as doubles, so voices can add past full scale without clipping until the end. Add
 * does the summing, Normalize sets the level once all voices are in, and ToPcm16 reads the result
 * without changing it.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace sound_gen {

Track::Track(int sampleRate, double seconds, bool looping)
    : rate_(sampleRate), looping_(looping), samples_(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0.0) {}

void Track::Add(std::int64_t index, double value) {
    const std::int64_t n = size();
    if (n == 0) return;
    if (looping_) {
        index %= n;
        // % keeps the sign: index -1 in 100 samples becomes 99.
        if (index < 0) index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    samples_[static_cast<std::size_t>(index)] += value;
}

void Track::Normalize(double peak) {
    double loudest = 0;
    for (double s : samples_) loudest = std::max(loudest, std::fabs(s));
    // A silent mix has no gain that could reach the peak.
    if (loudest <= 0) return;
    const double gain = peak / loudest;
    for (double& s : samples_) s *= gain;
}

void Track::FadeOut(double seconds) {
    const std::int64_t n = std::min<std::int64_t>(size(), std::llround(seconds * rate_));
    for (std::int64_t i = 0; i < n; ++i) {
        // Runs backwards from the last sample, which gets gain 0.
        const double gain = static_cast<double>(i) / static_cast<double>(n);
        samples_[static_cast<std::size_t>(size() - 1 - i)] *= gain;
    }
}

std::vector<std::int16_t> Track::ToPcm16() const {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples_.size());
    for (double s : samples_) {
        const long v = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
        pcm.push_back(static_cast<std::int16_t>(v));
    }
    return pcm;
}

}  // namespace sound_gen
