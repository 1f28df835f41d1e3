// A table row that has a name prints as that name, so that a failed case of a
// parameterised suite says which row it ran; GoogleTest prints a row that it
// cannot stream as its bytes. GoogleTest looks for the streaming operator
// only in the namespace of the row's type, so a test file opens this one
// there, beside its rows:
//
//     using kxtest::operator<<;
#pragma once

#include <ostream>
#include <utility>

namespace kxtest {

template <class Row,
          class = decltype(std::declval<std::ostream&>() << std::declval<const Row&>().name)>
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

}  // namespace kxtest
