/*
 * Creates the application, then its form, and runs the event loop.
 */
#include <QIcon>

#include "app/application.h"
#include "app/show_state.h"
#include "app/start_up.h"
#include "window/form1.h"

int main(int argc, char* argv[])
{
    const auto application = StartApplication<TApplication>(argc > 0 ? argv[0] : nullptr, TStartUpReader::User);
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    // Declared after the application object, so destroyed before it.
    TForm1 Form1;
    ShowAsStarted(Form1);
    return TApplication::exec();
}
