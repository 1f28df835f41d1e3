// Paths that the program is handed relative to a folder that is not its
// working directory: start-up makes the executable's folder the working
// directory, so a relative path on the command line means the folder the
// program was started in, and a dropped relative path the folder it works
// in. Only arguments that are paths go through these (the command-line run
// knows which); a chart or instrument name never does.
#pragma once

#include <string>
#include <vector>

#include "KxString.h"

// `path` below `folder` when it names an existing file or folder there;
// absolute paths, names that exist nowhere, an empty path and an empty
// folder come back unchanged.
KxString KxAbsoluteArgument(const KxString& path, const KxString& folder);

// `path` below `folder` whether it exists or not: a file that is yet to be
// written (the output file) cannot be looked up first. Absolute paths, an
// empty path and an empty folder come back unchanged.
KxString KxAbsoluteOutputPath(const KxString& path, const KxString& folder);

// The toolkit converts the program's arguments by the locale and drops the
// ones it cannot convert (a file name is bytes, which need not be text in
// any encoding), then takes its own options out of them. It is handed
// `given` with every argument that is not plain ASCII replaced by a stand-in
// of ASCII, which it keeps as it is; the toolkit's own options are ASCII.
std::vector<std::string> KxArgumentsForToolkit(const std::vector<KxString>& given);
// The arguments the toolkit kept, its stand-ins replaced by the bytes they
// stand for in `given`.
std::vector<KxString> KxKeptArguments(const std::vector<KxString>& given,
                                      const std::vector<KxString>& kept);
