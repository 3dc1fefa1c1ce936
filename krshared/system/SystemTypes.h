// The enumerations of the spectrometer hardware: model, sample stage, how the stage positions
// samples, and detector. All are 32-bit; values outside the named ones may come from files and are
// kept as they are.
#pragma once

enum SPECTROMETER_MODEL : int {
  SM_CORVEX = 0,
  SM_TAVRIN = 1,
};

enum STAGE_TYPE : int {
  ST_SINGLE_POSITION = 0,
  ST_10_POSITION_TRAY = 1,
  ST_20_POSITION_TRAY = 2,
  ST_4_POSITION_DISK_TRAY = 3,
  ST_8_POSITION_DISK_TRAY = 4,
  ST_R_THETA = 5,
  ST_Y_THETA = 6,
};

enum STAGE_OPTIONS : int {
  SO_NA = -1,
  SO_USER_DEFINED_POSITIONS = 0,
  SO_CONTINUOUS_ROTATION = 1,
  SO_FIXED_SAMPLE_LOCATION = 2,
  SO_STAGE_DOESNT_MOVE = 3,
};

enum DETECTOR_TYPE : int {
  DT_30MM_LN = 0,
  DT_80MM_LN = 1,
  DT_ECD = 2,
  DT_PCD = 3,
  DT_PCD_ION_PUMP = 4,
  DT_PIN_DIODE = 5,
  DT_SDD = 6,
};
