/*
 * A single window serves two web pages, chosen by the shared web_mode. In "ci" it lists Factbook
 * countries and shows a chosen country's page, flag and map; in "usfi" it shows the fire situation
 * report at once. Each program-requested showing runs FormShow, which sets the window up for the
 * mode and queues the first fetch. Go downloads the pictures and the page into the working folder,
 * switches the page's pictures off, loads it into the HTML view and removes the files. Every fetch
 * goes through the context's one client, and getToFile reads the member url, so url must be set
 * before each call.
 */
#include "reference/web_form.h"

#include "net/endpoints.h"
#include "net/http_client.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "reference/country_pages.h"
#include "reference/html_view.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

namespace reference
{

namespace
{

const QColor kTeal(0, 128, 128); // $808000
// The page is saved under this name in the working folder and removed once shown.
const QString kPageFile = QStringLiteral("temp.html");
// FormResize and show_images centre the flag label using the width set from this value.
constexpr int kFlagWidth = 72;
constexpr int kFlagHeight = 40;
// The last page asked for when printing: the whole document.
constexpr int kLastPrintPage = 9999;

// Builds a Factbook address from a path through the shared Endpoints table.
QString factbook(const QString& path)
{
    return net::Endpoints::instance().url("factbook", path);
}

} // namespace

TfrmWeb::TfrmWeb(context::AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window), ctx(ctx)
{
    setObjectName("frmWeb");
    setWindowTitle("Skyglass - Local Radar");
    auto* client = new QWidget(this);
    client->setObjectName("client");
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::black);
    client->setPalette(pal);
    // Without auto-fill the black palette would not be painted.
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    GIFImage1 = new QLabel(client);
    GIFImage1->setObjectName("GIFImage1");
    GIFImage1->setAccessibleName("Flag");
    GIFImage1->setAutoFillBackground(true);
    QPalette white = GIFImage1->palette();
    white.setColor(QPalette::Window, Qt::white);
    GIFImage1->setPalette(white);
    GIFImage1->setAlignment(Qt::AlignCenter);
    GIFImage1->resize(kFlagWidth, kFlagHeight);

    // Pictures stay off in the view; the flag is shown by the label and the map by the image
    // window instead.
    HtmlView1 = new THtmlView(client);
    HtmlView1->setViewImages(false);
    HtmlView1->setDefaultFonts("Times New Roman", "Courier New");

    lblChoose = new QLabel("Choose a Country:", client);
    lblChoose->setObjectName("lblChoose");
    QPalette lime = lblChoose->palette();
    lime.setColor(QPalette::WindowText, QColor(0, 255, 0));
    lblChoose->setPalette(lime);
    cboChoose = new QComboBox(client);
    cboChoose->setObjectName("cboChoose");
    cboChoose->setAccessibleName("Country");
    cboChoose->setMaxVisibleItems(20);
    lblChoose->setBuddy(cboChoose);
    btnGo = new QPushButton("&Go", client);
    btnGo->setObjectName("btnGo");
    btnStop = new QPushButton("&Stop", client);
    btnStop->setObjectName("btnStop");
    btnReload = new QPushButton("&Reload", client);
    btnReload->setObjectName("btnReload");
    connect(btnGo, &QPushButton::clicked, this, &TfrmWeb::btnGoClick);
    connect(btnStop, &QPushButton::clicked, this, &TfrmWeb::btnStopClick);
    connect(btnReload, &QPushButton::clicked, this, &TfrmWeb::btnReloadClick);

    // The label, with stretch 1, takes the status bar's whole width; setStatus writes here.
    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setAccessibleName("Status");
    statusBar()->addWidget(StatusBar1, 1);
    statusBar()->setSizeGripEnabled(false);

    QMenu* options = menuBar()->addMenu("&Options");
    mnuPrint1 = options->addAction("&Print");
    mnuPrint1->setObjectName("mnuPrint1");
    mnuClose1 = options->addAction("&Close");
    mnuClose1->setObjectName("mnuClose1");
    QMenu* help = menuBar()->addMenu("&Help");
    mnuHelpContentsF11 = help->addAction("Help &Contents (F1)");
    mnuHelpContentsF11->setObjectName("mnuHelpContentsF11");
    mnuHelpContentsF11->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 acts only while this window is active.
    mnuHelpContentsF11->setShortcutContext(Qt::WindowShortcut);
    connect(mnuPrint1, &QAction::triggered, this, &TfrmWeb::mnuPrint1Click);
    connect(mnuClose1, &QAction::triggered, this, &TfrmWeb::mnuClose1Click);
    connect(mnuHelpContentsF11, &QAction::triggered, this, &TfrmWeb::mnuHelpContentsF11Click);

    resize(646, 448);
    // The window is centred once, at construction, on the primary screen's available area. With no
    // screen it keeps its default position.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect screen = s->availableGeometry();
        move(screen.center().x() - width() / 2, screen.center().y() - height() / 2);
    }
}

// The flag picture is released with the window.
TfrmWeb::~TfrmWeb()
{
    GIFImage1->clear();
}

void TfrmWeb::setStatus(const QString& text)
{
    StatusBar1->setText(text);
    // The label is repainted rather than updated so that the text appears at once, even while a
    // synchronous fetch keeps the event loop from running.
    StatusBar1->repaint();
}

void TfrmWeb::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous shows come from the window system, such as un-minimising, and would otherwise
    // refetch. Only shows the program asks for reload.
    if (!e->spontaneous()) FormShow();
}

void TfrmWeb::FormShow()
{
    HtmlView1->setDefBackground(kTeal);
    // The box is cleared at once so that a list from an earlier showing cannot be chosen from
    // while the new one loads.
    cboChoose->clear();
    // An empty or unknown mode leaves the window as it was, apart from the cleared box.
    const QString mode = ctx.state.web_mode;
    if (mode == QLatin1String("ci")) {
        setWindowTitle("Skyglass - Country Info");
        lblChoose->setText("Choose a Country:");
        for (QWidget* w : {static_cast<QWidget*>(lblChoose), static_cast<QWidget*>(cboChoose)})
            w->show();
        // The list is fetched once the window is on the screen.
        QTimer::singleShot(0, this, &TfrmWeb::load_countries);
    } else if (mode == QLatin1String("usfi")) {
        setWindowTitle("Skyglass - Current US Fire/Acreage Incident Mgt. Report");
        lblChoose->hide();
        cboChoose->hide();
        // The report needs no choice, so Go runs once the window is up.
        QTimer::singleShot(0, this, &TfrmWeb::btnGoClick);
    }
}

void TfrmWeb::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

// The view fills the window under the flag; the chooser row sits under the view, 19 pixels
// above the status bar, as it did in the window's first layout.
void TfrmWeb::FormResize()
{
    const QWidget* client = centralWidget();
    const int w = client->width();
    GIFImage1->move(w / 2 - GIFImage1->width() / 2, 0);
    // Subtracting 85 leaves the 40-pixel flag band above and the chooser row below, with at least
    // 40 pixels for the view. For example, a client 400 high gives a view 315 high.
    const int viewHeight = qMax(40, client->height() - 85);
    // The width comes from the window rather than the client, less 12 for the margins. The
    // starting width of 646 gives 634.
    HtmlView1->setGeometry(4, 40, qMax(40, width() - 12), viewHeight);
    // The row starts 5 pixels below the view's bottom edge, at 40 + viewHeight. A client 400 high
    // puts the row at 360.
    const int row = viewHeight + 45;
    lblChoose->setGeometry(8, row + 3, 110, 17);
    cboChoose->setGeometry(120, row, 260, 23);
    btnGo->setGeometry(390, row, 75, 23);
    btnStop->setGeometry(470, row, 75, 23);
    btnReload->setGeometry(550, row, 75, 23);
}

bool TfrmWeb::getToFile(const QString& file, int timeOut)
{
    ctx.state.image_file = file;
    // The body is written straight to `file`; the report level is kept and an empty referer is
    // given.
    const net::FetchResult fetched = net::fetch(ctx.client(), url,
                                                {.TimeOut = timeOut,
                                                 .InputFileMode = true,
                                                 .BodyFile = file,
                                                 .ReportLevel = net::kKeep,
                                                 .Referer = QString()});
    // Only a raised error counts as failure. An error status from the server still returns true,
    // with whatever body was saved.
    if (fetched.raised()) {
        net::showError(*fetched.error, [this](const QString& text) { setStatus(text); });
        return false;
    }
    return true;
}

void TfrmWeb::removeWorkingFile(const QString& file)
{
    // A file that is not there is simply skipped.
    const QString path = platform::workingDir() + QLatin1Char('/') + file;
    if (QFile::exists(path)) QFile::remove(path);
}

void TfrmWeb::load_countries()
{
    // The address is kept in `url`, as every fetch of this window does.
    url = factbook("/cia/publications/factbook/country.html");
    setStatus("Retrieving information...");
    // The page text is not kept on the client.
    const net::FetchResult fetched = net::fetch(ctx.client(), url,
                                                {.TimeOut = net::kListTimeOut,
                                                 .ReportLevel = net::kKeep,
                                                 .Referer = QString(),
                                                 .DiscardBody = true});
    if (fetched.raised()) {
        net::showError(*fetched.error, [this](const QString& text) { setStatus(text); });
        return;
    }
    const QByteArray& page = fetched.body;
    setStatus("Information Retrieval complete...");
    // The repaints force each status text to show between the steps, since the event loop does not
    // run here.
    repaint();
    setStatus("Parsing logic started...");
    repaint();
    cboChoose->clear();
    // The entries are "code,name", with the code in the first two characters, which is how
    // btnGoClick reads them.
    cboChoose->addItems(countryEntries(page));
    cboChoose->setCurrentIndex(-1); // nothing chosen yet
}

void TfrmWeb::btnGoClick()
{
    const QString mode = ctx.state.web_mode;
    if (mode == QLatin1String("ci")) {
        // An entry "fr,France" gives code "fr" and name "France"; mid(3) skips the code and the
        // comma.
        const QString entry = cboChoose->currentText();
        // The code comes from a downloaded list and goes into file names and request paths.
        code = safeCountryCode(entry.left(2));
        name = entry.mid(3);
        setWindowTitle("Skyglass - Country Information for " + name);
        // Both pictures must arrive before the page is fetched. A failed picture ends Go with its
        // error already in the status bar.
        if (!download_images()) return;
        url = factbook("/cia/publications/factbook/" + code + ".html");
    } else if (mode == QLatin1String("usfi")) {
        url = net::Endpoints::instance().url("firecenter", "/news/sitreprt.html");
    } else {
        return;
    }
    setStatus("Processing request...");
    // On failure the status bar already shows the error and the old page stays in the view.
    if (!getToFile(kPageFile, net::kReportTimeOut)) return;
    const QString page = platform::workingDir() + QLatin1Char('/') + kPageFile;
    // This runs for its effect only. If the rewrite fails, the page is loaded as downloaded, still
    // with the view's pictures off.
    parse_imgsrcs(page);
    HtmlView1->setBaseUrl(QUrl(url));
    // The result is not checked: a refused page shows its reason in the view.
    HtmlView1->LoadFromFile(page);
    if (mode == QLatin1String("ci")) {
        // show_images reads the flag and map files, so it must run before they are removed below.
        show_images();
        setStatus("Document Done...");
        for (const QString& file : {kPageFile, code + "-t.gif", code + "-150.gif"})
            removeWorkingFile(file);
    } else {
        setStatus("Document Done...");
        removeWorkingFile(kPageFile);
    }
}

bool TfrmWeb::download_images()
{
    // The flag comes first, then the map, each with a status text before and after.
    const struct {
        QString suffix, before, after;
    } pictures[] = {
        {"-t.gif", "Retrieving flag image...", "Flag Image retrieval complete..."},
        {"-150.gif", "Retrieving Map image...", "Map Image retrieval complete..."},
    };
    for (const auto& p : pictures) {
        // `url` changes for each picture because getToFile reads it.
        url = factbook("/cia/publications/factbook/figures/" + code + p.suffix);
        setStatus(p.before);
        // The saved file is named code plus suffix, the same names btnGoClick removes later.
        if (!getToFile(code + p.suffix, net::kReportTimeOut)) return false;
        setStatus(p.after);
    }
    return true;
}

void TfrmWeb::show_images()
{
    GIFImage1->show();
    GIFImage1->clear();
    GIFImage1->move(centralWidget()->width() / 2 - GIFImage1->width() / 2, 0);
    // A missing or unreadable file gives a null pixmap, which leaves the label empty.
    GIFImage1->setPixmap(QPixmap(platform::workingDir() + QLatin1Char('/') + code + "-t.gif"));

    // The map goes to the image window, which keeps the main window minimized while "ci" lasts.
    // A map that does not load simply does not show.
    ctx.state.image_title = "Skyglass - Country Map for " + name;
    ctx.state.image_file = code + "-150.gif";
    ctx.commands().run(context::cmd::kImageShowMap);
    raise();
    activateWindow();
}

void TfrmWeb::btnStopClick()
{
    // This aborts the context's one client, so it stops the current request whichever code started
    // it.
    ctx.client().Abort();
    setStatus("Retrieval Aborted...");
    // The one-second pause keeps the abort text in view.
    ctx.dialogs().pause(1000);
}

void TfrmWeb::printPage(QPrinter& printer)
{
    // Print sets its own page range, so the whole document prints whatever range the dialog held.
    HtmlView1->Print(printer, 1, kLastPrintPage);
}

// Pages 1 to 9999 of the page; without a printer the pages go to a PDF file of the user's
// choosing.
void TfrmWeb::mnuPrint1Click()
{
    QPrinter printer;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString file = QFileDialog::getSaveFileName(this, "Skyglass - Print to PDF",
                                                          "page.pdf", "PDF files (*.pdf)");
        // An empty name means the file dialog was cancelled, and nothing is printed.
        if (file.isEmpty()) return;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
    } else {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName("PrintDialog1");
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setMinMax(1, kLastPrintPage);
        if (dialog.exec() != QDialog::Accepted) return;
    }
    printPage(printer);
}

void TfrmWeb::mnuClose1Click()
{
    close_stuff();
    close();
}

void TfrmWeb::closeEvent(QCloseEvent* e)
{
    // This also runs when the window is closed from its title bar, so the map and the main window
    // are seen to on every close.
    close_stuff();
    QMainWindow::closeEvent(e);
}

void TfrmWeb::mnuHelpContentsF11Click()
{
    ctx.commands().run(context::cmd::kHelpContents);
}

// The country map belongs to this window: it closes with it, and the main window comes back.
void TfrmWeb::close_stuff()
{
    // Clearing the mode makes a later FormShow without a new mode do nothing but clear the box.
    ctx.commands().run(context::cmd::kImageClose);
    ctx.state.web_mode.clear();
    // restore brings the main window back from the minimised state the map window kept it in.
    ctx.main().restore();
}

namespace
{
void showWeb(context::AppContext& ctx, const QString& mode)
{
    // The mode is set before the window is shown, so that FormShow reads the new mode.
    ctx.state.web_mode = mode;
    TfrmWeb& w = ctx.window<TfrmWeb>();
    // show() sends no show event to a window that is already visible, so FormShow is called
    // directly. A hidden window gets it from showEvent.
    if (w.isVisible()) w.FormShow(); // already open for the other purpose: set it up for this one
    w.show();
    w.raise();
    w.activateWindow();
}
} // namespace

void showCountryInfo(context::AppContext& ctx)
{
    showWeb(ctx, "ci");
}
void showFireReport(context::AppContext& ctx)
{
    showWeb(ctx, "usfi");
}

void registerWebCommands(context::AppContext& ctx)
{
    // Both commands go through showWeb, so a window open in one mode switches to the other.
    ctx.commands().add(context::cmd::kWebCountries, [&ctx] { showCountryInfo(ctx); });
    ctx.commands().add(context::cmd::kWebFire, [&ctx] { showFireReport(ctx); });
}

} // namespace reference
