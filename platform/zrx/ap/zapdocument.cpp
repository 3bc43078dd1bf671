#include "zrx/ap/zapdocument.h"

#include "zrx/db/zdbdatabase.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcApDocument, L"AcApDocument", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcApDocument);

ZcApDocument::ZcApDocument(std::unique_ptr<ZcDbDatabase> db, std::wstring fileName,
                           std::wstring title)
    : m_db(std::move(db)), m_fileName(std::move(fileName)), m_title(std::move(title)) {}

ZcApDocument::~ZcApDocument() = default;

ZcAp::DocLockMode ZcApDocument::lockMode(bool) const {
    return m_locks.empty() ? ZcAp::kNotLocked : m_locks.back().mode;
}

std::vector<std::wstring> ZcApDocument::lockCommandNames() const {
    std::vector<std::wstring> names;
    for (const Lock& l : m_locks) names.push_back(l.globalName);
    return names;
}
