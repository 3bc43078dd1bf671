#pragma once
// The alignments module's reactor on a drawing's database. It files every
// appended numbered alignment and plan corridor by number under the active
// project's root, hands modifications and erasures of alignments to the
// functions other modules appended, refreshes an alignment's border errors,
// redraws its label entities and forgets an erased alignment as the current
// one. An object counts as an alignment or a corridor only when its class
// is exactly that class (a class derived from it is not handled); the
// classes are found by name once they are registered and kept.
#include "zrx/db/zdbdatabasereactor.h"

class ZcRxClass;

class TqAgDatabaseReactor : public ZcDbDatabaseReactor {
public:
    TqAgDatabaseReactor() = default;
    TqAgDatabaseReactor(const TqAgDatabaseReactor&) = delete;
    TqAgDatabaseReactor& operator=(const TqAgDatabaseReactor&) = delete;
    ~TqAgDatabaseReactor() override = default;

    // Not gated by the reactor switch: appends are always filed.
    void objectAppended(const ZcDbDatabase* database, const ZcDbObject* object) override;
    // Gated by the switch; one notification is skipped when the alignment asks.
    void objectModified(const ZcDbDatabase* database, const ZcDbObject* object) override;
    // Gated by the switch; runs for an unerase as for an erase.
    void objectErased(const ZcDbDatabase* database, const ZcDbObject* object,
                      bool erased = true) override;

private:
    struct KeptClass {
        const wchar_t* name = nullptr;
        ZcRxClass* desc = nullptr;
    };
    // Exactly the class of that name (null name or unregistered: false).
    static bool isExactly(const ZcDbObject* object, KeptClass& kept, const wchar_t* name);
    void fileByNumber(const ZcDbObject* object, int kind, int number);

    KeptClass m_alignment, m_corridor;
};
