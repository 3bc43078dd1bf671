/*
 * Holds a leader's settings, path and tags, and answers the host's calls to copy, list, snap, move
 * and explode it. Setters store values that the drawing code reads later; nothing is redrawn or
 * recomputed here. The path is the geometry kept as data: circle, shelf and texts are worked out
 * from its last vertices on each draw. Exploding and both model methods reuse that drawing by
 * running it on a clone and collecting the result. Public accessors assert read or write access,
 * so callers must open the object first.
 */
#include "tqobjects/tqdbleader.h"

#include <cmath>
#include <memory>

#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ed/zedprompts.h"

namespace {}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLeader, L"TqDbEntity", 3071, L"TQDBLEADER",
                     {L"TqObjects", L"Object of TqDbLeader", L"\t\t\t\t\t\t "})

TqDbLeader::TqDbLeader() = default;

TqDbLeader::~TqDbLeader() = default;

// Each use makes a getter that asserts read access and a setter that asserts write access and
// stores the value unchecked. Fields that need a range check or a conversion have hand-written
// setters below.
#define TQ_LEADER_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbLeader::GET() const {              \
        assertReadEnabled();                    \
        return MEMBER;                          \
    }                                           \
    void TqDbLeader::SET(TYPE value) {          \
        assertWriteEnabled();                   \
        MEMBER = value;                         \
    }
// The rotation is in radians, since the drawing hands it to rotateBy unconverted. The elevation is
// the one drawn at, separate from the elevation that m_path carries itself.
TQ_LEADER_FIELD(TqDbLeader::Marker, typeArrow, setTypeArrow, m_marker)
TQ_LEADER_FIELD(double, rotate, setRotate, m_rotate)
TQ_LEADER_FIELD(double, elevation, setElevation, m_elevation)
TQ_LEADER_FIELD(TqDbLeader::Type, type, setType, m_type)
#undef TQ_LEADER_FIELD

#define TQ_LEADER_REF_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbLeader::GET() const {                  \
        assertReadEnabled();                        \
        return MEMBER;                              \
    }                                               \
    void TqDbLeader::SET(const TYPE& value) {       \
        assertWriteEnabled();                       \
        MEMBER = value;                             \
    }
TQ_LEADER_REF_FIELD(CString, upString, setUpString, m_upString)
TQ_LEADER_REF_FIELD(CString, downString, setDownString, m_downString)
TQ_LEADER_REF_FIELD(CString, txtStyleName, setTxtStyleName, m_styleName)
TQ_LEADER_REF_FIELD(ZcCmColor, colorUpStr, setColorUpStr, m_colorUp)
TQ_LEADER_REF_FIELD(ZcCmColor, colorDownStr, setColorDownStr, m_colorDown)
#undef TQ_LEADER_REF_FIELD

void TqDbLeader::setFlip(int flip) {
    assertWriteEnabled();
    // Any nonzero value counts as true. The flag has an effect only while m_nearToCircle is off.
    m_flip = flip != 0;
}

bool TqDbLeader::isFlip() const {
    assertReadEnabled();
    return m_flip;
}

void TqDbLeader::setNearToCircle(int near) {
    assertWriteEnabled();
    m_nearToCircle = near != 0;
}

bool TqDbLeader::isNearToCircle() const {
    assertReadEnabled();
    return m_nearToCircle;
}

void TqDbLeader::setWidthLine(double width) {
    assertWriteEnabled();
    // Zero is accepted: drawPathAndMarker then sizes its marker from 0.1 instead.
    if (width >= 0) m_widthLine = width;
}

double TqDbLeader::widthLine() const {
    assertReadEnabled();
    return m_widthLine;
}

void TqDbLeader::setTxtHeight(double height) {
    assertWriteEnabled();
    // Zero is refused here, unlike for the width, because the circle radius and the shelf length
    // are multiples of the height and would collapse.
    if (height > 0) m_txtHeight = height;
}

double TqDbLeader::txtHeight() const {
    assertReadEnabled();
    return m_txtHeight;
}

void TqDbLeader::setPolyLine(const ZcDbPolyline* polyline) {
    assertWriteEnabled();
    // A null pointer leaves the present path in place.
    if (polyline) m_path.copyFrom(polyline);
}

const ZcDbPolyline& TqDbLeader::polyLine() const {
    // The reference is to the member itself, so it shows later path changes and must not outlive
    // the leader.
    assertReadEnabled();
    return m_path;
}

ZcGePoint3d TqDbLeader::circleCenter() const {
    // Drawing a circle on this object updates the value; setPolyLine and transforms do not.
    // Exploding draws a clone and so leaves it alone.
    assertReadEnabled();
    return m_circleCenter;
}

// Gives the index shared by m_tagNames and m_tagValues, or -1. It asserts nothing itself, as its
// callers have done so.
int TqDbLeader::findTag(const CString& name) const {
    for (std::size_t i = 0; i < m_tagNames.size(); ++i)
        if (m_tagNames[i] == name) return static_cast<int>(i);
    return -1;
}

int TqDbLeader::addTag(const CString& name, const CString& value) {
    assertWriteEnabled();
    // A second tag of the same name is refused, because findTag would never reach it.
    if (findTag(name) >= 0) return 0;
    m_tagNames.push_back(name);
    m_tagValues.push_back(value);
    return 1;
}

int TqDbLeader::removeTag(const CString& name) {
    assertWriteEnabled();
    const int i = findTag(name);
    if (i < 0) return 0;
    // Both vectors lose the same index to stay parallel. Removing B from A, B, C erases index 1,
    // and C moves from 2 to 1 in both, so indices held for tagAt shift.
    m_tagNames.erase(m_tagNames.begin() + i);
    m_tagValues.erase(m_tagValues.begin() + i);
    return 1;
}

int TqDbLeader::setValueTag(const CString& name, const CString& value) {
    assertWriteEnabled();
    const int i = findTag(name);
    if (i < 0) return 0;
    m_tagValues[i] = value;
    return 1;
}

int TqDbLeader::valueTag(const CString& name, CString& value) const {
    assertReadEnabled();
    const int i = findTag(name);
    // When the name is missing, the caller's value is left untouched.
    if (i < 0) return 0;
    value = m_tagValues[i];
    return 1;
}

int TqDbLeader::numTags() const {
    assertReadEnabled();
    return static_cast<int>(m_tagNames.size());
}

int TqDbLeader::tagAt(int index, CString& name, CString& value) const {
    assertReadEnabled();
    if (index < 0 || index >= static_cast<int>(m_tagNames.size())) return 0;
    name = m_tagNames[index];
    value = m_tagValues[index];
    return 1;
}

// Takes a plain int, since filing casts stored numbers to the enum without a check; an unknown one
// gives an empty string.
const wchar_t* TqDbLeader::typeName(int type) {
    switch (type) {
        case kCircleTwoTxt:
            return L"kCircleTwoTxt";
        case kCircleOneTxt:
            return L"kCircleOneTxt";
        case kLineTwoTxt:
            return L"kLineTwoTxt";
        case kLineOneTxt:
            return L"kLineOneTxt";
        default:
            return L"";
    }
}

const wchar_t* TqDbLeader::markerName(int marker) {
    switch (marker) {
        case kIsNull:
            return L"kIsNull";
        case kIsArrow:
            return L"kIsArrow";
        case kIsCircle:
            return L"kIsCircle";
        default:
            return L"";
    }
}

bool TqDbLeader::model2d(ZcDbVoidPtrArray& entities) const {
    // subExplode returns eOk on every path, so the result is true even if nothing was added. The
    // 2D and 3D models are the same entities.
    subExplode(entities);
    return true;
}

bool TqDbLeader::model3d(ZcDbVoidPtrArray& entities) const {
    subExplode(entities);
    return true;
}

ZcRxObject* TqDbLeader::clone() const {
    assertReadEnabled();
    // The qualified call runs the base version rather than this override, which would recurse. The
    // copy constructor is deleted, so the leader's own fields are then copied by hand, and a new
    // member must be added to this list.
    auto* copy = TqDbLeader::cast(ZcDbObject::clone());
    if (!copy) return nullptr;
    copy->m_flip = m_flip;
    copy->m_nearToCircle = m_nearToCircle;
    copy->m_marker = m_marker;
    copy->m_widthLine = m_widthLine;
    copy->m_txtHeight = m_txtHeight;
    copy->m_rotate = m_rotate;
    copy->m_elevation = m_elevation;
    copy->m_type = m_type;
    copy->m_upString = m_upString;
    copy->m_downString = m_downString;
    copy->m_styleName = m_styleName;
    copy->m_colorUp = m_colorUp;
    copy->m_colorDown = m_colorDown;
    copy->m_tagNames = m_tagNames;
    copy->m_tagValues = m_tagValues;
    copy->m_path.copyFrom(&m_path);
    copy->m_drawCopy.copyFrom(&m_drawCopy);
    copy->m_circleCenter = m_circleCenter;
    return copy;
}

Zcad::ErrorStatus TqDbLeader::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {75D7364B-1B4C-49DA-ADE3-E741312DAA32}
    *classId = CLSID{0x75D7364B, 0x1B4C, 0x49DA, {0xAD, 0xE3, 0xE7, 0x41, 0x31, 0x2D, 0xAA, 0x32}};
    return Zcad::eOk;
}

void TqDbLeader::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    zcutPrintf(L"\n                  Тип выноски:         %s", typeName(m_type));
    zcutPrintf(L"\n                  Тип маркера:         %s", markerName(m_marker));
    zcutPrintf(L"\n                  Верхний текст:       %s", m_upString);
    zcutPrintf(L"\n                  Цвет:                %s", tqedColorToString(m_colorUp));
    zcutPrintf(L"\n                  Нижний текст:        %s", m_downString);
    zcutPrintf(L"\n                  Цвет:                %s", tqedColorToString(m_colorDown));
    // The angle is printed as stored, in radians: a quarter turn shows as 1.57.
    zcutPrintf(L"\n                  Угол поворота:       %.2f", m_rotate);
    zcutPrintf(L"\n                  Высота текста:       %.2f", m_txtHeight);
    zcutPrintf(L"\n                  Стиль текста:        %s", m_styleName);
    zcutPrintf(L"\n                  Ширина линии:        %.2f", m_widthLine);
}

Zcad::ErrorStatus TqDbLeader::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                                const ZcGePoint3d& pickPoint,
                                                const ZcGePoint3d& lastPoint,
                                                const ZcGeMatrix3d& viewXform,
                                                ZcGePoint3dArray& snapPoints,
                                                ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    m_path.getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                          geomIds);
    // The circle is not part of m_path, so the polyline cannot offer its centre; the two shelf
    // types have none to add.
    if (m_type == kCircleTwoTxt || m_type == kCircleOneTxt) snapPoints.append(m_circleCenter);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLeader::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Moving the path is enough to carry the annotation along, because the next draw places it
    // from the last vertices.
    return m_path.transformBy(xform);
}

Zcad::ErrorStatus TqDbLeader::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // Drawing rewrites m_drawCopy and m_circleCenter, which this const method may not do to the
    // leader itself, so a clone is drawn.
    std::unique_ptr<TqDbLeader> copy(TqDbLeader::cast(clone()));
    TqGiWorldDraw recorder;
    recorder.setInitialProps(this);
    // If cloning failed, nothing is recorded and the status is still eOk.
    if (copy) copy->worldDraw(&recorder);
    ZcDbVoidPtrArray made;
    recorder.entityArray(made);
    // The pieces are added after whatever the caller's array already holds.
    entities.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLeader::subGetGripPoints(ZcGePoint3dArray& gripPoints,
                                               ZcDbIntArray& osnapModes,
                                               ZcDbIntArray& geomIds) const {
    assertReadEnabled();
    // Collected apart from the output so that each z can be replaced by m_elevation, the level at
    // which the path is drawn.
    ZcGePoint3dArray points;
    m_path.getGripPoints(points, osnapModes, geomIds);
    for (ZcGePoint3d p : points) {
        p.z = m_elevation;
        gripPoints.append(p);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLeader::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // The indices are the polyline's own, as subGetGripPoints passes its points on in the same
    // order. Moving the last vertex also moves the annotation at the next draw.
    m_path.moveGripPointsAt(indices, offset);
    return Zcad::eOk;
}
