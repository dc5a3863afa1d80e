// The time from a click on Start to the error box on the screen, for counts
// of many kinds of text, each in a fresh process: a user meets the box of a
// program that has just started, whose fonts are not yet loaded and whose
// text has never been laid out, so one process would time only its own later
// boxes. Each iteration starts this program again as a child, which starts
// the toolkit as the program does, shows the window with the count in it,
// clicks Start and reports the time until the box has been painted and the
// program has nothing left to do; the row takes that as its time. See the
// README.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <benchmark/benchmark.h>

#include "app/application.h"
#include "app/start_up.h"
#include "window/form1.h"

namespace {

struct TCount {
    const char* Name;
    std::function<QString()> Text;
};

QString Repeated(const char16_t* unit, int count)
{
    return QString::fromUtf16(unit).repeated(count);
}

// Counts of at most the 32,767 units an edit takes: colour emoji and the
// same numbers of a Latin letter, emoji sequences, a letter with combining
// marks, ideographs, control characters (shown as pictures), right-to-left
// words and directional controls (shown as codes).
const TCount Counts[] = {
    {"dice/100", [] { return Repeated(u"\U0001F3B2", 100); }},
    {"dice/300", [] { return Repeated(u"\U0001F3B2", 300); }},
    {"dice/16000", [] { return Repeated(u"\U0001F3B2", 16000); }},
    {"a-umlaut/100", [] { return Repeated(u"ä", 100); }},
    {"a-umlaut/300", [] { return Repeated(u"ä", 300); }},
    {"a-umlaut/16000", [] { return Repeated(u"ä", 16000); }},
    {"family/4095", [] { return Repeated(u"\U0001F468\u200d\U0001F469\u200d\U0001F467", 4095); }},
    {"flag/2340",
     [] { return Repeated(u"\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F", 2340); }},
    {"keycap/10922", [] { return Repeated(u"1\ufe0f\u20e3", 10922); }},
    {"combining-marks/32766", [] { return u'a' + Repeated(u"\u0301", 32766); }},
    {"ideographs/32767", [] { return Repeated(u"漢", 32767); }},
    {"control-characters/32767", [] { return Repeated(u"\u0001", 32767); }},
    {"hebrew-words/8191", [] { return Repeated(u"אבג ", 8191); }},
    {"persian-words/3640", [] { return Repeated(u"می\u200cخواهم ", 3640); }},
    {"direction-controls/32767", [] { return Repeated(u"\u202e", 32767); }},
};

const char ChildOption[] = "--box-after-click";

// The child: the window with `text` as the count, a click on Start, and the
// nanoseconds until the box is painted and the event loop would wait.
int RunChild(char* programName, const QString& text)
{
    const auto application = StartApplication<TApplication>(programName, TStartUpReader::TestRunner);
    TForm1 form(QLocale(QLocale::German, QLocale::Germany));
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.findChild<QLineEdit*>(QStringLiteral("Edit_AnzahlVersuche"))->setText(text);
    QTest::qWait(200);  // the count painted, as after a paste

    QElapsedTimer sinceClick;
    qint64 shown = -1;
    bool painted = false;
    struct TBoxPaint : QObject {
        bool* Painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType() &&
                qobject_cast<QMessageBox*>(static_cast<QWidget*>(watched)->window()))
                *Painted = true;
            return false;
        }
    } boxPaint;
    boxPaint.Painted = &painted;
    application->installEventFilter(&boxPaint);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (!painted || shown >= 0)
            return;
        shown = sinceClick.nsecsElapsed();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->done(QMessageBox::Ok);
    });
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Start_Button"));
    sinceClick.start();
    QTest::mouseClick(start, Qt::LeftButton);
    if (shown < 0)
        return 1;
    std::printf("%lld\n", static_cast<long long>(shown));
    return 0;
}

std::string ProgramPath;

void BoxAfterClick(benchmark::State& state, const char* name)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without a display the toolkit's offscreen platform, on a screen of
    // the size the end-to-end tests use.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")) && !environment.contains(QStringLiteral("DISPLAY")) &&
        !environment.contains(QStringLiteral("WAYLAND_DISPLAY")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           QStringLiteral("offscreen:configfile=" GESCHENK_BENCHMARK_SCREEN));
    for (auto _ : state) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QString::fromStdString(ProgramPath), {QString::fromLatin1(ChildOption), QString::fromLatin1(name)});
        bool read = false;
        const double seconds = child.waitForFinished(-1) && child.exitCode() == 0
                                   ? child.readAllStandardOutput().trimmed().toDouble(&read) / 1e9
                                   : 0;
        if (!read) {
            std::fputs(child.readAllStandardError().constData(), stderr);
            state.SkipWithError("the child showed no box");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[1], ChildOption) == 0) {
        for (const TCount& count : Counts) {
            if (std::strcmp(count.Name, argv[2]) == 0)
                return RunChild(argv[0], count.Text());
        }
        return 1;
    }
    ProgramPath = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    for (const TCount& count : Counts) {
        benchmark::RegisterBenchmark((std::string("BoxAfterClick/") + count.Name).c_str(), BoxAfterClick, count.Name)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
