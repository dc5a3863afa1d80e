#pragma once

class QLocale;

// The decimal separator of shown results: the locale's when it is a single
// character, otherwise a full stop.
char DecimalSeparatorOf(const QLocale& locale);
