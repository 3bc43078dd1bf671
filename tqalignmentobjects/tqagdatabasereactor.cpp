/*
 * Reacts to objects being appended, modified and erased in a drawing, and acts only on alignments
 * and, when appended, corridors. An appended object with a number is filed in the project tree. A
 * modified alignment is passed to the registered functions first, then its border errors are
 * refreshed and its labels redrawn. An erased one is passed on too and stops being the current
 * alignment. What is asked of an alignment beyond its style base goes through the access
 * functions, and a step whose functions are null is left out.
 */
#include "tqalignmentobjects/tqagdatabasereactor.h"

#include "tqalignmentobjects/tqagalignmentaccess.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqagobjectsapp.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstconversions.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"

bool TqAgDatabaseReactor::isExactly(const ZcDbObject* object, KeptClass& kept,
                                    const wchar_t* name) {
    if (!object || !name) return false;
    // The names are compared as pointers, so an equal string at another address only costs a new
    // lookup. A class not yet registered leaves desc null and is looked up again on the next call.
    if (!kept.desc || kept.name != name) {
        kept.name = name;
        kept.desc = zcrxFindZcRxClass(name);
    }
    return kept.desc && object->isA() == kept.desc;
}

void TqAgDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* object) {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    if (isExactly(object, m_alignment, access.alignmentClass)) {
        // The number belongs to the style base, so this cast is enough to read it; -1 means the
        // object has no number and is not filed.
        const TqDbStyleCurve* alignment = TqDbStyleCurve::cast(object);
        if (!alignment || alignment->number() == -1) return;
        // A survey alignment follows its survey object and is not filed.
        if (access.surveyObjectId && !access.surveyObjectId(object).isNull()) return;
        fileByNumber(object, TqAg::kObjectAlignment, alignment->number());
    } else if (isExactly(object, m_corridor, access.corridorClass)) {
        const TqDbStyleEntity* corridor = TqDbStyleEntity::cast(object);
        if (!corridor || corridor->number() == -1) return;
        fileByNumber(object, TqAg::kObjectCorridor, corridor->number());
    }
}

void TqAgDatabaseReactor::fileByNumber(const ZcDbObject* object, int kind, int number) {
    TqAgObjectsApp* app = tqagApplication();
    if (!app) return;
    // Objects are filed under the project of the drawing being worked on, as
    // they are when they are made there.
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    const ZcDbObjectId rootId =
        app->objectManager()->root(static_cast<TqAg::ObjectType>(kind), working);
    // Without an active project, or without a corridor root (which this
    // module never makes), there is nowhere to file the object: it stays out
    // of the tree until the tree is repaired.
    if (rootId.isNull()) return;
    // The root is opened for write because an entry is added to it, and the pointer closes it on
    // leaving the function. If it cannot be opened, the object is not filed.
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForWrite);
    if (root.openStatus() != Zcad::eOk) return;
    root->setAtReference(tqstIntegerToString(number, 0, L'0'), object->objectId());
}

void TqAgDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* object) {
    if (!object || object->isErased()) return;
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    if (!isExactly(object, m_alignment, access.alignmentClass) || !alignmentRactorActive) return;
    TqAgObjectsApp* app = tqagApplication();
    if (!app) return;
    // The notification hands over a const object, but the skip flag has to be reset on it.
    auto* alignment = const_cast<TqDbStyleCurve*>(TqDbStyleCurve::cast(object));
    if (!alignment) return;
    // The flag works once: the first notification clears it and stops here, before functions,
    // borders and labels, and the second runs in full. With the reactor switch off this point is
    // not reached and the flag stays set.
    if (alignment->m_bSkipNotification) {
        alignment->m_bSkipNotification = false;
        return;
    }
    // A function may append another; each runs once, in order.
    for (int i = 0; i < app->ractorModifiedFuncs.length(); ++i)
        if (app->ractorModifiedFuncs[i]) app->ractorModifiedFuncs[i](object);

    // The refresh needs all of these functions; if one is null or the check is off, only this step
    // is skipped and the labels are still redrawn.
    if (access.checkError && access.checkError(object) && access.errorStyleId &&
        access.borderLayerId && access.asAlignment && access.errorBorderArray) {
        ZcDbObjectPointer<ZcDbObject> style(access.errorStyleId(object), ZcDb::kForRead);
        const ZcRxClass* styleClass =
            access.errorStyleClass ? zcrxFindZcRxClass(access.errorStyleClass) : nullptr;
        // Unlike the alignment's own class test, this one also accepts classes derived from the
        // named style class.
        if (style.openStatus() == Zcad::eOk && styleClass && style->isKindOf(styleClass)) {
            ZcGePoint3dArray* border = access.errorBorderArray(alignment);
            if (border)
                app->getBorderErrorData(access.asAlignment(alignment),
                                        access.borderLayerId(style.object()), *border);
        }
    }

    if (access.labelIds) {
        ZcDbObjectIdArray labels;
        access.labelIds(object, labels);
        const ZcRxClass* labelClass =
            access.labelClass ? zcrxFindZcRxClass(access.labelClass) : nullptr;
        if (!labelClass) return;
        for (int i = 0; i < labels.length(); ++i) {
            // Marking the graphics as modified needs the label open for write. A label that cannot
            // be opened is passed over and the rest are still redrawn.
            ZcDbObjectPointer<ZcDbEntity> label(labels[i], ZcDb::kForWrite);
            if (label.openStatus() != Zcad::eOk || !label->isKindOf(labelClass)) continue;
            label->recordGraphicsModified(true);
        }
    }
}

void TqAgDatabaseReactor::objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                                       bool erased) {
    const TqAgAlignmentAccess& access = tqagAlignmentAccess();
    if (!isExactly(object, m_alignment, access.alignmentClass) || !alignmentRactorActive) return;
    TqAgObjectsApp* app = tqagApplication();
    if (!app) return;
    // The length is read again on each pass, so a function appended by another one also runs.
    for (int i = 0; i < app->ractorErasedFuncs.length(); ++i)
        if (app->ractorErasedFuncs[i]) app->ractorErasedFuncs[i](object, erased);
    auto* db = const_cast<ZcDbDatabase*>(database);
    TqAgObjectManager* manager = app->objectManager();
    // Without the null test, an object with no id would match a drawing that has no current
    // alignment. An unerase does not make the alignment current again.
    if (manager->currentAlignment(db) == object->objectId() && !object->objectId().isNull())
        manager->setCurrentAlignment(ZcDbObjectId::kNull, db);
}
