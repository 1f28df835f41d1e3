/*
 * Holds the process-wide colour settings as plain variables and copies them into a settings data
 * base on request. Writes and reads by key go through one helper that makes the working data base
 * on first use. The link is one-way: changing a variable later does not alter a stored entry, and
 * storing an entry does not alter the variable.
 */
#include "KxColorGlobals.h"

#include "KxDataBase.h"
#include "KxFileName.h"
#include "KxString.h"

double gBrightenerSrc2DstFactor = 0.15;
int gDensityMode = 1;
double gSeparationDefaultFactor = 0.9;
int gInvColorFlags = 1;
double gInvColorDefaultRho = 0.7;
double gInvColorDefaultErrLimit = 0.1;

// Both data bases are kept for the life of the process.
KxDataBase* KxGlobalData::mgDataBase = nullptr;
KxDataBase* KxGlobalData::mgDefaultDataBase = nullptr;
KxFileSpec KxGlobalData::gFileSpec;

namespace {

KxDataBase& WorkingDataBase()
{
    if (KxGlobalData::mgDataBase == nullptr)
        KxGlobalData::Init();
    return *KxGlobalData::mgDataBase;
}

}  // namespace

void KxGlobalData::Init()
{
    if (mgDataBase != nullptr) {
        mgDataBase->Delete();
        mgDataBase = nullptr;
    }
    // The new data base must be in place before SaveVars runs: its setters ask WorkingDataBase,
    // which would call Init again while the pointer is null.
    mgDataBase = new KxDataBase;
    if (mgDefaultDataBase == nullptr) {
        // The first working data base becomes the snapshot of the settings
        // as they are now.
        SaveVars();
        mgDefaultDataBase = mgDataBase;
        mgDataBase = new KxDataBase;
    }
}

void KxGlobalData::SaveVars()
{
    SetDouble("gBrightenerSrc2DstFactor", gBrightenerSrc2DstFactor);
    SetInt("gDensityMode", gDensityMode);
    SetDouble("gSeparationDefaultFactor", gSeparationDefaultFactor);
    SetInt("gInvColorFlags", gInvColorFlags);
    SetDouble("gInvColorDefaultRho", gInvColorDefaultRho);
    SetDouble("gInvColorDefaultErrLimit", gInvColorDefaultErrLimit);
}

void KxGlobalData::SetDouble(const KxString& key, double value)
{
    WorkingDataBase().SetDouble(key, value, nullptr);
}

void KxGlobalData::SetInt(const KxString& key, int value)
{
    WorkingDataBase().SetInt(key, value);
}

bool KxGlobalData::GetBool(const KxString& key, bool def, bool store)
{
    return WorkingDataBase().GetBoolean(key, def, store);
}
