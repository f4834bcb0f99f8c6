#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The loopback tests need no display; ctest also lists them without one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
