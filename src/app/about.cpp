/*
 * Builds the about dialog as one grid: version, the machine's total and available memory with a
 * free-share gauge, two links handed to the desktop, and a read-only description. readMemoryStatus
 * turns a meminfo-style file into byte counts, which the constructor shows as whole megabytes and
 * as a percentage through MemoryStatus::freePercent. The OK button hides the dialog rather than
 * deleting it. versionShown reads the version back from its label.
 */
#include "app/about.h"

#include "app/icon_list.h"
#include "net/endpoints.h"

#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace app
{

MemoryStatus readMemoryStatus(const QString& meminfoPath)
{
    MemoryStatus m;
    QFile f(meminfoPath);
    if (!f.open(QIODevice::ReadOnly)) return m;
    // Each line is simplified, so runs of spaces become one, then split into words: "MemTotal:
    // 16318004 kB" gives a second word of 16318004, stored as 16318004 × 1024 bytes. Lines with
    // fewer than two words are skipped, and a non-numeric value converts to 0. An unreadable file
    // or a missing key leaves the field at 0, which makes freePercent 0.
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QList<QByteArray> w = line.simplified().split(' ');
        if (w.size() < 2) continue;
        const qint64 kib = w.at(1).toLongLong();
        if (w.at(0) == "MemTotal:")
            m.total = kib * 1024;
        else if (w.at(0) == "MemAvailable:")
            m.available = kib * 1024;
    }
    return m;
}

namespace
{
QString megabytes(qint64 bytes)
{
    // Integer division truncates, so 1,572,864,000 bytes shows as 1500 MB; %L1 adds the locale's
    // digit grouping.
    return QStringLiteral("%L1 MB").arg(bytes / (1024 * 1024));
}

QLabel* linkLabel(const QString& text, const QString& url, QWidget* parent)
{
    // Text and URL are HTML-escaped first, so a quote or ampersand cannot break the anchor markup.
    // The label does not open links itself: linkActivated passes the URL to QDesktopServices,
    // which uses the desktop's handler for http and mailto alike.
    auto* l = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()),
        parent);
    l->setTextInteractionFlags(Qt::TextBrowserInteraction);
    l->setCursor(Qt::PointingHandCursor);
    QObject::connect(l, &QLabel::linkActivated,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return l;
}
} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmAbout");
    setWindowTitle("About Skyglass");
    auto* grid = new QGridLayout(this);

    auto* icon = new QLabel(this);
    icon->setPixmap(applicationIcon().pixmap(48, 48));
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    auto* name = new QLabel("<b>Skyglass</b><br>Current conditions on your desktop", this);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(new QLabel("Version:", this), 1, 1);
    lblCurrVs = new QLabel(QString::fromLatin1(kVersion), this);
    lblCurrVs->setObjectName("lblCurrVs");
    grid->addWidget(lblCurrVs, 1, 2);

    const MemoryStatus mem = readMemoryStatus();
    grid->addWidget(new QLabel("Your System Resources:", this), 2, 0, 1, 3);
    grid->addWidget(new QLabel("Total memory:", this), 3, 1);
    lblTotalMem = new QLabel(megabytes(mem.total), this);
    grid->addWidget(lblTotalMem, 3, 2);
    grid->addWidget(new QLabel("Free memory:", this), 4, 1);
    lblFreeMem = new QLabel(megabytes(mem.available), this);
    grid->addWidget(lblFreeMem, 4, 2);
    gaugeFree = new QProgressBar(this);
    gaugeFree->setObjectName("gaugeFree");
    gaugeFree->setRange(0, 100);
    // For example, 4 GiB available of 16 GiB total sets the gauge to 25.
    gaugeFree->setValue(mem.freePercent());
    gaugeFree->setFormat("%p% free");
    grid->addWidget(gaugeFree, 5, 1, 1, 2);

    lblWebSite = linkLabel("Visit the Skyglass web site",
                           net::Endpoints::instance().base("maker") + "/", this);
    lblWebSite->setObjectName("lblWebSite");
    grid->addWidget(lblWebSite, 6, 0, 1, 3);
    lblMail =
        linkLabel("Send me E-mail", "mailto:skyglass@brightfold.example?subject=Skyglass", this);
    lblMail->setObjectName("lblMail");
    grid->addWidget(lblMail, 7, 0, 1, 3);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setPlainText(
        "Skyglass shows the current weather conditions of one place, with forecasts, "
        "warnings and weather images, from public weather services.\n\n"
        "Conditions provided by Weather Underground.");
    Memo1->setMaximumHeight(90);
    grid->addWidget(Memo1, 8, 0, 1, 3);
    auto* ok = new QPushButton("OK", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
    grid->addWidget(ok, 9, 2, Qt::AlignRight);

    // The dialog is sized to its layout first, so width() and height() below are real. It is then
    // centred horizontally on the primary screen and placed 60 pixels above the vertical middle.
    adjustSize();
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move(g.width() / 2 - width() / 2, g.height() / 2 - height() / 2 - 60);
    }
}

QString TfrmAbout::versionShown() const
{
    return lblCurrVs->text();
}

} // namespace app
