#pragma once

#include <string>
#include <string_view>

// The application's title, from the path of its executable: the file name
// without its directory and without anything from the first "." on, every
// letter after the first in lower case. It captions the error boxes.
std::string ApplicationTitle(std::string_view executablePath);
