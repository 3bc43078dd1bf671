/*
 * Fills and replaces the list of street ids, each assignment going through edit(), which raises
 * the count of changes before it hands out the vector to be overwritten.
 */
#include "tqsiteplanobjects/tqcvstreetidlist.h"

TqCvStreetIdList::TqCvStreetIdList(std::initializer_list<ZcDbObjectId> ids) : m_ids(ids) {}

TqCvStreetIdList::TqCvStreetIdList(const TqCvStreetIdList& other) : m_ids(other.m_ids) {}

TqCvStreetIdList& TqCvStreetIdList::operator=(const TqCvStreetIdList& other) {
    // Assigning the list to itself changes nothing and is not counted.
    if (this != &other) edit() = other.m_ids;
    return *this;
}

TqCvStreetIdList& TqCvStreetIdList::operator=(std::initializer_list<ZcDbObjectId> ids) {
    edit() = ids;
    return *this;
}

TqCvStreetIdList& TqCvStreetIdList::operator=(const std::vector<ZcDbObjectId>& ids) {
    edit() = ids;
    return *this;
}

std::vector<ZcDbObjectId>& TqCvStreetIdList::edit() {
    ++m_changes;
    return m_ids;
}
