#include "app/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

#ifdef Q_OS_WIN
// Windows has no folder of them: the program carries the base module's texts
// (app/CMakeLists.txt). "qt" would pull in the other modules' files, which
// the program neither has nor needs.
QString Catalogue()
{
    return QStringLiteral("qtbase");
}
QString Folder()
{
    return QStringLiteral(":/translations");
}
#else
QString Catalogue()
{
    return QStringLiteral("qt");
}
QString Folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}
#endif

}  // namespace

void InstallToolkitTranslations(const QLocale& locale)
{
    static QPointer<QTranslator> Installed;
    delete Installed;  // which also uninstalls it
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(locale, Catalogue(), QStringLiteral("_"), Folder())) {
        QCoreApplication::installTranslator(translator);
        Installed = translator;
    } else {
        delete translator;  // a language the toolkit has no texts for: its English ones
    }
}
