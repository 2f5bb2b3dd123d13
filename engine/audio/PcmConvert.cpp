/*
 * Converts in three stages: interleaved samples are split into one float array per channel, each
 * array is resampled by itself, and the results are rounded and interleaved again. Working in
 * floats keeps fractions from mixing and interpolation until the single rounding at the end. Only
 * as many channels as both sides can use are resampled, and the last one is repeated for outputs
 * beyond them.
 */
#include "engine/audio/PcmConvert.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One channel of frames, mixed down to mono when the source has more than the output wants.
std::vector<float> Channel(const std::vector<std::int16_t>& in, int inChannels, int pick, bool mixDown) {
    // Whole frames only: samples left over from an incomplete last frame are dropped.
    const std::size_t frames = in.size() / static_cast<std::size_t>(inChannels);
    std::vector<float> out(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        const std::int16_t* frame = &in[f * static_cast<std::size_t>(inChannels)];
        if (mixDown) {
            float sum = 0;
            for (int c = 0; c < inChannels; ++c) sum += frame[c];
            // An average rather than a sum, so the mix cannot exceed the 16-bit range: 100 and 201
            // give 150.5.
            out[f] = sum / static_cast<float>(inChannels);
        } else {
            out[f] = frame[std::min(pick, inChannels - 1)];
        }
    }
    return out;
}

// Rounded to the nearest sample value and clamped (the cubic may overshoot a little).
std::int16_t ToSample(float v) {
    const float c = std::clamp(v, -32768.0f, 32767.0f);
    // The cast cuts toward zero, so half is added away from zero first: 2.6 becomes 3 and -2.6
    // becomes -3. At the limit, 32767.5 still cuts to 32767.
    return static_cast<std::int16_t>(static_cast<int>(c + (c >= 0 ? 0.5f : -0.5f)));
}

std::vector<float> Resample(const std::vector<float>& in, int inRate, int outRate) {
    if (inRate == outRate || in.empty()) return in;
    const auto n = static_cast<std::int64_t>(in.size());
    // Keeps the duration: 100 frames from 22050 to 44100 Hz become 200, with a step of 0.5. Output
    // frame 3 then reads position 1.5, halfway between input frames 1 and 2.
    const auto frames = static_cast<std::int64_t>(std::llround(static_cast<double>(n) * outRate / inRate));
    std::vector<float> out(static_cast<std::size_t>(frames));
    const double step = static_cast<double>(inRate) / outRate;
    // The second modulo is needed because % keeps the sign in C++. With n = 10, index -1 gives -1,
    // then 9, the last frame.
    auto wrapped = [&](std::int64_t i) { return in[static_cast<std::size_t>(((i % n) + n) % n)]; };
    const float* data = in.data();
    for (std::int64_t j = 0; j < frames; ++j) {
        const double x = static_cast<double>(j) * step;
        const auto i = static_cast<std::int64_t>(x);
        const auto t = static_cast<float>(x - static_cast<double>(i));
        float p0, p1, p2, p3;
        // All four neighbours lie inside the array, so the costlier wrapping is kept for the
        // frames near either end.
        if (i >= 1 && i + 2 < n) {
            p0 = data[i - 1];
            p1 = data[i];
            p2 = data[i + 1];
            p3 = data[i + 2];
        } else {
            p0 = wrapped(i - 1);
            p1 = wrapped(i);
            p2 = wrapped(i + 1);
            p3 = wrapped(i + 2);
        }
        // At t = 0 this is exactly p1, so the curve passes through the original samples.
        out[static_cast<std::size_t>(j)] =
            p1 + 0.5f * t * (p2 - p0 + t * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3 + t * (3.0f * (p1 - p2) + p3 - p0)));
    }
    return out;
}

}  // namespace

std::vector<std::int16_t> ConvertPcm16(const std::vector<std::int16_t>& in, int inRate, int inChannels, int outRate,
                                       int outChannels) {
    if (inChannels <= 0 || outChannels <= 0 || inRate <= 0 || outRate <= 0) return {};
    const bool mixDown = outChannels == 1 && inChannels > 1;
    std::vector<std::vector<float>> channels;
    // At least 1 after the checks above, which front() below relies on. Mono to stereo resamples
    // one channel and writes it twice; with two or more outputs, surplus input channels are left
    // out.
    const int distinct = mixDown ? 1 : std::min(inChannels, outChannels);
    for (int c = 0; c < distinct; ++c) channels.push_back(Resample(Channel(in, inChannels, c, mixDown), inRate, outRate));
    const std::size_t frames = channels.front().size();
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(outChannels));
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < outChannels; ++c) {
            // A mono source feeds every output channel.
            const float v = channels[static_cast<std::size_t>(std::min(c, distinct - 1))][f];
            out[f * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] =
                ToSample(v);
        }
    }
    return out;
}

}  // namespace engine
