#pragma once
// The registration front of the module's line-type event manager: listeners
// added here hear the line-type changes of every drawing (see
// TqTcEventLineType). It holds no data; the module application owns one and
// other modules reach it through tqtcEventLineTypeManagerPtr.
class TqTcEventLineType;

class TqTcEventLineTypeManager {
public:
    TqTcEventLineTypeManager() = default;
    TqTcEventLineTypeManager(const TqTcEventLineTypeManager&) = delete;
    // Copies nothing: the class holds no data.
    TqTcEventLineTypeManager& operator=(const TqTcEventLineTypeManager&) { return *this; }
    TqTcEventLineTypeManager& operator=(TqTcEventLineTypeManager&&) noexcept { return *this; }
    virtual ~TqTcEventLineTypeManager();

    // Appends the listener; one added twice is called twice.
    void addEvent(TqTcEventLineType* listener);
    // Removes its first occurrence; nothing when it is absent.
    void removeEvent(TqTcEventLineType* listener);
};
