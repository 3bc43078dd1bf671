#pragma once
// What the corridor benchmarks share: a drawing of their own with the
// section, surface, network and corridor modules loaded and the
// subassembly classes given registered, holding a straight alignment along
// x with its sections container and a level profile; sample lines across
// it, an assembly of one subassembly of each class, and a corridor of one
// interval with that assembly.
#include <initializer_list>
#include <vector>

#include "benchkit.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsamplegroup.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/rx.h"

namespace corridorbench {

using benchkit::addEntity;

struct Drawing {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* db = nullptr;
    ZcDbObjectId alignmentId, sectionsId, profileId;

    // The alignment from (0, 0) to (length, 0), the profile at `level`; the
    // classes (taken) are the only subassembly classes registered.
    Drawing(double length, double level, std::initializer_list<TqCrSubassembly*> classes) {
        static const bool loaded =
            benchkit::loadModules({L"TqSectionObjects23.zrx", L"TqSurfaceObjects23.zrx",
                                   L"TqNetworkObjects23.zrx", L"TqCorridorObjects23.zrx"});
        (void)loaded;
        db = benchkit::newDrawing(doc);
        tqcrUnregisterSubassemblyBaseClasses();
        for (TqCrSubassembly* cls : classes) tqcrRegisterSubassemblyBaseClass(cls);

        auto* axis = new TqDbAlignment();
        axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {length, 0}})));
        alignmentId = addEntity(db, axis);
        auto* container = new TqDbSections();
        container->setAlignmentId(alignmentId);
        sectionsId = addEntity(db, container);
        ZcDbObjectPointer<TqDbAlignment>(alignmentId, ZcDb::kForWrite)->setSectionsId(sectionsId);
        auto* profile = new TqDbProfile();
        profile->setAlignmentId(alignmentId);
        profile->pviAppend(0, level);
        profile->pviAppend(length, level);
        profile->calculate();
        profileId = addEntity(db, profile);
    }
    ~Drawing() {
        tqcrUnregisterSubassemblyBaseClasses();
        zcDocManager->closeAll();
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // The group of all lines in the container; its id.
    ZcDbObjectId addGroupOfAllLines() {
        auto* group = new TqDbSampleGroup();
        group->setName(TqSc::kAllLinesGroupName);
        group->setType(TqSc::kGroupAllLines);
        group->setSectionsId(sectionsId);
        const ZcDbObjectId groupId = addEntity(db, group);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->groupAppend(groupId, false);
        return groupId;
    }

    // A sample line at the station, at the angle to the alignment and
    // reaching so far left and right, in the container and built; its id.
    ZcDbObjectId addSampleLine(double station, double angle, double left, double right) {
        auto* line = new TqDbSampleLine();
        line->setSectionsId(sectionsId);
        line->setStation(station);
        line->setGeometryWidth(angle, left, right);
        const ZcDbObjectId id = addEntity(db, line);
        ZcDbObjectPointer<TqDbSections>(sectionsId, ZcDb::kForWrite)->lineAppend(id);
        ZcDbObjectPointer<TqDbSampleLine>(id, ZcDb::kForWrite)->updateLine();
        return id;
    }

    // An assembly of one subassembly of each class named, each in a group of
    // its own at the assembly's first offset; its id.
    ZcDbObjectId addAssembly(std::initializer_list<const wchar_t*> classNames) {
        std::vector<ZcDbObjectId> subs;
        for (const wchar_t* name : classNames) {
            auto* sub = new TqDbSubassembly();
            sub->setName(name);
            sub->setSubassemblyBaseClassName(name);
            TqDbSubassembly::BasePointLink link;
            link.assemblyOffsetNumber = 0;
            sub->setBasePointLink(link);
            subs.push_back(addEntity(db, sub));
        }
        const ZcDbObjectId assemblyId = addEntity(db, new TqDbAssembly());
        {
            ZcDbObjectPointer<TqDbAssembly> assembly(assemblyId, ZcDb::kForWrite);
            for (const ZcDbObjectId& sub : subs) {
                auto* group = new TqRsAssemblyGroup();
                group->addSubassemblyId(sub);
                assembly->offsetAt(0)->addGroup(group);
            }
        }
        for (const ZcDbObjectId& sub : subs)
            ZcDbObjectPointer<TqDbSubassembly>(sub, ZcDb::kForWrite)->setIdAssembly(assemblyId);
        return assemblyId;
    }

    // A corridor along the alignment and the profile, of one interval with
    // the assembly; its id, and the interval's number in `number` when asked.
    ZcDbObjectId addCorridor(const ZcDbObjectId& assemblyId, int* number = nullptr) {
        const ZcDbObjectId corridorId = addEntity(db, new TqDbCorridorData(alignmentId, 0));
        ZcDbObjectPointer<TqDbCorridorData> corridor(corridorId, ZcDb::kForWrite);
        corridor->setProfileId(profileId);
        TqRsCorridorInterval* interval = corridor->appendInterval();
        interval->setAssemblyId(assemblyId);
        if (number) *number = static_cast<int>(interval->number());
        return corridorId;
    }
};

}  // namespace corridorbench
