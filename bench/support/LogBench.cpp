// Log throughput: 8 threads add 100,000 entries each, timed until every line is in the file; the
// same through spdlog's asynchronous file logger (a queue as long as the log's, one worker
// thread, waiting when full, the same line form) when spdlog is present.
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "krshared/support/LogFile.h"

#if KRS_HAVE_SPDLOG
#include <spdlog/async.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/basic_file_sink.h>
#endif

namespace {

constexpr int kThreads = 8;
constexpr int kEntriesPerThread = 100000;

// A file name in the temporary folder, for this process; the file is removed at the end.
std::string TempLog(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)).string();
}

// Runs add(thread, text) for every entry from kThreads threads.
template <class Add>
void AddFromThreads(Add add) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&add, t] {
      char text[64];
      for (int i = 0; i < kEntriesPerThread; ++i) {
        std::snprintf(text, sizeof text, "thread %d entry %06d of the benchmark", t, i);
        add(text);
      }
    });
  for (std::thread& thread : threads) thread.join();
}

void BM_CLogFile(benchmark::State& state) {
  const std::string path = TempLog("bench.log");
  for (auto _ : state) {
    CLogFile log(path.c_str());  // rotation at 10 MiB, 2 backups
    AddFromThreads([&log](const char* text) { log.AddEntry(text); });
    log.Stop();
  }
  for (const char* suffix : {"", " 001", " 002"})
    std::filesystem::remove(TempLog((std::string("bench") + suffix + ".log").c_str()));
  state.SetItemsProcessed(state.iterations() * kThreads * kEntriesPerThread);
}
BENCHMARK(BM_CLogFile)->Unit(benchmark::kMillisecond)->UseRealTime();

#if KRS_HAVE_SPDLOG
void BM_SpdlogAsyncFile(benchmark::State& state) {
  const std::string path = TempLog("spdlog.log");
  for (auto _ : state) {
    auto pool = std::make_shared<spdlog::details::thread_pool>(CLogFile::m_dwQueueCapacity, 1);
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true);
    auto logger = std::make_shared<spdlog::async_logger>("bench", sink, pool, spdlog::async_overflow_policy::block);
    logger->set_formatter(std::make_unique<spdlog::pattern_formatter>("%Y/%m/%d %H:%M:%S.%e %v",
                                                                      spdlog::pattern_time_type::local, "\r\n"));
    AddFromThreads([&logger](const char* text) { logger->info(text); });
    logger.reset();
    pool.reset();  // the worker writes what is queued, then ends
  }
  std::filesystem::remove(path);
  state.SetItemsProcessed(state.iterations() * kThreads * kEntriesPerThread);
}
BENCHMARK(BM_SpdlogAsyncFile)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

} // namespace
