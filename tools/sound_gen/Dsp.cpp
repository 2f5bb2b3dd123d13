/*
 * Reduces each argument to a small range and sums a fixed number of series terms there, with the
 * seeded noise source alongside.
 */
#include "Dsp.h"

#include <cmath>

namespace sound_gen {

double SinCycles(double cycles) {
    // Fold into a quarter turn, where a short Taylor series is exact to about 1e-12.
    double t = cycles - std::floor(cycles);  // [0, 1)
    if (t >= 0.5) t -= 1.0;                  // [-0.5, 0.5)
    // Half a turn minus t has the same sine: 0.4 becomes 0.1.
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = 2.0 * kPi * t;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 8; ++n) {
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double Exp(double x) {
    if (x < -700.0) return 0.0;
    // Splits e^x into 2^k times e^r; x = 1 gives k = 1 and r near 0.307.
    const double k = std::round(x / kLn2);
    const double r = x - k * kLn2;  // |r| <= ln2 / 2
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term *= r / static_cast<double>(n);
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double NoteHz(double midi) { return 440.0 * Exp((midi - 69.0) / 12.0 * kLn2); }

double Random::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t out = state_ * 0x2545F4914F6CDD1DULL;
    // The top 53 bits over 2^53 stay below 1.
    return static_cast<double>(out >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace sound_gen
