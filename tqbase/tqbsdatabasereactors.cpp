/*
 * Visits each document the manager lists and takes the reactor off its database, skipping
 * documents without one; a null reactor or absent document manager ends it at once.
 */
#include "tqbase/tqbsdatabasereactors.h"

#include <memory>

#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/db/zdbdatabase.h"

void tqbsRemoveReactorFromOpenDrawings(ZcDbDatabaseReactor* reactor) {
    if (!reactor || !zcDocManager) return;
    std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
    for (; it && !it->done(); it->step())
        if (it->document() && it->document()->database())
            it->document()->database()->removeReactor(reactor);
}
