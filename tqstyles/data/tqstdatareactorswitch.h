#pragma once
// A data manager's reactor switch: on until paused. The manager's own edits
// of an object's links pause it, so its reactor does not react to them; a
// pause puts back the state it found, also when pauses nest.
class TqStDataReactorSwitch {
public:
    bool isActive() const { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }
    // Off; answers the state it found.
    bool pause() {
        const bool was = m_bActive;
        m_bActive = false;
        return was;
    }

    // Off while alive.
    class Pause {
    public:
        explicit Pause(TqStDataReactorSwitch& reactorSwitch)
            : m_switch(reactorSwitch), m_bWasActive(reactorSwitch.pause()) {}
        ~Pause() { m_switch.setActive(m_bWasActive); }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        TqStDataReactorSwitch& m_switch;
        bool m_bWasActive;
    };

private:
    bool m_bActive = true;
};
