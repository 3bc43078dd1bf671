#pragma once
// The fields a class `Owner` keeps beside its filing version (TqBsKeptXData),
// wired once: the owner holds one member of this class and calls it where
// the fields change, where it is copied, closed, written and read; the
// member builds the items, keeps them for the moment, builds them again
// where a drawing needs them built for it, and files the fields in every
// filer but a file's. `Fields` says what differs from one owner to another:
//
//   static constexpr const wchar_t* kApplication;  the registered application
//   static TqBsKeptXData::Items items(const Owner&);  the fields as items
//   static bool areDefaults(const Owner&);  the fields are what an owner
//       without the extended data reads back
//   static void take(Owner&, const resbuf* items);  the fields from the items
//       of the extended data (null: there are none)
//   static void write(const Owner&, ZcDbDwgFiler*);  into a filer, after the
//       owner's own fields
//   static Zcad::ErrorStatus read(Owner&, ZcDbDwgFiler*);  from a filer;
//       the owner keeps its fields unless it answers eOk
//
// `Fields` is best a class nested in `Owner`, which reaches its members.
#include "tqbase/tqbskeptxdata.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zrxerrorstatus.h"

template <class Owner, class Fields>
class TqBsKeptFields {
public:
    // The fields changed; the owner is open for write.
    void changed(Owner* owner) { keep(owner, TqBsKeptXData::Cause::kFieldsChanged); }
    // The owner was copied, assigned or cloned.
    void copied(Owner* owner) { keep(owner, TqBsKeptXData::Cause::kObjectCopied); }
    // For the owner's subClose.
    void closing(Owner* owner) {
        if (m_kept.closing(owner)) copied(owner);
    }
    // Whether the owner's items wait.
    bool waiting(const Owner* owner) const { return m_kept.waiting(owner); }
    // The items under the application in the owner's extended data.
    TqBsKeptXData::Items items(const Owner* owner) const { return m_kept.items(owner); }

    // For the owner's dwgOutFields, after its own fields.
    void writeFields(const Owner* owner, ZcDbDwgFiler* filer) const {
        if (TqBsKeptXData::filesFields(filer)) Fields::write(*owner, filer);
    }
    // For the owner's dwgInFields, after its own fields: from the filer when
    // the version read files them in every filer (`versionFiles`), or in
    // every filer but a file's (`otherFilersFile`, as the current version
    // does) and the filer is not a file's; else from the extended data.
    // Then kept as the read asks. A failed read of the fields changes
    // nothing and keeps nothing.
    Zcad::ErrorStatus readFields(Owner* owner, ZcDbDwgFiler* filer, bool versionFiles,
                                 bool otherFilersFile = true) {
        if (versionFiles || (otherFilersFile && TqBsKeptXData::filesFields(filer))) {
            if (const Zcad::ErrorStatus es = Fields::read(*owner, filer); es != Zcad::eOk)
                return es;
        } else {
            const TqBsKeptXData::Items stored = m_kept.items(owner);
            Fields::take(*owner, stored.get());
        }
        keep(owner, TqBsKeptXData::causeOfRead(filer));
        return filer->filerStatus();
    }

private:
    void keep(Owner* owner, TqBsKeptXData::Cause cause) {
        m_kept.keep(owner, Fields::items(*owner), Fields::areDefaults(*owner), cause);
    }

    TqBsKeptXData m_kept{Fields::kApplication, nullptr};
};
