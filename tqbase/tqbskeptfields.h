#pragma once
// The fields a class `Owner` keeps beside its filing version (TqBsKeptXData),
// held by one member of this class: the fields live in the member, are read
// through it and changed only through change(), which keeps them; the
// member's copy (made with its new owner, or assigned) keeps them as a
// copy's. The member builds the items, keeps them for now, builds them
// again where a drawing needs them built for it, and files the fields in
// every filer but a file's. `Fields` says what differs from one owner to
// another:
//
//   struct Values;  the fields, copyable, their defaults what a new owner has
//   static constexpr const wchar_t* kApplication;  the registered application
//   static TqBsKeptXData::Items items(const Owner&, const Values&);  as items
//   static bool areDefaults(const Owner&, const Values&);  the fields are
//       what an owner without the extended data reads back
//   static Values take(const Owner&, const resbuf* items);  the fields from
//       the items of the extended data (null: there are none)
//   static void write(const Values&, ZcDbDwgFiler*);  into a filer, after
//       the owner's own fields
//   static Zcad::ErrorStatus read(Values&, ZcDbDwgFiler*);  from a filer,
//       into the fields as they stand; kept only when it answers eOk
//
// `Fields` is best a class nested in `Owner`, which reaches its members.
//
// The owner still names the member in four places, each where nothing else
// can stand in for it:
// - every constructor: the member holds its owner, and so that it is kept
//   when the owner is copied; a copy constructor passes the source's member
//   and itself (the member has no copy without an owner, so one cannot be
//   forgotten). Declared last, the member is copied after the owner's other
//   fields, so that the items it builds see the copy whole. An assignment
//   assigns the member last; that copies the fields and keeps them. An
//   owner whose copies do not take the fields passes only itself, and its
//   assignment leaves the member alone.
// - subClose (closing()): the host tells an object of its close only
//   through subClose; its close reactors hear it once the write open has
//   ended, too late to put items into the extended data without opening the
//   object again and notifying a second change.
// - dwgOutFields and dwgInFields (writeFields(), readFields()): every filer
//   but a file's files the fields after the owner's own, at a point of the
//   owner's record a base class does not reach; a version that filed them
//   (written by some builds, read still) has them there, and the owner may
//   read its record whole before it replaces anything.
#include <utility>

#include "tqbase/tqbskeptxdata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zrxerrorstatus.h"

template <class Owner, class Fields>
class TqBsKeptFields {
public:
    using Values = typename Fields::Values;

    // For the owner's other constructors: the fields as given, nothing kept
    // (the owner is not whole yet).
    explicit TqBsKeptFields(Owner& owner, Values values = Values{})
        : m_owner(owner), m_values(std::move(values)) {}
    // For the owner's copy constructor: the source's fields, kept as a copy's.
    TqBsKeptFields(const TqBsKeptFields& source, Owner& owner)
        : m_owner(owner), m_values(source.m_values) {
        keep(TqBsKeptXData::Cause::kObjectCopied);
    }
    TqBsKeptFields(const TqBsKeptFields&) = delete;
    // For the owner's assignment, after its other fields: the source's
    // fields, kept as a copy's. The member stays with its owner.
    TqBsKeptFields& operator=(const TqBsKeptFields& source) {
        if (this != &source) m_values = source.m_values;
        keep(TqBsKeptXData::Cause::kObjectCopied);
        return *this;
    }

    const Values& read() const { return m_values; }
    const Values* operator->() const { return &m_values; }
    // The fields changed by `edit` (called with them), then kept; the owner
    // must be open for write.
    template <class Edit>
    void change(Edit&& edit) {
        m_owner.assertWriteEnabled();
        std::forward<Edit>(edit)(m_values);
        keep(TqBsKeptXData::Cause::kFieldsChanged);
    }

    // For the owner's subClose.
    void closing() {
        if (m_kept.closing(&m_owner)) keep(TqBsKeptXData::Cause::kObjectCopied);
    }
    // Whether the owner's items wait.
    bool waiting() const { return m_kept.waiting(&m_owner); }
    // The items under the application in the owner's extended data.
    TqBsKeptXData::Items items() const { return m_kept.items(&m_owner); }

    // For the owner's dwgOutFields, after its own fields.
    void writeFields(ZcDbDwgFiler* filer) const {
        if (TqBsKeptXData::filesFields(filer)) Fields::write(m_values, filer);
    }
    // For the owner's dwgInFields, after its own fields: from the filer when
    // the version read files them in every filer (`versionFiles`), or in
    // every filer but a file's (`otherFilersFile`, as the current version
    // does) and the filer is not a file's; else from the extended data.
    // Then kept as the read asks. A failed read of the fields changes
    // nothing and keeps nothing.
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, bool versionFiles,
                                 bool otherFilersFile = true) {
        if (versionFiles || (otherFilersFile && TqBsKeptXData::filesFields(filer))) {
            Values read = m_values;
            if (const Zcad::ErrorStatus es = Fields::read(read, filer); es != Zcad::eOk) return es;
            m_values = std::move(read);
        } else {
            const TqBsKeptXData::Items stored = m_kept.items(&m_owner);
            m_values = Fields::take(m_owner, stored.get());
        }
        keep(TqBsKeptXData::causeOfRead(filer));
        return filer->filerStatus();
    }

private:
    void keep(TqBsKeptXData::Cause cause) {
        m_kept.keep(&m_owner, Fields::items(m_owner, m_values),
                    Fields::areDefaults(m_owner, m_values), cause);
    }

    Owner& m_owner;
    Values m_values;
    TqBsKeptXData m_kept{Fields::kApplication, nullptr};
};
