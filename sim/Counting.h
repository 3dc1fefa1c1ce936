// Counting statistics of the simulator: Poisson counts drawn from a seeded generator, the same
// for a seed on every platform, and the dead time of a detector that is blind for a fixed time
// after each event.
#pragma once

#include <cstdint>
#include <random>

namespace KRSim {

class CPoissonCounter {
public:
  explicit CPoissonCounter(std::uint64_t seed) : m_engine(seed) {}
  // A count drawn from the Poisson distribution of the given mean (0 for a mean of 0 or less).
  std::int64_t Draw(double mean);

private:
  double Uniform();  // in (0, 1)
  std::mt19937_64 m_engine;
};

// Dead time, percent of the real time, of a non-paralysable detector counting `rate` events/s
// with `deadTimeS` seconds of dead time each.
double PercentDeadTime(double rate, double deadTimeS);

} // namespace KRSim
