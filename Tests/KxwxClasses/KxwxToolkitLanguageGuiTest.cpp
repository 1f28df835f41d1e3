// The toolkit in the program's language: its catalog (only where the
// language needs one), GTK's texts and the form of dates, with the
// environment and the number format left as they are.

#include <gtest/gtest.h>

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <ostream>
#include <string>

#include <wx/stockitem.h>
#include <wx/translation.h>

#include "KxLanguage.h"
#include "KxString.h"
#include "KxwxToolkitLanguage.h"

namespace {

constexpr int kGerman = 1;  // "ger" in the language table

std::string Category(int category)
{
    const char* name = std::setlocale(category, nullptr);
    return name != nullptr ? name : "";
}

// Each test leaves the toolkit in English, as the test application starts
// it, and the C library as it found it.
class ToolkitLanguage : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(KxLanguage::GetLanguageShortName(kGerman), "ger"); }
    void TearDown() override
    {
        KxwxUseToolkitLanguage(kKxLanguageEnglish);
        std::setlocale(LC_MESSAGES, mMessages.c_str());
        std::setlocale(LC_TIME, mTime.c_str());
    }

private:
    const std::string mMessages = Category(LC_MESSAGES);
    const std::string mTime = Category(LC_TIME);
};

struct CatalogCase {
    const char* name;
    int language;
    bool catalog;     // the toolkit holds a catalog of its own texts
    const char* yes;  // its stock Yes, as a button shows it
};

void PrintTo(const CatalogCase& row, std::ostream* out)
{
    *out << row.name;
}

const CatalogCase kCatalogCases[] = {
    {"english", kKxLanguageEnglish, false, "&Yes"},
    {"test_language", kKxLanguageTest, false, "&Yes"},
    {"german", kGerman, true, "&Ja"},
};

class ToolkitCatalog : public ToolkitLanguage, public testing::WithParamInterface<CatalogCase> {};

// English is the language the toolkit's texts are written in: it loads no
// catalog, which would cost every start the toolkit's whole table of
// languages.
TEST_P(ToolkitCatalog, IsLoadedOnlyForALanguageThatNeedsOne)
{
    const CatalogCase& row = GetParam();
    KxwxUseToolkitLanguage(row.language);
    const wxTranslations* translations = wxTranslations::Get();
    EXPECT_EQ(translations != nullptr, row.catalog);
    if (translations != nullptr) {
        EXPECT_EQ(translations->IsLoaded("wxstd-3.2") || translations->IsLoaded("wxstd"),
                  row.catalog);
    }
    EXPECT_EQ(wxGetStockLabel(wxID_YES, wxSTOCK_FOR_BUTTON), wxString::FromUTF8(row.yes));
}

INSTANTIATE_TEST_SUITE_P(Languages, ToolkitCatalog, testing::ValuesIn(kCatalogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The toolkit runs threads of its own by the time the language is known:
// the environment, which they read, is not changed under them.
TEST_F(ToolkitLanguage, LeavesTheEnvironmentAsItIs)
{
    const char* before = std::getenv("LANGUAGE");
    const std::string language = before != nullptr ? before : "(unset)";
    KxwxUseToolkitLanguage(kGerman);
    const char* after = std::getenv("LANGUAGE");
    EXPECT_EQ(after != nullptr ? after : "(unset)", language);
}

// GTK's own dialogs still speak the program's language, through the
// messages' locale alone.
TEST_F(ToolkitLanguage, LetsGtksTextsFollowTheLanguage)
{
    const char* list = std::getenv("LANGUAGE");
    if (list != nullptr && list[0] != 0)
        GTEST_SKIP() << "the environment's LANGUAGE list (" << list << ") comes first";
    KxwxUseToolkitLanguage(kGerman);
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Abbrechen");
    KxwxUseToolkitLanguage(kKxLanguageEnglish);
    EXPECT_STREQ(dgettext("gtk30", "_Cancel"), "_Cancel");
}

// Dates follow the language, numbers never: the program writes numbers in
// its texts in the "C" form and reads them back so. Of the C library's
// locale only the messages change.
TEST_F(ToolkitLanguage, KeepsTheNumberFormInGerman)
{
    const std::string numbers = Category(LC_NUMERIC);
    const std::string letters = Category(LC_CTYPE);
    const std::string dates = Category(LC_TIME);
    KxwxUseToolkitLanguage(kGerman);
    EXPECT_EQ(Category(LC_NUMERIC), numbers);
    EXPECT_EQ(Category(LC_CTYPE), letters);
    EXPECT_EQ(Category(LC_TIME), dates);
    EXPECT_STREQ(KxString::printf("%.2f", 1234.5).c_str(), "1234.50");
    EXPECT_DOUBLE_EQ(KxString("0.25").atof(), 0.25);
}

}  // namespace
