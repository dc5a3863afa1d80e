// What the program does on Windows alone: how it opens as started, what it
// makes of the system's notices, and how a failed start is shown.
#include <string>
#include <windows.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>

#include "app/application.h"
#include "testing/gui_test.h"
#include "window/form1.h"

namespace {

const QString Program = QStringLiteral("geschenk-simulation.exe");

QString WindowText(HWND window)
{
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return QString::fromWCharArray(text);
}

QString WindowClass(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return QString::fromWCharArray(name);
}

// The first shown top-level window of process `id` with class `className`
// (any class if empty), waited for up to 20 s; null if none came.
HWND WaitForWindow(qint64 id, const QString& className = {})
{
    struct TSearch {
        DWORD Process;
        QString ClassName;
        HWND Found;
    } search{static_cast<DWORD>(id), className, nullptr};
    const auto visit = [](HWND window, LPARAM data) -> BOOL {
        auto& wanted = *reinterpret_cast<TSearch*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != wanted.Process || !IsWindowVisible(window) ||
            (!wanted.ClassName.isEmpty() && WindowClass(window) != wanted.ClassName))
            return TRUE;
        wanted.Found = window;
        return FALSE;
    };
    QElapsedTimer waited;
    waited.start();
    while (!search.Found && waited.elapsed() < 20000) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&search));
        if (!search.Found)
            QTest::qWait(50);
    }
    return search.Found;
}

// The frame of `window` as Qt counts it: without the borders for resizing
// at the sides and the bottom, which Windows 10 keeps invisible.
QRect VisibleFrame(HWND window)
{
    RECT outer{};
    RECT client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int border = (outer.right - outer.left - client.right) / 2;
    return QRect(QPoint(outer.left + border, outer.top), QPoint(outer.right - border - 1, outer.bottom - border - 1));
}

// The text of message box `box`.
QString BoxText(HWND box)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return QString::fromWCharArray(text);
}

// Starts the program beside the test executable as a shell would with the
// show state `showCommand`; its command line names it without a folder.
void StartProgram(QProcess& process, int showCommand)
{
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    process.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') + Program);
    process.setCreateProcessArgumentsModifier([showCommand](QProcess::CreateProcessArguments* arguments) {
        // The system may write into the command line while it starts the program.
        static std::wstring commandLine;
        commandLine = Program.toStdWString();
        arguments->arguments = commandLine.data();
        arguments->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        arguments->startupInfo->wShowWindow = static_cast<WORD>(showCommand);
    });
    process.start();
}

QString UserDecimalSetting()
{
    wchar_t value[8] = {};
    DWORD size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ, nullptr, value, &size);
    return QString::fromWCharArray(value);
}

// Changes the user's decimal separator as the regional settings do: the
// registry value and the system's copy of it, without announcing it.
bool SetUserDecimalSetting(const QString& separator)
{
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, reinterpret_cast<const wchar_t*>(separator.utf16())) !=
               0 &&
           UserDecimalSetting() == separator;
}

}  // namespace

class WindowsTest : public QObject, private TFormFixture {
    Q_OBJECT

    QString SavedDecimalSetting;

    QString RunOnce()
    {
        auto* count = Find<QLineEdit>("Edit_AnzahlVersuche");
        count->setText(QStringLiteral("1000"));
        QTest::mouseClick(Find<QPushButton>("Start_Button"), Qt::LeftButton);
        return Find<QLineEdit>("Edit_relH0")->text();
    }

private slots:
    void initTestCase() { SavedDecimalSetting = UserDecimalSetting(); }

    void cleanupTestCase() { SetUserDecimalSetting(SavedDecimalSetting); }

    void cleanup() { Form.reset(); }

    void resultsFollowTheAnnouncedRegionalSettings_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QChar>("shown");
        QTest::newRow("full stop to comma") << "."
                                            << "," << QChar(',');
        QTest::newRow("comma to full stop") << ","
                                            << "." << QChar('.');
        QTest::newRow("comma to Arabic") << "," << QStringLiteral("\u066b") << QChar(0x066b);
        // A separator of more than one character gives a full stop, as at the start.
        QTest::newRow("Arabic to two characters") << QStringLiteral("\u066b") << "::" << QChar('.');
    }

    void resultsFollowTheAnnouncedRegionalSettings()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QChar, shown);
        QVERIFY(SetUserDecimalSetting(before));
        Form = std::make_unique<TForm1>();
        Form->show();
        QVERIFY(QTest::qWaitForWindowActive(Form.get()));

        QVERIFY(SetUserDecimalSetting(after));
        // Another setting announced is not the regional settings.
        SendMessageW(reinterpret_cast<HWND>(Form->winId()), WM_SETTINGCHANGE, 0,
                     reinterpret_cast<LPARAM>(L"WindowMetrics"));
        QCOMPARE(RunOnce().mid(1, 1), before);

        SendMessageW(reinterpret_cast<HWND>(Form->winId()), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
        const QString result = RunOnce();
        QVERIFY2(result.startsWith(QLatin1Char('0') + QString(shown)), qPrintable(result));
    }

    void theWindowAgreesToEndTheSessionWithoutAsking_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("shut-down") << 0;
        QTest::newRow("log-off") << int(ENDSESSION_LOGOFF);
    }

    void theWindowAgreesToEndTheSessionWithoutAsking()
    {
        QFETCH(int, reason);
        QVERIFY(ShowForm());
        const LRESULT agreed =
            SendMessageW(reinterpret_cast<HWND>(Form->winId()), WM_QUERYENDSESSION, 0, static_cast<LPARAM>(reason));
        QVERIFY(agreed != 0);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Form->isVisible());
    }

    void theWindowOpensAsStarted_data()
    {
        QTest::addColumn<int>("showCommand");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("maximised") << int(SW_SHOWMAXIMIZED) << true << false;
        QTest::newRow("minimised without activation") << int(SW_SHOWMINNOACTIVE) << false << true;
        QTest::newRow("normal") << int(SW_SHOWNORMAL) << false << false;
        QTest::newRow("hidden") << int(SW_HIDE) << false << false;
        QTest::newRow("no activation") << int(SW_SHOWNOACTIVATE) << false << false;
    }

    void theWindowOpensAsStarted()
    {
        QFETCH(int, showCommand);
        QFETCH(bool, maximised);
        QFETCH(bool, minimised);
        QProcess program;
        StartProgram(program, showCommand);
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });
        const HWND window = WaitForWindow(program.processId());
        QVERIFY(window);
        QCOMPARE(WindowText(window), QStringLiteral("Simulation"));
        // Let the window settle: a late placement of its frame must not undo the state.
        QTest::qWait(500);
        QCOMPARE(bool(IsZoomed(window)), maximised);
        QCOMPARE(bool(IsIconic(window)), minimised);

        if (maximised) {
            RECT frame{};
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            GetWindowRect(window, &frame);
            QVERIFY(frame.left <= work.left && frame.top <= work.top && frame.right >= work.right &&
                    frame.bottom >= work.bottom);
            return;
        }
        // Restored from its taskbar button, it takes its normal state and place.
        if (minimised)
            ShowWindow(window, SW_RESTORE);
        QTRY_COMPARE(VisibleFrame(window), QRect(289, 141, 859, 601));
        QVERIFY(!IsIconic(window) && !IsZoomed(window));
    }

    void aFailedStartIsShownInABox()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nonesuch"));
        program.setProcessEnvironment(environment);
        StartProgram(program, SW_SHOWNORMAL);
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });
        HWND box = WaitForWindow(program.processId(), QStringLiteral("#32770"));
        QVERIFY(box);
        // A program without a console gets Qt's own box in English first.
        if (BoxText(box).startsWith(QStringLiteral("This application failed to start"))) {
            const HWND toolkitBox = box;
            PostMessageW(toolkitBox, WM_COMMAND, IDOK, 0);
            QTRY_VERIFY(!IsWindow(toolkitBox));
            box = WaitForWindow(program.processId(), QStringLiteral("#32770"));
            QVERIFY(box);
        }
        QCOMPARE(WindowText(box), QStringLiteral("geschenk-simulation"));
        QCOMPARE(BoxText(box),
                 QStringLiteral("Die Plattform \u201enonesuch\u201c für das Fenster gibt es nicht; vorhanden sind: "
                                "windows."));
        QVERIFY(program.readAllStandardError().isEmpty());

        PostMessageW(box, WM_COMMAND, IDOK, 0);
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 1);
    }

    // A test runner is told on standard error and never waits for a click.
    void aTestRunnerIsToldTheFailedStartInALine()
    {
        QProcess runner;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nonesuch"));
        runner.setProcessEnvironment(environment);
        // As from a command prompt: with a console, so Qt shows no box of its own.
        runner.setCreateProcessArgumentsModifier(
            [](QProcess::CreateProcessArguments* arguments) { arguments->flags |= CREATE_NEW_CONSOLE; });
        runner.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(runner.waitForFinished(20000));
        QCOMPARE(runner.exitCode(), 1);
        const QString line = QString::fromLocal8Bit(runner.readAllStandardError()).trimmed();
        QVERIFY2(line.endsWith(QStringLiteral("Die Plattform \u201enonesuch\u201c für das Fenster gibt es nicht; "
                                              "vorhanden sind: windows.")),
                 qPrintable(line));
    }
};

GUI_TEST_MAIN(WindowsTest, TApplication)

#include "windows_test.moc"
