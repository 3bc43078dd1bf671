/*
 * Answers for one open drawing from its names and two stacks whose last element is the innermost:
 * the locks, which ZcApDocManager pushes and pops, and the running commands.
 */
#include "zrx/ap/zapdocument.h"

#include <iterator>

#include "wincore/crt.h"
#include "zrx/db/zdbdatabase.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcApDocument, L"AcApDocument", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcApDocument);

ZcApDocument::ZcApDocument(std::unique_ptr<ZcDbDatabase> db, std::wstring fileName,
                           std::wstring title)
    : m_db(std::move(db)), m_fileName(std::move(fileName)), m_title(std::move(title)) {}

ZcApDocument::~ZcApDocument() = default;

// The flag changes nothing: the top lock decides the mode either way.
ZcAp::DocLockMode ZcApDocument::lockMode(bool) const {
    return m_locks.empty() ? ZcAp::kNotLocked : m_locks.back().mode;
}

std::vector<std::wstring> ZcApDocument::lockCommandNames() const {
    std::vector<std::wstring> names;
    for (const Lock& l : m_locks) names.push_back(l.globalName);
    return names;
}

void ZcApDocument::commandStarted(const ZCHAR* name) {
    m_commands.emplace_back(name ? name : L"");
}

void ZcApDocument::commandFinished(const ZCHAR* name) {
    std::wstring wanted = name ? name : L"";
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        if (_wcsicmp(it->c_str(), wanted.c_str()) == 0) {
            // A reverse iterator's base() is one element further on, hence the std::next. With
            // LINE, ZOOM, LINE on the stack, ending "line" removes the last entry.
            m_commands.erase(std::next(it).base());
            return;
        }
    }
}

Zcad::ErrorStatus zcedGetCommandForDocument(const ZcApDocument* doc, std::wstring& name) {
    // Cleared before the checks, so a failed call leaves no earlier name behind.
    name.clear();
    if (!doc) return Zcad::eNullObjectPointer;
    if (doc->runningCommands().empty()) return Zcad::eNotApplicable;
    name = doc->runningCommands().back();
    return Zcad::eOk;
}
