/*
 * Joins title and text into one line on standard error; the fatal variant writes it before ending
 * the process.
 */
#include "app/start_up_report.h"

#include <cstdio>
#include <cstdlib>

#include "app/start_up_failure.h"

void WriteStartUpLine(const QString& title, const QString& text)
{
    std::fputs((StartUpLine(title, text) + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

void EndWithStartUpLine(const QString& title, const QString& reason)
{
    WriteStartUpLine(title, reason);
    std::_Exit(1);
}
