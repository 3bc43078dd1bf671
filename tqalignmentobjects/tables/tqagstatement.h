#pragma once
// What every statement made along an alignment shares (the alignment
// module's and the profile module's alike), written once: the alignment it
// is made along, its filing frame (the table's record, the statement's
// version, then the statement's own fields), the accessors of its settings
// that mark it for update, and the frame of a build around the rows it keeps.
// A statement keeps what differs: its settings, its columns and how a row is
// read from an object.
//
// `Statement`, the class deriving from this, gives `kDocumentType`,
// `kCurrentVersionNumber`, its rows as the static `feature_table_data` and
// the static `connectToTableStyleData`. A `Ranged` statement lists what lies
// in the table's station range, which by default ends where the alignment's
// plan ends.
#include <cstddef>
#include <cstdint>

#include "tqalignmentobjects/tqagstatementrows.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"

// A content of a default column: its value type and key; a null key shows
// nothing.
struct TqAgStatementContent {
    int type;
    const wchar_t* key;
};

template <class Statement, bool Ranged = true>
class TqAgStatement : public TqDbTableData {
public:
    ~TqAgStatement() override = default;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override {
        assertReadEnabled();
        Zcad::ErrorStatus es = TqDbTableData::dwgOutFields(filer);
        if (es != Zcad::eOk) return es;
        if ((es = filer->writeUInt32(Statement::kCurrentVersionNumber)) != Zcad::eOk) return es;
        writeStatement(filer);
        return filer->filerStatus();
    }
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override {
        assertWriteEnabled();
        Zcad::ErrorStatus es = TqDbTableData::dwgInFields(filer);
        if (es != Zcad::eOk) return es;
        std::uint32_t version = 0;
        if ((es = tqbsReadVersion(filer, version, Statement::kCurrentVersionNumber)) != Zcad::eOk)
            return es;
        // Version 1 is the only one written so far.
        if (version == 1 && (es = readStatement(filer)) != Zcad::eOk) return es;
        return filer->filerStatus();
    }

    TqSt::DocumentType documentType() const override {
        assertReadEnabled();
        return Statement::kDocumentType;
    }
    bool isDataUsingRange() const override { return Ranged || TqDbTableData::isDataUsingRange(); }
    // The stored end while the automatic end is off, else the end station of
    // the alignment's plan; -1e20 when the alignment does not open.
    double rangeEndValue() const override {
        if constexpr (!Ranged) return TqDbTableData::rangeEndValue();
        assertReadEnabled();
        if (!useRangeAutoEnd()) return TqDbTableData::rangeEndValue();
        TqDbAlignment* alignment = openAlignment();
        if (!alignment) return -1e20;
        const double end = alignment->plan().endStation();
        alignment->close();
        return end;
    }

    // The alignment when it opens as one, else the null id.
    ZcDbObjectId alignmentId() const { return checkedId<TqDbAlignment>(m_alignmentId); }
    // A change marks the table for update.
    void setAlignmentId(const ZcDbObjectId& id) { setField(m_alignmentId, id); }

protected:
    TqAgStatement() = default;
    TqAgStatement(const TqAgStatement& other)
        : TqDbTableData(other), m_alignmentId(other.m_alignmentId) {}
    // The statement's own settings are copied after these, by the statement.
    TqAgStatement& operator=(const TqAgStatement& other) {
        assertWriteEnabled();
        if (this == &other) return *this;
        TqDbTableData::operator=(other);
        m_alignmentId = other.m_alignmentId;
        return *this;
    }

    int itemCount() const override { return Statement::feature_table_data.count(); }
    void connectToTableStyle(TqDbTableStyle* style) const override {
        if (style) Statement::connectToTableStyleData(style->featureData());
    }

    // The row being laid out; null outside a build's rows.
    static auto* currentRow() { return Statement::feature_table_data.at(currentItem()); }

    // A setting read, and one set that marks the table for update when it
    // changes.
    template <class T>
    const T& field(const T& value) const {
        assertReadEnabled();
        return value;
    }
    template <class T>
    void setField(T& stored, const T& value) {
        assertWriteEnabled();
        if (stored == value) return;
        stored = value;
        setNeedUpdate(true);
    }

    // The object opened for read; null when the id is null, does not open or
    // is of another class.
    template <class T>
    static T* openForRead(const ZcDbObjectId& id) {
        T* object = nullptr;
        if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
        return object;
    }
    TqDbAlignment* openAlignment() const { return openForRead<TqDbAlignment>(m_alignmentId); }
    // The id when it opens as a `T`, else the null id.
    template <class T>
    ZcDbObjectId checkedId(const ZcDbObjectId& id) const {
        assertReadEnabled();
        T* object = openForRead<T>(id);
        if (!object) return ZcDbObjectId::kNull;
        object->close();
        return id;
    }
    // Closes what a build held open and forgets it.
    template <class T>
    static void release(T*& object) {
        if (object) object->close();
        object = nullptr;
    }

    // The features offered in the editor as plain values, each with its key
    // and value type.
    template <class Feature, std::size_t N>
    static void offer(TqStFeatureData& data, const Feature (&features)[N]) {
        for (const Feature& f : features)
            data.valueAppend(tqstDefaultValue(f.type, f.key), 1, 0, 0);
    }
    // The working drawing; null without one.
    static ZcDbDatabase* workingDatabase() {
        ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
        return services ? services->workingDatabase() : nullptr;
    }

    // Makes the style the statement's default one, its rows sortable or
    // shifted as given; false without a style.
    static bool beginDefaultStyle(TqDbTableStyle* style, bool sorted, bool shifted) {
        if (!style) return false;
        style->makeDefault();
        style->setCanBeSorted(sorted);
        style->setCanBeShifted(shifted);
        return true;
    }
    // A default column: the upper header (none when null), the header, the
    // content and whether it is shifted.
    static void appendColumn(TqDbTableStyle* style, const wchar_t* upper, const CString& header,
                             const CString& content, bool shifted = false) {
        auto* column = new TqRsTableStyleColumn();
        if (upper) column->setUpperHeaderText(upper);
        column->setHeaderText(header);
        column->setContentValue(content);
        if (shifted) column->setIsShifted(true);
        style->append(column);
    }
    // A default column of a style with a content per kind of row.
    template <std::size_t N>
    static void appendColumn(TqDbTableStyle* style, const wchar_t* upper, const CString& header,
                             const TqAgStatementContent (&contents)[N]) {
        auto* column = new TqRsTableStyleColumn();
        if (upper) column->setUpperHeaderText(upper);
        column->setHeaderText(header);
        for (const TqAgStatementContent& content : contents)
            column->arrayMultiContentValue().Add(
                content.key ? tqstDefaultValueFormatString(content.type, content.key) : CString());
        style->append(column);
    }

    ZcDbObjectId m_alignmentId;

private:
    // The statement's own fields of the current version, after the version.
    virtual void writeStatement(ZcDbDwgFiler* filer) const = 0;
    virtual Zcad::ErrorStatus readStatement(ZcDbDwgFiler* filer) = 0;
};
