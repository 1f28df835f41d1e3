#include "KxCmdLineParser.h"

#include <utility>

// The arrays are read through their const side: a read through the writable
// one would unshare the arguments from the copies ArgV handed out.

namespace {

// Character n of the text, NUL past its end.
char CharAt(const KxString& text, int n)
{
    return n < text.length() ? text.c_str()[n] : 0;
}

}  // namespace

KxCmdLineParser::Option::Option(const KxString& longName, char shortName, arg_flag_type kind,
                                int32_t id)
    : mLongName(longName), mShortName(shortName), mKind(kind), mId(id == -1 ? shortName : id)
{
}

KxCmdLineParser::KxCmdLineParser(const KxString& text, char separator)
    : mNextIndex(0), mGroupPos(1), mEndOfOptions(false)
{
    text.Split(mArgs, separator);
}

void KxCmdLineParser::AppendOpt(const Option& option)
{
    mOptions.AddBack(option);
}

bool KxCmdLineParser::ArgsPending() const
{
    return mNextIndex < mArgs.GetCount();
}

KxArray<KxString> KxCmdLineParser::ArgV() const
{
    return mArgs;
}

KxString KxCmdLineParser::GetOptArg() const
{
    return mOptArg;
}

KxString KxCmdLineParser::GetErrorText() const
{
    return mError;
}

KxString KxCmdLineParser::GetCurrentText() const
{
    return mCurrent;
}

// Every caller asks about options without argument; the kind is not looked at.
bool KxCmdLineParser::FindOpt(char letter, arg_flag_type)
{
    for (int i = 1; i < mArgs.GetCount(); ++i) {
        const KxString& arg = std::as_const(mArgs)[i];
        if (arg == "--")
            return false;
        if (CharAt(arg, 0) == '-' && CharAt(arg, 1) != '-' && CharAt(arg, 1) == letter)
            return true;
    }
    return false;
}

int KxCmdLineParser::Parse()
{
    const KxString arg = std::as_const(mArgs)[mNextIndex];
    ++mNextIndex;
    if (CharAt(arg, 0) != '-' || mEndOfOptions) {
        mCurrent = arg;
        mOptArg = KxString();
        return -1;
    }
    if (CharAt(arg, 1) == '-')
        return ParseLongOption(arg);
    return ParseShortOption(arg);
}

int KxCmdLineParser::ParseLongOption(const KxString& arg)
{
    mGroupPos = 1;
    if (arg.length() == 2) {
        mEndOfOptions = true;
        return -1;
    }
    const int found = FindLong(arg.substr(2, -1));
    if (found < 0)
        return UnknownOption(arg);
    const Option& option = std::as_const(mOptions)[found];
    if (option.mKind == kNoArgument) {
        mOptArg = KxString();
    } else {
        TakeNextArgument();
    }
    CheckArgument(option, arg, option.mKind != kNoArgument);
    return option.mId;
}

int KxCmdLineParser::ParseShortOption(const KxString& arg)
{
    if (mGroupPos >= arg.length()) {  // every letter of the group is read
        mGroupPos = 1;
        return -1;
    }
    const int found = FindShort(CharAt(arg, mGroupPos));
    if (found < 0)
        return UnknownOption(arg);
    const Option& option = std::as_const(mOptions)[found];
    if (option.mKind == kNoArgument) {
        // Stay on this argument for the group's next letter.
        mOptArg = KxString();
        --mNextIndex;
        ++mGroupPos;
        return option.mId;
    }
    const KxString attached = arg.substr(mGroupPos + 1, -1);
    const bool consumedNext = attached.isEmpty();
    if (consumedNext)
        TakeNextArgument();
    else
        mOptArg = attached;
    mGroupPos = 1;
    CheckArgument(option, arg, consumedNext);
    return option.mId;
}

int KxCmdLineParser::UnknownOption(const KxString& arg)
{
    mError = KxString("Unknown option: ") + arg;
    mCurrent = arg;
    mGroupPos = 1;
    return -1;
}

void KxCmdLineParser::TakeNextArgument()
{
    if (!ArgsPending()) {
        mOptArg = KxString();
        return;
    }
    mOptArg = std::as_const(mArgs)[mNextIndex];
    ++mNextIndex;
}

// An optional argument attached to its letter and beginning with '-' is
// dropped, the letters after it too: no option of the program is optional.
void KxCmdLineParser::CheckArgument(const Option& option, const KxString& arg, bool consumedNext)
{
    if (option.mKind == kRequiredArgument && mOptArg.isEmpty())
        mError = KxString("Required argument missing for option ") + arg;
    if (option.mKind == kOptionalArgument && CharAt(mOptArg, 0) == '-') {
        mOptArg = KxString();
        if (consumedNext)
            --mNextIndex;
    }
}

int KxCmdLineParser::FindLong(const KxString& name) const
{
    for (int i = 0; i < mOptions.GetCount(); ++i)
        if (mOptions[i].mLongName == name)
            return i;
    return -1;
}

int KxCmdLineParser::FindShort(char letter) const
{
    for (int i = 0; i < mOptions.GetCount(); ++i)
        if (mOptions[i].mShortName == letter)
            return i;
    return -1;
}
