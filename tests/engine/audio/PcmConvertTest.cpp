// Load-time conversion to the device's format: rate changes keep the waveform, channels are
// spread or mixed down, and nothing overflows.
#include "engine/audio/PcmConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::int16_t> Sine(int rate, double hz, int frames, double level) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < frames; ++i)
        out.push_back(static_cast<std::int16_t>(std::lround(level * 32767 * std::sin(2 * M_PI * hz * i / rate))));
    return out;
}

TEST(PcmConvertTest, RateChangeKeepsTheWaveform) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{22050, 44100}, Case{44100, 48000}, Case{44100, 22050}, Case{44100, 44100}}) {
        // A whole number of cycles (44) in 0.1 s, so the wrap at the ends is seamless too.
        const auto in = Sine(c.from, 440, c.from / 10, 0.5);
        const auto out = engine::ConvertPcm16(in, c.from, 1, c.to, 1);
        ASSERT_EQ(static_cast<int>(out.size()), c.to / 10) << c.from << "->" << c.to;
        const auto expected = Sine(c.to, 440, c.to / 10, 0.5);
        int worst = 0;
        for (std::size_t i = 0; i < out.size(); ++i) worst = std::max(worst, std::abs(out[i] - expected[i]));
        EXPECT_LT(worst, 60) << c.from << "->" << c.to;  // under 0.2 % of full scale
    }
}

TEST(PcmConvertTest, ChannelsAreSpreadOrMixedDown) {
    const std::vector<std::int16_t> mono = {100, -200, 300};
    EXPECT_EQ(engine::ConvertPcm16(mono, 44100, 1, 44100, 2), (std::vector<std::int16_t>{100, 100, -200, -200, 300, 300}));
    const std::vector<std::int16_t> stereo = {100, 300, -200, -400};
    EXPECT_EQ(engine::ConvertPcm16(stereo, 44100, 2, 44100, 1), (std::vector<std::int16_t>{200, -300}));
    EXPECT_EQ(engine::ConvertPcm16(stereo, 44100, 2, 44100, 2), stereo);
}

TEST(PcmConvertTest, OvershootIsClampedNotWrapped) {
    // A full-scale square wave makes the cubic ring past the rails.
    std::vector<std::int16_t> square;
    for (int i = 0; i < 64; ++i) square.push_back(i % 8 < 4 ? 32767 : -32768);
    const auto out = engine::ConvertPcm16(square, 22050, 1, 44100, 1);
    for (std::size_t i = 1; i + 1 < out.size(); ++i) {
        // Wrapping round would turn a peak into a deep trough right beside it.
        EXPECT_LT(std::abs(out[i] - out[i - 1]), 50000) << i;
    }
}

TEST(PcmConvertTest, BadShapesGiveNothing) {
    EXPECT_TRUE(engine::ConvertPcm16({1, 2}, 0, 1, 44100, 2).empty());
    EXPECT_TRUE(engine::ConvertPcm16({1, 2}, 44100, 0, 44100, 2).empty());
    EXPECT_TRUE(engine::ConvertPcm16({}, 44100, 1, 48000, 2).empty());
}

}  // namespace
