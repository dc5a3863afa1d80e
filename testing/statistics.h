#pragma once

// What the statistical tests measure draws and rates against.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Pearson's statistic of observed counts against their expectations.
inline double ChiSquare(const std::vector<std::int64_t>& observed, const std::vector<double>& expected)
{
    double sum = 0;
    for (std::size_t i = 0; i < observed.size(); ++i) {
        const double difference = static_cast<double>(observed[i]) - expected[i];
        sum += difference * difference / expected[i];
    }
    return sum;
}

// Upper critical value of the chi-square distribution at a tail of about 1 in
// 2000 (Wilson-Hilferty, z = 3.29). The tests that use it draw from fixed
// seeds, so a pass or a failure is the same on every run.
inline double ChiSquareCritical(std::size_t degreesOfFreedom)
{
    const double k = static_cast<double>(degreesOfFreedom);
    const double term = 2.0 / (9.0 * k);
    return k * std::pow(1.0 - term + 3.29 * std::sqrt(term), 3);
}

// Serial test: a million pairs of draws below `range` from drawPair, spread
// over the range x range combinations; the statistic and its critical value.
struct TSerialResult {
    double Statistic;
    double Critical;
};

template <typename DrawPair>
TSerialResult SerialChiSquare(std::uint32_t range, DrawPair drawPair)
{
    constexpr int Pairs = 1000000;
    std::vector<std::int64_t> observed(range * range);
    for (int i = 0; i < Pairs; ++i) {
        const auto [first, second] = drawPair();
        ++observed[first * range + second];
    }
    const std::vector<double> expected(observed.size(), double{Pairs} / static_cast<double>(observed.size()));
    return {ChiSquare(observed, expected), ChiSquareCritical(observed.size() - 1)};
}

// The chance that at least one of `persons` draws their own present when all
// presents go out by lot: 1 - sum_{k=0}^{persons} (-1)^k / k!, about 0.632.
inline double ChanceOfAnOwnPresent(int persons)
{
    double sum = 0;
    double term = 1;
    for (int k = 0; k <= persons; ++k) {
        sum += term;
        term *= -1.0 / (k + 1);
    }
    return 1 - sum;
}

// The standard deviation of the rate of hits over `trials` trials that each
// hit with probability `chance`.
inline double StandardErrorOfRate(double chance, std::int64_t trials)
{
    return std::sqrt(chance * (1 - chance) / static_cast<double>(trials));
}
