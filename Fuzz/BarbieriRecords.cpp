// Fuzz target for what the barbieri set-up wizard reads from the library:
// the target options record, the lists of measurement conditions and
// apertures, the chart corners and the head position. The first byte
// chooses the reader, the rest is the text.
//
// The code list holds the same codes as the words counted one by one, each
// named as one token, and takes one pass (a list of tens of thousands of codes must not take
// seconds); the options record written reads back; corners are always four
// lines, and storing a corner then reading it gives it back.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "FuzzSupport.h"
#include "KxBarbieriRecords.h"

namespace {

using kxfuzz::Require;

const KxString kBlank(" ");
// Beyond this many codes the word-by-word reading would itself be slow.
constexpr int kComparedCodes = 64;

void CheckCodes(const KxString& list)
{
    const KxArray<KxString> codes = KxBarbieriCodes(list);
    Require(codes.GetCount() <= list.length());
    if (codes.GetCount() <= kComparedCodes) {
        Require(codes.GetCount() == list.CountWords(false, kBlank));
        for (int i = 0; i < codes.GetCount(); ++i)
            Require(codes[i] == list.ReadWord(i, false, kBlank).c_str());
    }
    // Each code is named as one token: a code without a name of its own is
    // shown whole, never a name with the rest of the code after it.
    for (int i = 0; i < codes.GetCount() && i < kComparedCodes; ++i) {
        const KxString& code = codes[i];
        const bool namedCondition = code == "0" || code == "1" || code == "2" || code == "3";
        const bool namedAperture = code == "-1" || code == "0";
        const KxString condition = KxBarbieriConditionName(code);
        const KxString aperture = KxBarbieriApertureName(code);
        Require(namedCondition || condition == code.c_str());
        Require(namedAperture || aperture == code.c_str());
    }
}

void CheckTargetOptions(const KxString& record)
{
    int32_t read[kBarbieriReceivedOptions] = {};
    if (!KxBarbieriReadTargetOptions(record, read)) {
        Require(record.isEmpty());
        return;
    }
    int32_t sent[kBarbieriSentOptions] = {};
    for (int i = 0; i < kBarbieriReceivedOptions; ++i) sent[i] = read[i];
    sent[kBarbieriReceivedOptions] = kBarbieriNoControl;
    int32_t again[kBarbieriReceivedOptions] = {};
    Require(KxBarbieriReadTargetOptions(KxBarbieriTargetOptionsText(sent), again));
    Require(std::memcmp(read, again, sizeof read) == 0);
}

int Lines(const KxString& text)
{
    int lines = 1;
    for (long i = 0; i < text.length(); ++i) lines += text[i] == '\n' ? 1 : 0;
    return lines;
}

void CheckCorners(const KxString& corners, uint8_t shape)
{
    const KxString normal = KxBarbieriNormalCorners(corners);
    Require(Lines(normal) == kBarbieriCorners);
    Require(KxBarbieriNormalCorners(normal) == normal.c_str());
    int32_t x = 0;
    int32_t y = 0;
    // The fourth corner is never set.
    Require(KxBarbieriCorner(normal, kBarbieriCorners - 1, x, y) && x == kBarbieriUnsetCoordinate &&
            y == kBarbieriUnsetCoordinate);

    const int corner = shape % kBarbieriSetCorners;
    const int32_t storedX = shape;
    const int32_t storedY = static_cast<int32_t>(corners.length());
    const KxString stored = KxBarbieriStoreCorner(corners, corner, storedX, storedY);
    Require(Lines(stored) == kBarbieriCorners);
    Require(KxBarbieriCorner(stored, corner, x, y) && x == storedX && y == storedY);
    for (int other = 0; other < kBarbieriSetCorners; ++other) {
        int32_t before[2] = {0, 0};
        int32_t after[2] = {0, 0};
        if (other == corner)
            continue;
        KxBarbieriCorner(normal, other, before[0], before[1]);
        KxBarbieriCorner(stored, other, after[0], after[1]);
        Require(before[0] == after[0] && before[1] == after[1]);
    }
}

void CheckPosition(const KxString& text)
{
    int32_t value = 0;
    if (!KxBarbieriIsCoordinate(text, value))
        return;
    int32_t again = 0;
    Require(KxBarbieriIsCoordinate(KxString::printf("%d", static_cast<int>(value)), again));
    Require(again == value);
    Require(KxBarbieriAbsCommand(value, value).length() < 32);
}

// By the first byte of the input.
const kxfuzz::ReaderCheck kChecks[] = {
    [](const kxfuzz::ReaderInput& in) { CheckCodes(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckTargetOptions(in.text); },
    [](const kxfuzz::ReaderInput& in) { CheckCorners(in.text, in.shape); },
    [](const kxfuzz::ReaderInput& in) { CheckPosition(in.text); },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return kxfuzz::RunReaders(data, size, kChecks);
}
