#include "app/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

void InstallToolkitTranslations(const QLocale& locale)
{
    static QPointer<QTranslator> Installed;
    delete Installed;  // which also uninstalls it
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        Installed = translator;
    } else {
        delete translator;  // a language the toolkit has no texts for: its English ones
    }
}
