#pragma once
// Arithmetic the synthesizer builds on. Everything here uses only +, -, *, / and exact
// rounding steps, never the C library's sin or exp, so the same source writes the same bytes
// on every machine and with every optimisation level.
#include <cstdint>

namespace sound_gen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kLn2 = 0.69314718055994530942;

// sin(2π·cycles), for any finite number of cycles.
double SinCycles(double cycles);
// e^x.
double Exp(double x);
// Frequency in Hz of a MIDI note number (69 = A 440).
double NoteHz(double midi);

// A small seeded generator (xorshift64*), so that noise and humanising repeat exactly.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ULL) {}
    // Uniform in [0, 1).
    double Next();
    // Uniform in [-1, 1).
    double Signed() { return Next() * 2.0 - 1.0; }

private:
    std::uint64_t state_;
};

}  // namespace sound_gen
