// The survey point's DWG and DXF filing.
#include <string>
#include <utility>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbpoint.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

namespace {

// A text field read from a DWG filer, ending at its first zero as a wide C
// string would.
Zcad::ErrorStatus readSurveyPointText(ZcDbDwgFiler* filer, std::wstring& text) {
    // The buffer is reused from point to point, so it is emptied first and the previous point's
    // text is gone before the read.
    text.clear();
    const Zcad::ErrorStatus es = filer->readString(text);
    const std::size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return es;
}

// A text field of the record being read, kept aside until the whole record
// has been read (its room kept for the next point), and the text last taken
// into a point, which the next point reading the same text shares: a million
// points opened allocate no text but those that change from one to the next.
struct SurveyPointText {
    std::wstring read;
    wc::SharedText last;
};
// Each field has its own slot, so a style name is compared with the last style name taken and not
// with the description read just before it.
struct SurveyPointTexts {
    SurveyPointText desc, name, style, code1, code2, code3;
};
SurveyPointTexts& surveyPointTexts() {
    // Each thread has its own buffers, so points read on several threads at once need no lock
    // here.
    thread_local SurveyPointTexts texts;
    return texts;
}

// The field takes the text read unless it holds it already.
void takeSurveyPointText(wc::SharedText& field, SurveyPointText& text) {
    if (field == text.read) return;
    // A new shared text is made only when the text differs from the last one taken. Fresh points
    // with the styles A, A, B need two texts, not three: the second point shares the first one's.
    if (!(text.last == text.read)) text.last = wc::SharedText(text.read);
    field = text.last;
}

// A colour of a version-1 record: the raw value as a signed 32-bit number.
void readSurveyPointRawColour(ZcDbDwgFiler* filer, ZcCmColor& colour) {
    std::int32_t raw = 0;
    // A failed read leaves the colour as the caller set it.
    if (filer->readInt32(&raw) == Zcad::eOk) colour.setColor(static_cast<std::uint32_t>(raw));
}

// The status of a DXF item out of its place.
constexpr auto kSurveyPointDxfOrder = static_cast<Zcad::ErrorStatus>(50);

}  // namespace

// The order of these writes is the record's format, and dwgInFields must read the fields in the
// same order. A new field needs a higher version number here and a matching version test there, or
// older drawings would be read out of step.
Zcad::ErrorStatus TqDbPoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The results of the single writes are not looked at; the filer is asked for its status once,
    // after the last field.
    filer->writePoint3d(m_marker);
    filer->writeUInt32(m_markerStyle);
    filer->writeDouble(m_markerSize);
    filer->writeUInt32(m_markerOptions);
    filer->writePoint3d(m_descPosition);
    filer->writeUInt32(m_descFlags);
    filer->writeDouble(m_textRotation);
    filer->writeInt32(m_number);
    m_numberColor.dwgOut(filer);
    filer->writeDouble(m_elevation);
    m_elevationColor.dwgOut(filer);
    filer->writeString(m_descText.c_str());
    m_textColor.dwgOut(filer);
    filer->writeString(m_name.c_str());
    m_nameColor.dwgOut(filer);
    filer->writeString(m_style.c_str());
    filer->writeDouble(m_height);
    filer->writeVector3d(m_normal);
    filer->writeString(m_code1.c_str());
    filer->writeString(m_code2.c_str());
    filer->writeString(m_code3.c_str());
    // The precision is filed last because it came with version 4. The DXF record has no item for
    // it.
    filer->writeInt8(m_localPrecision);
    return filer->filerStatus();
}

// Reads the record in two stages: first everything goes into local copies and the thread's text
// buffers, then, once the filer reports no error, into the members. The base class part and the
// placement mark are set before that and stay set even if the rest fails.
Zcad::ErrorStatus TqDbPoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A point read from a drawing is placed already: its next marker move
    // must not take the user's description block along.
    m_firstPlacement = 0;
    // Version 0 has no fields to read here, so the point keeps its values.
    if (version == 0) return filer->filerStatus();

    // Read over copies so that a short or damaged record changes nothing.
    ZcGePoint3d marker = m_marker, descPosition = m_descPosition;
    // The copies start from the members' present values, so a field that an older version lacks is
    // assigned back unchanged.
    std::uint32_t markerStyle = m_markerStyle, markerOptions = m_markerOptions,
                  descFlags = m_descFlags;
    double markerSize = m_markerSize, rotation = m_textRotation, elevation = m_elevation,
           height = m_height;
    std::int32_t number = m_number;
    ZcCmColor numberColor = m_numberColor, elevationColor = m_elevationColor,
              textColor = m_textColor, nameColor = m_nameColor;
    // Unlike the other copies, these buffers do not start from the members: they may still hold
    // the texts of the point read before. Only texts read for this record may be taken from them.
    SurveyPointTexts& texts = surveyPointTexts();
    ZcGeVector3d normal = m_normal;
    std::int8_t precision = m_localPrecision;

    auto colour = [&](ZcCmColor& target) {
        // Version 1 filed a colour as one plain 32-bit number; later versions use the colour's own
        // filing.
        if (version == 1)
            readSurveyPointRawColour(filer, target);
        else
            target.dwgIn(filer);
    };
    filer->readPoint3d(&marker);
    filer->readUInt32(&markerStyle);
    filer->readDouble(&markerSize);
    filer->readUInt32(&markerOptions);
    filer->readPoint3d(&descPosition);
    filer->readUInt32(&descFlags);
    filer->readDouble(&rotation);
    filer->readInt32(&number);
    colour(numberColor);
    filer->readDouble(&elevation);
    colour(elevationColor);
    readSurveyPointText(filer, texts.desc.read);
    colour(textColor);
    // The name and its colour sit between the description colour and the style, so reading them
    // for version 1 or 2 would shift every field that follows.
    if (version >= 3) {
        readSurveyPointText(filer, texts.name.read);
        nameColor.dwgIn(filer);
    }
    readSurveyPointText(filer, texts.style.read);
    filer->readDouble(&height);
    filer->readVector3d(&normal);
    if (version >= 3) {
        readSurveyPointText(filer, texts.code1.read);
        readSurveyPointText(filer, texts.code2.read);
        readSurveyPointText(filer, texts.code3.read);
    }
    if (version >= 4) filer->readInt8(&precision);
    // This is the only check on the reads above. No assignment below may move ahead of it, or a
    // short record would leave the point half changed.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;

    m_marker = marker;
    m_markerStyle = markerStyle;
    m_markerSize = markerSize;
    m_markerOptions = markerOptions;
    m_descPosition = descPosition;
    m_descFlags = descFlags;
    m_textRotation = rotation;
    m_number = number;
    m_numberColor = std::move(numberColor);
    m_elevation = elevation;
    m_elevationColor = std::move(elevationColor);
    takeSurveyPointText(m_descText, texts.desc);
    m_textColor = std::move(textColor);
    // Without the version test an older point would take the name left in the buffer by the point
    // before it. The same holds for the three codes below.
    if (version >= 3) takeSurveyPointText(m_name, texts.name);
    m_nameColor = std::move(nameColor);
    takeSurveyPointText(m_style, texts.style);
    m_height = height;
    m_normal = normal;
    if (version >= 3) {
        takeSurveyPointText(m_code1, texts.code1);
        takeSurveyPointText(m_code2, texts.code2);
        takeSurveyPointText(m_code3, texts.code3);
    }
    m_localPrecision = precision;
    return Zcad::eOk;
}

// Group codes repeat in this record: 40 stands for marker size, elevation and height, 94 for four
// colours and 1 for five texts. Only the order tells them apart, so it must match dxfInFields. It
// also differs from the DWG order, as the name and its colour come after the normal.
Zcad::ErrorStatus TqDbPoint::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    // dxfInFields looks for this subclass marker before it reads any item of its own.
    filer->writeString(100, L"TqDbPoint");
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    filer->writePoint3d(10, m_marker);
    filer->writeUInt32(90, m_markerStyle);
    filer->writeDouble(40, m_markerSize);
    filer->writeUInt32(91, m_markerOptions);
    filer->writePoint3d(11, m_descPosition);
    filer->writeUInt32(92, m_descFlags);
    filer->writeDouble(50, m_textRotation);
    filer->writeInt32(93, m_number);
    // Group 94 holds a signed number, so a colour value with its top bit set is written as
    // negative: 0xC3000000 becomes -1023410176. The reader casts it back to the same 32 bits.
    filer->writeInt32(94, static_cast<std::int32_t>(m_numberColor.color()));
    filer->writeDouble(40, m_elevation);
    filer->writeInt32(94, static_cast<std::int32_t>(m_elevationColor.color()));
    filer->writeString(1, m_descText.c_str());
    filer->writeInt32(94, static_cast<std::int32_t>(m_textColor.color()));
    filer->writeString(7, m_style.c_str());
    filer->writeDouble(40, m_height);
    filer->writeVector3d(210, m_normal);
    filer->writeString(1, m_name.c_str());
    filer->writeInt32(94, static_cast<std::int32_t>(m_nameColor.color()));
    filer->writeString(1, m_code1.c_str());
    filer->writeString(1, m_code2.c_str());
    filer->writeString(1, m_code3.c_str());
    return filer->filerStatus();
}

// Walks the items in the fixed order of dxfOutFields and stores each value in its member at once,
// with no copies as in dwgInFields. The first item out of place ends the reading, and the filer's
// status carries the error to the caller.
Zcad::ErrorStatus TqDbPoint::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbPoint")) return filer->filerStatus();
    m_firstPlacement = 0;
    ZcDbDxfFiler::Item item;
    // The next item, which must carry the expected group code.
    auto expect = [&](int code) {
        // A wrong item is pushed back for whoever reads next, and the error is set on the filer,
        // which is why the callers simply return its status. The helpers below share this one
        // item, so a value must be used before the next call.
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kSurveyPointDxfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    if (item.code != 70) {
        filer->pushBackItem();
        filer->setError(kSurveyPointDxfOrder, L"\nError: expected object version group code %d",
                        70);
        return filer->filerStatus();
    }
    const auto version = static_cast<std::uint32_t>(item.integer);
    // A record newer than this code becomes a proxy, so the host keeps its data instead of reading
    // it wrongly. A negative version turns into a huge unsigned number and ends here too.
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    auto point = [&item]() { return ZcGePoint3d(item.point[0], item.point[1], item.point[2]); };
    auto int32 = [&item]() { return static_cast<std::int32_t>(item.integer); };
    auto colour = [&](ZcCmColor& target) {
        // Version 1 wrote a colour index under group 63, while later versions write the whole
        // colour value under 94.
        if (version == 1) {
            if (!expect(63)) return false;
            target.setColorIndex(static_cast<std::int16_t>(item.integer));
        } else {
            if (!expect(94)) return false;
            target.setColor(static_cast<std::uint32_t>(int32()));
        }
        return true;
    };
    auto text = [&](wc::SharedText& target, int code) {
        if (!expect(code)) return false;
        target = wc::SharedText(item.text.c_str());
        return true;
    };
    if (!expect(10)) return filer->filerStatus();
    m_marker = point();
    if (!expect(90)) return filer->filerStatus();
    // Going through 32 bits keeps the bit pattern, so flags that arrive as a negative number come
    // back as the same flags.
    m_markerStyle = static_cast<std::uint32_t>(int32());
    if (!expect(40)) return filer->filerStatus();
    m_markerSize = item.real;
    if (!expect(91)) return filer->filerStatus();
    m_markerOptions = static_cast<std::uint32_t>(int32());
    if (!expect(11)) return filer->filerStatus();
    m_descPosition = point();
    if (!expect(92)) return filer->filerStatus();
    m_descFlags = static_cast<std::uint32_t>(int32());
    if (!expect(50)) return filer->filerStatus();
    m_textRotation = item.real;
    if (!expect(93)) return filer->filerStatus();
    m_number = int32();
    if (!colour(m_numberColor)) return filer->filerStatus();
    if (!expect(40)) return filer->filerStatus();
    m_elevation = item.real;
    if (!colour(m_elevationColor)) return filer->filerStatus();
    if (!text(m_descText, 1)) return filer->filerStatus();
    if (!colour(m_textColor)) return filer->filerStatus();
    if (!text(m_style, 7)) return filer->filerStatus();
    if (!expect(40)) return filer->filerStatus();
    m_height = item.real;
    if (!expect(210)) return filer->filerStatus();
    m_normal = ZcGeVector3d(item.point[0], item.point[1], item.point[2]);
    if (!text(m_name, 1)) return filer->filerStatus();
    if (!colour(m_nameColor)) return filer->filerStatus();
    if (!text(m_code1, 1)) return filer->filerStatus();
    if (!text(m_code2, 1)) return filer->filerStatus();
    // The result can be ignored for the last item, since success and failure both return the
    // filer's status.
    text(m_code3, 1);
    return filer->filerStatus();
}
