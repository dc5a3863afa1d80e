#include <functional>

#include <QAccessible>
#include <QClipboard>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextLayout>
#include <QTimer>

#include "app/application.h"
#include "app/error_box.h"
#include "testing/gui_test.h"
#include "testing/message_box_watch.h"
#include "window/form1.h"

namespace {

// The box puts this character into long words as a place to wrap. One typed by the user appears as
// <U+200B>, so removing it from a shown text loses nothing of the user's.
constexpr QChar ZeroWidthSpace = u'\u200b';

// How the box shows a rejection of a text that it shows as `shownQuote`: the
// quote is a bidi isolate after a left-to-right mark.
QString Boxed(const QString& shownQuote)
{
    // The mark and the isolate keep right-to-left letters in the quote from reordering the German
    // sentence around it.
    return QStringLiteral("\u200e'\u2068%1\u2069' ist kein gültiger Integerwert.").arg(shownQuote);
}

// How the box shows a rejected text too long to show whole.
QString ShortenedRejection(const QString& text)
{
    // The quote keeps 127 + 1 + 96 = 224 characters; with its opening mark and the 31 characters
    // from the closing mark on, the message comes to 256 before the full stop. The lengths count
    // UTF-16 units, so this fits only texts whose characters take one unit each.
    return Boxed(text.left(127) + QStringLiteral("…") + text.right(96));
}

// What a box shows on the screen, read while it is open.
struct TBoxOnScreen {
    QString Caption;
    QString Text;  // without the zero-width spaces where it may wrap
    bool LineBreaks = false;
    Qt::TextFormat Format = Qt::AutoText;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    qsizetype Buttons = 0;
    Qt::WindowModality Modality = Qt::NonModal;
    QRect Frame;
    QRect OkButton;
    bool TextFits = false;
    QString TextName;  // what assistive technology reads for the text
    QString IconName;
    QString Copied;            // what Ctrl+C puts on the clipboard
    QStringList PictureFonts;  // the fonts that draw its control pictures (␉)
};

// The fonts that draw the Control Pictures in `label`'s text.
QStringList PictureFonts(const QLabel& label)
{
    QStringList fonts;
    for (const QChar c : label.text()) {
        if (c.unicode() < 0x2400 || c.unicode() > 0x2424)
            continue;
        QTextLayout layout(QString(c), label.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            fonts << run.rawFont().familyName();
    }
    fonts.removeDuplicates();
    return fonts;
}

TBoxOnScreen Read(QMessageBox& box)
{
    // Wine hands texts to the system's clipboard on a thread of its own: a
    // mark first, so that the box's copy is told from what was there before.
    QClipboard& clipboard = *QGuiApplication::clipboard();
    const QString mark = QStringLiteral("-");
    clipboard.setText(mark);
    QTest::qWaitFor([&clipboard, &mark] { return clipboard.text() == mark; }, 5000);
    // On its button, which has the focus and leaves the key to the box.
    QTest::keyClick(box.button(QMessageBox::Ok), Qt::Key_C, Qt::ControlModifier);
    QTest::qWaitFor([&clipboard, &mark] { return clipboard.text() != mark; }, 5000);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    const QString text = box.text();
    return {
        box.windowTitle(),
        QString(text).remove(ZeroWidthSpace),
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')),
        label->textFormat(),
        box.icon(),
        box.buttons().size(),
        box.windowModality(),
        box.frameGeometry(),
        QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()),
        label->heightForWidth(label->width()) <= label->height() && label->minimumSizeHint().width() <= label->width(),
        QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name),
        icon ? QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name) : QString(),
        clipboard.text(),
        PictureFonts(*label)};
}

}  // namespace

class ApplicationTest : public QObject, private TFormFixture {
    Q_OBJECT

    void RunWithCount(const QString& count)
    {
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        // A line edit that gets the focus by Tab selects its whole text, so the typed count
        // replaces the old one. Without that, "12a" typed after "1000" would be appended to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, count);
        QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
    }

private slots:
    // The box takes this name as its title, which the tests expect in front of the message.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("geschenk-simulation")); }

    void init() { QVERIFY(ShowForm()); }

    void cleanup()
    {
        // Takes away what a test that stopped early left recorded, so that the next one does not
        // find it.
        TErrorBox::TakeAnswered();
        Form.reset();
    }

    void errorsAreReportedOnceAndTheWindowStaysUsable_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("rejected text") << "12a" << Boxed(QStringLiteral("12a"));
        QTest::newRow("zero") << "0"
                              << "Ungültige Gleitkommaoperation.";
    }

    void errorsAreReportedOnceAndTheWindowStaysUsable()
    {
        QFETCH(QString, count);
        QFETCH(QString, message);
        // A valid run first puts a frequency in the result field; otherwise an error that wrongly
        // cleared the field would go unnoticed.
        RunWithCount(QStringLiteral("1000"));
        auto* result = Find<QLineEdit>("Edit_relH0");
        const QString previousResult = result->text();

        // Has to come before the click that raises the error, because the click does not return
        // while a box waits for its answer.
        TErrorBox::AnswerWithOk();
        RunWithCount(count);

        // Comparing with a list of one entry also checks that the error was not reported twice.
        QCOMPARE(TErrorBox::TakeAnswered(), QStringList{QStringLiteral("geschenk-simulation|") + message});
        QCOMPARE(result->text(), previousResult);
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Start_Button"));

        // Emptied so that the "0," checked below must come from the new run and not from the old
        // result.
        result->clear();
        RunWithCount(QStringLiteral("1000"));
        QVERIFY2(result->text().startsWith(QStringLiteral("0,")), qPrintable(result->text()));
    }

    void hostileTextsShowAsPlainTextInABoxThatFitsTheScreen_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, const QString& count, const QString& shownQuote) {
            QTest::newRow(name) << count << false << Boxed(shownQuote);
        };
        const auto shortened = [](const char* name, const QString& count) {
            QTest::newRow(name) << count << false << ShortenedRejection(count);
        };
        const auto same = [&row](const char* name, const QString& count) { row(name, count, count); };
        same("markup", QStringLiteral("<b>fett</b>"));
        same("entities", QStringLiteral("&lt;&amp;&#x41;&nbsp;"));
        same("image", QStringLiteral("<img src=\"/nonexistent.png\">a&lt;b"));
        same("link", QStringLiteral("<a href=\"https://example.org/\">hier</a>"));
        same("longest unshortened", QString(256 - 32, QLatin1Char('W')));

        QString paragraph;
        while (paragraph.size() < 6000)
            paragraph += QStringLiteral("Zwanzig Personen machen sich gegenseitig ein Geschenk. ");
        paragraph.truncate(6000);
        shortened("6000-character paragraph", paragraph);
        shortened("32767-character line", QString(32767, QLatin1Char('9')));
        shortened("multi-byte characters", QString(20000, QChar(0x6F22)));

        // Line breaks and other control characters show as their pictures.
        row("5000 line feeds", QString(5000, QLatin1Char('\n')),
            QString(127, QChar(0x240A)) + QStringLiteral("…") + QString(96, QChar(0x240A)));
        row("3000 lines of 1", QStringLiteral("1\n").repeated(3000),
            QStringLiteral("1\u240a").repeated(63) + QStringLiteral("1…") + QStringLiteral("1\u240a").repeated(48));
        row("300 line separators", QString(300, QChar(0x2028)),
            QString(127, QChar(0x2424)) + QStringLiteral("…") + QString(96, QChar(0x2424)));
        row("CR LF", QStringLiteral("1\r\n2"), QStringLiteral("1\u240d\u240a2"));
        row("tab", QStringLiteral("1\t2"), QStringLiteral("1\u24092"));
        row("DEL and next line", QStringLiteral("1\u007f\u00852"), QStringLiteral("1\u2421\u24242"));

        // Directional formatting shows as codes; right-to-left letters stay in the quote.
        row("right-to-left override first", QStringLiteral("\u202e123abc"), QStringLiteral("<U+202E>123abc"));
        row("right-to-left override inside", QStringLiteral("12\u202e34"), QStringLiteral("12<U+202E>34"));
        row("isolate closed early", QStringLiteral("\u2069\u202e12"), QStringLiteral("<U+2069><U+202E>12"));
        same("Hebrew letters", QStringLiteral("\u05e9\u05dc\u05d5\u05dd"));

        // Characters that draw nothing show as codes: numbers copied from web pages.
        row("byte order mark", QStringLiteral("1\ufeff00"), QStringLiteral("1<U+FEFF>00"));
        row("soft hyphen and zero-width space", QStringLiteral("1\u00ad0\u200b0"),
            QStringLiteral("1<U+00AD>0<U+200B>0"));
        row("tag letter and C1 control", QStringLiteral("1\U000e0041\u00852\u0090"),
            QStringLiteral("1<U+E0041>\u24242<U+0090>"));
        row("half a present", QStringLiteral("12") + QChar(0xD83C), QStringLiteral("12<U+D83C>"));
        // Emoji sequences and joined letters draw as typed, on Qt's own clusters; a joiner between digits does not.
        same("family", QStringLiteral("\U0001F468\u200d\U0001F469\u200d\U0001F467"));
        same("red heart and keycap", QStringLiteral("\u2764\ufe0f1\ufe0f\u20e3"));
        same("flag of Scotland",
             QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F"));
        same("Persian word", QStringLiteral("می\u200cخواهم"));
        row("joiner between digits", QStringLiteral("1\u200d00"), QStringLiteral("1<U+200D>00"));
        // Spaces other than the blank, which a count may start with, show as codes.
        row("no-break space", QStringLiteral("\u00a0250"), QStringLiteral("<U+00A0>250"));
        row("ideographic and narrow spaces", QStringLiteral("2\u30005\u202f0"), QStringLiteral("2<U+3000>5<U+202F>0"));

        // Cuts between characters.
        const QString present = QStringLiteral("\U0001F381");
        QTest::newRow("20000 presents pasted")
            << present.repeated(20000) << true
            << Boxed(present.repeated(127) + QStringLiteral("…") + present.repeated(96));
        const QString accented = QStringLiteral("e\u0301");
        row("3000 combining accents", accented.repeated(3000),
            accented.repeated(63) + QStringLiteral("…") + accented.repeated(48));
        // One cluster too large for the budget shows its start.
        row("a letter and 480 combining accents", QStringLiteral("a") + QString(480, QChar(0x0301)),
            QStringLiteral("a") + QString(126, QChar(0x0301)) + QStringLiteral("…"));
    }

    // The real box: what it shows, and where the focus goes after it.
    void hostileTextsShowAsPlainTextInABoxThatFitsTheScreen()
    {
        QFETCH(QString, count);
        QFETCH(bool, pasted);
        QFETCH(QString, message);
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        if (pasted) {
            QGuiApplication::clipboard()->setText(count);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            // The one pasted row's 20,000 presents: as many as fit whole.
            QCOMPARE(edit->text(), QStringLiteral("\U0001F381").repeated(16383));
        } else {
            edit->setText(count);
            QCOMPARE(edit->text(), count);
        }

        QList<TBoxOnScreen> shown;
        {
            const TMessageBoxWatch watch([&shown](QMessageBox& box) {
                shown.append(Read(box));
                box.button(QMessageBox::Ok)->click();
            });
            QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
        }

        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].Caption, QStringLiteral("geschenk-simulation"));
        QCOMPARE(shown[0].Text, message);
        const QString read = QString(message).remove(QRegularExpression(QStringLiteral("[\u200e\u2068\u2069]")));
        QCOMPARE(shown[0].TextName, read);
        // Copied as QMessageBox copies a box on Windows, with the text as read.
        const QString rule = QStringLiteral("---------------------------\n");
        QCOMPARE(shown[0].Copied,
                 rule + shown[0].Caption + u'\n' + rule + read + u'\n' + rule + QStringLiteral("OK   \n") + rule);
        QCOMPARE(shown[0].IconName, QStringLiteral("Fehlersymbol"));
        // The program's own pictures, which read at the box's size.
        const bool pictures = message.contains(QRegularExpression(QStringLiteral("[\u2400-\u2424]")));
        QCOMPARE(shown[0].PictureFonts,
                 pictures ? QStringList{QStringLiteral("Geschenk Steuerzeichen")} : QStringList());
        QVERIFY(!shown[0].LineBreaks);
        QCOMPARE(shown[0].Format, Qt::PlainText);
        QCOMPARE(shown[0].Icon, QMessageBox::Critical);
        QCOMPARE(shown[0].Buttons, 1);
        QCOMPARE(shown[0].Modality, Qt::ApplicationModal);
        QVERIFY(shown[0].TextFits);
        const QRect screen = Form->screen()->availableGeometry();
        QCOMPARE(screen, QRect(0, 0, 640, 480));
        QVERIFY2(screen.contains(shown[0].Frame), qPrintable(QDebug::toString(shown[0].Frame)));
        QVERIFY2(screen.contains(shown[0].OkButton), qPrintable(QDebug::toString(shown[0].OkButton)));
        // Wide enough for the title beside a decoration's buttons.
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        QVERIFY(shown[0].Frame.width() >= QFontMetrics(titleFont).horizontalAdvance(shown[0].Caption) + 100);
        QTRY_COMPARE(QApplication::activeWindow(), Form.get());
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>("Start_Button"));
    }

    // Screen readers press buttons through their accessibility actions and
    // write, select and move the caret in edits through their text
    // interfaces, which the box's modality does not stop; the window behind
    // it is disabled, and its edits can be read but not changed.
    void whileABoxShowsTheWindowsButtonsOfferNoAction()
    {
        auto* start = Find<QPushButton>("Start_Button");
        auto* quit = Find<QPushButton>("Button_Beenden");
        QSignalSpy startClicks(start, &QAbstractButton::clicked);
        QSignalSpy quitClicks(quit, &QAbstractButton::clicked);
        const QColor buttonText = start->palette().color(QPalette::Inactive, QPalette::ButtonText);
        const auto actionsOf = [](QWidget* button) {
            return QAccessible::queryAccessibleInterface(button)->actionInterface()->actionNames();
        };
        const QString press = QAccessibleActionInterface::pressAction();
        QList<QAccessibleInterface*> edits;
        for (const char* name : {"Edit_AnzahlVersuche", "Edit_relH0", "Memo1"})
            edits.append(QAccessible::queryAccessibleInterface(Find<QWidget>(name)));
        // An edit's text, caret and selection as assistive technology reads them.
        const auto stateOf = [](QAccessibleInterface* edit) {
            QAccessibleTextInterface& text = *edit->textInterface();
            int start = 0;
            int end = 0;
            text.selection(0, &start, &end);
            return QStringLiteral("%1|%2|%3-%4")
                .arg(text.text(0, text.characterCount()))
                .arg(text.cursorPosition())
                .arg(start)
                .arg(end);
        };
        const QList<std::function<void(QAccessibleInterface*)>> requests = {
            [](QAccessibleInterface* edit) { edit->editableTextInterface()->insertText(1, QStringLiteral("1")); },
            [](QAccessibleInterface* edit) { edit->editableTextInterface()->deleteText(0, 2); },
            [](QAccessibleInterface* edit) { edit->editableTextInterface()->replaceText(0, 1, QStringLiteral("1")); },
            [](QAccessibleInterface* edit) { edit->setText(QAccessible::Value, QStringLiteral("1")); },
            [](QAccessibleInterface* edit) { edit->textInterface()->setCursorPosition(2); },
            [](QAccessibleInterface* edit) { edit->textInterface()->setSelection(0, 0, 2); },
            [](QAccessibleInterface* edit) { edit->textInterface()->addSelection(1, 2); },
            [](QAccessibleInterface* edit) { edit->textInterface()->removeSelection(0); },
            [](QAccessibleInterface* edit) { edit->textInterface()->scrollToSubstring(2, 3); },
        };

        Find<QLineEdit>("Edit_AnzahlVersuche")->setText(QStringLiteral("abc"));
        Find<QLineEdit>("Edit_relH0")->setText(QStringLiteral("0,5"));
        Find<QLineEdit>("Edit_relH0")->setSelection(1, 2);
        QStringList editsBeforeRequests;
        QStringList editsAfterRequests;
        QStringList actionsDuringBox;
        QColor buttonTextDuringBox;
        int boxes = 0;
        const auto onBox = [&](QMessageBox& box) {
            if (++boxes == 1) {
                actionsDuringBox = actionsOf(start) + actionsOf(quit);
                buttonTextDuringBox = start->palette().color(QPalette::Disabled, QPalette::ButtonText);
                for (QWidget* button : {static_cast<QWidget*>(start), static_cast<QWidget*>(quit)}) {
                    QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(press);
                }
                for (QAccessibleInterface* edit : edits) {
                    editsBeforeRequests.append(stateOf(edit));
                    for (const auto& request : requests)
                        request(edit);
                    editsAfterRequests.append(stateOf(edit));
                }
                // A pressed button would click a moment later.
                QTimer::singleShot(300, box.button(QMessageBox::Ok), &QAbstractButton::click);
            }
        };
        {
            const TMessageBoxWatch watch(onBox);
            QTest::mouseClick(start, Qt::LeftButton);
            QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
            QCOMPARE(boxes, 1);
        }
        QTest::qWait(300);

        QCOMPARE(actionsDuringBox, QStringList());
        QCOMPARE(buttonTextDuringBox, buttonText);
        QCOMPARE(editsAfterRequests, editsBeforeRequests);
        QCOMPARE(editsBeforeRequests.size(), 3);
        QVERIFY(editsBeforeRequests[0].startsWith(QStringLiteral("abc|")));
        QVERIFY(editsBeforeRequests[1].startsWith(QStringLiteral("0,5|")));
        QVERIFY(editsBeforeRequests[2].startsWith(QStringLiteral("Dies ist eine Simulation")));
        QCOMPARE(startClicks.size(), 1);
        QCOMPARE(quitClicks.size(), 0);
        QVERIFY(Form->isEnabled());
        QCOMPARE(start->palette().color(QPalette::Disabled, QPalette::ButtonText),
                 QApplication::palette(start).color(QPalette::Disabled, QPalette::ButtonText));

        QVERIFY(actionsOf(quit).contains(press));
        for (QAccessibleInterface* edit : edits) {
            edit->editableTextInterface()->insertText(0, QStringLiteral("7"));
            QVERIFY(edit->textInterface()->text(0, 1) == QStringLiteral("7"));
        }
        Find<QLineEdit>("Edit_AnzahlVersuche")->setText(QStringLiteral("100"));
        QAccessible::queryAccessibleInterface(start)->actionInterface()->doAction(press);
        QTRY_COMPARE(startClicks.size(), 2);
        QCOMPARE(boxes, 1);
    }

    // A right-to-left quote wrapped over several lines opens with its "'"
    // at the left of its first line, before the quote, as on one line: the
    // box's sentence reads left to right. The quote's mark is a short stroke
    // high in the line, where the Hebrew letters reach down to the baseline.
    void aWrappedRightToLeftQuoteOpensBeforeItsFirstLine()
    {
        Find<QLineEdit>("Edit_AnzahlVersuche")->setText(QStringLiteral("\u05d0\u05d1\u05d2 ").repeated(60));
        QImage label;
        QFontMetrics metrics(QApplication::font());
        {
            const TMessageBoxWatch watch([&](QMessageBox& box) {
                auto* shown = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                label = shown->grab().toImage();
                metrics = shown->fontMetrics();
                box.button(QMessageBox::Ok)->click();
            });
            QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
        }
        const QColor background = label.pixelColor(label.width() - 1, 0);
        const auto inked = [&](int x, int fromY, int toY) {
            for (int y = fromY; y < toY; ++y) {
                if (label.pixelColor(x, y) != background)
                    return true;
            }
            return false;
        };
        // The first line, from its first inked row (the label is centred in its height) to the lowest
        // inked one above the next line, the letters' baseline.
        const auto inkedRow = [&](int y) {
            for (int x = 0; x < label.width(); ++x) {
                if (label.pixelColor(x, y) != background)
                    return true;
            }
            return false;
        };
        int top = 0;
        while (top < label.height() && !inkedRow(top))
            ++top;
        int baseline = top;
        for (int y = top; y < top + metrics.height() - 2 && y < label.height(); ++y) {
            if (inkedRow(y))
                baseline = y;
        }
        int left = 0;
        while (left < label.width() && !inked(left, top, baseline + 1))
            ++left;
        QVERIFY(left < label.width() / 4);
        // Its first inked column: the quote's mark, in the upper half of the line alone.
        const int middle = (top + baseline) / 2;
        QVERIFY(inked(left, top, middle));
        QVERIFY(!inked(left, middle, baseline + 1));
    }

    void theWindowFitsASmallScreenAndScrolls()
    {
        // The window must shrink to the whole screen, frame included; the scroll bars then show
        // that its content is larger in both directions.
        QTRY_COMPARE(Form->frameGeometry(), QRect(0, 0, 640, 480));
        auto* area = Find<QScrollArea>("ClientArea");
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(area->verticalScrollBar()->isVisible());
    }

    void anErrorFromAKeyPressIsReportedOnceAndTheFocusReturns()
    {
        TErrorBox::AnswerWithOk();
        auto* edit = Find<QLineEdit>("Edit_AnzahlVersuche");
        // The two leading blanks must come back in the quote, so the message shows the text as
        // typed and not trimmed.
        QTest::keyClicks(edit, QStringLiteral("  x"));
        auto* start = Find<QWidget>("Start_Button");
        start->setFocus(Qt::TabFocusReason);
        // Return reaches the button as a key event instead of a mouse click, so the error arises
        // on a different path.
        QTest::keyClick(start, Qt::Key_Return);

        QCOMPARE(TErrorBox::TakeAnswered(),
                 QStringList{QStringLiteral("geschenk-simulation|") + Boxed(QStringLiteral("  x"))});
        QCOMPARE(QApplication::focusWidget(), start);
    }
};

GUI_TEST_MAIN(ApplicationTest, TApplication)

#include "application_test.moc"
