#include <string>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <gtest/gtest.h>

#include "app/application_title.h"

namespace {

struct TTitleCase {
    const char* Path;
    const char* Expected;
};

// What the title takes of a path: its last part, whatever the folders hold.
constexpr TTitleCase PathCases[] = {
    {"geschenk-simulation", "geschenk-simulation"},
    {"/home/user.name/bin/PROG", "Prog"},
    {"C:/Program Files/Geschenk.Sim/GESCHENK-SIMULATION.EXE", "Geschenk-simulation"},
#ifdef _WIN32
    // Windows hands the program its path with its own separators.
    {"C:\\Program Files\\Geschenk.Sim\\geschenk-simulation.exe", "geschenk-simulation"},
    {"\\\\server\\share.d\\Simulation.exe", "Simulation"},
#endif
};

TEST(ApplicationTitleTest, IsTheLastPartOfThePath)
{
    for (const TTitleCase& titleCase : PathCases) {
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(titleCase.Path)).toStdString(), titleCase.Expected)
            << titleCase.Path;
    }
}

// The cases the page's title is held to as well, carried in as a resource.
TEST(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotInLowerCaseAfterTheFirstLetter)
{
    QFile file(QStringLiteral(":/tests/application_title_cases.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("cases")).toArray();
    ASSERT_FALSE(cases.isEmpty());
    for (const QJsonValue& titleCase : cases) {
        const QString name = titleCase[QLatin1String("file")].toString();
        EXPECT_EQ(ApplicationTitle(QStringLiteral("/opt/Geschenk.Sim/") + name).toStdString(),
                  titleCase[QLatin1String("title")].toString().toStdString())
            << name.toStdString();
    }
}

}  // namespace
