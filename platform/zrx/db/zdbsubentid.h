/*
 * Identifies a part of an entity by a small value made of a type, an index marker and an optional
 * class, compared field by field.
 */
#pragma once
// A sub-entity: its kind (edge, vertex, face ...) and index within an entity.
#include <cstdint>

#include "zrx/rx/zrxobject.h"

namespace ZcDb {
enum SubentType : int {
    kNullSubentType = 0,
    kFaceSubentType = 1,
    kEdgeSubentType = 2,
    kVertexSubentType = 3,
    kMlineSubentCache = 4,
    kClassSubentType = 5,
    kAxisSubentType = 6
};
}

using ZcGsMarker = std::intptr_t;

class ZcDbSubentId {
public:
    ZcDbSubentId() = default;
    ZcDbSubentId(ZcDb::SubentType type, ZcGsMarker index) : m_type(type), m_index(index) {}
    // An id made from a class gets kClassSubentType, so the type alone tells that the class
    // matters.
    ZcDbSubentId(ZcRxClass* typeClass, ZcGsMarker index)
        : m_type(ZcDb::kClassSubentType), m_index(index), m_class(typeClass) {}

    ZcDb::SubentType type() const { return m_type; }
    void setType(ZcDb::SubentType type) { m_type = type; }
    ZcGsMarker index() const { return m_index; }
    void setIndex(ZcGsMarker index) { m_index = index; }
    ZcRxClass* typeClass() const { return m_class; }
    // Leaves the type as it is; a caller that wants kClassSubentType sets it too.
    void setTypeClass(ZcRxClass* cls) { m_class = cls; }

    // Ids with equal type and index still differ when their classes do.
    friend bool operator==(const ZcDbSubentId& a, const ZcDbSubentId& b) {
        return a.m_type == b.m_type && a.m_index == b.m_index && a.m_class == b.m_class;
    }

private:
    ZcDb::SubentType m_type = ZcDb::kNullSubentType;
    ZcGsMarker m_index = 0;
    ZcRxClass* m_class = nullptr;
};

extern const ZcDbSubentId kNullSubentId;
