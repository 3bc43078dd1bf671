#pragma once
// The document manager: the open documents, the current one, locks, strings
// sent for execution, and the host's module messages for each drawing
// (3 when loaded, 9 when saved, 4 when closed), sent to the modules in load
// order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "zrx/ap/zapdocmanagerreactor.h"
#include "zrx/ap/zapdocument.h"

class ZcApDocumentIterator {
public:
    explicit ZcApDocumentIterator(std::vector<ZcApDocument*> docs) : m_docs(std::move(docs)) {}
    bool done() const { return m_pos >= m_docs.size(); }
    void step() {
        if (!done()) ++m_pos;
    }
    ZcApDocument* document() const { return done() ? nullptr : m_docs[m_pos]; }

private:
    std::vector<ZcApDocument*> m_docs;
    std::size_t m_pos = 0;
};

class ZcApDocManager : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcApDocManager);
    ZcApDocManager();
    ~ZcApDocManager() override;

    ZcApDocument* curDocument() const { return m_current; }
    ZcApDocument* mdiActiveDocument() const { return m_current; }
    ZcApDocument* document(const ZcDbDatabase* db) const;
    int documentCount() const { return static_cast<int>(m_docs.size()); }
    ZcApDocumentIterator* newZcApDocumentIterator() const;
    Zcad::ErrorStatus setCurDocument(ZcApDocument* doc, ZcAp::DocLockMode mode = ZcAp::kNone,
                                     bool activate = false);
    Zcad::ErrorStatus activateDocument(ZcApDocument* doc, bool passScript = false);

    // Locks nest; each carries its mode and the command that took it. A
    // reactor's veto refuses the lock (eNotApplicable) and is announced.
    Zcad::ErrorStatus lockDocument(ZcApDocument* doc, ZcAp::DocLockMode mode = ZcAp::kWrite,
                                   const ZCHAR* globalCmdName = nullptr,
                                   const ZCHAR* localCmdName = nullptr, bool prompt = true);
    Zcad::ErrorStatus unlockDocument(ZcApDocument* doc);

    // Recorded: the host program decides whether to run what was sent.
    Zcad::ErrorStatus sendStringToExecute(ZcApDocument* doc, const ZCHAR* text,
                                          bool activate = true, bool wrapUpInactiveDoc = false,
                                          bool echoString = true);
    struct SentString {
        ZcApDocument* document;
        std::wstring text;
        bool activate, wrapUpInactiveDoc, echoString;
    };
    const std::vector<SentString>& sentStrings() const { return m_sent; }
    // Takes the strings sent so far (the host program runs them).
    std::vector<SentString> takeSentStrings();

    void addReactor(ZcApDocManagerReactor* reactor);
    void removeReactor(ZcApDocManagerReactor* reactor);

    // The host's own document operations. A new document has an empty
    // drawing titled "Drawing<n>.dwg"; an opened one reads its file (a file
    // that cannot be read opens nothing and answers the reader's status,
    // with the reason in lastError()).
    Zcad::ErrorStatus newDocument(ZcApDocument*& doc);
    Zcad::ErrorStatus openDocument(const ZCHAR* fileName, ZcApDocument*& doc);
    Zcad::ErrorStatus saveDocument(ZcApDocument* doc, const ZCHAR* fileName = nullptr);
    Zcad::ErrorStatus closeDocument(ZcApDocument* doc);
    void closeAll();
    const std::wstring& lastError() const { return m_lastError; }
    Zcad::ErrorStatus appContextNewDocument(const ZCHAR* templateName);
    Zcad::ErrorStatus appContextOpenDocument(const ZCHAR* drawingName);

    // Host-internal.
    Zcad::ErrorStatus vetoLockChange();
    // Hears each drawing message just before the modules do, with the
    // drawing's undo recording at that moment (for tests and transcripts).
    using MessageObserver = std::function<void(int message, ZcApDocument* doc, bool undoRecording)>;
    void setMessageObserver(MessageObserver observer) { m_observer = std::move(observer); }

private:
    ZcApDocument* adopt(std::unique_ptr<ZcDbDatabase> db, const std::wstring& fileName,
                        const std::wstring& title);
    void sendDrawingMessage(int message, ZcApDocument* doc);
    template <class F>
    void eachReactor(F f);

    std::vector<std::unique_ptr<ZcApDocument>> m_docs;
    ZcApDocument* m_current = nullptr;
    std::vector<ZcApDocManagerReactor*> m_reactors;
    std::vector<SentString> m_sent;
    std::wstring m_lastError;
    int m_untitled = 0;
    bool m_vetoed = false;
    bool m_inWillChange = false;
    MessageObserver m_observer;
};

ZcApDocManager* zcDocManagerPtr();
#define zcDocManager (zcDocManagerPtr())
// The current document's database as the host keeps it current.
ZcApDocument* curDoc();
