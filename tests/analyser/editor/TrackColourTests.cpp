// The colours of the eight track slots, as people with common colour vision and with the common red-green
// deficiencies see them: told apart at a glance from each other and from the curves that every window also draws.
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Quarx::Testing {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

/// What a dichromat sees of linear RGB, at full severity (Machado, Oliveira and Fernandes, 2009).
struct SVision {
    // Goes into the failure message, so that a failed pair tells under which vision it fell short.
    const char* name;
    Matrix matrix;
};
// Leaves linear RGB as it is, so that common vision takes the same path through ToLab as the
// deficiencies.
constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Common vision must stay first: the test knows it by the address of element 0 and holds it to the
// stricter limits. The rows of each matrix add up to 1 but for rounding, so a grey stays the same
// grey under all three.
const SVision kVisions[] = {
    {"common vision", kIdentity},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
};

// Undoes the sRGB transfer curve, since the matrices hold for linear light alone. A channel of 128
// gives 0.502 and then about 0.216; channels up to 10 (0.039) take the straight part near black.
double ToLinear(int channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

/// CIELAB under D65 of an sRGB colour "#RRGGBB" as the vision sees it.
Triple ToLab(const std::string& colour, const Matrix& vision) {
    // Skips the "#" and reads the rest as one number: "#FF8000" becomes 0xFF8000, which the shifts
    // below split into 255, 128 and 0.
    const int rgb = std::stoi(colour.substr(1), nullptr, 16);
    const Triple linear = {ToLinear(rgb >> 16 & 0xFF), ToLinear(rgb >> 8 & 0xFF), ToLinear(rgb & 0xFF)};
    Triple seen{};
    for (int row = 0; row < 3; ++row) {
        const double sum = vision[row][0] * linear[0] + vision[row][1] * linear[1] + vision[row][2] * linear[2];
        // The deficiency matrices have negative entries and some above 1, so strong colours leave
        // the range: pure blue under protanopia gives a red of -0.205, pure green one of 1.053.
        // The clamp brings them back to what linear RGB can hold.
        seen[row] = std::clamp(sum, 0.0, 1.0);
    }
    constexpr Matrix kToXYZ = {
        {{0.4124564, 0.3575761, 0.1804375}, {0.2126729, 0.7151522, 0.0721750}, {0.0193339, 0.1191920, 0.9503041}}};
    // Equals the row sums of kToXYZ, so that white gives t = 1 in all three rows and thus a
    // lightness of 100 with no colour.
    constexpr Triple kWhite = {0.95047, 1.0, 1.08883};
    Triple f{};
    for (int row = 0; row < 3; ++row) {
        const double t = (kToXYZ[row][0] * seen[0] + kToXYZ[row][1] * seen[1] + kToXYZ[row][2] * seen[2]) / kWhite[row];
        // The cube root gives way to a straight line near black. Both give 6/29 where they meet,
        // at t = 216/24389, so there is no jump; t = 0 gives 16/116 and with it a lightness of 0.
        f[row] = t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    }
    return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

/// The CIEDE2000 difference: about 1 is the least that shows side by side, and some 10 and more is plain at once.
double Difference(const Triple& one, const Triple& other) {
    // Takes b before a, as atan2 does, and turns its -180 to 180 degrees into 0 to 360. A grey,
    // with both at 0, gets hue 0.
    const auto hue = [](double b, double a) {
        const double degrees = std::atan2(b, a) * 180 / std::numbers::pi;
        return degrees < 0 ? degrees + 360 : degrees;
    };
    const double meanChroma = (std::hypot(one[1], one[2]) + std::hypot(other[1], other[2])) / 2;
    const double seventh = std::pow(meanChroma, 7);
    // Stretches the a axis for colours near grey: g is almost 0.5 at no chroma, 0.146 at a chroma
    // of 25, and fades to 0 for vivid colours.
    const double g = 0.5 * (1 - std::sqrt(seventh / (seventh + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one[1];
    const double a2 = (1 + g) * other[1];
    const double c1 = std::hypot(a1, one[2]);
    const double c2 = std::hypot(a2, other[2]);
    const double h1 = hue(one[2], a1);
    const double h2 = hue(other[2], a2);
    double hueStep = 0;
    // Goes the shorter way round the circle: from 350 to 10 degrees the plain step is -340, which
    // becomes 20. With a grey on either side there is no hue to compare, and the step stays 0.
    if (c1 * c2 != 0)
        hueStep = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
    const double lightnessStep = other[0] - one[0];
    const double chromaStep = c2 - c1;
    const double hueDifference = 2 * std::sqrt(c1 * c2) * std::sin(Radians(hueStep / 2));
    const double lightness = (one[0] + other[0]) / 2;
    const double chroma = (c1 + c2) / 2;
    // The plain sum is right when one colour is grey, as the grey adds 0 and the other's hue
    // remains. Otherwise the mean lies on the shorter arc: 350 and 10 give 0, not 180.
    double meanHue = h1 + h2;
    if (c1 * c2 != 0)
        meanHue = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    const double t = 1 - 0.17 * std::cos(Radians(meanHue - 30)) + 0.24 * std::cos(Radians(2 * meanHue)) +
                     0.32 * std::cos(Radians(3 * meanHue + 6)) - 0.20 * std::cos(Radians(4 * meanHue - 63));
    // Strongest at a mean hue of 275 degrees, among the blues, where chroma and hue differences
    // influence each other; it fades out to both sides.
    const double rotation = 30 * std::exp(-std::pow((meanHue - 275) / 25, 2));
    const double chromaSeventh = std::pow(chroma, 7);
    const double rc = 2 * std::sqrt(chromaSeventh / (chromaSeventh + std::pow(25.0, 7)));
    // Is 1 at a lightness of 50 and grows to about 1.75 at black and white, where the same step in
    // lightness thus counts for less.
    const double sl = 1 + 0.015 * std::pow(lightness - 50, 2) / std::sqrt(20 + std::pow(lightness - 50, 2));
    const double sc = 1 + 0.045 * chroma;
    const double sh = 1 + 0.015 * chroma * t;
    const double rt = -std::sin(Radians(2 * rotation)) * rc;
    return std::sqrt(std::pow(lightnessStep / sl, 2) + std::pow(chromaStep / sc, 2) + std::pow(hueDifference / sh, 2) +
                     rt * (chromaStep / sc) * (hueDifference / sh));
}

/// The value of a colour variable of the factory skin.
std::string ReadColour(const std::string& style, const std::string& name) {
    std::smatch match;
    // The name goes into the pattern unescaped, so it must hold no characters special to a regex.
    // Attribute order and spacing must match the skin exactly.
    const std::regex variable("<VARIABLE id=\"" + name + "\" value=\"(#[0-9A-Fa-f]{6})\"/>");
    // An ASSERT cannot stand in a function that returns a value. A missing variable therefore
    // fails here by name and goes on as black, which ToLab can still parse.
    EXPECT_TRUE(std::regex_search(style, match, variable)) << name;
    return match.empty() ? "#000000" : match[1].str();
}

TEST(TrackColours, EveryTwoAreToldApartAlsoWithTheCommonRedGreenDeficiencies) {
    std::ifstream file(SourcePath("resources/Skins/default/style.inc"));
    std::stringstream style;
    style << file.rdbuf();
    std::vector<std::string> tracks;
    for (int slot = 1; slot <= 8; ++slot)
        tracks.push_back(ReadColour(style.str(), "TRACK" + std::to_string(slot) + "_COLOR"));
    const std::string shared[] = {ReadColour(style.str(), "MAX_COLOR"), ReadColour(style.str(), "AVERAGE_COLOR"),
                                  ReadColour(style.str(), "UNSLOTTED_COLOR")};

    // The least differences of the palette as it is; a slip in a colour shows well before the eye would miss it.
    constexpr double kLeastBetweenTracks = 20;
    constexpr double kLeastBetweenTracksWithDeficiency = 12;
    constexpr double kLeastFromSharedCurves = 15;
    for (const SVision& vision : kVisions) {
        // Compares addresses, so the loop must bind each vision by reference; a copy would never
        // equal element 0.
        const bool common = &vision == &kVisions[0];
        for (size_t one = 0; one < tracks.size(); ++one) {
            const Triple lab = ToLab(tracks[one], vision.matrix);
            // The difference is the same in either order, so each pair is measured once: 28 pairs
            // of eight tracks per vision.
            for (size_t other = one + 1; other < tracks.size(); ++other) {
                EXPECT_GE(Difference(lab, ToLab(tracks[other], vision.matrix)),
                          common ? kLeastBetweenTracks : kLeastBetweenTracksWithDeficiency)
                    << vision.name << ": tracks " << one + 1 << " and " << other + 1;
            }
            if (!common)
                continue;
            for (const std::string& colour : shared)
                EXPECT_GE(Difference(lab, ToLab(colour, vision.matrix)), kLeastFromSharedCurves)
                    << "track " << one + 1 << " and " << colour;
        }
    }
}

} // namespace
} // namespace Quarx::Testing
