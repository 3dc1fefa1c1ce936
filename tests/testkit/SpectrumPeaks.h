// Peaks in a spectrum for the tests: how far the counts near an energy stand over their
// surroundings, the centroid of a peak, and its full width at half maximum.
#pragma once

#include "krshared/spectrum/Spectrum.h"

namespace testkit {

// The largest count within 60 eV of keV, over the mean count 300 to 500 eV on both sides.
double PeakProminence(const Kestrava::CSpectrum& spectrum, double keV);
// The count-weighted mean energy (keV) of the channels within halfWidthKeV of keV, above the
// straight line through the counts at both ends of that window.
double PeakCentroid(const Kestrava::CSpectrum& spectrum, double keV, double halfWidthKeV);
// The full width at half maximum, in eV, of the peak whose top lies within 60 eV of keV, above
// the straight background through the counts halfWidthKeV away; interpolated between channels.
double PeakFwhm(const Kestrava::CSpectrum& spectrum, double keV, double halfWidthKeV);

} // namespace testkit
