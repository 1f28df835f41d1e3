// How the Measure page follows the instrument's status, as the library
// reports it with messages 1000, 4602 and 10711: the texts, pictures and
// enabled states a status brings, and the connected, calibrated and
// completion flags it changes. Needs no display: the main window applies
// the change to its controls.
#pragma once

#include <cstdint>
#include <optional>

// The main window's instrument flags that status messages change.
struct KxDeviceFlags {
    bool connected = false;
    bool calibrated = false;
    // Set by status 406: the next 405 or 407 only clears it.
    bool ignoreNextReset = false;
};

// A text shown through the string tables: its key and the default.
struct KxKeyedText {
    const char* key;
    const char* text;
};

// What the measured-chart text of the Measure page does with the message's
// text.
enum class KxMeasureTextChange {
    kKeep,
    kClear,
    kShowMessage,  // the translation of the message's text, when it differs
};

// The changes of one status message; an empty field leaves its control as
// it is.
struct KxDeviceStatusChange {
    // Only a "Change page" box with the message's text; nothing else.
    bool changePageBox = false;
    std::optional<KxKeyedText> connectLabel;
    std::optional<bool> connectEnabled;
    std::optional<KxKeyedText> statusText;
    std::optional<unsigned long> statusPicture;  // a result picture
    // The measurement-mode and condition choices.
    std::optional<bool> modesEnabled;
    // Serial number and filter show "-".
    bool clearInstrumentFields = false;
    bool releaseOptionsDialog = false;
    // The measurement is complete (evaluate), or its completion is undone.
    bool completed = false;
    bool resetCompleted = false;
    bool disableSummary = false;
    KxMeasureTextChange measureText = KxMeasureTextChange::kKeep;
};

// Applies one status message (cmd 1000, 4602 or 10711 with its data) to the
// flags and says what the page shows.
KxDeviceStatusChange KxDeviceStatusStep(KxDeviceFlags& flags, int32_t cmd, int32_t status);
