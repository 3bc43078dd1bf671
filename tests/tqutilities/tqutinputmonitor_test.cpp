/*
 * Moves a scripted cursor over two lines in a headless document and checks what an input monitor
 * and an input filter do: highlight calls, tooltip text, the MODEMACRO status line and the
 * registrations held by the input point manager. Drawing sets up the document, and its LoggedLine
 * entities write highlight changes to the log behind events(). That log is shared by the tests and
 * outlives them, so a test that reads it must construct a Drawing first, which empties it.
 * Monitors and filters mostly live in inner scopes, so that the effects of their destruction can
 * be checked after the closing brace.
 */
#include "tqutilities/tqutinputmonitor.h"

#include <string>
#include <vector>

#include "internal/tqutinputfilter.h"
#include "support/drawingtesting.h"
#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// A function-local static gives the lines and the tests one common log. The const overrides of
// LoggedLine can append to it without a mutable member.
std::vector<std::wstring>& events() {
    static std::vector<std::wstring> log;
    return log;
}

// A line that logs its highlighting, so the order of the calls shows.
class LoggedLine : public ZcDbLine {
public:
    LoggedLine(const ZcGePoint3d& a, const ZcGePoint3d& b, std::wstring name)
        : ZcDbLine(a, b), m_name(std::move(name)) {}

protected:
    // The entry is written before the base call, so the log shows the order of requests whatever
    // status the base returns.
    Zcad::ErrorStatus subHighlight(const ZcDbFullSubentPath& p, bool all) const override {
        events().push_back(L"+" + m_name);
        return ZcDbLine::subHighlight(p, all);
    }
    Zcad::ErrorStatus subUnhighlight(const ZcDbFullSubentPath& p, bool all) const override {
        events().push_back(L"-" + m_name);
        return ZcDbLine::subUnhighlight(p, all);
    }

private:
    std::wstring m_name;
};

// Returns "?" when the variable can't be read as a string, so that a failed read is not taken for
// the empty status line many checks expect. The text is copied before zcutDelBuffer frees the
// buffer that zcedGetVar handed out.
std::wstring modeMacro() {
    resbuf rb{};
    if (zcedGetVar(L"MODEMACRO", &rb) != RTNORM || rb.restype != RTSTR) return L"?";
    std::wstring text = rb.resval.rstring ? rb.resval.rstring : L"";
    zcutDelBuffer(rb.resval.rstring);
    return text;
}

void setModeMacro(const ZCHAR* text) {
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<ZCHAR*>(text);
    zcedSetVar(L"MODEMACRO", &rb);
}

// Line A lies at y = 0 and line B at y = 50, both from x = 0 to 10. A cursor at (5,0) therefore
// hits A, (5,50) hits B, and (500,500) hits neither. The layer names are the texts expected in the
// tooltip and status line.
struct Drawing {
    tqheadless::ScopedDocument doc;
    ZcDbObjectId a, b;
    Drawing() {
        const ZcDbObjectId layerA = tqtest::addLayer(doc.database(), L"Дорога");
        const ZcDbObjectId layerB = tqtest::addLayer(doc.database(), L"Мост");
        a = addLine(new LoggedLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0), L"A"), layerA);
        b = addLine(new LoggedLine(ZcGePoint3d(0, 50, 0), ZcGePoint3d(10, 50, 0), L"B"), layerB);
        // Drops whatever was logged while the lines were being added, so a test sees only the
        // effects of its own cursor moves.
        events().clear();
    }
    ZcDbObjectId addLine(ZcDbLine* line, const ZcDbObjectId& layer) {
        line->setLayer(layer);
        return tqtest::addToModelSpace(doc.database(), line);
    }
    // An entity that can't be opened counts as not highlighted. It is closed again before
    // returning, so the check leaves no open object behind for the next cursor move.
    static bool highlighted(const ZcDbObjectId& id) {
        ZcDbEntity* e = nullptr;
        if (zcdbOpenObject(e, id, ZcDb::kForRead) != Zcad::eOk) return false;
        const bool on = e->isHighlighted();
        e->close();
        return on;
    }
};

TEST(InputMonitor, JoinsTheDocumentAndLeavesIt) {
    Drawing d;
    ZcEdInputPointManager* manager = zcedInputPointManager();
    ASSERT_NE(manager, nullptr);
    // The counts are compared with these starting values rather than with zero, so monitors
    // registered elsewhere don't disturb the test.
    const int monitors = manager->monitorCount(), forced = manager->forcedPickCount();
    {
        TqUtInputMonitor monitor;
        EXPECT_EQ(manager->monitorCount(), monitors + 1);
        EXPECT_EQ(manager->forcedPickCount(), forced + 1);
        {
            // Forced picking is counted, not switched: the nested monitor raises it to two above
            // the start, and its end must leave the outer one's request standing. Passing 0 for
            // both arguments does not stop that request.
            TqUtInputMonitor nested(0, 0);
            EXPECT_EQ(manager->forcedPickCount(), forced + 2);
        }
        EXPECT_EQ(manager->forcedPickCount(), forced + 1);
    }
    EXPECT_EQ(manager->monitorCount(), monitors);
    EXPECT_EQ(manager->forcedPickCount(), forced);
}

TEST(InputMonitor, MovingBetweenObjectsUnhighlightsBeforeHighlighting) {
    Drawing d;
    TqUtInputMonitor monitor;
    zcedNotifyCursor(ZcGePoint3d(5, 0, 0));
    EXPECT_TRUE(Drawing::highlighted(d.a));
    EXPECT_EQ(monitor.highlightedId(), d.a);
    EXPECT_STREQ(monitor.displayText(), L"Дорога");
    EXPECT_EQ(zcedInputPointManager()->lastTooltip().find(L"Дорога") != std::wstring::npos, true);
    // The cursor jumps straight from A to B with no stop over empty space, so the monitor itself
    // has to release A before it highlights B.
    zcedNotifyCursor(ZcGePoint3d(5, 50, 0));
    EXPECT_FALSE(Drawing::highlighted(d.a));
    EXPECT_TRUE(Drawing::highlighted(d.b));
    EXPECT_STREQ(monitor.displayText(), L"Мост");
    zcedNotifyCursor(ZcGePoint3d(500, 500, 0));
    EXPECT_FALSE(Drawing::highlighted(d.b));
    EXPECT_TRUE(monitor.highlightedId().isNull());
    EXPECT_EQ(events(), (std::vector<std::wstring>{L"+A", L"-A", L"+B", L"-B"}));
}

TEST(InputMonitor, StayingOnOneObjectDoesNotReopenIt) {
    Drawing d;
    TqUtInputMonitor monitor;
    zcedNotifyCursor(ZcGePoint3d(5, 0, 0));
    zcedNotifyCursor(ZcGePoint3d(6, 0, 0));
    zcedNotifyCursor(ZcGePoint3d(7, 0, 0));
    // Three positions on the same line give one entry. The log is read while the monitor is still
    // alive, because its end would add "-A".
    EXPECT_EQ(events(), std::vector<std::wstring>{L"+A"});
}

TEST(InputMonitor, TheStatusLineIsEmptiedOverEmptySpaceAndAtTheEnd) {
    Drawing d;
    {
        TqUtInputMonitor monitor(0, 1);
        setModeMacro(L"busy");
        zcedNotifyCursor(ZcGePoint3d(5, 0, 0));
        EXPECT_EQ(modeMacro(), L"busy");  // a monitor appends to the tooltip only
        zcedNotifyCursor(ZcGePoint3d(500, 500, 0));
        EXPECT_EQ(modeMacro(), L"");
        // Written again after the cursor move has emptied the line, so the empty value found after
        // the scope can only come from the monitor's end.
        setModeMacro(L"busy");
        EXPECT_TRUE(events().empty());  // highlighting is off
    }
    EXPECT_EQ(modeMacro(), L"");
    {
        // With 0 as the second argument, neither empty space nor the monitor's end touches the
        // status line, and "kept" survives both.
        TqUtInputMonitor quiet(1, 0);
        setModeMacro(L"kept");
        zcedNotifyCursor(ZcGePoint3d(500, 500, 0));
    }
    EXPECT_EQ(modeMacro(), L"kept");
    setModeMacro(L"");
}

// The cursor is still on B when the scope closes, so no later move can take the highlight off; the
// monitor's end has to do it.
TEST(InputMonitor, TheHighlightedObjectIsReleasedAtTheEnd) {
    Drawing d;
    {
        TqUtInputMonitor monitor;
        zcedNotifyCursor(ZcGePoint3d(5, 50, 0));
        EXPECT_TRUE(Drawing::highlighted(d.b));
    }
    EXPECT_FALSE(Drawing::highlighted(d.b));
}

TEST(InputFilter, ReplacesTheTooltipAndWritesTheStatusLineWithoutHighlighting) {
    Drawing d;
    ZcEdInputPointManager* manager = zcedInputPointManager();
    {
        TqUtInputFilter filter;
        EXPECT_EQ(manager->currentPointFilter(), &filter);
        zcedNotifyCursor(ZcGePoint3d(5, 50, 0));
        // Compared for equality, whereas the monitor test only searches the tooltip for the layer
        // name: the filter's text replaces the tooltip instead of being appended.
        EXPECT_EQ(manager->lastTooltip(), L"Мост");
        EXPECT_EQ(modeMacro(), L"Мост");
        EXPECT_FALSE(Drawing::highlighted(d.b));
        zcedNotifyCursor(ZcGePoint3d(500, 500, 0));
        EXPECT_EQ(modeMacro(), L"");
        zcedNotifyCursor(ZcGePoint3d(5, 0, 0));
        EXPECT_EQ(modeMacro(), L"Дорога");
        EXPECT_TRUE(events().empty());
    }
    // The filter is gone by now, so a pointer still held by the manager would dangle.
    EXPECT_EQ(manager->currentPointFilter(), nullptr);
    EXPECT_EQ(modeMacro(), L"");
}

TEST(InputMonitor, WithoutADocumentNothingIsJoined) {
    // No document is open here: the monitor only clears the status line.
    ASSERT_EQ(zcDocManager->curDocument(), nullptr);
    setModeMacro(L"x");
    { TqUtInputMonitor monitor; }
    EXPECT_EQ(modeMacro(), L"");
}

}  // namespace
