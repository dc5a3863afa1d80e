#pragma once

#include <QWidget>
#include <QtTest>

#include "app/start_up.h"

// The control `name` on `form`; a missing one ends the test run.
template <typename Control>
Control* FindControl(const QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// A Qt Test main that starts the toolkit as the program does, with
// `Application` as the application object; the arguments are the runner's.
#define GUI_TEST_MAIN(TestClass, Application)                            \
    int main(int argc, char* argv[])                                     \
    {                                                                    \
        const auto application = StartApplication<Application>(argv[0]); \
        TestClass test;                                                  \
        return QTest::qExec(&test, argc, argv);                          \
    }
