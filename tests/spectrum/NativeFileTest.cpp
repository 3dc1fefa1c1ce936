/*
 * Checks the binary form of a spectrum against bytes laid out by hand, in both directions. Small
 * builders make the pieces of a file, and the tests join them into each layout. Store gives the
 * bytes that CSpectrum writes, ReadBytes loads bytes from memory, and Put places them on disk
 * where the file's own time, its survival or the choice of format matters. What was loaded is then
 * compared with the constants that went into the bytes. Other tests store several objects in one
 * archive, or feed in damaged files, which must end in an archive exception.
 */
#include <sys/stat.h>
#include <utime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "krshared/spectrum/Spectrum.h"
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;
using fixture::Bytes;

namespace {

// The three times differ, so the stamp that a read gives shows which source it came from.
constexpr LONGLONG kStamp = 1000000000;       // the header's time value
constexpr LONGLONG kSecondStamp = 1100000000; // the extra time value of schema 4
constexpr LONGLONG kFileTime = 1200000000;    // modification time of the fixture files
const std::vector<LONG> kCounts{5, 0, 17, 2147483647, -3, 1 << 20};
const std::vector<double> kCoeffs{0.1, 0.9, -0.01};  // powers 0, 1, 2
constexpr double kLiveTime = 98.5;
constexpr DWORD kIntegral = 123456;
constexpr double kDeadTime = 7.25;

Bytes Finals() {
  Bytes b;
  b.Double(kLiveTime).Dword(kIntegral).Double(kDeadTime);
  return b;
}

// Holds no time: schemas 4 and 5 put one before these fields, and the older layouts have none.
Bytes Header() { return fixture::HeaderFields(26, 0x2010, "NBS 2711"); }

// Schema 5, item by item, up to the counts.
Bytes Schema5Head(const std::vector<double>& coeffs = kCoeffs) {
  Bytes b;
  b.NewClass("CSpectrum", 5).NewClass("CSpectrumHeader", 2).Time(kStamp).Append(Header());
  b.Append(Finals()).Append(fixture::ConditionObject({})).Append(fixture::Coefficients(coeffs));
  return b;
}

Bytes Schema5(const std::vector<double>& coeffs = kCoeffs) {
  return Schema5Head(coeffs).Append(fixture::Counts(kCounts));
}

std::string Contents(CFile& file) {
  std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The native file as an application stores it: the spectrum's class tag, then Serialize.
std::string Store(CSpectrum& s) {
  // Serialize writes only the object's body, so the tag that starts a native file is written
  // separately. Close must come before Contents, as it flushes what the archive still buffers.
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteClass(RUNTIME_CLASS(CSpectrum));
  s.Serialize(ar);
  ar.Close();
  return Contents(file);
}

void ReadBytes(CSpectrum& s, const std::string& bytes) {
  CMemFile file;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  s.ReadNative(file);
}

// A spectrum whose fields all differ from what the fixtures hold.
void Prefill(CSpectrum& s) {
  // A field that reading fails to set keeps its old value here and is caught by the comparison.
  s.m_strTitle = "old";
  s.m_dwRefElement = 3;
  s.m_wRefLine = 0x4000;
  s.m_timeStamp = CTime(5);
  s.SetFinalParams(-1.0, 7, -2.0);
  s.m_bEscPeaksFiltered = true;
  s.m_ChannelData.SetSize(3);
}

// The autoCurrent value is passed apart from the others because the untagged layout does not carry
// it and must yield FALSE. The nine energies run row by row: i = 5 is [1][2], which holds 1000.
// The fixtures leave the three filter slots empty, and these read back as null.
void ExpectFixtureCondition(const CCondition& c, BOOL autoCurrent) {
  const fixture::ConditionValues v;
  EXPECT_EQ(c.m_strName, v.name.c_str());
  EXPECT_EQ(c.m_dwVoltage, v.voltage);
  EXPECT_EQ(c.m_dCurrent, v.current);
  EXPECT_EQ(c.m_dwWarmUp, v.warmUp);
  EXPECT_EQ(c.m_dLiveTime, v.liveTime);
  EXPECT_EQ(c.m_dwCounts, v.counts);
  EXPECT_EQ(c.m_dRoiUpper, v.roiUpper);
  EXPECT_EQ(c.m_dRoiLower, v.roiLower);
  EXPECT_EQ(c.m_dwRange, v.range);
  EXPECT_EQ(c.m_dwAtmosphere, v.atmosphere);
  EXPECT_EQ(c.m_dwRate, v.rate);
  EXPECT_EQ(c.m_bSpinner, v.spinner);
  EXPECT_EQ(c.m_bAutoCurrent, autoCurrent);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(c.m_wEnergies[i / 3][i % 3], v.energies[i]) << i;
  for (FILTER_TYPE f : {REGULAR_FILTER, FIXED_FILTER, HULL_FILTER}) EXPECT_EQ(c.GetFilter(f), nullptr);
}

// The braces pick the constructor that takes two pointers, since a pointer does not convert to a
// double. The result is a copy that outlives the spectrum.
std::vector<double> Coeffs(const CSpectrum& s) {
  return {s.GetCoeffs().GetData(), s.GetCoeffs().GetData() + s.GetCoeffs().GetSize()};
}

std::vector<LONG> Channels(const CSpectrum& s) {
  return {s.GetChannelDataPtr(), s.GetChannelDataPtr() + s.GetNumChannels()};
}

class NativeFile : public ::testing::Test {
protected:
  // Writes bytes to a file with the fixtures' modification time.
  std::string Put(const std::string& name, const std::string& bytes) {
    const std::string path = m_dir.file(name);
    testkit::WriteFile(path, bytes);
    // Set after the write, which would itself move the modification time to the present.
    const utimbuf times{static_cast<time_t>(kFileTime), static_cast<time_t>(kFileTime)};
    EXPECT_EQ(utime(path.c_str(), &times), 0);
    return path;
  }
  testkit::TempDir m_dir;
};

} // namespace

TEST_F(NativeFile, Schema5IsWrittenByteForByteAsTheItemTable) {
  CSpectrum s;
  const fixture::ConditionValues v;
  s.m_timeStamp = CTime(kStamp);
  s.m_dwRefElement = 26;
  s.m_wRefLine = 0x2010;
  s.m_strTitle = "NBS 2711";
  s.m_lStdRoiLow = 44;  // not part of the native file
  s.SetFinalParams(kLiveTime, kIntegral, kDeadTime);
  CCondition& c = s.GetCondition();
  c.m_strName = v.name.c_str();
  c.m_dwVoltage = v.voltage;
  c.m_dCurrent = v.current;
  c.m_dwWarmUp = v.warmUp;
  c.m_dLiveTime = v.liveTime;
  c.m_dwCounts = v.counts;
  c.m_dRoiUpper = v.roiUpper;
  c.m_dRoiLower = v.roiLower;
  c.m_dwRange = v.range;
  c.m_dwAtmosphere = v.atmosphere;
  c.m_dwRate = v.rate;
  c.m_bSpinner = v.spinner;
  c.m_bAutoCurrent = v.autoCurrent;
  for (int i = 0; i < 9; ++i) c.m_wEnergies[i / 3][i % 3] = v.energies[i];
  CArray<double, double> coeffs;
  for (double x : kCoeffs) coeffs.Add(x);
  s.SetTubeCorrCoeffs(coeffs);
  // Emptied first, so that Add starts at channel 0 whatever length a new spectrum has.
  s.m_ChannelData.RemoveAll();
  for (LONG n : kCounts) s.m_ChannelData.Add(n);

  const std::string written = Store(s);
  EXPECT_EQ(written, Schema5().str());

  CSpectrum back;
  Prefill(back);
  ReadBytes(back, written);
  EXPECT_EQ(back.m_timeStamp.GetTime(), kStamp);
  EXPECT_EQ(back.m_dwRefElement, 26u);
  EXPECT_EQ(back.m_wRefLine, 0x2010);
  EXPECT_EQ(back.m_strTitle, "NBS 2711");
  EXPECT_EQ(back.GetFinalLiveTime(), kLiveTime);
  EXPECT_EQ(back.GetFinalIntegral(), kIntegral);
  EXPECT_EQ(back.GetFinalPctDeadTime(), kDeadTime);
  ExpectFixtureCondition(back.GetCondition(), v.autoCurrent);
  EXPECT_EQ(Coeffs(back), kCoeffs);
  EXPECT_EQ(Channels(back), kCounts);
  EXPECT_FALSE(back.m_bEscPeaksFiltered);
}

TEST_F(NativeFile, EverySchemaAndTheUntaggedLayoutRead) {
  // The coefficients of a new object, which schema 0 and the untagged layout, having none of their
  // own, must leave in place.
  const std::vector<double> kDefaultCoeffs = Coeffs(CSpectrum());
  const fixture::ConditionValues v;
  struct Case {
    const char* name;
    Bytes file;
    LONGLONG stamp;
    bool finalsFromCondition;
    std::vector<double> coeffs;
    BOOL autoCurrent;
  };
  Bytes schema4, schema3, schema2, schema1, schema0, untagged;
  // Schema 4 holds a second time after the header fields, and that one wins.
  schema4.NewClass("CSpectrum", 4).NewClass("CSpectrumHeader", 2).Time(kStamp).Append(Header()).Time(kSecondStamp);
  schema4.Append(Finals()).Append(fixture::ConditionObject(v)).Append(fixture::Coefficients(kCoeffs));
  // From schema 3 down no time is stored, so the stamp is the file's modification time.
  schema3.NewClass("CSpectrum", 3).Append(Header()).Append(Finals()).Append(fixture::ConditionObject(v));
  schema3.Append(fixture::Coefficients(kCoeffs));
  // The coefficients come before the condition here, and their number is a plain 4-byte value,
  // where schema 3 uses the archive's count, 2 bytes for small numbers.
  schema2.NewClass("CSpectrum", 2).Append(Header()).Append(Finals()).Dword(3);
  for (double c : kCoeffs) schema2.Double(c);
  schema2.Append(fixture::ConditionObject(v));
  // Three coefficients without a count, highest power first, hence the falling indices. The final
  // values are absent too and come from the condition: live time 100, integral 250000 and dead
  // time 0.
  schema1.NewClass("CSpectrum", 1).Append(Header()).Double(kCoeffs[2]).Double(kCoeffs[1]).Double(kCoeffs[0]);
  schema1.Append(fixture::ConditionObject(v));
  schema0.NewClass("CSpectrum", 0).Append(Header()).Append(fixture::ConditionObject(v));
  // Neither class tag is present, and the condition's body lacks the auto-current field.
  untagged.Append(Header()).Append(fixture::ConditionBody(v, false));
  Case cases[] = {
      {"schema 5", Schema5Head(), kStamp, false, kCoeffs, v.autoCurrent},
      {"schema 4", schema4, kSecondStamp, false, kCoeffs, v.autoCurrent},
      {"schema 3", schema3, kFileTime, false, kCoeffs, v.autoCurrent},
      {"schema 2", schema2, kFileTime, false, kCoeffs, v.autoCurrent},
      {"schema 1", schema1, kFileTime, true, kCoeffs, v.autoCurrent},
      {"schema 0", schema0, kFileTime, true, kDefaultCoeffs, v.autoCurrent},
      {"untagged", untagged, kFileTime, true, kDefaultCoeffs, FALSE},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.file.Append(fixture::Counts(kCounts));
    CSpectrum s;
    Prefill(s);
    s.Read(Put("fixture.spc", c.file.str()).c_str());
    EXPECT_EQ(s.m_timeStamp.GetTime(), c.stamp);
    EXPECT_EQ(s.m_dwRefElement, 26u);
    EXPECT_EQ(s.m_wRefLine, 0x2010);
    EXPECT_EQ(s.m_strTitle, "NBS 2711");
    EXPECT_EQ(s.GetFinalLiveTime(), c.finalsFromCondition ? v.liveTime : kLiveTime);
    EXPECT_EQ(s.GetFinalIntegral(), c.finalsFromCondition ? v.counts : kIntegral);
    EXPECT_EQ(s.GetFinalPctDeadTime(), c.finalsFromCondition ? 0.0 : kDeadTime);
    ExpectFixtureCondition(s.GetCondition(), c.autoCurrent);
    EXPECT_EQ(Coeffs(s), c.coeffs);
    EXPECT_EQ(Channels(s), kCounts);
    EXPECT_FALSE(s.m_bEscPeaksFiltered);
  }
}

TEST_F(NativeFile, CoefficientsThatAreAllZeroLeaveTheSpectrumsOwn) {
  const std::vector<double> own{7.0, 8.0};
  // 1e-39 is below the smallest normal float, about 1.18e-38, and counts as zero; an empty list is
  // treated the same way. The 2e-38 further down is above that size, so its whole list is taken,
  // the zero included.
  for (const std::vector<double>& stored : {std::vector<double>{0.0, 0.0, 1e-39}, std::vector<double>{}}) {
    CSpectrum s;
    CArray<double, double> coeffs;
    for (double c : own) coeffs.Add(c);
    s.SetTubeCorrCoeffs(coeffs);
    ReadBytes(s, Schema5(stored).str());
    EXPECT_EQ(Coeffs(s), own);
  }
  CSpectrum s;  // one coefficient of normal size is enough
  ReadBytes(s, Schema5({0.0, 2e-38}).str());
  EXPECT_EQ(Coeffs(s), (std::vector<double>{0.0, 2e-38}));
}

TEST_F(NativeFile, ASecondHeaderClassTagIsAReference) {
  // Two spectra in one archive: the second carries the classes as references to the first.
  CSpectrum a, b;
  a.m_strTitle = "first";
  b.m_strTitle = "second";
  b.m_ChannelData.SetSize(4);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar << &a << &b;
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CSpectrum* pa = nullptr;
  CSpectrum* pb = nullptr;
  ar >> pa >> pb;
  std::unique_ptr<CSpectrum> first(pa), second(pb);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->m_strTitle, "first");
  EXPECT_EQ(second->m_strTitle, "second");
  EXPECT_EQ(second->GetNumChannels(), 4);
  EXPECT_EQ(second->m_timeStamp.GetTime(), b.m_timeStamp.GetTime());
}

TEST_F(NativeFile, ALaterReferenceToTheConditionFindsTheSpectrumsOwn) {
  // The storing side knows the condition by its address inside the spectrum; so must the loading side.
  CSpectrum s;
  s.GetCondition().m_strName = "shared";
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    // The condition was already stored as part of s, so the second item is just a reference to it.
    ar << &s << &s.GetCondition();
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CSpectrum* read = nullptr;
  ar >> read;
  std::unique_ptr<CSpectrum> owner(read);
  // Not owned here: it points into the spectrum that owner deletes, so it must stay a plain
  // pointer.
  CObject* condition = nullptr;
  ar >> condition;
  ASSERT_TRUE(owner);
  EXPECT_EQ(condition, &owner->GetCondition());
  EXPECT_EQ(owner->GetCondition().m_strName, "shared");
}

TEST_F(NativeFile, BadFilesRaiseArchiveExceptionsAndStayOnDisk) {
  const std::string good = Schema5().str();
  std::vector<std::pair<std::string, std::string>> bad;
  // Cuts the good file at each length from empty to one byte short, so the cuts fall between items
  // as well as inside them.
  for (std::size_t n = 0; n < good.size(); ++n) bad.emplace_back("truncated to " + std::to_string(n), good.substr(0, n));

  const auto spectrumThen = [](const std::function<void(Bytes&)>& rest) {
    Bytes b;
    b.NewClass("CSpectrum", 5).NewClass("CSpectrumHeader", 2).Time(kStamp).Append(Header()).Append(Finals());
    rest(b);
    return b.str();
  };
  const fixture::ConditionValues v;
  // A zero tag is the archive's null object, which cannot stand for the condition held inside the
  // spectrum.
  bad.emplace_back("null condition", spectrumThen([](Bytes& b) { b.Word(0); }));
  bad.emplace_back("header in place of the condition", spectrumThen([&](Bytes& b) {
    // The high bit marks a reference to a class already met, numbered from 1: CSpectrum is 1 and
    // CSpectrumHeader is 2.
    b.Word(0x8002).Append(fixture::ConditionBody(v, true));
  }));
  bad.emplace_back("unknown condition class", spectrumThen([&](Bytes& b) {
    b.NewClass("CNoSuchClass", 2).Append(fixture::ConditionBody(v, true));
  }));
  bad.emplace_back("oversized coefficient count", spectrumThen([&](Bytes& b) {
    // A single value follows a count of 4294967295. The load must end in an archive exception, not
    // in a failed attempt to allocate that much.
    b.Append(fixture::ConditionObject(v)).Count(0xFFFFFFFF).Double(1.0);
  }));
  bad.emplace_back("oversized channel count", spectrumThen([&](Bytes& b) {
    b.Append(fixture::ConditionObject(v)).Append(fixture::Coefficients(kCoeffs)).Count(0xFFFFFFFF).Long(1);
  }));
  Bytes schema2;
  schema2.NewClass("CSpectrum", 2).Append(Header()).Append(Finals()).Dword(0xFFFFFFFF).Double(1.0);
  bad.emplace_back("oversized schema-2 coefficient count", schema2.str());
  Bytes longTitle;
  longTitle.NewClass("CSpectrum", 5).NewClass("CSpectrumHeader", 2).Time(kStamp).Dword(26).Word(0x2010);
  // The length widens in steps: 0xFF says that a 2-byte length follows, and 0xFFFF there says that
  // a 4-byte one does. Only four bytes then stand where almost 2^32 characters are promised.
  longTitle.Byte(0xFF).Word(0xFFFF).Dword(0xFFFFFFF0).Dword(0);
  bad.emplace_back("oversized title length", longTitle.str());
  Bytes wrongClass;
  wrongClass.NewClass("CCondition", 2).Append(fixture::ConditionBody(v, true));
  bad.emplace_back("a condition, not a spectrum", wrongClass.str());
  Bytes badReference;
  // Only CSpectrum has been met at this point, so there is no entry 7 to refer to.
  badReference.NewClass("CSpectrum", 5).Word(0x8007).Time(kStamp);
  bad.emplace_back("header class reference out of range", badReference.str());

  for (const auto& entry : bad) {
    SCOPED_TRACE(entry.first);
    CSpectrum s;
    EXPECT_TRUE(testkit::Catch<CArchiveException>([&] { ReadBytes(s, entry.second); }));
  }

  // Through Read, the file itself is left as it was.
  const std::string path = Put("bad.spc", bad.back().second);
  CSpectrum s;
  EXPECT_TRUE(testkit::Catch<CArchiveException>([&] { s.Read(path.c_str()); }));
  EXPECT_EQ(testkit::ReadFile(path), bad.back().second);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // Equal contents would not reveal a rewrite with the same bytes; the modification time does.
  EXPECT_EQ(st.st_mtime, kFileTime);
}

TEST_F(NativeFile, ReadChoosesTheFormatByTheFirstLine) {
  // EMSA/MAS files go to the EMSA/MAS reader, which refuses these with its messages: cause none.
  for (const char* first : {"#FORMAT      : EMSA/MAS Spectral Data File\r\n#VERSION     : 2\r\n", "#format      :emsa\n"}) {
    CSpectrum s;
    auto e = testkit::Catch<CArchiveException>([&] { s.Read(Put("a.emsa", first).c_str()); });
    ASSERT_TRUE(e);
    // The cause tells a refusal by the EMSA/MAS reader from the failure of a native read, for
    // which the next loop expects another cause.
    EXPECT_EQ(e->m_cause, CArchiveException::none);
  }
  // Not the EMSA/MAS line: read as native, so a short text is a bad archive of another kind.
  for (const char* first : {"#FORMAT     : EMSA\r\n", "#FORMAT\n      :", ""}) {
    CSpectrum s;
    // The first text has five blanks before the colon instead of six, the second breaks the line
    // before the colon, and the third is empty.
    auto e = testkit::Catch<CArchiveException>([&] { s.Read(Put("b.spc", first).c_str()); });
    ASSERT_TRUE(e);
    EXPECT_NE(e->m_cause, CArchiveException::none) << first;
  }
  CSpectrum s;
  // A missing file fails on opening, before there is an archive to read, hence the other exception
  // type.
  EXPECT_TRUE(testkit::Catch<CFileException>([&] { s.Read(m_dir.file("missing.spc").c_str()); }));
}
