#pragma once
// A mono mix being built: voices add into it, then it is levelled and written out.
#include <cstdint>
#include <vector>

namespace sound_gen {

class Track {
public:
    // `looping`: sound that runs past the end comes back in at the start, so the file loops
    // without a seam.
    Track(int sampleRate, double seconds, bool looping);

    int rate() const { return rate_; }
    bool looping() const { return looping_; }
    std::int64_t size() const { return static_cast<std::int64_t>(samples_.size()); }
    double seconds() const { return static_cast<double>(samples_.size()) / rate_; }
    const std::vector<double>& samples() const { return samples_; }

    // Adds `value` at sample `index` (wrapped when looping, dropped past the end otherwise).
    void Add(std::int64_t index, double value);
    // Scales the whole mix so that its loudest sample reaches `peak` (of full scale).
    void Normalize(double peak);
    // Ramps the last `seconds` down to silence, so a one-shot never ends on a click.
    void FadeOut(double seconds);
    // 16-bit PCM samples, rounded and clamped.
    std::vector<std::int16_t> ToPcm16() const;

private:
    int rate_;
    bool looping_;
    std::vector<double> samples_;
};

}  // namespace sound_gen
