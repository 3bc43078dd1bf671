#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

bool pviSameParabola(const TqGeParabola& a, const TqGeParabola& b) {
    return a.basePoint().x == b.basePoint().x && a.basePoint().y == b.basePoint().y &&
           a.gradeIn() == b.gradeIn() && a.gradeOut() == b.gradeOut() &&
           a.lengthProj() == b.lengthProj();
}

// A parabola travels as its three sample points at t = 0, L/2 and L: those
// it was read through while it is still the parabola they made, else its own.
void pviWriteParabola(ZcDbDwgFiler* filer, const TqGeParabola& curve, const TqGeParabola& made,
                      const ZcGePoint2dArray& filed) {
    if (filed.length() == 3 && pviSameParabola(curve, made)) {
        ZcGeDwgIO::outFields(filer, filed);
        return;
    }
    ZcGePoint2dArray points;
    curve.getSamplePointsProj(3, points);
    ZcGeDwgIO::outFields(filer, points);
}

// Only three points make a parabola; anything else keeps the curve as it
// was, and a point that is not finite is damage. Three equal points are a
// curve in its reset state, or reset at that point: it is read as such (no
// length, so no curve), not as the default parabola the three-point
// constructor makes of them, which a PVI of a parabolic kind would answer
// its stations by. Three points are kept with the parabola they give for
// the writer, also those that make none, which give the default parabola:
// written back, its own samples would be other bytes than were read, and an
// undo, which puts an object back by reading what it filed, would not leave
// it as it was.
Zcad::ErrorStatus pviReadParabola(ZcDbDwgFiler* filer, TqGeParabola& curve, TqGeParabola& made,
                                  ZcGePoint2dArray& filed) {
    ZcGePoint2dArray points;
    const Zcad::ErrorStatus es = ZcGeDwgIO::inFields(filer, points);
    if (!tqbsAllFinite(points)) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    if (es != Zcad::eOk || points.length() != 3) return es;
    const auto same = [](const ZcGePoint2d& a, const ZcGePoint2d& b) {
        return a.x == b.x && a.y == b.y;
    };
    if (same(points[0], points[1]) && same(points[1], points[2]))
        curve.set(points[0], 0.0, 0.0, 0.0);
    else
        curve = TqGeParabola(points[0], points[1], points[2]);
    made = curve;
    filed = points;
    return es;
}

bool pviOwnNumbersFinite(const TqGeParabola& curve, ZcGePoint2dArray& samples) {
    const ZcGePoint2d base = curve.basePoint();
    if (!tqbsAllFinite({base.x, base.y, curve.gradeIn(), curve.gradeOut(), curve.lengthProj()}))
        return false;
    curve.getSamplePointsProj(3, samples);
    return tqbsAllFinite(samples);
}

// A parabola is filed as its samples and read back through them: its own
// numbers, its samples, and the parabola those samples make again (with its
// samples) must all be finite, or a record written from it would not read.
bool pviParabolaFinite(const TqGeParabola& curve) {
    ZcGePoint2dArray samples, again;
    if (!pviOwnNumbersFinite(curve, samples)) return false;
    if (samples.length() != 3) return true;
    return pviOwnNumbersFinite(TqGeParabola(samples[0], samples[1], samples[2]), again);
}

}  // namespace

bool TqRsProfilePVI::fieldsFinite() const {
    const ZcGePoint2d centre = m_curveCircular.center();
    return tqbsAllFinite({m_station, m_elevation, m_lengthProjection, m_asymmetricLength1,
                          m_asymmetricLength2, m_asymmetricMidShift, m_radius, m_throughPoint.x,
                          m_throughPoint.y, m_coordinatePlan.x, m_coordinatePlan.y, centre.x,
                          centre.y, m_curveCircular.radius(), m_curveCircular.startAng(),
                          m_curveCircular.endAng()}) &&
           pviParabolaFinite(m_curveParabolic) && pviParabolaFinite(m_curveAsymmetric1) &&
           pviParabolaFinite(m_curveAsymmetric2);
}

Zcad::ErrorStatus TqRsProfilePVI::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(m_number);
    filer->writeDouble(m_station);
    filer->writeDouble(m_elevation);
    tqbsWriteEnum<std::uint8_t>(filer, m_curveType);
    tqbsWriteEnum<std::uint8_t>(filer, m_curveCondition);
    filer->writeBool(m_visibility);
    filer->writePoint2d(m_coordinatePlan);
    filer->writeDouble(m_lengthProjection);
    filer->writeDouble(m_asymmetricLength1);
    filer->writeDouble(m_asymmetricLength2);
    filer->writeDouble(m_asymmetricMidShift);
    filer->writeDouble(m_radius);
    filer->writePoint2d(m_throughPoint);
    filer->writeBool(m_useInReport);
    ZcGeDwgIO::outFields(filer, m_curveCircular);
    const TqGeParabola* curves[3] = {&m_curveParabolic, &m_curveAsymmetric1, &m_curveAsymmetric2};
    for (int i = 0; i < 3; ++i)
        pviWriteParabola(filer, *curves[i], m_filedParabolas[i].made, m_filedParabolas[i].samples);
    filer->writeString(m_description.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfilePVI::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // A PVI filed with a number that is not finite (or with a curve whose
    // samples would not be) is damage: the record is refused and stays as
    // it was.
    const TqRsProfilePVI kept(*this);
    es = version <= 4 ? readOldFields(filer, version) : readFields(filer, version);
    if (es == Zcad::eOk && !fieldsFinite()) {
        *this = kept;
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    return es;
}

Zcad::ErrorStatus TqRsProfilePVI::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    filer->readUInt32(&m_number);
    filer->readDouble(&m_station);
    filer->readDouble(&m_elevation);
    tqbsReadEnum<std::uint8_t>(filer, m_curveType);
    tqbsReadEnum<std::uint8_t>(filer, m_curveCondition);
    filer->readBool(&m_visibility);
    filer->readPoint2d(&m_coordinatePlan);
    filer->readDouble(&m_lengthProjection);
    filer->readDouble(&m_asymmetricLength1);
    filer->readDouble(&m_asymmetricLength2);
    filer->readDouble(&m_asymmetricMidShift);
    filer->readDouble(&m_radius);
    filer->readPoint2d(&m_throughPoint);
    filer->readBool(&m_useInReport);
    ZcGeDwgIO::inFields(filer, m_curveCircular);
    TqGeParabola* curves[3] = {&m_curveParabolic, &m_curveAsymmetric1, &m_curveAsymmetric2};
    for (int i = 0; i < 3; ++i)
        pviReadParabola(filer, *curves[i], m_filedParabolas[i].made, m_filedParabolas[i].samples);
    if (version >= 6) {
        std::wstring text;
        if (filer->readString(text) == Zcad::eOk) m_description = CString(text.c_str());
    }
    return filer->filerStatus();
}

// Versions 0 to 4: a circular curve only (the parabolas came later), and the
// flags that were added one version at a time.
Zcad::ErrorStatus TqRsProfilePVI::readOldFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    filer->readUInt32(&m_number);
    filer->readDouble(&m_station);
    filer->readDouble(&m_elevation);
    tqbsReadEnum<std::uint8_t>(filer, m_curveType);
    tqbsReadEnum<std::uint8_t>(filer, m_curveCondition);
    filer->readDouble(&m_radius);
    filer->readPoint2d(&m_throughPoint);
    ZcGeDwgIO::inFields(filer, m_curveCircular);
    double dropped = 0.0;
    filer->readDouble(&dropped);
    filer->readDouble(&dropped);
    ZcGeCircArc2d droppedArc;
    ZcGeDwgIO::inFields(filer, droppedArc);
    ZcGeDwgIO::inFields(filer, droppedArc);
    if (version >= 2) filer->readBool(&m_visibility);
    if (version >= 3) filer->readPoint2d(&m_coordinatePlan);
    if (version >= 4) filer->readBool(&m_useInReport);
    if (m_curveType != kCurveNone)
        m_lengthProjection =
            std::fabs(m_curveCircular.endPoint().x - m_curveCircular.startPoint().x);
    return filer->filerStatus();
}
