#pragma once
// The command line of the stand-in editor: prompts and printed text go to a
// transcript (and to an output sink, the host program's console); answers
// come from an input source. An unexpected or missing answer is recorded as
// an input error that tests and the host program check.
#include <functional>
#include <string>
#include <vector>

#include "zrx/ed/zedinputsource.h"
#include "zrx/ge/zcgepoint3d.h"

class ZcDbEntity;

class ZcEdCommandLine {
public:
    // Text shown to the user: prompts and printed output.
    void write(const std::wstring& text);
    const std::wstring& transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }
    // Where written text also goes (none by default).
    void setOutputSink(std::function<void(const std::wstring&)> sink) { m_sink = std::move(sink); }

    // The source of answers; null means no answers at all. The source is not owned.
    void setInputSource(ZcEdInputSource* source) { m_source = source; }
    ZcEdInputSource* inputSource() const { return m_source; }
    // The next answer for a prompt; false (with an input error) when none is left.
    bool nextInput(ZcEdInputItem& item, const std::wstring& prompt);
    bool peekInput(ZcEdInputItem& item);

    // Input errors: answers that did not fit their prompt, prompts without answers.
    void inputError(const std::wstring& message);
    const std::vector<std::wstring>& inputErrors() const { return m_errors; }
    void clearInputErrors() { m_errors.clear(); }

    // Display requests that a person would see as a changed screen.
    int updateDisplayCount() const { return m_updates; }
    void countUpdateDisplay() { ++m_updates; }
    struct Redraw {
        std::int64_t entity;  // the entity's old id, 0 for the whole drawing
        int mode;
    };
    const std::vector<Redraw>& redraws() const { return m_redraws; }
    void recordRedraw(std::int64_t entity, int mode) { m_redraws.push_back({entity, mode}); }
    // Entities regenerated one by one (zcdbEntUpd), by old id.
    const std::vector<std::int64_t>& entityUpdates() const { return m_entityUpdates; }
    void recordEntityUpdate(std::int64_t entity) { m_entityUpdates.push_back(entity); }

    // Temporary vectors (zcedGrDraw, zcedGrVecs), in the UCS coordinates
    // they were drawn with; a redraw or regeneration of the drawing drops them.
    struct TemporaryVector {
        ZcGePoint3d from, to;
        int colour;
        bool highlighted;
    };
    const std::vector<TemporaryVector>& temporaryVectors() const { return m_vectors; }
    void addTemporaryVector(const TemporaryVector& vector) { m_vectors.push_back(vector); }
    void dropTemporaryVectors() { m_vectors.clear(); }

    // Called with a jig's entity after every update while it drags, so that
    // a test can record what the user would have seen.
    using DragObserver = std::function<void(ZcDbEntity*)>;
    void setDragObserver(DragObserver observer) { m_dragObserver = std::move(observer); }
    const DragObserver& dragObserver() const { return m_dragObserver; }

private:
    std::wstring m_transcript;
    std::function<void(const std::wstring&)> m_sink;
    ZcEdInputSource* m_source = nullptr;
    std::vector<std::wstring> m_errors;
    int m_updates = 0;
    std::vector<Redraw> m_redraws;
    std::vector<std::int64_t> m_entityUpdates;
    DragObserver m_dragObserver;
    std::vector<TemporaryVector> m_vectors;
};

// The process's one command line.
ZcEdCommandLine& zcedCommandLine();
