/*
 * Finds the active layout of a drawing by name, opens it for reading just long enough to take its
 * plot rotation, and answers 0 as soon as a step fails.
 */
#include "tqntplotrotation.h"

#include <string>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdblayoutmanager.h"
#include "zrx/db/zdbopen.h"

int tqntPlotRotation(ZcDbDatabase* db) {
    // The fallback can itself give null, hence the second test of `db`.
    if (!db && zcdbHostApplicationServices()) db = zcdbHostApplicationServices()->workingDatabase();
    if (!db || db->tilemode()) return 0;
    ZcDbLayoutManager* manager = zcdbLayoutManager();
    std::wstring name;
    if (!manager || manager->getActiveLayoutName(name, false, db) != Zcad::eOk) return 0;
    ZcDbLayout* layout = nullptr;
    if (zcdbOpenObject(layout, manager->findLayoutNamed(name.c_str(), db), ZcDb::kForRead) !=
        Zcad::eOk)
        return 0;
    const int rotation = layout->plotRotation();
    layout->close();
    return rotation;
}
