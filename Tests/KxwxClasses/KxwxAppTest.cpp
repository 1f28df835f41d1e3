// The bridge's encoding source that the application object installs, without
// a display.

#include <gtest/gtest.h>

#include "KxAppLib.h"
#include "KxLanguage.h"
#include "KxwxApp.h"

namespace {

// After the language was released (at exit), a crossing reads UTF-8 and
// makes no new language object: one made late would start with encoding 0,
// which the bridge converts as MacRoman.
TEST(KxwxAppTest, EncodingSourceNeverMakesALanguage)
{
    KxLanguage::Instance()->SetEncoding(kKxEncodingISO8859_1);
    EXPECT_EQ(KxwxLanguageEncoding(), kKxEncodingISO8859_1);
    KxLanguage::Delete();
    EXPECT_EQ(KxwxLanguageEncoding(), kKxEncodingUTF8);
    EXPECT_EQ(KxLanguage::Existing(), nullptr);
}

TEST(KxwxAppTest, ReleasingTheLanguageWithdrawsTheSource)
{
    KxSetAppEncodingSource(&KxwxLanguageEncoding);
    KxLanguage::Instance()->SetEncoding(kKxEncodingMacRoman);
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingMacRoman);
    KxwxApp::ReleaseLanguage();
    EXPECT_EQ(KxLanguage::Existing(), nullptr);
    // Whatever makes a language object afterwards, the bridge stays UTF-8.
    KxLanguage::Instance();
    EXPECT_EQ(KxGetAppEncoding(), kKxEncodingUTF8);
    KxLanguage::Delete();
}

}  // namespace
