// krspec run as a program: every command, its help, its errors and its exit status.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "krshared/spectrum/Spectrum.h"
#include "krshared/spectrum/SpectrumResources.h"
#include "platform/ResourceFile.h"
#include "testkit/Testkit.h"

namespace {

// What one run left behind: its exit status, or -1 when the program did not exit by itself, and
// all it wrote to standard output and standard error.
struct RUN {
  int status;
  std::string out;
  std::string err;
};

// Runs krspec with the arguments in the folder `cwd`, its settings files in a folder of its own.
RUN Krspec(const std::vector<std::string>& args, const std::filesystem::path& cwd) {
  // The captured output and the settings files live here and not in `cwd`, so a test can count the
  // files in its own folder and find just those the command wrote.
  testkit::TempDir io;
  const std::string out = io.file("out"), err = io.file("err");
  pid_t pid = fork();
  // The child sends its output to files, which cannot fill up and block it as an unread pipe
  // could. It leaves by _exit, so that the test program's exit handlers and buffered output do not
  // run a second time; status 127 marks a run that never started.
  if (pid == 0) {
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 || chdir(cwd.c_str()) != 0) _exit(127);
    // Set after the fork, these replace the inherited values in the child alone, including those
    // KrspecWindowTest sets for the same two names. The test process keeps its own environment.
    setenv("SystemDrive", io.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", io.path().c_str(), 1);
    // execv takes pointers to non-const characters and needs a null pointer at the end. The
    // strings belong to `args`, which stays alive until the program image is replaced.
    std::vector<char*> argv{const_cast<char*>(KRSPEC_PATH)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KRSPEC_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  // The files are read after the child has ended, so they hold the complete output.
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testkit::ReadFile(out), testkit::ReadFile(err)};
}

// Writes the bytes of an embedded sample spectrum to a file. ASSERT_FALSE returns from this helper
// only: the calling test goes on, already marked as failed.
void WriteResource(UINT id, const std::string& path) {
  std::span<const BYTE> bytes = AfxFindResource(RT_SPECTRUM, id);
  ASSERT_FALSE(bytes.empty());
  testkit::WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// Gives every test a new folder that is also the program's working directory, so commands can use
// bare file names while the test reaches the same files through Abs.
class KrspecTest : public ::testing::Test {
protected:
  RUN Run(const std::vector<std::string>& args) { return Krspec(args, dir.path()); }
  std::string Abs(const std::string& name) const { return dir.file(name); }
  testkit::TempDir dir;
};

} // namespace

TEST_F(KrspecTest, EveryCommandHasHelp) {
  // The empty name stands for the program's own help: no command is passed, and the expected text
  // shrinks to "Usage: krspec ".
  for (std::string command : {"", "info", "csv", "convert", "tophat", "escape", "simulate", "render", "peaks", "show"}) {
    std::vector<std::string> args;
    if (!command.empty()) args.push_back(command);
    args.push_back("--help");
    RUN r = Run(args);
    EXPECT_EQ(r.status, 0) << command;
    EXPECT_NE(r.out.find("Usage: krspec " + command), std::string::npos) << command << r.out;
    EXPECT_EQ(r.err, "") << command;
  }
}

TEST_F(KrspecTest, UsageErrorsExitWithTwo) {
  // Each case must be turned down with status 2, a message and no standard output: no or an
  // unknown command, unknown options, missing arguments, an unknown element, a voltage of 99 and
  // an unsupported file extension.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nonsense"},
      {"info", "--bogus"},
      {"convert", "only-one.spc"},
      {"simulate", "-o", "a.spc"},
      {"simulate", "-s", "Xx", "-o", "a.spc"},
      {"simulate", "-s", "Fe", "--kv", "99", "-o", "a.spc"},
      {"simulate", "-s", "Fe", "-o", "a.txt"},
      {"tophat"},
      {"escape", "--physics"},
      {"escape", "-o", "a.emsa", "--bogus"},
  };
  for (const auto& args : cases) {
    RUN r = Run(args);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_FALSE(r.err.empty()) << shown;
    EXPECT_EQ(r.out, "") << shown;
  }
  // The refusals must come before the output file is created.
  EXPECT_FALSE(std::filesystem::exists(Abs("a.spc")));
  EXPECT_FALSE(std::filesystem::exists(Abs("a.txt")));
}

TEST_F(KrspecTest, InfoWithoutFileSummarisesTheEmbeddedSample) {
  RUN r = Run({"info"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(testkit::MatchesGolden("cli/info-embedded.txt", r.out));
}

TEST_F(KrspecTest, InfoNamesEachFileOnceByItsAbsolutePathAndFailsForBadOnes) {
  WriteResource(IDR_SPECTRUM_512, Abs("soil.spc"));
  testkit::WriteFile(Abs("bad.spc"), "no spectrum\n");
  std::filesystem::create_directory(Abs("sub"));
  RUN r = Run({"info", "sub/../soil.spc", "missing.spc", "bad.spc"});
  // One good file among bad ones: the good one is still reported, while the status becomes 1 for
  // the whole run.
  EXPECT_EQ(r.status, 1);
  // rfind with position 0 can match only at the start, so this tests a prefix. The path must have
  // lost its "sub/..".
  EXPECT_EQ(r.out.rfind(Abs("soil.spc") + "\n  title             NBS 2711\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("channels          512 of 20 eV, 0 to 10.24 keV"), std::string::npos) << r.out;
  // A text file read as a spectrum runs out of bytes (its title's length goes past the end).
  EXPECT_EQ(r.err, "krspec: File not found: " + Abs("missing.spc") + ".\nkrspec: Attempted to read past the end of: " +
                       Abs("bad.spc") + ".\n");
}

TEST_F(KrspecTest, CsvGivesEnergyInKeVAndCounts) {
  WriteResource(IDR_SPECTRUM_512, Abs("soil.spc"));
  RUN r = Run({"csv", "soil.spc"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(testkit::MatchesGolden("cli/soil.csv", r.out));
  RUN embedded = Run({"csv"});
  EXPECT_EQ(embedded.status, 0);
  // The embedded sample has 2048 channels of 20 eV, and the output one line more. The last
  // channel, 2047, lies at 2047 × 0.02 = 40.94 keV.
  EXPECT_EQ(std::count(embedded.out.begin(), embedded.out.end(), '\n'), 2049);
  EXPECT_NE(embedded.out.find("\n40.94,"), std::string::npos);
  EXPECT_EQ(Run({"csv", "soil.spc", "-o", "soil.csv"}).status, 0);
  // With -o the file must hold the same bytes as standard output did.
  EXPECT_EQ(testkit::ReadFile(Abs("soil.csv")), r.out);
}

TEST_F(KrspecTest, SimulateWritesANativeFileAndNeverOverwritesWithoutForce) {
  RUN r = Run({"simulate", "-s", "Fe:0.7,Ni:0.3", "--kv", "25", "--ua", "50", "-t", "10", "--seed", "4", "-o", "alloy.spc"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  Kestrava::CSpectrum s;
  s.Read(Abs("alloy.spc").c_str());
  EXPECT_EQ(s.m_strTitle, "Fe:0.7,Ni:0.3");
  EXPECT_EQ(s.GetCondition().m_dwVoltage, 25u);
  // The option takes microamperes and the condition stores milliamperes: 50 becomes 0.05.
  EXPECT_DOUBLE_EQ(s.GetCondition().m_dCurrent, 0.05);
  EXPECT_EQ(s.GetFinalLiveTime(), 10.0);
  EXPECT_EQ(s.GetNumChannels(), 2048);
  EXPECT_GT(s.GetFinalIntegral(), 0u);

  // Keeps the bytes to show that the refused second run does not touch the file, not even by
  // truncating it.
  const std::string before = testkit::ReadFile(Abs("alloy.spc"));
  RUN again = Run({"simulate", "-s", "Cu", "-o", "alloy.spc"});
  EXPECT_EQ(again.status, 1);
  EXPECT_EQ(again.err, "krspec: " + Abs("alloy.spc") + " exists; --force replaces it\n");
  EXPECT_EQ(testkit::ReadFile(Abs("alloy.spc")), before);
  EXPECT_EQ(Run({"simulate", "-s", "Cu", "-o", "alloy.spc", "--force"}).status, 0);
  s.Read(Abs("alloy.spc").c_str());
  EXPECT_EQ(s.m_strTitle, "Cu");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no file left beside it
}

TEST_F(KrspecTest, ConvertRewritesNativeFilesAndKeepsWhatExists) {
  WriteResource(IDR_SPECTRUM_1024, Abs("glass.spc"));
  RUN r = Run({"convert", "glass.spc", "tagged.spc"});
  ASSERT_EQ(r.status, 0) << r.err;
  Kestrava::CSpectrum original, converted;
  original.Read(Abs("glass.spc").c_str());
  converted.Read(Abs("tagged.spc").c_str());
  EXPECT_EQ(converted.m_strTitle, "NBS500PPMGLAS");
  EXPECT_TRUE(converted.GetCondition() == original.GetCondition());
  ASSERT_EQ(converted.GetNumChannels(), 1024);
  // A native file converted to a native file keeps every count exactly; the EMSA test below allows
  // a difference of one.
  EXPECT_TRUE(std::equal(original.GetChannelDataPtr(), original.GetChannelDataPtr() + 1024, converted.GetChannelDataPtr()));
  // The new file carries the spectrum's class tag: it reads without the untagged fallback.
  EXPECT_EQ(testkit::ReadFile(Abs("tagged.spc")).substr(0, 2), "\xFF\xFF");

  // Status 1 stands for files that cannot be used, here an existing target and a missing source;
  // status 2 for an extension the command does not know. A missing source must not leave an empty
  // target behind.
  EXPECT_EQ(Run({"convert", "glass.spc", "tagged.spc"}).status, 1);
  EXPECT_EQ(Run({"convert", "missing.spc", "other.spc"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(Abs("other.spc")));
  EXPECT_EQ(Run({"convert", "glass.spc", "other.txt"}).status, 2);
  EXPECT_EQ(Run({"convert", "glass.spc", "tagged.spc", "--force"}).status, 0);
}

TEST_F(KrspecTest, ConvertWritesEmsaFilesThatReadBack) {
  WriteResource(IDR_SPECTRUM_1024, Abs("glass.spc"));
  RUN r = Run({"convert", "glass.spc", "glass.emsa"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testkit::ReadFile(Abs("glass.emsa")).rfind("#FORMAT      : EMSA/MAS Spectral Data File\r\n", 0), 0u);
  Kestrava::CSpectrum original, converted;
  original.Read(Abs("glass.spc").c_str());
  converted.Read(Abs("glass.emsa").c_str());
  EXPECT_EQ(converted.m_strTitle, "NBS500PPMGLAS");
  ASSERT_EQ(converted.GetNumChannels(), 1024);
  for (int i = 0; i < 1024; ++i) ASSERT_NEAR(converted.GetChannelDataPtr()[i], original.GetChannelDataPtr()[i], 1) << i;
  RUN info = Run({"info", "glass.emsa"});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out.rfind(Abs("glass.emsa") + "\n  title             NBS500PPMGLAS\n", 0), 0u) << info.out;
}

TEST_F(KrspecTest, TophatTurnsPeaksIntoLobesOnAFlatZero) {
  ASSERT_EQ(Run({"simulate", "-s", "Fe", "--kv", "20", "-t", "100", "-o", "fe.spc"}).status, 0);
  RUN r = Run({"tophat", "fe.spc", "--width", "200", "-o", "fe-tophat.spc"});
  ASSERT_EQ(r.status, 0) << r.err;
  Kestrava::CSpectrum raw, filtered;
  raw.Read(Abs("fe.spc").c_str());
  filtered.Read(Abs("fe-tophat.spc").c_str());
  ASSERT_EQ(filtered.GetNumChannels(), raw.GetNumChannels());
  // Channels are 20 eV wide and start at zero, so iron's Ka line at 6.40 keV falls in channel 6.40
  // / 0.02 = 320.
  const int feKa = static_cast<int>(6.40 / 0.02);
  EXPECT_GT(filtered.GetChannelDataPtr()[feKa], raw.GetChannelDataPtr()[feKa] / 2);
  // Channel 308 is 240 eV below the peak, where the filter subtracts the peak's counts. The lobe
  // survives only if the file stores signed counts.
  EXPECT_LT(filtered.GetChannelDataPtr()[feKa - 12], 0);  // a side lobe
  EXPECT_EQ(Run({"tophat", "-o", "embedded.spc"}).status, 0);
  EXPECT_EQ(Run({"tophat", "fe.spc", "--width", "-5", "-o", "x.spc"}).status, 2);
}

TEST_F(KrspecTest, EscapeRemovesTheEscapePeaks) {
  ASSERT_EQ(Run({"simulate", "-s", "Fe", "--kv", "20", "-t", "100", "-o", "fe.spc"}).status, 0);
  // Net counts of the escape peak, which lies the 1.74 keV of silicon's K line below iron's Ka:
  // (6.40 - 1.74) / 0.02 gives channel 233. Channels 228 to 238 are summed, each less the mean of
  // channels 221 and 245 as background.
  auto escapeArea = [&](const std::string& name) {
    Kestrava::CSpectrum s;
    s.Read(Abs(name).c_str());
    const int centre = static_cast<int>((6.40 - 1.74) / 0.02);
    double net = 0;
    for (int i = centre - 5; i <= centre + 5; ++i)
      net += s.GetChannelDataPtr()[i] - 0.5 * (s.GetChannelDataPtr()[centre - 12] + s.GetChannelDataPtr()[centre + 12]);
    return net;
  };
  // The empty string selects the default model and adds no argument. Both passes write the same
  // output file, hence --force.
  for (const char* model : {"", "--physics"}) {
    std::vector<std::string> args{"escape", "fe.spc", "-o", "fe-noesc.spc", "--force"};
    if (*model) args.push_back(model);
    RUN r = Run(args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Less than half of the net area may remain; a complete removal is not demanded, since noise
    // leaves some counts.
    EXPECT_LT(escapeArea("fe-noesc.spc"), 0.5 * escapeArea("fe.spc")) << model;
  }
}

// The commands of the spectrum window read and write the settings files: they go to the test's
// folder.
class KrspecWindowTest : public KrspecTest {
protected:
  // The base class, and with it `dir`, is constructed before these members and destroyed after
  // them, so the folder exists as long as the variables name it.
  testkit::ScopedEnv m_drive{"SystemDrive", dir.path().string()};
  testkit::ScopedEnv m_config{"XDG_CONFIG_HOME", dir.path().string()};
  testkit::ScopedEnv m_data{"XDG_DATA_HOME", dir.path().string()};
  testkit::ScopedEnv m_home{"HOME", dir.path().string()};
};

TEST_F(KrspecWindowTest, PeaksListsTheIdentifiedElementsAndLines) {
  const RUN r = Run({"peaks"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(testkit::MatchesGolden("cli/peaks-embedded.txt", r.out));
  // A sensitivity of zero is a usage error, a missing file a failure of the run.
  EXPECT_EQ(Run({"peaks", "--sensitivity", "0"}).status, 2);
  EXPECT_EQ(Run({"peaks", "missing.spc"}).status, 1);
}

TEST_F(KrspecWindowTest, RenderDrawsTheWindowIntoAPngOrAPdf) {
  RUN r = Run({"render", "-o", "window.png", "--element", "Fe", "--roi", "6.2:6.6"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The PNG signature has one non-text byte before its letters, so the comparison starts at the
  // second byte.
  EXPECT_EQ(testkit::ReadFile(Abs("window.png")).substr(1, 3), "PNG");
  r = Run({"render", "-o", "window.pdf", "--width", "1000", "--height", "300"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testkit::ReadFile(Abs("window.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(Run({"render", "-o", "window.png"}).status, 1);  // exists: not replaced without --force
  EXPECT_EQ(Run({"render", "-o", "window.txt"}).status, 2);
  // An unknown element symbol gives 1 here, though simulate answers 2 to one. A region without its
  // upper bound is a usage error.
  EXPECT_EQ(Run({"render", "-o", "x.png", "--element", "Xx"}).status, 1);
  EXPECT_EQ(Run({"render", "-o", "x.png", "--roi", "6.2"}).status, 2);
  EXPECT_EQ(Run({"render"}).status, 2);  // no output
}
