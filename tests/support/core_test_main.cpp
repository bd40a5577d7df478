/*
 * Prepares the process, creates the Qt application, keeps services local, then runs every
 * registered test.
 */
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testenv::prepareProcess();
    QCoreApplication application(argc, argv);
    testenv::keepServicesLocal();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
