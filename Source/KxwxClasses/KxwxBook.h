// A book control without tabs or any other page selector: a stack of page
// windows of which one (or none) is shown, switched only by code. Option
// dialogs and set-up wizards move between its pages with their own Back and
// Next buttons. The selection is the one the toolkit's book base keeps.
#pragma once

#include <wx/arrstr.h>
#include <wx/bookctrl.h>

class KxwxBook : public wxBookCtrlBase {
public:
    KxwxBook();
    KxwxBook(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = 0,
             const wxString& name = wxEmptyString);
    ~KxwxBook() override;

    // Adds the top orientation when the style names none.
    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0,
                const wxString& name = wxEmptyString);

    // Pages start 5 pixels below the top and are as large as the client area.
    wxRect GetPageRect() const override;
    virtual void SetSendPageChangeEvent(bool send) { mSendPageChangeEvent = send; }

    bool SetPageText(size_t n, const wxString& text) override;
    wxString GetPageText(size_t n) const override;
    int GetPageImage(size_t n) const override;
    bool SetPageImage(size_t n, int imageId) override;
    wxSize CalcSizeFromPage(const wxSize& sizePage) const override;
    bool DeleteAllPages() override;
    bool InsertPage(size_t n, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    // Both return the previous selection, -1 for an invalid index.
    int SetSelection(size_t n) override;
    int ChangeSelection(size_t n) override;

    // Whether the change to page n is allowed (no handler, or not vetoed).
    bool SendPageChangingEvent(int n);
    void SendPageChangedEvent(int oldPage, int newPage);

protected:
    wxWindow* DoRemovePage(size_t n) override;
    void OnSize(wxSizeEvent& event);

private:
    void Init();
    // Sizes the page to the page rectangle and shows it.
    void ShowPage(size_t n);
    void HidePage(int n);
    // The page window of an index, or none for -1 or an index past the end.
    wxWindow* PageAt(int n) const;

    wxArrayString mPageTexts;
    bool mSendPageChangeEvent = true;

    wxDECLARE_DYNAMIC_CLASS(KxwxBook);
    wxDECLARE_EVENT_TABLE();
};
