// The message box with two buttons of the caller's own texts.

#include "KxwxMsgDlg.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "GuiHarness.h"
#include "KxwxGuiActions.h"
#include "KxFileName.h"
#include "KxwxTools.h"

namespace {

const char* const kPictureName = "InfoGreen64x64.png";

// The tests that put the picture into the running program's resources folder
// or take it away run in processes of their own, side by side: each holds
// this lock while it changes the folder, so none sees another's change.
class ResourcesFolderLock {
public:
    ResourcesFolderLock()
    {
        const std::string path =
            (std::filesystem::temp_directory_path() / "zenta-msgdlg-resources.lock").string();
        mFile = ::open(path.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (mFile >= 0)
            ::flock(mFile, LOCK_EX);
    }
    ~ResourcesFolderLock()
    {
        if (mFile >= 0)
            ::close(mFile);  // releases the lock
    }
    ResourcesFolderLock(const ResourcesFolderLock&) = delete;
    ResourcesFolderLock& operator=(const ResourcesFolderLock&) = delete;

private:
    int mFile = -1;
};

// The green picture in the resources folder of the running program, for one
// test; what was there before is left alone.
class ResourcesPicture {
    ResourcesFolderLock mLock;

public:
    ResourcesPicture()
    {
        mTarget = KxFileSpec(kPictureName, kKxFolderResources).GetFullName().c_str();
        std::error_code error;
        if (std::filesystem::exists(mTarget, error))
            return;
        std::filesystem::create_directories(std::filesystem::path(mTarget).parent_path(), error);
        const std::string source =
            std::string(ZENTA_BUNDLE_BIN_DIR) + "/../Resources/" + kPictureName;
        mMade = std::filesystem::copy_file(source, mTarget, error);
    }
    ~ResourcesPicture()
    {
        std::error_code error;
        if (mMade)
            std::filesystem::remove(mTarget, error);
    }
    bool Exists() const { return std::filesystem::exists(mTarget); }

private:
    std::string mTarget;
    bool mMade = false;
};

// Without the picture in the resources folder, for one test.
class NoResourcesPicture {
    ResourcesFolderLock mLock;

public:
    NoResourcesPicture()
    {
        const std::string target =
            KxFileSpec(kPictureName, kKxFolderResources).GetFullName().c_str();
        std::error_code error;
        if (std::filesystem::exists(target, error)) {
            mKept = target + ".kept";
            std::filesystem::rename(target, mKept, error);
            mTarget = target;
        }
    }
    ~NoResourcesPicture()
    {
        std::error_code error;
        if (!mKept.empty())
            std::filesystem::rename(mKept, mTarget, error);
    }

private:
    std::string mTarget;
    std::string mKept;
};

class KxwxMsgDlgGuiTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }

    static wxButton* Button(wxWindow& box, int id)
    {
        return dynamic_cast<wxButton*>(box.FindWindow(id));
    }
    static std::string Label(wxWindow& box, int id)
    {
        wxButton* button = Button(box, id);
        return button != nullptr ? std::string(button->GetLabel().utf8_str()) : "(none)";
    }

    // Shows the box modally and, from inside its loop, does what the user does.
    static int ShowAndDo(KxwxMsgDlg& box, const std::function<void()>& action)
    {
        box.CallAfter([action] { action(); });
        return box.ShowModal();
    }
    static void Click(wxWindow& box, int id) { gui::Click(&box, id); }
};

TEST_F(KxwxMsgDlgGuiTest, ButtonTextsSplitAtTheFirstBar)
{
    const struct {
        const char* buttons;
        const char* left;
        const char* right;
    } cases[] = {
        {"Transfer|Discard", "Transfer", "Discard"},
        {"A|B|C", "A", "B|C"},
        {"Only", "Only", "Only"},
        {"|", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        KxwxMsgDlg box(nullptr, "Message", "Title", c.buttons);
        EXPECT_EQ(Label(box, KxwxMsgDlg::kLeftButtonId), c.left) << c.buttons;
        EXPECT_EQ(Label(box, KxwxMsgDlg::kRightButtonId), c.right) << c.buttons;
        EXPECT_EQ(box.GetTitle(), "Title");
        EXPECT_EQ(box.GetName(), "dialog");
    }
}

TEST_F(KxwxMsgDlgGuiTest, ButtonsAnswerYesAndNoAndTheCloseBoxCancels)
{
    const struct {
        const char* name;
        int id;  // a button, or 0 for the close box
        int answer;
    } cases[] = {
        {"left", KxwxMsgDlg::kLeftButtonId, wxID_YES},
        {"right", KxwxMsgDlg::kRightButtonId, wxID_NO},
        {"close box", 0, wxID_CANCEL},
    };
    for (const auto& c : cases) {
        KxwxMsgDlg box(nullptr, "Transfer the results?", "Pipe", "Yes|No");
        const int answer = ShowAndDo(box, [&box, &c] {
            if (c.id != 0)
                Click(box, c.id);
            else
                box.Close();
        });
        EXPECT_EQ(answer, c.answer) << c.name;
    }
}

TEST_F(KxwxMsgDlgGuiTest, ShowsTheGreenPictureBesideTheMessage)
{
    const ResourcesPicture picture;
    ASSERT_TRUE(picture.Exists());
    KxwxMsgDlg box(nullptr, "The measurement is complete.\nTransfer the results and quit?", "ZENTA",
                   "Transfer|Keep");
    auto* bitmap = dynamic_cast<wxStaticBitmap*>(box.FindWindow(KxwxMsgDlg::kPictureId));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitmap().GetSize(), wxSize(64, 64));
    wxWindow* message = box.FindWindow(KxwxMsgDlg::kMessageId);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(bitmap->GetPosition().x, 5);
    // The column comes after the picture and two borders.
    const int column = bitmap->GetRect().GetRight() + 1 + 10;
    EXPECT_GE(message->GetPosition().x, column);
    EXPECT_GE(Button(box, KxwxMsgDlg::kLeftButtonId)->GetPosition().x, column);
    // The right button stands right of the left one, below the message.
    const wxRect left = Button(box, KxwxMsgDlg::kLeftButtonId)->GetRect();
    const wxRect right = Button(box, KxwxMsgDlg::kRightButtonId)->GetRect();
    EXPECT_GT(right.x, left.GetRight());
    EXPECT_GT(left.y, message->GetRect().GetBottom());

    box.Centre();
    const wxImage shown = gui::SaveScreenshot(&box, "KxwxMsgDlg");
    ASSERT_TRUE(shown.IsOk());
    const wxImage file(
        KxStringTowxString(KxFileSpec(kPictureName, kKxFolderResources).GetFullName()),
        wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(file.IsOk());
    const wxPoint at = bitmap->GetPosition() + box.GetClientAreaOrigin() + wxPoint(32, 32);
    EXPECT_EQ(shown.GetGreen(at.x, at.y), file.GetGreen(32, 32));
    EXPECT_EQ(shown.GetRed(at.x, at.y), file.GetRed(32, 32));
    box.Hide();
}

TEST_F(KxwxMsgDlgGuiTest, WithoutThePictureTheMessageStartsAtTheLeft)
{
    const NoResourcesPicture none;
    KxwxMsgDlg box(nullptr, "Message", "Title", "Yes|No");
    EXPECT_EQ(box.FindWindow(KxwxMsgDlg::kPictureId), nullptr);
    wxWindow* message = box.FindWindow(KxwxMsgDlg::kMessageId);
    ASSERT_NE(message, nullptr);
    // The column's border, then the row's and the button's.
    EXPECT_EQ(Button(box, KxwxMsgDlg::kLeftButtonId)->GetPosition().x, 15);
    EXPECT_GE(message->GetPosition().x, 10);
}

}  // namespace
