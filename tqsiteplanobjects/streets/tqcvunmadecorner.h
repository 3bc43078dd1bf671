#pragma once
// Why a street's outline cannot be made at a corner, as the plan street and
// the 3D street both tell it. A corner is made when the arc of every
// offset line there fits its legs (it starts and ends within the straight
// run the line has between the corners before and after), and a sharp one
// when every line's straight run to where it meets the next runs forward
// along its leg; a sharp corner, whose outer lines run on to where they
// meet, also only when they meet within kFoldWidths of their widths from
// the vertex. Judged about the vertex, so that a street anywhere in the
// site gets the same verdict.
struct TqCvUnmadeCorner {
    enum Kind {
        kMade,    // every corner can be made
        kUnmade,  // a piece fails outright (a junction, the axis)
        kTight,   // an arc does not fit its leg, or a sharp corner's line runs back
        kFolded,  // a sharp corner's lines meet too far off
    };
    Kind kind = kMade;
    // The vertex record at the corner, a borrowed one counted.
    int vertex = -1;
    // kTight: the tightest such arc's radius, what it needs of each leg
    // from where its lines meet, and what is left of the leg it lacks (0
    // when nothing is). A sharp corner (radius 0): how far along the leg it
    // lacks from the vertex its lines meet, and how long that leg is from
    // where the line's previous piece ended.
    double radius = 0.0, needed = 0.0, has = 0.0;
    // kFolded: how far from the vertex the farthest lines meet.
    double distance = 0.0;

    static constexpr double kFoldWidths = 10.0;

    // Of two reasons at one vertex position, the one to tell: the farthest
    // fold, else the tightest corner.
    bool outranks(const TqCvUnmadeCorner& other) const {
        if (other.kind == kMade) return true;
        if (kind == kFolded) return other.kind != kFolded || distance > other.distance;
        return kind == kTight && other.kind != kFolded &&
               (other.kind != kTight || radius < other.radius);
    }
};
