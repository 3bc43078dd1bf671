#pragma once
// Fields an object keeps in its extended data under one registered
// application, beside what its filing version holds: a reader of that
// version passes over them, and the object takes them back from its
// extended data as it is read. One member of this class per object holds
// what the object could not keep yet; the object builds its items, says
// when, and the rest is done here, alike for every such object. A class
// wires it through TqBsKeptFields (tqbskeptfields.h), which builds the
// items and says when.
//
// The items go into the extended data only where the application is
// registered in the object's drawing. It is registered there as the fields
// change (in the working drawing for an object in none yet), and as the
// object is copied or cloned into a drawing (in that drawing only; a copy
// in no drawing registers nothing). Nothing is registered while a drawing is
// read. Items that cannot go in now wait: an object in no drawing builds
// them again once it is closed from a write open in a drawing (so that
// what refers to a drawing is built for that one), and so does an object
// closed there with items its drawing knows no application for (put in
// while the object was in another); those of an object in a drawing wait in
// that drawing's list, until the object is so closed or the drawing is
// loaded (tqbsKeepWaitingXData, which the base module runs for every
// drawing loaded). What waits goes with its object and with its drawing:
// an object deleted (its drawing closed, or a read of it refused) takes
// its items out of the list, and a drawing that closes drops its list, so
// that no item meets an object of a later drawing under the same id, nor
// reaches another drawing with what it names of the closed one: an object
// that outlives its drawing (handed over) builds its items again where it is
// closed next, as an object in no drawing does.
//
// Only a file filer leaves the fields to the extended data: every other
// filer (copies, undo, clones and their translation, reference scans) files
// them after the object's own fields, so that a clone takes them whole, the
// objects they refer to are translated and cloned along, and reference
// scans see them.
#include <memory>

#include "zrx/db/zdbobjectid.h"
#include "zrx/db/zdbresbuf.h"

class ZcDbDatabase;
class ZcDbDwgFiler;
class ZcDbObject;

class TqBsKeptXData {
public:
    struct ReleaseItems {
        void operator()(resbuf* items) const { zcutRelRb(items); }
    };
    // A chain of items, released with it.
    using Items = std::unique_ptr<resbuf, ReleaseItems>;

    // Why the items are to be kept.
    enum class Cause {
        // The fields changed: the application may be registered in the
        // object's drawing, else in the working one.
        kFieldsChanged,
        // The object was copied or cloned, or its clone translated: only in
        // the drawing the object is in.
        kObjectCopied,
        // The object's drawing is being read: nowhere.
        kDrawingRead,
        // Undo or paging brought the fields back with the extended data they
        // had: nothing to do.
        kFieldsRestored,
    };

    // The object's own keep, for the cause kObjectCopied: run as an object is
    // closed in a drawing whose items are to be built again for it.
    using KeepAgain = void (*)(ZcDbObject* object);

    // Without `keepAgain`, closing() answers when the items are to be built
    // again and the caller keeps them.
    TqBsKeptXData(const wchar_t* application, KeepAgain keepAgain);
    // A copy of an object waits for nothing of its source's.
    TqBsKeptXData(const TqBsKeptXData& other);
    TqBsKeptXData& operator=(const TqBsKeptXData&) { return *this; }
    // What the object left waiting goes with it.
    ~TqBsKeptXData();

    const wchar_t* application() const { return m_application; }

    // The items (after the application's name) into the object's extended
    // data, the object open for write. `itemsAreDefaults`: the items are
    // what the object reads where it has no extended data, so they need not
    // wait unless older items stand there. True when the extended data holds
    // them (or need not); false when they wait.
    bool keep(ZcDbObject* object, Items items, bool itemsAreDefaults, Cause cause);
    // The items under the application in the object's extended data (the
    // application's name passed over); null when there are none.
    Items items(const ZcDbObject* object) const;
    // Whether the object's items wait, with it or in its drawing's list.
    bool waiting(const ZcDbObject* object) const;
    // For the object's subClose: what waits is kept now, when the object is
    // closed from a write open in a drawing that is not undoing. True when
    // the items are to be built again for this drawing and no KeepAgain was
    // given to do it.
    bool closing(ZcDbObject* object);

    // Whether the filer files the kept fields after the object's own.
    static bool filesFields(const ZcDbDwgFiler* filer);
    // Why a read by the filer keeps the items.
    static Cause causeOfRead(const ZcDbDwgFiler* filer);

private:
    friend int tqbsKeepWaitingXData(ZcDbDatabase* db);
    // A drawing's items that wait, by object and application, and the
    // drawings that have such items.
    struct DrawingWaits;
    class Drawings;
    static Drawings& drawings();

    // Writes the whole chain where the application is or may be registered.
    bool put(ZcDbObject* object, ZcDbDatabase* db, const resbuf* chain, bool mayRegister) const;
    // The whole chain waits in the list of the object's drawing.
    void wait(const ZcDbObject* object, Items chain);
    // Nothing of the object waits in a drawing's list any more.
    void forget();
    // The object's items waited in the list of a drawing that has closed
    // since: the object, handed over, outlived it. They are built again
    // where it is closed next, as those of an object in no drawing.
    bool waitedInClosedDrawing() const;

    const wchar_t* m_application;
    KeepAgain m_keepAgain;
    // The object was in no drawing when its items could not go in.
    bool m_held = false;
    // Where the object's items wait in its drawing's list; expired when the
    // drawing closed, or when nothing waits there any more.
    std::weak_ptr<DrawingWaits> m_drawing;
    ZcDbObjectId m_waitingId;
    // The list's mark of its drawing's close.
    std::shared_ptr<bool> m_closed;
};

// Keeps the items waiting in the drawing, each object opened for write;
// those whose object does not open wait on. The number kept.
int tqbsKeepWaitingXData(ZcDbDatabase* db);
