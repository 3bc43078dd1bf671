#pragma once
// The sections module's sample-line reactor switched off for a change of a
// sample line's list of material sections, and given back as it was on
// every way out. The guard must outlive the line's close, where the
// reactor hears of the change.
#include "tqsectionobjects/tqscfunctions.h"

class TqVlLineReactorOff {
public:
    TqVlLineReactorOff() : m_was(tqscIsLineRactorActive()) { tqscSetLineRactorActive(false); }
    ~TqVlLineReactorOff() { tqscSetLineRactorActive(m_was); }
    TqVlLineReactorOff(const TqVlLineReactorOff&) = delete;
    TqVlLineReactorOff& operator=(const TqVlLineReactorOff&) = delete;

private:
    bool m_was;
};
