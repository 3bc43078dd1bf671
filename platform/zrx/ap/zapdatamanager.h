#pragma once
// Per-document data of a module: one T per open document, made with T's
// default constructor the first time the document's data is asked for and
// deleted when the host destroys the document. The manager listens to the
// host's document manager from construction to destruction.
#include <map>
#include <memory>

#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocmanagerreactor.h"

template <class T>
class ZcApDataManager : public ZcApDocManagerReactor {
public:
    ZcApDataManager() {
        if (zcDocManager) zcDocManager->addReactor(this);
    }
    ZcApDataManager(const ZcApDataManager&) = delete;
    ZcApDataManager& operator=(const ZcApDataManager&) = delete;
    ~ZcApDataManager() override {
        if (zcDocManager) zcDocManager->removeReactor(this);
    }

    // The data of the current document; made on first use. Null only when
    // there is no current document.
    T* docData() { return docData(zcDocManager ? zcDocManager->curDocument() : nullptr); }
    // The data of the document; made on first use; null for a null document.
    T* docData(ZcApDocument* document) {
        if (!document) return nullptr;
        std::unique_ptr<T>& slot = m_data[document];
        if (!slot) slot = std::make_unique<T>();
        return slot.get();
    }
    // The data of the document when it was made; never makes it.
    T* findDocData(const ZcApDocument* document) const {
        const auto at = m_data.find(const_cast<ZcApDocument*>(document));
        return at == m_data.end() ? nullptr : at->second.get();
    }
    int count() const { return static_cast<int>(m_data.size()); }

    void documentToBeDestroyed(ZcApDocument* document) override { m_data.erase(document); }

private:
    std::map<ZcApDocument*, std::unique_ptr<T>> m_data;
};
