/*
 * Carries a source id, the id it maps to and three flags as a plain value; a setter changes its
 * one field and leaves the others as they were.
 */
#pragma once
// One entry of an id mapping: a source id and its clone.
#include "zrx/db/zdbobjectid.h"

class ZcDbIdPair {
public:
    ZcDbIdPair() = default;
    // isCloned has no default, so the caller must state it; leaving out the last two arguments
    // gives a non-primary pair whose owner counts as translated.
    ZcDbIdPair(ZcDbObjectId key, ZcDbObjectId value, bool isCloned, bool isPrimary = false,
               bool isOwnerXlated = true)
        : m_key(key),
          m_value(value),
          m_cloned(isCloned),
          m_primary(isPrimary),
          m_ownerXlated(isOwnerXlated) {}

    ZcDbObjectId key() const { return m_key; }
    ZcDbObjectId value() const { return m_value; }
    bool isCloned() const { return m_cloned; }
    bool isPrimary() const { return m_primary; }
    bool isOwnerXlated() const { return m_ownerXlated; }
    void setKey(ZcDbObjectId key) { m_key = key; }
    void setValue(ZcDbObjectId value) { m_value = value; }
    void setIsCloned(bool isCloned) { m_cloned = isCloned; }
    void setIsPrimary(bool isPrimary) { m_primary = isPrimary; }
    void setIsOwnerXlated(bool isOwnerXlated) { m_ownerXlated = isOwnerXlated; }

private:
    ZcDbObjectId m_key, m_value;
    bool m_cloned = false, m_primary = false, m_ownerXlated = true;
};
