// Helpers shared by the data base tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "KxDataBase.h"
#include "KxTestSupport.h"

namespace kxdbtest {

using DBPtr = KxSmartPtr<KxDataBase>;

inline KxString K(const std::string& text)
{
    return KxString(text.data(), static_cast<long>(text.size()));
}

using kxtest::BytesOf;

inline DBPtr NewDB()
{
    return DBPtr(new KxDataBase, true);
}

inline DBPtr Parse(const std::string& text)
{
    DBPtr db = NewDB();
    db->ReadFromString(K(text));
    return db;
}

inline std::string Write(const DBPtr& db)
{
    return BytesOf(db->WriteToString());
}

// The error that f throws; a test failure (and code 0) when it throws none.
template <class F>
KxError ErrorOf(F f)
{
    try {
        f();
    } catch (const KxError& error) {
        return error;
    }
    ADD_FAILURE() << "no KxError thrown";
    return KxError();
}

}  // namespace kxdbtest
