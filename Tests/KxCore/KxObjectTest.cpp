/*
 * Exercises the reference counting, casting and copying of KxObject, then the texts, copies and
 * recording of KxError, and last the system queries. The live-object count, the last error and the
 * error hook are shared by the whole process. Tests therefore measure the count against a starting
 * value, plant a known last error before checking what replaces it, and put the previous hook back
 * when they are done. Several tests run four threads at once and collect failures in an atomic
 * counter that is checked after joining.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KxObject.h"

namespace {

// A small class family: KxTestShape : KxObject.
class KxTestShape : public KxObject {
public:
    explicit KxTestShape(bool* destroyed = nullptr) : mDestroyed(destroyed) {}
    ~KxTestShape() override
    {
        if (mDestroyed)
            *mDestroyed = true;
    }
    // Answers to its own name and passes other names to the base class, so a cast climbs the
    // ancestry one class at a time and ends in null if no class matches.
    void* Cast(const char* name) override
    {
        return StringsEqual(name, "KxTestShape") ? this : KxObject::Cast(name);
    }
    const char* GetTypeName() const override { return "KxTestShape"; }

private:
    // Not owned: the flag must outlive the shape. Null means that no test is watching the
    // destruction.
    bool* mDestroyed;
};

// Installs a hook that counts the errors it sees; puts the previous one back.
class ErrorHookRecorder {
public:
    // The previous hook is read in the initializer, before the body installs Record, so that the
    // destructor can restore it.
    ErrorHookRecorder() : mPrevious(KxGetErrorLogHook())
    {
        sCalls = 0;
        sLastCode = 0;
        KxSetErrorLogHook(&Record);
    }
    ~ErrorHookRecorder() { KxSetErrorLogHook(mPrevious); }

    // Static because the hook is a plain function that receives just the error. Two recorders
    // alive together would share these values, and the constructor resets them.
    static int sCalls;
    static uint32_t sLastCode;

private:
    static void Record(const KxError& error)
    {
        ++sCalls;
        sLastCode = error.GetCode();
    }
    KxErrorLogHook mPrevious;
};
int ErrorHookRecorder::sCalls = 0;
uint32_t ErrorHookRecorder::sLastCode = 0;

// Marks the last error with a known value that the next case can look for.
void MarkLastError()
{
    KxError marker;
    marker.Set(42, "marker", nullptr, 1, 0);  // Set neither logs nor records
    KxSetLastError(marker);
}

}  // namespace

// ---------------------------------------------------------------------------
// Object model

TEST(KxObjectTest, ReferenceCountLifecycle)
{
    bool destroyed = false;
    // Other objects may already be alive, so the test compares with this starting value rather
    // than with zero.
    const int32_t liveBefore = KxObject::gCount.load();
    KxTestShape* shape = new KxTestShape(&destroyed);
    EXPECT_EQ(KxObject::gCount.load(), liveBefore + 1);
    EXPECT_EQ(shape->RefCount(), 1);
    EXPECT_EQ(shape->NewRef(), 2);
    // Drops the count from 2 to 1, so the object survives; the second call takes it to 0 and
    // destroys it. The shape is on the heap for that reason.
    shape->Delete();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(shape->RefCount(), 1);
    shape->Delete();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(KxObject::gCount.load(), liveBefore);
}

TEST(KxObjectTest, CastFollowsAncestry)
{
    KxTestShape shape;
    // The calls go through a base reference, so they must reach the overrides of KxTestShape.
    KxObject& object = shape;
    EXPECT_EQ(object.Cast("KxTestShape"), &shape);
    EXPECT_EQ(object.Cast("KxObject"), static_cast<void*>(&shape));
    EXPECT_NE(object.Cast("KxCastBase"), nullptr);
    EXPECT_EQ(object.Cast("KxStream"), nullptr);
    // A name that is one letter short must fail, which shows that whole names are compared and not
    // prefixes.
    EXPECT_EQ(object.Cast("KxTestShap"), nullptr);
    EXPECT_EQ(object.Cast(""), nullptr);
    EXPECT_STREQ(object.GetTypeName(), "KxTestShape");

    KxObject plain;
    EXPECT_EQ(plain.Cast("KxTestShape"), nullptr);
    EXPECT_STREQ(plain.GetTypeName(), "KxObject");
}

TEST(KxObjectTest, CopyTakesNameButNotReferenceCount)
{
    KxTestShape source;
    source.SetName("left");
    source.NewRef();
    source.NewRef();

    KxTestShape copy(source);
    EXPECT_EQ(copy.RefCount(), 1);
    EXPECT_EQ(copy.GetName(), "left");

    KxTestShape target;
    target.NewRef();
    target = source;
    // The target keeps its own two references, one from construction and one from NewRef(), while
    // taking the source's name. The source stays at 3.
    EXPECT_EQ(target.RefCount(), 2);
    EXPECT_EQ(target.GetName(), "left");
    EXPECT_EQ(source.RefCount(), 3);
}

TEST(KxObjectTest, NewRefAndDeleteAcrossThreads)
{
    bool destroyed = false;
    KxTestShape* shape = new KxTestShape(&destroyed);
    const int kThreads = 4;
    const int kRounds = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([shape] {
            // A thread takes its reference before giving it back, and the main thread holds one
            // throughout, so the count cannot reach 0 here. A lost update would leave a count
            // other than 1 or destroy the shape early.
            for (int i = 0; i < kRounds; ++i) {
                shape->NewRef();
                shape->Delete();
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(shape->RefCount(), 1);
    EXPECT_FALSE(destroyed);
    shape->Delete();
    EXPECT_TRUE(destroyed);
}

// ---------------------------------------------------------------------------
// Errors: fields and file names

TEST(KxErrorTest, FileIsReducedToItsName)
{
    struct Row {
        const char* file;
        const char* reduced;
    };
    // The folder part is cut at the last slash or backslash. In these rows a leading Kx, in either
    // case of the x, is then dropped before S, D and t, but kept before a, E and U and when
    // nothing follows it. A path ending in a slash gives an empty name, not null.
    const Row rows[] = {
        {"/src/Core/KxString", "String"},
        {"/src/Core/KxString.cpp", "String.cpp"},
        {"C:\\src\\Core\\KxString.cpp", "String.cpp"},
        {"a/b\\c/KxData", "Data"},
        {"kxaudio", "kxaudio"},
        {"KxEncryption", "KxEncryption"},
        {"KxUnit", "KxUnit"},
        {"KXtools.cpp", "tools.cpp"},
        {"Kx", "Kx"},
        {"main.cpp", "main.cpp"},
        {"folder/", ""},
    };
    for (const Row& row : rows) {
        const KxError error(7, nullptr, row.file, 1, KxError::kNoLog);
        ASSERT_NE(error.GetFile(), nullptr) << row.file;
        EXPECT_STREQ(error.GetFile(), row.reduced) << row.file;
    }
    EXPECT_EQ(KxError(KxErr::IndexError, nullptr, nullptr, 1, KxError::kNoLog).GetFile(), nullptr);
}

TEST(KxErrorTest, CopiesOwnTheirStrings)
{
    std::string text = "original";
    KxError error(3, text.c_str(), "/x/KxFile.cpp", 5, KxError::kNoLog);
    // The new text has the same length, so the string can overwrite its characters in place; an
    // error that had kept the caller's pointer would now show the change.
    text = "changed!";
    KxError copy(error);
    EXPECT_NE(copy.GetText(), error.GetText());
    EXPECT_STREQ(copy.GetText(), "original");

    KxError assigned;
    assigned = error;
    assigned = assigned;  // self-assignment keeps everything
    EXPECT_EQ(assigned.GetCode(), KxErr::ArgErr);
    EXPECT_STREQ(assigned.GetText(), "original");
    EXPECT_STREQ(assigned.GetFile(), "File.cpp");
    EXPECT_EQ(assigned.GetLine(), 5);
    EXPECT_EQ(assigned.GetFlags(), KxError::kNoLog);

    assigned.Set(9, nullptr, nullptr, 0, 0);
    EXPECT_EQ(assigned.GetText(), nullptr);
    EXPECT_EQ(assigned.GetFile(), nullptr);
    // Set with the error's own strings as arguments.
    error.Set(error.GetCode(), error.GetText(), error.GetFile(), 6, 0);
    EXPECT_STREQ(error.GetText(), "original");
    EXPECT_STREQ(error.GetFile(), "File.cpp");
}

// ---------------------------------------------------------------------------
// Errors: text

TEST(KxErrorTest, WhatText)
{
    struct Row {
        uint32_t code;
        const char* text;
        int line;
        const char* expected;
    };
    // A null text is replaced by the name of the code, while an empty text drops the whole
    // bracket, line included. The line is shown only when positive, so 0 and -4 are left out. The
    // code is printed as a signed number, which turns 0x80000000 into -2147483648.
    const Row rows[] = {
        {0, nullptr, 0, "No Error"},
        {0, "ignored", 12, "No Error"},
        {99, nullptr, 0, "Error=99 (UnknownErorr)"},
        {3, "x", 12, "Error=3 (x, 12)"},
        {7, nullptr, 348, "Error=7 (IndexError, 348)"},
        {5, "", 10, "Error=5"},
        {5, nullptr, -4, "Error=5 (BufferError)"},
        // Names are found by code, also above the gaps of the table.
        {29, nullptr, 0, "Error=29 (InvalidGammaTable)"},
        {30, nullptr, 0, "Error=30 (UnknownErorr)"},
        {31, nullptr, 0, "Error=31 (InvalidICCTag)"},
        {40, nullptr, 0, "Error=40 (VideocardHasNoGammaTable)"},
        {41, nullptr, 0, "Error=41 (CalibrationFailed)"},
        {56, nullptr, 0, "Error=56 (Cancel)"},
        {64, nullptr, 0, "Error=64 (DecodeErr)"},
        {65, nullptr, 0, "Error=65 (UnknownErorr)"},
        {66, nullptr, 0, "Error=66 (MonitorNotFound)"},
        {82, nullptr, 2, "Error=82 (AssignedProfileNotFound, 2)"},
        {83, nullptr, 0, "Error=83 (UnknownErorr)"},
        {0x80000000u, nullptr, 0, "Error=-2147483648 (UnknownErorr)"},
    };
    for (const Row& row : rows) {
        KxError error;
        error.Set(row.code, row.text, "/never/shown/KxFile.cpp", row.line, 0);
        EXPECT_STREQ(error.what(), row.expected) << row.code;
    }
}

TEST(KxErrorTest, ErrorTableIsOrderedAndHasGaps)
{
    ASSERT_EQ(gErrorTableCount, 81);
    // Strictly rising codes rule out duplicates. Codes 30 and 65 have no entry, so above 30 a code
    // cannot serve as an index into the table.
    for (int i = 1; i < gErrorTableCount; ++i)
        EXPECT_LT(gErrorTable[i - 1].code, gErrorTable[i].code);
    EXPECT_STREQ(KxGetErrorName(0), "NoErr");
    EXPECT_STREQ(KxGetErrorName(23), "DimMismatch");
    EXPECT_STREQ(KxGetErrorName(30), "UnknownErorr");
    EXPECT_STREQ(KxGetErrorName(65), "UnknownErorr");
    EXPECT_STREQ(KxGetErrorName(1000), "UnknownErorr");
}

// Texts of what() are kept by each error: holding two at once is safe.
TEST(KxErrorTest, TwoWhatTextsHeldAtOnce)
{
    const KxError first(7, nullptr, __FILE__, 348, KxError::kNoLog);
    const KxError second(3, "a much longer message than the first error has", __FILE__, 12,
                         KxError::kNoLog);
    const char* firstText = first.what();
    const char* secondText = second.what();
    // Asking the first error again after the second would expose a buffer shared between errors,
    // as would reading firstText once secondText has been made.
    const char* firstAgain = first.what();
    EXPECT_STREQ(firstText, "Error=7 (IndexError, 348)");
    EXPECT_STREQ(secondText, "Error=3 (a much longer message than the first error has, 12)");
    EXPECT_STREQ(firstAgain, firstText);

    // A copy's text outlives the original.
    const char* copyText;
    KxError* original = new KxError(KxErr::FormatErr, "bad hex", __FILE__, 1, KxError::kNoLog);
    KxError copy(*original);
    // The original is gone before the copy builds its text, so the copy cannot lean on the
    // original's strings.
    delete original;
    copyText = copy.what();
    EXPECT_STREQ(copyText, "Error=19 (bad hex, 1)");
}

TEST(KxErrorTest, WhatOnManyThreads)
{
    const int kThreads = 4;
    std::atomic<int> mismatches{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &mismatches] {
            const std::string text = "thread " + std::to_string(t);
            const std::string expected = "Error=72 (" + text + ", " + std::to_string(t + 1) + ")";
            for (int i = 0; i < 2000; ++i) {
                KxError error(72, text.c_str(), nullptr, t + 1,
                              KxError::kNoLog | KxError::kNoBackTrace);
                // The pointer is held while another error builds its text in the same thread. A
                // buffer shared by all errors, or by all errors of a thread, would be overwritten
                // before the comparison.
                const char* held = error.what();
                KxError other(7, nullptr, nullptr, 0, KxError::kNoLog | KxError::kNoBackTrace);
                other.what();
                if (expected != held)
                    ++mismatches;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

// ---------------------------------------------------------------------------
// Errors: logging and the last error

TEST(KxErrorTest, LastErrorSkipsNoErrorAndCancel)
{
    ErrorHookRecorder hook;

    MarkLastError();
    // Code 0 is neither logged nor recorded, so the marker stays and the hook has not been called.
    // The cancel code 56 below reaches the hook but leaves the marker in place too.
    KxError none(0, "nothing", __FILE__, 1, 0);
    EXPECT_STREQ(KxGetLastError().GetText(), "marker");
    EXPECT_EQ(ErrorHookRecorder::sCalls, 0);

    KxError cancel(56, nullptr, __FILE__, 2, 0);
    EXPECT_STREQ(KxGetLastError().GetText(), "marker");
    EXPECT_EQ(ErrorHookRecorder::sCalls, 1);  // logged on its own channel
    EXPECT_EQ(ErrorHookRecorder::sLastCode, 56u);

    // Recorded whatever the logging flags say.
    KxError quiet(12, "no file", "/tmp/KxFile.cpp", 3, KxError::kNoLog | KxError::kNoBackTrace);
    const KxError last = KxGetLastError();
    EXPECT_EQ(last.GetCode(), KxErr::FileNotOpen);
    EXPECT_STREQ(last.GetText(), "no file");
    EXPECT_STREQ(last.GetFile(), "File.cpp");
    EXPECT_EQ(last.GetLine(), 3);
    // The count rises from 1 to 2, so kNoLog does not keep an error from the hook.
    EXPECT_EQ(ErrorHookRecorder::sCalls, 2);

    // Set and the default constructor neither log nor record.
    KxError quietSet;
    quietSet.Set(9, "set only", nullptr, 0, 0);
    EXPECT_STREQ(KxGetLastError().GetText(), "no file");
    EXPECT_EQ(ErrorHookRecorder::sCalls, 2);
}

TEST(KxErrorTest, RecordedWithoutAnyLogHook)
{
    const KxErrorLogHook previous = KxGetErrorLogHook();
    // With no hook installed the error must still replace the marker, so recording does not depend
    // on logging.
    KxSetErrorLogHook(nullptr);
    MarkLastError();
    KxError error(8, nullptr, nullptr, 0, 0);
    EXPECT_EQ(KxGetLastError().GetCode(), KxErr::EOFReached);
    KxSetErrorLogHook(previous);
}

TEST(KxErrorTest, LastErrorIsConsistentAcrossThreads)
{
    const KxErrorLogHook previous = KxGetErrorLogHook();
    KxSetErrorLogHook(nullptr);
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &torn] {
            const std::string text = "writer " + std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                KxSetLastError(
                    KxError(static_cast<uint32_t>(100 + t), text.c_str(), nullptr, t, 0));
                const KxError seen = KxGetLastError();
                const std::string expected = "writer " + std::to_string(seen.GetCode() - 100);
                // The null check comes first because comparing a std::string with a null pointer
                // is undefined.
                if (!seen.GetText() || expected != seen.GetText() ||
                    seen.GetLine() != int(seen.GetCode() - 100))
                    ++torn;
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(torn.load(), 0);
    KxSetErrorLogHook(previous);
}

// ---------------------------------------------------------------------------
// System queries

TEST(KxSystemQueryTest, EndianAndVersion)
{
    EXPECT_EQ(KxGetEndian(), eLittleEndian);
    // Checks the number as well as the name, so renumbering the enumeration would show here.
    EXPECT_EQ(KxGetEndian(), 1);
    EXPECT_EQ(KxGetSystemVersion(), 0x100900);
    // Asked twice on purpose: a repeated query must give the same value as the first.
    EXPECT_EQ(KxGetSystemVersion(), 0x100900);
}
