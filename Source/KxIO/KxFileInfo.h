// A KxFileSpec with the few fields more that lists of files keep.
#ifndef KXFILEINFO_H
#define KXFILEINFO_H

#include <cstdint>

#include "KxFileName.h"
#include "KxSystem.h"

// The extra fields travel with the record when it is copied; nothing in the
// program reads them or sets them otherwise.
class KxFileInfo : public KxFileSpec {
public:
    // The KxFileSpec(name, 0) with the extra fields at their start values.
    explicit KxFileInfo(const KxString& name = KxString());
    // The KxFileSpec's full name, type and creator as they are (nothing derived).
    explicit KxFileInfo(const KxFileSpec& spec);

    KxDate date1;
    KxDate date2;
    bool flag;
    uint32_t number1;
    uint32_t number2;
};

#endif
