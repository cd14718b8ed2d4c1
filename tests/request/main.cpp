/*
 * Runs three test groups under one QApplication and exits with their summed failure counts.
 */
#include "request_fixture.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runPlaceNameTests(argc, argv);
    failed += runRequestWindowTests(argc, argv);
    failed += runConditionsCommandTests(argc, argv);
    return failed;
}
