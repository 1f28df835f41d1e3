// What the PSO job dialogs have in common: their window style, their
// translated titles and messages (their layouts' ids are in KxPSOIds.h).
#pragma once

#include <cstdint>

#include <wx/datetime.h>
#include <wx/defs.h>
#include <wx/toplevel.h>
#include <wx/string.h>

#include "KxString.h"

class KxDate;
class wxSizer;
class wxWindow;

// Caption, system menu, close box and resizable border; the framework adds
// the minimise and maximise boxes to a resizable style.
constexpr long kPSODialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

// The translation of `key`, the key itself when no table has it.
KxString PSOText(const char* key);
wxString PSOTitle(const char* key);

// The notice that a job has no measurement data folder ("PsoNoDataSrc"),
// shown by the start and the report dialog; its answer is not used.
void PSOShowNoDataSource(wxWindow* parent);

// Shows a text from the library in the text field `id` as it came. The
// field's limit is for what the person types: the toolkit inserts nothing
// of a longer text, so the limit is widened to the text's own length for
// as long as the field holds it (a limit of 0: none).
void PSOShowLibraryText(wxWindow* dialog, int id, const KxString& text, int typingLimit);

// Dates between record texts and date pickers, in local time.
//
// The picker's moment for a record date: the date's ISO text read as local
// time; the current moment when it does not read (the all-zero date of a
// missing key).
wxDateTime PSOPickerMoment(const KxDate& date);
// The record text of a picker's day (its local year, month and day) at the
// hour and minute, second 0: "2015-03-03T09:30:00".
KxString PSORecordDate(const wxDateTime& day, int hour, int minute);
