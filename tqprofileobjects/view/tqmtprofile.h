#pragma once
// TqMtProfile: what profile views, their bands and profile labels ask about
// alignments while they draw. For one drawing pass it keeps up to three
// alignments open for read (the view's, the labelled profile's when that
// differs, and the one a horizontal-geometry band shows), makes station
// texts against them, and answers the band's questions about plan elements
// and points of intersection, carried over to the view's alignment when the
// band shows another one. Lengths run along an alignment from its start;
// -1e20 is the no-value length. It also hands circular vertical curves at a
// PVI to the plan fillets.
#include "tqstyles/tqrsalignmentplan.h"
#include "wincore/cstring.h"
#include "zrx/ge.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbAlignment;
class TqDbProfile;
class TqDbProfileView;
class TqStStationEquations;
class TqStValue;

class TqMtProfile {
public:
    TqMtProfile() = default;
    TqMtProfile(const TqMtProfile&) = default;
    TqMtProfile& operator=(const TqMtProfile&) = default;
    virtual ~TqMtProfile() = default;

    // ---- Caches: each open closes what its cache held first.
    // 1 once the view's alignment is cached; 0 when it does not open.
    static int openAlignmentView(TqDbProfileView* view);
    static int closeAlignmentView();
    static int openAlignmentProfile(TqDbProfile* profile);
    // Caches the profile's alignment only for a profile of a project whose
    // number differs from the view's (or without a view); always 1.
    static int openAlignmentProfile(TqDbProfile* profile, TqDbProfileView* view);
    static int closeAlignmentProfile();
    // Takes over an alignment open for read; handing back the one already
    // cached keeps it open.
    static int openAlignmentBandHG(TqDbAlignment* alignment);
    static int closeAlignmentBandHG();
    static TqDbAlignment* alignmentView();
    static TqDbAlignment* alignmentProfile();
    static TqDbAlignment* alignmentBandHG();

    // ---- Station texts; "?????" for -1e20 and when the cache used is empty.
    static CString stationToStringView(double length, TqStValue* format = nullptr);
    // Against the profile's alignment, else the view's.
    static CString stationToStringProfile(double length, TqStValue* format = nullptr);
    static CString stationToStringBandHG(double length, TqStValue* format = nullptr);

    static int getAlignmentViewHGP(ZcArray<double>& lengths);
    static TqStStationEquations* equationsAlignmentView();
    // Lengths are the alignments' own: nothing to convert.
    static int convertLengthToView(double& length);
    static int convertLengthToProfile(double& length);

    // ---- The horizontal-geometry band's alignment, carried to the view's.
    // Breaks: their lengths, clockwise flags and element indexes.
    static int getAlignmentBandHG_Break(ZcArray<double>& lengths, ZcArray<int>& turns,
                                        ZcArray<int>& indexes);
    // Elements: kind codes (kElement...), start and end lengths, indexes.
    static int getAlignmentBandHG_Elements(ZcArray<int>& kinds, ZcArray<double>& starts,
                                           ZcArray<double>& ends, ZcArray<int>& indexes);
    // The points of intersection with their turn side (10 left, 11 right),
    // number, description and the indexes of their curve and spirals (-1
    // where absent).
    static int getAlignmentBandHG_PI_Data(ZcArray<TqRsAlignmentPlan::PIInfo>& pis,
                                          ZcArray<int>& sides, ZcArray<int>& numbers,
                                          ZcArray<CString>& descriptions, ZcArray<int>& curves,
                                          ZcArray<int>& spiralsIn, ZcArray<int>& spiralsOut);
    // Curve groups (codes 20 to 24) with their spans and the lengths of
    // their parts; refills `pis`, appends to the other lists.
    static int getAlignmentBandHG_PI_Array(
        ZcArray<TqRsAlignmentPlan::PIInfo>& pis, ZcArray<int>& kinds, ZcArray<double>& starts,
        ZcArray<double>& ends, ZcArray<int>& indexes, ZcArray<double>& spiralInStarts,
        ZcArray<double>& spiralInEnds, ZcArray<double>& curveStarts, ZcArray<double>& curveEnds,
        ZcArray<double>& spiralOutStarts, ZcArray<double>& spiralOutEnds);
    // 1 when a value was set or the key is unknown; 0 when the key has no
    // value for the record.
    static int getAlignmentBandHG_PI_Value(const TqRsAlignmentPlan::PIInfo& pi, const CString& key,
                                           COleVariant& value, TqStValue* format);
    static int getAlignmentBandHG_Value(int index, const CString& key,
                                        const ZcArray<TqRsAlignmentPlan::PIInfo>& pis,
                                        COleVariant& value, TqStValue* format,
                                        TqDbProfile* profile1, TqDbProfile* profile2);

    // ---- Circular curves at a PVI: the two tangents' outer points and the
    // PVI, in (station, elevation). 1 on success.
    static int fillet_PVI_circular_radius(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGePoint2d& p3, double radius, ZcGeCircArc2d& arc,
                                          int* code);
    static int fillet_PVI_circular_length(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                          const ZcGePoint2d& p3, double length, ZcGeCircArc2d& arc,
                                          int* code);
    static int fillet_PVI_circular_start_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                               const ZcGePoint2d& p3, const ZcGePoint2d& start,
                                               ZcGeCircArc2d& arc, int* code);
    static int fillet_PVI_circular_end_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                             const ZcGePoint2d& p3, const ZcGePoint2d& end,
                                             ZcGeCircArc2d& arc, int* code);
    static int fillet_PVI_circular_through_point(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                                 const ZcGePoint2d& p3, const ZcGePoint2d& point,
                                                 ZcGeCircArc2d& arc, int* code);
    // Not built: always 0.
    static int fillet_PVI_asymmetrical(const ZcGePoint2d& p1, const ZcGePoint2d& p2,
                                       const ZcGePoint2d& p3, double length1, double length2,
                                       ZcGeCircArc2d& arc1, ZcGeCircArc2d& arc2, int* code);

    // Element kind codes of getAlignmentBandHG_Elements.
    enum ElementKind : int {
        kElementTangent = 0,
        kElementSpiralInRight = 1,
        kElementCurveRight = 2,
        kElementSpiralOutRight = 3,
        kElementSpiralInLeft = 4,
        kElementCurveLeft = 5,
        kElementSpiralOutLeft = 6,
        kElementSpiralCompoundRight = 7,
        kElementSpiralCompoundLeft = 8,
        kElementBreak = 9,
        // A switch has no code of its own in the band; it keeps the lists in
        // step.
        kElementSwitch = 10,
    };
    // Curve group codes of getAlignmentBandHG_PI_Array.
    enum GroupKind : int {
        kGroupSpiralCurveRight = 20,
        kGroupSpiralCurveLeft = 21,
        kGroupSpiralsRight = 22,
        kGroupSpiralsLeft = 23,
        kGroupCompound = 24,
    };
};

// The turning angle at a plan PI: from the incoming chord (previous point to
// the PI) to the outgoing one (PI to the next point), in [0, π].
double piInfoTurnAngle(const TqRsAlignmentPlan::PIInfo& pi);
