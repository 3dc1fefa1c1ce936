// The native spectrum file: Serialize in both directions, the readers of the older schemas, and
// Read with its choice of format and its fallback to the untagged layout.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <vector>

#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace Kestrava {

namespace {

// The first characters of an EMSA/MAS file, compared ignoring case.
constexpr char kEmsaFirstLine[] = "#FORMAT      :";

// Reads the first characters of the file and seeks back to its start.
bool StartsAsEmsa(CFile& file) {
  char start[sizeof kEmsaFirstLine - 1];
  const UINT n = file.Read(start, sizeof start);
  file.SeekToBegin();
  CString first(start, static_cast<int>(n));
  const int eol = first.FindOneOf("\r\n");
  if (eol >= 0) first = first.Left(eol);
  return first.CompareNoCase(kEmsaFirstLine) == 0;
}

// Archives are little-endian: on a big-endian host each value is turned round, both ways.
template <class T>
void SwapIfBigEndian(T* values, size_t n) {
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < n; ++i) {
      auto* bytes = reinterpret_cast<BYTE*>(&values[i]);
      std::reverse(bytes, bytes + sizeof(T));
    }
  }
}

// Reads n values into an array, all at once. A count larger than what is left of the file is the
// archive's end-of-file exception before anything of that size is allocated.
template <class T>
void ReadValues(CArchive& ar, ULONGLONG n, CArray<T, T>& values) {
  ar.EnsureAvailable(n * sizeof(T));
  values.SetSize(static_cast<INT_PTR>(n));
  const auto nBytes = static_cast<UINT>(n * sizeof(T));
  if (ar.Read(values.GetData(), nBytes) != nBytes) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  SwapIfBigEndian(values.GetData(), static_cast<size_t>(n));
}

template <class T>
void WriteValues(CArchive& ar, const CArray<T, T>& values) {
  const auto n = static_cast<size_t>(values.GetSize());
  ar.WriteCount(n);
  if constexpr (std::endian::native == std::endian::big) {
    std::vector<T> copy(values.GetData(), values.GetData() + n);
    SwapIfBigEndian(copy.data(), n);
    ar.Write(copy.data(), static_cast<UINT>(n * sizeof(T)));
  } else {
    ar.Write(values.GetData(), static_cast<UINT>(n * sizeof(T)));
  }
}

} // namespace

void CSpectrum::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteClass(RUNTIME_CLASS(CSpectrumHeader));
    CSpectrumHeader::Serialize(ar);
    ar << m_dFinalLiveTime << m_dwFinalIntegral << m_dFinalPctDeadTime;
    ar.WriteObject(&m_Condition);
    WriteValues(ar, m_Coeffs);
    WriteValues(ar, m_ChannelData);
    return;
  }
  // Without a class tag read by the caller the schema is none (-1): the untagged layout.
  const int nSchema = static_cast<int>(ar.GetObjectSchema());
  if (nSchema > 3) ar.ReadClass(RUNTIME_CLASS(CSpectrumHeader));  // the header's schema for its Serialize
  else ar.SetObjectSchema(0);                                      // no class tag and no time stamp
  CSpectrumHeader::Serialize(ar);
  LoadBody(ar, nSchema);
  if (m_timeStamp.GetTime() == kNoTimeStamp) {
    CFileStatus status;
    if (ar.GetFile()->GetStatus(status)) m_timeStamp = status.m_mtime;
  }
  m_bEscPeaksFiltered = false;
  ReadValues(ar, ar.ReadCount(), m_ChannelData);
}

// What follows the header, up to the counts, by the spectrum's schema.
void CSpectrum::LoadBody(CArchive& ar, int nSchema) {
  const auto readFinalValues = [&] { ar >> m_dFinalLiveTime >> m_dwFinalIntegral >> m_dFinalPctDeadTime; };
  // The condition object is read into m_Condition itself, which the archive then holds at the
  // object's index, as the storing side wrote &m_Condition. A temporary condition deleted after
  // copying would stay in the archive's map, and a later reference to it would reach freed memory.
  const auto readConditionObject = [&] {
    DWORD obTag = 0;
    if (ar.ReadClass(RUNTIME_CLASS(CCondition), nullptr, &obTag) != RUNTIME_CLASS(CCondition))
      AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);  // null or not new
    ar.MapObject(&m_Condition);
    m_Condition.Serialize(ar);  // with the stored schema as the object schema
  };
  // Coefficients replace the old ones unless all of them are zero or denormal.
  const auto useCoefficients = [&](const CArray<double, double>& coeffs) {
    for (INT_PTR i = 0; i < coeffs.GetSize(); ++i) {
      if (std::fabs(coeffs[i]) >= FLT_MIN) {
        m_Coeffs.Copy(coeffs);
        return;
      }
    }
  };
  CArray<double, double> coeffs;
  switch (nSchema) {
  case 5:
  case 4:
  case 3:
    if (nSchema == 4) ar >> m_timeStamp;  // a second time value, which wins over the header's
    readFinalValues();
    readConditionObject();
    ReadValues(ar, ar.ReadCount(), coeffs);
    useCoefficients(coeffs);
    break;
  case 2: {
    readFinalValues();
    DWORD n;
    ar >> n;
    ReadValues(ar, n, coeffs);
    useCoefficients(coeffs);
    readConditionObject();
    break;
  }
  case 1: {
    double power2, power1, power0;  // stored highest power first
    ar >> power2 >> power1 >> power0;
    coeffs.Add(power0);
    coeffs.Add(power1);
    coeffs.Add(power2);
    useCoefficients(coeffs);
    readConditionObject();
    FinalValuesFromCondition();
    break;
  }
  case 0:
    readConditionObject();
    FinalValuesFromCondition();
    break;
  default:
    m_Condition.Serialize(ar);  // a body without class tag: the condition reads with schema none
    FinalValuesFromCondition();
    break;
  }
}

void CSpectrum::FinalValuesFromCondition() {
  m_dFinalLiveTime = m_Condition.m_dLiveTime;
  m_dwFinalIntegral = m_Condition.m_dwCounts;
  m_dFinalPctDeadTime = 0.0;
}

// The format is told from the same open file that is then read, so that one open serves both
// and the file tested is the file read.
void CSpectrum::Read(const char* path) {
  CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
  if (StartsAsEmsa(file)) {
    CArchive ar(&file, CArchive::load);
    SerializeEMSA(ar);
    ar.Close();
  } else {
    ReadNative(file);
  }
  file.Close();
}

void CSpectrum::ReadNative(CFile& file) {
  try {
    CArchive ar(&file, CArchive::load);
    ar.ReadClass(RUNTIME_CLASS(CSpectrum));  // its schema becomes the object schema
    Serialize(ar);
    ar.Close();
    return;
  } catch (CArchiveException* e) {
    e->Delete();  // no tagged spectrum: the untagged layout
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  Serialize(ar);
  ar.Close();
}

} // namespace Kestrava
