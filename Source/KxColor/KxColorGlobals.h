// Process-wide settings of the colour code: plain global variables with
// compiled-in defaults, and the settings data base of KxGlobalData beside
// them (the working data base and a snapshot of the colour settings).
#ifndef KXCOLORGLOBALS_H
#define KXCOLORGLOBALS_H

class KxDataBase;
class KxFileSpec;
class KxString;

extern double gBrightenerSrc2DstFactor;  // 0.15
// Status of the CMYK densities: 0 A, 1 E, 2 I, 3 T, 4 M, 5 spectral maximum.
extern int gDensityMode;                 // 1
extern double gSeparationDefaultFactor;  // 0.9, default black factor of the separation
extern int gInvColorFlags;               // 1
extern double gInvColorDefaultRho;       // 0.7
extern double gInvColorDefaultErrLimit;  // 0.1

// Static holder of the settings data bases; no instances. Not locked: used
// on the user-interface thread only.
class KxGlobalData {
public:
    KxGlobalData() = delete;

    // (Re)makes the empty working data base; the first call also takes the
    // snapshot of the six colour settings.
    static void Init();
    // Writes the six colour settings into the working data base.
    static void SaveVars();
    static void SetDouble(const KxString& key, double value);
    static void SetInt(const KxString& key, int value);
    // The flag at key: "true" in any case or "1" read as true, anything else
    // as false. A missing entry gives def, stored first when store is set.
    static bool GetBool(const KxString& key, bool def, bool store);

    static KxDataBase* mgDataBase;         // the working data base, null until first use
    static KxDataBase* mgDefaultDataBase;  // the snapshot, null until the first Init
    static KxFileSpec gFileSpec;           // empty from start-up
};

#endif
