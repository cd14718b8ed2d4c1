#pragma once
// Small helpers shared by the conditions tests.

#include "text/cut.h"

#include <QByteArray>
#include <QString>

// Page bytes (Windows-1252) from UTF-8 source text, so fixtures can write "°" as it reads.
inline QByteArray cp1252(const char* utf8)
{
    return text::toPage(QString::fromUtf8(utf8));
}

// A conditions page shaped like the service's: one table row per value, each cell on its own
// line, so the markup removal leaves "Label value" with single blanks between.
inline QByteArray conditionsPage(const char* rowsUtf8)
{
    return cp1252("<html><head><title>Weather Underground: Boston, Massachusetts "
                  "Forecast</title></head>\n<body>\n<p>Conditions at Logan Airport</p>\n"
                  "<p>Updated: <b>3:51 PM EST on January 5, 1998</b></p>\n<table>\n") +
           cp1252(rowsUtf8) + "</table>\n</body></html>\n";
}
