/*
 * Always gives an empty text, so the start-up goes on.
 */
#include "app/resource_limits.h"

QString ResourceLimitsShortfall()
{
    return {};
}
