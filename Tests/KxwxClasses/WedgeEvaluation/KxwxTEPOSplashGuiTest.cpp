// The splash window as the library asks for it and closes it.

#include "KxwxTEPOSplash.h"

#include <unistd.h>

#include <string>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/statbmp.h>
#include <wx/weakref.h>

#include "GuiHarness.h"
#include "KxCommObject.h"
#include "KxIO/KxFileTestSupport.h"
#include "KxMessageCmd.h"
#include "KxwxTools.h"
#include "wxTEPO_wdr.h"

namespace {

using gui::FromLibrary;
using gui::SentToLibrary;

constexpr int32_t kSplashId = 90;

class KxwxTEPOSplashGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        gui::RestartLibrary();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }
    void TearDown() override
    {
        for (wxWeakRef<KxwxTEPOSplash>& splash : mSplashes) {
            if (splash.get() != nullptr)
                splash->Destroy();
        }
        gui::DeletePending();
    }

    KxwxTEPOSplash* NewSplash(int32_t id)
    {
        auto* splash = new KxwxTEPOSplash(nullptr, id);
        mSplashes.emplace_back(splash);
        return splash;
    }

    static wxStaticBitmap* Picture(wxWindow* splash)
    {
        return dynamic_cast<wxStaticBitmap*>(splash->FindWindow(KxwxTEPOSplash::kPictureId));
    }

    std::vector<wxWeakRef<KxwxTEPOSplash>> mSplashes;
};

TEST_F(KxwxTEPOSplashGuiTest, ShowsThePictureWithoutBorderOrTitle)
{
    KxwxTEPOSplash* splash = NewSplash(kSplashId);
    EXPECT_TRUE(KxCommObject::IsRegistered(splash));
    EXPECT_EQ(splash->GetRefID(), kSplashId);
    EXPECT_EQ(static_cast<wxWindow*>(splash)->GetName(), "dialog");
    EXPECT_TRUE(splash->HasFlag(wxBORDER_NONE));
    EXPECT_FALSE(splash->HasFlag(wxCAPTION));
    wxStaticBitmap* picture = Picture(splash);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetName(), "staticBitmap");
    ASSERT_TRUE(picture->GetBitmap().IsOk());

    wxImage file(kKxwxSplashPicture, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(file.IsOk());
    // The picture with a border of 5 pixels on every side.
    EXPECT_EQ(splash->GetClientSize(), file.GetSize() + wxSize(10, 10));
    EXPECT_EQ(picture->GetPosition(), wxPoint(5, 5));

    // The control holds the picture as the file has it.
    const wxImage held = picture->GetBitmap().ConvertToImage();
    ASSERT_EQ(held.GetSize(), file.GetSize());
    const wxPoint probes[] = {{0, 0},
                              {file.GetWidth() / 2, file.GetHeight() / 2},
                              {file.GetWidth() - 1, file.GetHeight() - 1}};
    for (const wxPoint& at : probes) {
        EXPECT_EQ(held.GetRed(at.x, at.y), file.GetRed(at.x, at.y)) << at.x << "," << at.y;
        EXPECT_EQ(held.GetGreen(at.x, at.y), file.GetGreen(at.x, at.y)) << at.x << "," << at.y;
        EXPECT_EQ(held.GetBlue(at.x, at.y), file.GetBlue(at.x, at.y)) << at.x << "," << at.y;
    }
    // Placed as the program places it, for a person to look at.
    KxwxMoveToMonitor(splash, 0);
    gui::SaveScreenshot(splash, "KxwxTEPOSplash");
}

// The layout places the picture the window already holds: alone in a
// column, centred across it, 5 pixels clear on every side, and the window
// takes the column and is at least as large as it.
TEST_F(KxwxTEPOSplashGuiTest, TheLayoutPlacesThePictureTheWindowHolds)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, wxString());
    const wxSize pictureSize(120, 80);
    auto* picture = new wxStaticBitmap(window, PATSplashPicture, wxBitmap(pictureSize));

    wxSizer* top = PATSplashDialogFunc(window, true, true);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(window->GetSizer(), top);
    auto* column = dynamic_cast<wxBoxSizer*>(top);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetOrientation(), wxVERTICAL);
    ASSERT_EQ(column->GetItemCount(), 1u);
    const wxSizerItem* item = column->GetItem(size_t{0});
    EXPECT_EQ(item->GetWindow(), picture);
    EXPECT_EQ(item->GetProportion(), 0);
    EXPECT_EQ(item->GetBorder(), 5);
    EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(item->GetFlag() & wxALIGN_CENTER_HORIZONTAL, wxALIGN_CENTER_HORIZONTAL);
    EXPECT_EQ(window->GetClientSize(), pictureSize + wxSize(10, 10));
    window->Destroy();
}

// Each splash window has its own id; the library's close reaches only the one
// it names.
TEST_F(KxwxTEPOSplashGuiTest, TheLibraryClosesOnlyTheSplashItNames)
{
    NewSplash(kSplashId)->Show();
    NewSplash(kSplashId + 1)->Show();
    FromLibrary(CmdCloseWindow, kSplashId + 1);
    gui::DeletePending();
    EXPECT_NE(mSplashes[0].get(), nullptr);
    EXPECT_EQ(mSplashes[1].get(), nullptr);
    FromLibrary(CmdCloseWindow, kSplashId);
    gui::DeletePending();
    EXPECT_EQ(mSplashes[0].get(), nullptr);
}

// The user's close only asks the library; the splash goes when the library
// answers (the stand-in answers a close request at once).
TEST_F(KxwxTEPOSplashGuiTest, TheUsersCloseOnlyAsksTheLibrary)
{
    KxwxTEPOSplash* splash = NewSplash(kSplashId);
    splash->Show();
    KxCommObject::Unregister(splash);  // the library's answer cannot reach it
    splash->Close();
    gui::DeletePending();
    ASSERT_NE(mSplashes[0].get(), nullptr) << "closed without the library";
    const std::vector<gui::Crossing> requests = SentToLibrary(CmdCloseWindow);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, kSplashId);
    EXPECT_EQ(requests[0].data, 0);
    EXPECT_EQ(requests[0].text, "");
}

TEST_F(KxwxTEPOSplashGuiTest, AMissingPictureLeavesTheControlEmpty)
{
    const kxtest::TempFolder elsewhere;
    char* before = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(elsewhere.Path().c_str()), 0);
    KxwxTEPOSplash* splash = NewSplash(kSplashId);
    ASSERT_EQ(chdir(before), 0);
    free(before);
    wxStaticBitmap* picture = Picture(splash);
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->GetBitmap().IsOk());
}

}  // namespace
