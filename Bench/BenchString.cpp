// KxString against std::string: copying (a shared buffer against a private
// copy) and building a text by appending pieces.
#include <benchmark/benchmark.h>

#include <string>

#include "KxString.h"

namespace {

// Repeats the alphabet: 28 characters end in "zab". No zero byte occurs, so a text built from
// c_str() keeps its full length.
std::string Text(int64_t length)
{
    std::string text;
    for (int64_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

void BM_KxStringCopy(benchmark::State& state)
{
    const std::string text = Text(state.range(0));
    const KxString source(text.data(), static_cast<long>(text.size()));
    for (auto _ : state) {
        // The copy is destroyed within the iteration, so the time covers taking and giving up the
        // text.
        KxString copy(source);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KxStringCopy)->Arg(8)->Arg(64)->Arg(1024);

void BM_StdStringCopy(benchmark::State& state)
{
    const std::string source = Text(state.range(0));
    for (auto _ : state) {
        std::string copy(source);
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// The usual standard libraries keep 8 characters inside the string object, so only the longer
// lengths pay for an allocation.
BENCHMARK(BM_StdStringCopy)->Arg(8)->Arg(64)->Arg(1024);

// Builds a 64 KB text from pieces of range(0) bytes.
constexpr int64_t kAppendTotal = 64 * 1024;

void BM_KxStringAppend(benchmark::State& state)
{
    const std::string pieceText = Text(state.range(0));
    const KxString piece(pieceText.c_str());
    // 16-byte pieces make 65536 / 16 = 4096 appends. The division drops any remainder, so a piece
    // size that does not divide 64 KB would build a shorter text; the byte count below uses the
    // pieces really appended.
    const int64_t pieces = kAppendTotal / state.range(0);
    for (auto _ : state) {
        // Starts empty in each iteration with no space reserved, so the cost of growing is timed
        // too.
        KxString text;
        for (int64_t i = 0; i < pieces; ++i) text += piece;
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * pieces * state.range(0));
}
BENCHMARK(BM_KxStringAppend)->Arg(1)->Arg(16)->Arg(256);

// Same pieces and total as the KxString run, so the two can be compared size by size.
void BM_StdStringAppend(benchmark::State& state)
{
    const std::string piece = Text(state.range(0));
    const int64_t pieces = kAppendTotal / state.range(0);
    for (auto _ : state) {
        std::string text;
        for (int64_t i = 0; i < pieces; ++i) text += piece;
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * pieces * state.range(0));
}
BENCHMARK(BM_StdStringAppend)->Arg(1)->Arg(16)->Arg(256);

}  // namespace
