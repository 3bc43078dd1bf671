// The sample line's filing: version 6 as written, and the layouts of
// versions 0 to 5 that older drawings hold.
#include "../internal/tqscfiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqrssamplepoint.h"
#include "zrx/ge/zcgedwgio.h"

// The order of the writes is the file format: dwgInFields() reads the same fields back in the same
// order, with no tags to find its place again. A field added, dropped or moved here needs a new
// version number and a matching branch in the reader.
Zcad::ErrorStatus TqDbSampleLine::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes after the base class data and before the line's own fields, because the
    // reader needs it to choose a layout.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeBool(m_valid);
    tqbsWriteEnum<std::uint8_t>(filer, m_type);
    filer->writeDouble(m_station);
    filer->writePoint2d(m_coordinate);
    filer->writeBool(m_dynamicName);
    filer->writeString(m_nameContent.GetString());
    tqbsWriteEnum<std::uint8_t>(filer, m_geometryType);
    filer->writeDouble(m_crossAngle);
    filer->writeDouble(m_leftWidth);
    filer->writeDouble(m_rightWidth);
    ZcGeDwgIO::outFields(filer, m_userPolyline);
    ZcGeDwgIO::outFields(filer, m_linePoints);
    filer->writeInt32(m_lastNumber);
    tqbsWriteList(filer, m_samplePoints.length(),
                  [&](int i) { m_samplePoints[i]->dwgOutFields(filer); });
    tqsc::writeHardIds(filer, m_views);
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_redSectionId));
    tqsc::writeHardIds(filer, m_volumes);
    filer->writeHardPointerId(ZcDbHardPointerId(m_geologyExtendedDataId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionsId));
    tqsc::writeHardIds(filer, m_sections);
    m_projectionSet->dwgOutFields(filer);
    // The single writes are not checked one by one; a failure among them is reported through the
    // filer's status at the end.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSampleLine::readSamplePoints(ZcDbDwgFiler* filer) {
    // Undo reads into a line that already holds points, so the old ones go first; otherwise the
    // points read would be added to them.
    samplePointRemoveAll();
    return tqbsReadList(filer, [&] {
        auto* point = new TqRsSamplePoint(this);
        const Zcad::ErrorStatus es = point->dwgInFields(filer);
        // The point joins the array before its status is returned, so even a half-read point has
        // an owner and is not leaked when the read stops.
        m_samplePoints.append(point);
        return es;
    });
}

Zcad::ErrorStatus TqDbSampleLine::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Each step reads one field; the first failure ends the read with the
    // mirror rebuilt from what was read.
    auto read = [&]() -> Zcad::ErrorStatus {
        // Version 0 has no fields of its own after the version number, so the members keep the
        // values they had.
        if (version == 0) return Zcad::eOk;
        Zcad::ErrorStatus s = Zcad::eOk;
        ZcDbObjectId dropped;
        // Layouts 1 to 4 start with an extra id. It must be read to keep the filer in step, and
        // its value is not used.
        if (version == 4 || version == 3 || version == 2 || version == 1)
            if ((s = tqsc::readHardId(filer, dropped)) != Zcad::eOk) return s;
        if ((s = filer->readInt32(&m_number)) != Zcad::eOk) return s;
        if ((s = filer->readBool(&m_valid)) != Zcad::eOk) return s;
        if ((s = tqbsReadEnum<std::uint8_t>(filer, m_type)) != Zcad::eOk) return s;
        // Starting from the present station means that a failed read which leaves the variable
        // alone moves the line to where it already is.
        double station = m_station;
        s = filer->readDouble(&station);
        // Undo puts a station back through here too, behind the reactor.
        moveStationTo(station);
        if (s != Zcad::eOk) return s;
        if ((s = filer->readPoint2d(&m_coordinate)) != Zcad::eOk) return s;
        // Versions 1 to 5 hold no name settings, so m_dynamicName and m_nameContent stay as they
        // are.
        if (version >= 6) {
            if ((s = filer->readBool(&m_dynamicName)) != Zcad::eOk) return s;
            std::wstring content;
            if ((s = filer->readString(content)) != Zcad::eOk) return s;
            m_nameContent = CString(content.c_str());
        }
        if ((s = tqbsReadEnum<std::uint8_t>(filer, m_geometryType)) != Zcad::eOk) return s;
        if ((s = filer->readDouble(&m_crossAngle)) != Zcad::eOk) return s;
        if ((s = filer->readDouble(&m_leftWidth)) != Zcad::eOk) return s;
        if ((s = filer->readDouble(&m_rightWidth)) != Zcad::eOk) return s;
        if ((s = ZcGeDwgIO::inFields(filer, m_userPolyline)) != Zcad::eOk) return s;
        if ((s = ZcGeDwgIO::inFields(filer, m_linePoints)) != Zcad::eOk) return s;
        // Versions 1 and 2 stored a flag where later ones store a number: true is taken as 1 and
        // false as 0.
        if (version == 2 || version == 1) {
            bool next = false;
            if ((s = filer->readBool(&next)) != Zcad::eOk) return s;
            m_lastNumber = next ? 1 : 0;
        } else if ((s = filer->readInt32(&m_lastNumber)) != Zcad::eOk) {
            return s;
        }
        if ((s = readSamplePoints(filer)) != Zcad::eOk) return s;
        if (version <= 4) {
            // Older lines kept one cross section of their own.
            ZcDbObjectId section;
            if ((s = tqsc::readHardId(filer, section)) != Zcad::eOk) return s;
            m_sections.append(section);
        }
        if ((s = tqsc::readHardIds(filer, m_views)) != Zcad::eOk) return s;
        if ((s = tqsc::readHardId(filer, m_labelStyleId)) != Zcad::eOk) return s;
        // The two version tests differ on purpose: version 1 has neither field, versions 2 and 3
        // have the red section id only, and version 4 onwards has the volumes as well.
        if (version >= 2 && (s = tqsc::readHardId(filer, m_redSectionId)) != Zcad::eOk) return s;
        if (version >= 4 && (s = tqsc::readHardIds(filer, m_volumes)) != Zcad::eOk) return s;
        // The older layouts end here. Reading on would take bytes that belong to whatever follows
        // the line.
        if (version <= 4) return Zcad::eOk;
        if ((s = tqsc::readHardId(filer, m_geologyExtendedDataId)) != Zcad::eOk) return s;
        if ((s = tqsc::readHardId(filer, m_sectionsId)) != Zcad::eOk) return s;
        if ((s = tqsc::readHardIds(filer, m_sections)) != Zcad::eOk) return s;
        return m_projectionSet->dwgInFields(filer);
    };
    es = read();
    // This runs after a failure too, so the mirror is not left showing line points from before the
    // read.
    rebuildMirror();
    // The first error met in the read wins over the filer's general status.
    return es != Zcad::eOk ? es : filer->filerStatus();
}
