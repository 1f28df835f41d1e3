/*
 * Carries out a command-line run's requests on the main window, mostly by passing each one
 * straight on. Messages go through the sender instead, and their result is combined with the
 * window's own state. The chart and device lists are read from the window's controls at each call,
 * so they reflect what those hold then.
 */
#include "KxwxCommandLineHost.h"

#include <cstdio>

#include <wx/sizer.h>

#include "KxCommObject.h"
#include "KxLanguage.h"
#include "KxPatchLayout.h"
#include "KxwxCmpColorPatchesPane.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "wxTEPO_wdr.h"

namespace {

// Copies the texts in index order; a count of 0 gives an empty list.
std::vector<KxString> Entries(wxWindow* parent, long id)
{
    const KxwxItem choice(parent, id);
    std::vector<KxString> entries;
    for (int i = 0; i < choice.GetCount(); ++i) entries.push_back(choice.GetIndexedText(i));
    return entries;
}

}  // namespace

KxwxCommandLineHost::KxwxCommandLineHost(KxCommObject& sender, KxwxTEPODlg& window,
                                         const KxString& startFolder)
    : mSender(sender), mWindow(window), mStartFolder(startFolder)
{
}

bool KxwxCommandLineHost::Send(const KxMessage& message)
{
    // The window is asked only after the call has returned, so a close during the call counts.
    return mSender.Call(message).GoesOn() && mWindow.GoesOn();
}

void KxwxCommandLineHost::SetPipeMode(bool pipeMode)
{
    mWindow.SetPipeMode(pipeMode);
}

void KxwxCommandLineHost::EnableReport(bool enable)
{
    mWindow.EnableReport(enable);
}

void KxwxCommandLineHost::SetChartLocked(bool locked)
{
    mWindow.SetChartLocked(locked);
}

void KxwxCommandLineHost::Freeze()
{
    mWindow.Freeze();
}

void KxwxCommandLineHost::ShowWhitePatches()
{
    auto* pane = dynamic_cast<KxwxCmpColorPatchesPane*>(mWindow.FindWindow(PATPatchPane));
    // The cast also gives null for a window of another type; nothing is changed then.
    if (pane == nullptr)
        return;
    pane->SetPatchShape(kPatchShapeCentered);
    pane->UpdateScrollbars();
    pane->Refresh(false);
}

void KxwxCommandLineHost::Thaw()
{
    mWindow.Layout();
    if (wxSizer* sizer = mWindow.GetSizer())
        sizer->Layout();
    // wxWidgets asserts on a thaw without a matching freeze, so an unfrozen window only gets the
    // layout.
    if (mWindow.IsFrozen())
        mWindow.Thaw();
}

std::vector<KxString> KxwxCommandLineHost::OtherCharts() const
{
    return Entries(&mWindow, PATOtherWedgesChsr);
}

std::vector<KxString> KxwxCommandLineHost::Devices() const
{
    return Entries(&mWindow, PATDeviceChsr);
}

KxString KxwxCommandLineHost::Translate(const KxString& key, const KxString& def) const
{
    return KxLanguage::Instance()->GetString(key, def);
}

void KxwxCommandLineHost::PrintLine(const KxString& line)
{
    std::fwrite(line.c_str(), 1, static_cast<size_t>(line.length()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
