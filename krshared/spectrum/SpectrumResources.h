// Resource numbers of the spectrum subsystem in the library's module: the file-type filter texts
// of spectrum files, the labels printed next to statistics and the embedded sample spectra.
#pragma once

#include "platform/Resources.h"
#include "platform/Types.h"

// File-type filters for file dialogs: all spectrum types first, or each type on its own.
constexpr UINT IDS_FILTER_ALL_SPECTRUM_FILES = 25072;
constexpr UINT IDS_FILTER_SPECTRUM_FILE_TYPES = 25073;

// Labels of CStatistics values.
constexpr UINT IDS_STAT_MINIMUM = 25102;
constexpr UINT IDS_STAT_MAXIMUM = 25103;
constexpr UINT IDS_STAT_AVERAGE = 25104;
constexpr UINT IDS_STAT_ONE_SIGMA = 25105;
constexpr UINT IDS_STAT_STD_DEV = 25106;
constexpr UINT IDS_STAT_PERCENT_RSD = 25107;

// Native spectra in the untagged layout, of 512, 1024 and 2048 channels (channel-count shift 0 to 2).
constexpr char kSpectrumResourceType[] = "SPECTRUM";  // for registrars run before RT_SPECTRUM exists
inline const ResourceType RT_SPECTRUM = kSpectrumResourceType;
constexpr UINT IDR_SPECTRUM_512 = 24586;
constexpr UINT IDR_SPECTRUM_1024 = 24587;
constexpr UINT IDR_SPECTRUM_2048 = 24588;
