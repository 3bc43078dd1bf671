#pragma once
// Small database classes for the database tests: a custom object with a
// versioned field list, a custom entity, and a class whose reader refuses
// every version (so it turns into a proxy).
#include <string>
#include <vector>

#include "zrx/db.h"

// A custom object filing its base class's fields, a version and its own.
class TqTestRecord : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestRecord);
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    int value() const {
        assertReadEnabled();
        return m_value;
    }
    void setValue(int v) {
        assertWriteEnabled();
        m_value = v;
    }
    // The value set without asserting write, as a member that asserts
    // nothing sets it: its caller must assert write first.
    void setValueUnasserted(int v) { m_value = v; }
    const std::wstring& text() const { return m_text; }
    void setText(const std::wstring& t) {
        assertWriteEnabled();
        m_text = t;
    }
    ZcDbObjectId link() const { return m_link; }
    void setLink(ZcDbObjectId id) {
        assertWriteEnabled();
        m_link = id;
    }
    ZcDbObjectId child() const { return m_child; }
    void setChild(ZcDbObjectId id) {
        assertWriteEnabled();
        m_child = id;
    }
    // What subErase answers, and while undoing; the tests switch them.
    Zcad::ErrorStatus eraseAnswer = Zcad::eOk;
    Zcad::ErrorStatus undoEraseAnswer = Zcad::eOk;
    // How many of the next filings-in refuse, reading nothing: the tests
    // set it.
    int refuseFilingIn = 0;
    int subEraseCalls = 0;
    // How often the object was written for undo (its pre-images).
    mutable int undoWrites = 0;
    // The modes subOpen heard, and what it answers to kForWrite.
    std::vector<ZcDb::OpenMode> opensHeard;
    Zcad::ErrorStatus writeOpenAnswer = Zcad::eOk;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subOpen(ZcDb::OpenMode mode) override;

private:
    int m_value = 0;
    std::wstring m_text;
    ZcDbObjectId m_link;   // a soft pointer
    ZcDbObjectId m_child;  // a hard ownership
};

// A list that grows as the drawing does: each append is recorded for undo as
// a partial record (the items it appended), as long lists of ids are; its
// value is recorded as a pre-image.
class TqTestList : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestList);
    const std::vector<std::int32_t>& items() const {
        assertReadEnabled();
        return m_items;
    }
    void append(std::int32_t item);
    int value() const {
        assertReadEnabled();
        return m_value;
    }
    void setValue(int v) {
        assertWriteEnabled();
        m_value = v;
    }
    // Set without asserting write, as members that assert nothing set them.
    void setValueUnasserted(int v) { m_value = v; }
    void setItemUnasserted(std::size_t at, std::int32_t item) { m_items.at(at) = item; }
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;
    // The partial records given back so far, and the one of them (counted
    // from 1) refused, reading nothing; 0: none. How many of the next
    // partial records asked about are refused. The tests set them.
    int partialsGiven = 0;
    int refusePartial = 0;
    mutable int refuseChecks = 0;

private:
    std::vector<std::int32_t> m_items;
    int m_value = 0;
};

class TqTestEntity : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(TqTestEntity);
    double radius() const {
        assertReadEnabled();
        return m_radius;
    }
    void setRadius(double r) {
        assertWriteEnabled();
        m_radius = r;
    }
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    double m_radius = 1.0;
};

// Files a version newer than its reader accepts: every read answers 301.
class TqTestFuture : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestFuture);
    bool refuse = true;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
};

// Files its version before or after its value, as it was told, and reads
// it first: one told otherwise files what a fresh object cannot read. With
// `trailing` it files a word its reader leaves unread. It reads version 1
// and answers a newer one with "make me a proxy", whatever version it files.
class TqTestLopsided : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(TqTestLopsided);
    bool versionFirst = true;
    bool trailing = false;
    std::uint32_t version = 1;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
};

// Records every notification it hears, in order.
class TqTestDbReactor : public ZcDbDatabaseReactor {
public:
    std::vector<std::wstring> events;
    void objectAppended(const ZcDbDatabase*, const ZcDbObject* obj) override {
        log(L"appended", obj);
    }
    void objectOpenedForModify(const ZcDbDatabase*, const ZcDbObject* obj) override {
        log(L"openedForModify", obj);
    }
    void objectModified(const ZcDbDatabase*, const ZcDbObject* obj) override {
        log(L"modified", obj);
    }
    void objectErased(const ZcDbDatabase*, const ZcDbObject* obj, bool erased) override {
        log(erased ? L"erased" : L"unerased", obj);
    }
    void objectUnAppended(const ZcDbDatabase*, const ZcDbObject* obj) override {
        log(L"unappended", obj);
    }
    void headerSysVarWillChange(const ZcDbDatabase*, const ZCHAR* name) override {
        events.push_back(std::wstring(L"willChange ") + name);
    }
    void headerSysVarChanged(const ZcDbDatabase*, const ZCHAR* name, bool) override {
        events.push_back(std::wstring(L"changed ") + name);
    }

private:
    void log(const wchar_t* what, const ZcDbObject* obj) {
        std::wstring e = what;
        if (auto* r = TqTestRecord::cast(obj)) e += L" value=" + std::to_wstring(r->value());
        events.push_back(e);
    }
};
