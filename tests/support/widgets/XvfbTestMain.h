#pragma once

#include "XvfbDisplay.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <string>

// The main() of a test that needs a real X display: Xvfb of `screen` ("WIDTHxHEIGHTxDEPTH")
// starts before the application object exists, and goes when the test ends.
template <class Test>
int runOnXvfb(int argc, char **argv, const std::string &screen)
{
    XvfbDisplay display(screen);
    if (!display.start()) {
        std::fprintf(stderr, "Xvfb did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
