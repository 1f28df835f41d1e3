/*
 * Builds a KxFileSpec from a name or a copied spec and starts both dates and both numbers at zero.
 */
#include "KxFileInfo.h"

KxFileInfo::KxFileInfo(const KxString& name)
    : KxFileSpec(name, kKxFolderNone),
      date1(0, 0, 0, 0, 0, 0),
      date2(0, 0, 0, 0, 0, 0),
      flag(true),
      number1(0),
      number2(0)
{
}

KxFileInfo::KxFileInfo(const KxFileSpec& spec)
    : KxFileSpec(spec),
      date1(0, 0, 0, 0, 0, 0),
      date2(0, 0, 0, 0, 0, 0),
      flag(true),
      number1(0),
      number2(0)
{
}
