// The values the profile-data band's label features show, answered from
// the label being drawn (layout_data).
#include <cmath>
#include <memory>

#include "com/colevariant.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfbandprofiletexts.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqstyles/tqstvaluestation.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// Marks a missing elevation or area. bpvIsNone compares it exactly, so the test has to run on the
// raw value, before any rounding or arithmetic.
constexpr double kBpvNoValue = -1e20;

bool bpvIsNone(double value) {
    return value == kBpvNoValue;
}

// A station as the view's alignment writes it; without an alignment the
// format value's (or the drawing template's) plain station text.
CString bpvStationText(double station, const TqStValue* format) {
    // The station text clones the format; it is not changed.
    TqStValue* work = const_cast<TqStValue*>(format);
    // The alignment of the view wins over the plain format. The format is still passed along, so
    // its settings can shape the text.
    if (TqDbAlignment* alignment = TqMtProfile::alignmentView())
        return tqdbStationToString(station, alignment, 0, work);
    // A format that is null or not a station value is replaced by the settings value. If that is
    // no station value either, a default-constructed one writes the text, so the function still
    // returns a text in each case.
    const TqStValue* source = format && format->asStation() ? format : tqstSettingsValue(11);
    if (source && source->asStation()) return source->asStation()->valueString(station);
    return TqStValueStation().valueString(station);
}

// Null when no host services are installed; the result goes to the rounding function as it is.
ZcDbDatabase* bpvWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

// A null profile gives the same missing marker that the callers test for, so they need no separate
// branch for it.
double bpvElevation(const TqDbProfile* profile, double station) {
    return profile ? profile->elevationAt(station) : kBpvNoValue;
}

double bpvArea(const TqDbProfile* profile, double from, double to) {
    return profile ? profile->areaAt(from, to, 0.0) : kBpvNoValue;
}

// a - b of two values either of which may be missing.
int bpvDifference(double a, double b, COleVariant& value) {
    // Without this test, a missing elevation minus 100 would reach the label as a number near
    // -1e20. On 0 the value is left untouched.
    if (bpvIsNone(a) || bpvIsNone(b)) return 0;
    value = a - b;
    return 1;
}

// Turns the missing marker into the return code 0 and leaves the value alone; any other number is
// stored and reported with 1.
int bpvNumber(double number, COleVariant& value) {
    if (bpvIsNone(number)) return 0;
    value = number;
    return 1;
}

bool bpvEqual(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

// Answers one feature name from layout_data, which must describe the current label before the
// call. Returns 1 when value was filled and 0 when there is nothing to show, including for a name
// that matches none of the branches.
int TqDbProfileViewBandStyleProfile::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                                            const TqStValue* format) {
    const LayoutData& d = layout_data;
    if (name == TqPf::kBandFeatureStation) {
        value = bpvStationText(d.station, format);
        return 1;
    }
    if (name == TqPf::kBandFeatureElevation1)
        return bpvNumber(bpvElevation(d.profile1, d.station), value);
    if (name == TqPf::kBandFeatureElevation2)
        return bpvNumber(bpvElevation(d.profile2, d.station), value);
    // Both directions share one branch and differ only in the order of the operands at the end.
    const bool difference12 = name == TqPf::kBandFeatureElevationDifference12;
    if (difference12 || name == TqPf::kBandFeatureElevationDifference21) {
        if (!d.profile1 || !d.profile2) return 0;
        ZcDbDatabase* database = bpvWorkingDatabase();
        const double e1 = bpvElevation(d.profile1, d.station);
        const double e2 = bpvElevation(d.profile2, d.station);
        // Tested before rounding, because a rounded marker might no longer compare equal to
        // kBpvNoValue.
        if (bpvIsNone(e1) || bpvIsNone(e2)) return 0;
        // Each elevation is rounded first and the difference taken afterwards, so it agrees with
        // the rounded elevations. If the rounding were to two decimals, 10.004 and 9.996 would
        // both become 10.00 and differ by 0, not by 0.008.
        const double r1 = tqstRoundProfileElevation(e1, database);
        const double r2 = tqstRoundProfileElevation(e2, database);
        return difference12 ? bpvDifference(r1, r2, value) : bpvDifference(r2, r1, value);
    }
    if (name == TqPf::kBandFeatureArea1)
        return bpvNumber(bpvArea(d.profile1, d.startStation, d.endStation), value);
    if (name == TqPf::kBandFeatureArea2)
        return bpvNumber(bpvArea(d.profile2, d.startStation, d.endStation), value);
    const bool area12 = name == TqPf::kBandFeatureAreaDifference12;
    if (area12 || name == TqPf::kBandFeatureAreaDifference21) {
        if (!d.profile1 || !d.profile2) return 0;
        // Unlike the elevations, the areas are subtracted unrounded. Both cover the same stretch,
        // from startStation to endStation.
        const double a1 = bpvArea(d.profile1, d.startStation, d.endStation);
        const double a2 = bpvArea(d.profile2, d.startStation, d.endStation);
        return area12 ? bpvDifference(a1, a2, value) : bpvDifference(a2, a1, value);
    }
    if (name == TqPf::kBandFeatureStartStation) {
        value = bpvStationText(d.startStation, format);
        return 1;
    }
    if (name == TqPf::kBandFeatureEndStation) {
        value = bpvStationText(d.endStation, format);
        return 1;
    }
    if (name == TqPf::kBandFeatureDistance) {
        // A distance within the tolerance of muteDistance is suppressed. With muteDistance 20 and
        // tolerance 0.01, 20.005 gives no value while 20.02 is shown.
        if (bpvEqual(d.distance, d.muteDistance, d.tolerance)) return 0;
        value = d.distance;
        return 1;
    }
    if (name == TqPf::kBandFeatureKilometreNumber) {
        value = d.kilometreNumber;
        return 1;
    }
    // Names whose number is copied from the context unchanged, without a test for the missing
    // marker. Another such feature needs only a row here.
    const struct {
        const wchar_t* name;
        double number;
    } plain[] = {{TqPf::kBandFeatureEquationLength, d.equationLength},
                 {TqPf::kBandFeatureIrregularLength, d.irregularLength},
                 {TqPf::kBandFeatureIrregularDifference, d.irregularDifference},
                 {TqPf::kBandFeatureMainStationLength, d.mainStationLength}};
    for (const auto& row : plain) {
        if (name != row.name) continue;
        value = row.number;
        return 1;
    }
    if (name == TqPf::kBandFeatureLengthDifference) {
        const double f = bpvElevation(d.profile1, d.station);
        if (bpvIsNone(f)) return 0;
        // A negative elevation of the first profile is counted down from 100: -30 gives 70. Zero
        // and above pass through unchanged.
        value = f >= 0.0 ? f : 100.0 - std::fabs(f);
        return 1;
    }
    return 0;
}

// Answers the features of one PVI and of the two profiles compared at the label's station. A known
// name without its PVI or profile gives 0; a name not matched here gives 1 with value left as it
// came in.
int TqDbProfileViewBandStyleProfile::layout_FeatureGetValuePVI(const CString& name,
                                                               COleVariant& value,
                                                               const TqStValue* format) {
    const LayoutData& d = layout_data;
    TqDbProfile* profile = d.pviProfile;
    // An index past the list (or no profile) names no PVI.
    TqRsProfilePVI* pvi = profile && d.pviIndex >= 0 && d.pviIndex < profile->pviCount()
                              ? profile->pviAt(d.pviIndex)
                              : nullptr;
    // The profile of the pair that does not carry the PVI. If pviProfile is neither of them, this
    // is profile1.
    TqDbProfile* other = d.profile1 == profile ? d.profile2 : d.profile1;
    if (name == TqPf::kBandFeaturePVINumber) {
        if (!pvi) return 0;
        // The index counts from 0 and the label from 1, so the first PVI is shown as 1.
        value = d.pviIndex + 1;
        return 1;
    }
    if (name == TqPf::kBandFeaturePVIStation) {
        if (!pvi) return 0;
        value = bpvStationText(pvi->station(), format);
        return 1;
    }
    if (name == TqPf::kBandFeaturePVIElevation) {
        if (!pvi) return 0;
        value = pvi->elevation();
        return 1;
    }
    if (name == TqPf::kBandFeatureCurveElevation) {
        // Curve type 0 has no curve elevation. Otherwise the elevation is read from the profile at
        // the PVI station, not taken from the PVI as kBandFeaturePVIElevation does.
        if (!pvi || pvi->curveType() == 0) return 0;
        return bpvNumber(profile->elevationAt(pvi->station()), value);
    }
    if (name == TqPf::kBandFeatureGradeIn) {
        if (!pvi) return 0;
        value = pvi->gradeIn(1);
        return 1;
    }
    if (name == TqPf::kBandFeatureGradeOut) {
        if (!pvi) return 0;
        value = pvi->gradeOut(1);
        return 1;
    }
    if (name == TqPf::kBandFeatureGradeChange) {
        if (!pvi) return 0;
        value = pvi->gradeChange(1);
        return 1;
    }
    // This and the two differences below are read at the label's station, not at the PVI, so they
    // work without a valid pviIndex.
    if (name == TqPf::kBandFeatureOtherElevation) {
        if (!other) return 0;
        return bpvNumber(bpvElevation(other, d.station), value);
    }
    const bool thisMinusOther = name == TqPf::kBandFeatureThisMinusOther;
    if (thisMinusOther || name == TqPf::kBandFeatureOtherMinusThis) {
        if (!other || !profile) return 0;
        const double mine = bpvElevation(profile, d.station);
        const double theirs = bpvElevation(other, d.station);
        // The elevations are subtracted unrounded here, and bpvDifference gives 0 when either one
        // is missing.
        return thisMinusOther ? bpvDifference(mine, theirs, value)
                              : bpvDifference(theirs, mine, value);
    }
    return 1;
}
