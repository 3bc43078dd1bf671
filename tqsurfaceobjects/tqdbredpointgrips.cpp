// The design point's grips with their hexagonal glyph, grip moves, object
// snap, listing, copies and the fields it gives report tables.
#include <cmath>
#include <string>

#include "tqobjects/tqobfunctions.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "wincore/format.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The grip colour's index by draw type: warm, hover, hot and drag image.
int redPointGripColour(ZcDbGripOperations::DrawType type) {
    // The hot colour also serves the drag image and any other type not tested below.
    const wchar_t* name = L"GRIPHOT";
    if (type == ZcDbGripOperations::kWarmGrip) name = L"GRIPCOLOR";
    if (type == ZcDbGripOperations::kHoverGrip) name = L"GRIPHOVER";
    resbuf rb{};
    // Without the variable the grip falls back to colour 7.
    if (zcedGetVar(name, &rb) != RTNORM) return 7;
    // The result type says which member of the union was filled, so the other one must not be
    // read.
    return rb.restype == RTLONG ? static_cast<int>(rb.resval.rlong) : rb.resval.rint;
}

constexpr unsigned kRedPointGripAtImage = 8;
// Dividing by this turns the distance from centre to side into the distance from centre to corner,
// for the hexagon in GripWorldDraw.
constexpr double kRedPointCos30 = 0.8660254037844387;

}  // namespace

// Grips sit at the places calcData draws the texts, and each carries its GripKind as application
// data. subMoveGripPointsAt gets that value back and picks the member to change by it, so a new
// kind needs a case there.
Zcad::ErrorStatus TqDbRedPoint::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                                 const ZcGeVector3d&, int) const {
    assertReadEnabled();
    tagDataForDraw d;
    calcData(d, kDrawingLayout);
    auto append = [&](const ZcGePoint3d& at, GripKind kind, bool ownGlyph) {
        // The grip is handed over to the array as a bare pointer and is not deleted here.
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(at);
        // The kind itself is stored in the pointer's bits. It points to nothing, so it must not be
        // dereferenced or freed.
        grip->setAppData(reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)));
        if (ownGlyph) grip->setWorldDraw(&TqDbRedPoint::GripWorldDraw);
        grip->setBitFlags(kRedPointGripAtImage);
        grips.append(grip);
    };
    append(m_textPosition, kGripBoard, false);
    // In the column layout calcData places the texts by fixed rules and ignores the stored
    // offsets, so dragging a single text would have no effect. The board grip is enough there.
    if (m_columnIndicator) return Zcad::eOk;
    // A text hidden by the mask gets no grip, though calcData still works out its place.
    if (m_visibilityMask & kShowRed) append(d.redTextPoint, kGripRed, true);
    if (m_visibilityMask & kShowBlack) append(d.blackTextPoint, kGripBlack, true);
    if (m_visibilityMask & kShowWork) append(d.workTextPoint, kGripWork, true);
    if (m_visibilityMask & kShowDescription) append(d.descriptionTextPoint, kGripDescription, true);
    return Zcad::eOk;
}

bool TqDbRedPoint::GripWorldDraw(ZcDbGripData* grip, ZcGiWorldDraw* wd, const ZcDbObjectId&,
                                 ZcDbGripOperations::DrawType type, ZcGePoint3d*, double gripSize) {
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setColor(static_cast<std::uint16_t>(redPointGripColour(type)));
    ZcGeMatrix3d ucs;
    // The glyph is built on the current UCS axes, so it lies in the user's drawing plane.
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    const ZcGePoint3d c = grip->gripPoint();
    ZcGePoint3d hexagon[7];
    for (int i = 0; i < 6; ++i) {
        // The corners lie further out than the grip size so that the flat sides are exactly that
        // far from the centre: for size 5 the corners are at about 5.77.
        ZcGeVector3d q = x * (gripSize / kRedPointCos30);
        // The corners fall at 30, 90, 150, 210, 270 and 330 degrees from the UCS X axis.
        q.rotateBy(M_PI / 6 + i * M_PI / 3, z);
        hexagon[i] = c + q;
    }
    // The seventh point repeats the first to close the outline.
    hexagon[6] = hexagon[0];
    traits.setFillType(kZcGiFillAlways);
    wd->geometry().polygon(7, hexagon);
    // Filling must be off for the second pass, or the outline's colour would cover the state
    // colour just drawn.
    traits.setFillType(kZcGiFillNever);
    traits.setColor(8);
    wd->geometry().polygon(7, hexagon);
    return true;
}

Zcad::ErrorStatus TqDbRedPoint::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                    const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    tagDataForDraw L;
    // The layout is taken once, before any member changes, so the drawn points and widths used
    // below are those the user saw when dragging.
    calcData(L, kDrawingLayout);
    // Flipped, the offset is rebuilt from the text's new place so that the
    // mirrored text lands there; otherwise the drag is added to it.
    auto move = [&](ZcGeVector3d& textOffset, const ZcGePoint3d& drawn, double width) {
        // Stored offsets are neither mirrored, rotated nor in world axes, so the drag is taken
        // back through the same steps calcData applies: into the text frame, then against the text
        // angle.
        ZcGeVector3d v = L.flipped ? drawn + offset - m_textPosition : offset;
        v.transformBy(L.worldToFrame);
        v.rotateBy(-m_textDirAngle, ZcGeVector3d::kZAxis);
        // This inverts the mirroring in calcData, where the drawn x is -offset.x - width. A text
        // 10 wide dropped at x = -14 gets the offset 4, and is drawn at -4 - 10 = -14 again.
        if (L.flipped)
            textOffset = ZcGeVector3d(-v.x - width, v.y, 0.0);
        else
            textOffset += v;
    };
    for (int i = 0; i < gripAppData.length(); ++i) {
        switch (static_cast<int>(reinterpret_cast<std::intptr_t>(gripAppData[i]))) {
            case kGripBoard:
                // The text offsets are relative to this position, so the texts follow the board
                // without being changed.
                m_textPosition += offset;
                break;
            case kGripRed:
                move(m_redTextOffset, L.redTextPoint, L.redTextExtents.x);
                break;
            case kGripBlack:
                move(m_blackTextOffset, L.blackTextPoint, L.blackTextExtents.x);
                break;
            case kGripWork:
                move(m_workTextOffset, L.workTextPoint, L.workTextExtents.x);
                break;
            case kGripDescription:
                move(m_descriptionTextOffset, L.descriptionTextPoint, L.descriptionTextExtents.x);
                break;
            // An unknown kind is passed over and the remaining grips still move.
            default:
                break;
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                  const ZcGePoint3d&, const ZcGePoint3d&,
                                                  const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
                                                  ZcDbIntArray&) const {
    assertReadEnabled();
    // Node and insertion snaps give the marker, not the texts. Other modes add nothing and still
    // report success.
    if (mode == ZcDb::kOsModeNode || mode == ZcDb::kOsModeIns) snapPoints.append(m_position);
    return Zcad::eOk;
}

void TqDbRedPoint::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    const int N = tqobGetPrecision(zcdbHostApplicationServices()->workingDatabase());
    // The doubled percent sign survives the first formatting, so a precision of 3 yields the
    // pattern %.3f for the numbers below.
    const std::wstring F = wc::format(L"%%.%df", N);
    auto label = [](const wchar_t* text) { return wc::format(L"%32s", text); };
    auto number = [&F](double value) { return wc::format(F.c_str(), value); };
    auto line = [&](const wchar_t* text, const std::wstring& value) {
        zcutPrintf(L"\n%s  %s", label(text), value);
    };
    auto coordinates = [&](const wchar_t* text, const ZcGePoint3d& world) {
        // Positions are held in world coordinates and listed in the user's current UCS.
        const ZcGePoint3d p = zcedWcsToUcs(world);
        zcutPrintf(L"\n%s  X= %s  Y= %s  Z= %s", label(text), number(p.x), number(p.y),
                   number(p.z));
    };
    zcutPrintf(L"\n%s  %d", label(L"Номер точки:"), m_number);
    line(L"\"Красная\" отметка:", number(m_redElevation));
    line(L"\"Черная\" отметка:", number(m_blackElevation));
    // The work elevation is not a member; it is derived as red minus black wherever it is needed.
    line(L"\"Рабочая\" отметка:", number(m_redElevation - m_blackElevation));
    line(L"Описание:", std::wstring(m_description.GetString()));
    zcutPrintf(L"\n");
    coordinates(L"Позиция маркера:", m_position);
    coordinates(L"Позиция дескриптора:", m_textPosition + m_descriptionTextOffset);
    coordinates(L"Позиция \"красной\" отметки:", m_textPosition + m_redTextOffset);
    coordinates(L"Позиция \"черной\" отметки:", m_textPosition + m_blackTextOffset);
    coordinates(L"Позиция \"рабочей\" отметки:", m_textPosition + m_workTextOffset);
    coordinates(L"Позиция описания:", m_textPosition + m_descriptionTextOffset);
    // A text that follows the UCS X axis takes its frame from the UCS and not from m_normal, so
    // there is no direction to report.
    if (m_textOrientByAxisX) return;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGeVector3d inUcs = m_normal;
    // The normal is compared and printed in UCS terms, and left out when it merely equals the UCS
    // normal.
    inUcs.transformBy(ucs.inverse());
    if (inUcs.isEqualTo(tqutGetUcsNormal())) return;
    zcutPrintf(L"\n%s  X= %s  Y= %s  Z= %s", label(L"Направление выдавливания относительно ПСК:"),
               number(inUcs.x), number(inUcs.y), number(inUcs.z));
}

// clone and the restore after a failed DWG read both rely on this list. A new member must be added
// here, or copies lose it and a failed read leaves it altered. What TqDbEntity holds is not copied
// here.
void TqDbRedPoint::copyMembersFrom(const TqDbRedPoint& other) {
    m_number = other.m_number;
    m_redElevation = other.m_redElevation;
    m_blackElevation = other.m_blackElevation;
    m_description = other.m_description;
    m_position = other.m_position;
    m_textPosition = other.m_textPosition;
    m_pointType = other.m_pointType;
    m_type = other.m_type;
    m_markerTurn = other.m_markerTurn;
    m_markerDirAngle = other.m_markerDirAngle;
    m_textStyleName = other.m_textStyleName;
    m_textHeight = other.m_textHeight;
    m_textDirAngle = other.m_textDirAngle;
    m_textTurn = other.m_textTurn;
    m_descriptionColor = other.m_descriptionColor;
    m_redElevationColor = other.m_redElevationColor;
    m_blackElevationColor = other.m_blackElevationColor;
    m_workElevationColor = other.m_workElevationColor;
    m_visibilityMask = other.m_visibilityMask;
    m_surfaceName = other.m_surfaceName;
    m_columnIndicator = other.m_columnIndicator;
    m_redTextOffset = other.m_redTextOffset;
    m_blackTextOffset = other.m_blackTextOffset;
    m_workTextOffset = other.m_workTextOffset;
    m_descriptionTextOffset = other.m_descriptionTextOffset;
    m_textOrientByAxisX = other.m_textOrientByAxisX;
    m_textAxisAngle = other.m_textAxisAngle;
    m_normal = other.m_normal;
    m_koefMarkerText = other.m_koefMarkerText;
    m_endLeader = other.m_endLeader;
    m_verticalLine = other.m_verticalLine;
    m_boardLocation = other.m_boardLocation;
}

ZcRxObject* TqDbRedPoint::clone() const {
    assertReadEnabled();
    auto* copy = TqDbRedPoint::cast(TqDbEntity::clone());
    // The base may give nothing, or an object of another class; either way there is no point to
    // fill and the caller gets null.
    if (!copy) return nullptr;
    copy->copyMembersFrom(*this);
    return copy;
}

Zcad::ErrorStatus TqDbRedPoint::subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                             bool) const {
    // A design point is not copied by deep cloning.
    clone = nullptr;
    // Success with a null clone means the point was skipped on purpose, so a caller has to test
    // the pointer and not just the status.
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::subWblockClone(ZcRxObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                               bool) const {
    // Writing to another drawing leaves the point out in the same way.
    clone = nullptr;
    return Zcad::eOk;
}

ZcGePoint3d TqDbRedPoint::tableDataFieldPosition() const {
    assertReadEnabled();
    return m_position;
}

// Table fields get the derived work elevation along with the stored ones: red 12.5 and black 10
// give 2.5. Note the order red, work, black in the arguments, three doubles a caller could swap
// unnoticed.
bool TqDbRedPoint::tableDataFieldRedPointData(int& number, CString& surfaceName, CString& pointKind,
                                              double& red, double& work, double& black,
                                              CString& description) const {
    assertReadEnabled();
    number = m_number;
    surfaceName = m_surfaceName;
    pointTypeText(m_pointType, pointKind);
    red = m_redElevation;
    work = m_redElevation - m_blackElevation;
    black = m_blackElevation;
    description = m_description;
    return true;
}
