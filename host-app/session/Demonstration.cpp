/*
 * Synthesizes a stereo clip from a table of parts whose scores are strings, one character a step.
 * Each digit in a score becomes a note, whose instrument function is evaluated frame by frame and
 * mixed into both channels. Notes and noise are added onto what the channels hold, so these need
 * their full, zeroed length beforehand. Scaling comes last, as it measures the peak of the
 * finished mix.
 */
#include "host-app/session/Demonstration.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace Quarx::HostApp {
namespace {

constexpr int32_t kSampleRate = kDemonstrationSampleRate;
constexpr int kStepFrames = kSampleRate / 8; // A sixteenth note at 120 beats a minute.
constexpr int kSteps = 64;
constexpr int kFrames = kSteps * kStepFrames;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kEdgeSeconds = 0.004;
constexpr float kPeak = 0.5f;
constexpr float kAmbienceLevel = 0.006f;
constexpr int kChannels = 2; // Left and right.

/// A sample of a note, from the seconds since it began and its pitch in Hz.
using Instrument = double (*)(double time, double pitch);

double Partial(double cycles, double number, double level) {
    return level * std::sin(kTurn * number * cycles);
}

double Kick(double time, double pitch) {
    // The pitch falls by bending the phase: the second term's slope adds 2.5 / 0.02 = 125 Hz at
    // the start and fades, so a root of 48 Hz starts at 173 Hz.
    const double cycles = pitch * time + 2.5 * (1 - std::exp(-time / 0.02));
    return Partial(cycles, 1, std::exp(-time / 0.06));
}

double Bass(double time, double pitch) {
    const double cycles = pitch * time;
    return std::exp(-time / 0.3) * (Partial(cycles, 1, 0.85) + Partial(cycles, 2, 0.3));
}

double Guitar(double time, double pitch) {
    double sample = 0;
    for (int number = 1; number <= 5; ++number)
        sample += Partial(pitch * time, number, 0.65 * std::exp(-time * (3 + 3 * number)) / number);
    return sample;
}

double Voice(double time, double pitch) {
    const double cycles = pitch * (time + 0.0003 * std::sin(kTurn * 5.5 * time));
    const double swell = 1 - std::exp(-time / 0.03);
    return swell * (Partial(cycles, 1, 0.75) + Partial(cycles, 2, 0.3) + Partial(cycles, 3, 0.15));
}

double Keys(double time, double pitch) {
    const double cycles = pitch * time;
    // The inner partial is a phase offset in radians, not a sound. It fades four times as fast as
    // the note, which so starts bright and ends near a plain sine.
    return std::exp(-time / 0.4) * std::sin(kTurn * cycles + Partial(cycles, 1, 1.5 * std::exp(-time / 0.1)));
}

double Bell(double time, double pitch) {
    const double cycles = pitch * time;
    return Partial(cycles, 1, 0.85 * std::exp(-time / 0.2)) + Partial(cycles, 4, 0.25 * std::exp(-time / 0.04));
}

struct SPart {
    Instrument instrument;
    double position; ///< From -1, hard left, to 1.
    double level;
    double rootPitch;

    /// A character a step: a digit starts that note of the scale, '-' holds it and '.' rests.
    std::string_view score;
};

// Sources that sound together blur into one between them, so each step belongs to one part.
// clang-format off
constexpr SPart kParts[] = {
    {Kick,    0.00, 1.00,  48, "0.......0......." "0.......0......." "0.......0......." "0.......0......."},
    {Bass,    0.00, 0.95,  55, ".0.............." ".2.......2......" ".3.............." ".4.......0...0.."},
    {Guitar, -0.70, 0.80, 220, "..023.........2." "..2............." "..345.........3." "..43........2..."},
    {Voice,  -0.33, 0.70, 220, ".........5---..." "...7-6-........." ".........8--7..." "......5-.......5"},
    {Keys,    0.36, 0.72, 220, ".....3-2........" "..........4-3..." ".....5-3........" "....2.....3...2."},
    {Bell,    0.72, 0.62, 440, ".............5.4" ".......7.....543" ".............7.5" ".....4.....7...."},
};
// clang-format on

double GetPitch(const SPart& part, int note) {
    // Semitones above the root. The ten entries cover the digits 0 to 9 that a score can hold; 5
    // is the octave, so a root of 220 Hz gives 440 Hz.
    constexpr int kMinorPentatonic[] = {0, 3, 5, 7, 10, 12, 15, 17, 19, 22};
    return part.rootPitch * std::exp2(kMinorPentatonic[note] / 12.0);
}

void AddNote(SAudioClip& clip, const SPart& part, int note, int start, int frames) {
    // The squares of cosine and sine add up to 1 at every position: -1 gives the left channel
    // alone, 0 gives both about 0.707.
    const double angle = (part.position + 1) * std::numbers::pi / 4;
    const double pitch = GetPitch(part, note);
    for (int frame = 0; frame < frames; ++frame) {
        // Ramps over 0.004 * 48000 = 192 frames at both ends, as a note cut off at full level
        // would click; frame 96 has half the level.
        const double edge = std::min(std::min(frame, frames - frame) / (kEdgeSeconds * kSampleRate), 1.0);
        const double sample = edge * part.level * part.instrument(static_cast<double>(frame) / kSampleRate, pitch);
        clip.channels[0][start + frame] += static_cast<float>(sample * std::cos(angle));
        clip.channels[1][start + frame] += static_cast<float>(sample * std::sin(angle));
    }
}

void AddPart(SAudioClip& clip, const SPart& part) {
    for (int step = 0; step < kSteps; ++step) {
        if (!std::isdigit(part.score[step]))
            continue;
        // A note lasts until the first character that does not hold it. With none left the search
        // answers `npos`, which is cut to `kSteps`: a digit at step 63 lasts one step.
        const auto end = static_cast<int>(std::min<size_t>(part.score.find_first_not_of('-', step + 1), kSteps));
        AddNote(clip, part, part.score[step] - '0', step * kStepFrames, (end - step) * kStepFrames);
    }
}

/// Soft noise that differs between the channels, and so has no position.
void AddAmbience(SAudioClip& clip) {
    // The default seed gives the same noise at each call, and one generator runs on from the first
    // channel into the second, so their values differ.
    std::minstd_rand random;
    for (std::vector<float>& channel : clip.channels) {
        float smoothed = 0;
        for (float& sample : channel) {
            const float noise = 2 * static_cast<float>(random()) / static_cast<float>(random.max()) - 1;
            smoothed += 0.25f * (noise - smoothed);
            sample += 4 * kAmbienceLevel * smoothed;
        }
    }
}

void Normalize(SAudioClip& clip) {
    // One peak for both channels, so that one gain keeps the balance between them. It must not be
    // zero, as the gain divides by it.
    float peak = 0;
    for (const std::vector<float>& channel : clip.channels)
        peak = std::max({peak, std::ranges::max(channel), -std::ranges::min(channel)});
    for (std::vector<float>& channel : clip.channels)
        std::ranges::for_each(channel, [gain = kPeak / peak](float& sample) { sample *= gain; });
}

} // namespace

SAudioClip MakeDemonstration() {
    SAudioClip clip = {"Demonstration", kSampleRate};
    clip.channels.assign(kChannels, std::vector<float>(kFrames));
    for (const SPart& part : kParts)
        AddPart(clip, part);
    AddAmbience(clip);
    Normalize(clip);
    return clip;
}

} // namespace Quarx::HostApp
