#include "App.h"
#include "AppUrlSchemes.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testenv::prepareProcess();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    registerAppUrlSchemes();
    QApplication application(argc, argv);
    app(); // the UI application object must be the one AppCore::instance() returns
    testenv::keepServicesLocal();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
