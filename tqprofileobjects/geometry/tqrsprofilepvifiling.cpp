#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "zrx/ge/zcgedwgio.h"

namespace {

// A parabola travels as its three sample points at t = 0, L/2 and L.
void pviWriteParabola(ZcDbDwgFiler* filer, const TqGeParabola& curve) {
    ZcGePoint2dArray points;
    curve.getSamplePointsProj(3, points);
    ZcGeDwgIO::outFields(filer, points);
}

// Only three points make a parabola; anything else keeps the curve as it was.
Zcad::ErrorStatus pviReadParabola(ZcDbDwgFiler* filer, TqGeParabola& curve) {
    ZcGePoint2dArray points;
    const Zcad::ErrorStatus es = ZcGeDwgIO::inFields(filer, points);
    if (es == Zcad::eOk && points.length() == 3)
        curve = TqGeParabola(points[0], points[1], points[2]);
    return es;
}

}  // namespace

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
    pviWriteParabola(filer, m_curveParabolic);
    pviWriteParabola(filer, m_curveAsymmetric1);
    pviWriteParabola(filer, m_curveAsymmetric2);
    filer->writeString(m_description.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfilePVI::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // A PVI filed at a station or elevation that is not a finite number is
    // damage: the record is refused and keeps the place it had.
    const double station = m_station, elevation = m_elevation;
    es = version <= 4 ? readOldFields(filer, version) : readFields(filer, version);
    if (es == Zcad::eOk && (!std::isfinite(m_station) || !std::isfinite(m_elevation))) {
        m_station = station;
        m_elevation = elevation;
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
    pviReadParabola(filer, m_curveParabolic);
    pviReadParabola(filer, m_curveAsymmetric1);
    pviReadParabola(filer, m_curveAsymmetric2);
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
