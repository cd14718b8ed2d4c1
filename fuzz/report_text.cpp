// The text report processing: the markup cleaner, the link cut, the bulletin cut, the county
// cut and the warning time.
//
// Input: the first byte picks a county name's length (up to 15) taken from the next bytes,
// reduced to capital letters; the rest is the page.
//
// The cleaner leaves no "<" and never lengthens a page; the link cut leaves no "http://"; the
// bulletin cut never lengthens its text; a county section is a piece of the page that stops
// before any "$$"; a warning time is a time of day and its age is under a day.

#include "reports/report_text.h"
#include "fuzz_check.h"

using namespace reports;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype countyLength = qMin<qsizetype>(input.at(0) & 0x0f, input.size() - 1);
    QByteArray county = input.mid(1, countyLength);
    for (char& c : county)
        c = static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    const QByteArray page = input.mid(1 + countyLength);

    const QByteArray cleaned = parse_level2(page);
    if (cleaned.contains('<') || cleaned.size() > page.size()) {
        fuzz::show("page", page);
        fuzz::show("cleaned", cleaned);
        FUZZ_CHECK(!"the cleaner left markup or lengthened the page");
    }

    const QByteArray cut = parse_text(page);
    FUZZ_CHECK(!cut.contains("http://"));
    FUZZ_CHECK(cut.size() <= 2 * page.size());

    FUZZ_CHECK(bulletin_cut(page).size() <= page.size());

    if (!county.isEmpty()) {
        const CountyCut c = cut_county(page, county);
        if (c.found) {
            FUZZ_CHECK(page.contains(c.section));
            FUZZ_CHECK(!c.section.contains("$$"));
        } else {
            FUZZ_CHECK(c.section == page);
        }
    }

    for (const int year : {2026, 1999}) {
        const WarningTime t = warning_time(cleaned, year);
        if (t.status == WarningTime::Status::Found) {
            FUZZ_CHECK(t.minutes >= 0 && t.minutes < 24 * 60);
            for (const int now : {0, 600, 24 * 60 - 1}) {
                const int age = warning_age(t.minutes, now);
                FUZZ_CHECK(age >= 0 && age < 24 * 60);
            }
        }
    }
    return 0;
}
