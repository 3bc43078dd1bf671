#pragma once
// A scoped undo-recording switch: sets a database's recording for the
// lifetime of the switch and puts back what it was, on every path.
#include "zrx/db/zdbdatabase.h"

class ZcDbUndoRecordingSwitch {
public:
    ZcDbUndoRecordingSwitch(ZcDbDatabase* db, bool record) : m_db(db) {
        if (!m_db) return;
        m_was = m_db->undoRecording();
        m_db->disableUndoRecording(!record);
    }
    ~ZcDbUndoRecordingSwitch() {
        if (m_db) m_db->disableUndoRecording(!m_was);
    }
    ZcDbUndoRecordingSwitch(const ZcDbUndoRecordingSwitch&) = delete;
    ZcDbUndoRecordingSwitch& operator=(const ZcDbUndoRecordingSwitch&) = delete;

private:
    ZcDbDatabase* m_db;
    bool m_was = true;
};
