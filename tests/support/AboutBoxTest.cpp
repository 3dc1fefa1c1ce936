// The about box: the texts of byte counts and operating systems, and the box itself over a
// system that the test describes through the system-information table.
#include <gtest/gtest.h>

#include <cairo.h>

#include <ctime>
#include <sys/stat.h>

#include "krshared/support/AboutDlg.h"
#include "krshared/support/AboutTexts.h"
#include "krshared/support/SupportResources.h"
#include "platform/Resources.h"
#include "platform/SystemInfo.h"
#include "platform/dlg/DialogScript.h"
#include "platform/doc/WinApp.h"
#include "platform/wnd/Presenter.h"
#include "testkit/Testkit.h"

namespace {

// Unsigned 64-bit, so that products such as 128 * 1024 * kGiB (2^47) are computed without
// overflow.
constexpr ULONGLONG kGiB = 1ull << 30;

// The unit is chosen from the exact count and the number is rounded afterwards, so one byte below
// a limit shows 1024 of the smaller unit: kGiB - 1 gives "1024.0 MB", not "1.00 GB". Bytes and KB
// have no decimals, MB one, GB and TB two. TB is the last unit, so ~0ull, nearly 2^64 bytes,
// becomes 2^64 / 2^40 = 16777216 TB.
TEST(AboutTexts, ByteCountsTakeTheFirstUnitThatFits) {
  const struct {
    ULONGLONG bytes;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1023, "1023"},
      {1024, "1 KB"},
      {1536, "2 KB"},                 // rounded, not cut
      {1048575, "1024 KB"},           // still below a megabyte
      {1048576, "1.0 MB"},
      {kGiB - 1, "1024.0 MB"},
      {kGiB, "1.00 GB"},
      {3 * kGiB / 2, "1.50 GB"},
      {1024 * kGiB - 1, "1024.00 GB"},
      {1024 * kGiB, "1.00 TB"},
      {128 * 1024 * kGiB, "128.00 TB"},  // a 64-bit process's address space
      {~0ull, "16777216.00 TB"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatByteCount(c.bytes), c.text) << c.bytes;
  EXPECT_EQ(FormatMemory(2 * kGiB, 3 * kGiB / 2), "2.00 GB Total, 1.50 GB Free");
}

// Windows 2000 and older show no bitness. For 5.1 and 5.2 the minor number decides it and system64
// is ignored, which is why those two rows pass the opposite flag. The other NT versions and Linux
// follow system64. The blank before the service pack stays when that text is empty, hence the
// expected texts that end in a space.
TEST(AboutTexts, OperatingSystemRows) {
  const struct {
    DWORD platform, major, minor;
    const char* servicePack;
    bool system64;
    const char* text;
  } cases[] = {
      {VER_PLATFORM_WIN32s, 3, 10, "", false, "Windows (Win32s) (3.10)"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 0, "", false, "Windows 95 (4.00)"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 3, "", false, "Windows 95 (4.03)"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 10, "", false, "Windows 98 (4.10)"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 90, "", false, "Windows ME (4.90)"},
      {VER_PLATFORM_WIN32_WINDOWS, 4, 50, "", false, "Unknown 4.50"},
      {VER_PLATFORM_WIN32_NT, 4, 0, "Service Pack 6", true, "Windows NT 4.0  Service Pack 6"},  // no bitness
      {VER_PLATFORM_WIN32_NT, 5, 0, "Service Pack 4", true, "Windows 2000 Service Pack 4"},
      {VER_PLATFORM_WIN32_NT, 5, 1, "Service Pack 3", true, "Windows XP 32-bit Service Pack 3"},  // minor 2 is 64-bit
      {VER_PLATFORM_WIN32_NT, 5, 2, "Service Pack 2", false, "Windows XP 64-bit Service Pack 2"},
      {VER_PLATFORM_WIN32_NT, 5, 3, "", true, "Windows NT 5.3 32-bit "},
      {VER_PLATFORM_WIN32_NT, 6, 0, "Service Pack 2", false, "Windows Vista 32-bit Service Pack 2"},
      {VER_PLATFORM_WIN32_NT, 6, 1, "Service Pack 1", true, "Windows 7 64-bit Service Pack 1"},
      {VER_PLATFORM_WIN32_NT, 6, 2, "", true, "Windows 8 64-bit "},
      {VER_PLATFORM_WIN32_NT, 6, 3, "", true, "Windows 8.1 64-bit "},
      {VER_PLATFORM_WIN32_NT, 6, 4, "", false, "Windows NT 6.4 32-bit "},
      {VER_PLATFORM_WIN32_NT, 10, 0, "", true, "Windows NT 10.0 64-bit "},
      {VER_PLATFORM_LINUX, 6, 12, "6.12.33+deb13-amd64", true, "Linux 6.12 64-bit 6.12.33+deb13-amd64"},
      {3, 1, 2, "", true, "Unknown 1.2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OperatingSystemText(c.platform, c.major, c.minor, c.servicePack, c.system64), c.text)
        << c.platform << " " << c.major << "." << c.minor;
}

// The system the tests describe: Windows 7 with a service pack, on which the process does not run
// under 32-bit emulation; 8 GiB of memory of which 6 are free; a 2 GiB address space, 1.5 free.
BOOL Windows7(OSVERSIONINFO* p) {
  p->dwPlatformId = VER_PLATFORM_WIN32_NT;
  p->dwMajorVersion = 6;
  p->dwMinorVersion = 1;
  std::snprintf(p->szCSDVersion, sizeof p->szCSDVersion, "Service Pack 1");
  return TRUE;
}
BOOL EightGiB(MEMORYSTATUSEX* p) {
  p->ullTotalPhys = 8 * kGiB;
  p->ullAvailPhys = 6 * kGiB;
  p->ullTotalVirtual = 2 * kGiB;
  // Multiplied before it is divided: 3 / 2 * kGiB would be 1 GiB in integers.
  p->ullAvailVirtual = 3 * kGiB / 2;
  return TRUE;
}
BOOL NotEmulated(BOOL* p) {
  *p = FALSE;
  // The return value says that the query worked; the answer itself, not emulated, is in *p.
  return TRUE;
}
// The failing calls leave the structure untouched, so the box can show only what its own code put
// there beforehand.
BOOL Fails(OSVERSIONINFO*) { return FALSE; }
BOOL FailsMemory(MEMORYSTATUSEX*) { return FALSE; }

// Replaces the process-wide system-information table for each test and puts the old one back
// afterwards, so that no test leaves its invented system to the next.
class AboutBoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    DialogService::Reset();
    // The call returns the table it replaces. A test may set another table later without keeping
    // that result, because TearDown still restores the one saved here.
    m_previous = SetSystemInfoCalls({Windows7, EightGiB, NotEmulated});
  }
  void TearDown() override {
    SetSystemInfoCalls(m_previous);
    DialogService::Reset();
  }
  // Runs the box, taking what its icon control shows, and answers what it held when it closed.
  ClosedDialog Run(CKRAboutDlg& dlg, const char* picture = nullptr) {
    // The script has to be in place before DoModal, which does not return until the box is closed.
    // Its Do step runs while the window exists, the one time when the icon control can be asked
    // and the box drawn; the press of OK then ends DoModal.
    DialogService::WhenOpens(IDD_KR_ABOUT, CDialogScript()
                                               .Do([this, picture](CWnd& wnd) {
                                                 m_hIcon = reinterpret_cast<HICON>(
                                                     wnd.GetDlgItem(IDC_ABOUT_ICON)->SendMessage(STM_GETICON));
                                                 if (picture) WritePicture(wnd, picture);
                                               })
                                               .Press(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(DialogService::Closed().empty());
    // EXPECT_FALSE above does not stop the function, so the empty case is handled again here:
    // back() on an empty list is undefined.
    return DialogService::Closed().empty() ? ClosedDialog{} : DialogService::Closed().back();
  }
  // A separate void function, since ASSERT_TRUE leaves by a plain return. If the drawing fails,
  // only the picture is skipped and the script goes on to press OK.
  static void WritePicture(CWnd& wnd, const char* name) {
    CairoSurfacePtr image = AfxRenderWindow(wnd.m_hWnd);
    ASSERT_TRUE(image);
    EXPECT_EQ(cairo_surface_write_to_png(image.get(), (testkit::OutputDir() / name).c_str()), CAIRO_STATUS_SUCCESS);
  }

  SystemInfoCalls m_previous{};
  // Copied out while the box is open, for comparison after it has closed.
  HICON m_hIcon = nullptr;
};

// The program file's modification time as the box shows it.
std::string ProgramDate() {
  // A null module stands for the running program itself, here the test executable.
  struct stat st {};
  EXPECT_EQ(::stat(AfxGetModuleFileName(nullptr).GetString(), &st), 0);
  const std::time_t t = st.st_mtime;
  char text[128];
  // Local time with a two-digit day, for example "March 04 2024 13:05:09".
  std::strftime(text, sizeof text, "%B %d %Y %H:%M:%S", std::localtime(&t));
  return text;
}

// The name given to CWinApp reaches both the caption and the title, so the application object must
// exist before the box opens.
TEST_F(AboutBoxTest, ShowsTheApplicationAndTheSystem) {
  CWinApp app("Spectra Analyzer");
  CKRAboutDlg dlg;
  const ClosedDialog closed = Run(dlg, "about_box.png");
  EXPECT_EQ(closed.strCaption, "About Spectra Analyzer");
  EXPECT_EQ(closed.Text(IDC_ABOUT_TITLE), "Spectra Analyzer");
  // This program's version resource has a version with a suffix and no copyright.
  EXPECT_EQ(closed.Text(IDC_ABOUT_VERSION), "2.1 Service Pack 3 (Build 40) beta");
  EXPECT_EQ(closed.Text(IDC_ABOUT_COPYRIGHT), "");
  EXPECT_EQ(closed.Text(IDC_ABOUT_DATE).str(), ProgramDate());
  // A 64-bit program runs on a 64-bit system, whatever the emulation query says.
  EXPECT_EQ(closed.Text(IDC_ABOUT_OS), sizeof(void*) == 8 ? "Windows 7 64-bit Service Pack 1" : "Windows 7 32-bit Service Pack 1");
  EXPECT_EQ(closed.Text(IDC_ABOUT_PHYSICAL), "8.00 GB Total, 6.00 GB Free");
  EXPECT_EQ(closed.Text(IDC_ABOUT_VIRTUAL), "2.00 GB Total, 1.50 GB Free");
  // Built without an icon number, the box shows the system's stock application icon.
  EXPECT_EQ(m_hIcon, LoadIcon(nullptr, IDI_APPLICATION));
}

// An icon file of one 32 x 32 picture, 32 bits a pixel: a red square on a transparent ground.
std::vector<BYTE> RedSquareIcon() {
  std::vector<BYTE> d;
  // Both writers put the low byte first, as the icon format requires: u16(40) appends 28 00 in
  // hexadecimal.
  const auto u16 = [&](DWORD v) { d.push_back(static_cast<BYTE>(v)); d.push_back(static_cast<BYTE>(v >> 8)); };
  const auto u32 = [&](DWORD v) { u16(v & 0xFFFF); u16(v >> 16); };
  u16(0); u16(1); u16(1);                                  // ICONDIR: an icon, one image
  d.push_back(32); d.push_back(32); d.push_back(0); d.push_back(0);
  // The size is 40 bytes of header, 4096 of pixels and 128 of mask, 4264 together. The offset 22
  // is the 6-byte ICONDIR plus this one 16-byte entry.
  u16(1); u16(32); u32(40 + 32 * 32 * 4 + 32 * 4); u32(22);  // planes, bits, size, offset
  // The bitmap header gives the height as 64, twice 32, because it counts the colour rows and the
  // mask rows together.
  u32(40); u32(32); u32(64); u16(1); u16(32); u32(0); u32(0); u32(0); u32(0); u32(0); u32(0);
  // Bitmap rows run from the bottom up, but the square spans 4 to 27 in both directions, so the
  // order makes no difference.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) u32(x >= 4 && x < 28 && y >= 4 && y < 28 ? 0xFFFF0000u : 0u);
  d.resize(d.size() + 32 * 4, 0);  // the mask: all shown, the alpha decides
  return d;
}

// Does not use Run, because the pixels have to be counted inside the script, while the window can
// still be drawn.
TEST_F(AboutBoxTest, ShowsTheApplicationsIconResource) {
  CResourceModule module("icons");
  module.AddResource(RT_GROUP_ICON, 128, RedSquareIcon());
  AfxAddResourceModule(&module);
  CKRAboutDlg dlg(nullptr, 128);
  int red = 0;
  DialogService::WhenOpens(IDD_KR_ABOUT, CDialogScript()
                                             .Do([&](CWnd& wnd) {
                                               CairoSurfacePtr image = AfxRenderWindow(wnd.m_hWnd);
                                               red = testkit::CountPixels(image.get(), [](std::uint32_t px) { return px == 0xFF0000; });
                                               m_hIcon = reinterpret_cast<HICON>(wnd.GetDlgItem(IDC_ABOUT_ICON)->SendMessage(STM_GETICON));
                                             })
                                             .Press(IDOK));
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(m_hIcon, AfxLoadIcon(128));
  EXPECT_NE(m_hIcon, nullptr);
  // 28 - 4 = 24 pixels a side. The exact count also shows that the icon is drawn unscaled and that
  // its transparent border adds no red.
  EXPECT_EQ(red, 24 * 24);
  // The module is a local object registered by address, so it has to be taken out before the test
  // returns.
  AfxRemoveResourceModule(&module);
  EXPECT_EQ(AfxLoadIcon(129), nullptr);
}

TEST_F(AboutBoxTest, ShowsWhatAFailingSystemSays) {
  SetSystemInfoCalls({Fails, FailsMemory, NotEmulated});
  CKRAboutDlg dlg(nullptr, 130);  // an icon that the application does not have
  const ClosedDialog closed = Run(dlg);  // and no application object at all
  EXPECT_EQ(closed.strCaption, "About ");
  EXPECT_EQ(closed.Text(IDC_ABOUT_TITLE), "");
  // Platform 0 is VER_PLATFORM_WIN32s, so a version structure of zeros reads as Win32s 0.00.
  EXPECT_EQ(closed.Text(IDC_ABOUT_OS), "Windows (Win32s) (0.00)");
  EXPECT_EQ(closed.Text(IDC_ABOUT_PHYSICAL), "0 Total, 0 Free");
  EXPECT_EQ(closed.Text(IDC_ABOUT_VIRTUAL), "0 Total, 0 Free");
  // An icon number that cannot be found leaves the control empty; the stock icon is not used in
  // its place.
  EXPECT_EQ(m_hIcon, nullptr);
}

TEST_F(AboutBoxTest, TheKernelDescribesThisSystem) {
  SetSystemInfoCalls(DefaultSystemInfoCalls());
  OSVERSIONINFO version;
  ASSERT_TRUE(GetVersionEx(&version));
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_LINUX);
  EXPECT_GE(version.dwMajorVersion, 2u);
  // rfind with position 0 can match only at the very start, so this tests a prefix: release
  // "6.12.33" must begin with "6.12".
  EXPECT_EQ(std::string(version.szCSDVersion).rfind(std::to_string(version.dwMajorVersion) + "." +
                                                         std::to_string(version.dwMinorVersion), 0),
            0u);
  MEMORYSTATUSEX memory;
  ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
  EXPECT_GT(memory.ullTotalPhys, 64ull << 20);
  EXPECT_LE(memory.ullAvailPhys, memory.ullTotalPhys);
  EXPECT_GT(memory.ullAvailVirtual, 0u);
  EXPECT_LT(memory.ullAvailVirtual, memory.ullTotalVirtual);  // this process maps something
  // Starts as TRUE, so that the FALSE below must have been written by the call.
  BOOL wow64 = TRUE;
  ASSERT_TRUE(IsWow64Process(GetCurrentProcess(), &wow64));
  EXPECT_FALSE(wow64);  // a native program
  EXPECT_FALSE(IsWow64Process(nullptr, &wow64));

  CWinApp app("Analyzer");
  CKRAboutDlg dlg;
  // Only the first word is compared, as the rest depends on the machine that runs the test.
  EXPECT_EQ(Run(dlg).Text(IDC_ABOUT_OS).Left(6), "Linux ");
}

} // namespace
