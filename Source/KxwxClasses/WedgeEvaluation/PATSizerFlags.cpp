/*
 * Strips from an item's flags the alignment bits that have no effect in the given sizer, and adds
 * spacers with what is left.
 */
#include "PATSizerFlags.h"

int PATEffectiveSizerFlags(const wxSizer& sizer, int flags)
{
    // wxALIGN_LEFT and wxALIGN_TOP are 0: only these bits can be dropped.
    constexpr int kHorizontal = wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL;
    constexpr int kVertical = wxALIGN_BOTTOM | wxALIGN_CENTER_VERTICAL;
    // A wxStaticBoxSizer derives from wxBoxSizer and takes this branch too; for a grid sizer the
    // cast gives null.
    const wxBoxSizer* box = dynamic_cast<const wxBoxSizer*>(&sizer);
    if (box) {
        const bool vertical = box->GetOrientation() == wxVERTICAL;
        flags &= ~(vertical ? kVertical : kHorizontal);
        // In a vertical box wxEXPAND | wxALIGN_CENTER thus ends as plain wxEXPAND.
        if (flags & wxEXPAND)
            flags &= ~(vertical ? kHorizontal : kVertical);
    } else if (flags & wxEXPAND) {
        flags &= ~(kHorizontal | kVertical);
    }
    return flags;
}

wxSizerItem* PATAddSpacer(wxSizer* sizer, int width, int height, int proportion, int flags,
                          int border)
{
    return sizer->Add(width, height, proportion, PATEffectiveSizerFlags(*sizer, flags), border);
}
