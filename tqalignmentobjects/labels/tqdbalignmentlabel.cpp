/*
 * Builds, edits, files and erases a single label entity that hangs on one alignment. The
 * constructors record a kind and set up the inherited placement, which holds the position as a
 * coordinate, a station and offset, a PI index or an element with a parameter. Getters assert read
 * access and setters write access before they touch a field. Points for drawing are not kept in
 * the label: markerPosition takes them from the static layout_data, which has to be filled for
 * this label first. Erasing opens the alignment again to take the label's id out of its label set.
 */
#include "tqalignmentobjects/tqdbalignmentlabel.h"

#include "../internal/tqagfiling.h"
#include "../internal/tqaglabelfeatures.h"
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

TQBS_DEFINE_RX_CLASS(TqDbAlignmentLabel, L"TqDbLabel", 0, L"TQDBALIGNMENTLABEL",
                     {TqAg::kModuleName, L"Класс подписи трассы", TqAg::kFillerTabs,
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbAlignmentLabel::TqDbAlignmentLabel() = default;

TqDbAlignmentLabel::TqDbAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style,
                                       const ZcDbObjectId& alignment)
    : TqDbLabel(style, alignment), m_type(static_cast<std::uint8_t>(type)) {}

TqDbAlignmentLabel::TqDbAlignmentLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                                       const ZcGePoint2d& point, bool fixed,
                                       const ZcDbObjectId& alignment)
    : TqDbLabel(style, markerStyle, alignment), m_type(TqAg::kStyleLabelSO) {
    // The same pair is read in two ways. With fixed set, (120, -3.5) is a drawing coordinate that
    // holds when the alignment moves; otherwise it is station 120 with offset -3.5, and the drawn
    // point is worked out from the alignment.
    if (fixed)
        placement().initCoordinate(point);
    else
        placement().initStationOffset(point.x, point.y);
}

TqDbAlignmentLabel::TqDbAlignmentLabel(const ZcDbObjectId& style, int indexPI,
                                       const ZcDbObjectId& alignment)
    : TqDbLabel(style, alignment), m_type(TqAg::kStyleLabelPI) {
    // The index counts from zero and is not checked here; initLabelDraw compares it with the PI
    // list at each draw.
    placement().initPIIndex(indexPI);
}

TqDbAlignmentLabel::TqDbAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style,
                                       int elementNumber, double elementParam,
                                       const ZcDbObjectId& alignment)
    : TqDbLabel(style, alignment), m_type(static_cast<std::uint8_t>(type)) {
    // The element number is not checked here either; initLabelDraw looks the element up and shows
    // nothing when there is none.
    placement().initElement(elementNumber, elementParam);
}

// Starts from a default label and then assigns, so the list of copied fields is kept in operator=
// alone.
TqDbAlignmentLabel::TqDbAlignmentLabel(const TqDbAlignmentLabel& other) : TqDbAlignmentLabel() {
    *this = other;
}

TqDbAlignmentLabel& TqDbAlignmentLabel::operator=(const TqDbAlignmentLabel& other) {
    if (this == &other) return *this;
    // Ids are copied as they stand, so both labels refer to the same second alignment and
    // profiles. The alignment's label set is not told of the copy; listing a new label there is a
    // separate step.
    TqDbLabel::operator=(other);
    m_type = other.m_type;
    m_name = other.m_name;
    m_description = other.m_description;
    m_alignmentId = other.m_alignmentId;
    m_profile1Id = other.m_profile1Id;
    m_profile2Id = other.m_profile2Id;
    return *this;
}

TqDbAlignmentLabel::~TqDbAlignmentLabel() = default;

TqAg::StyleType TqDbAlignmentLabel::type() const {
    assertReadEnabled();
    return static_cast<TqAg::StyleType>(m_type);
}

CString TqDbAlignmentLabel::name() const {
    assertReadEnabled();
    return m_name;
}

void TqDbAlignmentLabel::setName(const CString& name) {
    assertWriteEnabled();
    if (m_name != name) m_name = name;
}

CString TqDbAlignmentLabel::description() const {
    assertReadEnabled();
    return m_description;
}

void TqDbAlignmentLabel::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

ZcDbObjectId TqDbAlignmentLabel::alignment() const {
    assertReadEnabled();
    // The id is tested on each read and not when it is stored, so an alignment erased later reads
    // as null without any notice to the label.
    return tqag::alignmentOrNull(m_alignmentId);
}

void TqDbAlignmentLabel::setAlignment(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentId = id;
}

ZcDbObjectId TqDbAlignmentLabel::profile1() const {
    assertReadEnabled();
    return tqag::styledEntityOrNull(m_profile1Id);
}

void TqDbAlignmentLabel::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1Id = id;
}

ZcDbObjectId TqDbAlignmentLabel::profile2() const {
    assertReadEnabled();
    return tqag::styledEntityOrNull(m_profile2Id);
}

void TqDbAlignmentLabel::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2Id = id;
}

bool TqDbAlignmentLabel::fixCoordinateXY() const {
    assertReadEnabled();
    return placement().placementType() == TqSt::kPlacementCoordinate;
}

Zcad::ErrorStatus TqDbAlignmentLabel::setFixCoordinateXY(bool fix) {
    assertWriteEnabled();
    // Asking for the state already in force ends here, before the alignment is opened, so the
    // placement is not converted and keeps its exact numbers.
    if (fix == fixCoordinateXY()) return Zcad::eOk;
    TqDbAlignment* labelled = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(labelled, labeledObject(), ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    Zcad::ErrorStatus result = Zcad::eOk;
    if (fix) {
        // The point has to be computed before initCoordinate replaces the placement it comes from.
        // A label at station 120, offset -3.5 is pinned at the place where these lie on the
        // alignment now.
        const ZcGePoint2d at = placement().locationFromPlacement(labelled);
        // A placement that has no point on the alignment stays as it is.
        if (tqag::isNoLabelPoint(at))
            result = Zcad::eInvalidInput;
        else
            placement().initCoordinate(at);
    } else {
        // The way back: the pinned point is measured against the alignment, giving the station in
        // x and the offset in y. The label then follows the alignment from that station on.
        const ZcGePoint2d stationOffset = labelled->stationOffset(placement().coordinate());
        if (tqag::isNoLabelPoint(stationOffset))
            result = Zcad::eInvalidInput;
        else
            placement().initStationOffset(stationOffset.x, stationOffset.y);
    }
    // Both branches set result and do not return, so the alignment opened above is closed on
    // either path.
    labelled->close();
    return result;
}

CString TqDbAlignmentLabel::labelTypeString() const {
    struct TypeText {
        TqAg::StyleType type;
        const wchar_t* text;
    };
    static const TypeText kAlignmentLabelTypeTexts[] = {
        {TqAg::kStyleLabelPI, L"Подпись трассы - вершина угла"},
        {TqAg::kStyleLabelSO, L"Подпись трассы - пикет-смещение"},
        {TqAg::kStyleLabelPointOn, L"Подпись трассы - точка на трассе"},
        {TqAg::kStyleLabelTangent, L"Подпись трассы - прямая"},
        {TqAg::kStyleLabelCurve, L"Подпись трассы - кривая"},
        {TqAg::kStyleLabelSpiral, L"Подпись трассы - клотоида"},
        {TqAg::kStyleLabelBreak, L"Подпись трассы - излом"}};
    for (const TypeText& entry : kAlignmentLabelTypeTexts)
        if (entry.type == type()) return entry.text;
    // A kind that is not in the table gets the text of the base class.
    return TqDbLabel::labelTypeString();
}

CString TqDbAlignmentLabel::labeledObjectString() const {
    return L"Трасса";
}

bool TqDbAlignmentLabel::gripInsertionVisibility() const {
    const TqAg::StyleType kind = type();
    return kind != TqAg::kStyleLabelPI && kind != TqAg::kStyleLabelBreak;
}

ZcGePoint3d TqDbAlignmentLabel::markerPosition() const {
    // The record is shared by all labels of this class and holds the points of the one
    // initLabelDraw prepared last, so the answer is right only while that is this label.
    const tqag::LabelDrawContext& c = TqDbAlignmentLabel::layout_data;
    switch (type()) {
        case TqAg::kStyleLabelSO:
        case TqAg::kStyleLabelPointOn:
            return ZcGePoint3d(c.point.x, c.point.y, 0.0);
        case TqAg::kStyleLabelPI:
            return ZcGePoint3d(c.piPoint.x, c.piPoint.y, 0.0);
        default:
            return TqDbLabel::markerPosition();
    }
}

Zcad::ErrorStatus TqDbAlignmentLabel::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {09AD1E38-4DD6-4EA6-8299-391025116CA5}
    *classId = CLSID{0x09AD1E38, 0x4DD6, 0x4EA6, {0x82, 0x99, 0x39, 0x10, 0x25, 0x11, 0x6C, 0xA5}};
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignmentLabel::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // Refused before the base erase takes what the label owns along with it.
    if (tqdbIsEntityLayerLocked(labeledObject())) return Zcad::eOnLockedLayer;
    const Zcad::ErrorStatus es = TqDbLabel::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // The alignment erasing its own labels keeps its list itself.
    if (isEraseByOwner()) return Zcad::eOk;
    TqDbAlignment* labelled = nullptr;
    // The base erase has already succeeded by now, so an alignment that cannot be opened for
    // writing does not turn it into a failure.
    if (zcdbOpenObject(labelled, labeledObject(), ZcDb::kForWrite) != Zcad::eOk) return Zcad::eOk;
    labelled->labelSet().labelRemove(objectId());
    labelled->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbAlignmentLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dwgInFields reads the fields back in exactly this order, so adding or moving one calls for a
    // new version number and a branch there.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeUInt8(m_type);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    // Soft pointers refer to their targets without owning them or keeping them from a purge, which
    // is why the getters test the ids again.
    filer->writeSoftPointerId(m_alignmentId);
    filer->writeSoftPointerId(m_profile1Id);
    filer->writeSoftPointerId(m_profile2Id);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbAlignmentLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // No field layout is known here for other numbers, so the label's own fields keep the values
    // they had.
    if (version != 1 && version != 2) return filer->filerStatus();
    filer->readUInt8(&m_type);
    m_name = tqag::readText(filer);
    m_description = tqag::readText(filer);
    // One temporary takes the three ids in turn, because the filer reads into a ZcDbSoftPointerId
    // while the members are plain ids.
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_alignmentId = id;
    filer->readSoftPointerId(&id);
    m_profile1Id = id;
    filer->readSoftPointerId(&id);
    m_profile2Id = id;
    // Labels of the first version always drew their marker at a PI or a
    // point on the alignment.
    if (version == 1 && (m_type == TqAg::kStyleLabelPI || m_type == TqAg::kStyleLabelPointOn))
        setUseMarker(true);
    return filer->filerStatus();
}
