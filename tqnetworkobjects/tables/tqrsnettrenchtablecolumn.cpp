/*
 * Names, captions and files one column of a trench table. The table type given at construction
 * selects the property list that the column's number belongs to, and that property's name serves
 * as the caption until setCaption is called. dwgOutFields writes a version and then the fields in
 * a fixed order, which dwgInFields reads back into locals before it touches the object. The table
 * type is not filed, so reading must start from a column built for the right table.
 */
#include "tqnetworkobjects/tqrsnettrenchtablecolumn.h"

#include <string>

#include "tqbase/tqbsfiling.h"

#include "tqnetworkobjects/tqrsnettrenchditch.h"
#include "tqnetworkobjects/tqrsnettrenchsegment.h"

TqRsNetTrenchTableColumn::TqRsNetTrenchTableColumn(int tableType, int type, ZcDbObject* owner)
    : TqRsObject(owner), m_tableType(tableType), m_type(type) {}

// Leaves the type at -1 until dwgInFields or an assignment sets it.
TqRsNetTrenchTableColumn::TqRsNetTrenchTableColumn(int tableType, ZcDbObject* owner)
    : TqRsObject(owner), m_tableType(tableType) {}

TqRsNetTrenchTableColumn::TqRsNetTrenchTableColumn(const TqRsNetTrenchTableColumn& other) = default;

TqRsNetTrenchTableColumn& TqRsNetTrenchTableColumn::operator=(
    const TqRsNetTrenchTableColumn& other) = default;

TqRsNetTrenchTableColumn::~TqRsNetTrenchTableColumn() = default;

// The number is cast to a different enumeration for each table, so it has no meaning without the
// table type; a table type other than 0 or 1 gives an empty name.
CString TqRsNetTrenchTableColumn::name(int tableType, int type) {
    if (tableType == 0)
        return TqRsNetTrenchSegment::propertyName(
            static_cast<TqRsNetTrenchSegment::PropertyType>(type));
    if (tableType == 1)
        return TqRsNetTrenchDitch::propertyName(
            static_cast<TqRsNetTrenchDitch::PropertyType>(type));
    return CString();
}

void TqRsNetTrenchTableColumn::setCaption(const CString& caption) {
    m_caption = caption;
    // caption() goes by this flag and not by the text, so an empty caption hides the property's
    // name instead of bringing it back.
    m_captionSet = true;
}

Zcad::ErrorStatus TqRsNetTrenchTableColumn::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeUInt32(kCurrentVersionNumber);
    // dwgInFields reads by position: a field added, dropped or moved here needs the same change
    // there and a new version number.
    filer->writeInt32(m_type);
    filer->writeString(static_cast<const ZCHAR*>(m_caption));
    filer->writeBool(m_captionSet);
    filer->writeBool(m_visible);
    filer->writeBool(m_editable);
    filer->writeDouble(m_width);
    filer->writeString(static_cast<const ZCHAR*>(m_prefix));
    filer->writeString(static_cast<const ZCHAR*>(m_suffix));
    filer->writeString(static_cast<const ZCHAR*>(m_formatString));
    filer->writeInt32(m_valueType);
    filer->writeBool(m_total);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsNetTrenchTableColumn::dwgInFields(ZcDbDwgFiler* filer) {
    std::uint32_t version = 0;
    if (const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    std::int32_t type = -1, valueType = -1;
    std::wstring caption, prefix, suffix, format;
    bool captionSet = false, visible = false, editable = false, total = false;
    double width = 50.0;
    filer->readInt32(&type);
    filer->readString(caption);
    filer->readBool(&captionSet);
    filer->readBool(&visible);
    filer->readBool(&editable);
    filer->readDouble(&width);
    filer->readString(prefix);
    filer->readString(suffix);
    filer->readString(format);
    filer->readInt32(&valueType);
    filer->readBool(&total);
    // A record cut short changes nothing.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_type = type;
    m_caption = caption.c_str();
    m_captionSet = captionSet;
    m_visible = visible;
    m_editable = editable;
    m_width = width;
    m_prefix = prefix.c_str();
    m_suffix = suffix.c_str();
    m_formatString = format.c_str();
    m_valueType = static_cast<TqSt::ValueType>(valueType);
    m_total = total;
    return Zcad::eOk;
}
