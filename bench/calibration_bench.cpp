// The calibration's estimate against simulated players: taps of a known offset (0 to 80 ms either way)
// with normal jitter (sigma 5 to 30 ms), 16 a test, and now and then a stumble (one tap in 16 off by up
// to 250 ms). The figures are the counters: the bias (mean estimate minus truth), the median and 95th
// percentile of |estimate - truth| over the tests that were accepted, the share within 2 ms, and the
// share refused for a spread above 25 ms. The run time is the rule's own cost per test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "gameplay/TimingStats.h"

namespace {

using Quavera::GamePlay::Calibrate;
using Quavera::GamePlay::Calibration;

void CalibrationEstimate(benchmark::State& state) {
    const double offset = static_cast<double>(state.range(0));
    const double sigma = static_cast<double>(state.range(1));
    std::mt19937_64 random(static_cast<std::uint64_t>(offset * 1000 + sigma));
    std::normal_distribution<double> jitter(0, sigma);
    std::uniform_real_distribution<double> stumble(-250, 250);
    std::uniform_int_distribution<int> whichTap(0, 15 * 8);  // about one test in 8 has a stumble
    std::vector<double> errors, taps(Calibration::kMinTaps);
    int refused = 0, tests = 0;
    double bias = 0;
    for (auto _ : state) {
        const int stumbled = whichTap(random);
        for (size_t i = 0; i < taps.size(); ++i)
            taps[i] = offset + (static_cast<int>(i) == stumbled ? stumble(random) : jitter(random));
        const Calibration c = Calibrate(taps);
        benchmark::DoNotOptimize(c);
        ++tests;
        if (!c.accepted) {
            ++refused;
            continue;
        }
        errors.push_back(std::fabs(c.offsetMs - offset));
        bias += c.offsetMs - offset;
    }
    std::sort(errors.begin(), errors.end());
    const auto at = [&](double q) {
        return errors.empty() ? 0.0 : errors[static_cast<size_t>(q * (errors.size() - 1))];
    };
    state.counters["bias_ms"] = errors.empty() ? 0 : bias / static_cast<double>(errors.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["within_2ms"] = errors.empty()
                                       ? 0
                                       : static_cast<double>(std::count_if(errors.begin(), errors.end(),
                                                                           [](double e) { return e <= 2; })) /
                                             static_cast<double>(errors.size());
    state.counters["refused"] = static_cast<double>(refused) / std::max(1, tests);
}

}  // namespace

BENCHMARK(CalibrationEstimate)
    ->ArgsProduct({{0, 20, -40, 80}, {5, 10, 15, 20, 30}})
    ->ArgNames({"offset_ms", "sigma_ms"})
    ->Iterations(20000);
