#pragma once

class QLocale;

// The decimal separator of shown results: the locale's when it is a single
// ASCII character (the result text is built byte by byte), otherwise a full
// stop.
char DecimalSeparatorOf(const QLocale& locale);
