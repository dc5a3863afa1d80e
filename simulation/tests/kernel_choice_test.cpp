#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "simulation/lane_kernels.h"

// Run once per row of the kernel table, each time with the glibc tunable that
// switches off every faster kernel (simulation/CMakeLists.txt). What the
// processor has comes from /proc/cpuinfo, not from the query under test, so
// that a query which ignores the tunable, or misreads the processor, fails
// instead of skipping.
namespace {

struct TKernelNeeds {
    std::string Kernel;
    // As /proc/cpuinfo names them.
    std::vector<std::string> CpuFlags;
    // As glibc.cpu.hwcaps names them.
    std::vector<std::string> GlibcNames;
};

const std::vector<TKernelNeeds> FastestFirst = {
    {"Avx512", {"avx512f", "avx512bw"}, {"AVX512F", "AVX512BW"}},
    {"Avx2", {"avx2"}, {"AVX2"}},
    {"Ssse3", {"ssse3"}, {"SSSE3"}},
    {"Plain", {}, {}},
};

std::set<std::string> CpuInfoFlags()
{
    std::ifstream cpuInfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuInfo, line)) {
        if (line.rfind("flags", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        std::set<std::string> flags;
        for (std::string flag; words >> flag;)
            flags.insert(flag);
        return flags;
    }
    return {};
}

// The features the tunable switches off: "glibc.cpu.hwcaps=-AVX2,-SSSE3".
std::set<std::string> SwitchedOff()
{
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const std::string prefix = "glibc.cpu.hwcaps=";
    std::set<std::string> off;
    if (tunables == nullptr || std::string(tunables).rfind(prefix, 0) != 0)
        return off;
    std::istringstream list(std::string(tunables).substr(prefix.size()));
    for (std::string item; std::getline(list, item, ',');) {
        if (!item.empty() && item.front() == '-')
            off.insert(item.substr(1));
    }
    return off;
}

TEST(KernelChoice, FollowsTheProcessorAndTheGlibcTunable)
{
    const std::set<std::string> off = SwitchedOff();
    const std::set<std::string> flags = CpuInfoFlags();
    ASSERT_FALSE(flags.empty()) << "no flags line in /proc/cpuinfo";

    for (const TKernelNeeds& needs : FastestFirst) {
        bool switchedOff = false;
        for (const std::string& name : needs.GlibcNames)
            switchedOff = switchedOff || off.count(name) > 0;
        if (switchedOff)
            continue;
        // The fastest kernel the tunable leaves: the one this run is for.
        for (const std::string& flag : needs.CpuFlags) {
            if (flags.count(flag) == 0)
                GTEST_SKIP() << "the processor lacks " << flag << ", which the " << needs.Kernel << " kernel needs";
        }
        EXPECT_EQ(FastestLaneKernel().Name, needs.Kernel);
        return;
    }
    FAIL() << "the tunable switched off the plain kernel too";
}

}  // namespace
