// A main window built as the library's 8100 builds it, without string
// tables, for window tests that drive it with the library's messages.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxLanguage.h"
#include "KxMessageCmd.h"
#include "KxTestLibraryIds.h"
#include "KxwxItem.h"
#include "KxwxTEPODlg.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace gui {

using kxtest::kMainWindow;

class TEPODlgFixture : public testing::Test {
protected:
    void SetUp() override
    {
        RestartLibrary();
        KxLanguage::Delete();
        KxLanguage::Instance()->SetEncoding(kKxEncodingUTF8);
        mWindow = new KxwxTEPODlg(nullptr, kMainWindow);
    }
    void TearDown() override
    {
        if (mWindow)
            mWindow->Destroy();
        DeletePending();
        KxLanguage::Delete();
    }

    // A message from the library addressed to the window.
    static void Send(int32_t cmd, int32_t data = 0, int32_t data2 = 0,
                     const KxString& text = KxString())
    {
        FromLibrary(cmd, kMainWindow, data, data2, text);
    }

    static std::string Record(const char* name) { return BundleRecord(name); }

    template <class Control>
    Control* Find(int id)
    {
        return dynamic_cast<Control*>(mWindow->FindWindow(id));
    }

    // The text a control shows, through the control wrapper ("" for the
    // blank that keeps an empty label's height).
    std::string Text(int id)
    {
        const std::string text = KxwxItem(mWindow, id).GetText().c_str();
        return text == " " ? std::string() : text;
    }
    // Enabled itself, whether or not its page is.
    bool Enabled(int id)
    {
        wxWindow* window = mWindow->FindWindow(id);
        return window != nullptr && window->IsThisEnabled();
    }
    bool Shown(int id)
    {
        wxWindow* window = mWindow->FindWindow(id);
        return window != nullptr && window->IsShown();
    }
    // Message 3 for `item` with data2 `on` enables each control, with `off`
    // disables each again.
    void ExpectItemUpdateSwitches(int32_t item, int32_t off, int32_t on,
                                  const std::vector<int>& ids)
    {
        for (const int32_t value : {off, on, off}) {
            Send(CmdItemUpdate, item, value);
            for (int id : ids) EXPECT_EQ(Enabled(id), value == on) << id << " after " << value;
        }
    }
    std::vector<std::string> Choices(int id)
    {
        std::vector<std::string> texts;
        if (auto* choice = Find<wxChoice>(id)) {
            for (unsigned i = 0; i < choice->GetCount(); ++i)
                texts.push_back(choice->GetString(i).utf8_string());
        }
        return texts;
    }
    wxNotebook* Book() { return Find<wxNotebook>(PATNotebook); }

    wxWeakRef<KxwxTEPODlg> mWindow;
};

}  // namespace gui
