/*
 * Keeps a stack of page windows with at most one selected, and an array of page texts that runs
 * index for index beside the base's page list. InsertPage and DoRemovePage change both lists and
 * then shift the selection so that it still names the same window. SetSelection asks the event
 * handlers before it commits a change and tells them afterwards, while ChangeSelection switches
 * without events. Hidden pages keep their old size until ShowPage fits them, since OnSize resizes
 * the selected page alone.
 */
#include "KxwxBook.h"

#include <wx/notebook.h>

namespace {

// The toolkit's automatic width and height.
constexpr int kPageSizeFlags = wxSIZE_AUTO_WIDTH | wxSIZE_AUTO_HEIGHT;
constexpr int kPageTop = 5;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(KxwxBook, wxBookCtrlBase);

wxBEGIN_EVENT_TABLE(KxwxBook, wxBookCtrlBase)
    EVT_SIZE(KxwxBook::OnSize)
wxEND_EVENT_TABLE()

KxwxBook::KxwxBook()
{
    Init();
}

KxwxBook::KxwxBook(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
{
    Init();
    Create(parent, id, pos, size, style, name);
}

KxwxBook::~KxwxBook() = default;

// Runs before Create in the second constructor, so a size event during creation finds no selection
// and OnSize leaves early.
void KxwxBook::Init()
{
    m_selection = wxNOT_FOUND;
    mSendPageChangeEvent = true;
}

bool KxwxBook::Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                      const wxString& name)
{
    if ((style & wxBK_ALIGN_MASK) == 0)
        style |= wxBK_TOP;
    return wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name);
}

wxRect KxwxBook::GetPageRect() const
{
    const wxSize client = GetClientSize();
    return wxRect(0, kPageTop, client.GetWidth(), client.GetHeight());
}

wxSize KxwxBook::CalcSizeFromPage(const wxSize& sizePage) const
{
    return sizePage;
}

bool KxwxBook::SetPageText(size_t n, const wxString& text)
{
    wxCHECK_MSG(n < mPageTexts.GetCount(), false,
                wxT("invalid page index in KxwxBook::SetPageText()"));
    mPageTexts[n] = text;
    return true;
}

wxString KxwxBook::GetPageText(size_t n) const
{
    wxCHECK_MSG(n < mPageTexts.GetCount(), wxString(),
                wxT("invalid page index in KxwxBook::GetPageText()"));
    return mPageTexts[n];
}

int KxwxBook::GetPageImage(size_t) const
{
    wxFAIL_MSG(wxT("KxwxBook::GetPageImage() not implemented"));
    return wxNOT_FOUND;
}

bool KxwxBook::SetPageImage(size_t, int)
{
    return true;
}

// Indexes the page list unchecked: both callers test n against GetPageCount() first. The page is
// sized before it is shown, so it does not appear at a stale size.
void KxwxBook::ShowPage(size_t n)
{
    wxWindow* page = m_pages[n];
    if (page == nullptr)
        return;
    page->SetSize(GetPageRect(), kPageSizeFlags);
    page->Show();
}

wxWindow* KxwxBook::PageAt(int n) const
{
    return n >= 0 && static_cast<size_t>(n) < m_pages.size() ? m_pages[static_cast<size_t>(n)]
                                                             : nullptr;
}

// An index of -1 has no effect, so callers can pass a previous selection that was none.
void KxwxBook::HidePage(int n)
{
    if (wxWindow* page = PageAt(n))
        page->Hide();
}

int KxwxBook::SetSelection(size_t n)
{
    wxCHECK_MSG(n < GetPageCount(), wxNOT_FOUND,
                wxT("invalid page index in KxwxBook::SetSelection()"));
    const int previous = m_selection;
    const int wanted = static_cast<int>(n);
    if (wanted == previous)
        return previous;
    // The old page is already hidden while the handlers are asked, which is why a veto has to show
    // it again.
    HidePage(previous);
    if (mSendPageChangeEvent) {
        if (SendPageChangingEvent(wanted)) {
            ShowPage(n);
            // Set before the changed event goes out, so a handler that asks for the selection gets
            // the new page.
            m_selection = wanted;
            SendPageChangedEvent(previous, wanted);
        } else {
            // Vetoed: the old page comes back.
            if (wxWindow* page = PageAt(previous))
                page->Show();
            HidePage(wanted);
        }
    } else {
        m_selection = wanted;
        ShowPage(n);
    }
    Refresh();
    return previous;
}

int KxwxBook::ChangeSelection(size_t n)
{
    wxCHECK_MSG(n < GetPageCount(), wxNOT_FOUND,
                wxT("invalid page index in KxwxBook::ChangeSelection()"));
    const int previous = m_selection;
    if (static_cast<int>(n) == previous)
        return previous;
    HidePage(previous);
    ShowPage(n);
    m_selection = static_cast<int>(n);
    Refresh();
    return previous;
}

bool KxwxBook::InsertPage(size_t n, wxWindow* page, const wxString& text, bool select, int imageId)
{
    if (!wxBookCtrlBase::InsertPage(n, page, text, select, imageId))
        return false;
    mPageTexts.Insert(text, n);
    const int inserted = static_cast<int>(n);
    // The selected window moved up by one: with page 1 selected, an insertion at 0 makes it page
    // 2.
    if (m_selection >= inserted)
        ++m_selection;
    int toSelect = wxNOT_FOUND;
    if (select)
        toSelect = inserted;
    else if (m_selection == wxNOT_FOUND)
        toSelect = 0;
    // The new page stays hidden until SetSelection shows it, so a vetoed selection does not leave
    // two pages visible.
    if (toSelect != m_selection && page != nullptr)
        page->Hide();
    if (toSelect != wxNOT_FOUND)
        SetSelection(static_cast<size_t>(toSelect));
    InvalidateBestSize();
    return true;
}

wxWindow* KxwxBook::DoRemovePage(size_t n)
{
    const size_t countBefore = GetPageCount();
    wxWindow* removed = wxBookCtrlBase::DoRemovePage(n);
    if (removed == nullptr)
        return nullptr;
    if (n < mPageTexts.GetCount())
        mPageTexts.RemoveAt(n);
    const int removedIndex = static_cast<int>(n);
    const int oldSelection = m_selection;
    if (oldSelection < removedIndex)
        return removed;
    if (countBefore == 1) {
        m_selection = wxNOT_FOUND;
        return removed;
    }
    // If the selected page itself went, the selection is cleared first. Removing page 0 of 3 while
    // it is selected gives -1, and SetSelection(0) then shows the page that moved down; with 0
    // still stored it would return early.
    m_selection = oldSelection == removedIndex ? wxNOT_FOUND : oldSelection - 1;
    const int toSelect = oldSelection == 0 || countBefore == 2 ? 0 : oldSelection - 1;
    if (toSelect != m_selection)
        SetSelection(static_cast<size_t>(toSelect));
    return removed;
}

bool KxwxBook::DeleteAllPages()
{
    mPageTexts.Clear();
    return wxBookCtrlBase::DeleteAllPages();
}

bool KxwxBook::SendPageChangingEvent(int n)
{
    wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGING, GetId(), n, m_selection);
    event.SetEventObject(this);
    event.Allow();
    const bool processed = GetEventHandler()->ProcessEvent(event);
    // An event nobody handled counts as consent; a veto needs a handler that processed it.
    return !processed || event.IsAllowed();
}

void KxwxBook::SendPageChangedEvent(int oldPage, int newPage)
{
    wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, GetId(),
                          newPage == wxNOT_FOUND ? m_selection : newPage, oldPage);
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void KxwxBook::OnSize(wxSizeEvent& event)
{
    // Skipping lets the base class's own size handling run as well.
    event.Skip();
    if (m_selection == wxNOT_FOUND)
        return;
    wxWindow* page = PageAt(m_selection);
    wxCHECK_RET(page != nullptr, wxT("NULL page in KxwxBook?"));
    page->SetSize(GetPageRect(), kPageSizeFlags);
}
