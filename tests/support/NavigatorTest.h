#pragma once

#include "App.h"
#include "common/OrderedJson.h"
#include "component/Navigator.h"
#include "service/collection/DbService.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace testsupport {

// A fixture for screens pushed on the page stack: a fresh collection, a shown 800 x 700 window
// whose navigator holds a root page, and toasts shown on that window.
class NavigatorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testenv::resetAppState();
        app().init();
        navigator = new Navigator(&window);
        navigator->resize(800, 700);
        navigator->push(new QLabel("root page"));
        window.resize(800, 700);
        window.show();
        app().setToastHost(&window);
    }
    void TearDown() override
    {
        delete navigator;
        testenv::resetAppState();
    }

    DbService& db() { return app().db(); }
    // A JSON member of the collection row as stored.
    OJson colMember(const char* member)
    {
        return *OrderedJson::parse(db().queryOne("col", "id = 1")->value(member).toString());
    }

    QWidget window;
    Navigator* navigator = nullptr;
};

} // namespace testsupport
