// How a list shows a name from the library. Names from the library may be
// longer than any a window was laid out for; a list shows such a name
// shortened, so that it never widens its window beyond the screen, and the
// window keeps and sends the whole name.
#pragma once

#include "KxString.h"

// The most characters of a name that a list shows.
constexpr long kKxShownNameLength = 32;
// The name as a list shows it: whole up to kKxShownNameLength characters
// (UTF-8), else its first characters and an ellipsis, that many in all.
KxString KxShownName(const KxString& name);
