/*
 * Places a label at a station and elevation of a geological section view, and answers its style's
 * fields, location and direction while it is drawn. Drawing rests on three overrides:
 * connectToLabelStyle installs the callbacks on the style, initLabelDraw stores the view and the
 * label in the static layout_data, and endLabelDraw clears it. The callbacks are static and learn
 * of the label only from that shared record, so it serves one label at a time. Erasing and
 * unerasing keep the view's label set in step with the label.
 */
#include "tqgeologyobjects/tqdbgeologyviewlabel.h"

#include "../internal/tqgoviewlabelfeatures.h"

#include "com/colevariant.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqdbgeologysectionview.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyViewLabel, L"TqDbLabel", 0, L"TQDBGEOLOGYVIEWLABEL",
                     {TqGo::kModuleName, L"Класс подписи окна разреза", TqGo::kFillerTabs,
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbGeologyViewLabel::LayoutData TqDbGeologyViewLabel::layout_data;

namespace {
// The one type setType accepts. connectToLabelStyle compares it with the style's kind, so only a
// style of this kind gets the callbacks.
constexpr std::uint8_t kGvlType = TqGo::kSectionViewLabelPoint;

// The label's point in the view's drawing. Taken from the view's transform
// rather than the placement's converter, which knows nothing of the view's
// clip switch and gives no point outside the ranges: a view that does not
// clip its labels shows them there too.
ZcGePoint2d gvlDrawingPoint(TqDbGeologySectionView* view, const TqStPlacement& where) {
    const ZcGePoint3d at = view->transToAcadForGeology(where.station(), where.elevation());
    return ZcGePoint2d(at.x, at.y);
}
}  // namespace

TqDbGeologyViewLabel::TqDbGeologyViewLabel() : m_type(kGvlType) {
    placement().initGeologySE(0.0, 0.0);
}

TqDbGeologyViewLabel::TqDbGeologyViewLabel(const ZcDbObjectId& style,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcDbObjectId& labelled)
    : TqDbLabel(style, markerStyle, labelled), m_type(kGvlType) {}

TqDbGeologyViewLabel::TqDbGeologyViewLabel(const ZcDbObjectId& style,
                                           const ZcDbObjectId& markerStyle,
                                           const ZcGePoint2d& point, const ZcDbObjectId& view)
    : TqDbLabel(style, markerStyle, view), m_type(kGvlType) {
    placement().initGeologySE(point.x, point.y);
}

TqDbGeologyViewLabel::TqDbGeologyViewLabel(const TqDbGeologyViewLabel& other)
    : TqDbLabel(other), m_type(other.m_type) {}

TqDbGeologyViewLabel& TqDbGeologyViewLabel::operator=(const TqDbGeologyViewLabel& other) {
    if (this == &other) return *this;
    TqDbLabel::operator=(other);
    m_type = other.m_type;
    return *this;
}

TqDbGeologyViewLabel::~TqDbGeologyViewLabel() = default;

std::uint8_t TqDbGeologyViewLabel::type() const {
    assertReadEnabled();
    return m_type;
}

void TqDbGeologyViewLabel::setType(std::uint8_t type) {
    // The refusal comes before assertWriteEnabled, so a wrong type does not mark the label as
    // modified.
    if (type != kGvlType) return;
    assertWriteEnabled();
    m_type = type;
}

CString TqDbGeologyViewLabel::labelTypeString() const {
    // setType cannot bring in another type, but dwgInFields takes the stored byte as it is; a
    // label with a different one gets the base class's text.
    if (m_type == kGvlType) return L"Подпись окна разреза - пикет-смещение";
    return TqDbLabel::labelTypeString();
}

CString TqDbGeologyViewLabel::labeledObjectString() const {
    return L"Окно разреза";
}

ZcGePoint3d TqDbGeologyViewLabel::markerPosition() const {
    // Outside a drawing, or for a label a clipping view does not hold: the
    // placement's answer without a view, its unset point.
    const ZcGePoint2d at =
        layout_data.view ? gvlDrawingPoint(layout_data.view, placement())
                         : placement().locationFromPlacement(static_cast<ZcDbEntity*>(nullptr));
    return ZcGePoint3d(at.x, at.y, 0.0);
}

Zcad::ErrorStatus TqDbGeologyViewLabel::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {8E625070-1BDE-4CFD-A032-3420059A646B}
    *classId = CLSID{0x8E625070, 0x1BDE, 0x4CFD, {0xA0, 0x32, 0x34, 0x20, 0x05, 0x9A, 0x64, 0x6B}};
    return Zcad::eOk;
}

// ---- Drawing

void TqDbGeologyViewLabel::connectToLabelStylePoint(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->featureData();
    tqgo::appendViewLabelFeatures(data);
    data.setFeatureGetLocationFunc(&TqDbGeologyViewLabel::layout_FeatureGetLocation);
    data.setFeatureGetValueFunc(&TqDbGeologyViewLabel::layout_FeatureGetValue);
    data.setFeatureGetDirectionFunc(&TqDbGeologyViewLabel::layout_FeatureGetDirection);
}

void TqDbGeologyViewLabel::connectToLabelStyle(TqDbLabelStyle* style) {
    TqGoObjectsApp* app = tqgoGetApplication();
    if (!style || !app) return;
    // A label with texts of its own draws with a working copy of its style,
    // which is in no drawing: the stored style tells the kind.
    const ZcDbObjectId id = style->objectId().isNull() ? styleId() : style->objectId();
    // A style of another kind keeps its features as they are and gets no callbacks from here.
    if (app->styleManager()->styleType(id) == kGvlType) connectToLabelStylePoint(style);
}

void TqDbGeologyViewLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) {
    // Reset first, so each early return below leaves both pointers null and the callbacks answer 0
    // for this label, whatever was drawn before.
    layout_data = LayoutData();
    TqDbGeologySectionView* view = TqDbGeologySectionView::cast(labelled);
    if (!view) return;
    // A label a clipping view does not hold gets nothing to show.
    if (view->clipLabels() && m_type == kGvlType &&
        !view->bound().contains(ZcGePoint2d(placement().station(), placement().elevation())))
        return;
    // Stored only after the clip test, which works in stations and elevations and not in drawing
    // coordinates.
    layout_data.view = view;
    layout_data.label = this;
}

void TqDbGeologyViewLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {
    layout_data = LayoutData();
}

int TqDbGeologyViewLabel::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                 const TqStValue* format) {
    const LayoutData& d = layout_data;
    // 0 tells that no label is being drawn; a label of another type answers 1 with value
    // untouched.
    if (!d.view || !d.label) return 0;
    if (d.label->m_type != kGvlType) return 1;
    const TqStPlacement& where = d.label->placement();
    tqgo::viewLabelValue(d.view, ZcGePoint2d(where.station(), where.elevation()), name, value,
                         format);
    return 1;
}

int TqDbGeologyViewLabel::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                                    const TqRsLabelEntity*) {
    const LayoutData& d = layout_data;
    if (!d.view || !d.label) return 0;
    // Any other number also answers 1 and leaves the point as the caller passed it.
    if (number == tqgo::kViewLabelInsertionCode)
        point = gvlDrawingPoint(d.view, d.label->placement());
    return 1;
}

int TqDbGeologyViewLabel::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const LayoutData& d = layout_data;
    if (!d.view || !d.label || d.label->m_type != kGvlType) return 0;
    // Always the x axis: neither the view nor the placement changes it.
    direction = ZcGeVector2d::kXAxis;
    return 1;
}

// ---- Erase and filing

Zcad::ErrorStatus TqDbGeologyViewLabel::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // Tested before anything changes: a label of a locked view stays whole.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    // The base class goes first: if it refuses, the view's label set has not been touched and
    // still matches the label.
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // When the view erases its labels itself, it is not opened for write here and its set is left
    // to it.
    if (isEraseByOwner()) return Zcad::eOk;
    ZcDbObjectPointer<TqDbGeologySectionView> view(labeledObject(), ZcDb::kForWrite);
    // A view that cannot be opened does not reverse the erase: the base class has already done its
    // part, so the call succeeds without touching the set.
    if (view.openStatus() != Zcad::eOk) return Zcad::eOk;
    TqRsGeologySectionViewLabelSet& labels = view->labelSet();
    if (erasing) {
        labels.remove(objectId());
    } else {
        // An unerased label takes its place in the view again, once.
        int at = -1;
        if (!labels.getLabelsArray().find(objectId(), at)) labels.append(objectId());
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologyViewLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Base fields, version, type: this order is the stored format, and dwgInFields has to read in
    // the same one. A further field goes after m_type, with a higher kCurrentVersionNumber.
    filer->writeItem(kCurrentVersionNumber);
    filer->writeItem(m_type);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyViewLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Fields are read by the version found, so a field added in version 2 would need its own test
    // here; otherwise reading an older drawing would ask for data that was not written.
    if (version >= 1) filer->readItem(&m_type);
    return filer->filerStatus();
}
