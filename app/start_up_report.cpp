#include "app/start_up_report.h"

#include <cstdio>
#include <cstdlib>

#include "app/start_up_failure.h"

void EndWithStartUpLine(const QString& title, const QString& reason)
{
    std::fputs((StartUpLine(title, reason) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}
