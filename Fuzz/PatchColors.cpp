// The patch-colour decoder: any text either decodes into 3 bytes for each
// whole patch of 24 bytes (48 digits), or fails with a format error that
// leaves the count at 0 (odd length) or at the whole patches (bad digit).
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "KxObject.h"
#include "KxPatchLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const int32_t wholePatches = static_cast<int32_t>(size / 2 / kPatchTextBytesPerPatch);
    int32_t count = -1;
    try {
        const std::unique_ptr<uint8_t[]> rgb = KxDecodePatchColors(text, size, count);
        kxfuzz::Require(count == wholePatches && (size > 0) == (rgb != nullptr));
        // Every byte of the result is readable (the sanitizer checks it).
        unsigned sum = 0;
        for (int32_t i = 0; i < 3 * count; ++i) sum += rgb[static_cast<size_t>(i)];
        (void)sum;
    } catch (const KxError& error) {
        kxfuzz::Require(error.GetCode() == KxErr::FormatErr);
        kxfuzz::Require(count == (size % 2 != 0 ? 0 : wholePatches));
    }
    return 0;
}
