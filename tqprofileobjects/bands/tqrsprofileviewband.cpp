/*
 * Keeps one band of a profile view: its type, style, sources, station range and place, along with
 * their filing and drawing. worldDraw finds the owning view, has frame work out the rectangle,
 * lets the style draw the border and then passes the opened sources to the style class that fits
 * the band's type. Profiles are resolved anew at each drawing, either from a stored id or from an
 * alias looked up in the owner's band set. Places are not stored: frame derives them from the
 * bands before this one through m_prevBand. The owner therefore has to be set before a band can be
 * drawn, measured or resolve an alias.
 */
#include "tqprofileobjects/tqrsprofileviewband.h"

#include <algorithm>
#include <string>

#include "../internal/tqpffiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqdbprofileviewbandset.h"
#include "tqprofileobjects/tqdbprofileviewbandstyle.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleerror.h"
#include "tqprofileobjects/tqdbprofileviewbandstyleprofile.h"
#include "tqprofileobjects/tqdbprofileviewbandstylehg.h"
#include "tqprofileobjects/tqdbprofileviewbandstylesd.h"
#include "tqprofileobjects/tqdbprofileviewbandstylevg.h"
#include "tqprofileobjects/tqmtprofile.h"
#include "tqprofileobjects/tqpfstylemanager.h"
#include "tqprofileobjects/tqrsprofilestationdata.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstvaluetypes.h"
#include "zrx/rx/zrxabort.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"

namespace {

// Indexed by the band type's number, so the order has to follow the type values, which are also
// written to drawings.
constexpr const wchar_t* kPvbTypeTexts[] = {
    L"Данные профиля",    L"Вертикальная геометрия", L"Горизонтальная геометрия",
    L"Пикетажные данные", L"Контроль нарушений",
};
constexpr const wchar_t* kPvbNoNames = L"<НЕТ ЗНАЧЕНИЯ>";

// The id when it is null or names an object of the class.
template <class Kind>
ZcDbObjectId pvbValidated(const ZcDbObjectId& id) {
    // An unset id is returned without opening anything. For any other, every failure to open gives
    // a null id, not only a wrong class. The object is closed again on return, so the id tells
    // only how things stood at the call.
    if (id.isNull()) return id;
    ZcDbObjectPointer<Kind> object(id, ZcDb::kForRead);
    return object.openStatus() == Zcad::eOk ? id : ZcDbObjectId();
}

// The text is replaced only after a good read, so on failure the caller's value stays as it was.
Zcad::ErrorStatus pvbReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

// Soft and hard ids are read through their own types, to match how dwgOutFields writes them. A
// failed read leaves the id alone.
void pvbReadSoftId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbSoftPointerId read;
    if (filer->readSoftPointerId(&read) == Zcad::eOk) id = read;
}

// Used for the style, which is filed as a hard pointer and so is kept from being purged while a
// band refers to it.
void pvbReadHardId(ZcDbDwgFiler* filer, ZcDbObjectId& id) {
    ZcDbHardPointerId read;
    if (filer->readHardPointerId(&read) == Zcad::eOk) id = read;
}

}  // namespace

TqRsProfileViewBand::TqRsProfileViewBand(BandType type) : m_type(type) {}

// The copy starts without an owner and with no previous band. It gets its place only when it is
// given to an owner.
TqRsProfileViewBand::TqRsProfileViewBand(const TqRsProfileViewBand& other)
    : TqRsObject(nullptr), m_type(other.m_type) {
    *this = other;
}

// Copies the band's values but not its owner or m_prevBand, so a band that is assigned to keeps
// its place in its own chain.
TqRsProfileViewBand& TqRsProfileViewBand::operator=(const TqRsProfileViewBand& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    m_type = other.m_type;
    m_visibility = other.m_visibility;
    m_description = other.m_description;
    m_style = other.m_style;
    m_alignment = other.m_alignment;
    m_profile1 = other.m_profile1;
    m_useAliasProfile1 = other.m_useAliasProfile1;
    m_aliasProfile1 = other.m_aliasProfile1;
    m_profile2 = other.m_profile2;
    m_useAliasProfile2 = other.m_useAliasProfile2;
    m_aliasProfile2 = other.m_aliasProfile2;
    m_useStartStation = other.m_useStartStation;
    m_startStation = other.m_startStation;
    m_useEndStation = other.m_useEndStation;
    m_endStation = other.m_endStation;
    m_location = other.m_location;
    m_gap = other.m_gap;
    m_weeding = other.m_weeding;
    m_stationDataNames = other.m_stationDataNames;
    m_styleSelector = other.m_styleSelector;
    // The selector has to answer to this band's owner, whatever the assignment above has brought
    // along.
    m_styleSelector.setOwnerDbObject(ownerDbObject());
    m_errorMarkers = other.m_errorMarkers;
    m_errorTexts = other.m_errorTexts;
    return *this;
}

TqRsProfileViewBand::~TqRsProfileViewBand() = default;

// The selector keeps an owner of its own, which must change together with the band's.
void TqRsProfileViewBand::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_styleSelector.setOwnerDbObject(owner);
}

// ---- Filing

Zcad::ErrorStatus TqRsProfileViewBand::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The order of the writes is the file format, and dwgInFields reads in the same order. A new
    // field needs a higher version number and a matching test there.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt8(m_location);
    filer->writeUInt8(m_type);
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(m_style);
    filer->writeString(m_description.GetString());
    filer->writeDouble(m_gap);
    filer->writeSoftPointerId(m_alignment);
    filer->writeSoftPointerId(m_profile1);
    filer->writeBool(m_useAliasProfile1);
    filer->writeString(m_aliasProfile1.GetString());
    filer->writeSoftPointerId(m_profile2);
    filer->writeBool(m_useAliasProfile2);
    filer->writeString(m_aliasProfile2.GetString());
    filer->writeBool(m_useStartStation);
    filer->writeDouble(m_startStation);
    filer->writeBool(m_useEndStation);
    filer->writeDouble(m_endStation);
    filer->writeDouble(m_weeding);
    // The count goes first, since the reader needs it to know how many names follow.
    filer->writeInt32(m_stationDataNames.length());
    for (int i = 0; i < m_stationDataNames.length(); ++i)
        filer->writeString(m_stationDataNames[i].GetString());
    // The selector is written only if everything before it went well, and the filer's status is
    // asked for again afterwards.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    const Zcad::ErrorStatus es = m_styleSelector.dwgOutFields(filer);
    return es != Zcad::eOk ? es : filer->filerStatus();
}

Zcad::ErrorStatus TqRsProfileViewBand::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    // A version that is not accepted ends the reading before anything in the band has changed.
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Read into a copy, so that a record that breaks off changes nothing of
    // this band but its station-data names, which reading empties first.
    TqRsProfileViewBand read(*this);
    // The names are appended one by one below, so the ones copied from this band have to go first.
    read.m_stationDataNames.removeAll();
    // Fields came in with later versions: the alignment with 2, the selector with 3, the station
    // limits with 4 and the list of names with 5. What an older record lacks keeps the value this
    // band had, because the reading starts from a copy.
    if (version >= 1) {
        filer->readUInt8(&read.m_location);
        filer->readUInt8(&read.m_type);
        filer->readBool(&read.m_visibility);
        pvbReadHardId(filer, read.m_style);
        pvbReadText(filer, read.m_description);
        filer->readDouble(&read.m_gap);
        if (version >= 2) pvbReadSoftId(filer, read.m_alignment);
        pvbReadSoftId(filer, read.m_profile1);
        filer->readBool(&read.m_useAliasProfile1);
        pvbReadText(filer, read.m_aliasProfile1);
        pvbReadSoftId(filer, read.m_profile2);
        filer->readBool(&read.m_useAliasProfile2);
        pvbReadText(filer, read.m_aliasProfile2);
        if (version >= 4) {
            filer->readBool(&read.m_useStartStation);
            filer->readDouble(&read.m_startStation);
            filer->readBool(&read.m_useEndStation);
            filer->readDouble(&read.m_endStation);
        }
        filer->readDouble(&read.m_weeding);
        if (version >= 5) {
            std::int32_t count = 0;
            // The count is checked before the loop, so that a damaged number cannot drive it; on
            // an error the loop does not start.
            es = tqbsReadCount(filer, count, tqpf::kFiledTextBytes);
            // Stops at the first name that fails; those read before it stay in the copy.
            for (int i = 0; es == Zcad::eOk && i < count; ++i) {
                CString name;
                if ((es = pvbReadText(filer, name)) == Zcad::eOk)
                    read.m_stationDataNames.append(name);
            }
        } else {
            // Older records hold exactly one name, empty or not.
            CString name;
            if ((es = pvbReadText(filer, name)) == Zcad::eOk) read.m_stationDataNames.append(name);
        }
        // The selector reads its own fields from the same stream, so it may start only when
        // everything before it was read in full.
        if (es == Zcad::eOk && filer->filerStatus() == Zcad::eOk && version >= 3)
            es = read.m_styleSelector.dwgInFields(filer);
    }
    // The single reads above are not checked one by one. The filer's status shows here whether one
    // of them failed.
    if (es == Zcad::eOk) es = filer->filerStatus();
    if (es != Zcad::eOk) {
        // The names read so far are handed over even on failure, while all other members keep
        // their old values.
        m_stationDataNames = read.m_stationDataNames;
        return es;
    }
    *this = read;
    return es;
}

// ---- Drawing

void TqRsProfileViewBand::worldDraw(ZcGiWorldDraw* draw, int& marker,
                                    ZcArray<ZcGePoint2d>& markedSegmentStarts,
                                    ZcArray<ZcGePoint2d>& markedSegmentEnds) {
    assertReadEnabled();
    // Null for a band that is held by a band set and not by a view; such a band has nowhere to be
    // drawn.
    TqDbProfileView* view = ownerProfileView();
    if (!draw || !view) return;
    ZcGePoint2d lower, upper;
    if (!frame(view, lower, upper)) return;
    // A band whose style is unset or erased is drawn as having none: nothing
    // of it shows, and the host goes on.
    ZcDbObjectPointer<TqDbProfileViewBandStyle> style(m_style, ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    // Called before the visibility test, so a hidden band reaches it too. The marker and both
    // lists of segments are passed by reference and carry on from band to band.
    style->drawBandBorder(draw, view, this, lower, upper, marker, markedSegmentStarts,
                          markedSegmentEnds);
    // The contents are the band style kinds', drawn over this frame by the
    // kind of the band's type when it is visible (the profile-data and the
    // two geometry kinds so far; the others draw their frames only).
    if (!m_visibility) return;
    // Each limit falls back to the view's on its own. With only the start switched on at 200, on a
    // view from 0 to 1000, the band covers 200 to 1000.
    const double start = m_useStartStation ? m_startStation : view->startStation();
    const double end = m_useEndStation ? m_endStation : view->endStation();
    if (m_type == kBandTypeProfile) {
        // The style may be of another class than the band's type asks for. The cast then gives
        // null and only the border is drawn; the same holds for the types below.
        auto* kind = TqDbProfileViewBandStyleProfile::cast(style.object());
        if (!kind) return;
        // Either profile may be missing; the band shows what it has.
        ZcDbObjectPointer<TqDbProfile> profile1(profile1Work(), ZcDb::kForRead);
        ZcDbObjectPointer<TqDbProfile> profile2(profile2Work(), ZcDb::kForRead);
        // The smaller y is passed as the band's bottom, whichever corner holds it. A profile that
        // did not open is passed as null.
        kind->drawBand(draw, std::min(lower.y, upper.y), view,
                       profile1.openStatus() == Zcad::eOk ? profile1.object() : nullptr,
                       profile2.openStatus() == Zcad::eOk ? profile2.object() : nullptr, start, end,
                       m_weeding, &m_styleSelector, &m_stationDataNames);
    } else if (m_type == kBandTypeVerticalGeometry) {
        auto* kind = TqDbProfileViewBandStyleVG::cast(style.object());
        if (!kind) return;
        ZcDbObjectPointer<TqDbProfile> profile(profile1Work(), ZcDb::kForRead);
        // Unlike the profile-data band, this one has nothing to show without its profile.
        if (profile.openStatus() != Zcad::eOk) return;
        kind->drawBand(draw, std::min(lower.y, upper.y), view, profile.object(), start, end,
                       &m_styleSelector);
    } else if (m_type == kBandTypeHorizontalGeometry) {
        auto* kind = TqDbProfileViewBandStyleHG::cast(style.object());
        if (!kind) return;
        // The band's own alignment, else the one its view stands on.
        const ZcDbObjectId alignmentId = m_alignment.isNull() ? view->alignmentId() : m_alignment;
        TqDbAlignment* alignment = nullptr;
        // Nothing has been put into the cache yet, so this return needs no closing call.
        if (zcdbOpenObject(alignment, alignmentId, ZcDb::kForRead) != Zcad::eOk) return;
        // The cache takes the open alignment over and closes it.
        TqMtProfile::openAlignmentBandHG(alignment);
        ZcDbObjectPointer<TqDbProfile> profile1(profile1Work(), ZcDb::kForRead);
        ZcDbObjectPointer<TqDbProfile> profile2(profile2Work(), ZcDb::kForRead);
        kind->drawBand(draw, std::min(lower.y, upper.y), view,
                       profile1.openStatus() == Zcad::eOk ? profile1.object() : nullptr,
                       profile2.openStatus() == Zcad::eOk ? profile2.object() : nullptr, start, end,
                       &m_styleSelector);
        // Pairs with the opening call above. A return added between the two would leave the
        // alignment in the cache.
        TqMtProfile::closeAlignmentBandHG();
    } else if (m_type == kBandTypeStationData) {
        auto* kind = TqDbProfileViewBandStyleSD::cast(style.object());
        if (!kind) return;
        ZcDbObjectPointer<TqDbProfile> profile(profile1Work(), ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) return;
        // The name is empty unless exactly one is set, so a list of several names does not choose
        // the first.
        TqRsProfileStationData* record = profile->stationDataSet().at(stationDataName());
        if (!record) return;
        // Opened after the last check that can leave early, so that the closing call below is
        // reached each time.
        TqMtProfile::openAlignmentProfile(profile.object(), view);
        drawStationData(draw, *kind, view, profile.object(), *record, std::min(lower.y, upper.y),
                        start, end);
        TqMtProfile::closeAlignmentProfile();
    } else if (m_type == kBandTypeError) {
        // This type draws the whole view range: it is given the band itself and not the start and
        // end worked out above.
        auto* kind = TqDbProfileViewBandStyleError::cast(style.object());
        ZcDbObjectPointer<TqDbProfile> profile(profile1Work(), ZcDb::kForRead);
        if (kind && profile.openStatus() == Zcad::eOk)
            kind->drawBand(draw, std::min(lower.y, upper.y), view, profile.object(), this);
    }
}

void TqRsProfileViewBand::drawStationData(ZcGiWorldDraw* draw, TqDbProfileViewBandStyleSD& style,
                                          TqDbProfileView* view, TqDbProfile* profile,
                                          TqRsProfileStationData& record, double bottom,
                                          double start, double end) {
    const CString name = style.name();
    // Only a "#" at the very start of the name has the special meaning; elsewhere it is an
    // ordinary character. The -1 stands where a row's index would go, as no single row is chosen.
    if (name.Find(L'#') != 0) {
        style.drawBand(draw, bottom, view, profile, start, end, &record, &m_styleSelector, -1);
        return;
    }
    // "#" and a text column's caption: each row is drawn by the style named
    // by its cell in that column, when there is one.
    const int column = record.columnIndex(name.Mid(1));
    // Without such a column, or when it does not hold text, there are no style names to look up
    // and nothing is drawn.
    if (column < 0 || record.valueType(column) != TqSt::kValueString) return;
    ZcDbObjectPointer<TqDbTreeNode> node(
        TqPfStyleManager::styleRoot(TqPf::kStyleBandSD, style.database()), ZcDb::kForRead);
    // A style root that cannot be opened is treated as fatal, whereas a missing column or style
    // just leaves rows undrawn.
    if (node.openStatus() != Zcad::eOk) {
        zcrx_abort(L"!%s@%d: %s", L"tqprofileobjects/tqrsprofileviewband", __LINE__,
                   zcadErrorStatusText(node.openStatus()));
        return;
    }
    // With a style called "#Kind", a row whose Kind cell reads "Bridge" is drawn by the style
    // named Bridge. Rows with an empty cell, or with a name that no style has, are passed over.
    for (int i = 0; i < record.count(); ++i) {
        CString text;
        record.at(i)->getValue(column, text);
        if (text.IsEmpty()) continue;
        const ZcDbObjectId id = node->at(text);
        if (id.isNull()) continue;
        // This style is already open and draws its row itself, without being opened a second time.
        if (id == style.objectId()) {
            style.drawBand(draw, bottom, view, profile, start, end, &record, &m_styleSelector, i);
            continue;
        }
        ZcDbObjectPointer<TqDbProfileViewBandStyleSD> chosen(id, ZcDb::kForRead);
        // Opened for this row alone and closed at the end of the pass, so two rows may name the
        // same style.
        if (chosen.openStatus() == Zcad::eOk)
            chosen->drawBand(draw, bottom, view, profile, start, end, &record, &m_styleSelector, i);
    }
}

// ---- Plain members

TqRsProfileViewBand::BandType TqRsProfileViewBand::type() const {
    assertReadEnabled();
    return static_cast<BandType>(m_type);
}

TqRsProfileViewBand::BandLocation TqRsProfileViewBand::location() const {
    assertReadEnabled();
    return static_cast<BandLocation>(m_location);
}

bool TqRsProfileViewBand::visibility() const {
    assertReadEnabled();
    return m_visibility;
}

void TqRsProfileViewBand::setVisibility(bool visible) {
    assertWriteEnabled();
    m_visibility = visible;
}

// Returned as stored, without the check that alignment and the profile getters make. Drawing and
// height test the style when they open it.
ZcDbObjectId TqRsProfileViewBand::style() const {
    assertReadEnabled();
    return m_style;
}

void TqRsProfileViewBand::setStyle(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_style = id;
}

CString TqRsProfileViewBand::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsProfileViewBand::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

double TqRsProfileViewBand::gap() const {
    assertReadEnabled();
    return m_gap;
}

void TqRsProfileViewBand::setGap(double gap) {
    assertWriteEnabled();
    m_gap = gap;
}

// An id that no longer opens as an alignment is reported as null, but the stored one is not
// cleared. worldDraw reads the member itself when it decides whether to fall back to the view's
// alignment.
ZcDbObjectId TqRsProfileViewBand::alignment() const {
    assertReadEnabled();
    return pvbValidated<TqDbAlignment>(m_alignment);
}

void TqRsProfileViewBand::setAlignment(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignment = id;
}

ZcDbObjectId TqRsProfileViewBand::profile1() const {
    assertReadEnabled();
    return pvbValidated<TqDbProfile>(m_profile1);
}

// Any id is stored; whether it names a profile is found out when it is read. It has no effect on
// the drawing while the alias is in use.
void TqRsProfileViewBand::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1 = id;
}

ZcDbObjectId TqRsProfileViewBand::profile2() const {
    assertReadEnabled();
    return pvbValidated<TqDbProfile>(m_profile2);
}

void TqRsProfileViewBand::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2 = id;
}

// Looked up at every call, so a change of the alias in the band set shows at the next drawing.
// Without a band set the result is null.
ZcDbObjectId TqRsProfileViewBand::aliasProfile(const CString& name) const {
    const TqDbProfileViewBandSet* set = ownerBandSet();
    return set ? set->aliasProfileAt(name) : ZcDbObjectId();
}

// The profile that drawing uses. The alias replaces the stored id altogether: an alias that finds
// nothing gives null, with no return to the stored profile.
ZcDbObjectId TqRsProfileViewBand::profile1Work() const {
    assertReadEnabled();
    return m_useAliasProfile1 ? aliasProfile(m_aliasProfile1) : profile1();
}

ZcDbObjectId TqRsProfileViewBand::profile2Work() const {
    assertReadEnabled();
    return m_useAliasProfile2 ? aliasProfile(m_aliasProfile2) : profile2();
}

bool TqRsProfileViewBand::useAliasProfile1() const {
    assertReadEnabled();
    return m_useAliasProfile1;
}

// The flag and the name are set apart, and setting a name does not switch the alias on.
void TqRsProfileViewBand::setUseAliasProfile1(bool use) {
    assertWriteEnabled();
    m_useAliasProfile1 = use;
}

CString TqRsProfileViewBand::aliasProfile1() const {
    assertReadEnabled();
    return m_aliasProfile1;
}

void TqRsProfileViewBand::setAliasProfile1(const CString& name) {
    assertWriteEnabled();
    m_aliasProfile1 = name;
}

bool TqRsProfileViewBand::useAliasProfile2() const {
    assertReadEnabled();
    return m_useAliasProfile2;
}

void TqRsProfileViewBand::setUseAliasProfile2(bool use) {
    assertWriteEnabled();
    m_useAliasProfile2 = use;
}

CString TqRsProfileViewBand::aliasProfile2() const {
    assertReadEnabled();
    return m_aliasProfile2;
}

void TqRsProfileViewBand::setAliasProfile2(const CString& name) {
    assertWriteEnabled();
    m_aliasProfile2 = name;
}

bool TqRsProfileViewBand::useStartStation() const {
    assertReadEnabled();
    return m_useStartStation;
}

void TqRsProfileViewBand::setUseStartStation(bool use) {
    assertWriteEnabled();
    m_useStartStation = use;
}

// The stored number, even while its flag is off. Callers who want the station in force have to
// test useStartStation and take the view's start otherwise, as worldDraw does.
double TqRsProfileViewBand::startStation() const {
    assertReadEnabled();
    return m_startStation;
}

void TqRsProfileViewBand::setStartStation(double station) {
    assertWriteEnabled();
    m_startStation = station;
}

bool TqRsProfileViewBand::useEndStation() const {
    assertReadEnabled();
    return m_useEndStation;
}

void TqRsProfileViewBand::setUseEndStation(bool use) {
    assertWriteEnabled();
    m_useEndStation = use;
}

double TqRsProfileViewBand::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

// Takes effect only while useEndStation is on, and is not compared with the start station or the
// view's range.
void TqRsProfileViewBand::setEndStation(double station) {
    assertWriteEnabled();
    m_endStation = station;
}

double TqRsProfileViewBand::weeding() const {
    assertReadEnabled();
    return m_weeding;
}

// Among the band types, only the profile-data one is given this value when it is drawn.
void TqRsProfileViewBand::setWeeding(double weeding) {
    assertWriteEnabled();
    m_weeding = weeding;
}

// The member itself and not a copy, so changes made through it change the band. The reference
// lasts no longer than the band.
TqRsStyleSelector& TqRsProfileViewBand::styleSelector() {
    assertReadEnabled();
    return m_styleSelector;
}

ZcArray<CString>& TqRsProfileViewBand::stationDataNameArray() {
    assertReadEnabled();
    return m_stationDataNames;
}

// Two names give an empty string just as none do, so station data is found only when the name is
// unambiguous.
CString TqRsProfileViewBand::stationDataName() const {
    assertReadEnabled();
    return m_stationDataNames.length() == 1 ? m_stationDataNames[0] : CString();
}

// Replaces the whole list. An empty name leaves the list empty instead of holding one blank entry,
// so that stationDataNameString can show its text for no names.
void TqRsProfileViewBand::setStationDataName(const CString& name) {
    assertWriteEnabled();
    m_stationDataNames.removeAll();
    if (!name.IsEmpty()) m_stationDataNames.append(name);
}

// For display. A station-data band shows its single name; the other types join theirs, so that "A"
// and "B" become "A; B".
CString TqRsProfileViewBand::stationDataNameString() const {
    assertReadEnabled();
    if (m_stationDataNames.isEmpty()) return CString(kPvbNoNames);
    if (m_type == kBandTypeStationData) return stationDataName();
    CString joined;
    for (int i = 0; i < m_stationDataNames.length(); ++i) {
        if (i > 0) joined += L"; ";
        joined += m_stationDataNames[i];
    }
    return joined;
}

// ---- Queries

double TqRsProfileViewBand::height() const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbProfileViewBandStyle> style(m_style, ZcDb::kForRead);
    return style.openStatus() == Zcad::eOk ? style->height() : 0.0;
}

// Any number outside the table gives an empty text, which covers type bytes read from a drawing.
const wchar_t* TqRsProfileViewBand::typeText(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kPvbTypeTexts)) ? kPvbTypeTexts[type]
                                                                          : L"";
}

CString TqRsProfileViewBand::typeString() const {
    assertReadEnabled();
    return CString(typeText(m_type));
}

// Compares the exact class, so an owner of a class derived from the view does not count, while
// ownerBandSet accepts derived classes.
TqDbProfileView* TqRsProfileViewBand::ownerProfileView() const {
    ZcDbObject* owner = ownerDbObject();
    return owner && owner->isA() == TqDbProfileView::desc() ? static_cast<TqDbProfileView*>(owner)
                                                            : nullptr;
}

// A band may belong to a band set directly or to a view that holds one; the aliases are found
// either way.
TqDbProfileViewBandSet* TqRsProfileViewBand::ownerBandSet() const {
    ZcDbObject* owner = ownerDbObject();
    if (!owner) return nullptr;
    if (auto* set = TqDbProfileViewBandSet::cast(owner)) return set;
    if (auto* view = TqDbProfileView::cast(owner)) return view->bandSet();
    return nullptr;
}

// Finds the rectangle by going back to the first band and adding up from there. Top bands of
// height 10 and 5 with gaps of 2 and 1, on a view whose upper edge is at y 100, lie from 102 to
// 112 and from 113 to 118.
bool TqRsProfileViewBand::frame(TqDbProfileView* view, ZcGePoint2d& lower,
                                ZcGePoint2d& upper) const {
    const double h = height();
    const double g = m_gap;
    const bool bottomBand = m_location == kBandLocationBottom;
    // The offsets follow this band's location while the earlier frame follows its own, so a chain
    // must hold bands of one location only, and it must end in a band without a previous one.
    if (m_prevBand) {
        if (!m_prevBand->frame(view, lower, upper)) return false;
        const double previous = m_prevBand->height();
        if (bottomBand) {
            // The near edge moves by the previous band's height and this gap, the far edge by this
            // band's height and gap. After a band from -12 to -2, one of height 5 with a gap of 1
            // lies from -18 to -13.
            upper.y -= previous + g;
            lower.y -= h + g;
        } else {
            lower.y += previous + g;
            upper.y += h + g;
        }
        return true;
    }
    // The first band starts from the view's own edge: below its lowest elevation or above its
    // highest.
    const double elevation = bottomBand ? view->startElevation() : view->endElevation();
    const ZcGePoint3d left = view->transToAcad(view->leftStation(), elevation, false);
    const ZcGePoint3d right = view->transToAcad(view->rightStation(), elevation, false);
    // The gap lies between the view and the band, so it shifts both edges, while the height
    // separates them.
    lower.set(left.x, bottomBand ? left.y - (h + g) : left.y + g);
    upper.set(right.x, bottomBand ? right.y - g : right.y + h + g);
    return true;
}

// Without an owning view there is no place to give, and a default block is returned.
ZcGeBoundBlock2d TqRsProfileViewBand::acadBound() const {
    assertReadEnabled();
    TqDbProfileView* view = ownerProfileView();
    ZcGePoint2d lower, upper;
    if (!view || !frame(view, lower, upper)) return ZcGeBoundBlock2d();
    return ZcGeBoundBlock2d(lower, upper);
}

double TqRsProfileViewBand::bottom() const {
    return acadBound().minPoint().y;
}
