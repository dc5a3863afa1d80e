#include "app/toolkit_catalogue.h"

// Windows has no folder of them: the program carries the base module's texts
// (app/CMakeLists.txt). "qt" would pull in the other modules' files, which
// the program neither has nor needs.
TToolkitCatalogue ToolkitCatalogue()
{
    return {QStringLiteral("qtbase"), QStringLiteral(":/translations")};
}
