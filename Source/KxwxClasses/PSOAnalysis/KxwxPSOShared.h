// What the PSO job dialogs have in common: their window style, their
// translated titles and messages, and the ids and sizer groups of their
// layouts that more than one of them reaches.
#pragma once

#include <cstdint>

#include <wx/defs.h>
#include <wx/toplevel.h>
#include <wx/string.h>

#include "KxString.h"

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

// Control ids shared by several PSO layouts.
enum ePSOControlId : int {
    kPSOIdLine = 12005,  // the horizontal line above the report buttons
};
