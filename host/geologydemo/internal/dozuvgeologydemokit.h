#pragma once
// What the geology module's demonstrations share: the picture of a section
// along an alignment, its elevations exaggerated, and the extended data
// that GEOLOGYDATA leaves and GEOLOGYSECTION draws.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "headless/recordingworlddraw.h"
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbxrecord.h"

// The name of the alignment GEOLOGYDATA lays along the boreholes.
inline constexpr const wchar_t* kGeologyDemoAxisName = L"Геологическая ось";

// The extended data of an alignment with a profile that the section is
// drawn from: the first along an alignment of GEOLOGYDATA's name, else the
// first of any; with `ownAxis` only the first. Both commands take it from
// here, so that a second GEOLOGYDATA lays anew the axis the section follows
// and the section then holds every borehole the data list. Null when there
// is none.
inline ZcDbObjectId geologyDemoAxisData(ZcDbDatabase* db, TqGoObjectManager* manager,
                                        bool ownAxis) {
    ZcArray<ZcDbObjectId> data;
    manager->getObjectArray(TqGo::kObjectExtendedData, data, db);
    ZcDbObjectId any;
    for (const ZcDbObjectId& id : data) {
        ZcDbObjectPointer<TqDbGeologyExtendedData> open(id, ZcDb::kForRead);
        if (open.openStatus() != Zcad::eOk ||
            open->sampleObjectType() != TqDbGeologyExtendedData::kSampleObjectAlignment ||
            open->alignmentProfileId().isNull())
            continue;
        if (open->sampleObjectName() == kGeologyDemoAxisName) return id;
        if (any.isNull()) any = id;
    }
    return ownAxis ? ZcDbObjectId() : any;
}

// The boreholes GEOLOGYDATA laid the extended data along, as it laid them:
// the data forget a borehole that is erased, and GEOLOGYSECTION names it
// from here. Kept in an xrecord of the data's extension dictionary, so that
// undo takes it back with the data and a saved drawing keeps it: each
// borehole's id (a soft pointer, which a drawing saved after the borehole
// was erased holds null) and its name then.
inline constexpr const wchar_t* kGeologyDemoLaidKey = L"DOZUV_GEOLOGYDATA_BOREHOLES";

struct GeologyDemoLaid {
    ZcDbObjectId id;
    std::wstring name;
};

// Keeps the boreholes laid with the data, open for write; false when the
// data's extension dictionary or its record cannot be had (the section then
// names no erased borehole).
inline bool geologyDemoKeepLaid(TqDbGeologyExtendedData& data,
                                const std::vector<GeologyDemoLaid>& laid) {
    if (data.extensionDictionary().isNull() && data.createExtensionDictionary() != Zcad::eOk)
        return false;
    ZcDbObjectPointer<ZcDbDictionary> dictionary(data.extensionDictionary(), ZcDb::kForWrite);
    if (dictionary.openStatus() != Zcad::eOk) return false;
    resbuf* chain = nullptr;
    resbuf** tail = &chain;
    for (const GeologyDemoLaid& borehole : laid) {
        resbuf* id = zcutNewRb(330);
        id->resval.rlname[0] = borehole.id.asOldId();
        resbuf* name = zcutBuildList(1, borehole.name.c_str(), 0);
        id->rbnext = name;
        *tail = id;
        tail = &name->rbnext;
    }
    ZcDbObjectId recordId;
    Zcad::ErrorStatus es = Zcad::eOk;
    if (dictionary->getAt(kGeologyDemoLaidKey, recordId) == Zcad::eOk) {
        ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForWrite);
        es = record.openStatus() == Zcad::eOk ? record->setFromRbChain(chain) : record.openStatus();
    } else {
        auto* record = new ZcDbXrecord();
        es = record->setFromRbChain(chain);
        if (es == Zcad::eOk) es = dictionary->setAt(kGeologyDemoLaidKey, record, recordId);
        if (es == Zcad::eOk)
            record->close();
        else
            delete record;
    }
    zcutRelRb(chain);
    return es == Zcad::eOk;
}

// The boreholes GEOLOGYDATA laid the data along, in their order; none when
// it kept no record (data of an older run).
inline std::vector<GeologyDemoLaid> geologyDemoLaid(const TqDbGeologyExtendedData& data) {
    std::vector<GeologyDemoLaid> laid;
    ZcDbObjectPointer<ZcDbDictionary> dictionary(data.extensionDictionary(), ZcDb::kForRead);
    ZcDbObjectId recordId;
    if (dictionary.openStatus() != Zcad::eOk ||
        dictionary->getAt(kGeologyDemoLaidKey, recordId) != Zcad::eOk)
        return laid;
    ZcDbObjectPointer<ZcDbXrecord> record(recordId, ZcDb::kForRead);
    if (record.openStatus() != Zcad::eOk) return laid;
    resbuf* chain = record->rbChain();
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype == 330) {
            laid.push_back({ZcDbObjectId().setFromOldId(rb->resval.rlname[0]), {}});
        } else if (rb->restype == 1 && !laid.empty() && rb->resval.rstring) {
            laid.back().name = rb->resval.rstring;
        }
    }
    zcutRelRb(chain);
    return laid;
}

// The smallest step of 1, 2 or 5 times a power of ten (from `least`, itself
// a power of ten, up) whose spacing, as `spacing` answers it, reaches
// `wanted`: the round steps of grid lines and axis ticks.
template <class Spacing>
double geologyDemoRoundStep(double least, double wanted, Spacing spacing) {
    for (double decade = least; decade < 1e9; decade *= 10.0)
        for (double factor : {1.0, 2.0, 5.0})
            if (spacing(decade * factor) >= wanted) return decade * factor;
    return 1e9;
}

// How much higher than long the pictures draw elevations.
inline constexpr double kGeologyDemoExaggeration = 5.0;

// Host entities drawn into the picture by station and elevation, elevations
// above the base exaggerated, and deleted with it.
struct GeologyDemoPicture {
    tqheadless::RecordingWorldDraw draw;
    double base = 0.0;

    ZcGePoint3d at(double station, double elevation) const {
        return ZcGePoint3d(station, (elevation - base) * kGeologyDemoExaggeration, 0.0);
    }
    void add(ZcDbEntity* entity, std::uint16_t colour) {
        std::unique_ptr<ZcDbEntity> owned(entity);
        owned->setColorIndex(colour);
        draw.drawEntity(owned.get());
    }
    void text(const ZcGePoint3d& where, const wchar_t* contents, std::uint16_t colour) {
        auto* made = new ZcDbText(where, contents);
        made->setHeight(1.2);
        add(made, colour);
    }
    // A polyline through the points (station, elevation), passing over the
    // unset ones (x below -1e19); nothing with fewer than two points left.
    void line(const ZcArray<ZcGePoint2d>& points, std::uint16_t colour, bool closed) {
        auto* made = new ZcDbPolyline();
        for (int i = 0; i < points.length(); ++i) {
            if (points[i].x < -1e19) continue;
            const ZcGePoint3d p = at(points[i].x, points[i].y);
            made->addVertexAt(made->numVerts(), ZcGePoint2d(p.x, p.y));
        }
        if (made->numVerts() < 2) {
            delete made;
            return;
        }
        if (closed) made->setClosed(true);
        add(made, colour);
    }
};
