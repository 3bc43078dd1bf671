// The building's DWG and DXF filing: version 7 as written today, and the
// readers of versions 5 and 6 and of the old layout of versions 1 to 4.
// Every reader takes the record into locals first, so a record that does not
// read whole changes nothing of the building.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "../internal/tqcvbuildingchecks.h"
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqobfunctions.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "tqutilities/tqutentities.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// The smallest a filed colour takes: its value and a flag byte.
constexpr std::size_t kColorBytes = 5;

// The member pointer picks which colour of the aperture is filed, so one routine serves both
// riskColor and porchColor. The list goes out as a 32-bit count followed by that many colours, the
// form readColors takes back.
Zcad::ErrorStatus writeColors(ZcDbDwgFiler* filer,
                              const std::vector<TqDbBuilding::Aperture>& apertures,
                              ZcCmColor TqDbBuilding::Aperture::*field) {
    filer->writeInt32(static_cast<std::int32_t>(apertures.size()));
    for (const auto& a : apertures) (a.*field).dwgOut(filer);
    return filer->filerStatus();
}

// Reads the form writeColors leaves: a count, then the colours. The count is read against
// kColorBytes, the least an entry can take. The caller's list is emptied first, so on failure it
// holds just the colours read before it.
Zcad::ErrorStatus readColors(ZcDbDwgFiler* filer, std::vector<ZcCmColor>& colors) {
    colors.clear();
    std::int32_t count = 0;
    if (tqbsReadCount(filer, count, kColorBytes) != Zcad::eOk) return filer->filerStatus();
    for (std::int32_t i = 0; i < count && filer->filerStatus() == Zcad::eOk; ++i) {
        ZcCmColor c;
        // A colour that fails ends the list early, yet the status handed back is still the
        // filer's. The callers therefore compare the list's size with the aperture count rather
        // than rely on the status alone.
        if (c.dwgIn(filer) != Zcad::eOk) break;
        colors.push_back(c);
    }
    return filer->filerStatus();
}

// Colours of the old layout: packed 32-bit values.
Zcad::ErrorStatus readPackedColors(ZcDbDwgFiler* filer, std::vector<ZcCmColor>& colors) {
    colors.clear();
    ZcGeIntArray values;
    ZcGeDwgIO::inFields(filer, values);
    for (int v : values) {
        ZcCmColor c;
        // The array holds signed ints while setColor takes the unsigned packed value. The cast
        // keeps the bits, so a filed -1 arrives as 0xFFFFFFFF.
        c.setColor(static_cast<std::uint32_t>(v));
        colors.push_back(c);
    }
    return filer->filerStatus();
}

bool allFinite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool allFinite(const ZcGeDoubleArray& values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool allFinite(const ZcGePoint3dArray& points) {
    for (const ZcGePoint3d& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// A list passes when it has at least the needed entries, not exactly as many. With 3 apertures a
// list of 2 fails, and in a list of 4 the last entry is ignored.
template <class Array>
bool holds(const Array& list, int count) {
    return list.length() >= count;
}

// The short-record refusal: the filer carries the error from here on.
Zcad::ErrorStatus refuse(ZcDbDwgFiler* filer) {
    // Marking the filer as well as returning the error means that whoever checks only the filer's
    // status sees the refusal too. Should the filer still report eOk, the next line returns
    // eInvalidInput itself, so a refusal cannot come back as success.
    filer->setFilerStatus(Zcad::eInvalidInput);
    return filer->filerStatus() != Zcad::eOk ? filer->filerStatus() : Zcad::eInvalidInput;
}

}  // namespace

// The order of the writes is the format. readCurrentLayout takes the same sequence back item by
// item, so a field added, dropped or moved here needs a new version number and a matching branch
// in the reader.
Zcad::ErrorStatus TqDbBuilding::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(kCurrentVersionNumber);
    m_outline.read().dwgOutFields(filer);
    filer->writeInt32(m_justLine);
    filer->writeInt32(m_typeBuilding);
    filer->writeInt32(m_otmostkaType);
    filer->writeInt32(m_reservedInt);
    filer->writeDouble(m_houseWidth);
    filer->writeDouble(m_houseElevation);
    m_houseColor.dwgOut(filer);
    filer->writeBool(m_showOtmostka);
    m_otmostkaColor.dwgOut(filer);
    filer->writeDouble(m_otmostkaWidth);
    // The outline is in the record only when the flag written a few lines earlier is set. The
    // reader decides by that flag whether to expect it, so the flag must stay ahead of the
    // outline.
    if (m_showOtmostka) m_otmostkaOutline.dwgOutFields(filer);
    filer->writeBool(m_vis3d);
    filer->writeDouble(m_floorHeight);
    filer->writeInt32(m_floorNum);
    m_roofColor.dwgOut(filer);
    filer->writeBool(m_drawRoof);
    writeColors(filer, m_apertures.read(), &Aperture::riskColor);
    writeColors(filer, m_apertures.read(), &Aperture::porchColor);
    // Only records of version 7 and later carry this id. The reader tests the version at exactly
    // this place in the sequence.
    filer->writeHardPointerId(m_buildingLinetypeId);

    // The apertures are filed by column, not by row: one list for each field, with entry i of
    // every list belonging to aperture i. Three apertures give lists of three entries each, and
    // the reader puts the rows together again by index.
    ZcGePoint3dArray points;
    ZcGeIntArray sides, justs, riskShows, porchShows, lines;
    ZcGeDoubleArray params, widths, riskLens, riskWidths, riskHeights, porchLens, porchWidths,
        porchLineWidths, porchHeights;
    for (const Aperture& a : m_apertures.read()) {
        points.append(a.point);
        sides.append(a.side);
        params.append(a.param);
        widths.append(a.width);
        justs.append(a.just);
        riskLens.append(a.riskLen);
        riskWidths.append(a.riskWidth);
        riskHeights.append(a.riskHeight);
        porchLens.append(a.porchLen);
        porchWidths.append(a.porchWidth);
        porchLineWidths.append(a.porchLineWidth);
        porchHeights.append(a.porchHeight);
        riskShows.append(a.riskShow);
        porchShows.append(a.porchShow);
        lines.append(a.line);
    }
    ZcGeDwgIO::outFields(filer, points);
    ZcGeDwgIO::outFields(filer, sides);
    ZcGeDwgIO::outFields(filer, params);
    ZcGeDwgIO::outFields(filer, widths);
    ZcGeDwgIO::outFields(filer, justs);
    // The seven lists of doubles and then the three of integers follow in this fixed order. The
    // loops over the same names in readCurrentLayout must keep it, as nothing in the record tells
    // one list from another.
    for (const ZcGeDoubleArray* list : {&riskLens, &riskWidths, &riskHeights, &porchLens,
                                        &porchWidths, &porchLineWidths, &porchHeights})
        ZcGeDwgIO::outFields(filer, *list);
    for (const ZcGeIntArray* list : {&riskShows, &porchShows, &lines})
        ZcGeDwgIO::outFields(filer, *list);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBuilding::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 belongs to neither layout, so the building's own fields stay as they are and the
    // filer's status is the answer.
    if (version == 0) return filer->filerStatus();
    return version >= 5 ? readCurrentLayout(filer, version) : readOldLayout(filer, version);
}

Zcad::ErrorStatus TqDbBuilding::readCurrentLayout(ZcDbDwgFiler* filer, std::uint16_t version) {
    ZcDbPolyline outline;
    outline.dwgInFields(filer);
    std::int32_t justLine = 0, type = 0, otmostkaType = 0, reserved = 0, floorNum = 0;
    double width = 0.0, elevation = 0.0, otmostkaWidth = 0.0, floorHeight = 0.0;
    bool show = false, vis3d = false, drawRoof = false;
    ZcCmColor houseColor, otmostkaColor, roofColor;
    filer->readInt32(&justLine);
    filer->readInt32(&type);
    filer->readInt32(&otmostkaType);
    filer->readInt32(&reserved);
    filer->readDouble(&width);
    filer->readDouble(&elevation);
    houseColor.dwgIn(filer);
    filer->readBool(&show);
    otmostkaColor.dwgIn(filer);
    filer->readDouble(&otmostkaWidth);
    // Stays null unless the record says an outline follows. The finiteness check and the final
    // copy both test this pointer instead of the flag.
    std::unique_ptr<ZcDbPolyline> otmostkaOutline;
    if (show) {
        otmostkaOutline = std::make_unique<ZcDbPolyline>();
        otmostkaOutline->dwgInFields(filer);
    }
    filer->readBool(&vis3d);
    filer->readDouble(&floorHeight);
    filer->readInt32(&floorNum);
    roofColor.dwgIn(filer);
    filer->readBool(&drawRoof);
    std::vector<ZcCmColor> riskColors, porchColors;
    readColors(filer, riskColors);
    readColors(filer, porchColors);
    // Starts from the id the building already has, so a record of version 5 or 6, which has none,
    // leaves the linetype unchanged when the locals are stored at the end.
    ZcDbHardPointerId linetypeId = m_buildingLinetypeId;
    if (version >= 7) filer->readHardPointerId(&linetypeId);

    ZcGePoint3dArray points, sidePoints;
    ZcGeIntArray sides, justs, riskShows, porchShows, lines;
    ZcGeDoubleArray params, widths, riskLens, riskWidths, riskHeights, porchLens, porchWidths,
        porchLineWidths, porchHeights;
    ZcGeDwgIO::inFields(filer, points);
    // Version 5 filed a point lying on the chosen side of the wall, while later versions file the
    // side itself. Either list takes the same place in the sequence, and the one not read stays
    // empty, which the finiteness check passes.
    if (version == 5)
        ZcGeDwgIO::inFields(filer, sidePoints);
    else
        ZcGeDwgIO::inFields(filer, sides);
    ZcGeDwgIO::inFields(filer, params);
    ZcGeDwgIO::inFields(filer, widths);
    ZcGeDwgIO::inFields(filer, justs);
    for (ZcGeDoubleArray* list : {&riskLens, &riskWidths, &riskHeights, &porchLens, &porchWidths,
                                  &porchLineWidths, &porchHeights})
        ZcGeDwgIO::inFields(filer, *list);
    for (ZcGeIntArray* list : {&riskShows, &porchShows, &lines}) ZcGeDwgIO::inFields(filer, *list);
    // The reads above are not checked one by one. This single test stands before the lists are
    // measured against each other, so a failed read is reported with the filer's own error and not
    // as a short record.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();

    // Every list carries one entry per point; a shorter one is damage.
    const int n = points.length();
    const bool whole = (version == 5 ? holds(sidePoints, n) : holds(sides, n)) &&
                       holds(params, n) && holds(widths, n) && holds(justs, n) &&
                       holds(riskLens, n) && holds(riskWidths, n) && holds(riskHeights, n) &&
                       holds(porchLens, n) && holds(porchWidths, n) && holds(porchLineWidths, n) &&
                       holds(porchHeights, n) && holds(riskShows, n) && holds(porchShows, n) &&
                       holds(lines, n);
    if (!whole) return refuse(filer);
    // A number that is not finite would make every wall query meaningless.
    if (!allFinite({width, elevation, otmostkaWidth, floorHeight}) ||
        !tqcvbuilding::finiteOutline(outline) ||
        (otmostkaOutline && !tqcvbuilding::finiteOutline(*otmostkaOutline)) || !allFinite(points) ||
        !allFinite(sidePoints) || !allFinite(params) || !allFinite(widths) ||
        !allFinite(riskLens) || !allFinite(riskWidths) || !allFinite(riskHeights) ||
        !allFinite(porchLens) || !allFinite(porchWidths) || !allFinite(porchLineWidths) ||
        !allFinite(porchHeights))
        return refuse(filer);

    std::vector<Aperture> apertures(n);
    std::unique_ptr<ZcDbPolyline> axis;
    // The axis is needed only to turn version 5 points into sides. It is made from the locals and
    // not taken from wallAxis(), because the members still describe the building as it was before
    // this read.
    if (version == 5) axis.reset(makeWallAxis(outline, justLine, width, outputScale()));
    // Colour lists of another length do not refuse the record. All apertures then keep the default
    // colours of a new Aperture, so that a colour is not given to the wrong one.
    const bool colorsFit =
        static_cast<int>(riskColors.size()) == n && static_cast<int>(porchColors.size()) == n;
    for (int i = 0; i < n; ++i) {
        Aperture& a = apertures[i];
        a.point = points[i];
        a.param = params[i];
        a.side = version == 5 ? sideOnAxis(*axis, params[i], sidePoints[i]) : sides[i];
        a.width = widths[i];
        a.just = justs[i];
        a.riskLen = riskLens[i];
        a.riskWidth = riskWidths[i];
        a.riskHeight = riskHeights[i];
        a.porchLen = porchLens[i];
        a.porchWidth = porchWidths[i];
        a.porchLineWidth = porchLineWidths[i];
        a.porchHeight = porchHeights[i];
        a.riskShow = riskShows[i];
        a.porchShow = porchShows[i];
        a.line = lines[i];
        if (colorsFit) {
            a.riskColor = riskColors[i];
            a.porchColor = porchColors[i];
        }
    }

    // From here on the building changes. All checks are behind, and nothing below returns early,
    // so the fields are replaced together.
    m_outline.write().copyFrom(&outline);
    m_justLine = justLine;
    m_typeBuilding = type;
    m_otmostkaType = otmostkaType;
    m_reservedInt = reserved;
    m_houseWidth = width;
    m_houseElevation = elevation;
    m_houseColor = houseColor;
    m_showOtmostka = show;
    m_otmostkaColor = otmostkaColor;
    m_otmostkaWidth = otmostkaWidth;
    // With the flag off the record brought no outline, and the one the building already holds is
    // kept.
    if (otmostkaOutline) m_otmostkaOutline.copyFrom(otmostkaOutline.get());
    m_vis3d = vis3d;
    m_floorHeight = floorHeight;
    m_floorNum = floorNum;
    m_roofColor = roofColor;
    m_drawRoof = drawRoof;
    m_buildingLinetypeId = linetypeId;
    m_apertures.write() = std::move(apertures);
    return filer->filerStatus();
}

// The old layout has its own field order and files less. It has one risk width and one porch line
// width for the whole building, no aperture points and no line values; the points are worked out
// again from the parameters. Members it does not carry, such as the house colour and the linetype,
// keep their values.
Zcad::ErrorStatus TqDbBuilding::readOldLayout(ZcDbDwgFiler* filer, std::uint16_t version) {
    ZcDbPolyline outline;
    outline.dwgInFields(filer);
    std::int32_t justLine = 0, type = 0, floorNum = 0;
    bool drawRoof = false, vis3d = false, dropped = false;
    double elevation = 0.0, width = 0.0, obsolete = 0.0, floorHeight = 0.0;
    double riskWidth = 0.0, porchLineWidth = 0.0;
    ZcCmColor roofColor;
    filer->readInt32(&justLine);
    filer->readInt32(&type);
    filer->readBool(&drawRoof);
    filer->readBool(&vis3d);
    filer->readDouble(&elevation);
    filer->readDouble(&width);
    filer->readInt32(&floorNum);
    // This value has no place in the building now, but it must still be read so that the filer
    // stands at the floor height next. The reads into dropped serve the same end.
    filer->readDouble(&obsolete);
    filer->readDouble(&floorHeight);
    // Version 4 files a whole colour here, versions 1 to 3 a packed 32-bit value. The colour lists
    // further down are split the same way by readColorList.
    if (version == 4) {
        roofColor.dwgIn(filer);
    } else {
        std::uint32_t value = 0;
        filer->readUInt32(&value);
        roofColor.setColor(value);
    }
    filer->readBool(&dropped);
    // Version 1 has neither of these widths, so its apertures get 0.0 for both.
    if (version >= 2) {
        filer->readDouble(&riskWidth);
        filer->readDouble(&porchLineWidth);
        filer->readBool(&dropped);
    }
    auto readColorList = [&](std::vector<ZcCmColor>& colors) {
        return version == 4 ? readColors(filer, colors) : readPackedColors(filer, colors);
    };
    ZcGeDoubleArray params, widths, riskHeights, riskLens, porchWidths, porchHeights, porchLens;
    ZcGeIntArray riskShows, porchShows, justs;
    ZcGePoint3dArray sidePoints;
    std::vector<ZcCmColor> riskColors, porchColors;
    ZcGeDwgIO::inFields(filer, params);
    readColorList(riskColors);
    ZcGeDwgIO::inFields(filer, widths);
    ZcGeDwgIO::inFields(filer, riskHeights);
    ZcGeDwgIO::inFields(filer, riskLens);
    readColorList(porchColors);
    ZcGeDwgIO::inFields(filer, porchWidths);
    ZcGeDwgIO::inFields(filer, porchHeights);
    ZcGeDwgIO::inFields(filer, porchLens);
    ZcGeDwgIO::inFields(filer, riskShows);
    ZcGeDwgIO::inFields(filer, porchShows);
    ZcGeDwgIO::inFields(filer, justs);
    ZcGeDwgIO::inFields(filer, sidePoints);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();

    // Without a list of points, the parameters set the number of apertures that the other lists
    // must reach. The colour lists are held to it too, since the loop below indexes them without a
    // further check.
    const int n = params.length();
    const bool whole = static_cast<int>(riskColors.size()) >= n &&
                       static_cast<int>(porchColors.size()) >= n && holds(widths, n) &&
                       holds(riskHeights, n) && holds(riskLens, n) && holds(porchWidths, n) &&
                       holds(porchHeights, n) && holds(porchLens, n) && holds(riskShows, n) &&
                       holds(porchShows, n) && holds(justs, n) && holds(sidePoints, n);
    if (!whole) return refuse(filer);
    if (!allFinite({elevation, width, floorHeight, riskWidth, porchLineWidth}) ||
        !tqcvbuilding::finiteOutline(outline) || !allFinite(params) || !allFinite(widths) ||
        !allFinite(riskHeights) || !allFinite(riskLens) || !allFinite(porchWidths) ||
        !allFinite(porchHeights) || !allFinite(porchLens) || !allFinite(sidePoints))
        return refuse(filer);

    std::unique_ptr<ZcDbPolyline> axis(makeWallAxis(outline, justLine, width, outputScale()));
    std::vector<Aperture> apertures(n);
    for (int i = 0; i < n; ++i) {
        Aperture& a = apertures[i];
        a.param = params[i];
        // A parameter the axis does not accept puts the aperture's point at the origin instead of
        // refusing the whole record. The parameter itself is kept as filed.
        if (axis->getPointAtParam(a.param, a.point) != Zcad::eOk) a.point = ZcGePoint3d::kOrigin;
        a.side = sideOnAxis(*axis, a.param, sidePoints[i]);
        a.width = widths[i];
        a.just = justs[i];
        a.riskLen = riskLens[i];
        a.riskWidth = riskWidth;
        a.riskHeight = riskHeights[i];
        a.riskColor = riskColors[i];
        a.porchColor = porchColors[i];
        a.porchLen = porchLens[i];
        a.porchWidth = porchWidths[i];
        a.porchLineWidth = porchLineWidth;
        a.porchHeight = porchHeights[i];
        a.riskShow = riskShows[i];
        a.porchShow = porchShows[i];
        a.line = 0;
    }

    m_outline.write().copyFrom(&outline);
    m_justLine = justLine;
    m_typeBuilding = type;
    m_drawRoof = drawRoof;
    m_vis3d = vis3d;
    m_houseElevation = elevation;
    m_houseWidth = width;
    m_floorNum = floorNum;
    m_floorHeight = floorHeight;
    m_roofColor = roofColor;
    m_apertures.write() = std::move(apertures);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBuilding::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The marker goes out before the version because dxfInFields looks for the marker first and
    // then expects group 70 as the very next item.
    filer->writeString(100, L"TqDbBuilding");
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbBuilding::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbBuilding")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    filer->readItem(item);
    if (item.code == 70) {
        // Taken as unsigned, a negative version also counts as too new: -1 becomes 4294967295.
        // Returning eMakeMeProxy asks the host to keep the object as a proxy, as is done for data
        // from a newer version.
        if (static_cast<std::uint32_t>(item.integer) > kCurrentVersionNumber)
            return Zcad::eMakeMeProxy;
    } else {
        // The item was not the version, so it goes back to the filer before the error is set and
        // is not lost to whoever reads next.
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50),
                        L"\nError: expected object version group code %d", 70);
    }
    return filer->filerStatus();
}
