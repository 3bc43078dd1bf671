// The leader's DWG and DXF filing.
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbleader.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

namespace {

// The status of a DXF item out of its place.
constexpr auto kLeaderDxfOrder = static_cast<Zcad::ErrorStatus>(50);
// The least a filed tag takes: two empty strings (a tag byte and a length each).
constexpr std::size_t kLeaderTagBytes = 2 * 5;

CString readLeaderText(ZcDbDwgFiler* filer) {
    // Failure is not reported here: it stays in the filer's status, which dwgInFields checks
    // before it relies on the values.
    std::wstring value;
    filer->readString(value);
    return CString(value.c_str());
}

}  // namespace

// The order of writes is the format, and dwgInFields must read in the same order. m_drawCopy and
// m_circleCenter are not filed, as drawing fills them again.
Zcad::ErrorStatus TqDbLeader::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Written before the leader's own fields so the reader can choose the layout. A change of
    // layout needs a new number and a branch in dwgInFields.
    filer->writeUInt16(kCurrentVersionNumber);
    m_path.dwgOutFields(filer);
    filer->writeBool(m_nearToCircle);
    filer->writeInt32(m_marker);
    filer->writeDouble(m_widthLine);
    filer->writeDouble(m_txtHeight);
    filer->writeInt32(m_type);
    filer->writeDouble(m_rotate);
    filer->writeString(m_upString.GetString());
    filer->writeString(m_downString.GetString());
    filer->writeBool(m_flip);
    filer->writeString(m_styleName.GetString());
    filer->writeDouble(m_elevation);
    m_colorUp.dwgOut(filer);
    m_colorDown.dwgOut(filer);
    // The count comes first because the reader has no end mark to stop at; each name is followed
    // directly by its value.
    filer->writeInt32(static_cast<std::int32_t>(m_tagNames.size()));
    for (std::size_t i = 0; i < m_tagNames.size(); ++i) {
        filer->writeString(m_tagNames[i].GetString());
        filer->writeString(m_tagValues[i].GetString());
    }
    return filer->filerStatus();
}

// Fields are read straight into the members, unlike in dxfInFields, so a read that fails midway
// has already replaced the earlier ones.
Zcad::ErrorStatus TqDbLeader::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 has no layout here, so the leader's fields stay as they were.
    if (version != 1 && version != 2) return filer->filerStatus();
    m_path.dwgInFields(filer);
    filer->readBool(&m_nearToCircle);
    std::int32_t i32 = 0;
    filer->readInt32(&i32);
    // The number is not checked against the enum; names and drawing have default branches for
    // unknown values.
    m_marker = static_cast<Marker>(i32);
    filer->readDouble(&m_widthLine);
    filer->readDouble(&m_txtHeight);
    filer->readInt32(&i32);
    m_type = static_cast<Type>(i32);
    filer->readDouble(&m_rotate);
    m_upString = readLeaderText(filer);
    m_downString = readLeaderText(filer);
    filer->readBool(&m_flip);
    m_styleName = readLeaderText(filer);
    filer->readDouble(&m_elevation);
    for (ZcCmColor* colour : {&m_colorUp, &m_colorDown}) {
        // Version 1 filed each colour as a 32-bit index, while version 2 files the whole colour.
        // Taking the wrong branch would shift every later read.
        if (version == 1) {
            std::int32_t index = 0;
            filer->readInt32(&index);
            colour->setColorIndex(static_cast<std::int16_t>(index));
        } else {
            colour->dwgIn(filer);
        }
    }
    std::int32_t count = 0;
    filer->readInt32(&count);
    // Old tags go first, so that reading into a leader already in use, as undo does, replaces them
    // rather than adding to them.
    m_tagNames.clear();
    m_tagValues.clear();
    // One check covers the reads above and must come before the count is used.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // A damaged count must not read on past the record.
    if (count < 0 || static_cast<std::size_t>(count) > filer->bytesLeft() / kLeaderTagBytes) {
        // The status is set on the filer as well, so that a caller who looks there sees the
        // failure too.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        CString name = readLeaderText(filer);
        CString value = readLeaderText(filer);
        // Checked before either push, so a half-read tag is dropped and the two vectors keep equal
        // length.
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        m_tagNames.push_back(name);
        m_tagValues.push_back(value);
    }
    return filer->filerStatus();
}

// After the version every field of the DWG layout, as the survey point files
// its own, so that a DXF round trip keeps the leader.
Zcad::ErrorStatus TqDbLeader::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"TqDbLeader");
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    const unsigned n = m_path.numVerts();
    // The reader takes exactly this many groups of four: point, bulge, start width and end width,
    // in that order.
    filer->writeInt32(90, static_cast<std::int32_t>(n));
    for (unsigned i = 0; i < n; ++i) {
        ZcGePoint2d point;
        double bulge = 0, start = 0, end = 0;
        m_path.getPointAt(i, point);
        m_path.getBulgeAt(i, bulge);
        m_path.getWidthsAt(i, start, end);
        filer->writePoint2d(10, point);
        filer->writeDouble(42, bulge);
        filer->writeDouble(40, start);
        filer->writeDouble(41, end);
    }
    filer->writeBool(290, m_path.isClosed());
    // This is the elevation stored in the polyline; the leader's own m_elevation goes out
    // separately under 45.
    filer->writeDouble(38, m_path.elevation());
    filer->writeVector3d(210, m_path.normal());
    filer->writeBool(291, m_nearToCircle);
    filer->writeInt32(91, m_marker);
    filer->writeDouble(43, m_widthLine);
    filer->writeDouble(44, m_txtHeight);
    filer->writeInt32(92, m_type);
    filer->writeDouble(50, m_rotate);
    filer->writeString(1, m_upString.GetString());
    filer->writeString(3, m_downString.GetString());
    filer->writeBool(292, m_flip);
    filer->writeString(7, m_styleName.GetString());
    filer->writeDouble(45, m_elevation);
    // The packed colour is written as a signed number with the same bits: 0xC2FF0000 goes out as
    // -1023475712, and the reader's cast to unsigned restores it.
    filer->writeInt32(94, static_cast<std::int32_t>(m_colorUp.color()));
    filer->writeInt32(95, static_cast<std::int32_t>(m_colorDown.color()));
    // This code follows 94 and 95 despite its smaller number; dxfInFields expects the order of
    // writing, not numeric order.
    filer->writeInt32(93, static_cast<std::int32_t>(m_tagNames.size()));
    for (std::size_t i = 0; i < m_tagNames.size(); ++i) {
        filer->writeString(300, m_tagNames[i].GetString());
        filer->writeString(301, m_tagValues[i].GetString());
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLeader::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    // Without the leader's subclass marker nothing more is read and its fields keep their values.
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbLeader")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    if (item.code != 70) {
        // The unexpected item is handed back, so whoever reads next still finds it.
        filer->pushBackItem();
        filer->setError(kLeaderDxfOrder, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    // Data from a newer version cannot be interpreted here; this status asks the host to keep the
    // object as a proxy. Lower numbers are read with the layout below.
    if (item.integer > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // A record of the version alone, as older writers made, leaves the leader.
    if (filer->atEndOfObject()) return filer->filerStatus();
    // Reads the next item into the shared variable and tells whether its code is the wanted one. A
    // mismatch sets the filer's error, so the callers can simply return filerStatus.
    auto expect = [&](int code) {
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kLeaderDxfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    // Everything is read before the leader changes.
    if (!expect(90)) return filer->filerStatus();
    const std::int64_t n = item.integer;
    // Zero is accepted and gives an empty path.
    if (n < 0) {
        filer->setError(Zcad::eInvalidInput, L"\nError: bad vertex count %d", static_cast<int>(n));
        return filer->filerStatus();
    }
    ZcDbPolyline path;
    for (std::int64_t i = 0; i < n; ++i) {
        if (!expect(10)) return filer->filerStatus();
        // Each value is copied out before the next expect call overwrites the item. The end width
        // comes last and can be taken from it directly.
        const ZcGePoint2d point(item.point[0], item.point[1]);
        if (!expect(42)) return filer->filerStatus();
        const double bulge = item.real;
        if (!expect(40)) return filer->filerStatus();
        const double start = item.real;
        if (!expect(41)) return filer->filerStatus();
        path.addVertexAt(static_cast<unsigned>(i), point, bulge, start, item.real);
    }
    if (!expect(290)) return filer->filerStatus();
    path.setClosed(item.integer != 0);
    if (!expect(38)) return filer->filerStatus();
    path.setElevation(item.real);
    if (!expect(210)) return filer->filerStatus();
    path.setNormal(ZcGeVector3d(item.point[0], item.point[1], item.point[2]));
    if (!expect(291)) return filer->filerStatus();
    const bool near = item.integer != 0;
    if (!expect(91)) return filer->filerStatus();
    const auto marker = static_cast<Marker>(item.integer);
    if (!expect(43)) return filer->filerStatus();
    const double width = item.real;
    if (!expect(44)) return filer->filerStatus();
    const double height = item.real;
    if (!expect(92)) return filer->filerStatus();
    const auto type = static_cast<Type>(item.integer);
    if (!expect(50)) return filer->filerStatus();
    const double rotation = item.real;
    if (!expect(1)) return filer->filerStatus();
    const CString up(item.text.c_str());
    if (!expect(3)) return filer->filerStatus();
    const CString down(item.text.c_str());
    if (!expect(292)) return filer->filerStatus();
    const bool flip = item.integer != 0;
    if (!expect(7)) return filer->filerStatus();
    const CString style(item.text.c_str());
    if (!expect(45)) return filer->filerStatus();
    const double elevation = item.real;
    if (!expect(94)) return filer->filerStatus();
    ZcCmColor colourUp, colourDown;
    colourUp.setColor(static_cast<std::uint32_t>(item.integer));
    if (!expect(95)) return filer->filerStatus();
    colourDown.setColor(static_cast<std::uint32_t>(item.integer));
    if (!expect(93)) return filer->filerStatus();
    // A negative count gives no tags. One that is too large stops at the first missing 300 or 301
    // with the leader still unchanged.
    const std::int64_t count = item.integer;
    std::vector<CString> names, values;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!expect(300)) return filer->filerStatus();
        names.emplace_back(item.text.c_str());
        if (!expect(301)) return filer->filerStatus();
        values.emplace_back(item.text.c_str());
    }
    // No reading happens from here on, so the leader changes as a whole or not at all. A new field
    // needs both a read above and an assignment here.
    m_path.copyFrom(&path);
    m_nearToCircle = near;
    m_marker = marker;
    m_widthLine = width;
    m_txtHeight = height;
    m_type = type;
    m_rotate = rotation;
    m_upString = up;
    m_downString = down;
    m_flip = flip;
    m_styleName = style;
    m_elevation = elevation;
    m_colorUp = colourUp;
    m_colorDown = colourDown;
    m_tagNames = names;
    m_tagValues = values;
    return filer->filerStatus();
}
