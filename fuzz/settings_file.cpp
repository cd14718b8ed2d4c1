// The settings file reader and writer.
//
// Input: the bytes of a settings file.
//
// Reading any file and writing what was read must give a file that reads back to the same
// sections and values, undamaged, and writes out to the same bytes again. Names stay unique
// (letter case ignored) within their scope.
//
// The input is also read as a list of values (split at the byte 0xFF, which UTF-8 text never
// holds) stored under the program's own kind of names: every value written must read back
// exactly, whatever characters it holds.

#include "fuzz_check.h"
#include "settings/settings_store.h"

using namespace settings;

namespace
{

bool sameDocument(const Document& a, const Document& b)
{
    if (a.sections.size() != b.sections.size()) return false;
    for (qsizetype i = 0; i < a.sections.size(); ++i)
        if (a.sections[i].name != b.sections[i].name ||
            a.sections[i].values != b.sections[i].values)
            return false;
    return true;
}

bool uniqueIgnoringCase(const QStringList& names)
{
    for (qsizetype i = 0; i < names.size(); ++i)
        for (qsizetype j = i + 1; j < names.size(); ++j)
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0) return false;
    return true;
}

void showDocument(const char* what, const Document& doc)
{
    for (const Section& s : doc.sections) {
        fuzz::show(what, QStringLiteral("[%1]").arg(s.name));
        for (const auto& [name, value] : s.values)
            fuzz::show(what, name + '=' + value);
    }
}

void checkRoundTrip(const QByteArray& bytes)
{
    const Document read = parseDocument(bytes);
    QStringList sectionNames;
    for (const Section& s : read.sections) {
        sectionNames << s.name;
        QStringList names;
        for (const auto& kv : s.values)
            names << kv.first;
        FUZZ_CHECK(uniqueIgnoringCase(names));
    }
    FUZZ_CHECK(uniqueIgnoringCase(sectionNames));

    const QByteArray written = serialiseDocument(read);
    const Document reread = parseDocument(written);
    if (reread.damaged || !sameDocument(read, reread)) {
        showDocument("read", read);
        showDocument("reread", reread);
        fuzz::show("written", written);
    }
    FUZZ_CHECK(!reread.damaged);
    FUZZ_CHECK(sameDocument(read, reread));
    FUZZ_CHECK(serialiseDocument(reread) == written);
}

void checkValues(const QByteArray& bytes)
{
    Document doc;
    doc.sections << Section{QStringLiteral("Settings"), {}}
                 << Section{QStringLiteral("Locations"), {}};
    int i = 0;
    for (const QByteArray& piece : bytes.split('\xff')) {
        Section& s = doc.sections[i % 2];
        s.values.append({QStringLiteral("loc%1").arg(i), QString::fromUtf8(piece)});
        ++i;
    }
    const QByteArray written = serialiseDocument(doc);
    const Document reread = parseDocument(written);
    if (reread.damaged || !sameDocument(doc, reread)) {
        showDocument("stored", doc);
        showDocument("reread", reread);
    }
    FUZZ_CHECK(!reread.damaged);
    FUZZ_CHECK(sameDocument(doc, reread));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkRoundTrip(bytes);
    checkValues(bytes);
    return 0;
}
