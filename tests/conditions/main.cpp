/*
 * Runs the parser, derived-value and moon test groups under one QApplication and exits with the
 * sum of their failure counts.
 */
#include "fixtures.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int failed = 0;
    failed += runParserTests(argc, argv);
    failed += runDerivedTests(argc, argv);
    failed += runMoonTests(argc, argv);
    return failed;
}
