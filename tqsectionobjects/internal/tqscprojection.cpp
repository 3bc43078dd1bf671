/*
 * Finds where an object projected onto a sample line stands and how high, and lists the values and
 * anchors its label can show. Elevation can come from the object itself, from a pipe network, from
 * a named cross section or from a relief surface; the last three start from an offset along the
 * line. Each lookup answers through its reference arguments and returns whether it applied. On
 * false those arguments keep what the caller put in them, so an earlier elevation survives a
 * failed lookup.
 */
#include "tqscprojection.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqobjects/tqdbpoint.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqsc {

bool projectionPointOf(const ZcDbEntity* entity, ZcGePoint3d& position, double& elevation) {
    if (!entity) return false;
    if (const ZcDbPoint* point = ZcDbPoint::cast(entity)) {
        position = point->position();
        elevation = position.z;
        return true;
    }
    // A repeated block stands where its first copy does.
    if (const ZcDbBlockReference* block = ZcDbBlockReference::cast(entity)) {
        position = block->position();
        elevation = position.z;
        return true;
    }
    if (const TqDbPoint* geoPoint = TqDbPoint::cast(entity)) {
        position = geoPoint->GetMarkerPosition();
        // Read apart from the marker position, so it need not equal position.z as it does for the
        // two kinds above.
        elevation = geoPoint->GetDescElevation();
        return true;
    }
    return false;
}

bool projectionNetworkElevation(const ZcDbEntity* entity, const TqDbSampleLine* line, double offset,
                                TqSt::ProjectionElevationType type, double& elevation) {
    // The class must match exactly, so objects of derived classes are refused too; the static_cast
    // below relies on this test.
    if (!entity || !line || !TqDbNet::desc() || entity->isA() != TqDbNet::desc()) return false;
    if (type != TqSt::kProjectionElevationPipeHalf && type != TqSt::kProjectionElevationPipeFull &&
        type != TqSt::kProjectionElevationPipe)
        return false;
    const auto* network = static_cast<const TqDbNet*>(entity);
    const ZcGePoint2d plan = line->pointLocation(offset);
    double z = elevation;
    if (network->getZInPoint(plan, z)) elevation = z;
    // True does not promise a usable elevation: kProjectionNoValue passed in comes back unchanged
    // when the network gives none, so the caller has to test for it.
    if (type == TqSt::kProjectionElevationPipe || elevation == kProjectionNoValue) return true;
    double parameter = 0.0;
    if (network->getParamAtPoint(ZcGePoint3d(plan.x, plan.y, 0.0), parameter) != Zcad::eOk)
        return true;
    // The whole part of the parameter picks the span: 2.7 asks for segment 2.
    const TqDbSegmentInfo* span = network->segmentInfo(static_cast<int>(parameter));
    if (!span) return true;
    const double diameter = span->pipeDiam();
    if (diameter == kProjectionNoValue) return true;
    // With a network elevation of 100.0 and a diameter of 0.5, the full type gives 100.5 and the
    // half type 100.25.
    elevation += type == TqSt::kProjectionElevationPipeFull ? diameter : diameter / 2.0;
    return true;
}

bool projectionSectionElevation(const TqDbSampleLine* line, const CString& name, double offset,
                                double& elevation) {
    if (!line) return false;
    // The class by its registered name, as the other modules' sections are
    // told apart from it.
    ZcRxClass* sectionClass = zcrxFindZcRxClass(L"TqDbCrossSection");
    if (!sectionClass) return false;
    ZcDbObjectPointer<ZcDbEntity> section(line->sectionAtName(name), ZcDb::kForRead);
    // Derived section classes pass here, unlike in the network lookup. The open status is tested
    // first because the pointer holds no object after a failed open.
    if (section.openStatus() != Zcad::eOk || !section->isKindOf(sectionClass)) return false;
    const double value =
        static_cast<const TqDbCrossSection*>(section.object())->elevationAt(offset);
    if (value == kProjectionNoValue) return false;
    elevation = value;
    return true;
}

bool projectionSurfaceElevation(const TqDbSampleLine* line, const CString& name, double offset,
                                double& elevation) {
    const TqScObjectsApp* app = tqscGetApplication();
    if (!line || !app || !app->reliefSurfaceElevationFunc) return false;
    // The callback writes to a local, so whatever it leaves there on failure never reaches the
    // caller.
    double value = 0.0;
    if (!app->reliefSurfaceElevationFunc(name, line->pointLocation(offset), value)) return false;
    elevation = value;
    return true;
}

void projectionFeatureData(TqStFeatureData& featureData) {
    const struct {
        int type;
        const wchar_t* name;
    } values[] = {
        {3, L"Смещение"},
        {5, L"Отметка"},
        {1, TqSc::kFeatureViewProjectionName},
        {1, L"Описание проекции"},
        {1, TqSc::kFeatureProjectedObjectType},
        {1, L"Семантика - Материал"},
        {3, L"Семантика - Диаметр"},
        {0, L"Семантика - Количество"},
        {1, L"Семантика - Примечание"},
        {1, L"Название слоя"},
    };
    // Values are appended in table order, so moving a row changes the order in which they are
    // added.
    for (const auto& value : values)
        featureData.valueAppend(tqstDefaultValue(value.type, value.name), 1, 0, 0);
    featureData.locationAppend(L"Точка вставки", kProjectionInsertion, false);
    featureData.locationAppend(L"Верх окна сечения", kProjectionViewTop, false);
    featureData.locationAppend(L"Низ окна сечения", kProjectionViewBottom, false);
}

}  // namespace tqsc
