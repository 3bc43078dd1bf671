#pragma once
// The switches of the profiles module's reactor: while the profile switch is
// off the reactor leaves modified and erased profiles alone, while the view
// switch is off modified profile views. An operation that changes profiles
// or views in several steps turns the matching switch off so that it is not
// answered half-way. Both are on when the module loads.
void tqpfSetProfileRactorActive(bool active);
void tqpfSetViewRactorActive(bool active);
bool tqpfProfileRactorActive();
bool tqpfViewRactorActive();

// Turns one of the switches off for its lifetime and then puts back the
// value it had, so that an outside caller that had turned it off keeps it
// off.
class TqPfSwitchOff {
public:
    enum Which { kProfile, kView };
    explicit TqPfSwitchOff(Which which);
    TqPfSwitchOff(const TqPfSwitchOff&) = delete;
    TqPfSwitchOff& operator=(const TqPfSwitchOff&) = delete;
    ~TqPfSwitchOff();

private:
    Which m_which;
    bool m_saved;
};
