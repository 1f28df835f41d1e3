/*
 * Converts between text records and numbers: option fields, code lists, corner positions and
 * movement commands. The corner list holds one "x TAB y" pair per line, which KxBarbieriCorner
 * reads as words 2 * i and 2 * i + 1. KxBarbieriStoreCorner rebuilds the whole list from these
 * reads, and KxBarbieriNormalCorners uses it to tidy a list without changing a corner.
 */
#include "KxBarbieriRecords.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "KxLanguage.h"

const char* const kBarbieriHome = "HOME";
const char* const kBarbieriEnd = "END";
const char* const kBarbieriHeadUp = "HEADUP";
const char* const kBarbieriHeadDown = "HEADDOWN";

namespace {

const KxString kBlank(" ");
// The core tokenizer's white space: blank, TAB, LF, CR.
const KxString kWhiteSpace;

KxString Translated(const char* key, const char* english)
{
    return KxLanguage::Instance()->GetString(key, english);
}

}  // namespace

bool KxBarbieriReadTargetOptions(const KxString& record,
                                 int32_t (&fields)[kBarbieriReceivedOptions])
{
    // An empty record leaves the fields untouched. True means just that there was text, not that
    // it held enough words or valid numbers.
    if (record.isEmpty())
        return false;
    for (int i = 0; i < kBarbieriReceivedOptions; ++i)
        fields[i] = static_cast<int32_t>(record.ReadWord(i, false, kBlank).atol());
    return true;
}

KxString KxBarbieriTargetOptionsText(const int32_t (&f)[kBarbieriSentOptions])
{
    // The eleven fields are spelled out, so format and arguments must be changed by hand together
    // with kBarbieriSentOptions.
    return KxString::printf("%d %d %d %d %d %d %d %d %d %d %d", f[0], f[1], f[2], f[3], f[4], f[5],
                            f[6], f[7], f[8], f[9], f[10]);
}

KxArray<KxString> KxBarbieriCodes(const KxString& list)
{
    // One pass: reading word i from the start for every i would take time
    // that grows with the square of the list.
    KxArray<KxString> codes;
    long pos = 0;
    // Relies on ReadString moving pos past the word it returns. The first empty result ends the
    // list; order and duplicates are kept.
    for (KxString code = list.ReadString(pos, false, kBlank); !code.isEmpty();
         code = list.ReadString(pos, false, kBlank))
        codes.AddBack(code);
    return codes;
}

KxString KxBarbieriConditionName(const KxString& code)
{
    if (code == "0")
        return Translated("DevOptDlgMeasCondM0Label", "M0");
    if (code == "1")
        return Translated("DevOptDlgMeasCondM1Label", "M1");
    if (code == "2")
        return Translated("DevOptDlgMeasCondM2Label", "M2");
    if (code == "3")
        return Translated("DevOptDlgMeasCondCustomLabel", "Custom");
    // An unlisted code is shown as it stands, so "7" stays "7".
    return code;
}

KxString KxBarbieriApertureName(const KxString& code)
{
    if (code == "-1")
        return Translated("DevOptDlgApertureManualLabel", "Manual");
    if (code == "0")
        return Translated("DevOptDlgApertureDefaultLabel", "Default");
    return code;
}

bool KxBarbieriIsCoordinate(const KxString& text, int32_t& value)
{
    const char* begin = text.c_str();
    if (begin == nullptr)
        return false;
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    const char* digits = begin + ((*begin == '-' || *begin == '+') ? 1 : 0);
    // A digit must follow the sign directly, which rejects an empty text, a lone "-" and "- 5".
    if (!std::isdigit(static_cast<unsigned char>(*digits)))
        return false;
    // strtol sets errno on overflow but does not clear it, so an older ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    const long number = std::strtol(begin, &end, 10);
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    // Text left over, as in "12a", is refused. The explicit limits matter where long has 64 bits:
    // 3000000000 then fits without ERANGE. The caller's value stays unchanged on failure.
    if (*end != '\0' || errno == ERANGE || number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool KxBarbieriCorner(const KxString& corners, int corner, int32_t& x, int32_t& y)
{
    // Both results stay unset unless both words can be read, so a caller does not get half a
    // position. Corner 2, for example, needs words 4 and 5.
    x = y = kBarbieriUnsetCoordinate;
    int32_t readX = 0;
    int32_t readY = 0;
    if (corner < 0 || corner >= kBarbieriCorners ||
        !KxBarbieriIsCoordinate(corners.ReadWord(2 * corner, false, kWhiteSpace), readX) ||
        !KxBarbieriIsCoordinate(corners.ReadWord(2 * corner + 1, false, kWhiteSpace), readY))
        return false;
    x = readX;
    y = readY;
    return true;
}

KxString KxBarbieriPositionText(int32_t x, int32_t y)
{
    return KxString::printf("%d\t%d", static_cast<int>(x), static_cast<int>(y));
}

KxString KxBarbieriStoreCorner(const KxString& corners, int corner, int32_t x, int32_t y)
{
    KxString text;
    for (int i = 0; i < kBarbieriCorners; ++i) {
        int32_t cx = kBarbieriUnsetCoordinate;
        int32_t cy = kBarbieriUnsetCoordinate;
        if (i == corner && i < kBarbieriSetCorners) {
            cx = x;
            cy = y;
        } else if (i < kBarbieriSetCorners) {
            // The result can be ignored, since a failed read leaves cx and cy unset.
            KxBarbieriCorner(corners, i, cx, cy);
        }
        // One negative coordinate voids the pair: (-5, 20) is stored as unset.
        if (cx < 0 || cy < 0)
            cx = cy = kBarbieriUnsetCoordinate;
        if (i > 0)
            text += "\n";
        text += KxBarbieriPositionText(cx, cy);
    }
    return text;
}

KxString KxBarbieriNormalCorners(const KxString& corners)
{
    // Corner -1 matches no entry, so the zeros are not used and each settable corner is read and
    // written back.
    return KxBarbieriStoreCorner(corners, -1, 0, 0);
}

KxString KxBarbieriAbsCommand(int32_t x, int32_t y)
{
    return KxString::printf("ABS\t%d\t%d", static_cast<int>(x), static_cast<int>(y));
}

KxString KxBarbieriRelCommand(int32_t dx, int32_t dy)
{
    // Negative steps keep their minus sign and positive ones get no plus: -5 and 0 give "REL",
    // TAB, "-5", TAB, "0".
    return KxString::printf("REL\t%d\t%d", static_cast<int>(dx), static_cast<int>(dy));
}
