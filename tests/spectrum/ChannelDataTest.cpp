// GetChannelData: counts copied from native and EMSA/MAS files, and the result codes of failures.
#include <string>
#include <vector>

#include "EmsaFixture.h"
#include "NativeFixture.h"
#include "krshared/spectrum/ChannelData.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "testkit/Testkit.h"

using Kestrava::CSpectrum;

namespace {

class ChannelData : public emsa::Test {
protected:
  // A native file of 2048 channels holding 3·i + 1 in channel i.
  std::string NativeFile() const {
    CSpectrum s;
    for (int i = 0; i < s.GetNumChannels(); ++i) s.m_ChannelData[i] = 3 * i + 1;
    const std::string path = m_dir.file("native.spc");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    ar.WriteClass(RUNTIME_CLASS(CSpectrum));
    s.Serialize(ar);
    ar.Close();
    file.Close();
    return path;
  }
  std::string FileWith(const std::string& name, const std::string& bytes) const {
    testkit::WriteFile(m_dir.path() / name, bytes);
    return m_dir.file(name);
  }
};

} // namespace

TEST_F(ChannelData, CopiesAsManyCountsAsTheBufferHolds) {
  const std::string path = NativeFile();
  std::vector<LONG> buffer(100, -1);
  EXPECT_EQ(GetChannelData(path.c_str(), 100, buffer.data()), S_OK);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(buffer[i], 3 * i + 1);

  std::vector<LONG> large(3000, -1);
  EXPECT_EQ(GetChannelData(path.c_str(), 3000, large.data()), S_OK);
  EXPECT_EQ(large[2047], 3 * 2047 + 1);
  EXPECT_EQ(large[2048], -1);  // beyond the file's channels: untouched
}

TEST_F(ChannelData, ReadsEmsaFiles) {
  const std::string path = FileWith("flat.emsa", emsa::XYFile(0.02, 1024, [](int) { return 50.0; }));
  std::vector<LONG> buffer(1024, -1);
  EXPECT_EQ(GetChannelData(path.c_str(), 1024, buffer.data()), S_OK);
  EXPECT_EQ(buffer, std::vector<LONG>(1024, 50));
}

// Arguments are checked before anything is opened: a missing file still gives E_INVALIDARG.
TEST_F(ChannelData, RefusesArgumentsWithoutOpeningTheFile) {
  const std::string missing = m_dir.file("missing.spc");
  LONG one = 7;
  EXPECT_EQ(GetChannelData(missing.c_str(), 0, &one), E_INVALIDARG);
  EXPECT_EQ(GetChannelData(missing.c_str(), -5, &one), E_INVALIDARG);
  EXPECT_EQ(GetChannelData(missing.c_str(), 1, nullptr), E_INVALIDARG);
  EXPECT_EQ(GetChannelData(nullptr, 1, &one), E_INVALIDARG);
  EXPECT_EQ(one, 7);
}

TEST_F(ChannelData, FailuresBecomeResultCodes) {
  std::vector<LONG> buffer(16, -1);
  // The untagged layout whose first filter refers to a class the archive never named.
  std::string badReference = fixture::Bytes()
                                 .Dword(26).Word(0x1000).String("t")
                                 .Append(fixture::ConditionBody(fixture::ConditionValues(), false))
                                 .str();
  badReference.resize(badReference.size() - 8);  // the filter array: count 3, three null objects
  badReference += fixture::Bytes().Count(1).Word(0x8005).str();
  struct Case {
    std::string path;
    HRESULT expected;
  };
  const Case cases[] = {
      {m_dir.file("missing.spc"), static_cast<HRESULT>(0x80070002)},   // HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)
      {m_dir.path().string(), static_cast<HRESULT>(0x80070005)},      // a folder: access denied
      {FileWith("short.spc", "abc"), static_cast<HRESULT>(0x80070026)},  // end of file
      {FileWith("bad.spc", badReference), static_cast<HRESULT>(0x8007000D)},  // bad index: invalid data
      {FileWith("bad.emsa", "#FORMAT      : EMSA/MAS Spectral Data File\r\n#VERSION     : 2.0\r\n"), E_UNEXPECTED},
      {FileWith("empty.emsa", "#FORMAT      : EMSA/MAS Spectral Data File\r\n"), E_FAIL},  // no points to fit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(GetChannelData(c.path.c_str(), 16, buffer.data()), c.expected);
  }
  EXPECT_EQ(buffer, std::vector<LONG>(16, -1));
  ASSERT_EQ(MessageBoxService::Shown().size(), 1u);  // the EMSA reader's own message, shown without blocking
  EXPECT_EQ(MessageBoxService::Shown()[0].text, "Not an EMSA file version we recognize");
}
