#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "testing/gui_test.h"
#include "window/form1.h"

// Run with two screens side by side, of 96 and 120 dpi: a window moved from
// one to the other is fitted again, from the design, each time it moves.
class DensityChangeTest : public QObject, private TFormFixture {
    Q_OBJECT

    // The controls as the form makes them on a screen of each density.
    void Compare(int dpi)
    {
        struct TControl {
            const char* Name;
            QRect At96;
            int PixelsAt96;
            QRect At120;
            int PixelsAt120;
        };
        static const TControl Controls[] = {
            {"Start_Button", QRect(152, 344, 161, 65), 19, QRect(187, 423, 198, 80), 23},
            {"Memo1", QRect(88, 16, 673, 249), 19, QRect(108, 20, 829, 306), 23},
            {"Edit_relH0", QRect(208, 440, 113, 26), 13, QRect(256, 542, 139, 32), 17},
            {"Label_Ausgabe", QRect(80, 440, 0, 0), 13, QRect(98, 542, 0, 0), 17},
        };
        QCOMPARE(Form->logicalDpiY(), dpi);
        QCOMPARE(Form->font().pixelSize(), dpi == 96 ? 11 : 14);
        for (const TControl& expected : Controls) {
            auto* control = Find<QWidget>(expected.Name);
            const QRect geometry = dpi == 96 ? expected.At96 : expected.At120;
            QCOMPARE(control->font().pixelSize(), dpi == 96 ? expected.PixelsAt96 : expected.PixelsAt120);
            if (qobject_cast<QLabel*>(control)) {
                QCOMPARE(control->pos(), geometry.topLeft());
                QCOMPARE(control->size(), control->sizeHint());
            } else {
                QCOMPARE(control->geometry(), geometry);
            }
        }
    }

private slots:
    void controlsFollowTheScreenTheWindowMovesTo()
    {
        QList<QScreen*> screens = QGuiApplication::screens();
        QCOMPARE(screens.size(), 2);
        std::sort(screens.begin(), screens.end(),
                  [](QScreen* a, QScreen* b) { return a->logicalDotsPerInchY() < b->logicalDotsPerInchY(); });
        QCOMPARE(screens[0]->logicalDotsPerInchY(), 96);
        QCOMPARE(screens[1]->logicalDotsPerInchY(), 120);

        Form = std::make_unique<TForm1>();
        // Made for the primary screen, whichever it is, and shown on the 96 dpi one.
        Form->winId();
        Form->windowHandle()->setScreen(screens[0]);
        Form->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form.get()));
        Compare(96);

        // There and back twice: each fitting starts from the design, not from
        // the last one.
        for (int round = 0; round < 2; ++round) {
            Form->windowHandle()->setScreen(screens[1]);
            Compare(120);
            if (QTest::currentTestFailed())
                return;
            Form->windowHandle()->setScreen(screens[0]);
            Compare(96);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

GUI_TEST_MAIN(DensityChangeTest, QApplication)

#include "density_change_test.moc"
