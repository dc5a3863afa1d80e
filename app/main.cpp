#include <QIcon>

#include "app/application.h"
#include "app/application_title.h"
#include "window/density.h"
#include "window/form1.h"

int main(int argc, char* argv[])
{
    DisableToolkitDpiScaling();
    TApplication application(argc, argv);
    application.setApplicationName(
        QString::fromStdString(ApplicationTitle(TApplication::applicationFilePath().toStdString())));
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    TForm1 Form1;
    Form1.show();
    return TApplication::exec();
}
