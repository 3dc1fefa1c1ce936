// The tube power supplies of the spectrometers: voltage range, current steps, and the largest
// tube current each allows at a voltage.
#pragma once

#include "platform/Types.h"

struct POWER_SUPPLY_DATA {
  UINT nMinVoltage;       // kV
  UINT nMaxVoltage;       // kV
  UINT nMaxCurrentSteps;
  double dCurrentStep;    // mA per step
};

// Entry 0 to 3 of the table; another index raises the invalid-argument exception.
const POWER_SUPPLY_DATA& GetPSD(UINT index);
// The largest current in mA: all steps, and for supplies of steps above 0.01 mA at most 50 W.
double MaxCurrent(const POWER_SUPPLY_DATA& psd, DWORD kV);
