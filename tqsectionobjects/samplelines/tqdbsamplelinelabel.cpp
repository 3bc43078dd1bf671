// The values and anchor points a sample line offers to its label style.
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbhostapplicationservices.h"

namespace {

// The line being labelled and the anchor last asked for: one record for the
// module, set around each label's drawing.
struct SampleLineLabelContext {
    // While this is null the three callbacks below return 0 and leave their output argument as it
    // was. The pointer is borrowed, so the line has to stay open for as long as it stands here.
    const TqDbSampleLine* line = nullptr;
    // Written by the location callback and read by the direction callback, which is given no
    // anchor number of its own. Zero matches none of the three anchors, so a direction asked for
    // before any location is the X axis.
    unsigned int lastLocation = 0;
};

SampleLineLabelContext& sampleLineLabelContext() {
    static SampleLineLabelContext context;
    return context;
}

// These numbers tie the two halves together: they are registered with the anchors in
// connectToLabelStyleDataLine and come back as `number` in layout_FeatureGetLocation.
constexpr unsigned int kSampleLineStart = 10;
constexpr unsigned int kSampleLineMiddle = 11;
constexpr unsigned int kSampleLineEnd = 12;

}  // namespace

// Replaces the whole record, so the anchor of the previous label is forgotten along with its line.
// It has to run before the style asks for anything, because the callbacks receive no line as an
// argument.
void TqDbSampleLine::setLabelLine(const TqDbSampleLine* line) {
    sampleLineLabelContext() = SampleLineLabelContext{line, 0};
}

const TqDbSampleLine* TqDbSampleLine::labelLine() {
    return sampleLineLabelContext().line;
}

void TqDbSampleLine::connectToLabelStyleDataLine(TqStFeatureData& featureData) {
    // Emptied first, so that connecting the same data twice does not list each value and anchor
    // twice.
    featureData.removeAll();
    featureData.setFeatureGetLocationFunc(&layout_FeatureGetLocation);
    featureData.setFeatureGetValueFunc(&layout_FeatureGetValue);
    featureData.setFeatureGetDirectionFunc(&layout_FeatureGetDirection);
    featureData.valueAppend(tqstDefaultValue(1, TqSc::kFeatureLineName), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(1, TqSc::kFeatureLineDescription), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(11, TqSc::kFeatureLineStation), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(3, TqSc::kFeatureLineLength), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(3, TqSc::kFeatureLeftOffset), 1, 0, 0);
    featureData.valueAppend(tqstDefaultValue(3, TqSc::kFeatureRightOffset), 1, 0, 0);
    featureData.locationAppend(TqSc::kAnchorLineStart, kSampleLineStart, false);
    featureData.locationAppend(TqSc::kAnchorLineMiddle, kSampleLineMiddle, false);
    featureData.locationAppend(TqSc::kAnchorLineEnd, kSampleLineEnd, false);
    TqScObjectsApp* app = tqscGetApplication();
    ZcDbDatabase* database = zcdbHostApplicationServices()->workingDatabase();
    // The expressions are an extra: without an application, a working database or a storage, the
    // label still has the six values and three anchors above.
    if (app && database) {
        const ZcDbObjectId storage =
            app->styleManager()->styleExpressionStorage(TqSc::kStyleLineLabelLine, database);
        if (!storage.isNull()) featureData.expressionStorageAttach(storage);
    }
}

int TqDbSampleLine::layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                              const TqRsLabelEntity*) {
    SampleLineLabelContext& context = sampleLineLabelContext();
    if (!context.line) return 0;
    if (number == kSampleLineStart) point = context.line->startPoint();
    if (number == kSampleLineMiddle) point = context.line->coordinate();
    if (number == kSampleLineEnd) point = context.line->endPoint();
    // Kept for layout_FeatureGetDirection, so the style has to ask for an anchor's place before
    // its direction. After kSampleLineEnd, for example, the next direction is endDirection().
    context.lastLocation = number;
    return 1;
}

int TqDbSampleLine::layout_FeatureGetValue(const CString& name, COleVariant& value,
                                           const TqStValue* format) {
    const TqDbSampleLine* line = sampleLineLabelContext().line;
    if (!line) return 0;
    if (name == TqSc::kFeatureLineName) {
        value = line->name();
    } else if (name == TqSc::kFeatureLineDescription) {
        value = line->description();
    } else if (name == TqSc::kFeatureLineStation) {
        // The station text is written in the alignment's terms, so a line in no container, or one
        // whose alignment does not open, answers 0 here.
        if (line->sectionsId().isNull()) return 0;
        TqDbAlignment* alignment = line->alignment(ZcDb::kForRead);
        if (!alignment) return 0;
        // The alignment is open for read just for this call and is closed in the same branch. The
        // cast is there because the formatter takes a pointer to a non-const format.
        value = tqdbStationToString(line->station(), alignment, 0, const_cast<TqStValue*>(format));
        alignment->close();
    } else if (name == TqSc::kFeatureLineLength) {
        value = line->width();
    } else if (name == TqSc::kFeatureLeftOffset) {
        value = line->leftOffset();
    } else if (name == TqSc::kFeatureRightOffset) {
        value = line->rightOffset();
    }
    return 1;
}

int TqDbSampleLine::layout_FeatureGetDirection(ZcGeVector2d& direction) {
    const SampleLineLabelContext& context = sampleLineLabelContext();
    if (!context.line) return 0;
    switch (context.lastLocation) {
        case kSampleLineStart:
            direction = context.line->startDirection();
            break;
        case kSampleLineMiddle:
            direction = context.line->middleDirection();
            break;
        case kSampleLineEnd:
            direction = context.line->endDirection();
            break;
        default:
            direction = ZcGeVector2d::kXAxis;
            break;
    }
    return 1;
}
