#pragma once

#include <QString>

// Where the toolkit's own texts are on this system: the catalogue's name
// and its folder.
struct TToolkitCatalogue {
    QString Name;
    QString Folder;
};

TToolkitCatalogue ToolkitCatalogue();
