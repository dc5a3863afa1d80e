/*
 * Drives the real form through Qt Test as a user, a drag source, an input method or a screen
 * reader would, and reads the results back from its controls. Test functions with a matching
 * "_data" function run once for each row it adds, and a new form is made for each run and
 * destroyed by cleanup. The controls are looked up by object name, so renaming one breaks these
 * tests. Many expectations rest on two rules of the edits: a text limit of 32767 UTF-16 units, and
 * cuts that fall between whole characters.
 */
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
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
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include "simulation/simulation.h"
#include "testing/gui_test.h"
#include "testing/statistics.h"
#include "window/decimal_separator.h"
#include "window/form1.h"

namespace {

// Eight line breaks, the last two in a row, so the document has nine blocks, the final two empty.
// The drop and screen reader tests also take their expected lines from this text.
const QString MemoText = QStringLiteral(
    "Dies ist eine Simulation für die folgende Fragestellung:\n"
    "\n"
    "20 Personen machen sich gegenseitig ein Geschenk. Die Geschenke\n"
    "werden durch Lose verteilt.\n"
    "\n"
    "Gesucht ist die Wahrscheinlichkeit für das Ereignis\n"
    "E:  \"Mindestens eine Person erhält ihr eigenes Geschenk\"\n"
    "\n");

// Tries one control type after another and takes what is left for the memo without a check. Pass
// the control itself: the memo's viewport, which receives its drops, is none of these types.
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

// The ways assistive technology writes an edit's text.
enum class TAccessibleWrite { Contents, Value, Insert, Replace, Delete };

// Drags `text` over `target` and drops it there, as another control of the
// program would, offering the actions `offered` and proposing a move (as the
// memo does; Shift proposes it where no drag runs). The action the target
// answers on entering, on moving and on the drop; IgnoreAction where it
// refused.
QList<Qt::DropAction> Drop(QWidget* target, const QString& text, Qt::DropActions offered)
{
    // The three events keep a pointer to this object and do not own it, so it has to outlive them
    // all.
    QMimeData dragged;
    dragged.setText(text);
    QList<Qt::DropAction> answers;
    // The drop action of an event means nothing unless the event was accepted, so a refusal is
    // recorded as IgnoreAction whatever action the event still carries.
    const auto answer = [&answers](const QDropEvent& event) {
        answers.append(event.isAccepted() ? event.dropAction() : Qt::IgnoreAction);
    };
    // A drag has to begin with an enter event, and the later events repeat the same offer, data,
    // button and modifier. The position moves by one pixel so that the second event is a real
    // move.
    QDragEnterEvent enter(QPoint(5, 5), offered, &dragged, Qt::LeftButton, Qt::ShiftModifier);
    // The expected answers tell a kept move from one turned into a copy, which has no meaning if
    // the drag did not propose a move to begin with. The process is stopped because this would be
    // an error of the test setup, not of the form.
    if (enter.proposedAction() != Qt::MoveAction)
        qFatal("a drag that does not propose a move");
    QApplication::sendEvent(target, &enter);
    answer(enter);
    QDragMoveEvent move(QPoint(6, 5), offered, &dragged, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &move);
    answer(move);
    QDropEvent drop(QPointF(6, 5), offered, &dragged, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(target, &drop);
    answer(drop);
    // Three answers in a fixed order, entering, moving and dropping, even when the first was a
    // refusal. Callers therefore compare with a list of three equal actions, which also demands
    // that the target does not change its mind at the drop.
    return answers;
}

// Counts the close requests a widget receives.
class TCloseCounter : public QObject {
public:
    int Closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a close event and 0 for any other.
        Closes += event->type() == QEvent::Close;
        // False passes the event on, so that counting does not change how the widget behaves.
        return false;
    }
};

}  // namespace

// Lets the enum be a column of test data. It has to stand outside the unnamed namespace and before
// the first use of the type in addColumn and QFETCH.
Q_DECLARE_METATYPE(TAccessibleWrite)

class Form1Test : public QObject, private TFormFixture {
    Q_OBJECT

    QWidget* Focused() const { return QApplication::focusWidget(); }

private slots:
    // Qt Test calls this after every test function and data row, also when a check has ended the
    // function early, so no form or text is carried over to the next run.
    void cleanup() { Form.reset(); }

    void window()
    {
        QVERIFY(ShowForm());
        QCOMPARE(Form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(Form->windowTitle(), QStringLiteral("Simulation"));
        // QFontInfo tells of the font actually found, where the QFont itself would merely repeat
        // what was asked for. A missing font therefore fails here and not in the geometry checks.
        QCOMPARE(QFontInfo(Form->font()).pixelSize(), 11);
        QCOMPARE(QFontInfo(Form->font()).family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(QFontMetrics(Form->font()).height(), 13);
        QCOMPARE(Form->frameGeometry(), QRect(289, 141, 859, 601));
        // The offscreen platform frames a window by 2 px on each side; other
        // platforms by their own title bar and borders.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCOMPARE(Form->geometry(), QRect(291, 143, 855, 597));
        else
            QVERIFY(Form->frameGeometry().contains(Form->geometry()));
        QCOMPARE(Find<QWidget>("Client")->backgroundRole(), QPalette::Button);
    }

    void aMaximisedWindowKeepsItsSizeAndIsPlacedOnceRestored()
    {
        // Made here and not through ShowForm, because the very first time the window is shown has
        // to be maximised: that is the case in which its own placement could interfere.
        Form = std::make_unique<TForm1>(QLocale(QLocale::German, QLocale::Germany));
        Form->showMaximized();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));
        const QRect available = Form->screen()->availableGeometry();
        // Events of the system's own placement come and go: none may shrink it.
        // Where the frame lies is the system's business (Wine 10 shifts it by
        // the resize borders it draws and Qt takes for invisible ones).
        QTest::qWait(100);
        QVERIFY(Form->isMaximized());
        const QSize frame = Form->frameGeometry().size();
        // At least as large, not equal, since a maximised window's frame may reach beyond the
        // available area.
        QVERIFY2(frame.width() >= available.width() && frame.height() >= available.height(),
                 qPrintable(QDebug::toString(Form->frameGeometry())));

        Form->showNormal();
        // Leaving the maximised state may take several events of the window system, so the frame
        // is polled until it has the designed place and size.
        QTRY_COMPARE(Form->frameGeometry(), QRect(289, 141, 859, 601));
    }

    void controls_data()
    {
        // The expected values hold for a window at 96 dpi. For the two labels the size in the
        // geometry is the designed one and is checked with a tolerance; for the other controls it
        // has to match exactly.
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
        // The converted name is a temporary that lives to the end of this statement, which is long
        // enough for the lookup.
        auto* control = Find<QWidget>(name.toLatin1().constData());

        if (qobject_cast<QLabel*>(control)) {
            // A label fits its caption, which the substitute font sets within
            // a few pixels of the designed size.
            QCOMPARE(control->pos(), geometry.topLeft());
            // Ties the label to its own caption: it has to be exactly as large as its text needs
            // in the font in use, whatever that font is.
            QCOMPARE(control->size(), control->sizeHint());
            // Keeps the substitute font close to the design. The first label may be 272 to 280 px
            // wide for a designed width of 276.
            QVERIFY2(qAbs(control->width() - geometry.width()) <= 4, qPrintable(QString::number(control->width())));
            QVERIFY2(qAbs(control->height() - geometry.height()) <= 3, qPrintable(QString::number(control->height())));
        } else {
            QCOMPARE(control->geometry(), geometry);
        }
        QCOMPARE(TextOf(control), text);
        // The font as drawn; its family may carry its foundry, as in "P052 [urw]".
        const QFontInfo shown(control->font());
        // Cuts the name at " [", so "P052 [urw]" becomes "P052"; a name without a foundry comes
        // through whole.
        QCOMPARE(shown.family().section(QStringLiteral(" ["), 0, 0), family);
        QCOMPARE(shown.pixelSize(), pixels);
        QCOMPARE(shown.bold(), bold);
    }

    void memoWrapsWithoutScrollBarsAndKeepsEnter()
    {
        QVERIFY(ShowForm());
        auto* memo = Find<QPlainTextEdit>("Memo1");
        // The eight line breaks of the text make nine blocks, so the text was neither trimmed nor
        // given an extra line.
        QCOMPARE(memo->document()->blockCount(), 9);

        memo->setFocus(Qt::TabFocusReason);
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClick(memo, Qt::Key_Return);
        // The tenth block shows that Return was entered as text, and the focus check below that it
        // did not lead away from the memo.
        QCOMPARE(memo->document()->blockCount(), 10);
        QCOMPARE(Focused(), memo);

        // A line wider than the memo wraps, and text taller than it shows no scroll bar.
        memo->moveCursor(QTextCursor::Start);
        // The 300 letters have no space to break at, so the wrapping has to work inside a word as
        // well. The 40 line breaks make the text taller than the memo.
        memo->insertPlainText(QString(300, QLatin1Char('W')) + QString(40, QLatin1Char('\n')));
        // The line count is known once the text has been laid out, so it is polled.
        QTRY_VERIFY(memo->document()->firstBlock().lineCount() > 1);
        // Shows that there really is something to scroll. Without this check the hidden scroll
        // bars below could simply mean that the text fits.
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);
        QVERIFY(!memo->verticalScrollBar()->isVisible());
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
    }

    void editsTakeAPasteUpToItsFirstLineBreakCutBetweenCharacters_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("arrived");
        // 20000 characters of two units each, 40000 in all. The odd limit of 32767 would fall
        // inside a character, so 32766 units are expected to arrive.
        const QString presents = QStringLiteral("\U0001F381").repeated(20000);
        const QString accented = QStringLiteral("e\u0301").repeated(20000);
        QTest::newRow("CR LF") << QStringLiteral("100\r\n") << QStringLiteral("100");
        QTest::newRow("two lines") << QStringLiteral("100\n200") << QStringLiteral("100");
        QTest::newRow("CR") << QStringLiteral("100\r200") << QStringLiteral("100");
        QTest::newRow("next line") << QStringLiteral("100\u0085") << QStringLiteral("100");
        QTest::newRow("line separator") << QStringLiteral("100\u2028200") << QStringLiteral("100");
        QTest::newRow("paragraph separator") << QStringLiteral("100\u2029") << QStringLiteral("100");
        QTest::newRow("form feed") << QStringLiteral("100\f200") << QStringLiteral("100");
        QTest::newRow("vertical tab") << QStringLiteral("100\v200") << QStringLiteral("100");
        QTest::newRow("empty first line") << QStringLiteral("\n100") << QString();
        QTest::newRow("tab kept") << QStringLiteral("1\t2") << QStringLiteral("1\t2");
        QTest::newRow("longer than the limit")
            << QString(32767, QLatin1Char('1')) + QStringLiteral("2345") << QString(32767, QLatin1Char('1'));
        QTest::newRow("surrogate pairs at the limit") << presents << presents.left(32766);
        QTest::newRow("combining marks at the limit") << accented << accented.left(32766);
        // A lone surrogate (a clipboard can carry one) is the user's data, kept as it is.
        const QString lone = QStringLiteral("1") + QChar(0xD83C) + QStringLiteral("0");
        QTest::newRow("lone surrogate") << lone << lone;
        // The surrogate is unit 32767 and just fits, while the "0" after it is cut off. It must
        // not be dropped as half a pair, since no other half follows.
        QTest::newRow("lone surrogate at the limit")
            << QString(32766, QLatin1Char('1')) + QChar(0xD83C) + QStringLiteral("0")
            << QString(32766, QLatin1Char('1')) + QChar(0xD83C);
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
        // The clipboard is set once before this loop, and every way of pasting below has to leave
        // the same text in both edits.
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0"}) {
            auto* edit = Find<QLineEdit>(name);
            QVERIFY(!edit->isReadOnly());
            // The selected old text makes a paste that did nothing visible: even in the row that
            // expects an empty edit, "old" would still be there. It also leaves the whole limit
            // free, as the paste replaces it.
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
            // The request is sent to the edit directly, and the menu is then looked up as the
            // active popup. This works because the edit returns from the event with its menu still
            // open.
            QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(edit, &menuRequest);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            // The action is found by its shortcut, as its caption may be translated. If no action
            // ends in it, nothing is pasted and the comparison below fails on "old".
            const QString pasteShortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* action : menu->actions()) {
                if (action->text().endsWith(pasteShortcut))
                    action->trigger();
            }
            // Closed before going on, or the next edit's lookup of the active popup could find
            // this menu.
            menu->close();
            QCOMPARE(edit->text(), arrived);

            // A drop that takes less than all of the dragged text is a copy,
            // already while it is dragged; one that takes all stays a move,
            // and one that takes nothing is refused.
            edit->clear();
            // "1\t2" arrives whole and stays a move, "100\n200" arrives as "100" and becomes a
            // copy, and "\n100" has an empty first line and is refused. Whole is tested first, as
            // in the rule itself.
            const Qt::DropAction action = arrived == pasted   ? Qt::MoveAction
                                          : arrived.isEmpty() ? Qt::IgnoreAction
                                                              : Qt::CopyAction;
            QCOMPARE(Drop(edit, pasted, Qt::CopyAction | Qt::MoveAction), QList<Qt::DropAction>(3, action));
            QCOMPARE(edit->text(), arrived);
        }
    }

    // Drops of the memo's lines and of texts over the limit, onto each of the
    // three edits, empty or full: what arrives and how the source is answered.
    void aDropTakenInPartIsACopyOrIsRefused_data()
    {
        // The number held is a count of "1" characters put into the target first. The answer is
        // the one action expected on entering, on moving and on the drop alike.
        QTest::addColumn<QString>("target");
        QTest::addColumn<qsizetype>("held");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<Qt::DropActions>("offered");
        QTest::addColumn<Qt::DropAction>("answer");
        QTest::addColumn<QString>("arrived");
        const Qt::DropActions copyOrMove = Qt::CopyAction | Qt::MoveAction;
        const QString overLimit = QString(40000, QLatin1Char('9'));
        const QString memoFirstLine = MemoText.section(QLatin1Char('\n'), 0, 0);
        QTest::newRow("memo's lines onto the count")
            << "Edit_AnzahlVersuche" << qsizetype(0) << MemoText << copyOrMove << Qt::CopyAction << memoFirstLine;
        // A source that offers only a move would delete all its lines after the drop, though just
        // the first had arrived. With no copy to fall back on, the drop has to be refused and the
        // edit stays empty.
        QTest::newRow("memo's lines, no copy offered") << "Edit_AnzahlVersuche" << qsizetype(0) << MemoText
                                                       << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction << "";
        // The counterpart of the row above: the text is one line and arrives whole, so a move
        // loses nothing and is taken.
        QTest::newRow("one line, no copy offered") << "Edit_AnzahlVersuche" << qsizetype(0) << "250"
                                                   << Qt::DropActions(Qt::MoveAction) << Qt::MoveAction << "250";
        QTest::newRow("over the limit onto the result")
            << "Edit_relH0" << qsizetype(0) << overLimit << copyOrMove << Qt::CopyAction << overLimit.left(32767);
        // The same text that a single-line edit takes in part is taken whole here, since the memo
        // keeps line breaks. The proposed move therefore stands.
        QTest::newRow("memo's lines onto the memo")
            << "Memo1" << qsizetype(0) << MemoText << copyOrMove << Qt::MoveAction << MemoText;
        QTest::newRow("over the limit onto the memo")
            << "Memo1" << qsizetype(0) << overLimit << copyOrMove << Qt::CopyAction << overLimit.left(32767);
        QTest::newRow("over the limit onto the memo, no copy offered")
            << "Memo1" << qsizetype(0) << overLimit << Qt::DropActions(Qt::MoveAction) << Qt::IgnoreAction << "";
        // With the edit at its limit nothing of the dragged text can arrive, so the answer is a
        // refusal even where a copy is offered, and the held text stays.
        const QString full(32767, QLatin1Char('1'));
        QTest::newRow("one line onto a full count")
            << "Edit_AnzahlVersuche" << qsizetype(32767) << "250" << copyOrMove << Qt::IgnoreAction << full;
        QTest::newRow("one line onto a full memo")
            << "Memo1" << qsizetype(32767) << "250" << copyOrMove << Qt::IgnoreAction << full;
        // One unit is free and the present needs two. As half of it must not arrive, nothing does,
        // and the drop is refused just as on a full memo.
        QTest::newRow("a present onto a memo one short of full")
            << "Memo1" << qsizetype(32766) << QStringLiteral("\U0001F381") << copyOrMove << Qt::IgnoreAction
            << full.left(32766);
    }

    void aDropTakenInPartIsACopyOrIsRefused()
    {
        QFETCH(QString, target);
        QFETCH(qsizetype, held);
        QFETCH(QString, dragged);
        QFETCH(Qt::DropActions, offered);
        QFETCH(Qt::DropAction, answer);
        QFETCH(QString, arrived);
        QVERIFY(ShowForm());
        auto* control = Find<QWidget>(target.toLatin1().constData());
        const QString before(held, QLatin1Char('1'));
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(before);
            // In a scroll area the viewport is the widget under the mouse, so Qt delivers drags
            // there. Events sent to the memo itself would not take the path of a real drop.
            control = memo->viewport();
        } else {
            qobject_cast<QLineEdit*>(control)->setText(before);
        }
        QCOMPARE(Drop(control, dragged, offered), QList<Qt::DropAction>(3, answer));
        // The target is looked up again because for the memo the variable now points to the
        // viewport, which TextOf cannot read.
        QCOMPARE(TextOf(Find<QWidget>(target.toLatin1().constData())), arrived);
    }

    // Typed text: a character typed or committed by an input method that
    // does not fit whole is left out, and one that fits arrives whole.
    void editsCutTypedTextBetweenCharacters_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("inputMethod");
        QTest::addColumn<qsizetype>("held");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("arrived");
        const QString present = QStringLiteral("\U0001F381");
        // 32765 characters, two below the limit. The rows build the texts of nearby lengths from
        // it by adding or cutting.
        const QString ones = QString(32765, QLatin1Char('1'));
        for (const char* target : {"Edit_AnzahlVersuche", "Edit_relH0", "Memo1"}) {
            for (const bool inputMethod : {false, true}) {
                const QByteArray how = QByteArray(target) + (inputMethod ? ", input method" : ", key");
                // 32766 + 2 would be 32768, one over the limit, so the text stays as it was.
                QTest::newRow(how + ", present at 32766")
                    << target << inputMethod << qsizetype(32766) << present << ones + QLatin1Char('1');
                // 32765 + 2 is exactly 32767: the last character that fits is taken whole.
                QTest::newRow(how + ", present at 32765")
                    << target << inputMethod << qsizetype(32765) << present << ones + present;
                // Both arrive in one event and would make 32768. The first fits, giving 32766, and
                // the second is left out, so the text is cut between them and not refused
                // altogether.
                QTest::newRow(how + ", two presents at 32764")
                    << target << inputMethod << qsizetype(32764) << present + present << ones.left(32764) + present;
            }
        }
        // A line break that an input method commits stays: the edit takes typed text as it is.
        QTest::newRow("line break through an input method")
            << "Edit_AnzahlVersuche" << true << qsizetype(1) << QStringLiteral("0\n2") << QStringLiteral("10\n2");
    }

    void editsCutTypedTextBetweenCharacters()
    {
        QFETCH(QString, target);
        QFETCH(bool, inputMethod);
        QFETCH(qsizetype, held);
        QFETCH(QString, typed);
        QFETCH(QString, arrived);
        QVERIFY(ShowForm());
        auto* control = Find<QWidget>(target.toLatin1().constData());
        // The focus comes before the text is set, because entering an edit by Tab selects its
        // content, and a selection would be replaced by the typed text instead of added to.
        control->setFocus(Qt::TabFocusReason);
        const QString before(held, QLatin1Char('1'));
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            memo->setPlainText(before);
            // setPlainText leaves the cursor at the start, so it is moved to where a user would go
            // on typing.
            memo->moveCursor(QTextCursor::End);
        } else {
            qobject_cast<QLineEdit*>(control)->setText(before);
            // False moves the cursor without selecting, so the held text still counts fully
            // against the limit.
            qobject_cast<QLineEdit*>(control)->end(false);
        }
        if (inputMethod) {
            // An input method hands over its finished text in one event without any key, which
            // takes a different path through the edit than the key event below.
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(control, &commit);
        } else {
            // The text travels in the event itself and the key code is unknown, so what arrives
            // has to depend on the text. It also allows two characters in a single key event.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
            QApplication::sendEvent(control, &key);
        }
        QCOMPARE(TextOf(control), arrived);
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
        // The selected text makes room for the paste, so the whole limit counts: 16383 presents of
        // two units, with the last unit left unused.
        QCOMPARE(memo->toPlainText(), presents.left(32766));

        // Cut at 32767 it keeps the 100 ones and 32667 line breaks, so each line break counts as
        // one character.
        const QString full = QString(100, QLatin1Char('1')) + QString(40000, QLatin1Char('\n'));
        QGuiApplication::clipboard()->setText(full);
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), full.left(32767));
        // After the paste the cursor stands behind the text with nothing selected. At the limit
        // neither a letter nor a line break may get in, and the two keys reach the memo in
        // different ways.
        QTest::keyClicks(memo, QStringLiteral("x"));
        QTest::keyClick(memo, Qt::Key_Return);
        QCOMPARE(memo->toPlainText(), full.left(32767));

        // A CR LF is stored, and counted, as one line break.
        QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n").repeated(20000));
        memo->selectAll();
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        // Each "1\r\n" is stored as two characters, so 16383 of them fill 32766 and one more "1"
        // reaches the limit. Counted as three, the paste would have stopped at about two thirds of
        // this.
        QCOMPARE(memo->toPlainText(), QStringLiteral("1\n").repeated(16383) + QLatin1Char('1'));

        // A selection makes room for what replaces it.
        memo->moveCursor(QTextCursor::Start);
        // The memo is still full from the paste before. One selected character leaves just enough
        // room for the one typed over it, so the size stays 32767 and the text begins with "x".
        memo->moveCursor(QTextCursor::Right, QTextCursor::KeepAnchor);
        QTest::keyClicks(memo, QStringLiteral("x"));
        QCOMPARE(memo->toPlainText().size(), 32767);
        QVERIFY(memo->toPlainText().startsWith(QLatin1Char('x')));
    }

    void accessibilityWritesWholeCharactersUpToTheLimit_data()
    {
        // Start and end are used by the insertion, replacement and deletion alone, an insertion
        // taking just the start. Rows that write the whole contents or the value pass 0 for both.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<TAccessibleWrite>("write");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("after");
        const QString presents = QStringLiteral("\U0001F381").repeated(20000);
        const QString accented = QStringLiteral("e\u0301").repeated(20000);
        const QString almostFull(32766, QLatin1Char('1'));
        const QString full(32767, QLatin1Char('1'));
        const QString present = QStringLiteral("\U0001F381");
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0", "Memo1"}) {
            // Starts a row with its control's name already filled in, so the rows below begin with
            // the text before the write. The control is part of the row name too, which keeps the
            // names unique across the loop.
            const auto row = [name](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", name, what) << name;
            };
            row("contents of pairs") << QString() << TAccessibleWrite::Contents << 0 << 0 << presents
                                     << presents.left(32766);
            row("value of pairs") << QStringLiteral("old") << TAccessibleWrite::Value << 0 << 0 << presents
                                  << presents.left(32766);
            row("marks at the limit") << QString() << TAccessibleWrite::Insert << 0 << 0 << accented
                                      << accented.left(32766);
            // One unit is free and the present needs two, so the insertion leaves the text
            // unchanged.
            row("pair one short of the limit")
                << almostFull << TAccessibleWrite::Insert << 32766 << 32766 << present << almostFull;
            // The two units replaced count as free: 32767 - 2 + 2 is again the limit, although the
            // edit was full before.
            row("replacing makes room") << full << TAccessibleWrite::Replace << 0 << 2 << present
                                        << present + full.mid(2);
            // Offset 1 lies between the two halves of the first present. The insertion moves back
            // to offset 0, so neither present is broken.
            row("insertion inside a pair moves before it")
                << present + present << TAccessibleWrite::Insert << 1 << 1 << QStringLiteral("1")
                << QStringLiteral("1") + present + present;
            // The present covers the offsets 1 to 3 and the range asks for 2 to 3. It is widened
            // to the whole character, which leaves "12" and no stray half.
            row("deletion of half a pair takes all of it")
                << QStringLiteral("1") + present + QStringLiteral("2") << TAccessibleWrite::Delete << 2 << 3
                << QString() << QStringLiteral("12");
            row("a lone surrogate from outside stays") << QString() << TAccessibleWrite::Value << 0 << 0
                                                       << QStringLiteral("1\xd800") << QStringLiteral("1\xd800");
        }
        // The 100 ones and 32667 of the line breaks make exactly 32767. The row is for the memo
        // alone, as a single line would end at the first break.
        QTest::addRow("Memo1: contents longer than the limit")
            << "Memo1" << QString() << TAccessibleWrite::Contents << 0 << 0
            << QString(100, QLatin1Char('1')) + QString(40000, QLatin1Char('\n'))
            << QString(100, QLatin1Char('1')) + QString(32667, QLatin1Char('\n'));
        // A single-line edit keeps the first line of whatever is written into
        // it; the accessibility bus pastes by inserting the clipboard's text.
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0"}) {
            const auto row = [name](const char* what) -> QTestData& {
                return QTest::addRow("%s: %s", name, what) << name;
            };
            row("insert of two lines") << QString() << TAccessibleWrite::Insert << 0 << 0 << QStringLiteral("250\n999")
                                       << QStringLiteral("250");
            // The written text is cut to "2" first and then put between "1" and "7". The first
            // line is taken of what is written, not of the text that results.
            row("insert of CR LF") << QStringLiteral("17") << TAccessibleWrite::Insert << 1 << 1
                                   << QStringLiteral("2\r\n999") << QStringLiteral("127");
            row("contents of two lines") << QStringLiteral("old") << TAccessibleWrite::Contents << 0 << 0
                                         << QStringLiteral("250\u2028999") << QStringLiteral("250");
            row("value of two lines") << QStringLiteral("old") << TAccessibleWrite::Value << 0 << 0
                                      << QStringLiteral("250\u2029999") << QStringLiteral("250");
            // The range 1 to 4 covers "234", which gives way to "x", the part before the next-line
            // character. The "1" and the "5" around it stay.
            row("replacing with two lines") << QStringLiteral("12345") << TAccessibleWrite::Replace << 1 << 4
                                            << QStringLiteral("x\u0085y") << QStringLiteral("1x5");
            row("insert after a form feed") << QString() << TAccessibleWrite::Insert << 0 << 0
                                            << QStringLiteral("250\f999") << QStringLiteral("250");
            row("contents after a vertical tab") << QStringLiteral("old") << TAccessibleWrite::Contents << 0 << 0
                                                 << QStringLiteral("250\v999") << QStringLiteral("250");
        }
        // The memo stores a CR LF as one line break and counts it once.
        const QString crLfLines = QStringLiteral("1\r\n").repeated(20000);
        // 16383 lines of two stored characters and one more "1" make 32767.
        const QString storedLines = QStringLiteral("1\n").repeated(16383) + QLatin1Char('1');
        QTest::addRow("Memo1: contents of CR LF lines")
            << "Memo1" << QString() << TAccessibleWrite::Contents << 0 << 0 << crLfLines << storedLines;
        QTest::addRow("Memo1: insert of CR LF lines")
            << "Memo1" << QString() << TAccessibleWrite::Insert << 0 << 0 << crLfLines << storedLines;
        QTest::addRow("Memo1: two lines stay") << "Memo1" << QString() << TAccessibleWrite::Insert << 0 << 0
                                               << QStringLiteral("250\n999") << QStringLiteral("250\n999");
        QTest::addRow("Memo1: a form feed and a vertical tab stay")
            << "Memo1" << QString() << TAccessibleWrite::Insert << 0 << 0 << QStringLiteral("250\f999\v1")
            << QStringLiteral("250\f999\v1");
    }

    // setTextContents and the value's setText (how a screen reader, and on
    // Windows any client, sets an edit's text), insertText, replaceText and
    // deleteText through the accessibility interface.
    void accessibilityWritesWholeCharactersUpToTheLimit()
    {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(TAccessibleWrite, write);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, written);
        QFETCH(QString, after);
        QVERIFY(ShowForm());
        auto* control = Find<QWidget>(qPrintable(name));
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(before);
        else
            qobject_cast<QPlainTextEdit*>(control)->setPlainText(before);
        // Qt keeps the interface in a cache of its own and owns it, so it is not deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable);
        // Each kind of write goes through a call of its own, and an edit that guarded just one of
        // them would let too long or broken text in through the others.
        switch (write) {
        case TAccessibleWrite::Contents:
            // What the accessibility bus's setTextContents asks of the toolkit.
            editable->replaceText(0, accessible->textInterface()->characterCount(), written);
            break;
        case TAccessibleWrite::Value: accessible->setText(QAccessible::Value, written); break;
        case TAccessibleWrite::Insert: editable->insertText(start, written); break;
        case TAccessibleWrite::Replace: editable->replaceText(start, end, written); break;
        case TAccessibleWrite::Delete: editable->deleteText(start, end); break;
        }
        // Read once from the control and once through the accessibility interface, so a screen
        // reader is told the same text that the edit shows.
        QCOMPARE(TextOf(control), after);
        QCOMPARE(accessible->text(QAccessible::Value), after);
    }

    // What a screen reader reads besides the text: where a character is and
    // which character lies at a point, and the memo's lines as they show.
    void editsTellWhereTheirCharactersAreAndTheMemoItsLines()
    {
        QVERIFY(ShowForm());
        // Five characters in both edits, so that the offsets 0, 2 and 4 below exist there as well
        // as in the memo.
        Find<QLineEdit>("Edit_AnzahlVersuche")->setText(QStringLiteral("12345"));
        Find<QLineEdit>("Edit_relH0")->setText(QStringLiteral("0,632"));
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0", "Memo1"}) {
            QWidget* control = Find<QWidget>(name);
            QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(control)->textInterface();
            for (const int offset : {0, 2, 4}) {
                const QRect character = text->characterRect(offset);
                // Character rectangles are in screen coordinates, so the control's own rectangle
                // is moved to its place on the screen before the two are compared.
                QVERIFY2(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()).contains(character), name);
                // A quarter of the way into the character belongs to its offset whether the lookup
                // takes the character under the point or the nearest gap between two. In the right
                // half the latter would give the next offset.
                const QPoint inside(character.left() + character.width() / 4, character.center().y());
                QCOMPARE(text->offsetAtPoint(inside), offset);
            }
        }

        QAccessibleTextInterface* memo = QAccessible::queryAccessibleInterface(Find<QWidget>("Memo1"))->textInterface();
        // One past the line break, because a line is reported together with the break that ends
        // it.
        const int firstLineEnd = int(MemoText.indexOf(QLatin1Char('\n'))) + 1;
        // The second line is empty and consists of its line break alone, so the third begins one
        // character later.
        const int thirdLine = firstLineEnd + 1;
        // Neither value is a possible offset, so a call that leaves them unset fails the
        // comparison.
        int start = -1;
        int end = -1;
        QCOMPARE(memo->textAtOffset(3, QAccessible::LineBoundary, &start, &end), MemoText.left(firstLineEnd));
        QCOMPARE(std::pair(start, end), std::pair(0, firstLineEnd));
        QCOMPARE(memo->textAfterOffset(3, QAccessible::LineBoundary, &start, &end), QStringLiteral("\n"));
        QCOMPARE(std::pair(start, end), std::pair(firstLineEnd, thirdLine));
        // Asked from inside the third line, the line before is the empty second one. It has to be
        // the same range that the call above found as the line after the first.
        QCOMPARE(memo->textBeforeOffset(thirdLine + 2, QAccessible::LineBoundary, &start, &end), QStringLiteral("\n"));
        QCOMPARE(std::pair(start, end), std::pair(firstLineEnd, thirdLine));
        QCOMPARE(memo->textAtOffset(3, QAccessible::WordBoundary, &start, &end), QStringLiteral("Dies"));
    }

    void startsInTheTrialCountWithItsTextSelected()
    {
        QVERIFY(ShowForm());
        auto* count = Find<QLineEdit>("Edit_AnzahlVersuche");
        QCOMPARE(Focused(), count);
        QCOMPARE(count->selectedText(), QStringLiteral("100"));
        // Typed over the selection, the digits replace "100". Had the text been focused without
        // being selected, they would have been added to it.
        QTest::keyClicks(count, "250");
        QCOMPARE(count->text(), QStringLiteral("250"));
    }

    void tabCyclesThroughTheTabOrder()
    {
        QVERIFY(ShowForm());
        // The edits, buttons and memo in the order Tab is to visit them. The two labels are left
        // out, since they take no focus.
        const QList<QWidget*> order{Find<QWidget>("Edit_AnzahlVersuche"), Find<QWidget>("Start_Button"),
                                    Find<QWidget>("Edit_relH0"), Find<QWidget>("Button_Beenden"),
                                    Find<QWidget>("Memo1")};
        // The focus begins on the first control, so step 1 has to reach the second. Step 5 wraps
        // round, 5 % 5 = 0, and ends on the first again.
        for (int step = 1; step <= order.size(); ++step) {
            QTest::keyClick(Focused(), Qt::Key_Tab);
            QCOMPARE(Focused(), order[step % order.size()]);
        }
        // Starts from the first control, where the loop above ended. The first step back therefore
        // has to wrap to the memo, and the last arrives at the first control once more.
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
        // A click places the cursor where the user pointed, and selecting everything would undo
        // that.
        QVERIFY(!result->hasSelectedText());

        // The edit still has the focus from the click, and setting it again would change nothing.
        // Moving it away first makes the next line a real entry.
        Find<QWidget>("Button_Beenden")->setFocus(Qt::OtherFocusReason);
        result->setFocus(Qt::OtherFocusReason);
        QCOMPARE(result->selectedText(), QStringLiteral("0,63"));

        // Leaves the edit and returns by the keyboard, so the selection is checked for Tab as well
        // as for a focus set by the program.
        QTest::keyClick(result, Qt::Key_Tab);
        QTest::keyClick(Focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Focused(), result);
        QCOMPARE(result->selectedText(), QStringLiteral("0,63"));
    }

    void enterClicksOnlyTheFocusedButtonWithoutModifiers_data()
    {
        // The click count is what the focused button is to emit for one press of the key.
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        // The keypad's Enter carries a modifier of its own, which has to be let through, while
        // Shift, Ctrl and Alt stop the click.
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
        // Both spies are connected before the first key, so no click can be missed.
        QSignalSpy startClicks(start, &QPushButton::clicked);
        QSignalSpy quitClicks(Find<QPushButton>("Button_Beenden"), &QPushButton::clicked);

        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(start, Qt::Key(key), modifiers);
        QCOMPARE(startClicks.count(), clicks);

        // In an edit, no key clicks a button: there is no default or cancel button.
        QTest::keyClick(Find<QLineEdit>("Edit_AnzahlVersuche"), Qt::Key(key), modifiers);
        // Still the count from before: the key pressed in the edit must add none to it.
        QCOMPARE(startClicks.count(), clicks);
        QCOMPARE(quitClicks.count(), 0);
        // The Escape row relies on this as well: the key neither clicks the quit button nor closes
        // the window.
        QVERIFY(Form->isVisible());
    }

    void arrowsOnButtonsFollowTheTabOrder_data()
    {
        // The tab order behind the rows is count, start, result, quit and memo. Right and Down go
        // one on, Left and Up one back, wherever the controls lie on the screen.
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
        // In the two text controls the arrows move the cursor, so the focus has to stay where it
        // is.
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
        // The pattern demands a zero, the locale's separator and one to three digits, with nothing
        // before or after them.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << R"(^0,\d{1,3}$)";
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << R"(^0\.\d{1,3}$)";
        // The Arabic separator, with ASCII digits.
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("^0\u066B[0-9]{1,3}$");
    }

    void startShowsTheFrequencyWithTheLocalesSeparator()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, pattern);
        QVERIFY(ShowForm(locale));
        // Typed over the selected "100" that the form starts with, so the run has 1000 trials.
        QTest::keyClicks(Find<QLineEdit>("Edit_AnzahlVersuche"), "1000");
        auto* start = Find<QPushButton>("Start_Button");
        QTest::mouseClick(start, Qt::LeftButton);

        const QString result = Find<QLineEdit>("Edit_relH0")->text();
        QVERIFY2(QRegularExpression(pattern).match(result).hasMatch(), qPrintable(result));
        // The run is seeded from the clock: a bound of ten standard deviations never fails by chance.
        const double frequency =
            QString(result).replace(QRegularExpression(QStringLiteral("[,\u066B]")), QStringLiteral(".")).toDouble();
        // Among 20 persons the chance that somebody draws their own present is close to 1 - 1/e,
        // about 0.632. For 1000 trials the standard error is about 0.015, so the result may lie
        // some 0.15 to either side.
        const double chance = ChanceOfAnOwnPresent(PersonCount);
        QVERIFY2(qAbs(frequency - chance) < 10 * StandardErrorOfRate(chance, 1000), qPrintable(result));
    }

    void decimalSeparatorOfLocales_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("separator");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << QStringLiteral(",");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom) << QStringLiteral(".");
        QTest::newRow("C") << QLocale::c() << QStringLiteral(".");
        // The Arabic decimal separator, U+066B, of Egypt, Afghanistan and Iran.
        QTest::newRow("Arabic") << QLocale(QLocale::Arabic, QLocale::Egypt) << QStringLiteral("\u066B");
        QTest::newRow("Pashto") << QLocale(QLocale::Pashto, QLocale::Afghanistan) << QStringLiteral("\u066B");
        QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << QStringLiteral("\u066B");
    }

    void decimalSeparatorOfLocales()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, separator);
        // The separator comes as a std::string and is read as UTF-8, in which U+066B takes two
        // bytes.
        QCOMPARE(QString::fromStdString(DecimalSeparatorOf(locale)), separator);
    }

    void scrollBarsAppearWhenTheClientIsSmallerThanTheControls()
    {
        QVERIFY(ShowForm());
        auto* area = Find<QScrollArea>("ClientArea");

        // The area has no frame: its viewport is the whole client of the window.
        Form->resize(833, 466);
        // 833 is the right edge of the quit button, 728 + 105, and 466 the lower edge of the
        // result edit, 440 + 26. At this size the controls just fit, so a scroll bar would be
        // wrong.
        QTRY_COMPARE(area->viewport()->size(), QSize(833, 466));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());

        // The window has no minimum size.
        Form->resize(1, 1);
        // A minimum size, such as one derived from the controls, would stop the window from
        // getting this small.
        QTRY_COMPARE(Form->size(), QSize(1, 1));

        Form->resize(600, 300);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
        // The range is what lies outside the view: the extent of the controls less the viewport,
        // which is itself smaller than the window by the scroll bars now shown.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 833 - area->viewport()->width());
        QCOMPARE(area->verticalScrollBar()->maximum(), 466 - area->viewport()->height());
        // The controls keep their client coordinates.
        QCOMPARE(Find<QWidget>("Button_Beenden")->geometry(), QRect(728, 344, 105, 65));

        // Tabbing to a control out of sight scrolls it into view.
        auto* quit = Find<QWidget>("Button_Beenden");
        Find<QWidget>("Edit_relH0")->setFocus(Qt::TabFocusReason);
        // The quit button follows the result edit in the tab order and begins at 728, well outside
        // a window 600 px wide.
        QTest::keyClick(Focused(), Qt::Key_Tab);
        QCOMPARE(Focused(), quit);
        QVERIFY(area->horizontalScrollBar()->value() > 0);
        // The button's geometry is relative to the client, whose position in the viewport becomes
        // negative as it is scrolled. Adding the two gives the button's place in the viewport,
        // where it has to be visible as a whole.
        QVERIFY(area->viewport()->rect().contains(quit->geometry().translated(Find<QWidget>("Client")->pos())));
    }

    void scrolledClientShowsTheFocusAfterEveryFocusChangeAndNewSize()
    {
        QVERIFY(ShowForm());
        auto* area = Find<QScrollArea>("ClientArea");
        // True if the whole control lies in the visible part. It holds for children of the client,
        // as it adds the client's scrolled position to their own.
        const auto inView = [area, client = Find<QWidget>("Client")](const QWidget* control) {
            return area->viewport()->rect().contains(control->geometry().translated(client->pos()));
        };
        // Too small for the controls, as at a high density: the count, which
        // has the focus, would lie below and right of the part in view.
        auto* count = Find<QWidget>("Edit_AnzahlVersuche");
        Form->resize(300, 200);
        QCOMPARE(Focused(), count);
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        // The count begins at (416, 304), outside a window of 300 by 200, so shrinking the window
        // has to scroll to it even though the focus did not change.
        QTRY_VERIFY(inView(count));

        // The focus given to a control other than by Tab, as after an error box.
        auto* quit = Find<QWidget>("Button_Beenden");
        quit->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(inView(quit));
        // Shows that the view has really moved. From the count's left edge at 416 to the button's
        // right edge at 833 are 417 px, more than the window's 300, so both cannot be in view
        // together.
        QVERIFY(!inView(count));

        // A click on a control partly in view.
        auto* start = Find<QWidget>("Start_Button");
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(start->width() - 5, start->height() / 2));
        QCOMPARE(Focused(), start);
        QTRY_VERIFY(inView(start));
    }

    // The edits by their labels; the memo, which has none, by what it is.
    void editsAndTheMemoHaveAccessibleNames()
    {
        QVERIFY(ShowForm());
        const auto nameOf = [this](const char* edit) {
            return QAccessible::queryAccessibleInterface(Find<QWidget>(edit))->text(QAccessible::Name);
        };
        // The label's caption is taken as it stands, including the trailing space in the next one.
        QCOMPARE(nameOf("Edit_AnzahlVersuche"), QStringLiteral("Anzahl der Versuche(max.999000000):"));
        QCOMPARE(nameOf("Edit_relH0"), QStringLiteral("Rel.Häufigkeit h = "));
        QCOMPARE(nameOf("Memo1"), QStringLiteral("Beschreibung der Simulation"));
        // The memo's name is meant for assistive technology and must not appear as a tooltip to
        // those who can see the window.
        QCOMPARE(Find<QWidget>("Memo1")->toolTip(), QString());
    }

    // Behind an error box the window is disabled: its edits tell assistive
    // technology that they take no input, rather than seem to take it.
    void editsOfADisabledWindowAreNotEditable()
    {
        QVERIFY(ShowForm());
        // Disabled first and then enabled again, so the test also notices a state that was
        // switched off and not restored.
        for (const bool enabled : {false, true}) {
            Form->setEnabled(enabled);
            for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0", "Memo1"}) {
                // Asked for anew in each round, since the state is a snapshot and would not follow
                // the window. The controls are disabled through the form and not one by one.
                const QAccessible::State state = QAccessible::queryAccessibleInterface(Find<QWidget>(name))->state();
                QVERIFY2(bool(state.editable) == enabled, name);
                QVERIFY2(bool(state.disabled) == !enabled, name);
            }
        }
    }

    void beendenEndsTheEventLoopWithStatusZeroWithoutACloseRequest()
    {
        QVERIFY(ShowForm());
        // Declared in the test and so destroyed at its end, before cleanup destroys the form. Qt
        // then removes the filter by itself.
        TCloseCounter closeCounter;
        Form->installEventFilter(&closeCounter);
        QEventLoop loop;
        // Runs once the loop below has started. Clicked before that, the button would ask for an
        // end when there was no loop yet to leave, and the request would be lost.
        QTimer::singleShot(0, this, [this] { QTest::mouseClick(Find<QPushButton>("Button_Beenden"), Qt::LeftButton); });
        // Ends the loop with another status only if the click did not.
        QTimer::singleShot(10000, &loop, [&loop] { loop.exit(1); });
        // Quitting the application ends all event loops of its thread, so this local loop returns
        // the status the button gave. The timer above would return 1 instead, which tells a button
        // without effect from a clean end.
        QCOMPARE(loop.exec(), 0);
        // The button has to quit directly: a close event on the form would mean that it went
        // through closing the window.
        QCOMPARE(closeCounter.Closes, 0);
    }
};

// Stands after the class it runs. The include below it brings in the class's meta-object code,
// which Qt needs to find the test functions and which can be compiled only once the class is
// defined.
GUI_TEST_MAIN(Form1Test, QApplication)

#include "form1_test.moc"
