/*
 * Walks a chain of exact name comparisons and creates the dialog class of the first match, so
 * several names can share one class and an unmatched name falls through to null.
 */
#include "KxwxDeviceSelection.h"

#include "KxwxBarbieriSpectroDlg.h"
#include "KxwxDeviceOptionsTechkonDlg.h"
#include "KxwxDeviceOptionseXactDlg.h"
#include "KxwxDeviceOptionsi1iODlg.h"

KxwxDeviceOptionsBaseDlg* NewDeviceOptionsDialog(wxWindow* parent, unsigned long refID,
                                                 const KxString& deviceName)
{
    const long id = static_cast<long>(refID);
    // The matched name goes to the constructor as well, because the class alone does not tell
    // which of the three it was.
    if (deviceName == kBarbieriSpectroLFPSpectropad || deviceName == kBarbieriSpectroLFP ||
        deviceName == kBarbieriSpectropad)
        return new KxwxDeviceOptionsBarbieriSpectroDlg(parent, id, deviceName);
    if (deviceName == kTechkonSpectroDens || deviceName == kTechkonSpectroJet)
        return new KxwxDeviceOptionsTechkonDlg(parent, id, deviceName);
    if (deviceName == kExactDevice)
        return new KxwxDeviceOptionseXactDlg(parent, id, deviceName);
    if (deviceName == kEyeOneIODevice)
        return new KxwxDeviceOptionsi1iODlg(parent, id, deviceName);
    return nullptr;
}
