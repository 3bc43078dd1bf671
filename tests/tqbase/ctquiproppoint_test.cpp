// The point row: its default name, the formatted coordinates, the box that
// shows and hides the X, Y and Z rows, two coordinates without Z, typed
// coordinates read in the "C" form, and the pick button's message.
#include "tqbase/ctquiproppoint.h"

#include <gtest/gtest.h>

#include "afx/cexception.h"
#include "ctquipropgridtesting.h"

namespace {

using gridtest::GridTest;

// Commits a typed text as the grid's editor would.
struct Point : CTqUiPropPoint {
    using CTqUiPropPoint::CTqUiPropPoint;
    // Stores the text in the row's own m_strText before calling OnUpdateValue, which takes no
    // argument and so has to find the text there.
    BOOL commit(const wchar_t* text) {
        m_strText = text;
        return OnUpdateValue();
    }
};

class PointRow : public GridTest {
protected:
    // Null until fill() has run, so a test calls fill() before it touches the point, its master or
    // the group.
    Point* point = nullptr;
    CTqUiProp* group_ = nullptr;
    // Adding the point to the group puts a point master between the two: the tests cast this
    // parent to CTqUiPropPoint, and a point never added has no master and formats as "error".
    CTqUiProp* master() { return point->GetParent(); }
    void fill() {
        make(1);
        point = new Point(1.5, 2, -3);
        group_ = group(L"Пикет", {point});
    }
    // Lists the group's direct children in order. The X, Y and Z rows turn up here beside the
    // master, not beneath it.
    std::vector<std::wstring> rowsOfGroup() {
        std::vector<std::wstring> names;
        for (int i = 0; i < group_->GetSubPropsCount(); ++i)
            names.push_back(group_->GetSubProp(i)->GetName().str());
        return names;
    }
};

TEST_F(PointRow, ADefaultPointIsNamedPoint1AndShowsThreeCoordinates) {
    CTqUiPropPoint alone;
    EXPECT_EQ(alone.GetName(), L"Point1");
    EXPECT_EQ(alone.GetType(), CTqUiProp::kPoint);
    EXPECT_EQ(alone.FormatProperty(), L"error") << "no point master";
    fill();
    EXPECT_EQ(point->FormatProperty(), L"1.5, 2, -3");
}

TEST_F(PointRow, TheBoxShowsAndHidesTheCoordinateRows) {
    fill();
    master()->OnClickPointEx();
    EXPECT_EQ(rowsOfGroup(), (std::vector<std::wstring>{L"Point1", L"X", L"Y", L"Z"}));
    master()->OnClickPointEx();
    EXPECT_EQ(rowsOfGroup(), (std::vector<std::wstring>{L"Point1"}));
    master()->OnClickPointEx();
    // The box is open again after the third click, so Z is there for SetThird to take away. The
    // master governs the rows; the value cell gets its own call below before its text drops Z.
    static_cast<CTqUiPropPoint*>(master())->SetThird(FALSE);
    EXPECT_EQ(rowsOfGroup(), (std::vector<std::wstring>{L"Point1", L"X", L"Y"}));
    point->SetThird(FALSE);
    EXPECT_EQ(point->FormatProperty(), L"1.5, 2");
}

TEST_F(PointRow, SetPointReachesTheCoordinateRows) {
    fill();
    point->SetPoint(10, 20, 30);
    EXPECT_EQ(point->FormatProperty(), L"10, 20, 30");
    auto* m = static_cast<CTqUiPropPoint*>(master());
    // Indexes run 0 for X, 1 for Y and 2 for Z, and 3 answers null. The master and the value cell
    // both reach the new coordinates.
    EXPECT_DOUBLE_EQ(m->GetSubPoint(1)->GetValue().dblVal, 20.0);
    EXPECT_DOUBLE_EQ(point->GetSubPoint(2)->GetValue().dblVal, 30.0);
    EXPECT_EQ(point->GetSubPoint(3), nullptr);
}

TEST_F(PointRow, TypedCoordinatesAreReadWholeOrNotAtAll) {
    fill();
    EXPECT_TRUE(point->commit(L"1.5, 2.25, -3"));
    double x = 0, y = 0, z = 0;
    point->GetPoint(x, y, z);
    EXPECT_DOUBLE_EQ(x, 1.5);
    EXPECT_DOUBLE_EQ(y, 2.25);
    EXPECT_DOUBLE_EQ(z, -3.0);
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
    // No number, too few, too many, and a comma as decimal mark with a stray letter. A partial
    // read would show in x: "1, 2" would leave it at 1 instead of 1.5.
    for (const wchar_t* bad : {L"abc", L"1, 2", L"1, 2, 3, 4", L"1,5, 2, 3x"}) {
        point->commit(bad);
        point->GetPoint(x, y, z);
        EXPECT_DOUBLE_EQ(x, 1.5) << bad;
        EXPECT_DOUBLE_EQ(y, 2.25) << bad;
    }
    // Still the one message from the good text, so a refused text reports no change.
    EXPECT_EQ(owner.count(TQUI_WM_PROPERTY_CHANGED), 1u);
}

TEST_F(PointRow, TheButtonAsksTheOwnerToPickAPoint) {
    fill();
    point->OnClickButton(CPoint(0, 0));
    // No messages are pumped between the click and this check, so the owner has to be told within
    // OnClickButton itself.
    ASSERT_EQ(owner.count(TQUI_WM_BUTTON_ACTION), 1u);
    EXPECT_EQ(owner.messages.back().second, point);
}

TEST_F(PointRow, APointWithoutValueCellsRefusesToShowItsRows) {
    fill();
    bool refused = false;
    try {
        point->OnClickPointEx();
    } catch (CException* e) {
        refused = e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)) != FALSE;
        // An MFC exception caught by pointer belongs to the catcher, which has to delete it.
        e->Delete();
    }
    EXPECT_TRUE(refused);
    // The grid's double click on the point's cell ends the refusal itself.
    grid.SetCurSel(point, FALSE, FALSE);
    EXPECT_NO_THROW(grid.SendMessage(WM_LBUTTONDBLCLK, 0, 0));
    EXPECT_EQ(rowsOfGroup(), (std::vector<std::wstring>{L"Point1"}));
}

}  // namespace
