/*
 * Runs the data, catalogue and preset suites under one QApplication, exiting with their summed
 * counts.
 */
#include "catalogue_fixture.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runDataTests(argc, argv);
    failed += runCatalogueTests(argc, argv);
    failed += runPresetTests(argc, argv);
    return failed;
}
