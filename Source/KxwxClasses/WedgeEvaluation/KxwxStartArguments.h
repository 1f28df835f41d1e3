// The program's arguments as the command-line run reads them. Start-up makes
// the executable's folder the working directory, so a relative path on the
// command line is made absolute against the folder the program was started
// in, before that change.
#pragma once

#include <vector>

#include "KxString.h"

// The argument as an absolute path when it names an existing file or folder
// relative to `startFolder`; an analysis request's source (the part before
// its first ',') likewise. Options, absolute paths, names that exist nowhere
// and an empty argument come back unchanged.
KxString KxwxAbsoluteArgument(const KxString& argument, const KxString& startFolder);

// Every argument after the program path (which is kept as it is) through
// KxwxAbsoluteArgument; the output file's path given after "-o", "--output"
// or a group ending in 'o' is made absolute even though it does not exist
// yet, so that the results land where the caller meant.
std::vector<KxString> KxwxAbsoluteArguments(const std::vector<KxString>& arguments,
                                            const KxString& startFolder);
