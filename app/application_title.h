#pragma once

#include <QString>

// The application's title, from the path of its executable: the file name
// without its directory and without anything from the first "." on, every
// letter after the first character in lower case by Unicode's case mapping.
// It captions the error boxes.
QString ApplicationTitle(const QString& executablePath);
