#pragma once
// The base module's exported functions: the product's identity and registry
// key, the module's instance, strings and folder, the help, the modal state
// of registered frame windows, the drawing's record of its last modifying
// operation, and a few small services.
#include <initializer_list>

#include "afx/ccombobox.h"
#include "afx/ccontrolbar.h"
#include "afx/cframewnd.h"
#include "afx/cpoint.h"
#include "wincore/cstring.h"
#include "wincore/format.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgetol.h"
#include "zrx/rx/zrxobject.h"

CString tqbsGetManufacturerName();
CString tqbsGetProductName();
CString tqbsGetProductNameShort();
// "Software\<maker>\<short product name>\<version>\", below HKEY_CURRENT_USER.
CString tqbsRegistryProductKey();
int tqbsPlatformVersion();
HICON tqbsGetProductIcon();
HINSTANCE tqbsGetInstance();
// Drive and folder of the base module's file, with the closing separator.
CString tqbsGetAppPath();
// Empty when the id is missing.
CString tqbsLoadString(int id);
CString tqbsFormatStringV(int id, const wc::FormatArg* args, std::size_t count);
// The string resource used as a printf-style format over the arguments.
template <class... A>
CString tqbsFormatString(int id, const A&... a) {
    if constexpr (sizeof...(A) == 0) {
        return tqbsFormatStringV(id, nullptr, 0);
    } else {
        const wc::FormatArg args[] = {tqFormatArg(a)...};
        return tqbsFormatStringV(id, args, sizeof...(A));
    }
}
CString tqbsGetLinetypesFileName();
CString tqbsGetHatchesFileName();
// The product folder of the outside product module; empty when it cannot be had.
CString tqbsGetDefaultPathHatchPattern();
// Starts the help viewer at the topic; the last two arguments are not used.
void tqbsHelp(HWND owner, const wchar_t* topic, int reserved1 = 0, int reserved2 = 0);

// Widens the drop-down list to its widest item.
void tqbsSetMaxDroppedWidth(CComboBox* combo);
void tqbsShowPaletteSet(CControlBar* bar, BOOL show, BOOL delay);
void tqbsFloatPaletteSet(CControlBar* bar, CPoint point, DWORD style);
BOOL tqbsRedrawDwgWindow();
// True while a drawing preview viewer paints (custom objects may draw
// differently into a preview).
bool tqbsIsDrawPreview();
bool tqbsIsUserAdmin();

// The drawing's record of its last modifying operation ("VELMORA"/"Command").
void tqbsSetCurrentCommand(CString& name);
// Reads the record into name (unchanged without one) and classifies the
// command running in the current document: -1 while undoing, 1 while
// redoing, else 0; 0 also without the record.
int tqbsGetCurrentCommand(CString& name);
void tqbsEmptyException();

void tqbsRegisterFrameWnd(CFrameWnd* frame);
void tqbsUnregisterFrameWnd(CFrameWnd* frame);
// A nestable scope: the registered frames are disabled when the outermost
// scope opens and enabled again when it closes.
void tqbsBeginModalState();
void tqbsEndModalState();

ZcRxClass* tqbsGetClass(ZcDbObjectId& id);
bool isEqual(double a, double b, const ZcGeTol& tol);

// No NaN and no infinity among the numbers: what a reader or setter checks
// before it takes a record's values. A point counts all its coordinates, z
// too; a point array its points' x and y.
bool tqbsAllFinite(std::initializer_list<double> values);
bool tqbsAllFinite(const ZcGePoint2d& point);
bool tqbsAllFinite(const ZcGePoint3d& point);
bool tqbsAllFinite(const ZcGePoint2dArray& points);
