#pragma once
// Per-drawing data kept by a module: one object of type T per tracked
// (document, database) pair. The manager listens to the host's document
// manager, makes the object of a document when the document is created or
// first becomes current, makes the object of any other database the first
// time it is asked for (paired with the document that holds the database,
// else the current one), and deletes a document's objects when the document
// goes. T is made from the database (`T(ZcDbDatabase*)`) and owned here.
// Every tracked database is watched: its objects go as soon as it is
// destroyed, so that a side database deleted while its document stays
// leaves nothing behind, and another one made later at the same address
// starts with its own. That holds too for a database asked for as it says
// goodbye (by a reactor told after the watch, or never asked for before):
// the watch it gets then is told goodbye in its turn.
#include <cstddef>
#include <memory>
#include <vector>

#include "zrx/ap.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbhostapplicationservices.h"

template <class T>
class TqBsDataManager : public ZcApDocManagerReactor {
public:
    TqBsDataManager() {
        if (zcDocManager) zcDocManager->addReactor(this);
    }
    TqBsDataManager(const TqBsDataManager&) = delete;
    TqBsDataManager& operator=(const TqBsDataManager&) = delete;
    ~TqBsDataManager() override {
        if (zcDocManager) zcDocManager->removeReactor(this);
        m_current = nullptr;
        // The databases still open must not call a watch that is gone.
        for (const Entry& entry : m_entries)
            if (entry.database) entry.database->removeReactor(&m_watch);
        m_entries.clear();
    }

    // The object of the document that last became current or was last added.
    T* curData() const { return m_current; }

    // The document's object, made first when the document is not tracked.
    T* docData(ZcApDocument* doc) {
        createDocData(doc);
        const int at = doc ? indexOfDocument(doc) : -1;
        return at < 0 ? nullptr : dataAt(at);
    }
    // The database's object when it is tracked; never makes one.
    T* dbData(const ZcDbDatabase* db) const {
        const int at = indexOfDatabase(db);
        return at < 0 ? nullptr : dataAt(at);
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

    int count() const { return static_cast<int>(m_entries.size()); }
    ZcApDocument* documentAt(int i) const {
        return m_entries[static_cast<std::size_t>(i)].document;
    }
    ZcDbDatabase* databaseAt(int i) const {
        return m_entries[static_cast<std::size_t>(i)].database;
    }
    T* dataAt(int i) const { return m_entries[static_cast<std::size_t>(i)].data.get(); }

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
            m_current = dataAt(at);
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
        for (int i = count() - 1; i >= 0; --i)
            if (documentAt(i) == doc) removeAt(i);
    }
    void addDatabase(ZcDbDatabase* db) {
        if (!db || indexOfDatabase(db) >= 0) return;
        ZcApDocument* doc = zcDocManager ? zcDocManager->document(db) : nullptr;
        if (!doc && zcDocManager) doc = zcDocManager->curDocument();
        append(doc, db);
    }

private:
    // One tracked pair, owning its object.
    struct Entry {
        ZcApDocument* document = nullptr;
        ZcDbDatabase* database = nullptr;
        std::unique_ptr<T> data;
    };
    // Tells the manager that a tracked database is being destroyed.
    class Watch : public ZcDbDatabaseReactor {
    public:
        explicit Watch(TqBsDataManager& manager) : m_manager(manager) {}
        void goodbye(const ZcDbDatabase* db) override { m_manager.databaseGone(db); }

    private:
        TqBsDataManager& m_manager;
    };

    // The pair of the document's own drawing: a side database paired with
    // the document does not stand for it.
    int indexOfDocument(const ZcApDocument* doc) const {
        const ZcDbDatabase* own = doc->database();
        for (int i = 0; i < count(); ++i)
            if (documentAt(i) == doc && (!own || databaseAt(i) == own)) return i;
        return -1;
    }
    int indexOfDatabase(const ZcDbDatabase* db) const {
        for (int i = 0; i < count(); ++i)
            if (databaseAt(i) == db) return i;
        return -1;
    }
    void append(ZcApDocument* doc, ZcDbDatabase* db) {
        if (db) db->addReactor(&m_watch);
        m_entries.push_back(Entry{doc, db, std::make_unique<T>(db)});
        m_current = m_entries.back().data.get();
    }
    void removeAt(int i) {
        auto at = m_entries.begin() + i;
        if (m_current == at->data.get()) m_current = nullptr;
        ZcDbDatabase* db = at->database;
        m_entries.erase(at);
        // The watch stays while another pair holds the database.
        if (db && indexOfDatabase(db) < 0) db->removeReactor(&m_watch);
    }
    // The database forgets its reactors itself as it tells them goodbye.
    void databaseGone(const ZcDbDatabase* db) {
        for (int i = count() - 1; i >= 0; --i)
            if (databaseAt(i) == db) removeAt(i);
    }

    T* m_current = nullptr;
    std::vector<Entry> m_entries;
    Watch m_watch{*this};
};
