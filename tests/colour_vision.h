// Colours as players with each colour vision see them: Machado, Oliveira and Fernandes's
// simulation of the dichromacies, CIELAB and the CIEDE2000 difference.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colour_vision {

using TColour = std::array<double, 3>; // sRGB, 0..1
using TMatrix = std::array<std::array<double, 3>, 3>;

// A name and a 3 × 3 matrix applied to linear RGB. The normal entry is the identity, so
// seen_difference under it compares the colours unchanged.
struct TVision {
    const char* name;
    TMatrix matrix; // in linear RGB
};

// Machado, Oliveira and Fernandes 2009, severity 1.0.
const std::array<TVision, 4> visions = {{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protan",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deutan",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritan",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};
// Indices into visions, in the order of its entries.
constexpr size_t normal = 0, protan = 1, deutan = 2, tritan = 3;

struct TLab {
    double l, a, b;
};

// Inverts the sRGB transfer curve: 0.5 becomes (0.555 / 1.055)^2.4 ≈ 0.214, and values up to
// 0.04045 are divided linearly by 12.92.
inline double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline TColour simulated_linear(const TColour& srgb, const TVision& vision) {
    const TColour lin{linear(srgb[0]), linear(srgb[1]), linear(srgb[2])};
    TColour out{};
    // Each channel is clamped to 0..1 because the negative matrix coefficients can push a
    // simulated colour outside the gamut. The result stays linear, which is what lab takes.
    for (size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(vision.matrix[i][0] * lin[0] + vision.matrix[i][1] * lin[1] +
                                vision.matrix[i][2] * lin[2],
                            0.0, 1.0);
    return out;
}

// CIELAB under D65 from linear sRGB.
inline TLab lab(const TColour& lin) {
    // Linear sRGB to CIE XYZ, with Y normalised so white is 1.
    const double x = 0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2];
    const double y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.0721750 * lin[2];
    const double z = 0.0193339 * lin[0] + 0.1191920 * lin[1] + 0.9503041 * lin[2];
    // Above (6/29)^3 = 216/24389 the cube root is used; below it a straight line, so very dark
    // colours keep a finite slope.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    // X and Z are divided by the D65 white point's values, so white maps to L 100, a 0, b 0.
    const double fx = f(x / 0.95047), fy = f(y), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

inline double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

inline double hue_angle(double b, double a) {
    // A neutral colour has no hue, so 0 is returned instead of atan2's result. Negative angles are
    // shifted by 360 to keep the range 0..360.
    if (a == 0 && b == 0) return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

// CIEDE2000 with kL = kC = kH = 1.
inline double delta_e_2000(const TLab& p, const TLab& q) {
    const double c_mean = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    const double c7 = std::pow(c_mean, 7);
    // g stretches a* more for colours with low mean chroma: near zero chroma it approaches 0.5,
    // and it falls toward 0 as chroma grows well past 25.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    const double h1 = hue_angle(p.b, a1), h2 = hue_angle(q.b, a2);
    double dh = 0;
    // If either chroma is zero the hue difference stays 0. Otherwise it is wrapped into -180..180,
    // so hues 350 and 10 differ by 20, not -340.
    if (c1 * c2 != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double d_l = q.l - p.l, d_c = c2 - c1, d_h = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double l_mean = (p.l + q.l) / 2, cp_mean = (c1 + c2) / 2;
    // The mean hue of 350 and 10 is found in the wrapped branch: the gap of 340 is over 180 and
    // the sum of 360 is not below 360, so the mean is (360 - 360) / 2 = 0. If either chroma is
    // zero, the plain sum is kept.
    double h_mean = h1 + h2;
    if (c1 * c2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            h_mean = (h1 + h2) / 2;
        else
            h_mean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(h_mean - 30)) + 0.24 * std::cos(radians(2 * h_mean)) +
                     0.32 * std::cos(radians(3 * h_mean + 6)) - 0.20 * std::cos(radians(4 * h_mean - 63));
    const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
    const double cp7 = std::pow(cp_mean, 7);
    const double r_c = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double s_l = 1 + 0.015 * std::pow(l_mean - 50, 2) / std::sqrt(20 + std::pow(l_mean - 50, 2));
    const double s_c = 1 + 0.045 * cp_mean, s_h = 1 + 0.015 * cp_mean * t;
    // The rotation term couples chroma and hue differences only near hue 275, the blue region,
    // where d_theta peaks at 30.
    const double r_t = -std::sin(radians(2 * d_theta)) * r_c;
    return std::sqrt(std::pow(d_l / s_l, 2) + std::pow(d_c / s_c, 2) + std::pow(d_h / s_h, 2) +
                     r_t * (d_c / s_c) * (d_h / s_h));
}

// Both colours go through the same vision's simulation before their Lab difference is taken.
inline double seen_difference(const TColour& a, const TColour& b, const TVision& vision) {
    return delta_e_2000(lab(simulated_linear(a, vision)), lab(simulated_linear(b, vision)));
}

} // namespace colour_vision
