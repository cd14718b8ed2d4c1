#pragma once
// The report kinds the forecast window shows: for each, its main-window menu entry, the
// window caption while fetching, the first status text, the party that serves it, its path
// and the processing chain.

#include <QString>
#include <QStringList>

namespace context
{
struct SharedState;
}

namespace reports
{

enum class Chain {
    A, // fixed-pitch font, markup cleaned, plain display
    B, // markup cleaned, fixed-pitch font, link cut, end-of-file lines
    C, // markup cleaned, county cut
    D, // markup cleaned, plain display
};

struct ReportKind {
    const char* kind;
    const char* menuCaption;
    const char* firstStatus;
    Chain chain;
};

// The thirteen kinds, in the order of the table: f n w p sw h ap cw ebw si ss s1 s2.
const QList<ReportKind>& reportKinds();
// The kind's row, or nullptr for a text that names none.
const ReportKind* findKind(const QString& kind);

// The window caption while the report is fetched.
QString fetchCaption(const QString& kind, const QString& city, const QString& state);
// The party (endpoints id) and path of a report. For "s1" `pick` is the state picker's text,
// for "s2" the zip code, for "cw" the crop state (current state when shorter than 2).
struct ReportSource {
    QString party;
    QString path;
};
ReportSource reportSource(const QString& kind, const QString& state, const QString& pick);

// Kinds of the IWIN server whose path names the state.
bool namesState(const QString& kind);
// The kinds that wait for "Get it"; every other kind is fetched when the window is activated.
bool waitsForGetIt(const QString& kind);

// The state picker: "None", then the 50 states and the District of Columbia as
// "two-digit FIPS code-name", alphabetically.
const QStringList& statePickerList();

// The census look-up paths.
inline constexpr const char* kCensusStatePath =
    "/cdrom/lookup/906005492=/906005506=/906005514=/906005522=/CMD=RET/DB=C90STF3C1/"
    "F0=FIPS.STATE/F1=STUB.GEO/FMT=HTML/LEV=STATE/SEL=";
inline constexpr const char* kCensusZipPath =
    "/cdrom/lookup/906003812=/906003889=/906003903=/906005246=/CMD=RET/DB=C90STF3B/F0=ZIP/"
    "FMT=HTML/LEV=ZIP/SEL=";
inline constexpr const char* kCensusTables =
    "/T=P1/T=P5/T=P6/T=P7/T=P13/T=P49/T=P50/T=P53/T=P54/T=P57/T=P78/T=P80/T=P80A/T=P114A/T=H5/"
    "T=H25/T=H43A/T=H61/T=H61A";

} // namespace reports
