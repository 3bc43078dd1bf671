#pragma once
// The profiles module's reactor on a drawing's database. It links a new
// profile or profile view to the alignment of its number (a view also gets
// a name no other view of the alignment has) and enters a new profile
// element in its view; a changed profile refreshes the views that show it,
// recalculates the profiles built from it and is reported to the installed
// callback; a changed view redraws its profiles, elements and labels; a
// changed element refreshes its view's ranges and redraws the view's other
// elements; an erased or unerased profile is reported and stops being the
// alignments module's current profile. A profile or view counts only when
// its class is exactly that class; an element is any profile element.
#include "zrx/db/zdbdatabasereactor.h"

class TqPfDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqPfDatabaseReactor() = default;
    TqPfDatabaseReactor(const TqPfDatabaseReactor&) = delete;
    TqPfDatabaseReactor& operator=(const TqPfDatabaseReactor&) = delete;
    ~TqPfDatabaseReactor() override = default;

    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    // Gated by the profile switch (profiles) and the view switch (views);
    // an erased object is left alone.
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    // Profiles only, while the profile switch is on.
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;
};
