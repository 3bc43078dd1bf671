/*
 * Keeps the list of attached editor reactors and passes the host's announcements about commands
 * and system variables on to them. The notify members share one helper that walks a copy of the
 * list, so the list may change during a call. Command announcements also go to the current
 * document: before the reactors at a start, after them at an end, cancel or failure.
 */
#include "zrx/ed/zededitor.h"

#include <algorithm>

#include "zrx/ap/zapdocmanager.h"
#include "zrx/rx/zrxdictionary.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcEditor, L"AcEditor", L"AcRxObject", 0, 0, 0, nullptr, nullptr, nullptr)
ZCRX_DEFINE_MEMBERS_WITH(ZcEditorReactor, L"AcEditorReactor", L"AcRxObject", 0, 0, 0, nullptr,
                         nullptr, nullptr)

namespace zrx {
ZcRxObject* makeEditor() {
    return new ZcEditor();
}
}  // namespace zrx

ZcEditor* zcedEditor() {
    return ZcEditor::cast(zcrxSysRegistry()->at(L"ZcEditor"));
}

void ZcEditor::addReactor(ZcRxObject* reactor) {
    auto* r = ZcEditorReactor::cast(reactor);
    // An object of another class casts to null and is ignored, as is a reactor already listed,
    // which would otherwise hear each event twice.
    if (r && !hasReactor(r)) m_reactors.push_back(r);
}

void ZcEditor::removeReactor(ZcRxObject* reactor) {
    // Compares addresses without using the object, so removing a reactor that was not added
    // changes nothing.
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool ZcEditor::hasReactor(const ZcRxObject* reactor) const {
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

// A reactor may remove itself (or another) while it is told.
template <class F>
void ZcEditor::each(F f) {
    // Erasing from the walked vector would invalidate the loop, hence the copy. The second check
    // skips a reactor removed by an earlier one, whose object may be gone by now. One added
    // meanwhile first hears the next announcement.
    for (ZcEditorReactor* r : std::vector<ZcEditorReactor*>(m_reactors))
        if (hasReactor(r)) f(r);
}

// The current document keeps the running commands: a command counts as
// running while its reactors hear it start and until they heard it end.
namespace {
void commandStarted(const ZCHAR* c) {
    if (ZcApDocument* doc = zcDocManager->curDocument()) doc->commandStarted(c);
}
void commandFinished(const ZCHAR* c) {
    if (ZcApDocument* doc = zcDocManager->curDocument()) doc->commandFinished(c);
}
}  // namespace

void ZcEditor::notifyCommandWillStart(const ZCHAR* c) {
    commandStarted(c);
    each([c](ZcEditorReactor* r) { r->commandWillStart(c); });
}
void ZcEditor::notifyCommandEnded(const ZCHAR* c) {
    each([c](ZcEditorReactor* r) { r->commandEnded(c); });
    commandFinished(c);
}
void ZcEditor::notifyCommandCancelled(const ZCHAR* c) {
    each([c](ZcEditorReactor* r) { r->commandCancelled(c); });
    commandFinished(c);
}
void ZcEditor::notifyCommandFailed(const ZCHAR* c) {
    each([c](ZcEditorReactor* r) { r->commandFailed(c); });
    commandFinished(c);
}
void ZcEditor::notifySysVarWillChange(const ZCHAR* v) {
    each([v](ZcEditorReactor* r) { r->sysVarWillChange(v); });
}
void ZcEditor::notifySysVarChanged(const ZCHAR* v, bool ok) {
    each([v, ok](ZcEditorReactor* r) { r->sysVarChanged(v, ok); });
}

ZCRX_REGISTER_HOST_CLASS(ZcEditor);
ZCRX_REGISTER_HOST_CLASS(ZcEditorReactor);
