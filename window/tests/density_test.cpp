/*
 * Shows the form once and compares its font, its controls' geometry and its scrolling client with
 * fixed pixel values. The test functions share the form made in initTestCase and only read it, so
 * none depends on another having run.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

#include "testing/gui_test.h"
#include "window/form1.h"

// Run at 120 dpi: the form font grows from 11 to 14 px, where "0" measures
// 16 px instead of the designed 13, so every control scales by 16/13.
class DensityTest : public QObject, private TFormFixture {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Form = std::make_unique<TForm1>();
        // The expected pixels hold only at this density; a failure here makes Qt Test skip the
        // other functions.
        QCOMPARE(Form->logicalDpiY(), 120);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
    }

    void formFontFollowsTheDensity()
    {
        QCOMPARE(Form->font().pixelSize(), 14);
        QCOMPARE(QFontMetrics(Form->font()).height(), 16);
    }

    void controlsScaleByTheMeasuredTextHeight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("pixels");
        // Scaled edges: left 416 -> 512, right 521 -> 641; a font of 16 px is
        // 10 pt at 120 dpi, scaled to 12 pt, which is 20 px.
        QTest::newRow("Start_Button") << "Start_Button" << QRect(187, 423, 198, 80) << 23;
        QTest::newRow("Button_Beenden") << "Button_Beenden" << QRect(896, 423, 129, 80) << 23;
        // The width shows that edges are scaled, not sizes: 88 and 761 become 108 and 937, which
        // are 829 apart, while 673 scaled alone would round to 828.
        QTest::newRow("Memo1") << "Memo1" << QRect(108, 20, 829, 306) << 23;
        // An edit's height is its text height plus a constant 8: 16 at 14 px here, 24 at 17 px
        // below.
        QTest::newRow("Edit_AnzahlVersuche") << "Edit_AnzahlVersuche" << QRect(512, 374, 129, 16 + 8) << 14;
        QTest::newRow("Edit_relH0") << "Edit_relH0" << QRect(256, 542, 139, 24 + 8) << 17;
        // The zero sizes of the labels are not compared; a label must have its size hint instead.
        QTest::newRow("Label_AnzahlVersuche") << "Label_AnzahlVersuche" << QRect(158, 374, 0, 0) << 20;
        QTest::newRow("Label_Ausgabe") << "Label_Ausgabe" << QRect(98, 542, 0, 0) << 17;
    }

    void controlsScaleByTheMeasuredTextHeight()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, pixels);
        auto* control = Find<QWidget>(name.toLatin1().constData());
        QCOMPARE(control->font().pixelSize(), pixels);
        if (qobject_cast<QLabel*>(control)) {
            QCOMPARE(control->pos(), geometry.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
    }

    void outerSizeStaysAndTheClientScrolls()
    {
        QCOMPARE(Form->frameGeometry().size(), QSize(859, 601));
        auto* area = Find<QScrollArea>("ClientArea");
        QVERIFY(area->horizontalScrollBar()->isVisible());
        // 1025 is the right edge of Button_Beenden, 896 + 129, so scrolling fully right just
        // reveals it.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 1025 - area->viewport()->width());
    }
};

GUI_TEST_MAIN(DensityTest, QApplication)

#include "density_test.moc"
