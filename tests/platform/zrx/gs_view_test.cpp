// The graphics system's views and devices, and the multiline text entity.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "afx/afxwin.h"
#include "afx/cdc.h"
#include "zrx/db.h"
#include "zrx/gs.h"

namespace {

// Makes a view in the kernel, adds it to the device and aims it straight down at (10, 20, 0) with
// +Y up. The field of 100 by 50 units covers x from -40 to 60 and y from -5 to 45, and the pixel
// values expected by the callers follow from that. The caller removes the view with deleteView.
ZcGsView* planView(ZcGsGraphicsKernel& kernel, ZcGsDevice& device) {
    ZcGsView* v = kernel.createView();
    device.add(v);
    v->setView(ZcGePoint3d(10, 20, 5), ZcGePoint3d(10, 20, 0), ZcGeVector3d(0, 1, 0), 100, 50);
    return v;
}

TEST(GsView, WorldToDeviceMapsTheFieldOntoTheDeviceWithRowsDownwards) {
    ZcGsKernelDescriptor d;
    d.addRequirement(ZcGsKernelDescriptor::k3DDrawing);
    ZcGsGraphicsKernel* kernel = zcgsGetGsManager()->acquireGraphicsKernel(d);
    ASSERT_NE(kernel, nullptr);
    // The same descriptor yields the same kernel again, so the tests do not free it but delete
    // what they made in it.
    EXPECT_EQ(zcgsGetGsManager()->acquireGraphicsKernel(d), kernel);
    ZcGsDevice device(kernel, nullptr);
    device.onSize(200, 100);
    ZcGsView* v = planView(*kernel, device);
    const ZcGeMatrix3d m = v->worldToDeviceMatrix();
    // A device of 200 x 100 pixels over 100 x 50 units gives 2 pixels per unit. The target lands
    // in the centre, and the top right corner of the field, (60, 45), lands in row 0 because rows
    // grow downwards.
    EXPECT_TRUE((m * ZcGePoint3d(10, 20, 0)).isEqualTo(ZcGePoint3d(100, 50, 0)));
    EXPECT_TRUE((m * ZcGePoint3d(60, 45, 0)).isEqualTo(ZcGePoint3d(200, 0, 0)));
    // A device of another shape widens the field, never cuts it.
    device.onSize(400, 100);
    // The height still sets 2 pixels per unit, so 400 pixels now show 200 units across and the
    // target's x moves to pixel 200.
    EXPECT_TRUE(
        (v->worldToDeviceMatrix() * ZcGePoint3d(10, 45, 0)).isEqualTo(ZcGePoint3d(200, 0, 0)));
    // Deleting through the kernel also takes the view off its device, which would otherwise keep a
    // dangling pointer.
    kernel->deleteView(v);
    EXPECT_TRUE(device.views().empty());
}

TEST(GsView, ZoomDollyRollAndOrbitMoveTheCamera) {
    ZcGsView v;
    v.setView(ZcGePoint3d(0, 0, 10), ZcGePoint3d(0, 0, 0), ZcGeVector3d(0, 1, 0), 40, 20);
    // The factor divides the field: 40 x 20 becomes 20 x 10, so things appear twice as large.
    v.zoom(2.0);
    EXPECT_DOUBLE_EQ(v.fieldWidth(), 20.0);
    EXPECT_DOUBLE_EQ(v.fieldHeight(), 10.0);
    v.zoom(0.0);  // no factor, no change
    EXPECT_DOUBLE_EQ(v.fieldWidth(), 20.0);
    // Position and target move by the same vector, so the line of sight and the distance of 10
    // stay as they were.
    v.dolly(ZcGeVector3d(3, 4, 0));
    EXPECT_TRUE(v.target().isEqualTo(ZcGePoint3d(3, 4, 0)));
    EXPECT_TRUE(v.position().isEqualTo(ZcGePoint3d(3, 4, 10)));
    // Rolling turns the up vector about the line of sight, counter-clockwise as the camera sees
    // it: a quarter turn takes +Y to -X.
    v.roll(std::numbers::pi / 2);
    EXPECT_TRUE(v.upVector().isEqualTo(ZcGeVector3d(-1, 0, 0)));
    const double distance = v.position().distanceTo(v.target());
    v.orbit(0.3, 0.7);
    // Whatever the two angles, an orbit must keep the distance to the target and leave the up
    // vector at right angles to the line of sight. These rules are checked instead of exact
    // coordinates.
    EXPECT_NEAR(v.position().distanceTo(v.target()), distance, 1e-9);
    EXPECT_NEAR(v.upVector().dotProduct((v.position() - v.target()).normal()), 0.0, 1e-9);
    ZcGsView* copy = v.clone(true, false);
    EXPECT_TRUE(copy->position().isEqualTo(v.position()));
    delete copy;
}

TEST(GsDevice, UpdatePaintsBackgroundAndDrawablesIntoTheWindow) {
    afx::resetWindowSystem();
    CWnd window;
    window.CreateEx(0, L"AfxWnd", L"gs", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr);
    ZcGsKernelDescriptor d;
    ZcGsGraphicsKernel* kernel = zcgsGetGsManager()->acquireGraphicsKernel(d);
    ZcGsDevice* device = zcgsGetGsManager()->createZcadDevice(*kernel, window);
    device->onSize(200, 100);
    device->setBackgroundColor(ZcGsColor{0, 0, 80, 0});
    ZcGsView* v = planView(*kernel, *device);
    ZcDbLine line(ZcGePoint3d(-40, 20, 0), ZcGePoint3d(60, 20, 0));
    line.setColorIndex(1);
    ZcGsModel* model = kernel->createModel();
    // The view is handed the address of a line on the stack, so the line is erased from it below
    // before going out of scope.
    EXPECT_TRUE(v->add(&line, model));
    EXPECT_FALSE(v->add(nullptr, model));
    device->update();
    const afx::DcLog log = afx::windowPaintLog(window);
    ASSERT_GE(log.size(), 2u);
    // The background has to come first in the log, or it would cover the line, which is the last
    // operation.
    EXPECT_EQ(log[0].kind, afx::DcOpKind::kFillSolidRect);
    EXPECT_EQ(log[0].color, RGB(0, 0, 80));
    const afx::DcOp& drawn = log.back();
    ASSERT_EQ(drawn.kind, afx::DcOpKind::kPolyline);
    EXPECT_EQ(drawn.state.pen.color, zcedGetRGB(1));
    ASSERT_EQ(drawn.points.size(), 2u);
    // The line spans the whole field from x = -40 to 60 at the target's height, so at 2 pixels per
    // unit it runs from (0, 50) to (200, 50).
    EXPECT_EQ(drawn.points[0].x, 0);
    EXPECT_EQ(drawn.points[0].y, 50);
    EXPECT_EQ(drawn.points[1].x, 200);
    EXPECT_EQ(device->updateCount(), 1);
    EXPECT_TRUE(v->erase(&line));
    EXPECT_FALSE(v->erase(&line));
    // Teardown runs from the inside out: view, model, device, and last the window the device
    // paints into.
    kernel->deleteView(v);
    kernel->deleteModel(model);
    zcgsGetGsManager()->destroyZcadDevice(device);
    window.DestroyWindow();
    afx::resetWindowSystem();
}

TEST(GsModel, InvalidationsAreCountedWithTheirHint) {
    ZcGsModel m(ZcGsModel::kSprite);
    EXPECT_EQ(m.renderType(), ZcGsModel::kSprite);
    m.invalidate(ZcGsModel::kInvalidateAll);
    EXPECT_EQ(m.invalidationCount(), 1);
    EXPECT_EQ(m.lastHint(), ZcGsModel::kInvalidateAll);
}

TEST(DbMText, PropertiesRefuseBadValuesAndSurviveTheDrawingFile) {
    ZcDbDatabase db;
    auto* mtext = new ZcDbMText();
    mtext->setDatabaseDefaults(&db);
    EXPECT_EQ(mtext->setTextHeight(0.0), Zcad::eInvalidInput);
    EXPECT_EQ(mtext->setWidth(-1.0), Zcad::eInvalidInput);
    EXPECT_EQ(mtext->setDirection(ZcGeVector3d()), Zcad::eInvalidInput);
    EXPECT_EQ(mtext->setBackgroundScaleFactor(6.0), Zcad::eInvalidInput);
    // The contents mix formatting codes with Cyrillic letters, so the round trip shows that codes
    // are stored as written and that text beyond ASCII survives.
    mtext->setContents(L"\\pi0,l0;{\\C1;Угол} 1");
    mtext->setLocation(ZcGePoint3d(1, 2, 3));
    mtext->setTextHeight(3.5);
    mtext->setWidth(40);
    // The length of 2 is deliberate: the direction reads back as the unit vector (0, 1, 0).
    mtext->setDirection(ZcGeVector3d(0, 2, 0));
    mtext->setTextStyle(db.textstyle());
    mtext->setBackgroundFill(true);
    mtext->setBackgroundScaleFactor(2.0);
    EXPECT_EQ(mtext->setLineSpacingFactor(5.0), Zcad::eInvalidInput);
    mtext->setLineSpacingFactor(2.5);
    ZcDbObjectId id;
    {
        // The scope closes the block table record before the drawing is written. Once appended,
        // the entity belongs to the database, so it is closed and not deleted.
        ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
        ASSERT_EQ(ms->appendZcDbEntity(id, mtext), Zcad::eOk);
        mtext->close();
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(db.writeDrawing(bytes), Zcad::eOk);
    // Created without a default drawing, since readDrawing supplies the whole content.
    ZcDbDatabase loaded(false);
    ASSERT_EQ(loaded.readDrawing(bytes), Zcad::eOk);
    ZcDbObjectId back;
    // An object id is valid only in its own database, while the handle is saved in the file, so
    // the handle is what finds the text again.
    ASSERT_EQ(loaded.getZcDbObjectId(back, false, id.handle()), Zcad::eOk);
    ZcDbObjectPointer<ZcDbMText> m(back, ZcDb::kForRead);
    ASSERT_EQ(m.openStatus(), Zcad::eOk);
    EXPECT_STREQ(m->contents(), L"\\pi0,l0;{\\C1;Угол} 1");
    EXPECT_TRUE(m->location().isEqualTo(ZcGePoint3d(1, 2, 3)));
    EXPECT_DOUBLE_EQ(m->textHeight(), 3.5);
    EXPECT_DOUBLE_EQ(m->width(), 40.0);
    EXPECT_TRUE(m->direction().isEqualTo(ZcGeVector3d(0, 1, 0)));
    EXPECT_FALSE(m->textStyle().isNull());
    EXPECT_TRUE(m->backgroundFillOn());
    double scale = 0;
    m->getBackgroundScaleFactor(scale);
    EXPECT_DOUBLE_EQ(scale, 2.0);
    EXPECT_DOUBLE_EQ(m->lineSpacingFactor(), 2.5);
}

TEST(DbDatabase, ExtentsAreModelSpacesOrEmpty) {
    ZcDbDatabase db;
    // An empty model space reports an inverted box, with its minimum above its maximum, which no
    // real extents can look like.
    EXPECT_DOUBLE_EQ(db.extmin().x, 1e20);
    EXPECT_DOUBLE_EQ(db.extmax().x, -1e20);
    auto* line = new ZcDbLine(ZcGePoint3d(-1, 2, 0), ZcGePoint3d(5, -3, 1));
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db.modelSpaceId(), ZcDb::kForWrite);
    ASSERT_EQ(ms->appendZcDbEntity(line), Zcad::eOk);
    line->close();
    ms.close();
    // The corners are taken axis by axis and are not the line's end points: y runs from -3 to 2
    // although the line starts at 2.
    EXPECT_TRUE(db.extmin().isEqualTo(ZcGePoint3d(-1, -3, 0)));
    EXPECT_TRUE(db.extmax().isEqualTo(ZcGePoint3d(5, 2, 1)));
}

}  // namespace
