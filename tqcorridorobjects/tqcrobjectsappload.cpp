// The corridors module's preparation of a drawing as it loads: the style and
// object trees, the title texts of assembly styles that reading could not
// keep, the reactor, the assemblies the drawing holds, the corridor data
// older versions wrote, and a corridor data for every alignment.
#include <memory>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrdatabasereactor.h"
#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqdbcorridorsurfacedesc.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqrscorridorinterval.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutselection.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed.h"

namespace {

// Drawings of this data version or older keep corridor data in a form that
// is replaced by a fresh copy.
constexpr int kCrlLastOldDataVersion = 30;

// Every entity of the DXF name in the drawing, in selection order; the
// whole-drawing selection leaves no pick-first set behind.
ZcDbObjectIdArray crlSelectAll(const wchar_t* dxfName) {
    ZcDbObjectIdArray ids;
    std::unique_ptr<resbuf, int (*)(resbuf*)> filter(zcutBuildList(RTDXF0, dxfName, 0), zcutRelRb);
    if (!filter) return ids;
    ads_name selection = {0, 0};
    const int status = zcedSSGet(L"_X", nullptr, nullptr, filter.get(), selection);
    zcedSSSetFirst(nullptr, nullptr);
    if (status != RTNORM) return ids;
    tqdbAdsNameToObjectId(selection, ids);
    zcedSSFree(selection);
    return ids;
}

ZcDbDatabase* crlWorkingDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The alignment's project data and layer go to its corridor data.
void crlTakeAlignmentData(TqDbCorridorData* data, const TqDbAlignment* alignment) {
    data->setProjectGUID(alignment->projectGUID());
    data->setHasProject(alignment->hasProject());
    data->setNumber(alignment->number());
    data->setLayer(alignment->layerId(), true, false);
}

void crlRegisterAssemblies(TqCrObjectManager* manager) {
    const ZcDbObjectIdArray ids = crlSelectAll(L"TQDBASSEMBLY");
    for (int i = 0; i < ids.length(); ++i) {
        CString name;
        {
            ZcDbObjectPointer<TqDbAssembly> assembly(ids[i], ZcDb::kForRead);
            if (assembly.openStatus() != Zcad::eOk) continue;
            name = assembly->name();
        }
        ZcDbObjectPointer<TqDbTreeNode> node(
            manager->root(TqCr::kObjectAssembly, crlWorkingDatabase()), ZcDb::kForWrite);
        if (node.openStatus() == Zcad::eOk) node->setAtReference(name.Trim(), ids[i]);
    }
}

void crlUpgradeCorridorData(ZcApDocument* document) {
    const int version = tqstDrawingVersion(document);
    const ZcDbObjectIdArray ids = crlSelectAll(L"TQDBCORRIDORDATA");
    for (int i = 0; i < ids.length(); ++i) {
        ZcDbObjectPointer<TqDbCorridorData> data(ids[i], ZcDb::kForWrite);
        if (data.openStatus() != Zcad::eOk) continue;
        if (version <= kCrlLastOldDataVersion) {
            ZcDbObjectPointer<TqDbAlignment> alignment(data->alignmentId(), ZcDb::kForWrite);
            if (alignment.openStatus() != Zcad::eOk) continue;
            auto* copy = new TqDbCorridorData(*data.object());
            crlTakeAlignmentData(copy, alignment.object());
            ZcDbObjectId copyId;
            if (tqdbAppendEntityWithID(copy, copyId, 1) != Zcad::eOk) {
                delete copy;
                continue;
            }
            copy->close();
            alignment->setCorridorDataId(copyId);
            alignment.close();
            data->erase(true);
        } else {
            data->resetCheckDrawingVersion();
            ZcDbObjectPointer<TqDbAlignment> alignment(data->alignmentId(), ZcDb::kForRead);
            if (alignment.openStatus() == Zcad::eOk)
                crlTakeAlignmentData(data.object(), alignment.object());
        }
    }
}

// The alignment's corridor data when it opens, a new one when not; true
// when one was made.
bool crlEnsureCorridorData(const ZcDbObjectId& alignmentId, TqCrStyleManager* styles) {
    ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForWrite);
    if (alignment.openStatus() != Zcad::eOk) return false;
    if (!alignment->corridorDataId().isNull()) {
        ZcDbObjectPointer<TqDbCorridorData> data(alignment->corridorDataId(), ZcDb::kForRead);
        if (data.openStatus() == Zcad::eOk) return false;
        alignment->setCorridorDataId(ZcDbObjectId());
    }
    auto* data = new TqDbCorridorData(alignmentId, 0);
    crlTakeAlignmentData(data, alignment.object());
    data->setCorridorStyleSet(
        styles->styleStandard(TqCr::kStyleCodeStyleSet, crlWorkingDatabase()));
    ZcDbObjectId dataId;
    if (tqdbAppendEntityWithID(data, dataId, 1) != Zcad::eOk) {
        delete data;
        return false;
    }
    alignment->setCorridorDataId(dataId);
    data->close();
    return true;
}

// The design section's targets of the interval's subassemblies are taken
// over; each interval target stays bound to its own owner. The assembly's
// offsets give targets of no subassembly, two per offset: those are matched
// by their key as well, else every one of them became a copy of the first.
void crlTakeSectionTargets(TqRsCorridorInterval& interval, const ZcDbObjectId& sectionId) {
    ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
    if (section.openStatus() != Zcad::eOk) return;
    ZcArray<TqRsTarget*> held;
    section->getTargets(held);
    ZcArray<TqRsTarget*>& targets = interval.targets();
    for (int t = 0; t < targets.length(); ++t)
        for (int h = 0; h < held.length(); ++h)
            if (held[h]->subassemblyId() == targets[t]->subassemblyId() &&
                (!targets[t]->subassemblyId().isNull() || held[h]->key() == targets[t]->key())) {
                ZcDbObject* owner = targets[t]->ownerDbObject();
                *targets[t] = *held[h];
                targets[t]->setOwnerDbObject(owner);
                break;
            }
}

// The descriptions of an old surface-description tree become descriptions
// of the corridor data: a node's entries from the last to the first, each
// taken out of the node; a description object erased once converted.
void crlConvertSurfaceDescriptions(const ZcDbObjectId& id, TqDbCorridorData* data) {
    if (id.isNull()) return;
    {
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForWrite);
        if (node.openStatus() == Zcad::eOk) {
            for (int i = node->count() - 1; i >= 0; --i) {
                crlConvertSurfaceDescriptions(node->at(i), data);
                node->removeAt(i);
            }
            return;
        }
    }
    {
        ZcDbObjectPointer<TqDbCorridorSurfaceDesc> description(id, ZcDb::kForWrite);
        if (description.openStatus() != Zcad::eOk) return;
        description->convertToCoridorSurfaceDescription(data);
        description->convertToCoridorSlopeDescription(data);
    }
    tqdbEraseObject(id);
}

// Intervals from the design sections the alignment's sample lines already
// have: an interval starts at the first line of an assembly and ends at the
// line where another assembly's sections begin, which starts nothing; the
// next line with a section starts the next interval. An alignment, corridor
// data or line that does not open is passed over.
void crlIntervalsFromSections(const ZcDbObjectId& alignmentId) {
    ZcDbObjectIdArray lines;
    ZcDbObjectId dataId, descriptionTreeId;
    {
        ZcDbObjectPointer<TqDbAlignment> alignment(alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return;
        alignment->lineGetObjectIdArray(lines);
        descriptionTreeId = alignment->idCorridorSurfaceDescTree();
        dataId = alignment->corridorDataId();
    }
    ZcDbObjectPointer<TqDbCorridorData> data(dataId, ZcDb::kForWrite);
    if (data.openStatus() != Zcad::eOk) return;
    int current = -1;
    ZcDbObjectId previous;
    for (int i = 0; i < lines.length(); ++i) {
        ZcDbObjectId sectionId;
        double station = 0.0;
        {
            ZcDbObjectPointer<TqDbSampleLine> line(lines[i], ZcDb::kForRead);
            if (line.openStatus() != Zcad::eOk) continue;
            sectionId = line->redSectionId();
            station = line->station();
        }
        ZcDbObjectId assemblyId;
        if (!sectionId.isNull()) {
            ZcDbObjectPointer<TqDbRedSection> section(sectionId, ZcDb::kForRead);
            if (section.openStatus() != Zcad::eOk) continue;
            assemblyId = section->assemblyId();
        }
        if (current >= 0) data->intervalAt(current).setStationEnd(station);
        if (assemblyId.isNull() || assemblyId == previous) continue;
        if (!previous.isNull()) {
            current = -1;
            previous = ZcDbObjectId();
            continue;
        }
        TqRsCorridorInterval* interval = data->appendInterval();
        if (!interval) continue;
        current = data->intervalCount() - 1;
        interval->setStationStart(station);
        interval->setAssemblyId(assemblyId);
        previous = assemblyId;
        crlTakeSectionTargets(*interval, sectionId);
    }
    if (!descriptionTreeId.isNull()) {
        crlConvertSurfaceDescriptions(descriptionTreeId, data.object());
        tqdbEraseObject(descriptionTreeId);
    }
}

}  // namespace

ZcRx::AppRetCode TqCrObjectsApp::OnkLoadDwgMsg() {
    ZcApDocument* document = zcDocManager ? zcDocManager->curDocument() : nullptr;
    ZcDbDatabase* database = document ? document->database() : nullptr;
    if (!database || !tqstIsDrawingValid(document)) return ZcRx::kRetOK;
    m_styleManager.createDatabase(database);
    m_objectManager.createDatabase(database);
    database->addReactor(m_reactor);
    crlRegisterAssemblies(&m_objectManager);
    crlUpgradeCorridorData(document);
    const ZcDbObjectIdArray alignments = crlSelectAll(L"TQDBALIGNMENT");
    // The sample lines must not follow the alignments while their corridor
    // data is given to them.
    tqscSetAlignmentRactorActive(false);
    for (int i = 0; i < alignments.length(); ++i)
        if (crlEnsureCorridorData(alignments[i], &m_styleManager) && !m_registry.empty())
            crlIntervalsFromSections(alignments[i]);
    tqscSetAlignmentRactorActive(true);
    return ZcRx::kRetOK;
}
