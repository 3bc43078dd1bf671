/*
 * Sets up, copies and files the style that holds a network's two label components and their text
 * settings. The components sit in the base's 2D array and are found by position, so the order in
 * which the constructor appends them is part of the contract. The eight text settings are plain
 * members beside that array. Copy construction, clone and copyFrom all end in the assignment
 * operator, while the drawing passes through dwgOutFields and dwgInFields in one fixed order. A
 * new setting therefore has to be added to the assignment and to both filing methods.
 */
#include "tqnetworkobjects/tqdbnetworkstyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqstyles/tqstvaluearea.h"
#include "tqstyles/tqstvalueelevation.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"

TQBS_DEFINE_RX_CLASS(TqDbNetworkStyle, L"TqDbObjectStyle", 0, L"TQDBNETWORKSTYLE",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetworkStyle].text))

namespace {

// The standard text style of the working database; null without one.
ZcDbObjectId networkStyleStandardText() {
    // The host services can be absent, so they are tested before they are asked for a database.
    ZcDbDatabase* db =
        zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase() : nullptr;
    ZcDbTextStyleTable* table = nullptr;
    // On this exit the table was never opened, so there is nothing to close.
    if (!db || db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    ZcDbObjectId id;
    // A failed lookup resets the id, so the caller gets either a found style or a null id.
    if (table->getAt(L"Standard", id) != Zcad::eOk) id = ZcDbObjectId();
    // An opened table has to be closed by hand; left open for reading, it would block a later open
    // for writing.
    table->close();
    return id;
}

// The codes of the module's elevation and area value formatters.
constexpr int kElevationFormatter = 5;
constexpr int kAreaFormatter = 8;

// The format of the module's live formatter of the code; a value's own
// default while the module's application is not there.
CString networkStyleFormat(int code, const TqStValue& fallback) {
    // The live value wins, so a format changed in the module's settings reaches styles created
    // afterwards; styles that already exist keep their own copy.
    const TqStValue* live = tqntSettingsValue(code);
    return live ? live->formatString() : fallback.formatString();
}

}  // namespace

TqDbNetworkStyle::TqDbNetworkStyle() {
    // This append gives the elevation component index 0 and the next one gives the grade component
    // index 1. The two display getters rely on exactly these positions.
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kElevationComponent, this, false, false));
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kGradeComponent, this, false, false));
    // One lookup serves both labels; if it finds nothing, both ids are null.
    m_elevationTextStyle = networkStyleStandardText();
    m_gradeTextStyle = m_elevationTextStyle;
    // The formats of the module's value formatters as callers have set them
    // (an elevation, and for the grade an area value), as far as there is a
    // drawing to format in.
    if (zcDocManager && zcDocManager->curDocument()) {
        // The temporary value lives until the end of the statement, long enough for its format to
        // be copied out. Without a current document both formats stay empty.
        m_elevationTextFormat = networkStyleFormat(kElevationFormatter, TqStValueElevation());
        m_gradeTextFormat = networkStyleFormat(kAreaFormatter, TqStValueArea());
    }
}

// Appends no components and looks up no text style, unlike the default constructor. Otherwise a
// copy would already hold two components of its own before the assignment starts.
TqDbNetworkStyle::TqDbNetworkStyle(CopyTag) : TqDbObjectStyle() {}

// Builds the bare object first and then lets the assignment do all the copying, so the list of
// copied fields exists in one place.
TqDbNetworkStyle::TqDbNetworkStyle(const TqDbNetworkStyle& other) : TqDbNetworkStyle(CopyTag{}) {
    *this = other;
}

TqDbNetworkStyle& TqDbNetworkStyle::operator=(const TqDbNetworkStyle& other) {
    // The write check comes before the self test, so even assigning a style to itself needs it
    // open for writing.
    assertWriteEnabled();
    if (this == &other) return *this;
    // The base takes over its own part first; the lines below add just the eight fields of this
    // class.
    TqDbObjectStyle::operator=(other);
    m_elevationTextStyle = other.m_elevationTextStyle;
    m_elevationTextHeight = other.m_elevationTextHeight;
    m_elevationTextOffset = other.m_elevationTextOffset;
    m_elevationTextFormat = other.m_elevationTextFormat;
    m_gradeTextStyle = other.m_gradeTextStyle;
    m_gradeTextHeight = other.m_gradeTextHeight;
    m_gradeTextOffset = other.m_gradeTextOffset;
    m_gradeTextFormat = other.m_gradeTextFormat;
    return *this;
}

TqDbNetworkStyle::~TqDbNetworkStyle() = default;

ZcRxObject* TqDbNetworkStyle::clone() const {
    assertReadEnabled();
    return new TqDbNetworkStyle(*this);
}

// The type is tested before anything is assigned, so a refused object leaves this style untouched.
// The write check still comes first, even for an object of the wrong type.
Zcad::ErrorStatus TqDbNetworkStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    const TqDbNetworkStyle* style = TqDbNetworkStyle::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// Each use makes a checked getter and setter pair. The getter returns a copy, which stays valid
// after the style is closed. In the setter the check must stand before the change, because the
// write check is also where the state for undo is recorded. Values are stored as given, so
// sensible heights and offsets are up to the caller.
#define TQNT_STYLE_FIELD(TYPE, GETTER, SETTER, ARG, MEMBER) \
    TYPE TqDbNetworkStyle::GETTER() const {                 \
        assertReadEnabled();                                \
        return MEMBER;                                      \
    }                                                       \
    void TqDbNetworkStyle::SETTER(ARG value) {              \
        assertWriteEnabled();                               \
        MEMBER = value;                                     \
    }

TQNT_STYLE_FIELD(ZcDbObjectId, projectElevationTextStyle, setProjectElevationTextStyle,
                 const ZcDbObjectId&, m_elevationTextStyle)
TQNT_STYLE_FIELD(double, projectElevationTextHeight, setProjectElevationTextHeight, double,
                 m_elevationTextHeight)
TQNT_STYLE_FIELD(double, projectElevationTextOffset, setProjectElevationTextOffset, double,
                 m_elevationTextOffset)
TQNT_STYLE_FIELD(CString, projectElevationTextFormat, setProjectElevationTextFormat, const CString&,
                 m_elevationTextFormat)
TQNT_STYLE_FIELD(ZcDbObjectId, projectGradeTextStyle, setProjectGradeTextStyle, const ZcDbObjectId&,
                 m_gradeTextStyle)
TQNT_STYLE_FIELD(double, projectGradeTextHeight, setProjectGradeTextHeight, double,
                 m_gradeTextHeight)
TQNT_STYLE_FIELD(double, projectGradeTextOffset, setProjectGradeTextOffset, double,
                 m_gradeTextOffset)
TQNT_STYLE_FIELD(CString, projectGradeTextFormat, setProjectGradeTextFormat, const CString&,
                 m_gradeTextFormat)

#undef TQNT_STYLE_FIELD

TqRsDisplayStyle* TqDbNetworkStyle::displayProjectElevationLabel(ZcGiWorldDraw*) const {
    assertReadEnabled();
    // Index 0 is the component that the constructor appends first.
    return displayStyle2dAt(0);
}

TqRsDisplayStyle* TqDbNetworkStyle::displayProjectGradeLabel(ZcGiWorldDraw*) const {
    assertReadEnabled();
    // Index 1 is the component that the constructor appends second.
    return displayStyle2dAt(1);
}

Zcad::ErrorStatus TqDbNetworkStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The base's data precedes this class's version number in the stream, and dwgInFields relies
    // on that order.
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    // From here the order is the file format: style, height, offset and format for the elevation,
    // then the same four for the grade. A hard pointer also keeps the text style from being purged
    // while this style refers to it. The single results are not looked at; the filer's status at
    // the end answers for them.
    filer->writeHardPointerId(m_elevationTextStyle);
    filer->writeDouble(m_elevationTextHeight);
    filer->writeDouble(m_elevationTextOffset);
    filer->writeString(static_cast<const wchar_t*>(m_elevationTextFormat));
    filer->writeHardPointerId(m_gradeTextStyle);
    filer->writeDouble(m_gradeTextHeight);
    filer->writeDouble(m_gradeTextOffset);
    filer->writeString(static_cast<const wchar_t*>(m_gradeTextFormat));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbNetworkStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // The version is checked against the newest known one before any field is read, since the
    // fields of a newer layout could not be interpreted.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 has no fields of its own, so the members keep the values they had before the read.
    if (version == 0) return filer->filerStatus();
    // The values are read into locals and reach the members after the status check below. A stream
    // that breaks off halfway thus leaves these eight fields unchanged, although the base has
    // already read its part.
    ZcDbHardPointerId elevationStyle, gradeStyle;
    double elevationHeight = 0, elevationOffset = 0, gradeHeight = 0, gradeOffset = 0;
    std::wstring elevationFormat, gradeFormat;
    filer->readHardPointerId(&elevationStyle);
    filer->readDouble(&elevationHeight);
    filer->readDouble(&elevationOffset);
    filer->readString(elevationFormat);
    filer->readHardPointerId(&gradeStyle);
    filer->readDouble(&gradeHeight);
    filer->readDouble(&gradeOffset);
    filer->readString(gradeFormat);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_elevationTextStyle = elevationStyle;
    m_elevationTextHeight = elevationHeight;
    m_elevationTextOffset = elevationOffset;
    m_elevationTextFormat = elevationFormat.c_str();
    m_gradeTextStyle = gradeStyle;
    m_gradeTextHeight = gradeHeight;
    m_gradeTextOffset = gradeOffset;
    m_gradeTextFormat = gradeFormat.c_str();
    return Zcad::eOk;
}
