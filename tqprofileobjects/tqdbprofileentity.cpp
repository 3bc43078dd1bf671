#include "tqprofileobjects/tqdbprofileentity.h"

#include <algorithm>

TQBS_DEFINE_RX_ABSTRACT_CLASS(TqDbProfileEntity, L"TqDbStyleCurve")

TqDbProfileEntity::TqDbProfileEntity() = default;

TqDbProfileEntity::TqDbProfileEntity(const TqDbProfileEntity& other) : TqDbStyleCurve() {
    *this = other;
}

TqDbProfileEntity& TqDbProfileEntity::operator=(const TqDbProfileEntity& other) {
    if (this == &other) return *this;
    TqDbStyleCurve::operator=(other);
    m_ownerView = other.m_ownerView;
    m_indexPVI = other.m_indexPVI;
    m_indexSegment = other.m_indexSegment;
    m_idProfile = other.m_idProfile;
    return *this;
}

TqDbProfileEntity::~TqDbProfileEntity() = default;

double TqDbProfileEntity::startStation() const {
    return startStationElevation().x;
}

double TqDbProfileEntity::endStation() const {
    return endStationElevation().x;
}

double TqDbProfileEntity::minStation() const {
    return std::min(startStation(), endStation());
}

double TqDbProfileEntity::maxStation() const {
    return std::max(startStation(), endStation());
}

ZcDbObjectId TqDbProfileEntity::ownerView() const {
    return m_ownerView;
}

void TqDbProfileEntity::setOwnerView(const ZcDbObjectId& id) {
    m_ownerView = id;
}

int TqDbProfileEntity::indexPVI() const {
    return m_indexPVI;
}

void TqDbProfileEntity::setIndexPVI(int index) {
    m_indexPVI = index;
}

int TqDbProfileEntity::indexSegment() const {
    return m_indexSegment;
}

void TqDbProfileEntity::setIndexSegment(int index) {
    m_indexSegment = index;
}

ZcDbObjectId TqDbProfileEntity::idProfile() const {
    return m_idProfile;
}

void TqDbProfileEntity::setIdProfile(const ZcDbObjectId& id) {
    m_idProfile = id;
}
