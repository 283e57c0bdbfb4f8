/*
 * Sets up the platform, googletest and the application in that order, then runs the tests.
 */
#include "tests/support/modal.h"
#include "toolkit/application.h"

#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Must precede the Application, which picks its platform when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    Application application(argc, argv);
    application.setFont(QFont("DejaVu Sans", 8));
    testing::AddGlobalTestEnvironment(new ErrorRecorder::Environment);
    return RUN_ALL_TESTS();
}
