#pragma once
// What every harness shares: a check that stops the run with a finding when a property fails,
// and the one application object the Qt classes under test expect.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace fuzz
{

[[noreturn]] inline void fail(const char* what, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property failed: %s\n", file, line, what);
    std::abort();
}

// Prints a value next to a failing property, escaped so control bytes stay readable.
inline void show(const char* name, const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes.left(512)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '\\')
            out += c;
        else
            out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    std::fprintf(stderr, "  %s (%lld bytes): %s\n", name, static_cast<long long>(bytes.size()),
                 out.constData());
}
inline void show(const char* name, const QString& text)
{
    show(name, text.toUtf8());
}

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "skyglass-fuzz";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) fuzz::fail(#condition, __FILE__, __LINE__);                              \
    } while (0)
