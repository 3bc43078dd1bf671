/*
 * Joins the tag names of the recorded items, in writing order, with single spaces.
 */
#include "zrx/db/zdbrecordingfiler.h"

std::wstring ZcDbRecordingFiler::itemNames() const {
    std::wstring out;
    for (const Item& item : m_items) {
        if (!out.empty()) out += L' ';
        out += tagName(item.tag);
    }
    return out;
}
