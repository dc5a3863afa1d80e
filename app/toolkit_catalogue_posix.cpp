#include "app/toolkit_catalogue.h"

#include <QLibraryInfo>

// The system's folder of Qt's texts, with every module's.
TToolkitCatalogue ToolkitCatalogue()
{
    return {QStringLiteral("qt"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}
