// Removal of the escape peaks of a silicon detector: a photon of energy E that loses a silicon K
// photon in the detector counts 1.74 keV lower. Walking the channels from the top down, each
// channel i from 122 up (2.44 keV) gives back its escape counts, taken from channels i-87 and i-88
// (20 eV channels).
#pragma once

#include <span>

#include "platform/Types.h"

class CXRFPeriodic;

// Lowest channel that is treated as a parent of escape counts.
constexpr int kFirstEscapeParent = 122;

// Closed-form silicon model: the escape fraction q(E) = P/(1-P) with P = ½·0.045·(1 - r),
// r = (329/μ)·ln(1 + μ/329), μ = C·λ^n the silicon attenuation at λ = 12398/E Å (C and n from
// ln 14); channel i-87 loses trunc(count[i]·q·0.4), channel i-88 trunc(count[i]·q·0.6).
double SiliconEscapeFraction(double energyEV);
void RemoveEscapePeaksClosedForm(std::span<LONG> counts);

// Physics model: P(e) = ½·ω·(1 - v)·(1 - ln(1+x)/x), x = μ(e)/μ(1739.98 eV) of silicon, ω its K
// fluorescence yield and v its table value; f(e) = count[i]·P/(1-P)/20. Channel i-87 loses the
// truncated sum of f over e = E+8 down to E, channel i-88 that over e = E-1 down to E-12.
void RemoveEscapePeaksPhysics(std::span<LONG> counts, const CXRFPeriodic& physics);
