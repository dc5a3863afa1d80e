/*
 * Moves each answer into static storage and points the one result at it, so the next answer
 * overwrites what an earlier pointer reads.
 */
#include "web/module_result.h"

#include <utility>

namespace {

std::u16string ResultText;
std::vector<std::size_t> ResultOffsets;
TTextResult Result;

}  // namespace

const TTextResult* Answer(std::size_t start, std::size_t end, std::u16string text, std::vector<std::size_t> offsets)
{
    ResultText = std::move(text);
    ResultOffsets = std::move(offsets);
    Result = {start, end, ResultText.data(), ResultText.size(), ResultOffsets.data(), ResultOffsets.size()};
    return &Result;
}
