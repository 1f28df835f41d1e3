// What the barbieri set-up wizard exchanges with the library, without a
// window: the target options record, the lists of measurement conditions and
// apertures, the chart corners, the head position and the head commands.
#pragma once

#include <cstdint>

#include "KxArray.h"
#include "KxString.h"

// ---------------------------------------------------------------- target options
// The library sends the first ten fields, the wizard all eleven (the last is
// the calibration mode). A field without a control travels as -1.
constexpr int kBarbieriReceivedOptions = 10;
constexpr int kBarbieriSentOptions = 11;
constexpr int32_t kBarbieriNoControl = -1;

// Word n of the record, read as KxString::atol reads it (a missing or
// non-numeric word gives 0). False for an empty record, which changes
// nothing.
bool KxBarbieriReadTargetOptions(const KxString& record,
                                 int32_t (&fields)[kBarbieriReceivedOptions]);
// The eleven fields, blank-separated.
KxString KxBarbieriTargetOptionsText(const int32_t (&fields)[kBarbieriSentOptions]);

// ---------------------------------------------------------------- code lists
// A list of codes from the library, blank-separated.
KxArray<KxString> KxBarbieriCodes(const KxString& list);
// The names shown for measurement-condition codes 0 to 3 and for the
// aperture codes -1 and 0; any other code is shown as it comes. Each code is
// one token: "10" is not "1" followed by "0".
KxString KxBarbieriConditionName(const KxString& code);
KxString KxBarbieriApertureName(const KxString& code);

// ---------------------------------------------------------------- corners
// Four lines "x TAB y" joined by line feeds; corner 4 is never set and
// always reads -1, -1.
constexpr int kBarbieriCorners = 4;
constexpr int kBarbieriSetCorners = 3;
constexpr int32_t kBarbieriUnsetCoordinate = -1;

// Corner `corner` (0-based) of a corners text: words 2 corner and 2 corner +
// 1. False, with x and y -1, when either is missing or no number.
bool KxBarbieriCorner(const KxString& corners, int corner, int32_t& x, int32_t& y);
// The text as four lines, whatever came: a corner that is missing, not a
// number or negative becomes -1, -1, and the fourth always is.
KxString KxBarbieriNormalCorners(const KxString& corners);
// The four-line text with one of the first three corners replaced.
KxString KxBarbieriStoreCorner(const KxString& corners, int corner, int32_t x, int32_t y);

// ---------------------------------------------------------------- head position
// Whether a position field holds an integer (blanks around it allowed).
bool KxBarbieriIsCoordinate(const KxString& text, int32_t& value);
// "x TAB y".
KxString KxBarbieriPositionText(int32_t x, int32_t y);

// ---------------------------------------------------------------- head commands
extern const char* const kBarbieriHome;
extern const char* const kBarbieriEnd;
extern const char* const kBarbieriHeadUp;
extern const char* const kBarbieriHeadDown;
KxString KxBarbieriAbsCommand(int32_t x, int32_t y);
KxString KxBarbieriRelCommand(int32_t dx, int32_t dy);
