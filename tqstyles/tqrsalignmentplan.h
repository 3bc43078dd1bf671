#pragma once
// The chain of plan elements of an alignment: it owns, numbers and links its
// elements and turns their local stations into plan stations (0 at the
// start of the first element, the elements' own lengths added up). Two flags
// ask the elements for their full-length geometry, in which spirals hand
// their length over to their neighbours.
#include <memory>
#include <vector>

#include "tqstyles/tqrsplanentity.h"

class TqRsAlignmentPlan : public TqRsObject {
public:
    explicit TqRsAlignmentPlan(ZcDbObject* pOwner = nullptr);
    TqRsAlignmentPlan(const TqRsAlignmentPlan&) = delete;
    TqRsAlignmentPlan& operator=(const TqRsAlignmentPlan&) = delete;
    ~TqRsAlignmentPlan() override;

    // Takes the element, links it after the last one, gives it the plan's
    // owner and, when it has none, the next free number.
    void append(TqRsPlanEntity* entity);
    int length() const { return static_cast<int>(m_entities.size()); }
    TqRsPlanEntity* at(int index) const;
    // The number the next unnumbered element receives.
    // The number the next unnumbered element receives.
    int lastNumber() const { return m_lastNumber; }

    bool useFullLength() const { return m_useFullLength; }
    void setUseFullLength(bool on);
    bool useFullLengthExcludeLast() const { return m_useFullLengthExcludeLast; }
    void setUseFullLengthExcludeLast(bool on);

    // (plan station, offset) of a point; the unset point when no element
    // reaches it.
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const;
    // Sum of the elements' own lengths.
    double planLength() const;

private:
    std::vector<std::unique_ptr<TqRsPlanEntity>> m_entities;
    int m_lastNumber = 1;
    bool m_useFullLength = false;
    bool m_useFullLengthExcludeLast = false;
};
