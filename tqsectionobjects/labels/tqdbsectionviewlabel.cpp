/*
 * Implements a label of a section view, placed either at one offset-elevation point or on a
 * segment between two. The points live in the base label's placement; this class adds a type byte
 * and two section names, filed after the base's fields. Drawing goes through the static
 * layout_data: initLabelDraw sets the view and label, the static callbacks installed in the
 * style's feature data answer from them, and endLabelDraw clears them. That context is shared by
 * the whole class, so it serves one label at a time. Erasing and unerasing also keep the view's
 * label set in step.
 */
#include "tqsectionobjects/tqdbsectionviewlabel.h"

#include "../internal/tqscviewlabelfeatures.h"

#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionViewLabel, L"TqDbLabel", 0, L"TQDBSECTIONVIEWLABEL",
                     {TqSc::kModuleName, L"Класс подписи окна сечения", TqSc::kFillerTabs,
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbSectionViewLabel::LayoutData TqDbSectionViewLabel::layout_data;

namespace {

// Null when there are no host services or no working database, so callers must test the result.
ZcDbDatabase* svlWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// Fills the feature data of a style of the kind: the callbacks, the values,
// the locations and the kind's expressions.
void svlConnect(TqStFeatureData& data, int kind) {
    // Starts from empty data, so that connecting the same style again does not list its values and
    // locations twice.
    data.removeAll();
    data.setFeatureGetLocationFunc(&TqDbSectionViewLabel::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqDbSectionViewLabel::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqDbSectionViewLabel::layout_FeatureGetDirection);
    tqsc::appendViewLabelValues(data, kind);
    tqsc::appendViewLabelLocations(data, kind, true);
    // Expressions come from the working database, which need not be the label's own. Without a
    // database or the application the data still has its callbacks, values and locations, only no
    // expressions are attached.
    ZcDbDatabase* db = svlWorkingDatabase();
    TqScObjectsApp* app = tqscGetApplication();
    if (db && app)
        data.expressionStorageAttach(app->styleManager()->styleExpressionStorage(kind, db));
}

// Fills the single point and both segment ends whatever the label's kind is; the type goes along
// so that the kinds can be told apart.
tqsc::ViewLabelPoints svlPoints(const TqDbSectionViewLabel& label) {
    tqsc::ViewLabelPoints points;
    points.type = label.type();
    const TqStPlacement& where = label.placement();
    points.point = ZcGePoint2d(where.offset(), where.elevation());
    points.start = where.startPoint();
    points.end = where.endPoint();
    points.section1 = label.sectionName1();
    points.section2 = label.sectionName2();
    return points;
}

// Turns the no-point value into a callback answer: 0 leaves the caller's point untouched, 1 means
// it was set.
int svlPoint(const ZcGePoint2d& at, ZcGePoint2d& point) {
    if (tqsc::isViewLabelNoPoint(at)) return 0;
    point = at;
    return 1;
}

}  // namespace

TqDbSectionViewLabel::TqDbSectionViewLabel() = default;

TqDbSectionViewLabel::TqDbSectionViewLabel(const ZcDbObjectId& style,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcGePoint2d& point, const ZcDbObjectId& view)
    : TqDbLabel(style, markerStyle, view), m_type(kTypeOffsetElevation) {
    // x carries the offset and y the elevation, the same order svlPoints uses when it reads the
    // placement back.
    placement().initOffsetElevation(point.x, point.y);
}

TqDbSectionViewLabel::TqDbSectionViewLabel(const ZcDbObjectId& style, const ZcGePoint2d& point1,
                                           const ZcGePoint2d& point2, const ZcDbObjectId& view)
    : TqDbLabel(style, view), m_type(kTypeGrade) {
    // The 0.5 is the anchor's share of the way along the segment: between offsets -10 and 30 it
    // falls at offset 10.
    placement().initGradeOE(point1, point2, 0.5);
}

// The members are listed by hand, so a new one has to be added here, in operator= and in both
// filing methods. The points are not listed because they belong to the base's placement.
TqDbSectionViewLabel::TqDbSectionViewLabel(const TqDbSectionViewLabel& other)
    : TqDbLabel(other),
      m_type(other.m_type),
      m_sectionName1(other.m_sectionName1),
      m_sectionName2(other.m_sectionName2) {}

TqDbSectionViewLabel& TqDbSectionViewLabel::operator=(const TqDbSectionViewLabel& other) {
    if (this == &other) return *this;
    TqDbLabel::operator=(other);
    m_type = other.m_type;
    m_sectionName1 = other.m_sectionName1;
    m_sectionName2 = other.m_sectionName2;
    return *this;
}

TqDbSectionViewLabel::~TqDbSectionViewLabel() = default;

std::uint8_t TqDbSectionViewLabel::type() const {
    assertReadEnabled();
    return m_type;
}

CString TqDbSectionViewLabel::sectionName1() const {
    assertReadEnabled();
    return m_sectionName1;
}

void TqDbSectionViewLabel::setSectionName1(const CString& name) {
    // Has to come before the assignment: it checks that the label is open for write and records
    // its state for undo while the old name is still there.
    assertWriteEnabled();
    m_sectionName1 = name;
}

CString TqDbSectionViewLabel::sectionName2() const {
    assertReadEnabled();
    return m_sectionName2;
}

void TqDbSectionViewLabel::setSectionName2(const CString& name) {
    assertWriteEnabled();
    m_sectionName2 = name;
}

ZcGePoint2d TqDbSectionViewLabel::startOE() const {
    assertReadEnabled();
    return placement().startPoint();
}

ZcGePoint2d TqDbSectionViewLabel::endOE() const {
    assertReadEnabled();
    return placement().endPoint();
}

// Averages the ends in offset and elevation, not in drawing coordinates: (-10, 100) and (30, 104)
// give (10, 102).
ZcGePoint2d TqDbSectionViewLabel::middleOE() const {
    assertReadEnabled();
    const ZcGePoint2d a = placement().startPoint();
    const ZcGePoint2d b = placement().endPoint();
    return ZcGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
}

void TqDbSectionViewLabel::swap() {
    assertWriteEnabled();
    // The old start is kept aside because the next call overwrites it before the end is set.
    const ZcGePoint2d start = placement().startPoint();
    placement().setStartPoint(placement().endPoint());
    placement().setEndPoint(start);
}

// Tests the label's own type, not its style's kind; type 0 or another value gets the base's text.
CString TqDbSectionViewLabel::labelTypeString() const {
    if (m_type == kTypeOffsetElevation) return L"Подпись окна сечения - смещение-отметка";
    if (m_type == kTypeGrade) return L"Подпись окна сечения - уклон";
    return TqDbLabel::labelTypeString();
}

CString TqDbSectionViewLabel::labeledObjectString() const {
    return L"Окно сечения";
}

// Takes the view from layout_data, not from labeledObject(), so for an offset-elevation label it
// belongs between initLabelDraw and endLabelDraw.
ZcGePoint3d TqDbSectionViewLabel::markerPosition() const {
    if (m_type != kTypeOffsetElevation) return TqDbLabel::markerPosition();
    const ZcGePoint2d at =
        placement().locationFromPlacement(static_cast<ZcDbEntity*>(layout_data.view));
    return ZcGePoint3d(at.x, at.y, 0.0);
}

Zcad::ErrorStatus TqDbSectionViewLabel::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {EE19DAD2-15A6-4EF1-9047-3E716319BAA0}
    *classId = CLSID{0xEE19DAD2, 0x15A6, 0x4EF1, {0x90, 0x47, 0x3E, 0x71, 0x63, 0x19, 0xBA, 0xA0}};
    return Zcad::eOk;
}

// ---- Drawing

void TqDbSectionViewLabel::connectToLabelStyleDataOffsetElevation(TqStFeatureData& data) {
    svlConnect(data, kTypeOffsetElevation);
}

void TqDbSectionViewLabel::connectToLabelStyleDataGrade(TqStFeatureData& data) {
    svlConnect(data, kTypeGrade);
}

void TqDbSectionViewLabel::connectToLabelStyle(TqDbLabelStyle* style) {
    TqScObjectsApp* app = tqscGetApplication();
    if (!style || !app) return;
    // A label with texts of its own draws with a working copy of its style,
    // which is in no drawing: the stored style tells the kind.
    const ZcDbObjectId id = style->objectId().isNull() ? styleId() : style->objectId();
    // The style's kind decides here, not m_type: a label of type 81 drawn with a style of kind 82
    // gets the grade features. A style of another kind keeps its feature data unchanged.
    switch (app->styleManager()->styleType(id)) {
        case kTypeOffsetElevation:
            connectToLabelStyleDataOffsetElevation(style->featureData());
            break;
        case kTypeGrade:
            connectToLabelStyleDataGrade(style->featureData());
            break;
        default:
            break;
    }
}

void TqDbSectionViewLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) {
    // Reset first, so that each early return below leaves both pointers null and the callbacks
    // answer 0.
    layout_data = LayoutData();
    TqDbSectionView* view = TqDbSectionView::cast(labelled);
    if (!view) return;
    // The window is compared with the placement directly, both being in offset and elevation. A
    // grade label needs both ends inside: with a window from -20 to 20, a segment from -10 to 30
    // shows nothing, although part of it lies within.
    const ZcGeBoundBlock2d window = view->bound();
    const TqStPlacement& where = placement();
    // Stays true for a type other than 81 and 82, which therefore gets its context without a
    // window test.
    bool inside = true;
    if (m_type == kTypeOffsetElevation)
        inside = window.contains(ZcGePoint2d(where.offset(), where.elevation()));
    else if (m_type == kTypeGrade)
        inside = window.contains(where.startPoint()) && window.contains(where.endPoint());
    // A label the window does not hold gets nothing to show.
    if (!inside) return;
    // Both are borrowed pointers, good only while the view and this label stay open for the
    // drawing.
    layout_data.view = view;
    layout_data.label = this;
}

// Drops the borrowed pointers, so that a callback coming after the drawing finds no view instead
// of one that may be closed.
void TqDbSectionViewLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    layout_data = LayoutData();
}

// The callback receives no label, so it finds the one being drawn through layout_data. The format
// argument is not used.
int TqDbSectionViewLabel::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    return tqsc::viewLabelValue(svlPoints(*c.label), c.view, name, value);
}

int TqDbSectionViewLabel::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity*) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    const TqStPlacement& where = c.label->placement();
    auto* view = static_cast<ZcDbEntity*>(c.view);
    switch (number) {
        // Both numbers give the label's own placed point.
        case 60:
        case 67:
            return svlPoint(where.locationFromPlacement(view), point);
        case 62:
            return svlPoint(where.startLocationFromPlacement(view), point);
        case 64:
            return svlPoint(where.endLocationFromPlacement(view), point);
        // For a grade label initLabelDraw has found both ends inside the window, so the middle
        // lies inside too and is answered without a test.
        case 63:
            point = tqsc::viewLabelDrawingPoint(c.view, c.label->middleOE());
            return 1;
        // 65 lies on the first named section and 66 on the second, both at the label's offset; the
        // answer is 0 when the section gives no location there.
        case 65:
        case 66:
            return tqsc::viewLabelSectionLocation(
                       c.view, number == 65 ? c.label->sectionName1() : c.label->sectionName2(),
                       where.offset(), point)
                       ? 1
                       : 0;
        default:
            return 0;
    }
}

// Answers 0 and leaves the direction alone when no label is being drawn.
int TqDbSectionViewLabel::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& c = layout_data;
    if (!c.view || !c.label) return 0;
    return tqsc::viewLabelDirection(svlPoints(*c.label), c.view, direction);
}

// ---- Erase and filing

Zcad::ErrorStatus TqDbSectionViewLabel::subErase(bool erasing) {
    // During undo neither the base's erase nor the view's label set is touched from here.
    if (isUndoing()) return Zcad::eOk;
    // Tested before anything changes: a label of a locked view stays whole.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    // The base goes before the label set, so that if it refuses, the view still lists the label.
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // A view that erases its own labels looks after its set itself, so it is not opened again
    // here.
    if (isEraseByOwner()) return Zcad::eOk;
    // Lives until the method returns, so the view reactor is still off when view->close() sends
    // its notifications.
    const TqScSwitchOff viewReactorOff(TqSc::kSwitchView);
    TqDbSectionView* view = nullptr;
    // The label's own erase has already succeeded, so a view that cannot be opened does not turn
    // the result into a failure.
    if (zcdbOpenObject(view, labeledObject(), ZcDb::kForWrite) != Zcad::eOk || !view)
        return Zcad::eOk;
    TqRsSectionViewLabelSet& labels = view->labelSet();
    if (erasing) {
        labels.remove(objectId());
    } else {
        // An unerased label takes its place in the view again, once.
        const ZcDbObjectIdArray ids = labels.getLabelsArray();
        int at = -1;
        if (!ids.find(objectId(), at)) labels.append(objectId());
    }
    view->close();
    return Zcad::eOk;
}

// The order after the base's fields (version, type, name 1, name 2) must match dwgInFields. The
// writes are not tested one by one: the filer keeps the status, and the last line returns it.
Zcad::ErrorStatus TqDbSectionViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_type);
    filer->writeString(m_sectionName1.GetString());
    filer->writeString(m_sectionName2.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 has no fields to read here, so the members keep what they had; for a new label
    // that is type 0 and empty names.
    if (version != 1) return filer->filerStatus();
    // Read into locals and stored only after the status check, so a failed read leaves these three
    // members as they were. The base's fields have been read by then.
    std::uint8_t type = 0;
    std::wstring name1, name2;
    filer->readUInt8(&type);
    filer->readString(name1);
    filer->readString(name2);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_type = type;
    m_sectionName1 = name1.c_str();
    m_sectionName2 = name2.c_str();
    return Zcad::eOk;
}
