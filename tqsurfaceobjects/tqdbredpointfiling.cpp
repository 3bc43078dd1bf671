// The design point's DWG record (version 7, versions 1 to 7 read, version 3
// converted) and its DXF record (number and surface name).
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqdbredpoint.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge.h"

namespace {

// The status of a DXF item out of its place.
constexpr auto kRedPointDxfOrder = static_cast<Zcad::ErrorStatus>(50);

// A failed read leaves `text` with its earlier value; the caller learns of it from the filer's
// status, not from here.
void readRedPointText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    if (filer->readString(value) == Zcad::eOk) text = value.c_str();
}

// Text offsets are filed as x and y, so z comes back as 0 whatever it was when written.
void readRedPointOffset(ZcDbDwgFiler* filer, ZcGeVector3d& offset) {
    ZcGeVector2d v;
    if (filer->readVector2d(&v) == Zcad::eOk) offset = ZcGeVector3d(v.x, v.y, 0.0);
}

void writeRedPointOffset(ZcDbDwgFiler* filer, const ZcGeVector3d& offset) {
    filer->writeVector2d(ZcGeVector2d(offset.x, offset.y));
}

// A version-1 colour: the packed value as a signed 32-bit number.
void readRedPointPackedColour(ZcDbDwgFiler* filer, ZcCmColor& colour) {
    // Reading as signed and casting keeps the bit pattern: -1 becomes 0xFFFFFFFF, so a packed
    // colour with its top bit set survives.
    std::int32_t packed = 0;
    if (filer->readInt32(&packed) == Zcad::eOk) colour.setColor(static_cast<std::uint32_t>(packed));
}

}  // namespace

// The order and width of these writes are the record format, and readFields must take the values
// back in the same sequence. A value added, dropped or moved here needs a higher version number
// and a matching branch there, or the values after it are read from the wrong place.
Zcad::ErrorStatus TqDbRedPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(kCurrentVersionNumber);
    // A negative number passes through the unsigned field unharmed: -1 is written as 4294967295
    // and cast back to -1 in readFields.
    filer->writeUInt32(static_cast<std::uint32_t>(m_number));
    filer->writeUInt8(m_pointType);
    filer->writeDouble(m_redElevation);
    filer->writeDouble(m_blackElevation);
    filer->writeString(m_description.GetString());
    filer->writePoint3d(m_position);
    // The z of the text position is not filed; readFields gives the text the marker's z.
    filer->writePoint2d(ZcGePoint2d(m_textPosition.x, m_textPosition.y));
    filer->writeUInt8(m_type);
    filer->writeBool(m_markerTurn);
    filer->writeDouble(m_markerDirAngle);
    filer->writeString(m_textStyleName.GetString());
    filer->writeDouble(m_textHeight);
    filer->writeDouble(m_textDirAngle);
    filer->writeBool(m_textTurn);
    m_descriptionColor.dwgOut(filer);
    m_redElevationColor.dwgOut(filer);
    m_blackElevationColor.dwgOut(filer);
    m_workElevationColor.dwgOut(filer);
    filer->writeUInt8(m_visibilityMask);
    filer->writeString(m_surfaceName.GetString());
    filer->writeBool(m_columnIndicator);
    // The offsets go out as work, red, black, description, which is not the order in which
    // copyMembersFrom lists them.
    writeRedPointOffset(filer, m_workTextOffset);
    writeRedPointOffset(filer, m_redTextOffset);
    writeRedPointOffset(filer, m_blackTextOffset);
    writeRedPointOffset(filer, m_descriptionTextOffset);
    filer->writeBool(m_textOrientByAxisX);
    filer->writeVector3d(m_normal);
    filer->writeDouble(m_textAxisAngle);
    filer->writeDouble(m_koefMarkerText);
    filer->writeBool(m_endLeader);
    filer->writeBool(m_verticalLine);
    filer->writeUInt8(m_boardLocation);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbRedPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The drawing's UCS supplies the text normal and axis angle for records too old to hold them.
    ZcGeMatrix3d ucs;
    zcdbUcsMatrix(ucs, database());
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    // When the version is refused, none of the point's own fields has been read yet, so there is
    // nothing to restore.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A short or damaged record leaves the point as it was.
    TqDbRedPoint before;
    // The snapshot covers just what copyMembersFrom assigns. A filed member missing there would
    // keep a half-read value after a failure.
    before.copyMembersFrom(*this);
    es = readFields(filer, version, ucs);
    if (es != Zcad::eOk) copyMembersFrom(before);
    return es;
}

// Single reads go unchecked; the filer's status at the end decides, and dwgInFields then puts the
// old members back. Each version test must match the point in the sequence where that version
// gained or dropped a value.
Zcad::ErrorStatus TqDbRedPoint::readFields(ZcDbDwgFiler* filer, std::uint16_t version,
                                           const ZcGeMatrix3d& ucs) {
    ZcGePoint3d origin;
    ZcGeVector3d X, Y, Z;
    ucs.getCoordSystem(origin, X, Y, Z);
    // These four values stand for records that lack them: versions from 5 on overwrite the first
    // three and versions from 6 on the board location. The marker text factor, end leader and
    // vertical line get no such default, so an older record leaves them as the object had them.
    m_textOrientByAxisX = false;
    m_normal = Z;
    // ownFrame turns a perpendicular of the normal by this angle to find the text's X axis, so the
    // angle is measured here about the same Z.
    m_textAxisAngle = X.angleOnPlane(ZcGePlane(ZcGePoint3d::kOrigin, Z));
    m_boardLocation = kBoardAround;
    // Version 0 carries no fields, so it ends with just the defaults above.
    if (version == 0) return filer->filerStatus();

    std::uint32_t number = 0;
    filer->readUInt32(&number);
    m_number = static_cast<std::int32_t>(number);
    filer->readUInt8(&m_pointType);
    filer->readDouble(&m_redElevation);
    filer->readDouble(&m_blackElevation);
    readRedPointText(filer, m_description);
    filer->readPoint3d(&m_position);
    // Before version 4 the text position took three coordinates. Reading two there would leave z
    // in the stream and shift every later field.
    if (version >= 4) {
        ZcGePoint2d at;
        filer->readPoint2d(&at);
        m_textPosition = ZcGePoint3d(at.x, at.y, 0.0);
    } else {
        filer->readPoint3d(&m_textPosition);
    }
    // Both branches end with the text at the marker's height, whatever z an older record held.
    m_textPosition.z = m_position.z;
    filer->readUInt8(&m_type);
    filer->readBool(&m_markerTurn);
    // The marker angle lies in the middle of the record, so reading it for an older version would
    // swallow the start of the style name.
    if (version >= 7) filer->readDouble(&m_markerDirAngle);
    readRedPointText(filer, m_textStyleName);
    filer->readDouble(&m_textHeight);
    filer->readDouble(&m_textDirAngle);
    filer->readBool(&m_textTurn);
    // Version 3 kept the text angle measured from the UCS X axis.
    if (version == 3) m_textDirAngle -= X.angleOnPlane(ZcGePlane(origin, Z));
    // The colours must be visited in the order dwgOutFields writes them: description, red, black,
    // work.
    for (ZcCmColor* colour : {&m_descriptionColor, &m_redElevationColor, &m_blackElevationColor,
                              &m_workElevationColor}) {
        if (version == 1)
            readRedPointPackedColour(filer, *colour);
        else
            colour->dwgIn(filer);
    }
    filer->readUInt8(&m_visibilityMask);
    readRedPointText(filer, m_surfaceName);
    // Versions 1 and 2 stop after the surface name. They hold no text offsets, so the object's
    // present ones stay.
    if (version <= 2) {
        m_columnIndicator = false;
        return filer->filerStatus();
    }
    // This must come after the reads above, because the conversion runs calcData on the positions,
    // height, style and elevations just read.
    if (version == 3) return readVersion3Places(filer, X);
    filer->readBool(&m_columnIndicator);
    readRedPointOffset(filer, m_workTextOffset);
    readRedPointOffset(filer, m_redTextOffset);
    readRedPointOffset(filer, m_blackTextOffset);
    readRedPointOffset(filer, m_descriptionTextOffset);
    if (version >= 5) {
        filer->readBool(&m_textOrientByAxisX);
        filer->readVector3d(&m_normal);
        filer->readDouble(&m_textAxisAngle);
        filer->readDouble(&m_koefMarkerText);
        filer->readBool(&m_endLeader);
        filer->readBool(&m_verticalLine);
    }
    if (version >= 6) filer->readUInt8(&m_boardLocation);
    return filer->filerStatus();
}

// Version 3 ends with a flag it never used, the column layout and the four
// texts' absolute places, which become offsets in the unrotated frame.
Zcad::ErrorStatus TqDbRedPoint::readVersion3Places(ZcDbDwgFiler* filer, const ZcGeVector3d& X) {
    bool unused = false;
    // The value is dropped, but it has to be read to bring the filer to the column flag.
    filer->readBool(&unused);
    filer->readBool(&m_columnIndicator);
    ZcGePoint3d work, red, black, description;
    filer->readPoint3d(&work);
    filer->readPoint3d(&red);
    filer->readPoint3d(&black);
    filer->readPoint3d(&description);
    // The offsets are worked out from complete places or not at all.
    Zcad::ErrorStatus es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    tagDataForDraw d;
    calcData(d, kDrawingLayout);
    ZcGeVector3d v = m_textPosition - m_position;
    v.transformBy(d.worldToFrame);
    const double u = X.angleOnPlane(ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis));
    // The board is behind when the text turns and the leader points to the frame's negative X: a
    // leader of (-3, 1) has an angle of about 162 degrees and a cosine of about -0.95.
    const bool behind =
        m_textTurn &&
        std::cos(v.angleOnPlane(ZcGePlane(ZcGePoint3d::kOrigin, ZcGeVector3d::kZAxis))) < 0.0;
    // For a board behind the marker the places lie further along the board by its width and a gap
    // on each side. At text height 2.6 the gap is 2.0, so a board 10 wide gives a shift of 14,
    // which is taken off below.
    const ZcGeVector3d shift =
        behind ? d.boardDirection * (2 * d.markGap + d.boardWidth) : ZcGeVector3d();
    auto offset = [&](const ZcGePoint3d& absolute) {
        // Turning back by the UCS angle gives the offset as calcData expects it, before any
        // rotation. With the UCS turned 90 degrees, a difference of (0, 5) becomes (5, 0).
        ZcGeVector3d o = absolute - m_textPosition - shift;
        return o.rotateBy(-u, ZcGeVector3d::kZAxis);
    };
    m_workTextOffset = offset(work);
    m_redTextOffset = offset(red);
    m_blackTextOffset = offset(black);
    m_descriptionTextOffset = offset(description);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dxfInFields takes the groups in a fixed order, 70, 90, 2, so the order here must not change.
    filer->writeString(100, L"TqDbRedPoint");
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    filer->writeInt32(90, m_number);
    filer->writeString(2, m_surfaceName.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbRedPoint::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbRedPoint")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    if (item.code != 70) {
        // The item goes back to the filer so that the next reader still finds it.
        filer->pushBackItem();
        filer->setError(kRedPointDxfOrder, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    // The unsigned cast also refuses a negative version, since -1 turns into the largest 32-bit
    // value. A version above the current one asks for a proxy instead of a misread record.
    if (static_cast<std::uint32_t>(item.integer) > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // On success the group's value is left in `item`. False covers both a failed read and a wrong
    // code, and the filer's status tells the caller which.
    auto expect = [&](int code) {
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kRedPointDxfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    if (!expect(90)) return filer->filerStatus();
    m_number = static_cast<std::int32_t>(item.integer);
    if (!expect(2)) return filer->filerStatus();
    m_surfaceName = item.text.c_str();
    return filer->filerStatus();
}
