// Reads program arguments by the usual option conventions: short options
// ("-p", grouped "-pW", an argument attached "-wFile" or next "-w File"),
// long options ("--wedge File"), "--" ending the options, and plain
// arguments. The arguments arrive joined into one text by a separator.
//
// Use: register the options, then call Parse while ArgsPending and act on
// each id it returns (-1 for anything that is not an option).
#pragma once

#include <cstdint>

#include "KxArray.h"
#include "KxString.h"

class KxCmdLineParser {
public:
    enum arg_flag_type : int32_t {
        kNoArgument = 0,
        kRequiredArgument = 1,
        kOptionalArgument = 2,
    };

    struct Option {
        // An id of -1 stands for the letter's character code, so that Parse
        // returns the letter itself.
        Option(const KxString& longName = KxString(), char shortName = 0,
               arg_flag_type kind = kNoArgument, int32_t id = -1);

        KxString mLongName;
        char mShortName;
        arg_flag_type mKind;
        int32_t mId;
    };

    // Splits the text at every separator: an empty piece between two
    // separators is an argument, nothing follows a final separator, an empty
    // text gives no argument. Argument 0 is the program's path.
    KxCmdLineParser(const KxString& text, char separator);

    void AppendOpt(const Option& option);

    bool ArgsPending() const;
    KxArray<KxString> ArgV() const;
    // The argument of the option that Parse returned last; empty for none.
    KxString GetOptArg() const;
    // What went wrong last ("Unknown option: ...", "Required argument missing
    // for option ...") and the last plain or unknown argument; diagnostics.
    KxString GetErrorText() const;
    KxString GetCurrentText() const;

    // Whether a short option with that letter stands before "--"; only the
    // first letter of a group counts, long options never. Reads nothing.
    bool FindOpt(char letter, arg_flag_type kind);

    // The id of the next option, or -1 for a plain argument, the end of a
    // group, "--" and an unknown option. Only while ArgsPending (otherwise
    // error 7).
    int Parse();

private:
    int ParseLongOption(const KxString& arg);
    int ParseShortOption(const KxString& arg);
    int UnknownOption(const KxString& arg);
    // The option argument from the next argument, consumed; empty at the end.
    void TakeNextArgument();
    // Records a missing required argument; gives back a consumed optional
    // argument that is itself an option.
    void CheckArgument(const Option& option, const KxString& arg, bool consumedNext);
    int FindLong(const KxString& name) const;
    int FindShort(char letter) const;

    KxString mOptArg;
    KxString mCurrent;
    KxString mError;
    KxArray<KxString> mArgs;
    KxArray<Option> mOptions;
    int mNextIndex;
    int mGroupPos;
    bool mEndOfOptions;
};
