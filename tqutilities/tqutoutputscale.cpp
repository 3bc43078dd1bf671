/*
 * Converts text heights between dialog and drawing with a factor from a callback kept in the
 * shared application object, which also holds the active project. Without that object the setters
 * do nothing, the factor is 1.0, the flag 0 and the GUID zero.
 */
#include "tqutilities/tqutoutputscale.h"

void tqutSetGetOutputScaleFunc(TqUtGetOutputScaleFunc func) {
    if (TqUtUtilitiesApp* app = tqutApplication()) app->m_pGetOutputScaleFunc = func;
}

int tqutGetTxtHeightType() {
    return 1;
}

double tqutGetTxtHeightKoef(ZcDbDatabase* pDb) {
    TqUtUtilitiesApp* app = tqutApplication();
    if (!app || !app->m_pGetOutputScaleFunc) return 1.0;
    return app->m_pGetOutputScaleFunc(pDb);
}

double tqutCalculateTxtHeightToDrw(double dHeight, ZcDbDatabase* pDb) {
    return dHeight * tqutGetTxtHeightKoef(pDb);
}

double tqutCalculateTxtHeightToDlg(double dHeight, ZcDbDatabase* pDb) {
    // Undoes tqutCalculateTxtHeightToDrw: with a factor of 50, 2.5 becomes 125 there and 125 / 50
    // gives 2.5 here.
    return dHeight / tqutGetTxtHeightKoef(pDb);
}

void tqutSetProjectData(int nActive, const GUID& guidProject) {
    if (TqUtUtilitiesApp* app = tqutApplication()) {
        app->m_nProjectActive = nActive;
        app->m_guidProject = guidProject;
    }
}

int tqutGetProjectData(int& nActive, GUID& guidProject) {
    TqUtUtilitiesApp* app = tqutApplication();
    nActive = app ? app->m_nProjectActive : 0;
    guidProject = app ? app->m_guidProject : GUID{};
    return nActive;
}
