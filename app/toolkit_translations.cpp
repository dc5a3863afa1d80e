#include "app/toolkit_translations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "app/toolkit_catalogue.h"

void InstallToolkitTranslations(const QLocale& locale)
{
    static QPointer<QTranslator> Installed;
    delete Installed;  // which also uninstalls it
    auto* translator = new QTranslator(QCoreApplication::instance());
    const TToolkitCatalogue catalogue = ToolkitCatalogue();
    if (translator->load(locale, catalogue.Name, QStringLiteral("_"), catalogue.Folder)) {
        QCoreApplication::installTranslator(translator);
        Installed = translator;
    } else {
        delete translator;  // a language the toolkit has no texts for: its English ones
    }
}
