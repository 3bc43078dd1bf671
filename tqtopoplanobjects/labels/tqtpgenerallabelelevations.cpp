/*
 * Files the elevations as a bare run of values with no version or count, so read must take them in
 * exactly the order write puts them.
 */
#include "tqtopoplanobjects/tqtpgenerallabelelevations.h"

#include <string>

#include "zrx/db/zdbdwgfiler.h"

void TqTpGeneralLabelElevations::write(ZcDbDwgFiler* filer) const {
    filer->writeDouble(red);
    filer->writeDouble(black);
    filer->writeString(surfaceRed.GetString());
    filer->writeString(surfaceBlack.GetString());
    filer->writeBool(autoUpdateRed);
    filer->writeBool(autoUpdateBlack);
}

void TqTpGeneralLabelElevations::read(ZcDbDwgFiler* filer) {
    filer->readDouble(&red);
    filer->readDouble(&black);
    // One buffer serves both names, so each is copied out before the next readString.
    std::wstring text;
    filer->readString(text);
    surfaceRed = text.c_str();
    filer->readString(text);
    surfaceBlack = text.c_str();
    filer->readBool(&autoUpdateRed);
    filer->readBool(&autoUpdateBlack);
}
