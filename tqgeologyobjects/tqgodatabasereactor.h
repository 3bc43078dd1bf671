#pragma once
// The geology module's reactor on a drawing's database: it keeps the
// geology objects consistent with what they depend on. A site is analysed
// again when a borehole or element of it comes (appended or unerased),
// changes or goes; a changed borehole marks the extended data that project
// it for recalculation (not when an undo puts it back, which puts them back
// too) and tells the outside borehole form; sections are
// redrawn when a view that shows them changes, and the views when a section
// changes; the extended data of an erased alignment or sample line go with
// it, and an erased profile leaves the extended data that used it. Objects
// are recognised by their exact class; the module's switch turns all of it
// off.
#include "zrx/db/zdbdatabasereactor.h"

class ZcDbObjectId;

class TqGoDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqGoDatabaseReactor() = default;
    TqGoDatabaseReactor(const TqGoDatabaseReactor&) = delete;
    TqGoDatabaseReactor& operator=(const TqGoDatabaseReactor&) = delete;
    ~TqGoDatabaseReactor() override;

    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;

private:
    static void analyseSite(const ZcDbObjectId& siteId);
    // The site's model after a change of the one borehole.
    static void analyseSiteForBorehole(const ZcDbObjectId& siteId, const ZcDbObjectId& boreholeId);
    // The site's model after the element came or changed.
    static void analyseSiteForElement(const ZcDbObjectId& siteId, const ZcDbObjectId& elementId);
    static void boreholeModified(const ZcDbObject* object);
    // A borehole or element that comes into its site, appended or
    // unerased: a borehole by its own part of the site's model, an element
    // by the whole analysis unless the model holds and none of its layers
    // names the element.
    static void siteMemberCame(const ZcDbObject* object);
    static void sectionModified(const ZcDbObject* object);
    // The section that the alignment's or sample line's extended data keep,
    // redrawn.
    static void markSectionOfSampleObject(const ZcDbObjectId& sampleObjectId);
    static void markSection(const ZcDbObjectId& sectionId);
    static void profileErased(const ZcDbObjectId& profileId);
    // The extended data of an alignment (kind 1) or sample line (kind 2)
    // erased with it.
    static void eraseDataWith(const ZcDbObject* object, const ZcDbObjectId& dataId, int kind);
};
