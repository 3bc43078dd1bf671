// The slope's record: version 10 and the readers of every older version,
// and the correction of what was read.
#include <algorithm>
#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbface.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/ge/zcgecontext.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// A stored point takes its tag and three doubles; a stroke two of them.
constexpr std::size_t kSlopeStrokeBytes = 2 * (1 + 3 * sizeof(double));
// The toe linetype that slopes of version 5 were drawn with.
constexpr const wchar_t* kSlopeDotLinetype = L"slope2d_dot";

using SlopeStrokes = std::vector<std::unique_ptr<ZcGeLineSeg3d>>;
using SlopeRegions = std::vector<std::unique_ptr<ZcDbPolyline>>;

// Writes the count, then a start and an end point for each stroke, which is the layout
// readSlopeStrokes expects.
void writeSlopeStrokes(ZcDbDwgFiler* filer, const SlopeStrokes& strokes) {
    filer->writeUInt32(static_cast<std::uint32_t>(strokes.size()));
    for (const auto& stroke : strokes) {
        filer->writePoint3d(stroke->startPoint());
        filer->writePoint3d(stroke->endPoint());
    }
}

// A count and that many start and end points. A count the bytes left
// cannot hold fails the read before anything is made.
Zcad::ErrorStatus readSlopeStrokes(ZcDbDwgFiler* filer, SlopeStrokes& strokes) {
    std::int32_t count = 0;
    // Each stroke takes 2 * (1 + 24) = 50 bytes, so a count of 3 needs 150 bytes and is refused
    // when only 120 are left.
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, kSlopeStrokeBytes);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        ZcGePoint3d start, end;
        filer->readPoint3d(&start);
        filer->readPoint3d(&end);
        // The status is tested before the stroke is kept, so points from a failed read never enter
        // the list.
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        strokes.push_back(std::make_unique<ZcGeLineSeg3d>(start, end));
    }
    return Zcad::eOk;
}

// A count and that many lightweight polylines; `dropShort` deletes those of
// fewer than 2 vertices instead of keeping them.
Zcad::ErrorStatus readSlopeRegions(ZcDbDwgFiler* filer, SlopeRegions& regions, bool dropShort) {
    std::int32_t count = 0;
    // A polyline has no fixed size, so the count is only held against a minimum of one byte each.
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, 1);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        auto region = std::make_unique<ZcDbPolyline>();
        if ((es = region->dwgInFields(filer)) != Zcad::eOk) return es;
        // A short region is skipped only after it has been read in full, which leaves the filer at
        // the start of the next one.
        if (dropShort && region->numVerts() < 2) continue;
        regions.push_back(std::move(region));
    }
    return filer->filerStatus();
}

// A counted list of host entities of one kind, each read by the entity's
// own filing and handed to `take`.
template <class Entity, class Take>
Zcad::ErrorStatus readSlopeEntities(ZcDbDwgFiler* filer, Take&& take) {
    std::int32_t count = 0;
    Zcad::ErrorStatus es = tqbsReadCount(filer, count, 1);
    if (es != Zcad::eOk) return es;
    for (std::int32_t i = 0; i < count; ++i) {
        // The entity lives for one pass of the loop, so `take` must copy out what it wants to
        // keep.
        Entity entity;
        if ((es = entity.dwgInFields(filer)) != Zcad::eOk) return es;
        take(entity);
    }
    return filer->filerStatus();
}

// Reads an array that is no longer used, just to bring the filer to the field behind it.
Zcad::ErrorStatus skipSlopePointArray(ZcDbDwgFiler* filer) {
    ZcGePoint3dArray dropped;
    return ZcGeDwgIO::inFields(filer, dropped);
}

// A lightweight polyline read by its own filing, handed to a side.
Zcad::ErrorStatus readSlopePlanPolyline(ZcDbDwgFiler* filer, TqDb3dPolyline& side) {
    ZcDbPolyline plan;
    const Zcad::ErrorStatus es = plan.dwgInFields(filer);
    if (es == Zcad::eOk) side.setPolyline(&plan);
    return es;
}

// Picks one byte of a packed value: from 0x00020001, shift 0 gives 1 and shift 16 gives 2.
std::uint8_t slopeLowByte(std::uint32_t value, int shift) {
    return static_cast<std::uint8_t>((value >> shift) & 0xFF);
}

}  // namespace

// Writes the current layout. The order of fields must stay in step with the version 10 path of
// readVersion; any change to it needs a new version number and a branch there.
Zcad::ErrorStatus TqDbSlope2d::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeHardPointerId(m_styleId);
    m_polylineUp.dwgOutFields(filer);
    m_polylineDown.dwgOutFields(filer);
    // The slope's own settings are stored only when it has no style. The reader tests the same id
    // to know whether they follow, so the id has to be written first.
    if (m_styleId.isNull()) m_settings.dwgOutFields(filer);
    // The computed shading is stored too, which lets a record of this version be opened without
    // computing it again.
    filer->writeInt32(m_shade.valid);
    filer->writeInt32(m_shade.crossing);
    m_shade.crestLine.dwgOutFields(filer);
    writeSlopeStrokes(filer, m_shade.longTouches);
    writeSlopeStrokes(filer, m_shade.shortTouches);
    ZcGeDwgIO::outFields(filer, m_shade.dots);
    filer->writeUInt32(static_cast<std::uint32_t>(m_shade.regions.size()));
    for (const auto& region : m_shade.regions) region->dwgOutFields(filer);
    return filer->filerStatus();
}

// Reads in a fixed order: entity data, version, fields, correction, and for older records the
// shading. Each step relies on the one before, and a failure returns at once, before anything is
// corrected or computed.
Zcad::ErrorStatus TqDbSlope2d::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The object may already hold data, and readVersion appends strokes and dots and sets only the
    // fields its version has. Without the reset, old and new contents would mix.
    reset();
    if (version == 0) return Zcad::eMakeMeProxy;
    if ((es = readVersion(filer, version)) != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // Correction comes before the shading so that the computation works with settings already
    // brought into range.
    dwgInFieldsCorrect();
    // Older records kept strokes of a computation that is no longer made.
    if (version <= 8) calculateModelShade();
    return filer->filerStatus();
}

// Reads the fields of one version. Versions 1 and 2 have flat polylines and return early. From 3
// on, both 3D polylines come first, then the settings in the form of that version, then the stored
// shading. Fields no longer used are still read, because every later field depends on the filer's
// position.
Zcad::ErrorStatus TqDbSlope2d::readVersion(ZcDbDwgFiler* filer, std::uint32_t version) {
    Zcad::ErrorStatus es = Zcad::eOk;
    // Lineweights that older records kept in millimetres.
    auto weightFromMillimetres = [&](ZcDb::LineWeight& field) {
        double millimetres = 0.0;
        filer->readDouble(&millimetres);
        // A value of 0.25 mm becomes 25 hundredths, which getLineWeightValue turns into a
        // lineweight. Values that aren't finite become 0 and the rest are held within 1000 either
        // way, since casting a NaN or a huge double to int is undefined.
        const double hundredths = std::isfinite(millimetres)
                                      ? std::clamp(std::trunc(millimetres * 100.0), -1000.0, 1000.0)
                                      : 0.0;
        field = static_cast<ZcDb::LineWeight>(getLineWeightValue(static_cast<int>(hundredths)));
    };
    // The order of the list is the order in the record, and it differs between versions: version 2
    // starts with the short strokes, versions 3 and 4 with the crest.
    auto weightsFromMillimetres = [&](std::initializer_list<ZcDb::LineWeight*> fields) {
        for (ZcDb::LineWeight* field : fields) weightFromMillimetres(*field);
    };
    auto readPacked = [&]() {
        // One 32-bit value holds the slope type in its lowest byte and the build method in its
        // third; the other two bytes are ignored.
        std::uint32_t packed = 0;
        filer->readUInt32(&packed);
        m_settings.slopeType = slopeLowByte(packed, 0);
        m_settings.buildMethod = slopeLowByte(packed, 16);
    };
    TqDbSlope2dSettings& s = m_settings;

    if (version <= 2) {
        if (version == 1) {
            // Version 1 has the toe before the crest and the step before the short length. Version
            // 2 has both pairs the other way round, and its integers are 32 bits wide instead of
            // 16.
            if ((es = readSlopePlanPolyline(filer, m_polylineDown)) != Zcad::eOk) return es;
            if ((es = readSlopePlanPolyline(filer, m_polylineUp)) != Zcad::eOk) return es;
            filer->readDouble(&s.stepShading);
            filer->readDouble(&s.lengthShort);
            std::int16_t type = 0, dropped = 0;
            filer->readInt16(&type);
            filer->readInt16(&dropped);
            s.slopeType = static_cast<std::uint8_t>(type & 0xFF);
        } else {
            if ((es = readSlopePlanPolyline(filer, m_polylineUp)) != Zcad::eOk) return es;
            if ((es = readSlopePlanPolyline(filer, m_polylineDown)) != Zcad::eOk) return es;
            std::int32_t type = 0, dropped = 0;
            filer->readInt32(&type);
            filer->readInt32(&dropped);
            s.slopeType = static_cast<std::uint8_t>(type & 0xFF);
            filer->readDouble(&s.lengthShort);
            filer->readDouble(&s.stepShading);
            weightsFromMillimetres(
                {&s.lineWeightShort, &s.lineWeightLong, &s.lineWeightUp, &s.lineWeightDown});
        }
        // These records hold no strokes; dwgInFields computes the shading afterwards.
        return filer->filerStatus();
    }

    // Only version 10 has a style id, and it stands ahead of the polylines.
    if (version == 10) {
        ZcDbHardPointerId styleId;
        filer->readHardPointerId(&styleId);
        m_styleId = styleId;
    }
    if ((es = m_polylineUp.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = m_polylineDown.dwgInFields(filer)) != Zcad::eOk) return es;

    if (version == 3 || version == 4) {
        weightsFromMillimetres(
            {&s.lineWeightUp, &s.lineWeightDown, &s.lineWeightLong, &s.lineWeightShort});
        filer->readDouble(&s.lengthShort);
        filer->readDouble(&s.stepShading);
        // Version 3 has the type alone in its 32-bit value, while version 4 packs the build method
        // in with it.
        if (version == 3) {
            std::uint32_t type = 0;
            filer->readUInt32(&type);
            s.slopeType = slopeLowByte(type, 0);
        } else {
            readPacked();
        }
        // An unused flag closes the settings of versions 3 and 4 and must be read to reach the
        // strokes.
        bool dropped = false;
        filer->readBool(&dropped);
    } else if (version == 5) {
        readPacked();
        filer->readDouble(&s.lengthShort);
        filer->readDouble(&s.stepShading);
        // Version 5 already stores lineweights as enumeration values, so they are taken over
        // without the conversion from millimetres.
        for (ZcDb::LineWeight* field :
             {&s.lineWeightUp, &s.lineWeightDown, &s.lineWeightLong, &s.lineWeightShort}) {
            std::int32_t weight = 0;
            filer->readInt32(&weight);
            *field = static_cast<ZcDb::LineWeight>(weight);
        }
    } else if (version != 10 || m_styleId.isNull()) {
        using Extent = TqDbSlope2dSettings::Extent;
        // The settings block grew over time, and the extent tells its reader where to stop: at the
        // toe linetype for version 6, at the background fill for 7, and at the end for 8 to 10.
        // Asking for more than the record has would eat into the shading.
        s.dwgInFields(filer, version == 6   ? Extent::kToToeLinetype
                             : version == 7 ? Extent::kToBackgroundFill
                                            : Extent::kWhole);
    }
    // The reads above don't test their results one by one, so the status is checked here before
    // any count is trusted to size a list.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;

    if (version == 3) {
        // Strokes as host lines; the short ones each followed by the point of
        // its dot; then the crest lines and faces of that time, dropped.
        es = readSlopeEntities<ZcDbLine>(filer, [&](const ZcDbLine& line) {
            m_shade.longTouches.push_back(
                std::make_unique<ZcGeLineSeg3d>(line.startPoint(), line.endPoint()));
        });
        if (es != Zcad::eOk) return es;
        std::int32_t shortCount = 0;
        if ((es = tqbsReadCount(filer, shortCount, 1)) != Zcad::eOk) return es;
        // The stored count covers lines and points together, hence the step of 2: a count of 6
        // means three strokes, each with its dot.
        for (std::int32_t i = 0; i < shortCount; i += 2) {
            ZcDbLine line;
            ZcDbPoint dot;
            if ((es = line.dwgInFields(filer)) != Zcad::eOk) return es;
            if ((es = dot.dwgInFields(filer)) != Zcad::eOk) return es;
            m_shade.shortTouches.push_back(
                std::make_unique<ZcGeLineSeg3d>(line.startPoint(), line.endPoint()));
            m_shade.dots.append(dot.position());
        }
        // Both lists are read with an empty handler, which only moves the filer past them.
        if ((es = readSlopeEntities<ZcDbLine>(filer, [](const ZcDbLine&) {})) != Zcad::eOk)
            return es;
        return readSlopeEntities<ZcDbFace>(filer, [](const ZcDbFace&) {});
    }

    // Versions before 9 have no flags and no crest line here; for them the record continues
    // directly with the strokes.
    if (version >= 9) {
        filer->readInt32(&m_shade.valid);
        filer->readInt32(&m_shade.crossing);
        if ((es = m_shade.crestLine.dwgInFields(filer)) != Zcad::eOk) return es;
    }
    if ((es = readSlopeStrokes(filer, m_shade.longTouches)) != Zcad::eOk) return es;
    if ((es = readSlopeStrokes(filer, m_shade.shortTouches)) != Zcad::eOk) return es;
    if ((es = ZcGeDwgIO::inFields(filer, m_shade.dots)) != Zcad::eOk) return es;
    // Versions 4 to 8 have one more point array between the dots and the regions. Leaving it
    // unread would make the region count come from the wrong place.
    if (version <= 8 && (es = skipSlopePointArray(filer)) != Zcad::eOk) return es;
    // Older records keep short regions for the moment; dwgInFieldsCorrect removes them along with
    // those that shrink when cleaned.
    if ((es = readSlopeRegions(filer, m_shade.regions, version >= 9)) != Zcad::eOk) return es;

    if (version == 5) {
        ZcDbObjectId dotted;
        // Version 5 has no toe linetype in its record, so it is looked up by name. If the lookup
        // fails the field is left as it was, and a null id is replaced in dwgInFieldsCorrect.
        if (tqdbGetLinetypeIdFromString(kSlopeDotLinetype, dotted) == Zcad::eOk)
            s.linetypeDown = dotted;
    }
    return filer->filerStatus();
}

// Brings whatever was read into the ranges the code works with, replacing bad values by defaults
// instead of failing the read.
void TqDbSlope2d::dwgInFieldsCorrect() {
    TqDbSlope2dSettings& s = m_settings;
    if (s.slopeType > kMiningBench) s.slopeType = kReinforced;
    if (s.buildMethod > kBuildByVertices) s.buildMethod = kBuildByStep;
    if (s.shadeDeadMethod > 2) s.shadeDeadMethod = 2;
    // A damaged (not finite) step is taken as missing too.
    if (!std::isfinite(s.stepShading) ||
        std::fabs(s.stepShading) <= ZcGeContext::gTol.equalPoint() || s.stepShading > 1e10)
        s.stepShading = 2.0;
    auto correctLength = [](double& length, std::uint8_t& method) {
        // A negative length is a percentage, so -50 means 50 percent and -250 is cut to -100. The
        // method is checked only in that case; a length of zero or more leaves both values as they
        // are.
        if (!(length < 0.0)) return;
        if (method > kPercentOfRegionMeanMax) method = kPercentOfStroke;
        if (length < -100.0) length = -100.0;
    };
    correctLength(s.lengthLong, s.percentMethodLong);
    correctLength(s.lengthShort, s.percentMethodShort);
    if (s.linetypeUp.isNull()) s.linetypeUp = tqtpWorkingContinuousLinetype();
    if (s.linetypeDown.isNull()) s.linetypeDown = tqtpWorkingContinuousLinetype();
    // The angle must lie from 0 up to, but not including, a full turn in radians. The test is
    // written as a negation so that a NaN, which fails every comparison, also ends up as 0.
    if (!(s.weedAngle >= 0.0 && s.weedAngle < 6.283185307179586)) s.weedAngle = 0.0;
    s.backgroundFill = s.backgroundFill != 0 ? 1 : 0;
    // Cleaning can take vertices away, so regions are counted only afterwards and those left with
    // fewer than 2 are removed.
    for (const auto& region : m_shade.regions) cleanRegion(*region);
    // Goes from the back, so that an erase shifts only regions already checked. The decrement
    // inside the condition keeps the unsigned index from wrapping in the body and handles an empty
    // list.
    for (std::size_t i = m_shade.regions.size(); i-- > 0;)
        if (m_shade.regions[i]->numVerts() < 2) m_shade.regions.erase(m_shade.regions.begin() + i);
}
