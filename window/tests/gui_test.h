#pragma once

#include "window/density.h"

#include <QWidget>
#include <QtTest>

// The control `name` on `form`; a missing one ends the test run.
template <typename Control>
Control* FindControl(const QWidget& form, const char* name)
{
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// A Qt Test main that sets up the toolkit as the program does, with
// `Application` as the application object.
#define GUI_TEST_MAIN(TestClass, Application)       \
    int main(int argc, char* argv[])                \
    {                                               \
        DisableToolkitDpiScaling();                 \
        Application application(argc, argv);        \
        TestClass test;                             \
        return QTest::qExec(&test, argc, argv);     \
    }
