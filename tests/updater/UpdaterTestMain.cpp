#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The updater's windows run on the offscreen platform; the updater links nothing of
// LcSkd, so neither does its test program.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
