// The parts of a profile element's listing that every kind prints the same
// way: its points in the profile and in the drawing.
#include <string>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "wincore/format.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

// Builds a printf format, not a number: a precision of 2 gives "%.2f". Without a working database
// four decimals are used.
std::wstring TqDbProfileEntity::listNumberFormat() {
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    return wc::format(L"%%.%df", db ? static_cast<int>(db->luprec()) : 4);
}

// Each label must hold exactly two %s places, since it is used once for the profile texts and once
// for the drawing coordinates.
void TqDbProfileEntity::listCoordinates(const wchar_t* const labels[], const ZcGePoint2d points[],
                                        int count) const {
    assertReadEnabled();
    zcutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ОКНЕ ПРОФИЛЯ :");
    TqDbAlignment* alignment = this->alignment();
    for (int i = 0; i < count; ++i) {
        const CString station = tqdbStationToString(points[i].x, alignment, 1, nullptr);
        const CString elevation = tqagElevationToString(points[i].y, 1);
        zcutPrintf(labels[i], static_cast<const wchar_t*>(station),
                   static_cast<const wchar_t*>(elevation));
    }
    // The alignment comes back open, or null, and has to be closed here once the station texts are
    // made.
    if (alignment) alignment->close();
    ZcDbObjectPointer<TqDbProfileView> view(ownerView(), ZcDb::kForRead);
    // Without the view the profile coordinates stay printed and the drawing section is left out.
    if (view.openStatus() != Zcad::eOk) return;
    const std::wstring number = listNumberFormat();
    zcutPrintf(L"%s", L"\n\n        КООРДИНАТЫ В ЧЕРТЕЖЕ :");
    for (int i = 0; i < count; ++i) {
        const ZcGePoint3d p = view->transToAcad(points[i], false);
        // Formatted in two passes: the first puts the number format into both places of the label,
        // the second fills in the coordinates.
        zcutPrintf(wc::format(labels[i], number.c_str(), number.c_str()).c_str(), p.x, p.y);
    }
}
