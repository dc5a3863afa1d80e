/*
 * The reader makes no difference here: both get the standard error line.
 */
#include "app/start_up_report.h"

void ReportStartUpFailure(const QString& title, const QString& reason, TStartUpReader)
{
    EndWithStartUpLine(title, reason);
}
