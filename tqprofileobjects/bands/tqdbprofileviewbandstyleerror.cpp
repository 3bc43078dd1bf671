/*
 * Holds a set of profile design rules, files them with the drawing and draws what breaks them as a
 * strip of a profile view. A new style appends its own three components and one hatch style to the
 * base's lists; one built from an alignment's rules lacks them, so it can check but not draw.
 * drawBand hands the profile to validateProfile, then turns the returned stations into hatched
 * strips and marked circles, filling the band's marker and message lists in step. One macro list
 * of settings generates the accessors and the filing code, so its order is the filing order.
 */
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"

#include <memory>

#include "tqalignmentobjects/tqdbalignmenterrorstyle.h"
#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqprofileobjects/tqrsprofileviewband.h"
#include "tqstyles/tqrsdisplaystyle.h"
#include "tqstyles/tqstdraw.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhatch.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/gi/zgigeometry.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Positions in the 2d component list, right after the base's 0 to 2. They must match the order in
// which the default constructor appends the components.
constexpr int kBseSign = 3;
constexpr int kBseSymbol = 4;
constexpr int kBseRegion = 5;
// The largest signed 32-bit value: markers count down from it and so still fit the band's
// std::int32_t marker list.
constexpr ZcGsMarker kBseFirstMarker = 2147483647;

// The symbols of the violation codes 0 to 6.
const wchar_t* const kBseSymbols[] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbProfileViewBandStyleError, L"TqDbProfileViewBandStyle", 0,
                     L"TQDBPROFILEVIEWBANDSTYLEERROR",
                     {TqPf::kModuleName, L"Стиль полоски контроля нарушений",
                      TqPf::kFillerTabsBlank})

TqDbProfileViewBandStyleError::TqDbProfileViewBandStyleError() {
    setHeight(5.0);
    setTitleTextContent(L"Контроль нарушений");
    // The base has already placed three components, so appending sign, symbol and strip in this
    // order puts them at 3, 4 and 5, where ownComponent looks for them.
    auto* sign = new TqRsDisplayStyle(CString(L"Значок ошибки"), this, true, false);
    sign->setColor(tqedStringToColor(CString(L"1")));
    auto* symbol = new TqRsDisplayStyle(CString(L"Символ ошибки"), this, true, false);
    symbol->setColor(tqedStringToColor(CString(L"5")));
    m_arrDisplayStyles2d.append(sign);
    m_arrDisplayStyles2d.append(symbol);
    m_arrDisplayStyles2d.append(
        new TqRsDisplayStyle(CString(L"Зона минимального уклона"), this, true, false));
    m_arrDisplayHatchStyles2d.append(
        new TqRsDisplayHatchStyle(CString(L"Зона минимального уклона"), this));
}

TqDbProfileViewBandStyleError::TqDbProfileViewBandStyleError(
    const TqDbAlignmentErrorStyle& source) {
    // The rules are copied one by one, not through the settings macro, so a setting added to that
    // list keeps its default here until it gets its own line.
    m_settings.checkGeometry = source.profileCheckGeometry();
    m_settings.checkGradeMinimum = source.profileCheckGradeMinimum();
    m_settings.gradeMinimum = source.profileGradeMinimum();
    m_settings.checkGrade = source.profileCheckGrade();
    m_settings.gradeIn = source.profileGradeIn();
    m_settings.gradeOut = source.profileGradeOut();
    m_settings.checkGradeChange = source.profileCheckGradeChange();
    m_settings.gradeChangeCrest = source.profileGradeChangeCrest();
    m_settings.gradeChangeSag = source.profileGradeChangeSag();
    m_settings.checkRadius = source.profileCheckRadius();
    m_settings.radiusCrest = source.profileRadiusCrest();
    m_settings.radiusSag = source.profileRadiusSag();
    m_settings.checkLength = source.profileCheckLength();
    m_settings.length = source.profileLength();
}

// Starts from a default base and leaves the copying to operator=, so that one function decides
// what a copy takes over.
TqDbProfileViewBandStyleError::TqDbProfileViewBandStyleError(
    const TqDbProfileViewBandStyleError& other)
    : TqDbProfileViewBandStyle() {
    *this = other;
}

TqDbProfileViewBandStyleError& TqDbProfileViewBandStyleError::operator=(
    const TqDbProfileViewBandStyleError& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbProfileViewBandStyle::operator=(other);
    m_settings = other.m_settings;
    return *this;
}

TqDbProfileViewBandStyleError::~TqDbProfileViewBandStyleError() = default;

ZcRxObject* TqDbProfileViewBandStyleError::clone() const {
    assertReadEnabled();
    return new TqDbProfileViewBandStyleError(*this);
}

// A null source and a source of another class get different errors, and in both cases this style
// stays unchanged. Copying a style onto itself succeeds, since operator= returns early.
Zcad::ErrorStatus TqDbProfileViewBandStyleError::copyFrom(const ZcRxObject* other) {
    if (!other) return Zcad::eNullObjectPointer;
    const auto* style = TqDbProfileViewBandStyleError::cast(other);
    if (!style) return Zcad::eNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

void TqDbProfileViewBandStyleError::createDefault() {
    assertWriteEnabled();
}

// ---- Settings

#define TQPF_BAND_ERROR_DEFINE(TYPE, NAME, SETTER, DEFAULT)       \
    TYPE TqDbProfileViewBandStyleError::NAME() const {            \
        assertReadEnabled();                                      \
        return m_settings.NAME;                                   \
    }                                                             \
    void TqDbProfileViewBandStyleError::set##SETTER(TYPE value) { \
        assertWriteEnabled();                                     \
        m_settings.NAME = value;                                  \
    }
// Expands to a getter and a setter for each setting. The setters store the value without a range
// check; validateProfile takes the absolute value of several limits when it compares.
TQPF_BAND_ERROR_SETTINGS(TQPF_BAND_ERROR_DEFINE)
#undef TQPF_BAND_ERROR_DEFINE

TqRsDisplayStyle* TqDbProfileViewBandStyleError::ownComponent(int index) const {
    // Checks the upper bound only, which is enough for the fixed positions passed by the three
    // callers. Null tells drawBand that the component does not exist.
    return index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
}

TqRsDisplayStyle* TqDbProfileViewBandStyleError::displaySign() const {
    return ownComponent(kBseSign);
}

TqRsDisplayStyle* TqDbProfileViewBandStyleError::displaySymbol() const {
    return ownComponent(kBseSymbol);
}

TqRsDisplayStyle* TqDbProfileViewBandStyleError::displayRegion() const {
    return ownComponent(kBseRegion);
}

TqRsDisplayHatchStyle* TqDbProfileViewBandStyleError::displayHatchRegion() const {
    return displayHatchStyle2dCount() > 0 ? displayHatchStyle2dAt(0) : nullptr;
}

CString TqDbProfileViewBandStyleError::symbolText(int code) {
    // The bound ties the table to the enum: kErrorSeveral is 6, so kBseSymbols must keep seven
    // entries, 0 to 6.
    if (code < 0 || code > kErrorSeveral) return CString();
    return CString(kBseSymbols[code]);
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileViewBandStyleError::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version goes out after the base's fields and before the settings, the order in which
    // dwgInFields reads them back.
    filer->writeUInt32(kCurrentVersionNumber);
#define TQPF_BAND_ERROR_WRITE(TYPE, NAME, SETTER, DEFAULT) filer->writeItem(m_settings.NAME);
    // Writes the settings in macro order without names or a count. Inserting, removing or moving a
    // setting changes the record, so it needs a new version number and a branch in dwgInFields.
    TQPF_BAND_ERROR_SETTINGS(TQPF_BAND_ERROR_WRITE)
#undef TQPF_BAND_ERROR_WRITE
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileViewBandStyleError::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbProfileViewBandStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Version 0 carries no settings, so reading on would take data that belongs to whatever
    // follows in the record.
    if (version < 1) return filer->filerStatus();
    // Read apart, so that a damaged record keeps the rules as they were.
    Settings read = m_settings;
#define TQPF_BAND_ERROR_READ(TYPE, NAME, SETTER, DEFAULT) filer->readItem(&read.NAME);
    TQPF_BAND_ERROR_SETTINGS(TQPF_BAND_ERROR_READ)
#undef TQPF_BAND_ERROR_READ
    es = filer->filerStatus();
    // The settings are taken over in one step after the whole record has read well, so a failure
    // halfway cannot leave a mix of old and new rules.
    if (es == Zcad::eOk) m_settings = read;
    return es;
}

// ---- Drawing

bool TqDbProfileViewBandStyleError::drawBand(ZcGiWorldDraw* draw, double bottom,
                                             TqDbProfileView* view, TqDbProfile* profile,
                                             TqRsProfileViewBand* band) {
    assertReadEnabled();
    if (!draw || !view || !profile || !band) return false;
    if (!isView2D(draw)) return false;
    if (profile->profileType() == TqPf::kProfileSuperimposed) return false;
    TqRsDisplayStyle* sign = displaySign();
    TqRsDisplayStyle* symbol = displaySymbol();
    TqRsDisplayStyle* region = displayRegion();
    TqRsDisplayHatchStyle* pattern = displayHatchRegion();
    // A validator built from an alignment's rules has no components to
    // draw with: it draws nothing rather than read past its list.
    if (!sign || !symbol || !region || !pattern) return false;
    // The check is costly compared with these tests, so it is skipped when neither the sign, the
    // symbol nor the strip is to be seen.
    const bool signShown = sign->visibleForDraw(view);
    const bool symbolShown = symbol->visibleForDraw(view);
    if (!symbolShown && !signShown && !region->visibleForDraw(view)) return false;
    // References to the band's own lists. They are emptied before the check, so a profile without
    // findings leaves no messages from an earlier draw.
    ZcArray<std::int32_t>& markers = band->errorGsMarkerArray();
    ZcArray<CString>& texts = band->errorStringArray();
    markers.removeAll();
    texts.removeAll();
    ZcArray<std::int32_t> codes;
    ZcGeDoubleArray stations;
    ZcArray<CString> messages;
    ZcGePoint2dArray regions;
    ZcArray<CString> regionMessages;
    // Combined results are requested here (the true argument), so a PVI that breaks several rules
    // gets one circle and one symbol instead of several on top of each other.
    if (!validateProfile(profile, codes, stations, messages, true, regions, regionMessages))
        return false;
    const double h = height();
    auto x = [&](double station) { return view->transToAcad(station, 0.0, false).x; };
    ZcGsMarker marker = kBseFirstMarker;
    // Gives the next drawn item its marker and stores marker and message at the same index of the
    // two lists. It must run before the item's geometry, which takes the marker set at that
    // moment. The first item gets 2147483647, the second 2147483646; an item skipped before this
    // call uses no marker.
    auto take = [&](const CString& message) {
        markers.append(static_cast<std::int32_t>(marker));
        texts.append(message);
        draw->subEntityTraits().setSelectionMarker(marker);
        --marker;
    };
    if (!regions.isEmpty()) {
        // One hatch object serves all the strips: its pattern is set once and its loop is replaced
        // for each zone.
        auto hatch = std::make_unique<ZcDbHatch>();
        hatch->setAssociative(false);
        hatch->setElevation(0.0);
        hatch->setPatternAngle(pattern->angle());
        hatch->setPatternScale(pattern->scale());
        hatch->setPattern(pattern->type(), pattern->hatchName());
        for (int i = 0; i < regions.length(); ++i) {
            double s1 = regions[i].x, s2 = regions[i].y;
            // A zone with one end outside the view is cut at the view's border. If the view ends
            // at 1000, a zone from 950 to 1100 is drawn from 950 to 1000.
            if (!view->isStationValid(s1) && !view->isStationValid(s2)) continue;
            if (!view->isStationValid(s1)) s1 = view->startStation();
            if (!view->isStationValid(s2)) s2 = view->endStation();
            if (!inRange(s1, band) || !inRange(s2, band)) continue;
            // The strip's outline over the full band height, with the first corner repeated at the
            // end to close it.
            ZcGePoint2dArray loop;
            for (const ZcGePoint2d& p : {ZcGePoint2d(x(s1), bottom), ZcGePoint2d(x(s1), bottom + h),
                                         ZcGePoint2d(x(s2), bottom + h), ZcGePoint2d(x(s2), bottom),
                                         ZcGePoint2d(x(s1), bottom)})
                loop.append(p);
            // One bulge per loop point, all zero, which makes every side of the polyline loop
            // straight.
            ZcGeDoubleArray bulges;
            for (int k = 0; k < loop.length(); ++k) bulges.append(0.0);
            hatch->appendLoop(ZcDbHatch::kPolyline, loop, bulges);
            take(regionMessages[i]);
            region->setSubEntityTraits(&draw->subEntityTraits(), view);
            region->setEntityProperties(hatch.get(), view);
            hatch->evaluateHatch();
            if (tqbsIsDrawPreview())
                hatch->worldDraw(draw);
            else
                tqstDrawHatch(draw, hatch.get());
            // Empties the hatch again; otherwise the next zone would be drawn together with this
            // one.
            hatch->removeLoopAt(0);
        }
    }
    if (!codes.isEmpty()) {
        // The radius is 70 percent of half the band height and doubles as the text height: a band
        // 5.0 high gives 1.75, which leaves a gap to both edges.
        const double r = h * 0.5 * 0.7;
        auto text = std::make_unique<ZcDbMText>();
        text->setDatabaseDefaults(view->database());
        // Without a text style of its own, the band keeps the one that setDatabaseDefaults has
        // just set.
        if (!textStyle().isNull()) text->setTextStyle(textStyle());
        text->setTextHeight(r);
        text->setAttachment(ZcDbMText::kMiddleCenter);
        for (int k = 0; k < codes.length(); ++k) {
            const double s = stations[k];
            if (!view->isStationValid(s) || !inRange(s, band)) continue;
            const ZcGePoint3d at(x(s), bottom + h * 0.5, 0.0);
            take(messages[k]);
            if (signShown) {
                sign->setSubEntityTraits(&draw->subEntityTraits(), view);
                // Filling is switched on for the circle alone and off again after it, so that the
                // symbol and later items do not inherit it.
                draw->subEntityTraits().setFillType(kZcGiFillAlways);
                draw->geometry().circle(at, r, ZcGeVector3d::kZAxis);
                draw->subEntityTraits().setFillType(kZcGiFillNever);
            }
            if (symbolShown) {
                symbol->setSubEntityTraits(&draw->subEntityTraits(), view);
                text->setContents(symbolText(codes[k]));
                text->setLocation(at);
                tqstDrawMText(draw, text.get());
            }
        }
    }
    // Also reached when every finding lay outside the view or the band: the result tells that the
    // check found something, not that something was drawn.
    return true;
}
