// The lane kernels' choice as the page's worker makes it: the order of the
// kernels' table cannot know which arrangement of WebAssembly's SIMD kernels
// is fastest in the browser at hand, so the worker times them as it warms
// up and keeps the fastest (web/page/run_worker.js). All count the same hits.
#include <cstddef>

#include <emscripten/emscripten.h>

#include "simulation/lane_kernels.h"

extern "C" {

// How many kernels to time: the table's first ones, all but the last, plain
// C++, which is slower than any other; none where it stands alone.
EMSCRIPTEN_KEEPALIVE std::size_t KernelsToTime()
{
    return LaneKernels().size() - 1;
}

// Runs take the table's kernel `index` from now on, one of those to time.
EMSCRIPTEN_KEEPALIVE void ChooseKernel(std::size_t index)
{
    ChooseLaneKernel(LaneKernels()[index]);
}
}
