// The two music loops. Both are written as bars of chords, bass and melody and rendered into a
// looping track, so the tails of the last bar ring on into the first.
#include "Clips.h"
#include "Voices.h"

#include <vector>

namespace sound_gen {
namespace {

constexpr int kMusicRate = 22050;

struct Bar {
    std::vector<double> chord;      // voicing of the first hit
    std::vector<double> lateChord;  // voicing of the second hit (beat 2.5)
    double root;
    double fifth;
};

struct Note {
    double beat;  // from the start of the bar
    double midi;
    double beats;
};

// Café loop: 80 beats a minute, eight bars of Cmaj7 Am7 Dm7 G7 | Cmaj7 Am7 Fmaj7 G7sus-G7,
// soft electric piano, round bass, a mallet melody, a brushed shaker, and a bell counter-line
// in the second half. The last bar leans back into the first.
Track Bgm() {
    const double beat = 60.0 / 80.0;
    const std::vector<double> cmaj7 = {55, 59, 60, 64}, am7 = {55, 57, 60, 64}, dm7 = {57, 60, 62, 65},
                              g7 = {55, 59, 62, 65}, fmaj7 = {57, 60, 64, 65}, g7sus = {55, 60, 62, 65};
    const std::vector<Bar> bars = {
        {cmaj7, cmaj7, 36, 43}, {am7, am7, 45, 40}, {dm7, dm7, 38, 45}, {g7, g7, 43, 38},
        {cmaj7, cmaj7, 36, 43}, {am7, am7, 45, 40}, {fmaj7, fmaj7, 41, 48}, {g7sus, g7, 43, 38},
    };
    const std::vector<std::vector<Note>> melody = {
        {{0, 76, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 72, 1}},
        {{0, 72, 1}, {1, 76, 0.5}, {1.5, 79, 0.5}, {2, 81, 1.5}, {3.5, 79, 0.5}},
        {{0, 77, 1}, {1, 76, 0.5}, {1.5, 74, 0.5}, {2, 72, 1}, {3, 69, 1}},
        {{0, 71, 1.5}, {1.5, 74, 0.5}, {2, 77, 1}, {3, 79, 1}},
        {{0, 79, 1}, {1, 83, 0.5}, {1.5, 79, 0.5}, {2, 76, 1}, {3, 79, 1}},
        {{0, 81, 1.5}, {1.5, 79, 0.5}, {2, 76, 1}, {3, 72, 0.5}, {3.5, 74, 0.5}},
        {{0, 76, 1}, {1, 77, 0.5}, {1.5, 81, 0.5}, {2, 84, 1.5}, {3.5, 81, 0.5}},
        {{0, 79, 1.5}, {1.5, 77, 0.5}, {2, 74, 1}, {3, 71, 0.5}, {3.5, 74, 0.5}},
    };

    Track track(kMusicRate, beat * 4 * static_cast<double>(bars.size()), true);
    Random feel(2024);   // timing and touch of the players
    Random brush(7);     // the shaker's noise
    Random mallet(11);   // the marimba's mallet noise
    auto nudge = [&feel](double spread) { return feel.Signed() * spread; };

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const double bar0 = static_cast<double>(b) * 4 * beat;

        // Electric piano: a strummed hit on the one and a lighter push on the and of three.
        for (std::size_t k = 0; k < bar.chord.size(); ++k)
            EPiano(track, bar0 + 0.014 * static_cast<double>(k) + nudge(0.004), bar.chord[k], 0.30 + nudge(0.03),
                   beat * 2.3);
        for (std::size_t k = 0; k < bar.lateChord.size(); ++k)
            EPiano(track, bar0 + 2.5 * beat + 0.012 * static_cast<double>(k) + nudge(0.004), bar.lateChord[k],
                   0.20 + nudge(0.02), beat * 1.3);

        // Bass: root, fifth, and a pickup back to the root.
        Bass(track, bar0 + nudge(0.003), bar.root, 0.62, beat * 1.6);
        Bass(track, bar0 + 2 * beat + nudge(0.004), bar.fifth, 0.50, beat * 1.2);
        Bass(track, bar0 + 3.5 * beat + nudge(0.004), bar.root, 0.40, beat * 0.4);

        for (const Note& n : melody[b])
            Marimba(track, bar0 + n.beat * beat + nudge(0.006), n.midi, 0.50 + nudge(0.05), mallet);

        // Second half: a quiet bell answering on the off-beats.
        if (b >= 4) {
            for (int k = 0; k < 4; ++k) {
                const double midi = bar.chord[static_cast<std::size_t>(k) % bar.chord.size()] + 24;
                Glock(track, bar0 + (k + 0.5) * beat + nudge(0.005), midi, 0.07 + nudge(0.01));
            }
        }

        // Brushed shaker on every eighth, leaning on the off-beats.
        for (int e = 0; e < 8; ++e) {
            const double level = (e % 2 ? 0.10 : 0.05) + nudge(0.01);
            Noise(track, bar0 + e * 0.5 * beat + nudge(0.004), 3500, 9000, 0.004, 0.03, level, brush);
        }
    }
    track.Normalize(0.6);
    return track;
}

// A lighter, quicker loop of four bars (100 beats a minute): mallet arpeggios over Fmaj7 Em7
// Dm7 G7 with bass and a soft chord.
Track H5BG() {
    const double beat = 60.0 / 100.0;
    const std::vector<Bar> bars = {
        {{57, 60, 64, 65}, {}, 41, 48},
        {{55, 59, 62, 64}, {}, 40, 47},
        {{57, 60, 62, 65}, {}, 38, 45},
        {{55, 59, 62, 65}, {}, 43, 38},
    };
    static constexpr int kPattern[] = {0, 1, 2, 3, 2, 1, 3, 2};
    Track track(kMusicRate, beat * 4 * static_cast<double>(bars.size()), true);
    Random feel(99);
    Random mallet(5);
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const double bar0 = static_cast<double>(b) * 4 * beat;
        for (std::size_t k = 0; k < bar.chord.size(); ++k)
            EPiano(track, bar0 + 0.012 * static_cast<double>(k), bar.chord[k], 0.18, beat * 3.5);
        Bass(track, bar0, bar.root, 0.55, beat * 1.8);
        Bass(track, bar0 + 2 * beat, bar.fifth, 0.45, beat * 1.8);
        for (int e = 0; e < 8; ++e) {
            const double midi = bar.chord[static_cast<std::size_t>(kPattern[e])] + 12;
            Marimba(track, bar0 + e * 0.5 * beat + feel.Signed() * 0.004, midi, (e % 2 ? 0.32 : 0.42) + feel.Signed() * 0.04,
                    mallet);
        }
    }
    track.Normalize(0.55);
    return track;
}

}  // namespace

std::vector<Clip> BuildMusic() {
    std::vector<Clip> clips;
    clips.push_back(Clip{"Bgm", Bgm()});
    clips.push_back(Clip{"H5BG", H5BG()});
    return clips;
}

}  // namespace sound_gen
