#pragma once
// What a street is to its vertex records (TqRsStreetVertex): a record that
// changes in place, or is given to another owner, tells its street, whose
// outline it is part of; a 3D street gives its records the cross sections
// they take their bands from. The plan street and the 3D street both own
// records through this one interface.
class TqRsStreetSection;

class TqCvStreetVertexOwner {
public:
    // One of the street's records changed in place.
    virtual void vertexChanged() = 0;
    // One of the street's records was given another owner: its changes no
    // longer reach the street.
    virtual void vertexDisowned() = 0;
    // The sections the street's records take their bands from; null for a
    // street whose records keep their own widths.
    virtual const TqRsStreetSection* vertexSections() const = 0;

protected:
    TqCvStreetVertexOwner() = default;
    TqCvStreetVertexOwner(const TqCvStreetVertexOwner&) = default;
    TqCvStreetVertexOwner& operator=(const TqCvStreetVertexOwner&) = default;
    ~TqCvStreetVertexOwner() = default;
};
