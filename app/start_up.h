#pragma once

#include <memory>

#include <QLocale>
#include <QtGlobal>

#include "app/application_title.h"
#include "app/start_up_messages.h"
#include "app/toolkit_translations.h"
#include "window/font_substitutions.h"

// Creates the application object, of class Application, with everything set
// up that concerns the whole process: the form's own density rule in place of
// the toolkit's scaling and no scale of the user's that leaves nothing to
// see, a start that cannot show the window (too small a limit, no display,
// no screen, a platform that cannot make or show the window, no font for its
// text) reported in one German line, the title from the executable's name, the
// menu entry that the window belongs to, the toolkit's texts in the user's
// language and free fonts for the form's Windows ones.
// The program takes no command line, so the toolkit sees only the program's
// name: options such as -qwindowtitle or -reverse cannot change the window.
// (A test runner keeps its own arguments for itself.) A failure to start is
// told to `reader`.
template <typename Application>
std::unique_ptr<Application> StartApplication(char* programName, TStartUpReader reader)
{
    static char DefaultName[] = "geschenk-simulation";
    static char* Argv[] = {programName ? programName : DefaultName, nullptr};
    static int Argc = 1;

    // Qt's own high-DPI scaling would scale the whole window, its outer size
    // included; the form follows its own density rule instead. It is read
    // when the application object is created.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    std::unique_ptr<Application> application;
    const TStartUpMessages messages(Argv[0], reader);
    application = std::make_unique<Application>(Argc, Argv);
    messages.CheckWindowCanOpen();
    Application::setApplicationName(ApplicationTitle(Application::applicationFilePath()));
    // The menu entry's name: on Wayland the window's app id, by which the
    // desktop finds the entry and its icon for the window.
    Application::setDesktopFileName(QStringLiteral(GESCHENK_APP_ID));
    InstallToolkitTranslations(QLocale::system());
    InstallFontSubstitutions();
    messages.CheckTextCanShow();
    return application;
}
