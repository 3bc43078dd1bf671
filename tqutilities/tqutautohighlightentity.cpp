/*
 * Sends the stored entity id to one redraw helper from the constructor, the destructor and the two
 * explicit calls.
 */
#include "tqutilities/tqutautohighlightentity.h"

#include "zrx/ed.h"

namespace {

// The host's redraw of one entity: 3 highlights, 4 unhighlights.
void redraw(const ZcDbObjectId& id, int mode) {
    // A null id, or one without an ads_name, leaves the screen alone.
    if (id.isNull()) return;
    ads_name name;
    if (zcdbGetZdsName(name, id) == RTNORM) zcedRedraw(name, mode);
}

}  // namespace

TqUtAutoHighlightEntity::TqUtAutoHighlightEntity(const ZcDbObjectId& id) : m_id(id) {
    redraw(m_id, 3);
}

TqUtAutoHighlightEntity::~TqUtAutoHighlightEntity() {
    redraw(m_id, 4);
}

void TqUtAutoHighlightEntity::highlight() const {
    redraw(m_id, 3);
}

void TqUtAutoHighlightEntity::unhighlight() const {
    redraw(m_id, 4);
}
