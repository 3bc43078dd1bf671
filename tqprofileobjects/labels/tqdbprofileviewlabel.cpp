/*
 * Holds a label placed in a profile view as a database entity of its own, draws it and files it.
 * Drawing works through the static layout_data: initLabelDraw records the view and the label
 * there, the layout_ callbacks that pvlConnect registers with the style's feature data read it to
 * answer values, locations and direction, and endLabelDraw clears it. That state is shared by the
 * whole class, so it serves one label at a time, and while it is empty the callbacks answer 0. The
 * type byte, 81 or 82, decides whether the label is treated as a single point or as a segment.
 */
#include "tqprofileobjects/tqdbprofileviewlabel.h"

#include "../internal/tqpfviewlabelfeatures.h"

#include <cmath>
#include <string>

#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfobjectsapp.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofileviewlabelset.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileViewLabel, L"TqDbLabel", 0, L"TQDBPROFILEVIEWLABEL",
                     {TqPf::kModuleName, L"Класс подписи окна профиля", TqPf::kFillerTabs,
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbProfileViewLabel::LayoutData TqDbProfileViewLabel::layout_data;

namespace {

ZcDbDatabase* pvlWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

bool pvlIsStationElevation(int type) {
    return tqpf::isViewLabelStationElevation(type);
}

bool pvlIsGrade(int type) {
    return tqpf::isViewLabelGrade(type);
}

// Fills the feature data of a style of the kind: the callbacks, the values,
// the locations and the kind's expressions.
void pvlConnect(TqStFeatureData& data, int kind) {
    // Starting from empty data keeps a second connection of the same style from adding its entries
    // twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqDbProfileViewLabel::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqDbProfileViewLabel::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqDbProfileViewLabel::layout_FeatureGetDirection);
    tqpf::appendViewLabelValues(data, kind);
    // The numbers are those layout_FeatureGetLocation switches on. A location added here needs a
    // case there, or the callback answers 1 with the point left untouched.
    if (pvlIsStationElevation(kind)) {
        data.locationAppend(L"Точка вставки", 90, true);
    } else {
        data.locationAppend(L"Начальная точка", 92, false);
        data.locationAppend(L"Середина отрезка", 93, false);
        data.locationAppend(L"Конечная точка", 94, false);
        data.locationAppend(L"Точка привязки", 95, true);
    }
    // The expressions are looked up in the working drawing, not in the label's own; without host
    // services the database passed is null.
    data.expressionStorageAttach(
        TqPfStyleManager::styleExpressionStorage(kind, pvlWorkingDatabase()));
}

}  // namespace

TqDbProfileViewLabel::TqDbProfileViewLabel() = default;

TqDbProfileViewLabel::TqDbProfileViewLabel(const ZcDbObjectId& style,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcGePoint2d& point, const ZcDbObjectId& view)
    : TqDbLabel(style, markerStyle, view), m_type(TqPf::kStyleViewLabelStationElevation) {
    // The placement has to suit m_type: for this type the drawing and the grips read station and
    // elevation, for a grade label the start and end points.
    placement().initStationElevation(point.x, point.y);
}

TqDbProfileViewLabel::TqDbProfileViewLabel(const ZcDbObjectId& style, const ZcGePoint2d& start,
                                           const ZcGePoint2d& end, const ZcDbObjectId& view)
    : TqDbLabel(style, view), m_type(TqPf::kStyleViewLabelDepth) {
    placement().initGradeSE(start, end, 0.5);
}

// Starts from a default label and assigns, so operator= is the one place where a new member has to
// be added for copying.
TqDbProfileViewLabel::TqDbProfileViewLabel(const TqDbProfileViewLabel& other)
    : TqDbProfileViewLabel() {
    *this = other;
}

TqDbProfileViewLabel& TqDbProfileViewLabel::operator=(const TqDbProfileViewLabel& other) {
    if (this == &other) return *this;
    TqDbLabel::operator=(other);
    m_type = other.m_type;
    m_name = other.m_name;
    m_description = other.m_description;
    m_profile1 = other.m_profile1;
    m_profile2 = other.m_profile2;
    return *this;
}

TqDbProfileViewLabel::~TqDbProfileViewLabel() = default;

TqPf::StyleType TqDbProfileViewLabel::type() const {
    assertReadEnabled();
    return static_cast<TqPf::StyleType>(m_type);
}

CString TqDbProfileViewLabel::name() const {
    assertReadEnabled();
    return m_name;
}

void TqDbProfileViewLabel::setName(const CString& name) {
    assertWriteEnabled();
    if (m_name != name) m_name = name;
}

CString TqDbProfileViewLabel::description() const {
    assertReadEnabled();
    return m_description;
}

void TqDbProfileViewLabel::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

namespace {

// Answers the id only when it is null already or its object opens for reading as a
// TqDbStyleEntity, so an erased profile reads as null. The members keep the stored id and
// dwgOutFields writes that one, so the reference works again once the profile is unerased.
ZcDbObjectId pvlStyledOrNull(const ZcDbObjectId& id) {
    if (id.isNull()) return id;
    TqDbStyleEntity* entity = nullptr;
    if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    entity->close();
    return id;
}

}  // namespace

ZcDbObjectId TqDbProfileViewLabel::profile1() const {
    assertReadEnabled();
    return pvlStyledOrNull(m_profile1);
}

void TqDbProfileViewLabel::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1 = id;
}

ZcDbObjectId TqDbProfileViewLabel::profile2() const {
    assertReadEnabled();
    return pvlStyledOrNull(m_profile2);
}

void TqDbProfileViewLabel::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2 = id;
}

void TqDbProfileViewLabel::swap() {
    assertWriteEnabled();
    // Copied first, since the next line overwrites the start point. The grips call this method
    // when a drag has carried one end past the other, so that the start keeps the lower station.
    const ZcGePoint2d start = placement().startPoint();
    placement().setStartPoint(placement().endPoint());
    placement().setEndPoint(start);
}

CString TqDbProfileViewLabel::labelTypeString() const {
    if (pvlIsStationElevation(m_type)) return L"Подпись окна профиля - пикет-отметка";
    if (pvlIsGrade(m_type)) return L"Подпись окна профиля - уклон";
    return TqDbLabel::labelTypeString();
}

CString TqDbProfileViewLabel::labeledObjectString() const {
    return L"Окно профиля";
}

ZcGePoint3d TqDbProfileViewLabel::markerPosition() const {
    if (!pvlIsStationElevation(m_type)) return TqDbLabel::markerPosition();
    // The conversion uses the view that initLabelDraw recorded, not the labelled object's id, so
    // the position depends on the drawing pass.
    const ZcGePoint2d at =
        placement().locationFromPlacement(static_cast<ZcDbEntity*>(layout_data.view));
    return ZcGePoint3d(at.x, at.y, 0.0);
}

Zcad::ErrorStatus TqDbProfileViewLabel::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {56069E96-02BE-4F50-B988-B622B4FE6190}
    *classId = CLSID{0x56069E96, 0x02BE, 0x4F50, {0xB9, 0x88, 0xB6, 0x22, 0xB4, 0xFE, 0x61, 0x90}};
    return Zcad::eOk;
}

// ---- Drawing

void TqDbProfileViewLabel::connectToLabelStyleDataStationElevation(TqStFeatureData& data) {
    pvlConnect(data, TqPf::kStyleViewLabelStationElevation);
}

void TqDbProfileViewLabel::connectToLabelDataStyleDepth(TqStFeatureData& data) {
    pvlConnect(data, TqPf::kStyleViewLabelDepth);
}

// A type other than 81 and 82 leaves the style's feature data as it was, with none of this class's
// callbacks connected.
void TqDbProfileViewLabel::connectToLabelStyle(TqDbLabelStyle* style) {
    if (!style) return;
    if (pvlIsStationElevation(m_type))
        connectToLabelStyleDataStationElevation(style->featureData());
    else if (pvlIsGrade(m_type))
        connectToLabelDataStyleDepth(style->featureData());
}

void TqDbProfileViewLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) {
    // Cleared before the returns below, so that a label that is clipped away, or is not in a
    // profile view, cannot answer with the data of the one drawn before it.
    layout_data = LayoutData();
    TqDbProfileView* view = TqDbProfileView::cast(labelled);
    if (!view) return;
    bool inside = true;
    // With clipping on, a grade label needs both ends inside: a segment from station 100 to 200 in
    // a view that ends at 150 gets no values at all, rather than being cut at 150. With clipping
    // off the position does not matter.
    if (view->clipLabels()) {
        const TqStPlacement& where = placement();
        if (pvlIsStationElevation(m_type))
            inside = view->containsStEl(ZcGePoint2d(where.station(), where.elevation()));
        else if (pvlIsGrade(m_type))
            inside = view->containsStEl(where.startPoint()) && view->containsStEl(where.endPoint());
    }
    // A label outside a view that clips its labels gets nothing to show.
    if (!inside) return;
    layout_data.view = view;
    layout_data.label = this;
}

void TqDbProfileViewLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    layout_data = LayoutData();
}

int TqDbProfileViewLabel::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue* format) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    const TqStPlacement& where = c.label->placement();
    // All points are filled in whatever the type, which goes along to say how they are to be read.
    // The profiles come through the accessors, so one that no longer opens arrives as null.
    // heldAlignment keeps its default of false, so stations go through the view's alignment.
    tqpf::ViewLabelPoints points;
    points.type = c.label->m_type;
    points.point = ZcGePoint2d(where.station(), where.elevation());
    points.start = where.startPoint();
    points.end = where.endPoint();
    points.profile1 = c.label->profile1();
    points.profile2 = c.label->profile2();
    return tqpf::viewLabelValue(points, c.view, name, value, format);
}

int TqDbProfileViewLabel::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    const TqStPlacement& where = c.label->placement();
    auto* view = static_cast<ZcDbEntity*>(c.view);
    switch (number) {
        // The insertion point of a station-elevation label and the anchor of a grade label come
        // from the same placement call.
        case 90:
        case 95:
            point = where.locationFromPlacement(view);
            break;
        case 92:
            point = where.startLocationFromPlacement(view);
            break;
        // The mean of the two drawn ends, independent of the anchor that 95 answers: ends at (10,
        // 20) and (30, 40) give (20, 30).
        case 93: {
            const ZcGePoint2d a = where.startLocationFromPlacement(view);
            const ZcGePoint2d b = where.endLocationFromPlacement(view);
            point = ZcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
            break;
        }
        case 94:
            point = where.endLocationFromPlacement(view);
            break;
        default:
            break;
    }
    return 1;
}

int TqDbProfileViewLabel::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    if (pvlIsStationElevation(c.label->m_type)) {
        // A single point has no direction of its own, so the label lies along the drawing's X
        // axis.
        direction = ZcGeVector2d::kXAxis;
        return 1;
    }
    if (!pvlIsGrade(c.label->m_type)) return 0;
    const TqStPlacement& where = c.label->placement();
    auto* view = static_cast<ZcDbEntity*>(c.view);
    // Taken between drawn points, so it follows the segment as the view shows it, not the bare
    // ratio of elevation to station. The vector is not normalised: ends at (0, 0) and (100, 5)
    // give (100, 5), and ends that coincide give a zero vector.
    direction = where.endLocationFromPlacement(view) - where.startLocationFromPlacement(view);
    return 1;
}

// ---- Erase and filing

Zcad::ErrorStatus TqDbProfileViewLabel::subErase(bool erasing) {
    // During undo neither the base erase nor the view's label set is touched from here.
    if (isUndoing()) return Zcad::eOk;
    // Tested before anything changes: a label of a locked view stays whole.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    // The base goes first, so that a refusal there leaves the view's label set unchanged.
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    if (isEraseByOwner()) return Zcad::eOk;
    TqDbProfileView* view = nullptr;
    // The label itself has already changed by now, so a view that does not open for writing leaves
    // its set as it is and the answer is still eOk.
    if (zcdbOpenObject(view, labeledObject(), ZcDb::kForWrite) != Zcad::eOk) return Zcad::eOk;
    if (erasing)
        view->labelSet()->remove(objectId());
    else
        view->labelSet()->append(objectId());
    view->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The order from here on is the one dwgInFields reads: version, type, name, description, first
    // and second profile. A change to it needs a new version number. The results of the single
    // writes are not tested; the filer's status at the end answers for them.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_type);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    // Soft pointers, so the label neither owns the profiles nor keeps them from being purged.
    filer->writeSoftPointerId(m_profile1);
    filer->writeSoftPointerId(m_profile2);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Tests the literal 1, not kCurrentVersionNumber: if the constant is raised, this test must be
    // extended too, or newly written labels come back without the fields below.
    if (version != 1) return filer->filerStatus();
    filer->readUInt8(&m_type);
    std::wstring text;
    // A string that fails to read leaves the member as it was. The buffer is emptied before the
    // next read, so that the name cannot turn up in the description.
    if (filer->readString(text) == Zcad::eOk) m_name = CString(text.c_str());
    text.clear();
    if (filer->readString(text) == Zcad::eOk) m_description = CString(text.c_str());
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_profile1 = id;
    filer->readSoftPointerId(&id);
    m_profile2 = id;
    return filer->filerStatus();
}
