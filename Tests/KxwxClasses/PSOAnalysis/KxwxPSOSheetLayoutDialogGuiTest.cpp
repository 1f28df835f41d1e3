// The sheet layout editor as the main window makes it and a person meets
// it: shown with the library's list and layout, rows edited through the
// input controls, layouts stored, and the question about unsaved edits.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/grid.h>

#include "KxDataBase.h"
#include "KxPSOJobRules.h"
#include "KxwxPSOGuiActions.h"
#include "KxwxPSOJobLayouts_wdr.h"

namespace gui {
namespace {

using namespace pso;

std::string Cell(wxGrid* grid, int row, int column)
{
    return std::string(grid->GetCellValue(row, column).utf8_str());
}

class PSOSheetLayoutGuiTest : public PSOWindowsFixture {
protected:
    PSOSheetLayoutGuiTest() : PSOWindowsFixture("Default.rules") {}
    wxGrid* Grid() { return dynamic_cast<wxGrid*>(mLayouts->FindWindow(kPSOLayoutGrid)); }
};

class PSOSheetLayoutWithoutAnswersGuiTest : public PSOWindowsFixture {
protected:
    PSOSheetLayoutWithoutAnswersGuiTest() : PSOWindowsFixture("none") {}
    wxGrid* Grid() { return dynamic_cast<wxGrid*>(mLayouts->FindWindow(kPSOLayoutGrid)); }
    // The editor shown, and a layout of two rows as the library sends it.
    void LoadTwoRows()
    {
        mLayouts->Show(true);
        KxDataBase record;
        PSOWriteSheetLayout(record, "Two rows", {{"1", "A", "top"}, {"2", "B", "bottom"}}, {});
        Send(CmdPSOLayout, 0, 0, record.WriteToString());
    }
};

TEST_F(PSOSheetLayoutGuiTest, ShowingAsksForTheListThenTheSelectedLayout)
{
    ModalAnswers answers;
    mLayouts->Show(true);
    const std::vector<Crossing> sent = SentToLibrary(CmdPSOLayout);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].data, -1);
    EXPECT_EQ(sent.back().data, 0);
    EXPECT_EQ(sent.back().text, "Standard sheet");
    ASSERT_EQ(Grid()->GetNumberRows(), 2);
    EXPECT_EQ(Cell(Grid(), 1, 1), "Tessaline V2, two lines");
    EXPECT_EQ(Cell(Grid(), 0, 2), "Front, gripper edge");
    EXPECT_EQ(Text(mLayouts, kPSOLayoutName), "Standard sheet");
    EXPECT_EQ(KxwxItem(mLayouts, kPSOLayoutType).GetCount(), 3);
    EXPECT_EQ(std::string(KxwxItem(mLayouts, kPSOLayoutType).GetIndexedText(1).c_str()),
              "--------");
    EXPECT_EQ(Text(mLayouts, kPSOLayoutType), "Tessaline V3");
    EXPECT_FALSE(mLayouts->IsModified());
    SaveScreenshot(mLayouts, "PSOSheetLayoutDialog");
    mLayouts->Close();
    EXPECT_FALSE(mLayouts->IsShown());
    EXPECT_EQ(answers.Shown(), 0);
}

// The main window runs the editor modally on 8120 -1; its close box ends
// the run.
TEST_F(PSOSheetLayoutGuiTest, TheLibrarysRequestRunsTheEditorUntilItsCloseBox)
{
    ModalAnswers answers;
    bool loaded = false;
    answers.ExpectRun([&](wxDialog& dialog) {
        EXPECT_EQ(&dialog, mLayouts);
        dialog.CallAfter([&] {
            loaded = Grid()->GetNumberRows() == 2 && mLayouts->IsShown();
            mLayouts->Close();
        });
    });
    ShowDialog(kPSOShowSheetLayout, kPSOShowYes);
    EXPECT_TRUE(answers.AllAnswered());
    EXPECT_TRUE(loaded);
    EXPECT_FALSE(mLayouts->IsShown());
    EXPECT_TRUE(Enabled(mLayouts, kPSOLayoutChoice));
    EXPECT_EQ(SentToLibrary(CmdPSOLayout).back().text, "Standard sheet");
}

TEST_F(PSOSheetLayoutGuiTest, AnEditedRowIsOfferedForSavingAndStoredInOrder)
{
    ModalAnswers answers;
    mLayouts->Show(true);
    ClickCell(Grid(), 1, 2);
    Type(mLayouts, kPSOLayoutDescription, "Back, changed");
    EXPECT_EQ(Cell(Grid(), 1, 2), "Back, changed");
    const size_t before = Transcript().size();
    answers.ExpectMessageBox(wxID_YES);
    mLayouts->Close();
    ASSERT_EQ(answers.Boxes().size(), 1u);
    EXPECT_EQ(answers.Boxes()[0].message, "Save changes?");
    EXPECT_FALSE(mLayouts->IsShown());

    std::vector<Crossing> saved;
    const std::vector<Crossing> transcript = Transcript();
    for (size_t i = before; i < transcript.size(); ++i)
        if (transcript[i].verb == "expect" &&
            (transcript[i].cmd == CmdPSOLayout || transcript[i].cmd == CmdPSOLayoutsSave))
            saved.push_back(transcript[i]);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].data, -2);
    EXPECT_EQ(saved[1].cmd, CmdPSOLayoutsSave);
    EXPECT_EQ(saved[2].data, -1);
    KxDataBase record;
    record.ReadFromString(saved[0].text.c_str());
    const PSOSheetLayout layout = PSOReadSheetLayout(record, {});
    EXPECT_EQ(std::string(layout.name.c_str()), "Standard sheet");
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(std::string(layout.rows[1].description.c_str()), "Back, changed");
    EXPECT_EQ(record.GetInt("Standard sheet/1/Type", 99), 2);
}

TEST_F(PSOSheetLayoutGuiTest, PickingALayoutOffersUnsavedEditsFirst)
{
    ModalAnswers answers;
    mLayouts->Show(true);
    ClickCell(Grid(), 0, 2);
    Type(mLayouts, kPSOLayoutDescription, "edited");
    answers.ExpectMessageBox(wxID_NO);
    Choose(mLayouts, kPSOLayoutChoice, 0);
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_EQ(SentToLibrary(CmdPSOLayout).back().data, 0);
    EXPECT_TRUE(SentToLibrary(CmdPSOLayoutsSave).empty());
    // The picked layout came anew; closing now asks nothing.
    EXPECT_EQ(Cell(Grid(), 0, 2), "Front, gripper edge");
    mLayouts->Close();
    EXPECT_EQ(answers.Shown(), 1);
}

// The library sends its type list anew after a save; the type field still
// shows the selected row's type, so editing the row keeps it.
TEST_F(PSOSheetLayoutGuiTest, TheTypeFieldFollowsTheSelectedRowAfterASave)
{
    ModalAnswers answers;
    mLayouts->Show(true);
    ClickCell(Grid(), 1, 2);
    ASSERT_EQ(Text(mLayouts, kPSOLayoutType), "Tessaline V2, two lines");
    Click(mLayouts, kPSOLayoutSave);
    ASSERT_EQ(SentToLibrary(CmdPSOLayoutsSave).size(), 1u);
    EXPECT_EQ(Text(mLayouts, kPSOLayoutType), "Tessaline V2, two lines");
    Type(mLayouts, kPSOLayoutDescription, "Back, changed");
    EXPECT_EQ(Cell(Grid(), 1, 1), "Tessaline V2, two lines");
    EXPECT_EQ(answers.Shown(), 0);
}

// After a row is deleted the fields show the row the cursor moved to (or
// nothing when no row is left, and stay usable), and a typed description
// changes that row's description alone. No row is selected again: a second
// click on "Delete current row" deletes nothing.
struct DeleteRowCase {
    const char* name;
    std::function<void(wxWindow* editor, wxGrid* grid)> before;  // then the clicked row goes
    int clicked;                                                 // the row deleted
    std::vector<std::string> fields;  // page|type|description; empty: none
    std::vector<std::string> rows;    // page|type|description after "Neu"
};

void PrintTo(const DeleteRowCase& deleted, std::ostream* out)
{
    *out << deleted.name;
}

class PSODeleteRowGuiTest : public PSOSheetLayoutGuiTest,
                            public testing::WithParamInterface<DeleteRowCase> {
protected:
    std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        for (int row = 0; row < Grid()->GetNumberRows(); ++row)
            rows.push_back(Cell(Grid(), row, 0) + "|" + Cell(Grid(), row, 1) + "|" +
                           Cell(Grid(), row, 2));
        return rows;
    }
    std::string Fields()
    {
        return Text(mLayouts, kPSOLayoutPage) + "|" + Text(mLayouts, kPSOLayoutType) + "|" +
               Text(mLayouts, kPSOLayoutDescription);
    }
};

TEST_P(PSODeleteRowGuiTest, TheFieldsFollowTheCursorAndASecondClickDeletesNothing)
{
    const DeleteRowCase& c = GetParam();
    ModalAnswers answers;
    mLayouts->Show(true);
    c.before(mLayouts, Grid());
    ClickCell(Grid(), c.clicked, 2);
    Click(mLayouts, kPSOLayoutRowDelete);
    const std::vector<std::string> left = Rows();
    const std::string shown = Fields();
    Click(mLayouts, kPSOLayoutRowDelete);
    EXPECT_EQ(Rows(), left) << "the second click";
    EXPECT_EQ(Fields(), shown) << "the second click";
    for (int id : {kPSOLayoutPage, kPSOLayoutType, kPSOLayoutDescription})
        EXPECT_TRUE(Enabled(mLayouts, id)) << id;
    if (c.fields.empty()) {
        EXPECT_EQ(shown, "||");
        EXPECT_EQ(Grid()->GetNumberRows(), 0);
        return;
    }
    EXPECT_FALSE(Grid()->IsInSelection(Grid()->GetGridCursorRow(), 0));
    EXPECT_EQ(shown, c.fields[0]);
    Type(mLayouts, kPSOLayoutDescription, "Neu");
    EXPECT_EQ(Rows(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    PSOSheetLayout, PSODeleteRowGuiTest,
    testing::Values(
        DeleteRowCase{"an added row",
                      [](wxWindow* editor, wxGrid*) { Click(editor, kPSOLayoutRowAdd); },
                      2,
                      {"2|Tessaline V2, two lines|Back, tail edge"},
                      {"1|Tessaline V3|Front, gripper edge", "2|Tessaline V2, two lines|Neu"}},
        DeleteRowCase{"the last row after a save",
                      [](wxWindow* editor, wxGrid*) { Click(editor, kPSOLayoutSave); },
                      1,
                      {"1|Tessaline V3|Front, gripper edge"},
                      {"1|Tessaline V3|Neu"}},
        DeleteRowCase{"the first row",
                      [](wxWindow*, wxGrid*) {},
                      0,
                      {"2|Tessaline V2, two lines|Back, tail edge"},
                      {"2|Tessaline V2, two lines|Neu"}},
        DeleteRowCase{"every row",
                      [](wxWindow* editor, wxGrid* grid) {
                          ClickCell(grid, 1, 2);
                          Click(editor, kPSOLayoutRowDelete);
                      },
                      0,
                      {},
                      {}}),
    CaseName());

TEST_F(PSOSheetLayoutGuiTest, ASeparatorTypeIsNotTaken)
{
    mLayouts->Show(true);
    ClickCell(Grid(), 0, 1);
    Choose(mLayouts, kPSOLayoutType, 2);
    EXPECT_EQ(Cell(Grid(), 0, 1), "Tessaline V2, two lines");
    Choose(mLayouts, kPSOLayoutType, 1);
    EXPECT_EQ(KxwxItem(mLayouts, kPSOLayoutType).GetValue(), 2);
    EXPECT_EQ(Cell(Grid(), 0, 1), "Tessaline V2, two lines");
    ModalAnswers answers;
    answers.ExpectMessageBox(wxID_NO);
    mLayouts->Close();
}

TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, NamesTheRecordCannotHoldAreRefused)
{
    LoadTwoRows();
    ASSERT_EQ(Grid()->GetNumberRows(), 2);
    for (const char* name : {"", "A/B", "#1", "{x", "}x", "<x"}) {
        SCOPED_TRACE(name);
        ModalAnswers answers;
        answers.ExpectMessageBox(wxID_OK);
        Type(mLayouts, kPSOLayoutName, name);
        Click(mLayouts, kPSOLayoutSave);
        ASSERT_EQ(answers.Boxes().size(), 1u);
        EXPECT_NE(answers.Boxes()[0].message.find(*name == '\0' ? "name" : "'/'"),
                  std::string::npos)
            << answers.Boxes()[0].message;
        EXPECT_TRUE(SentToLibrary(CmdPSOLayoutsSave).empty());
    }
}

// A row added and left without a wedge type would give a job a row
// without a chart: saving it is refused, from the button and from the
// question on close, and the editor stays open with the row.
TEST_F(PSOSheetLayoutGuiTest, ARowWithoutATypeIsRefusedAndKeptForEditing)
{
    mLayouts->Show(true);
    Click(mLayouts, kPSOLayoutRowAdd);
    ASSERT_EQ(Grid()->GetNumberRows(), 3);
    ModalAnswers answers;
    answers.ExpectMessageBox(wxID_OK);
    Click(mLayouts, kPSOLayoutSave);
    answers.ExpectMessageBox(wxID_YES);
    answers.ExpectMessageBox(wxID_OK);
    mLayouts->Close();
    ASSERT_EQ(answers.Boxes().size(), 3u);
    for (size_t box : {0u, 2u})
        EXPECT_EQ(answers.Boxes()[box].message,
                  "Row 3 has no wedge type. Please choose its type or delete the row.");
    EXPECT_TRUE(mLayouts->IsShown());
    EXPECT_EQ(Grid()->GetNumberRows(), 3);
    for (const Crossing& sent : SentToLibrary(CmdPSOLayout)) EXPECT_NE(sent.data, -2);
    EXPECT_TRUE(SentToLibrary(CmdPSOLayoutsSave).empty());
    // Given a type, the row is stored.
    ClickCell(Grid(), 2, 1);
    Choose(mLayouts, kPSOLayoutType, 0);
    Click(mLayouts, kPSOLayoutSave);
    EXPECT_EQ(SentToLibrary(CmdPSOLayoutsSave).size(), 1u);
    EXPECT_EQ(answers.Shown(), 3);
}

TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, ARefusedNameKeepsTheEditorOpenOnClose)
{
    LoadTwoRows();
    Type(mLayouts, kPSOLayoutName, "A/B");
    ModalAnswers answers;
    answers.ExpectMessageBox(wxID_YES);
    answers.ExpectMessageBox(wxID_OK);
    mLayouts->Close();
    EXPECT_EQ(answers.Shown(), 2);
    EXPECT_TRUE(mLayouts->IsShown());
    EXPECT_TRUE(SentToLibrary(CmdPSOLayoutsSave).empty());
    Type(mLayouts, kPSOLayoutName, "A-B");
    answers.ExpectMessageBox(wxID_YES);
    mLayouts->Close();
    EXPECT_FALSE(mLayouts->IsShown());
    ASSERT_EQ(SentToLibrary(CmdPSOLayoutsSave).size(), 1u);
}

TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, RowsAddedToAnEmptyEditorAreOfferedForSaving)
{
    mLayouts->Show(true);
    ASSERT_EQ(Grid()->GetNumberRows(), 0);
    Type(mLayouts, kPSOLayoutName, "New layout");
    Click(mLayouts, kPSOLayoutRowAdd);
    ASSERT_EQ(Grid()->GetNumberRows(), 1);
    ModalAnswers answers;
    answers.ExpectMessageBox(wxID_NO);
    mLayouts->Close();
    EXPECT_EQ(answers.Shown(), 1);
    EXPECT_FALSE(mLayouts->IsShown());
    EXPECT_TRUE(SentToLibrary(CmdPSOLayoutsSave).empty());
}

// A name and a description from the library longer than a person may type
// are shown, kept when the row is edited, and stored whole.
TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, LongTextsFromTheLibraryAreKept)
{
    const std::string name = "Layout" + std::string(40, 'n');
    const std::string description = "Wedge" + std::string(80, 'd');
    KxDataBase record;
    PSOWriteSheetLayout(record, name.c_str(),
                        {{"1", "A", description.c_str()}, {"2", "B", "short"}}, {});
    mLayouts->Show(true);
    Send(CmdPSOLayout, 0, 0, record.WriteToString());
    EXPECT_EQ(Text(mLayouts, kPSOLayoutName), name);
    EXPECT_EQ(Text(mLayouts, kPSOLayoutDescription), description);
    ClickCell(Grid(), 1, 2);
    ClickCell(Grid(), 0, 0);
    EXPECT_EQ(Text(mLayouts, kPSOLayoutDescription), description);
    Choose(mLayouts, kPSOLayoutPage, 2);
    EXPECT_EQ(Cell(Grid(), 0, 0), "3");
    EXPECT_EQ(Cell(Grid(), 0, 2), description);

    ModalAnswers answers;
    Click(mLayouts, kPSOLayoutSave);
    EXPECT_EQ(answers.Shown(), 0);
    std::vector<Crossing> stores;
    for (const Crossing& c : SentToLibrary(CmdPSOLayout))
        if (c.data == -2)
            stores.push_back(c);
    ASSERT_EQ(stores.size(), 1u);
    KxDataBase stored;
    stored.ReadFromString(stores[0].text.c_str());
    const PSOSheetLayout layout = PSOReadSheetLayout(stored, {});
    EXPECT_EQ(std::string(layout.name.c_str()), name);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_EQ(std::string(layout.rows[0].description.c_str()), description);
}

// A name from the library longer than a person may type does not lend its
// length to what the person types in its place.
TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, ALongNameFromTheLibraryLeavesTheTypingLimitAsItWas)
{
    const std::string name = "Layout" + std::string(kPSOTypedLayoutNameLength - 2, 'n');
    KxDataBase record;
    PSOWriteSheetLayout(record, name.c_str(), {{"1", "A", "top"}}, {});
    mLayouts->Show(true);
    Send(CmdPSOLayout, 0, 0, record.WriteToString());
    ASSERT_EQ(Text(mLayouts, kPSOLayoutName), name);
    const std::string typed(name.size(), 't');
    Type(mLayouts, kPSOLayoutName, typed.c_str());
    EXPECT_EQ(Text(mLayouts, kPSOLayoutName), typed.substr(0, kPSOTypedLayoutNameLength));
    // Shortening the library's name is no typing: it keeps what is left.
    Send(CmdPSOLayout, 0, 0, record.WriteToString());
    Type(mLayouts, kPSOLayoutName, name.substr(0, name.size() - 1).c_str());
    EXPECT_EQ(Text(mLayouts, kPSOLayoutName), name.substr(0, name.size() - 1));
}

// A row whose type the list does not hold keeps it when its description is
// edited.
TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, ATypeOutsideTheListIsKeptByAnEdit)
{
    LoadTwoRows();
    ClickCell(Grid(), 1, 2);
    EXPECT_EQ(KxwxItem(mLayouts, kPSOLayoutType).GetValue(), -1);
    Type(mLayouts, kPSOLayoutDescription, "edited");
    EXPECT_EQ(Cell(Grid(), 1, 1), "B");
    EXPECT_EQ(Cell(Grid(), 1, 2), "edited");
}

// "Add new row" after the current row was chosen one way or another: a row
// a person picked or the editor selected gets an empty row at the end; a
// row block the person extended gets a copy of the input controls above it
// (the layout's types are not in the editor's list; the copy keeps them).
struct AddRowCase {
    const char* name;
    std::function<void(wxGrid*)> choose;
    std::vector<std::string> rows;  // type|description of each row afterwards
    int selected;                   // the last selected row afterwards
};

void PrintTo(const AddRowCase& added, std::ostream* out)
{
    *out << added.name;
}

class PSOAddRowGuiTest : public PSOSheetLayoutWithoutAnswersGuiTest,
                         public testing::WithParamInterface<AddRowCase> {};

TEST_P(PSOAddRowGuiTest, AddsWhereThePersonMeansIt)
{
    LoadTwoRows();
    GetParam().choose(Grid());
    Click(mLayouts, kPSOLayoutRowAdd);
    std::vector<std::string> rows;
    int selected = -1;
    for (int row = 0; row < Grid()->GetNumberRows(); ++row) {
        rows.push_back(Cell(Grid(), row, 1) + "|" + Cell(Grid(), row, 2));
        if (Grid()->IsInSelection(row, 0))
            selected = row;
    }
    EXPECT_EQ(rows, GetParam().rows);
    EXPECT_EQ(selected, GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(
    PSOSheetLayout, PSOAddRowGuiTest,
    testing::Values(AddRowCase{"after a load", [](wxGrid*) {}, {"A|top", "B|bottom", "|"}, 0},
                    AddRowCase{"after a click",
                               [](wxGrid* grid) { ClickCell(grid, 1, 2); },
                               {"A|top", "B|bottom", "|"},
                               1},
                    AddRowCase{"after a label click",
                               [](wxGrid* grid) { ClickCell(grid, 1, -1); },
                               {"A|top", "B|bottom", "|"},
                               1},
                    AddRowCase{"after a Shift click",
                               [](wxGrid* grid) {
                                   ClickCell(grid, 1, 2, true);
                                   grid->SelectRow(1, true);
                               },
                               {"A|top", "B|bottom", "B|bottom"},
                               1},
                    AddRowCase{"after a drag over two rows",
                               [](wxGrid* grid) {
                                   ClickCell(grid, 0, 2);
                                   grid->SelectBlock(0, 0, 1, 2, true);
                               },
                               {"A|top", "A|top", "B|bottom"},
                               0}),
    CaseName());

TEST_F(PSOSheetLayoutWithoutAnswersGuiTest, TypeListAndMalformedLayouts)
{
    mLayouts->Show(true);
    Send(CmdTestChart, -2);
    EXPECT_EQ(KxwxItem(mLayouts, kPSOLayoutType).GetCount(), 0);
    Send(CmdTestChart, 0, 0, "Tessaline V3");
    Send(CmdTestChart, -1, 0, "MediaSeparator");
    EXPECT_EQ(std::string(KxwxItem(mLayouts, kPSOLayoutType).GetIndexedText(1).c_str()),
              "--------");
    LoadTwoRows();
    Send(CmdPSOLayout, 0, 0, "");
    Send(CmdPSOLayout, 0, 0, "a=1");
    EXPECT_EQ(Grid()->GetNumberRows(), 2);
}

}  // namespace
}  // namespace gui
