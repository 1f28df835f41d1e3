// The evaluation result record of message 8102, built for tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "KxDataBase.h"
#include "KxString.h"

namespace kxtest {

// A result record in the data base's text form from (path, value) pairs such
// as {"12/Quality", "93"}.
inline KxString EvaluationRecord(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    KxDataBase record;
    for (const auto& entry : entries) record.SetString(entry.first, entry.second);
    return record.WriteToString();
}

}  // namespace kxtest
