#pragma once

#include <memory>

#include <QLocale>
#include <QWidget>
#include <QtTest>

#include "app/start_up.h"
#include "window/form1.h"

// The control `name` on `form`; a missing one ends the test run.
template <typename Control>
Control* FindControl(const QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// The main window of a test, shown and active, and its controls by name.
class TFormFixture {
protected:
    std::unique_ptr<TForm1> Form;

    template <typename Control>
    Control* Find(const char* name) const
    {
        return FindControl<Control>(*Form, name);
    }

    // Shows a new main window; false if it did not become active.
    [[nodiscard]] bool ShowForm(const QLocale& locale = QLocale(QLocale::German, QLocale::Germany))
    {
        Form = std::make_unique<TForm1>(locale);
        Form->show();
        return QTest::qWaitForWindowActive(Form.get());
    }
};

// A Qt Test main that starts the toolkit as the program does, with
// `Application` as the application object; the arguments are the runner's.
#define GUI_TEST_MAIN(TestClass, Application)                                                        \
    int main(int argc, char* argv[])                                                                 \
    {                                                                                                \
        const auto application = StartApplication<Application>(argv[0], TStartUpReader::TestRunner); \
        TestClass test;                                                                              \
        return QTest::qExec(&test, argc, argv);                                                      \
    }
