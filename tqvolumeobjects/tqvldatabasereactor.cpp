/*
 * Keeps material sections in step with the objects that shape them. Each callback compares the
 * exact class of the object it is told about, takes a sample line id from it and works through
 * that line's list of material sections. Appending extends the list, while modifying and erasing
 * read it to redraw or recalculate its entries. The reported object itself is only read; writes go
 * to other objects, opened here by id.
 */
#include "tqvolumeobjects/tqvldatabasereactor.h"

#include "internal/tqvllinereactoroff.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqscfunctions.h"
#include "tqutilities/tqutentities.h"
#include "tqvolumeobjects/tqdbvolumematerialsection.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// isA() gives the runtime class, so an object of a derived class fails this comparison. The
// static_casts in the callbacks rest on it.
bool vlrIsExactly(const ZcDbObject* object, ZcRxClass* cls) {
    return object && cls && object->isA() == cls;
}

// The material sections listed on the sample line; empty when it does not
// open.
ZcDbObjectIdArray vlrSectionsOfLine(const ZcDbObjectId& lineId) {
    // The ids are copied out and the line closes on return, so the callers work on the sections
    // without holding the line open.
    ZcDbObjectIdArray ids;
    ZcDbObjectPointer<TqDbSampleLine> line(lineId, ZcDb::kForRead);
    if (line.openStatus() != Zcad::eOk) return ids;
    for (int i = 0; i < line->volumeSectionCount(); ++i) ids.append(line->volumeSectionAt(i));
    return ids;
}

void vlrRedraw(const ZcDbObjectId& lineId) {
    const ZcDbObjectIdArray ids = vlrSectionsOfLine(lineId);
    for (int i = 0; i < ids.length(); ++i) tqdbUpdateEntity(ids[i]);
}

// A section that does not open for write is still redrawn.
void vlrRecalculate(const ZcDbObjectId& lineId) {
    const ZcDbObjectIdArray ids = vlrSectionsOfLine(lineId);
    for (int i = 0; i < ids.length(); ++i) {
        {
            // The inner block closes the section, ending the write access, before
            // tqdbUpdateEntity() is asked to redraw it.
            ZcDbObjectPointer<TqDbVolumeMaterialSection> section(ids[i], ZcDb::kForWrite);
            if (section.openStatus() == Zcad::eOk) section->update();
        }
        tqdbUpdateEntity(ids[i]);
    }
}

}  // namespace

TqVlDatabaseReactor::~TqVlDatabaseReactor() = default;

void TqVlDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!vlrIsExactly(object, TqDbVolumeMaterialSection::desc())) return;
    const auto* section = static_cast<const TqDbVolumeMaterialSection*>(object);
    // The list of material sections is nothing the sections module follows:
    // without the switch every entry would rebuild the line's views, cross
    // sections and the container's groups.
    const TqVlLineReactorOff off;
    // Declared after the switch and so destroyed before it: the line closes, and its change is
    // notified, while the switch is still off.
    ZcDbObjectPointer<TqDbSampleLine> line(section->sampleLineId(), ZcDb::kForWrite);
    if (line.openStatus() == Zcad::eOk) line->volumeSectionAppend(section->objectId());
}

void TqVlDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    if (vlrIsExactly(object, TqDbSectionView::desc())) {
        // A changed view leads to a redraw without update(); the two section kinds below
        // recalculate first.
        if (tqscIsViewRactorActive())
            vlrRedraw(static_cast<const TqDbSectionView*>(object)->sampleLineId());
    } else if (vlrIsExactly(object, TqDbRedSection::desc())) {
        if (tqscIsRedSectionRactorActive())
            vlrRecalculate(static_cast<const TqDbRedSection*>(object)->sampleLineId());
    } else if (vlrIsExactly(object, TqDbCrossSection::desc())) {
        if (tqscIsSectionRactorActive())
            vlrRecalculate(static_cast<const TqDbCrossSection*>(object)->sampleLineId());
    }
}

// The flag is ignored, so bringing a view back redraws the sections just as erasing it does. No
// reactor switch is asked here.
void TqVlDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject* object, bool) {
    if (vlrIsExactly(object, TqDbSectionView::desc()))
        vlrRedraw(static_cast<const TqDbSectionView*>(object)->sampleLineId());
}
