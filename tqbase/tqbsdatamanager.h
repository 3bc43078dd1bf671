#pragma once
// Per-drawing data kept by a module: one object of type T per tracked
// (document, database) pair. The manager listens to the host's document
// manager, makes the object of a document when the document is created or
// first becomes current, makes the object of any other database the first
// time it is asked for (paired with the document that holds the database,
// else the current one), and deletes a document's objects when the document
// goes. T is made from the database (`T(ZcDbDatabase*)`) and owned here.
// A database is known by its address and its serial: a side database that
// was deleted while its document stayed leaves an object nothing finds, and
// another database made later at the same address starts with its own.
#include <cstdint>

#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx/zcarray.h"

template <class T>
class TqBsDataManager : public ZcApDocManagerReactor {
public:
    TqBsDataManager() : m_documents(0, 8), m_databases(0, 8), m_data(0, 8) {
        if (zcDocManager) zcDocManager->addReactor(this);
    }
    TqBsDataManager(const TqBsDataManager&) = delete;
    TqBsDataManager& operator=(const TqBsDataManager&) = delete;
    ~TqBsDataManager() override {
        if (zcDocManager) zcDocManager->removeReactor(this);
        m_current = nullptr;
        for (int i = 0; i < m_data.length(); ++i) delete m_data[i];
        m_data.setLogicalLength(0);
        m_documents.setLogicalLength(0);
        m_databases.setLogicalLength(0);
        m_serials.setLogicalLength(0);
    }

    // The object of the document that last became current or was last added.
    T* curData() const { return m_current; }

    // The document's object, made first when the document is not tracked.
    T* docData(ZcApDocument* doc) {
        createDocData(doc);
        const int at = doc ? indexOfDocument(doc) : -1;
        return at < 0 ? nullptr : m_data[at];
    }
    // The database's object when it is tracked; never makes one.
    T* dbData(const ZcDbDatabase* db) const {
        const int at = indexOfDatabase(db);
        return at < 0 ? nullptr : m_data[at];
    }
    // The database's object, made (and paired) on first use; null only for a
    // null database without a working one.
    T* dataForDatabase(ZcDbDatabase* db) {
        if (!db) db = zcdbHostApplicationServices()->workingDatabase();
        if (!db) return nullptr;
        if (T* found = dbData(db)) return found;
        addDatabase(db);
        return dbData(db);
    }

    int count() const { return m_data.length(); }
    ZcApDocument* documentAt(int i) const { return m_documents[i]; }
    ZcDbDatabase* databaseAt(int i) const { return m_databases[i]; }
    T* dataAt(int i) const { return m_data[i]; }

    void documentCreated(ZcApDocument* doc) override {
        if (!doc) return;
        ZcDbDatabase* db = doc->database();
        const bool recording = db && db->undoRecording();
        if (db) db->disableUndoRecording(true);
        createDocData(doc);
        if (db && recording) db->disableUndoRecording(false);
    }
    void documentToBeDestroyed(ZcApDocument* doc) override { removeDocData(doc); }
    void documentBecameCurrent(ZcApDocument* doc) override {
        if (!doc) return;
        const int at = indexOfDocument(doc);
        if (at >= 0)
            m_current = m_data[at];
        else
            createDocData(doc);
    }

    // Tracks the document with its database (the working one when it has
    // none) and makes its object, which becomes current; nothing when the
    // document is tracked.
    void createDocData(ZcApDocument* doc) {
        if (!doc || indexOfDocument(doc) >= 0) return;
        ZcDbDatabase* db = doc->database();
        if (!db) db = zcdbHostApplicationServices()->workingDatabase();
        append(doc, db);
    }
    // Every pair of the document goes: a side database paired with it would
    // otherwise keep a dangling document (and a new document made at the
    // same address would pass for one already tracked).
    void removeDocData(ZcApDocument* doc) {
        if (!doc) return;
        for (int i = m_documents.length() - 1; i >= 0; --i) {
            if (m_documents[i] != doc) continue;
            removeAt(i);
        }
        if (m_data.isEmpty()) m_current = nullptr;
    }
    void addDatabase(ZcDbDatabase* db) {
        if (!db || indexOfDatabase(db) >= 0) return;
        // What a deleted database at this address left goes.
        for (int i = m_databases.length() - 1; i >= 0; --i)
            if (m_databases[i] == db) removeAt(i);
        ZcApDocument* doc = zcDocManager ? zcDocManager->document(db) : nullptr;
        if (!doc && zcDocManager) doc = zcDocManager->curDocument();
        append(doc, db);
    }

private:
    // The pair of the document's own drawing: a side database paired with
    // the document does not stand for it.
    int indexOfDocument(const ZcApDocument* doc) const {
        const ZcDbDatabase* own = doc->database();
        for (int i = 0; i < m_documents.length(); ++i)
            if (m_documents[i] == doc && (!own || m_databases[i] == own)) return i;
        return -1;
    }
    int indexOfDatabase(const ZcDbDatabase* db) const {
        for (int i = 0; i < m_databases.length(); ++i)
            if (m_databases[i] == db && (!db || m_serials[i] == db->serial()) && m_data[i])
                return i;
        return -1;
    }
    void append(ZcApDocument* doc, ZcDbDatabase* db) {
        m_documents.append(doc);
        m_databases.append(db);
        m_serials.append(db ? db->serial() : 0);
        m_current = new T(db);
        m_data.append(m_current);
    }

    void removeAt(int i) {
        if (m_current == m_data[i]) m_current = nullptr;
        delete m_data[i];
        m_documents.removeAt(i);
        m_databases.removeAt(i);
        m_serials.removeAt(i);
        m_data.removeAt(i);
    }

    T* m_current = nullptr;
    ZcArray<ZcApDocument*> m_documents;
    ZcArray<ZcDbDatabase*> m_databases;
    ZcArray<std::uint32_t> m_serials;
    ZcArray<T*> m_data;
};
