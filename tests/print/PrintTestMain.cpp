// The drawing tests need one application object; they run offscreen unless told otherwise.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdlib>

#include "support/TestEnvironment.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    lumenta::test::isolateUserConfiguration();
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
