/*
 * Keeps the state of a survey point entity and answers the drawing database's requests on it:
 * editing, listing, snapping, transforming, exploding and grips. Marker look, marker options and
 * description flags are packed into three bit words; the texts are shared values replaced when
 * they differ. The marker and the description block have positions of their own, so each edit
 * decides whether it moves one or both. The elevation is a third, separate value with a sentinel
 * for unset, and code that uses it as a number has to test for that first. Accessors assert the
 * open mode before they touch a field.
 */
#include "tqobjects/tqdbpoint.h"

#include <cmath>
#include <memory>
#include <new>

#include "../internal/tqobrecordpool.h"
#include "tqbase/tqbslibrarypool.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/format.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/ed/zedangles.h"
#include "zrx/ed/zedprompts.h"

namespace {

// Low 16 bits of the marker style: the symbol codes by kind number.
constexpr std::uint32_t kSurveyPointKindCodes[6] = {0, 1, 2, 4, 8, 16};
constexpr std::uint32_t kSurveyPointCircleBit = 1u << 16;
constexpr std::uint32_t kSurveyPointSquareBit = 1u << 17;
constexpr std::uint32_t kSurveyPointFillBit = 1u << 18;
// Has the same value as the circle bit without a clash: this one is tested in m_descFlags, the
// circle bit in m_markerStyle.
constexpr std::uint32_t kSurveyPointLeaderBit = 1u << 16;
// Counted in wchar_t units and applied by SetDescText; the name and the codes are stored at full
// length.
constexpr std::size_t kSurveyPointTextLimit = 255;
// A new point's description and style: every point shares them.
constexpr wc::SharedText::Fixed kSurveyPointNoDescription{L"."};
constexpr wc::SharedText::Fixed kSurveyPointDefaultStyle{L"Standard"};

// A text field takes a text of its own only when the text changes.
void setSurveyPointText(wc::SharedText& field, std::wstring_view text) {
    // Assigning without the comparison would give the field a private copy of a text it already
    // shares with other points.
    if (!(field == text)) field = wc::SharedText(text);
}

void setSurveyPointBit(std::uint32_t& bits, std::uint32_t bit, int on) {
    if (on)
        bits |= bit;
    else
        bits &= ~bit;
}

// Points still held when the program ends are given back after static
// destruction.
TqBsLibraryPool<TqObRecordPool> g_surveyPointPool;

// The pool hands out blocks of exactly sizeof(TqDbPoint), which is why operator new and operator
// delete both compare the size before they come here.
TqObRecordPool& surveyPointPool() {
    return g_surveyPointPool.get(sizeof(TqDbPoint));
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbPoint, L"TqDbEntity", 3071, L"TQDBPOINT",
                     {L"TqObjects", L"Object of TqDbPoint", L"\t"})

TqDbPoint::TqDbPoint() : m_descText(kSurveyPointNoDescription), m_style(kSurveyPointDefaultStyle) {
    // The name colour is not set here and stays as ZcCmColor constructs it.
    m_numberColor.setColorIndex(2);
    m_elevationColor.setColorIndex(1);
    m_textColor.setColorIndex(3);
}

TqDbPoint::~TqDbPoint() = default;

void* TqDbPoint::operator new(std::size_t size) {
    // A class derived from the point has a size of its own: the heap's.
    return size == sizeof(TqDbPoint) ? surveyPointPool().take() : ::operator new(size);
}

// The size test must mirror the one in operator new, so that a block goes back to the allocator it
// came from. The virtual destructor makes the compiler pass the size of the real class here, even
// when a derived object is deleted through a base pointer.
void TqDbPoint::operator delete(void* point, std::size_t size) noexcept {
    if (size == sizeof(TqDbPoint))
        surveyPointPool().give(point);
    else
        ::operator delete(point);
}

ZcGePoint3d TqDbPoint::GetMarkerPosition() const {
    assertReadEnabled();
    return m_marker;
}

void TqDbPoint::SetMarkerPosition(const ZcGePoint3d& point) {
    // The assertion comes before the first change because it also lets the database record the old
    // state for undo. Every setter keeps this order.
    assertWriteEnabled();
    m_marker = point;
    // The flag starts at 1, so the first call overwrites any description position set earlier; set
    // the marker first and the description second. Later calls leave the description where it is,
    // whereas move() carries both.
    if (m_firstPlacement) {
        m_descPosition = point;
        m_firstPlacement = 0;
    }
}

double TqDbPoint::GetMarkerSize() const {
    assertReadEnabled();
    return m_markerSize;
}

void TqDbPoint::SetMarkerSize(double size) {
    assertWriteEnabled();
    m_markerSize = size;
}

int TqDbPoint::GetMarkerType() const {
    assertReadEnabled();
    // The upper half holds the circle, square and fill bits and has to be masked off before the
    // lookup. The default style 16 matches the last table entry and gives kind 5. A code that is
    // not in the table, such as 3, is reported as kind 0.
    const std::uint32_t code = m_markerStyle & 0xFFFFu;
    for (int kind = 0; kind < 6; ++kind)
        if (kSurveyPointKindCodes[kind] == code) return kind;
    return 0;
}

void TqDbPoint::SetMarkerType(int kind) {
    assertWriteEnabled();
    // A kind outside 0..5 falls back to code 0, the same as kind 0. The mask below replaces the
    // low half alone: style 0x10010 set to kind 2 becomes 0x10002, so the circle stays on.
    const std::uint32_t code = kind >= 0 && kind <= 5 ? kSurveyPointKindCodes[kind] : 0;
    m_markerStyle = (m_markerStyle & 0xFFFF0000u) | code;
}

int TqDbPoint::GetMarkerCircle() const {
    assertReadEnabled();
    return (m_markerStyle & kSurveyPointCircleBit) ? 1 : 0;
}

void TqDbPoint::SetMarkerCircle(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerStyle, kSurveyPointCircleBit, on);
}

int TqDbPoint::GetMarkerSquare() const {
    assertReadEnabled();
    return (m_markerStyle & kSurveyPointSquareBit) ? 1 : 0;
}

void TqDbPoint::SetMarkerSquare(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerStyle, kSurveyPointSquareBit, on);
}

int TqDbPoint::GetMarkerFill() const {
    assertReadEnabled();
    return (m_markerStyle & kSurveyPointFillBit) ? 1 : 0;
}

void TqDbPoint::SetMarkerFill(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerStyle, kSurveyPointFillBit, on);
}

// The three option flags are bits 1, 2 and 4 of m_markerOptions, whose default of 7 turns them all
// on.
int TqDbPoint::GetMarkerSizeFlag() const {
    assertReadEnabled();
    return (m_markerOptions & 1u) ? 1 : 0;
}

void TqDbPoint::SetMarkerSizeFlag(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerOptions, 1u, on);
}

int TqDbPoint::GetMarkerViewFlag() const {
    assertReadEnabled();
    return (m_markerOptions & 2u) ? 1 : 0;
}

void TqDbPoint::SetMarkerViewFlag(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerOptions, 2u, on);
}

int TqDbPoint::GetMarkerAngleByDesc() const {
    assertReadEnabled();
    return (m_markerOptions & 4u) ? 1 : 0;
}

void TqDbPoint::SetMarkerAngleByDesc(int on) {
    assertWriteEnabled();
    setSurveyPointBit(m_markerOptions, 4u, on);
}

// The raw words are handed out whole, including bits that have no accessor of their own.
std::uint32_t TqDbPoint::markerStyleBits() const {
    assertReadEnabled();
    return m_markerStyle;
}

std::uint32_t TqDbPoint::markerOptions() const {
    assertReadEnabled();
    return m_markerOptions;
}

std::uint32_t TqDbPoint::descFlags() const {
    assertReadEnabled();
    return m_descFlags;
}

// Makes a getter that returns exactly 0 or 1 and a setter that takes any nonzero value as on, both
// working on one bit of m_descFlags.
#define TQ_POINT_FLAG(GET, SET, BIT)               \
    int TqDbPoint::GET() const {                   \
        assertReadEnabled();                       \
        return (m_descFlags & (BIT)) ? 1 : 0;      \
    }                                              \
    void TqDbPoint::SET(int on) {                  \
        assertWriteEnabled();                      \
        setSurveyPointBit(m_descFlags, (BIT), on); \
    }
// The default flags 0x1000F have all five of these on: 1 + 2 + 4 + 8 for the lines, and 0x10000
// for the leader.
TQ_POINT_FLAG(GetDescVisibleNumber, SetDescVisibleNumber, 1u)
TQ_POINT_FLAG(GetDescVisibleElevation, SetDescVisibleElevation, 2u)
TQ_POINT_FLAG(GetDescVisibleText, SetDescVisibleText, 4u)
TQ_POINT_FLAG(GetDescVisibleName, SetDescVisibleName, 8u)
TQ_POINT_FLAG(GetLeaderVisible, SetLeaderVisible, kSurveyPointLeaderBit)
#undef TQ_POINT_FLAG

#define TQ_POINT_FIELD(TYPE, GET, SET, MEMBER) \
    TYPE TqDbPoint::GET() const {              \
        assertReadEnabled();                   \
        return MEMBER;                         \
    }                                          \
    void TqDbPoint::SET(const TYPE& value) {   \
        assertWriteEnabled();                  \
        MEMBER = value;                        \
    }
TQ_POINT_FIELD(ZcGePoint3d, GetDescPosition, SetDescPosition, m_descPosition)
TQ_POINT_FIELD(ZcCmColor, GetDescColorNumber, SetDescColorNumber, m_numberColor)
TQ_POINT_FIELD(ZcCmColor, GetDescColorElevation, SetDescColorElevation, m_elevationColor)
TQ_POINT_FIELD(ZcCmColor, GetDescColorText, SetDescColorText, m_textColor)
TQ_POINT_FIELD(ZcCmColor, GetDescColorName, SetDescColorName, m_nameColor)
TQ_POINT_FIELD(ZcGeVector3d, GetNormal, SetNormal, m_normal)
#undef TQ_POINT_FIELD

#define TQ_POINT_TEXT(GET, SET, MEMBER)          \
    CString TqDbPoint::GET() const {             \
        assertReadEnabled();                     \
        return CString(MEMBER.view());           \
    }                                            \
    void TqDbPoint::SET(const CString& value) {  \
        assertWriteEnabled();                    \
        setSurveyPointText(MEMBER, value.str()); \
    }
TQ_POINT_TEXT(GetName, SetName, m_name)
TQ_POINT_TEXT(GetCode1, SetCode1, m_code1)
TQ_POINT_TEXT(GetCode2, SetCode2, m_code2)
TQ_POINT_TEXT(GetCode3, SetCode3, m_code3)
#undef TQ_POINT_TEXT

double TqDbPoint::GetDescTextRotate() const {
    assertReadEnabled();
    return m_textRotation;
}

// The angle is in radians and is stored as given, without being brought into one turn.
void TqDbPoint::SetDescTextRotate(double angle) {
    assertWriteEnabled();
    m_textRotation = angle;
}

int TqDbPoint::GetDescNumber() const {
    assertReadEnabled();
    return m_number;
}

void TqDbPoint::SetDescNumber(int number) {
    assertWriteEnabled();
    m_number = number;
}

double TqDbPoint::GetDescElevation() const {
    assertReadEnabled();
    return m_elevation;
}

// Independent of the marker's z: setting one does not change the other. Passing kUnsetElevation
// clears the elevation, since that exact value is what the other methods compare with.
void TqDbPoint::SetDescElevation(double elevation) {
    assertWriteEnabled();
    m_elevation = elevation;
}

CString TqDbPoint::GetDescText() const {
    assertReadEnabled();
    return CString(m_descText.view());
}

void TqDbPoint::SetDescText(const CString& text) {
    assertWriteEnabled();
    // The cut comes before the comparison, so setting the same overlong text twice leaves the
    // field untouched the second time. Shorter texts pass whole.
    setSurveyPointText(m_descText, std::wstring_view(text.str()).substr(0, kSurveyPointTextLimit));
}

CString TqDbPoint::GetDescStyle() const {
    assertReadEnabled();
    return CString(m_style.view());
}

// The name is looked up in the working database. Without a database, without a readable table or
// with an unknown name the old style stays and the caller gets no sign of it; GetDescStyle shows
// whether the name was taken.
void TqDbPoint::SetDescStyle(const CString& name) {
    assertWriteEnabled();
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table) return;
    const bool known = table->has(name);
    // The table is closed on both outcomes before the result is used; left open for read, it would
    // block a later open for write.
    table->close();
    if (known) setSurveyPointText(m_style, name.str());
}

double TqDbPoint::GetDescHeight() const {
    assertReadEnabled();
    return m_height;
}

void TqDbPoint::SetDescHeight(double height) {
    assertWriteEnabled();
    m_height = height;
}

// A negative value, the default being -1, means the point follows the drawing's precision; see
// elevationPrecision.
signed char TqDbPoint::localPrecison() const {
    assertReadEnabled();
    return m_localPrecision;
}

void TqDbPoint::setLocalPrecison(signed char precision) {
    assertWriteEnabled();
    m_localPrecision = precision;
}

bool TqDbPoint::isFirstPlacement() const {
    assertReadEnabled();
    return m_firstPlacement != 0;
}

// Writes 14 fields whose order is the contract with the switch in SetDrawingData, so a change to
// one needs the same change in the other. The number, elevation, texts, codes and marker position
// are left out, which lets the result be applied to another point without changing its survey
// data. The %f format keeps six decimals, so reals come back rounded.
CString TqDbPoint::GetDrawingData() const {
    assertReadEnabled();
    const CString& s = m_separator;
    CString text;
    text += tqutStringFormat(L"%f", m_descPosition.x) + s;
    text += tqutStringFormat(L"%f", m_descPosition.y) + s;
    text += tqutStringFormat(L"%f", m_descPosition.z) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_markerStyle)) + s;
    text += tqutStringFormat(L"%f", m_markerSize) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_markerOptions)) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_descFlags)) + s;
    text += tqutStringFormat(L"%f", m_textRotation) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_numberColor.colorIndex())) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_elevationColor.colorIndex())) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_textColor.colorIndex())) + s;
    text += tqutStringFormat(L"%d", static_cast<int>(m_nameColor.colorIndex())) + s;
    text += CString(m_style.view()) + s;
    text += tqutStringFormat(L"%f", m_height);
    return text;
}

// Reads what GetDrawingData writes. Fields are applied one at a time as they are parsed, so a
// short text changes the leading fields and leaves the rest, and anything after the fourteenth
// field is ignored. An empty text changes nothing.
void TqDbPoint::SetDrawingData(const CString& text) {
    assertWriteEnabled();
    if (text.IsEmpty()) return;
    const std::wstring all = text.GetString();
    const std::wstring separators = m_separator.GetString();
    int k = 0;
    std::size_t at = 0;
    while (k < 14) {
        // Skips a whole run of separators, so two in a row count as one and do not mark an empty
        // field.
        at = all.find_first_not_of(separators, at);
        if (at == std::wstring::npos) break;
        std::size_t end = all.find_first_of(separators, at);
        // The last field has no separator after it and runs to the end of the text.
        if (end == std::wstring::npos) end = all.size();
        CString token(all.substr(at, end - at).c_str());
        token.Trim();
        at = end;
        // The field number is used up before the blank test. A field of spaces therefore keeps its
        // place and leaves its old value, and the fields after it still land in the right members.
        const int field = k++;
        if (token.IsEmpty()) continue;
        double d = 0.0;
        int i = 0;
        // Each helper parses into a local first, so a token that is not a number leaves the member
        // as it was.
        auto real = [&](double& target) {
            if (tqutStringToDouble(token, d)) target = d;
        };
        auto bits = [&](std::uint32_t& target) {
            if (tqutStrToInt(token, i)) target = static_cast<std::uint32_t>(i);
        };
        auto colour = [&](ZcCmColor& target) {
            if (tqutStrToInt(token, i)) target.setColorIndex(static_cast<std::int16_t>(i));
        };
        switch (field) {
            case 0:
                real(m_descPosition.x);
                break;
            case 1:
                real(m_descPosition.y);
                break;
            case 2:
                real(m_descPosition.z);
                break;
            case 3:
                bits(m_markerStyle);
                break;
            case 4:
                real(m_markerSize);
                break;
            case 5:
                bits(m_markerOptions);
                break;
            case 6:
                bits(m_descFlags);
                break;
            case 7:
                real(m_textRotation);
                break;
            case 8:
                colour(m_numberColor);
                break;
            case 9:
                colour(m_elevationColor);
                break;
            case 10:
                colour(m_textColor);
                break;
            case 11:
                colour(m_nameColor);
                break;
            case 12:
                // The name is stored as it comes, without the table lookup that SetDescStyle
                // makes.
                setSurveyPointText(m_style, token.str());
                break;
            case 13:
                real(m_height);
                break;
            default:
                break;
        }
    }
}

// Shifts both positions by the same offset, so the block keeps its place relative to the marker.
// The stored elevation is not part of the move.
void TqDbPoint::move(const ZcGeVector3d& offset) {
    assertWriteEnabled();
    m_marker += offset;
    m_descPosition += offset;
}

void TqDbPoint::move(const ZcGePoint3d& marker) {
    assertWriteEnabled();
    // The offset has to be taken before m_marker is overwritten. With the marker going from (10,
    // 0, 0) to (15, 0, 0), a description at (12, 1, 0) ends at (17, 1, 0).
    const ZcGeVector3d offset = marker - m_marker;
    m_marker = marker;
    m_descPosition += offset;
}

// Scales the distances from the base along each axis. Marker size and text height keep their
// values.
void TqDbPoint::scale(const ZcGePoint3d& base, const ZcGeScale3d& factors) {
    assertWriteEnabled();
    auto scaled = [&](const ZcGePoint3d& p) {
        return ZcGePoint3d(base.x + (p.x - base.x) * factors.sx,
                           base.y + (p.y - base.y) * factors.sy,
                           base.z + (p.z - base.z) * factors.sz);
    };
    m_marker = scaled(m_marker);
    m_descPosition = scaled(m_descPosition);
    // The elevation scales like a z coordinate: base z 100, elevation 110 and factor 2 give 120.
    // The unset value must be passed over, because once scaled it would no longer equal the
    // sentinel and would be taken for a real elevation.
    if (m_elevation != kUnsetElevation) m_elevation = base.z + (m_elevation - base.z) * factors.sz;
}

void TqDbPoint::rotateBy(double& angle, const ZcGePoint3d& base, const ZcGeVector3d& axis) {
    assertWriteEnabled();
    subTransformBy(ZcGeMatrix3d::rotation(angle, axis, base));
    m_textRotation += angle;
}

CString TqDbPoint::typeString() const {
    assertReadEnabled();
    return L"Геоточка";
}

TqSt::EntityType TqDbPoint::entityType() const {
    assertReadEnabled();
    return static_cast<TqSt::EntityType>(400);
}

ZcGePoint3d TqDbPoint::tableDataFieldPosition() const {
    assertReadEnabled();
    return ZcGePoint3d(m_marker.x, m_marker.y, m_elevation);
}

// The plan version lies flat at z = 0 whatever the elevation. The new entity leaves through the
// array and is not freed here.
bool TqDbPoint::model2d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    auto* point = new ZcDbPoint(ZcGePoint3d(m_marker.x, m_marker.y, 0.0));
    point->setColorIndex(colorIndex());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

bool TqDbPoint::model3d(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // Without an elevation the marker's own z is used, so the sentinel never becomes a coordinate.
    const double z = m_elevation != kUnsetElevation ? m_elevation : m_marker.z;
    auto* point = new ZcDbPoint(ZcGePoint3d(m_marker.x, m_marker.y, z));
    point->setColorIndex(colorIndex());
    point->setLayer(layerId());
    entities.append(point);
    return true;
}

// The copy constructor is deleted, so the base clone supplies the object and the fields are
// assigned by hand. A new field that a copy should carry needs its own line here.
ZcRxObject* TqDbPoint::clone() const {
    assertReadEnabled();
    auto* copy = TqDbPoint::cast(ZcDbObject::clone());
    if (!copy) return nullptr;
    copy->m_marker = m_marker;
    copy->m_markerStyle = m_markerStyle;
    copy->m_markerSize = m_markerSize;
    copy->m_markerOptions = m_markerOptions;
    copy->m_descPosition = m_descPosition;
    copy->m_descFlags = m_descFlags;
    copy->m_textRotation = m_textRotation;
    copy->m_number = m_number;
    copy->m_numberColor = m_numberColor;
    copy->m_elevation = m_elevation;
    copy->m_elevationColor = m_elevationColor;
    copy->m_descText = m_descText;
    copy->m_textColor = m_textColor;
    copy->m_name = m_name;
    copy->m_nameColor = m_nameColor;
    copy->m_style = m_style;
    copy->m_height = m_height;
    copy->m_normal = m_normal;
    copy->m_code1 = m_code1;
    copy->m_code2 = m_code2;
    copy->m_code3 = m_code3;
    // Carried over so that a copy of a placed point does not pull its description along at the
    // next SetMarkerPosition.
    copy->m_firstPlacement = m_firstPlacement;
    return copy;
}

Zcad::ErrorStatus TqDbPoint::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {4CE977A3-9128-4BBC-A878-141AA3942614}
    *classId = CLSID{0x4CE977A3, 0x9128, 0x4BBC, {0xA8, 0x78, 0x14, 0x1A, 0xA3, 0x94, 0x26, 0x14}};
    return Zcad::eOk;
}

// The point's own precision wins when it is zero or more. Otherwise the drawing's LUPREC applies,
// taken from the point's database or, for a point not yet in one, from tqdbGetDb(); with no
// database at all it is 4. With a local precision of 2, elevation 12.3456 reads "12.35" in
// elevationText.
int TqDbPoint::elevationPrecision() const {
    if (m_localPrecision >= 0) return m_localPrecision;
    ZcDbDatabase* db = database() ? database() : tqdbGetDb();
    return db ? db->luprec() : 4;
}

CString TqDbPoint::elevationText() const {
    assertReadEnabled();
    // An exact comparison of doubles works here because the sentinel is assigned as a constant and
    // scale() does not compute with it.
    if (m_elevation == kUnsetElevation) return L".";
    return tqutStringFormat(L"%.*f", elevationPrecision(), m_elevation);
}

// Prints the properties below those of the base class. Numbers follow the drawing's LUPREC here,
// not the point's local precision, so the elevation can show other decimals than elevationText.
void TqDbPoint::subList() const {
    assertReadEnabled();
    TqDbEntity::subList();
    ZcDbDatabase* db = database() ? database() : tqdbGetDb();
    const int digit = db ? db->luprec() : 4;
    // Builds the number format at run time: with digit 3 the text becomes "%.3f".
    const std::wstring F = wc::format(L"%%.%df", digit);
    auto coords = [&F](const ZcGePoint3d& p) {
        return wc::format((L"(" + F + L", " + F + L", " + F + L")").c_str(), p.x, p.y, p.z);
    };
    auto angleText = [](double a) {
        ZCHAR buffer[64] = {};
        zcdbAngToS(a, 1, 4, buffer, 64);
        return std::wstring(buffer);
    };
    // A copy is converted because tqutTransToUcs changes its argument, and the stored position has
    // to stay in world coordinates. The text position below is handled the same way.
    ZcGePoint3d marker = m_marker;
    tqutTransToUcs(marker);
    zcutPrintf(L"\n\t Marker location: %s", coords(marker));
    // The marker has no angle of its own. With this option on it shares the text rotation, which
    // is why the same value appears twice in the list.
    if (m_markerOptions & 4u) zcutPrintf(L"\n\t Marker rotate:    %s", angleText(m_textRotation));
    // The vector is wrapped in a point just to reuse the formatter; it is printed in world
    // coordinates, without the UCS conversion.
    zcutPrintf(L"\n\t Normal:          %s",
               coords(ZcGePoint3d(m_normal.x, m_normal.y, m_normal.z)));
    zcutPrintf(L"\n");
    zcutPrintf(L"\n\t Point number:     %u", static_cast<unsigned>(m_number));
    zcutPrintf(L"\n\t Point elevation:  %s", m_elevation == kUnsetElevation
                                                 ? std::wstring(L".")
                                                 : wc::format(F.c_str(), m_elevation));
    zcutPrintf(L"\n\t Description:      %s", m_descText.empty() ? L"." : m_descText.c_str());
    zcutPrintf(L"\n\t Name:             %s", m_name.c_str());
    ZcGePoint3d text = m_descPosition;
    tqutTransToUcs(text);
    zcutPrintf(L"\n\t Text location:   %s", coords(text));
    zcutPrintf(L"\n\t Text rotation:    %s", angleText(m_textRotation));
    zcutPrintf(L"\n\t Code 1:           %s", m_code1.c_str());
    zcutPrintf(L"\n\t Code 2:           %s", m_code2.c_str());
    zcutPrintf(L"\n\t Code 3:           %s", m_code3.c_str());
}

Zcad::ErrorStatus TqDbPoint::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker, const ZcGePoint3d&,
                                               const ZcGePoint3d&, const ZcGeMatrix3d&,
                                               ZcGePoint3dArray& snapPoints, ZcDbIntArray&) const {
    assertReadEnabled();
    // Other snap modes are not an error: they return eOk and add no point.
    if (mode != ZcDb::kOsModeNode && mode != ZcDb::kOsModeIns) return Zcad::eOk;
    ZcGePoint3d p = m_marker;
    // The snap lands at the surveyed height: a marker at z 0 with elevation 120.5 snaps at z
    // 120.5.
    if (m_elevation != kUnsetElevation) p.z = m_elevation;
    snapPoints.append(p);
    return Zcad::eOk;
}

// Has two outcomes, decided by whether the matrix moves the description position. If it does, both
// positions are transformed and the text angle stays. If it does not, as in a rotation about the
// description point itself, the marker stays and the text angle may be replaced.
Zcad::ErrorStatus TqDbPoint::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    ZcGePoint3d moved = m_descPosition;
    moved.transformBy(xform);
    const double m00 = xform(0, 0), m10 = xform(1, 0);
    double angle = 0.0;
    // Takes the angle of the matrix's transformed x axis. A zero m00 cannot be divided by and goes
    // to atan2. Otherwise atan covers half a turn and the quadrant is corrected: a turn of 300
    // degrees has m00 = 0.5 and m10 = -0.866, atan gives -60 and adding a full turn gives 300; for
    // 225 degrees atan gives 45 and half a turn is added.
    if (m00 == 0.0) {
        angle = std::atan2(m10, m00);
    } else {
        angle = std::atan(m10 / m00);
        if (m00 > 0 && m10 < 0) angle += 2 * M_PI;
        if (m00 < 0) angle += M_PI;
    }
    if (!moved.isEqualTo(m_descPosition)) {
        m_marker.transformBy(xform);
        m_descPosition = moved;
        return Zcad::eOk;
    }
    // A matrix with three equal diagonal terms that match its scale carries no turn, so the text
    // angle is kept. A 30 degree turn about z has 0.866 against 1 on the diagonal, fails the test
    // and sets the angle to 30 degrees, replacing the old one instead of adding to it.
    const bool uniform =
        xform(0, 0) == xform(1, 1) && xform(1, 1) == xform(2, 2) && xform(2, 2) == xform.scale();
    if (!uniform) m_textRotation = angle;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPoint::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    // Drawing needs a non-const object, so a temporary copy is drawn into the recorder, which
    // turns the output into entities. The unique_ptr deletes the copy on return. If cloning fails,
    // nothing is drawn and the result is still eOk.
    std::unique_ptr<TqDbPoint> copy(TqDbPoint::cast(clone()));
    TqGiWorldDraw recorder;
    // The properties come from this point and have to be set before the drawing starts, so that
    // the recorded entities begin with them.
    recorder.setInitialProps(this);
    if (copy) copy->worldDraw(&recorder);
    ZcDbVoidPtrArray made;
    recorder.entityArray(made);
    // Added after whatever the caller's array already holds.
    entities.append(made);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPoint::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                              ZcDbIntArray&) const {
    assertReadEnabled();
    // The text position is the one grip this method adds; the marker gets none and so cannot be
    // dragged by itself.
    gripPoints.append(m_descPosition);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbPoint::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                 const ZcGeVector3d& offset) {
    assertWriteEnabled();
    // With a single grip the index value needs no check, just the count. The marker stays, so
    // dragging shifts the description block relative to it. Any other count is accepted and
    // changes nothing.
    if (indices.length() == 1) m_descPosition += offset;
    return Zcad::eOk;
}
