#pragma once
// An entity highlighted for the life of the object: highlighted when made,
// unhighlighted when destroyed. Copies carry the id and highlight nothing
// themselves; each copy unhighlights when it ends.
#include "zrx/db.h"

class TqUtAutoHighlightEntity {
public:
    explicit TqUtAutoHighlightEntity(const ZcDbObjectId& id);
    TqUtAutoHighlightEntity(const TqUtAutoHighlightEntity& that) : m_id(that.m_id) {}
    TqUtAutoHighlightEntity& operator=(const TqUtAutoHighlightEntity& that) {
        m_id = that.m_id;
        return *this;
    }
    ~TqUtAutoHighlightEntity();

    void highlight() const;
    void unhighlight() const;
    ZcDbObjectId entityId() const { return m_id; }

private:
    ZcDbObjectId m_id;
};
