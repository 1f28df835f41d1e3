// The ids of the framework's own windows: the patch chart's context menu
// and the choices of the radio box dialog. Free of the toolkit, so that the
// rules, the windows and the tests that drive the running program all name
// the same numbers.
#pragma once

// ---------------------------------------------------------------- patch chart

// Menu identifiers of the context menu's entries.
enum KxPatchMenuId : int {
    kPatchMenuIdEdit = 20000,
    kPatchMenuIdDelete = 20001,
    kPatchMenuIdAdd = 20002,
    kPatchMenuIdCut = 20003,
    kPatchMenuIdCopy = 20004,
    kPatchMenuIdPaste = 20005,
    kPatchMenuIdSpectrum = 20006,
};

// ---------------------------------------------------------------- radio box dialog

// Choice n of the radio box dialog is the radio button of this id + n.
constexpr int kRadioBoxFirstChoiceId = 1000;
