#pragma once
// The drawing's output scale as the objects module reports it, the text
// heights scaled by it, and the active project set from outside.
#include "tqutilities/tqututilitiesapp.h"

// Replaces the stored callback (null removes it).
void tqutSetGetOutputScaleFunc(TqUtGetOutputScaleFunc func);
// Always 1.
int tqutGetTxtHeightType();
// The callback's answer for the drawing; 1.0 without a callback. The
// callback must not answer 0: the height shown in a dialog would be infinite.
double tqutGetTxtHeightKoef(ZcDbDatabase* pDb);
// The height in the drawing: height × the factor.
double tqutCalculateTxtHeightToDrw(double dHeight, ZcDbDatabase* pDb);
// The height shown in a dialog: height ÷ the factor.
double tqutCalculateTxtHeightToDlg(double dHeight, ZcDbDatabase* pDb);

void tqutSetProjectData(int nActive, const GUID& guidProject);
// The flag; both outputs filled.
int tqutGetProjectData(int& nActive, GUID& guidProject);
