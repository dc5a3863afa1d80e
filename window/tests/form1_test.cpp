#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "simulation/simulation.h"
#include "testing/gui_test.h"
#include "testing/statistics.h"
#include "window/decimal_separator.h"
#include "window/form1.h"
#include "window/frame_placement.h"

namespace {

const QString MemoText = QStringLiteral(
    "Dies ist eine Simulation für die folgende Fragestellung:\n"
    "\n"
    "20 Personen machen sich gegenseitig ein Geschenk. Die Geschenke\n"
    "werden durch Lose verteilt.\n"
    "\n"
    "Gesucht ist die Wahrscheinlichkeit für das Ereignis\n"
    "E:  \"Mindestens eine Person erhält ihr eigenes Geschenk\"\n"
    "\n");

QString TextOf(const QWidget* control)
{
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return qobject_cast<const QPlainTextEdit*>(control)->toPlainText();
}

// Counts the close requests a widget receives.
class TCloseCounter : public QObject {
public:
    int Closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        Closes += event->type() == QEvent::Close;
        return false;
    }
};

}  // namespace

class Form1Test : public QObject, private TFormFixture {
    Q_OBJECT

    QWidget* Focused() const { return QApplication::focusWidget(); }

private slots:
    void cleanup() { Form.reset(); }

    void window()
    {
        QVERIFY(ShowForm());
        QCOMPARE(Form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form->windowTitle(), QStringLiteral("Simulation"));
        QCOMPARE(QFontInfo(Form->font()).pixelSize(), 11);
        QCOMPARE(QFontInfo(Form->font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontMetrics(Form->font()).height(), 13);
        QCOMPARE(Form->frameGeometry(), QRect(289, 141, 859, 601));
        // The offscreen platform frames a window by 2 px on each side.
        QCOMPARE(Form->geometry(), QRect(291, 143, 855, 597));
        QCOMPARE(Find<QWidget>("Client")->backgroundRole(), QPalette::Button);
    }

    void frameMovesAndShrinksOnlyAsFarAsTheScreenNeeds_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("frame");
        QTest::newRow("640x480") << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
        QTest::newRow("1024x768") << QRect(0, 0, 1024, 768) << QRect(165, 141, 859, 601);
        QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QRect(289, 141, 859, 601);
        QTest::newRow("1366x768, panel below") << QRect(0, 0, 1366, 740) << QRect(289, 139, 859, 601);
        QTest::newRow("1024x768, panel left") << QRect(300, 0, 724, 768) << QRect(300, 141, 724, 601);
        QTest::newRow("second screen") << QRect(1280, 0, 1280, 1024) << QRect(1280, 141, 859, 601);
    }

    void frameMovesAndShrinksOnlyAsFarAsTheScreenNeeds()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, frame);
        QCOMPARE(FrameInside(QRect(289, 141, 859, 601), available), frame);
    }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");

        // The installed fonts that stand in for the designed ones.
        const QString palatino = QStringLiteral("P052");
        const QString poorRichard = QStringLiteral("Goudy Bookletter 1911");
        const QString sansSerif = QStringLiteral("DejaVu Sans");
        QTest::newRow("Label_AnzahlVersuche") << "Label_AnzahlVersuche" << QRect(128, 304, 276, 22)
                                              << "Anzahl der Versuche(max.999000000):" << palatino << 16 << true;
        QTest::newRow("Label_Ausgabe") << "Label_Ausgabe" << QRect(80, 440, 114, 18)
                                       << "Rel.Häufigkeit h = " << palatino << 13 << true;
        QTest::newRow("Edit_AnzahlVersuche")
            << "Edit_AnzahlVersuche" << QRect(416, 304, 105, 21) << "100" << sansSerif << 11 << false;
        QTest::newRow("Start_Button") << "Start_Button" << QRect(152, 344, 161, 65) << "Start der Simulation"
                                      << poorRichard << 19 << false;
        QTest::newRow("Edit_relH0") << "Edit_relH0" << QRect(208, 440, 113, 26) << "" << palatino << 13 << false;
        QTest::newRow("Button_Beenden") << "Button_Beenden" << QRect(728, 344, 105, 65) << "Beenden" << poorRichard
                                        << 19 << false;
        QTest::newRow("Memo1") << "Memo1" << QRect(88, 16, 673, 249) << MemoText << palatino << 19 << false;
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QVERIFY(ShowForm());
        auto* control = Find<QWidget>(name.toLatin1().constData());

        if (qobject_cast<QLabel*>(control)) {
            // A label fits its caption, which the substitute font sets within
            // a pixel or two of the designed size.
            QCOMPARE(control->pos(), geometry.topLeft());
            QCOMPARE(control->size(), control->sizeHint());
            QVERIFY2(qAbs(control->width() - geometry.width()) <= 3, qPrintable(QString::number(control->width())));
            QVERIFY2(qAbs(control->height() - geometry.height()) <= 3, qPrintable(QString::number(control->height())));
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        QCOMPARE(TextOf(control), text);
        // The font as drawn; its family may carry its foundry, as in "P052 [urw]".
        const QFontInfo shown(control->font());
        QCOMPARE(shown.family().section(QStringLiteral(" ["), 0, 0), family);
        QCOMPARE(shown.pixelSize(), pixels);
        QCOMPARE(shown.bold(), bold);
    }

    void memoWrapsWithoutScrollBarsAndKeepsEnter()
    {
        QVERIFY(ShowForm());
        auto* memo = Find<QPlainTextEdit>("Memo1");
        QCOMPARE(memo->document()->blockCount(), 9);

        memo->setFocus(Qt::TabFocusReason);
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->document()->blockCount(), 10);
        QCOMPARE(Focused(), memo);

        // A line wider than the memo wraps, and text taller than it shows no scroll bar.
        memo->moveCursor(QTextCursor::Start);
        memo->insertPlainText(QString(300, QLatin1Char('W')) + QString(40, QLatin1Char('\n')));
        QTRY_VERIFY(memo->document()->firstBlock().lineCount() > 1);
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);
        QVERIFY(!memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
    }

    void editsTakeAPasteUpToItsFirstLineBreakCutBetweenCharacters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("arrived");
        const QString presents = QStringLiteral("\U0001F381").repeated(20000);
        const QString accented = QStringLiteral("e\u0301").repeated(20000);
        QTest::newRow("CR LF") << QStringLiteral("100\r\n") << QStringLiteral("100");
        QTest::newRow("two lines") << QStringLiteral("100\n200") << QStringLiteral("100");
        QTest::newRow("CR") << QStringLiteral("100\r200") << QStringLiteral("100");
        QTest::newRow("next line") << QStringLiteral("100\u0085") << QStringLiteral("100");
        QTest::newRow("line separator") << QStringLiteral("100\u2028200") << QStringLiteral("100");
        QTest::newRow("paragraph separator") << QStringLiteral("100\u2029") << QStringLiteral("100");
        QTest::newRow("empty first line") << QStringLiteral("\n100") << QString();
        QTest::newRow("tab kept") << QStringLiteral("1\t2") << QStringLiteral("1\t2");
        QTest::newRow("longer than the limit")
            << QString(32767, QLatin1Char('1')) + QStringLiteral("2345") << QString(32767, QLatin1Char('1'));
        QTest::newRow("surrogate pairs at the limit") << presents << presents.left(32766);
        QTest::newRow("combining marks at the limit") << accented << accented.left(32766);
        QTest::newRow("limit after the first line")
            << QString(40000, QLatin1Char('1')) + QStringLiteral("\n2") << QString(32767, QLatin1Char('1'));
    }

    // Ctrl+V, Shift+Insert, the context menu's paste and a drop. (The middle
    // button's selection needs a system with one; the end-to-end test has it.)
    void editsTakeAPasteUpToItsFirstLineBreakCutBetweenCharacters()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, arrived);
        QVERIFY(ShowForm());
        QGuiApplication::clipboard()->setText(pasted);
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0"}) {
            auto* edit = Find<QLineEdit>(name);
            QVERIFY(!edit->isReadOnly());
            edit->setText(QStringLiteral("old"));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(edit->text(), arrived);

            edit->setText(QStringLiteral("old"));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(edit->text(), arrived);

            edit->setText(QStringLiteral("old"));
            edit->selectAll();
            QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &menuRequest);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            const QString pasteShortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* action : menu->actions()) {
                if (action->text().endsWith(pasteShortcut))
                    action->trigger();
            }
            menu->close();
            QCOMPARE(edit->text(), arrived);

            edit->clear();
            QMimeData dragged;
            dragged.setText(pasted);
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &drop);
            QCOMPARE(edit->text(), arrived);
            QVERIFY(drop.isAccepted());
        }
    }

    // Typed text: an input method's text that does not fit is cut between
    // characters; a line break typed through it stays.
    void editsCutTypedTextBetweenCharacters()
    {
        QVERIFY(ShowForm());
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        const QString almostFull(32766, QLatin1Char('1'));
        edit->setText(almostFull);
        edit->end(false);
        QInputMethodEvent present;
        present.setCommitString(QStringLiteral("\U0001F381"));
        QApplication::sendEvent(edit, &present);
        QCOMPARE(edit->text(), almostFull);

        edit->setText(QStringLiteral("1"));
        edit->end(false);
        QInputMethodEvent lines;
        lines.setCommitString(QStringLiteral("0\n2"));
        QApplication::sendEvent(edit, &lines);
        QCOMPARE(edit->text(), QStringLiteral("10\n2"));
    }

    void memoTakesAtMost32767CharactersCutBetweenCharacters()
    {
        QVERIFY(ShowForm());
        auto* memo = Find<QPlainTextEdit>("Memo1");
        memo->setFocus(Qt::TabFocusReason);
        const QString presents = QStringLiteral("\U0001F381").repeated(20000);
        QGuiApplication::clipboard()->setText(presents);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), presents.left(32766));

        const QString full = QString(100, QLatin1Char('1')) + QString(40000, QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(full);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), full.left(32767));
        QTest::keyClicks(memo, QStringLiteral("x"));
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), full.left(32767));

        // A selection makes room for what replaces it.
        memo->moveCursor(QTextCursor::Start);
        memo->moveCursor(QTextCursor::Right, QTextCursor::KeepAnchor);
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->toPlainText().size(), 32767);
        QVERIFY(memo->toPlainText().startsWith(QLatin1Char('x')));
    }

    void startsInTheTrialCountWithItsTextSelected()
    {
        QVERIFY(ShowForm());
        auto* count = Find<QLineEdit>("Edit_AnzahlVersuche");
        QCOMPARE(Focused(), count);
        QCOMPARE(count->selectedText(), QStringLiteral("100"));
        QTest::keyClicks(count, "250");
        QCOMPARE(count->text(), QStringLiteral("250"));
    }

    void tabCyclesThroughTheTabOrder()
    {
        QVERIFY(ShowForm());
        const QList<QWidget*> order{Find<QWidget>("Edit_AnzahlVersuche"), Find<QWidget>("Start_Button"),
                                    Find<QWidget>("Edit_relH0"), Find<QWidget>("Button_Beenden"),
                                    Find<QWidget>("Memo1")};
        for (int step = 1; step <= order.size(); ++step) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QCOMPARE(Focused(), order[step % order.size()]);
        }
        for (int step = order.size() - 1; step >= 0; --step) {
            QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Focused(), order[step]);
        }
    }

    void editsSelectAllWhenEnteredOtherThanByMouse()
    {
        QVERIFY(ShowForm());
        auto* result = Find<QLineEdit>("Edit_relH0");
        result->setText(QStringLiteral("0,63"));

        QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, result->height() / 2));
        QCOMPARE(Focused(), result);
        QVERIFY(!result->hasSelectedText());

        Find<QWidget>("Button_Beenden")->setFocus(Qt::OtherFocusReason);
        result->setFocus(Qt::OtherFocusReason);
        QCOMPARE(result->selectedText(), QStringLiteral("0,63"));

        QTest::keyClick(result, Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), result);
        QCOMPARE(result->selectedText(), QStringLiteral("0,63"));
    }

    void enterClicksOnlyTheFocusedButtonWithoutModifiers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
        QTest::newRow("Alt+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << 0;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 0;
    }

    void enterClicksOnlyTheFocusedButtonWithoutModifiers()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        QVERIFY(ShowForm());
        auto* start = Find<QPushButton>("Start_Button");
        QSignalSpy startClicks(start, &QPushButton::clicked);
        QSignalSpy quitClicks(Find<QPushButton>("Button_Beenden"), &QPushButton::clicked);

        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key(key), modifiers);
        QCOMPARE(startClicks.count(), clicks);

        // In an edit, no key clicks a button: there is no default or cancel button.
        QTest::keyClick(Find<QLineEdit>("Edit_AnzahlVersuche"), Qt::Key(key), modifiers);
        QCOMPARE(startClicks.count(), clicks);
        QCOMPARE(quitClicks.count(), 0);
        QVERIFY(Form->isVisible());
    }

    void arrowsOnButtonsFollowTheTabOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        // Right of Start_Button on screen lies Button_Beenden, next in tab order Edit_relH0.
        QTest::newRow("Start Right") << "Start_Button" << int(Qt::Key_Right) << "Edit_relH0";
        QTest::newRow("Start Down") << "Start_Button" << int(Qt::Key_Down) << "Edit_relH0";
        QTest::newRow("Start Left") << "Start_Button" << int(Qt::Key_Left) << "Edit_AnzahlVersuche";
        QTest::newRow("Start Up") << "Start_Button" << int(Qt::Key_Up) << "Edit_AnzahlVersuche";
        QTest::newRow("Beenden Right") << "Button_Beenden" << int(Qt::Key_Right) << "Memo1";
        QTest::newRow("Beenden Up") << "Button_Beenden" << int(Qt::Key_Up) << "Edit_relH0";
        QTest::newRow("edit keeps Left") << "Edit_AnzahlVersuche" << int(Qt::Key_Left) << "Edit_AnzahlVersuche";
        QTest::newRow("memo keeps Down") << "Memo1" << int(Qt::Key_Down) << "Memo1";
    }

    void arrowsOnButtonsFollowTheTabOrder()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QVERIFY(ShowForm());
        auto* start = Find<QWidget>(from.toLatin1().constData());
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key(key));
        QCOMPARE(Focused()->objectName(), to);
    }

    void startShowsTheFrequencyWithTheLocalesSeparator_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << R"(^0,\d{1,3}$)";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << R"(^0\.\d{1,3}$)";
    }

    void startShowsTheFrequencyWithTheLocalesSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pattern);
        QVERIFY(ShowForm(locale));
        QTest::keyClicks(Find<QLineEdit>("Edit_AnzahlVersuche"), "1000");
        auto* start = Find<QPushButton>("Start_Button");
        QTest::mouseClick(start, Qt::LeftButton);

        const QString result = Find<QLineEdit>("Edit_relH0")->text();
        QVERIFY2(QRegularExpression(pattern).match(result).hasMatch(), qPrintable(result));
        // The run is seeded from the clock: a bound of ten standard deviations never fails by chance.
        const double frequency = QString(result).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        const double chance = ChanceOfAnOwnPresent(PersonCount);
        QVERIFY2(qAbs(frequency - chance) < 10 * StandardErrorOfRate(chance, 1000), qPrintable(result));
    }

    void decimalSeparatorOfLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<char>("separator");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ',';
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << '.';
        QTest::newRow("C") << QLocale::c() << '.';
        // A separator outside ASCII does not fit the result text.
        QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << '.';
    }

    void decimalSeparatorOfLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(char, separator);
        QCOMPARE(DecimalSeparatorOf(locale), separator);
    }

    void scrollBarsAppearWhenTheClientIsSmallerThanTheControls()
    {
        QVERIFY(ShowForm());
        auto* area = Find<QScrollArea>("ClientArea");

        // The area has no frame: its viewport is the whole client of the window.
        Form->resize(833, 466);
        QTRY_COMPARE(area->viewport()->size(), QSize(833, 466));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());

        // The window has no minimum size.
        Form->resize(1, 1);
        QTRY_COMPARE(Form->size(), QSize(1, 1));

        Form->resize(600, 300);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        QCOMPARE(area->horizontalScrollBar()->maximum(), 833 - area->viewport()->width());
        QCOMPARE(area->verticalScrollBar()->maximum(), 466 - area->viewport()->height());
        // The controls keep their client coordinates.
        QCOMPARE(Find<QWidget>("Button_Beenden")->geometry(), QRect(728, 344, 105, 65));

        // Tabbing to a control out of sight scrolls it into view.
        auto* quit = Find<QWidget>("Button_Beenden");
        Find<QWidget>("Edit_relH0")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), quit);
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        QVERIFY(area->viewport()->rect().contains(quit->geometry().translated(Find<QWidget>("Client")->pos())));
    }

    void scrolledClientShowsTheFocusAfterEveryFocusChangeAndNewSize()
    {
        QVERIFY(ShowForm());
        auto* area = Find<QScrollArea>("ClientArea");
        const auto inView = [area, client = Find<QWidget>("Client")](const QWidget* control) {
            return area->viewport()->rect().contains(control->geometry().translated(client->pos()));
        };
        // Too small for the controls, as at a high density: the count, which
        // has the focus, would lie below and right of the part in view.
        auto* count = Find<QWidget>("Edit_AnzahlVersuche");
        Form->resize(300, 200);
        QCOMPARE(Focused(), count);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(inView(count));

        // The focus given to a control other than by Tab, as after an error box.
        auto* quit = Find<QWidget>("Button_Beenden");
        quit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(inView(quit));
        QVERIFY(!inView(count));

        // A click on a control partly in view.
        auto* start = Find<QWidget>("Start_Button");
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 5, start->height() / 2));
        QCOMPARE(Focused(), start);
        QTRY_VERIFY(inView(start));
    }

    void editsAreNamedByTheirLabels()
    {
        QVERIFY(ShowForm());
        const auto nameOf = [this](const char* edit) {
            return QAccessible::queryAccessibleInterface(Find<QWidget>(edit))->text(QAccessible::Name);
        };
        QCOMPARE(nameOf("Edit_AnzahlVersuche"), QStringLiteral("Anzahl der Versuche(max.999000000):"));
        QCOMPARE(nameOf("Edit_relH0"), QStringLiteral("Rel.Häufigkeit h = "));
    }

    void beendenEndsTheEventLoopWithStatusZeroWithoutACloseRequest()
    {
        QVERIFY(ShowForm());
        TCloseCounter closeCounter;
        Form->installEventFilter(&closeCounter);
        QEventLoop loop;
        QTimer::singleShot(0, this, [this] { QTest::mouseClick(Find<QPushButton>("Button_Beenden"), Qt::LeftButton); });
        // Ends the loop with another status only if the click did not.
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(closeCounter.Closes, 0);
    }
};

GUI_TEST_MAIN(Form1Test, QApplication)

#include "form1_test.moc"
