// The sound effects. Each is a few notes of the instruments in Voices, mixed and levelled.
#include "Clips.h"
#include "Voices.h"

namespace sound_gen {
namespace {

constexpr int kEffectRate = 44100;

Clip Finish(const char* name, Track track, double peak) {
    track.Normalize(peak);
    track.FadeOut(0.02);
    return Clip{name, std::move(track)};
}

// A soft wooden "tock".
Clip ClickBtn() {
    Track t(kEffectRate, 0.12, false);
    Random rng(101);
    Blip(t, 0, 1250, 720, 0.012, 0.022, 1.0);
    Noise(t, 0, 1500, 6000, 0.0005, 0.004, 0.25, rng);
    return Finish("ClickBtn", std::move(t), 0.5);
}

// Two rising mallet notes over a faint breath of air.
Clip OpenWindow() {
    Track t(kEffectRate, 0.45, false);
    Random rng(102);
    Noise(t, 0, 600, 3500, 0.06, 0.06, 0.12, rng);
    Marimba(t, 0.0, 79, 0.7, rng);   // G5
    Marimba(t, 0.07, 84, 0.8, rng);  // C6
    return Finish("OpenWindow", std::move(t), 0.55);
}

// The same two notes falling, a little quieter.
Clip CloseWindow() {
    Track t(kEffectRate, 0.4, false);
    Random rng(103);
    Noise(t, 0, 400, 2500, 0.03, 0.05, 0.10, rng);
    Marimba(t, 0.0, 84, 0.7, rng);   // C6
    Marimba(t, 0.07, 79, 0.65, rng);  // G5
    return Finish("CloseWindow", std::move(t), 0.45);
}

// A small upward "bloop" as a dish leaves its plate.
Clip DragFood() {
    Track t(kEffectRate, 0.18, false);
    Blip(t, 0, 360, 820, 0.035, 0.045, 1.0);
    Blip(t, 0, 720, 1640, 0.035, 0.025, 0.18);
    return Finish("DragFood", std::move(t), 0.45);
}

// A round thump on impact, a puff, and a quick sparkle up a C major chord.
Clip MergeFood() {
    Track t(kEffectRate, 0.85, false);
    Random rng(104);
    Blip(t, 0, 230, 75, 0.03, 0.07, 1.0);
    Noise(t, 0, 300, 2800, 0.002, 0.012, 0.35, rng);
    Glock(t, 0.02, 84, 0.55);  // C6
    Glock(t, 0.06, 88, 0.50);  // E6
    Glock(t, 0.10, 91, 0.45);  // G6
    Glock(t, 0.15, 96, 0.28);  // C7
    return Finish("MergeFood", std::move(t), 0.72);
}

// The lid pops on a wooden knock, then a mallet arpeggio climbs out of the box.
Clip OpenBox() {
    Track t(kEffectRate, 0.8, false);
    Random rng(105);
    Marimba(t, 0.0, 55, 0.9, rng);  // G3
    Noise(t, 0.0, 250, 2200, 0.002, 0.02, 0.45, rng);
    Blip(t, 0.0, 180, 110, 0.02, 0.05, 0.5);
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) Marimba(t, 0.08 + 0.06 * i, notes[i], 0.55 + 0.08 * i, rng);
    return Finish("OpenBox", std::move(t), 0.68);
}

// Two bright bells over a warm chord: the wheel has landed.
Clip SpinDone() {
    Track t(kEffectRate, 1.4, false);
    const double chord[] = {60, 64, 67, 72};  // C major
    for (int i = 0; i < 4; ++i) EPiano(t, 0.01 * i, chord[i], 0.42, 0.7);
    Glock(t, 0.0, 91, 0.75);   // G6
    Glock(t, 0.12, 96, 0.65);  // C7
    return Finish("SpinDone", std::move(t), 0.7);
}

// A little fanfare: a bell arpeggio that blooms into a full chord with a high shimmer.
Clip UnlockNewFood() {
    Track t(kEffectRate, 1.7, false);
    const double run[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) Glock(t, 0.08 * i, run[i], 0.55 + 0.05 * i);
    const double chord[] = {48, 60, 64, 67, 72};
    for (int i = 0; i < 5; ++i) EPiano(t, 0.32 + 0.012 * i, chord[i], 0.45, 0.9);
    Glock(t, 0.52, 91, 0.3);
    Glock(t, 0.62, 96, 0.25);
    return Finish("UnlockNewFood", std::move(t), 0.75);
}

}  // namespace

std::vector<Clip> BuildEffects() {
    std::vector<Clip> clips;
    clips.push_back(ClickBtn());
    clips.push_back(CloseWindow());
    clips.push_back(DragFood());
    clips.push_back(MergeFood());
    clips.push_back(OpenBox());
    clips.push_back(OpenWindow());
    clips.push_back(SpinDone());
    clips.push_back(UnlockNewFood());
    return clips;
}

std::vector<Clip> BuildAllClips() {
    std::vector<Clip> clips = BuildEffects();
    for (Clip& c : BuildMusic()) clips.push_back(std::move(c));
    return clips;
}

}  // namespace sound_gen
