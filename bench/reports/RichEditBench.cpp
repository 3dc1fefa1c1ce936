// Reports of about 1 MB and 2 MB of RTF in the report window: streamed in (SetRTF), streamed out
// (GetRTF) and paginated for an A4 printer. Each should take about twice as long at twice the size.
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "krshared/reports/RTFBuilder.h"
#include "krshared/reports/RTFManip.h"
#include "krshared/reports/RichEditCtrlEx.h"
#include "platform/gdi/PrinterDC.h"

namespace {

// A table report of about nBytes of RTF: a heading and rows of tab-separated values.
CString Report(size_t nBytes) {
  CRTFBuilder rtf;
  rtf.AddFont("Courier New");
  rtf << Bold << Size(32) << "Channel report\n" << Bold(0) << Size(20) << Font("Courier New") << AddTabStop(1440) << AddTabStop(2880);
  char row[64];
  std::string text;
  for (int i = 0; text.size() < nBytes; ++i) {
    std::snprintf(row, sizeof row, "Channel %d\t%d\t%.3f keV\n", i, i * 7 % 1000, i * 0.02);
    rtf << Bold(i % 10 == 0) << row;
    if (i % 1000 == 0) text = CString(rtf).str();
  }
  return rtf;
}

struct Window {
  CWnd host;
  CRichEditCtrlEx edit;
  Window() {
    host.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr);
    edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 580, 380), &host, 1);
  }
};

void SetBytes(benchmark::State& state, const CString& report) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * report.GetLength());
  state.counters["rtf_bytes"] = report.GetLength();
}

void BM_StreamIn(benchmark::State& state) {
  const CString report = Report(static_cast<size_t>(state.range(0)) << 20);
  Window w;
  for (auto _ : state) w.edit.SetRTF(report);
  SetBytes(state, report);
}

void BM_StreamOut(benchmark::State& state) {
  const CString report = Report(static_cast<size_t>(state.range(0)) << 20);
  Window w;
  w.edit.SetRTF(report);
  for (auto _ : state) benchmark::DoNotOptimize(w.edit.GetRTF());
  SetBytes(state, report);
}

void BM_Paginate(benchmark::State& state) {
  const CString report = Report(static_cast<size_t>(state.range(0)) << 20);
  Window w;
  w.edit.SetRTF(report);
  CPreviewDC dc;
  UINT pages = 0;
  for (auto _ : state) {
    CPrintInfo info;
    w.edit.OnBeginPrinting(&dc, &info);
    pages = info.GetMaxPage();
    w.edit.OnEndPrinting(&dc, &info);
  }
  SetBytes(state, report);
  state.counters["pages"] = pages;
}

BENCHMARK(BM_StreamIn)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamOut)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paginate)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
