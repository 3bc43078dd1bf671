#pragma once
// TqGeGeology: numeric services for geological sections. The class holds no
// data; every member checks its input arrays, copies them into flat buffers,
// calls one to three IG routines of the numeric library and, only when every
// step succeeded, copies the answer back into the caller's arrays.
//
// Results: 0 success; -1.. the first input array below its minimum (nothing
// written); -10/-11/-12 an exception left routine 1/2/3 (reported through the
// host's abort); -20-c/-30-c/-40-c routine 1/2/3 of a multi-step member
// returned c; kNoMemory when the buffers could not be sized or allocated;
// otherwise a one-step routine's own non-zero code.
#include "zrx/ge.h"

// One layer of one borehole (fields in this order; copied as plain memory).
struct BoreholeElementInfo {
    int boreholeNumber;  // 1-based position in the site's borehole list
    int reserved;        // handed to the routine unchanged
    int elementNumber;   // 1-based element number, 0 when not in the list
    double power;        // thickness of the layer, drawing units
};

// The description of one contact point.
struct DescriptiveAdjectives {
    int boreholeNumber;  // 1-based borehole, 0 for a point on no borehole
    int attribute2;
    int elementCode;  // top element * 1000 + bottom element, 0 for none
    int attribute4;
    int attribute5;
};

// One entry of a table of contents over a flat list (1-based, inclusive).
struct ContentsList {
    int content;
    int first;
    int last;
};

class TqGeGeology {
public:
    TqGeGeology() {}
    ~TqGeGeology() {}
    TqGeGeology& operator=(const TqGeGeology&) { return *this; }

    // Contact points of a site's boreholes (routine TQ_IG_H1): per borehole
    // in list order its mouth and the foot of each layer, one description
    // per point, one contents entry per borehole and one edge per layer.
    // Guards: layers (2) -1, boreholes (2) -2, fewer mouths than boreholes
    // -3 (mouths beyond them are not read). Room for layers + boreholes
    // points, one contents entry per borehole and one edge per layer, with
    // overflow checks. 0, a guard code, kNoMemory, kBadCount,
    // -10 after an exception, or the routine's own code; on any failure the
    // output arrays are left as they were.
    static int math_CreateBoreholeDescriptiveAdjectives(const ZcArray<BoreholeElementInfo>& layers,
                                                        const ZcArray<int>& boreholes,
                                                        const ZcArray<ZcGePoint3d>& mouths,
                                                        ZcArray<DescriptiveAdjectives>& adjectives,
                                                        ZcArray<ZcGePoint3d>& points,
                                                        ZcArray<ContentsList>& contents,
                                                        ZcArray<int>& from, ZcArray<int>& to);
    // Contact points of one borehole (routine TQ_IG_H1B), each as the member
    // above makes that borehole's among the others: its mouth, then the foot
    // of each of its layers (all of `borehole`, top down), one description
    // per point, and from/to one edge per layer, the points numbered from 1.
    // No guard: a borehole without layers is its mouth alone. Room for the
    // mouth and each layer foot. 0, kNoMemory, kBadCount, -10 after an
    // exception, or the routine's own code; on any failure the output arrays
    // are left as they were.
    static int math_CreateOneBoreholeDescriptiveAdjectives(
        const ZcArray<BoreholeElementInfo>& layers, int borehole, const ZcGePoint3d& mouth,
        ZcArray<DescriptiveAdjectives>& adjectives, ZcArray<ZcGePoint3d>& points,
        ZcArray<int>& from, ZcArray<int>& to);

    // ---- Building a section ------------------------------------------------
    // The routines and the section they build are described in
    // tqmathematicsnative/tqnativegeology.h. Beside the guard codes of each
    // member, arrays that the routine would read by another array's length or
    // that a buffer of N items could not hold are refused with the next guard
    // codes, before anything is allocated; counts a routine reports beyond
    // its buffers give kBadCount and nothing is written.

    // Section from a site (TQ_IG_G3GG). -2 fewer than two site records; -3
    // fewer site points than records; -4 / -5 site contents / correlation
    // elements longer than N. Codes 0 and -1 write back and are returned.
    static int math_CreateSectionDescriptiveAdjectives(
        const ZcArray<DescriptiveAdjectives>& siteAdjectives,
        const ZcArray<ZcGePoint3d>& sitePoints, const ZcArray<ContentsList>& siteContents,
        const ZcArray<int>& boreholes, ZcArray<DescriptiveAdjectives>& adjectives,
        ZcArray<ZcGePoint2d>& points, ZcArray<ContentsList>& contents, ZcArray<int>& from,
        ZcArray<int>& to, ZcArray<ZcGePoint2d>& stations, ZcArray<int>& pointTags,
        const ZcArray<int>& correlationElements, int mode);
    // Profile adaptation (TQ_IG_H7Q). -1 fewer than two points; -2 fewer
    // borehole points than columns; -3 from and to of unequal length.
    static int math_RecalculateSectionByProfile(ZcArray<ZcGePoint2d>& points,
                                                const ZcArray<ContentsList>& contents,
                                                ZcArray<int>& from, ZcArray<int>& to,
                                                ZcArray<int>& profileList,
                                                const ZcArray<ZcGePoint2d>& boreholePoints,
                                                const ZcArray<ZcGePoint2d>& profile, double factor);
    // Extension by side widths (TQ_IG_H4). -1 fewer than two points; -2
    // from and to of unequal length.
    static int math_ExtrapolateSection(ZcArray<ZcGePoint2d>& points,
                                       const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                       ZcArray<int>& to, double left, double right, int mode);
    // Section with borehole columns (TQ_IG_H5). -1..-3 points, contents,
    // from below 2; -4 more records than points (they are copied without
    // being a term of N); -5 from and to of unequal length.
    static int math_CreateSectionWithColumn(const ZcArray<DescriptiveAdjectives>& adjectives,
                                            const ZcArray<ZcGePoint2d>& points,
                                            const ZcArray<ContentsList>& contents,
                                            const ZcArray<int>& from, const ZcArray<int>& to,
                                            double a, double b, double c,
                                            ZcArray<ZcGePoint2d>& outPoints, ZcArray<int>& outTags,
                                            ZcArray<int>& outFrom, ZcArray<int>& outTo);
    // Strata borders (TQ_IG_L35Q). -1 adjectives, -2 from below 2; -3 points
    // or contents longer than N; -4 from and to of unequal length; -5 the
    // three segment arrays of unequal length. Codes up to 1 write back.
    static int math_CreatePolygon(const ZcArray<DescriptiveAdjectives>& adjectives,
                                  const ZcArray<ZcGePoint2d>& points,
                                  const ZcArray<ContentsList>& contents, const ZcArray<int>& from,
                                  const ZcArray<int>& to, const ZcArray<int>& profileList,
                                  ZcArray<int>& borderPoints, ZcArray<ContentsList>& borders,
                                  ZcArray<int>& firstList, ZcArray<int>& secondList,
                                  ZcArray<ZcGePoint2d>& segmentStart,
                                  ZcArray<ZcGePoint2d>& segmentEnd, ZcArray<int>& segmentTags);
    // Borders in layout mode (TQ_IG_L36). -1..-4 as listed; -5 fewer tags
    // or section points than layout points; -6 from and to of unequal
    // length. Codes up to 0 write back.
    static int math_CreatePolygonLayoutMode(const ZcArray<int>& tags,
                                            const ZcArray<ZcGePoint2d>& pointsA,
                                            const ZcArray<ZcGePoint2d>& pointsB,
                                            const ZcArray<int>& from, const ZcArray<int>& to,
                                            ZcArray<int>& borderPoints,
                                            ZcArray<ContentsList>& borders);
    // Border correction (TQ_IG_L38). -1..-6 as listed; -7 a border, tag or
    // run that points outside the arrays, or fewer reference points than
    // borders (the routine has no capacity to check them against). Codes up
    // to 0 rewrite the borders; the routine may only lower their count.
    static int math_correctPolygon(const ZcArray<DescriptiveAdjectives>& adjectives,
                                   const ZcArray<ZcGePoint2d>& points,
                                   const ZcArray<ContentsList>& contents,
                                   const ZcArray<ZcGePoint2d>& otherPoints,
                                   const ZcArray<int>& tags, ZcArray<ContentsList>& borders);

    // ---- Editing a section -------------------------------------------------
    // Routines in tqmathematicsnative/tqnativegeologyedit.h. Every editing
    // member writes the caller's arrays only after its last routine
    // succeeded: a rejected check leaves points and edges as they were, and a
    // border-list form whose list conversion fails leaves the points as well
    // as the list. Paired arrays of different lengths (from/to, fragments
    // against edges, more records than points for the pinching-out) fail
    // with the guard code of the array they pair with; a count a routine
    // reports outside its buffer gives kBadCount with nothing written.
    // Edge form: editing routine, then the check.
    static int math_InsertFragment(ZcArray<ZcGePoint2d>& points,
                                   const ZcArray<ContentsList>& contents, const ZcGePoint2d& a,
                                   const ZcGePoint2d& b, ZcArray<int>& from, ZcArray<int>& to);
    // Border-list form: `list` and `listContents` hold the section's borders
    // on entry and its lines (one entry per line, each followed by 0) on exit.
    static int math_InsertFragment(ZcArray<ZcGePoint2d>& points,
                                   const ZcArray<ContentsList>& contents, const ZcGePoint2d& a,
                                   const ZcGePoint2d& b, ZcArray<int>& list,
                                   ZcArray<ContentsList>& listContents);
    static int math_DeleteFragment(ZcArray<ZcGePoint2d>& points,
                                   const ZcArray<ContentsList>& contents, const ZcGePoint2d& p,
                                   ZcArray<int>& from, ZcArray<int>& to);
    static int math_DeleteFragment(ZcArray<ZcGePoint2d>& points,
                                   const ZcArray<ContentsList>& contents, const ZcGePoint2d& p,
                                   ZcArray<int>& list, ZcArray<ContentsList>& listContents);
    static int math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents,
                                     const ZcGePoint2d& oldPosition, const ZcGePoint2d& newPosition,
                                     ZcArray<int>& from, ZcArray<int>& to);
    static int math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents,
                                     const ZcGePoint2d& oldPosition, const ZcGePoint2d& newPosition,
                                     ZcArray<int>& list, ZcArray<ContentsList>& listContents);
    static int math_MoveSectionPoint(ZcArray<ZcGePoint2d>& points,
                                     const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                     ZcArray<int>& to, ZcGePoint2d& a, ZcGePoint2d& b,
                                     ZcGePoint2d& c, ZcGePoint2d& d, double x);
    static int math_SplitNode(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                              ZcArray<int>& from, ZcArray<int>& to, const ZcArray<int>& nodes,
                              int n, const ZcGePoint2d& p);
    static int math_SlideNode(ZcArray<ZcGePoint2d>& points, const ZcArray<ContentsList>& contents,
                              ZcArray<int>& from, ZcArray<int>& to, const ZcArray<int>& path,
                              const ZcArray<int>& pathTags, const ZcGePoint2d& p);
    static int math_GetAdmissibleMovementPolyline(const ZcArray<ZcGePoint2d>& points,
                                                  const ZcArray<ContentsList>& contents,
                                                  const ZcArray<int>& from, const ZcArray<int>& to,
                                                  const ZcGePoint2d& a, const ZcGePoint2d& b,
                                                  ZcArray<int>& path, int& value);
    static int math_getAdmissibleMovementPolyline(const ZcArray<ZcGePoint2d>& points,
                                                  const ZcArray<ContentsList>& contents,
                                                  const ZcArray<int>& from, const ZcArray<int>& to,
                                                  const ZcArray<int>& fragments,
                                                  const ZcGePoint2d& p, ZcArray<int>& path,
                                                  ZcArray<int>& pathTags, double factor, int mode);
    static int math_AutoPinchingOut(const ZcArray<DescriptiveAdjectives>& adjectives,
                                    ZcArray<ZcGePoint2d>& points,
                                    const ZcArray<ContentsList>& contents, ZcArray<int>& from,
                                    ZcArray<int>& to, int i1, int i2, double d);

    // ---- Queries and element renaming ----------------------------------------
    // Routines in tqmathematicsnative/tqnativegeologyedit.h. A routine that
    // receives an array without its count reads it through numbers held in
    // another list (edges, contents ranges, ring points): the member first
    // checks that those numbers stay inside the array they name, else it
    // returns that array's guard code. The renaming members rewrite borders,
    // segments and results only when the routine succeeded; a segment list
    // whose three arrays differ in length gives kBadCount. The `tags` of the
    // single element lookup and of the renaming members is the flat ring list
    // that the border contents list indexes.
    static int math_GetSectionBorder(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& from,
                                     const ZcArray<int>& to, ZcArray<int>& upper,
                                     ZcArray<int>& lower);
    static int math_getFragmentDescription(const ZcArray<int>& borderPoints,
                                           const ZcArray<ContentsList>& borders,
                                           const ZcArray<int>& from, const ZcArray<int>& to,
                                           ZcArray<int>& description);
    static int math_SectionBoreholeStation(const ZcArray<ZcGePoint2d>& points,
                                           const ZcArray<ContentsList>& contents,
                                           ZcArray<ZcGePoint2d>& stations);
    static int math_SectionContactPoint(const ZcArray<DescriptiveAdjectives>& adjectives,
                                        const ZcArray<ContentsList>& contents,
                                        ZcArray<int>& contacts);
    static int math_getElementByPoint(const ZcArray<ZcGePoint2d>& points, const ZcArray<int>& tags,
                                      const ZcArray<ContentsList>& contents, ZcGePoint2d& p,
                                      int& valueA, int& valueB);
    static int math_getElementByPoint(const ZcArray<ZcGePoint2d>& points,
                                      const ZcArray<int>& borderPoints,
                                      const ZcArray<ContentsList>& borders, ZcGePoint2d& p,
                                      ZcArray<int>& borderNumbers, int& element);
    static int math_RenameElementByPoint(ZcArray<DescriptiveAdjectives>& adjectives,
                                         const ZcArray<ZcGePoint2d>& points,
                                         const ZcArray<ContentsList>& contents,
                                         const ZcArray<int>& tags, ZcArray<ContentsList>& borders,
                                         const ZcGePoint2d& p, int value, int& result,
                                         ZcArray<int>& listOut, ZcArray<ZcGePoint2d>& segmentStart,
                                         ZcArray<ZcGePoint2d>& segmentEnd,
                                         ZcArray<int>& segmentTags, int option);
    static int math_RenameElementByPoint(const ZcArray<ZcGePoint2d>& points,
                                         const ZcArray<ContentsList>& contents,
                                         const ZcArray<int>& tags, const ZcGePoint2d& p,
                                         ZcArray<ContentsList>& borders, int value, int& result,
                                         ZcArray<ZcGePoint2d>& segmentStart,
                                         ZcArray<ZcGePoint2d>& segmentEnd,
                                         ZcArray<int>& segmentTags);
    static int math_RenameElement(const ZcArray<ZcGePoint2d>& points,
                                  const ZcArray<ContentsList>& contents, ZcArray<int>& tags,
                                  ZcArray<ContentsList>& borders, int a, int b,
                                  ZcArray<ZcGePoint2d>& segmentStart,
                                  ZcArray<ZcGePoint2d>& segmentEnd, ZcArray<int>& segmentTags);
};
