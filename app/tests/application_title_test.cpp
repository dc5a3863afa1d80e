#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "app/application_title.h"

namespace {

struct TTitleCase {
    const char* Path;
    const char* Expected;
};

constexpr TTitleCase TitleCases[] = {
    {"/usr/bin/geschenk-simulation", "geschenk-simulation"},
    {"geschenk-simulation", "geschenk-simulation"},
    {"/opt/Geschenk-Simulation.Release.bin", "Geschenk-simulation"},
    {"/home/user.name/bin/PROG", "Prog"},
    {"/opt/GRÜNE_ÄPFEL.bin", "Grüne_äpfel"},
    {"/opt/ÄPFEL", "Äpfel"},
    {"/opt/🎁GESCHENK", "🎁geschenk"},
    {"/usr/bin/.hidden", ""},
    {"C:/Program Files/Geschenk.Sim/GESCHENK-SIMULATION.EXE", "Geschenk-simulation"},
#ifdef _WIN32
    // Windows hands the program its path with its own separators.
    {"C:\\Program Files\\Geschenk.Sim\\geschenk-simulation.exe", "geschenk-simulation"},
    {"\\\\server\\share.d\\Simulation.exe", "Simulation"},
#endif
};

TEST(ApplicationTitleTest, IsTheFileNameUpToItsFirstDotInLowerCaseAfterTheFirstLetter)
{
    for (const TTitleCase& titleCase : TitleCases) {
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(titleCase.Path)).toStdString(), titleCase.Expected)
            << titleCase.Path;
    }
}

}  // namespace
