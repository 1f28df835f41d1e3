// What the PSO job dialogs have in common: their window style, their
// translated titles and messages (their layouts' ids are in KxPSOIds.h).
#pragma once

#include <cstdint>
#include <vector>

#include <wx/ctrlsub.h>
#include <wx/datetime.h>
#include <wx/defs.h>
#include <wx/toplevel.h>
#include <wx/string.h>

#include "KxString.h"

class KxDate;
class wxChoice;
class wxSizer;
class wxWindow;

// The range of a new job's sheet count (12058).
constexpr int kPSOSheetsLeast = 1;
constexpr int kPSOSheetsMost = 1000;

// The most a person may type: a job's name, customer and machine (and the
// report's paper texts), and a sheet layout's name.
constexpr int kPSOTypedNameLength = 32;
constexpr int kPSOTypedLayoutNameLength = 40;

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
void PSOShowLibraryText(wxWindow* dialog, int id, const KxString& text);

// Dates between record texts and date pickers, in local time.
//
// The picker's moment for a record date: the date's ISO text read as local
// time; the current moment when it does not read (the all-zero date of a
// missing key).
wxDateTime PSOPickerMoment(const KxDate& date);
// The record text of a picker's day (its local year, month and day) at the
// hour and minute, second 0: "2015-03-03T09:30:00".
KxString PSORecordDate(const wxDateTime& day, int hour, int minute);

// One of a PSO dialog's choices as the dialog's data: the items and the
// selection that the library's list edits and selections make, changed by
// the same list code as a choice on screen, so that a dialog keeps them
// alike whether its controls are made or not. The controls show this data
// (ShowIn) and hand back only what the person picks (TakeFrom).
class PSOChoiceData : public wxItemContainer {
public:
    // The items the layout makes the choice with, none selected.
    explicit PSOChoiceData(const wxArrayString& items = wxArrayString());

    // A list edit of message 3 (its data2 and text).
    void Edit(int code, const KxString& text);
    // Selects the item as a choice's value is set: an index outside the
    // list leaves the selection, -1 selects none.
    void Select(int index);
    int Selected() const { return mSelection; }
    // The item's text; empty outside the list.
    KxString ItemText(int index) const;
    KxString SelectedText() const { return ItemText(mSelection); }
    int Count() const { return static_cast<int>(mItems.size()); }
    // Selects the first item of that text (case ignored unless `exact`);
    // whether there was one.
    bool SelectText(const KxString& text, bool exact);
    // A number kept with an item (0 until set).
    void SetItemNumber(int index, long number);
    long ItemNumber(int index) const;

    // The choice `id` of the dialog gets these items and this selection,
    // each item shortened to the choice's least width, so that a long text
    // from the library never widens the window.
    void ShowIn(wxWindow* dialog, int id) const;
    // The person picked in the choice `id`: its selection becomes the data's.
    void TakeFrom(wxWindow* dialog, int id);

    unsigned int GetCount() const override;
    wxString GetString(unsigned int n) const override;
    void SetString(unsigned int n, const wxString& s) override;
    void SetSelection(int n) override;
    int GetSelection() const override;

protected:
    int DoInsertItems(const wxArrayStringsAdapter& items, unsigned int pos, void** clientData,
                      wxClientDataType type) override;
    void DoSetItemClientData(unsigned int n, void* clientData) override;
    void* DoGetItemClientData(unsigned int n) const override;
    void DoClear() override;
    void DoDeleteOneItem(unsigned int pos) override;

private:
    std::vector<wxString> mItems;
    std::vector<long> mNumbers;
    std::vector<void*> mClientData;
    int mSelection = -1;
};

// Texts from the library may be longer than a person may type, and the PSO
// dialogs keep their size whatever comes: a list or a label that shows such
// texts is as wide as the longest a person may give (a sample of that many
// characters) and shows a longer one shortened; the dialog keeps and sends
// it whole.
wxString PSOLongestTyped(int characters);
// The text, or as much of its start as fits `room` pixels in the window's
// font followed by an ellipsis (whole when `room` is 0 or less).
wxString PSOFitted(const wxWindow* window, const wxString& text, int room);
// A library text in the label `id`, fitted to the label's least width.
void PSOShowFittedLabel(wxWindow* dialog, int id, const KxString& text);
