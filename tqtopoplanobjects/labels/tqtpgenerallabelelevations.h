#pragma once
// The design (red) and existing (black) elevations of a labelled point with
// the surfaces they came from and whether they follow them, kept and filed
// in this order by the general object label and the general note alike.
// They are stored as the command layer sets them; nothing computes them.
#include "wincore/cstring.h"

class ZcDbDwgFiler;

struct TqTpGeneralLabelElevations {
    double red = 0.0;
    double black = 0.0;
    CString surfaceRed;
    CString surfaceBlack;
    bool autoUpdateRed = true;
    bool autoUpdateBlack = true;

    void write(ZcDbDwgFiler* filer) const;
    void read(ZcDbDwgFiler* filer);
};
