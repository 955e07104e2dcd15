#include <QApplication>

#include <gtest/gtest.h>

// GoogleTest with a QApplication, for tests of widgets (QT_QPA_PLATFORM=offscreen).
int main(int argc, char *argv[])
{
    testing::InitGoogleTest(&argc, argv);
    // Headless unless told otherwise, also when CTest lists the tests.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication applicazione(argc, argv);
    return RUN_ALL_TESTS();
}
