#include <QIcon>

#include "app/application.h"
#include "app/start_up.h"
#include "window/form1.h"

int main(int argc, char* argv[])
{
    const auto application = StartApplication<TApplication>(argc > 0 ? argv[0] : nullptr);
    TApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
    TForm1 Form1;
    Form1.show();
    return TApplication::exec();
}
