#pragma once
// What a section's point, border and stratum records ask of the object that
// owns them: the record of a number in the set of a draw mode, or null.
#include "tqgeologyobjects/tqgoglobals.h"

class TqRsGeologySectionPoint;
class TqRsGeologySectionBorder;
class TqRsGeologySectionStratum;

class TqGeologySectionRecordLookup {
public:
    virtual ~TqGeologySectionRecordLookup() = default;

    virtual TqRsGeologySectionPoint* pointAtNumber(int number,
                                                   TqGo::SectionDrawMode mode) const = 0;
    virtual TqRsGeologySectionBorder* borderAtNumber(int number,
                                                     TqGo::SectionDrawMode mode) const = 0;
    virtual TqRsGeologySectionStratum* stratumAtNumber(int number,
                                                       TqGo::SectionDrawMode mode) const = 0;
};
