#pragma once
// What the network statements share: the networks they are meant for (a
// network type, all networks of it or the named ones) with the accessors
// and filing of that choice, the document type, and the rows' count,
// connection and clearing. A statement derives from
// TqNtTableStatement<itself> and keeps what differs: its features and
// columns, how its rows are made and read, and whatever member below it does
// its own way (declared again there).
//
// Of the statement it asks kDocumentType, the rows of the table being built
// (`feature_table_data`, a vector or an array) and
// connectToTableStyleData(data).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

template <class Table>
class TqNtTableStatement : public TqDbTableData {
public:
    TqSt::DocumentType documentType() const override {
        assertReadEnabled();
        return Table::kDocumentType;
    }

    // Each setter marks the table for update only when the value changes.
    CString netType() const {
        assertReadEnabled();
        return m_netType;
    }
    void setNetType(const CString& type) {
        assertWriteEnabled();
        if (type == m_netType) return;
        m_netType = type;
        setNeedUpdate(true);
    }
    int selectAllNets() const {
        assertReadEnabled();
        return m_selectAllNets ? 1 : 0;
    }
    void setSelectAllNet(const int& all) {
        assertWriteEnabled();
        if ((all != 0) == m_selectAllNets) return;
        m_selectAllNets = all != 0;
        setNeedUpdate(true);
    }
    ZcArray<CString> selectedNets() const {
        assertReadEnabled();
        return m_selectedNets;
    }
    void setSelectedNets(const ZcArray<CString>& nets) {
        assertWriteEnabled();
        bool same = nets.length() == m_selectedNets.length();
        for (int i = 0; same && i < nets.length(); ++i) same = nets[i] == m_selectedNets[i];
        if (same) return;
        m_selectedNets = nets;
        setNeedUpdate(true);
    }

protected:
    TqNtTableStatement() = default;
    TqNtTableStatement(const TqNtTableStatement& other) = default;
    TqNtTableStatement& operator=(const TqNtTableStatement& other) {
        assertWriteEnabled();
        TqDbTableData::operator=(other);
        m_netType = other.m_netType;
        m_selectAllNets = other.m_selectAllNets;
        m_selectedNets = other.m_selectedNets;
        return *this;
    }

    // Whether the choice takes the network; with `allTypes` (non-null) a type
    // of that name takes networks of every type.
    template <class Net>
    bool choosesNetwork(const Net& net, const wchar_t* allTypes) const {
        const bool anyType = allTypes && m_netType == allTypes;
        if (!anyType && net.typeNet() != m_netType) return false;
        if (m_selectAllNets) return true;
        const CString name = net.uniqueName();
        for (int i = 0; i < m_selectedNets.length(); ++i)
            if (m_selectedNets[i] == name) return true;
        return false;
    }

    // The choice as filed: the type, the all-networks flag, the count and the
    // names.
    void writeChoice(ZcDbDwgFiler* filer) const {
        filer->writeString(static_cast<const ZCHAR*>(m_netType));
        filer->writeBool(m_selectAllNets);
        filer->writeInt32(m_selectedNets.length());
        for (int i = 0; i < m_selectedNets.length(); ++i)
            filer->writeString(static_cast<const ZCHAR*>(m_selectedNets[i]));
    }
    // Reads the choice into `type`, `all` and `nets`; the filer's status, or
    // eInvalidInput (the filer set so) for a count the bytes left cannot hold.
    static Zcad::ErrorStatus readChoice(ZcDbDwgFiler* filer, std::wstring& type, bool& all,
                                        ZcArray<CString>& nets) {
        filer->readString(type);
        filer->readBool(&all);
        std::int32_t count = 0;
        filer->readInt32(&count);
        if (const Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
        // Every name takes bytes of its own: a count beyond the bytes left
        // cannot be true.
        if (count < 0 || static_cast<std::size_t>(count) > filer->bytesLeft()) {
            filer->setFilerStatus(Zcad::eInvalidInput);
            return Zcad::eInvalidInput;
        }
        for (std::int32_t i = 0; i < count; ++i) {
            std::wstring net;
            if (const Zcad::ErrorStatus es = filer->readString(net); es != Zcad::eOk) return es;
            nets.append(CString(net.c_str()));
        }
        return Zcad::eOk;
    }
    void setChoice(const std::wstring& type, bool all, const ZcArray<CString>& nets) {
        m_netType = type.c_str();
        m_selectAllNets = all;
        m_selectedNets = nets;
    }

    int itemCount() const override {
        if constexpr (requires { Table::feature_table_data.length(); })
            return Table::feature_table_data.length();
        else
            return static_cast<int>(Table::feature_table_data.size());
    }

    void connectToTableStyle(TqDbTableStyle* style) const override {
        if (style) Table::connectToTableStyleData(style->featureData());
    }

    void finishCreateTable(TqDbTableStyle*) const override {
        if constexpr (requires { Table::feature_table_data.removeAll(); })
            Table::feature_table_data.removeAll();
        else
            Table::feature_table_data.clear();
    }

    CString m_netType;
    bool m_selectAllNets = false;
    ZcArray<CString> m_selectedNets{0, 8};
};
