#pragma once

#include <cstddef>

#include <wx/string.h>

class wxTextCtrl;

// A text field's limit on what a person types. The program's own texts, the
// library's among them, are shown whole however long they are.

// What a person's edit may leave, `before` and `after` the edit: an edit
// that adds characters may not leave more than `limit`; the added
// characters that do not fit are dropped. Removing is always allowed.
wxString KxwxTypingLimited(const wxString& before, const wxString& after, size_t limit);

// Limits the person's typing into the field to `limit` characters; 0 or
// less lifts the limit.
void KxwxLimitTyping(wxTextCtrl* field, int limit);

// The program's text into the field, whole, with or without the change
// event.
void KxwxWriteText(wxTextCtrl* field, const wxString& text, bool withEvent);
