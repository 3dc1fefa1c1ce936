/*
 * Holds the fixed table of supplies and works out the current each may deliver at a given voltage.
 */
#include "krshared/system/PowerSupply.h"

#include <algorithm>
#include <iterator>

#include "platform/Exceptions.h"

namespace {

constexpr POWER_SUPPLY_DATA kPowerSupplies[] = {
    {4, 30, 30, 0.01},
    {4, 50, 35, 0.01},
    {4, 50, 100, 0.01},
    {4, 50, 99, 0.02},  // 1.98 mA, limited to 50 W
};

constexpr double kMaxWatts = 50.0;

} // namespace

const POWER_SUPPLY_DATA& GetPSD(UINT index) {
  if (index >= std::size(kPowerSupplies)) AfxThrowInvalidArgException();
  return kPowerSupplies[index];
}

// At 0 kV the power limit allows any current.
double MaxCurrent(const POWER_SUPPLY_DATA& psd, DWORD kV) {
  const double dMax = psd.nMaxCurrentSteps * psd.dCurrentStep;
  // Watts divided by kV give mA: entry 3 reaches 1.98 mA at 20 kV, but 50 / 50 = 1 mA at 50 kV.
  if (psd.dCurrentStep > 0.01 && kV != 0) return std::min(dMax, kMaxWatts / kV);
  return dMax;
}
