// krspec info [FILE...]: what each spectrum file holds; the embedded sample without a file.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Commands.h"
#include "FileIO.h"

namespace krspec {

namespace {

const char* Atmosphere(DWORD atmosphere) {
  switch (atmosphere) {
    case 0: return "air";
    case 1: return "vacuum";
    case 2: return "helium";
    default: return "unknown atmosphere";
  }
}

void PrintSummary(const std::string& shown, const Kestrava::CSpectrum& s) {
  const CCondition& c = s.GetCondition();
  std::printf("%s\n", shown.c_str());
  std::printf("  title             %s\n", s.m_strTitle.GetString());
  std::printf("  condition         %s: %u kV, %g mA, %s, %s\n", c.m_strName.GetString(), c.m_dwVoltage, c.m_dCurrent,
              c.GetFullFilterName().GetString(), Atmosphere(c.m_dwAtmosphere));
  std::printf("  channels          %d of 20 eV, 0 to %g keV\n", s.GetNumChannels(), s.GetNumChannels() * 0.02);
  // These figures come from the spectrum's own record, while the sum below is counted from the
  // channels, so the two need not agree.
  std::printf("  stored with it    live time %g s, dead time %.1f %%, integral %u counts\n", s.GetFinalLiveTime(),
              s.GetFinalPctDeadTime(), s.GetFinalIntegral());
  // The sum is wider than a channel's int because many large channels together can exceed 32 bits.
  long long total = 0;
  int top = 0;
  for (int i = 0; i < s.GetNumChannels(); ++i) {
    total += s.GetChannelDataPtr()[i];
    // The strict comparison keeps the lowest channel when several share the largest count.
    if (s.GetChannelDataPtr()[i] > s.GetChannelDataPtr()[top]) top = i;
  }
  // Without channels, top is still 0 but names no existing channel, so the function must return
  // before the last line reads it.
  if (s.GetNumChannels() == 0) {
    std::printf("  channel counts    none\n");
    return;
  }
  // The energy is the channel's low edge: channel 320 gives 320 * 0.02 = 6.40 keV.
  std::printf("  channel counts    sum %lld; largest %d counts, in channel %d (%.2f keV)\n", total,
              s.GetChannelDataPtr()[top], top, top * 0.02);
}

} // namespace

void AddInfoCommand(CLI::App& app, int& status) {
  auto files = std::make_shared<std::vector<std::string>>();
  CLI::App* info = app.add_subcommand("info", "Print what spectrum files hold (the embedded sample without FILE)");
  info->add_option("FILE", *files, "native (.spc) or EMSA/MAS (.emsa) spectrum files");
  info->callback([files, &status] {
    // An empty list becomes one empty path, which ReadSpectrum takes as the request for the
    // embedded sample.
    std::vector<std::string> paths = files->empty() ? std::vector<std::string>{""} : *files;
    status = kSuccess;
    for (size_t i = 0; i < paths.size(); ++i) {
      Kestrava::CSpectrum spectrum;
      std::string shown;
      // One unreadable file does not stop the others. The status is set to success only before the
      // loop, so a later good file cannot hide the failure.
      if (!ReadSpectrum(paths[i], spectrum, shown)) {
        status = kFailure;
        continue;
      }
      if (i) std::printf("\n");
      PrintSummary(shown, spectrum);
    }
  });
}

} // namespace krspec
