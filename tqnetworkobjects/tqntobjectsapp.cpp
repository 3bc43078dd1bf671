/*
 * Ties the network module to the host's load and unload messages. Application start makes one
 * database reactor and registers the casing placement converter; each drawing load attaches that
 * same reactor to the drawing's database, and unloading undoes these steps. The runtime classes
 * sit in one shared table that serves registration, unregistration and the queries by index. The
 * converter translates between a label's element parameter and a plan point on a casing.
 */
#include "tqnetworkobjects/tqntobjectsapp.h"

#include <cstdlib>

#include "tqbase/tqbsclasstable.h"
#include "tqbase/tqbsdatabasereactors.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbextensionline.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnettrench.h"
#include "tqnetworkobjects/tqdbnettrenchtablestyle.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnetworklabelset.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsettingsnetwork.h"
#include "tqnetworkobjects/tqdbtabledatanetworkentity.h"
#include "tqnetworkobjects/tqdbtabledatanetworkwell.h"
#include "tqnetworkobjects/tqntdatabasereactor.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"

namespace {

// The module's runtime classes in registration order; the extension line,
// the trench table style and the table data take their places
// in it as they come.
const TqBsClassTable& networkClasses() {
    // The table is built on the first call and shared afterwards, so registration and the index
    // queries see the same order.
    static const TqBsClassTable table =
        TqBsClassTable::of<TqDbNet, TqDbExtensionLine, TqDbNetTrench, TqDbNetTrenchTableStyle,
                           TqDbTableDataNetworkEntity, TqDbTableDataNetworkWell, TqDbNetworkStyle,
                           TqDbNetworkLabel, TqDbNetworkLabelSet, TqDbSettingsNetwork>(
            TqNt::kServiceName);
    return table;
}

}  // namespace

TqNtObjectsApp::TqNtObjectsApp() = default;

TqNtObjectsApp::~TqNtObjectsApp() {
    // After OnkUnloadAppMsg the pointer is already null and the delete does nothing; this covers
    // an application destroyed without that message.
    delete m_databaseReactor;
    m_databaseReactor = nullptr;
}

const ZCHAR* TqNtObjectsApp::GetModuleName() {
    return TqNt::kModuleName;
}

CStringArray* TqNtObjectsApp::GetModuleDependencies() {
    static CStringArray dependencies;
    // The array is static and outlives the call, so it is emptied first; otherwise each call would
    // add the name once more. The caller must not delete it.
    dependencies.RemoveAll();
    dependencies.Add(L"TqStyles");
    return &dependencies;
}

ZcRx::AppRetCode TqNtObjectsApp::OnkInitAppMsg() {
    // The test keeps a repeated message from replacing a reactor that drawings may still point to.
    if (!m_databaseReactor) m_databaseReactor = new TqNtDatabaseReactor();
    TqStPlacement::appendPlacementConvertLocationFunc(TqSt::kPlacementNetworkCase,
                                                      &tqntPlacementConvertNetworkCase);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqNtObjectsApp::OnkUnloadAppMsg() {
    // The type and function must be the same pair that OnkInitAppMsg appended.
    TqStPlacement::removePlacementConvertLocationFunc(TqSt::kPlacementNetworkCase,
                                                      &tqntPlacementConvertNetworkCase);
    // The reactor comes off the open drawings before it is deleted; in the other order their
    // databases would hold a pointer to freed memory.
    tqbsRemoveReactorFromOpenDrawings(m_databaseReactor);
    delete m_databaseReactor;
    m_databaseReactor = nullptr;
    // The well table's row function belongs to a module that may go first.
    TqDbTableDataNetworkWell::feature_get_ItemInfo = nullptr;
    // An empty array that grows by 8 replaces the static rows, so the old items are released while
    // the module is still loaded.
    TqDbTableDataNetworkWell::feature_table_data =
        ZcArray<TqDbTableDataNetworkWell::TableItem>(0, 8);
    TqDbTableDataNetworkEntity::feature_table_data = {};
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqNtObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* database = document ? document->database() : nullptr;
    if (!database) return ZcRx::kRetOK;
    // The style tree is built before the reactor is attached, so on a first load the reactor gets
    // no notices about the module's own new nodes. A drawing that fails the check skips the tree
    // but still gets the reactor.
    if (tqstIsDrawingValid(document)) m_styleManager.createDatabase(database);
    if (m_databaseReactor) database->addReactor(m_databaseReactor);
    return ZcRx::kRetOK;
}

ZcRx::AppRetCode TqNtObjectsApp::OnkUnloadDwgMsg() {
    // The drawing being unloaded is taken to be the current document; with no document or database
    // there is nothing to detach.
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    if (m_databaseReactor && document && document->database())
        document->database()->removeReactor(m_databaseReactor);
    return ZcRx::kRetOK;
}

void TqNtObjectsApp::RegisterDatabaseObjects() {
    networkClasses().registerClasses();
}

// The ten names repeat the classes of networkClasses by hand, so a change to one list has to be
// made in the other.
void TqNtObjectsApp::UnregisterDatabaseObjects() {
    // In registration order.
    networkClasses().unregisterClasses(
        {L"TqDbNet", L"TqDbExtensionLine", L"TqDbNetTrench", L"TqDbNetTrenchTableStyle",
         L"TqDbTableDataNetworkEntity", L"TqDbTableDataNetworkWell", L"TqDbNetworkStyle",
         L"TqDbNetworkLabel", L"TqDbNetworkLabelSet", L"TqDbSettingsNetwork"});
}

TqStValue* TqNtObjectsApp::settingsValue(int code) {
    // The position in the array is the code, so the order is fixed: code 5 gives the elevation
    // formatter, 12 the paper one, and 13 is out of range and gives null. The pointers lead to
    // members and are valid only while the application object lives.
    TqStValue* const values[] = {
        &m_valueInteger,   &m_valueString,  &m_valueDouble,    &m_valueDistance, &m_valueCoordinate,
        &m_valueElevation, &m_valueAngle,   &m_valueDirection, &m_valueArea,     &m_valueVolume,
        &m_valueGrade,     &m_valueStation, &m_valuePaper};
    return code >= 0 && code < static_cast<int>(std::size(values)) ? values[code] : nullptr;
}

int tqntRegisteredClassCount() {
    return networkClasses().count();
}

const wchar_t* tqntRegisteredClassName(int index) {
    return networkClasses().name(index);
}

bool tqntPlacementConvertNetworkCase(ZcDbEntity* entity, TqStPlacement& placement,
                                     ZcGePoint2d& point, int toPoint) {
    const TqDbNet* net = TqDbNet::cast(entity);
    if (!net || placement.placementType() != TqSt::kPlacementNetworkCase) return false;
    const int index = placement.elementIndex();
    // The sign carries the side and the absolute value the casing id: -7 means casing 7 on side 1,
    // and 7 the same casing on side 2. Id 0 could only ever name side 2.
    const TqDbCase* casing = net->findCase(std::abs(index));
    if (!casing) return false;
    // A negative index names side 1, the chord from corner 1 to corner 2.
    const bool side1 = index < 0;
    if (toPoint) {
        // The casing gives a 3D point; its elevation is dropped because the label is placed in
        // plan.
        const ZcGePoint3d at = casing->pointAtParam(placement.elementParam(), side1);
        point = ZcGePoint2d(at.x, at.y);
    } else {
        // In this direction only the placement changes; the caller's point stays as it was.
        placement.setElementParam(casing->paramAtPoint(point, side1));
    }
    return true;
}
