#pragma once

#include "app/start_up_messages.h"
#include "app/toolkit_translations.h"
#include "window/density.h"
#include "window/font_substitutions.h"

#include <QLocale>

#include <memory>

// Creates the application object, of class Application, with the toolkit set
// up as the program needs it: the form's own density rule in place of the
// toolkit's scaling, no display reported in one line, the toolkit's texts in
// the user's language and free fonts for the form's Windows ones.
// The program takes no command line, so the toolkit sees only the program's
// name: options such as -qwindowtitle or -reverse cannot change the window.
// (A test runner keeps its own arguments for itself.)
template <typename Application>
std::unique_ptr<Application> StartApplication(char* programName)
{
    static char defaultName[] = "geschenk-simulation";
    static char* argv[] = {programName ? programName : defaultName, nullptr};
    static int argc = 1;

    DisableToolkitDpiScaling();
    std::unique_ptr<Application> application;
    {
        const StartUpMessages messages(argv[0]);
        application = std::make_unique<Application>(argc, argv);
    }
    InstallToolkitTranslations(QLocale::system());
    InstallFontSubstitutions();
    return application;
}
