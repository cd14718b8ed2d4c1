/*
 * Builds the forecast window as fixed-position widgets (report text area, county, state and zip
 * rows, a Get it button, a status label) and implements ReportView on them, so the shared report
 * routines can drive it. Layout depends on the shared report kind: showReport stores the kind and
 * shows the window, FormShow applies the stored colour and size, and each activation either lays
 * out an input row or fetches at once. guarded turns network and setting-conversion errors into
 * messages. m_busy keeps a fetch from starting again while one runs. Closing clears the shared
 * kind and restores the main window.
 */
#include "reports/report_window.h"

#include "context/app_context.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "reports/xcast.h"
#include "settings/colour_text.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

namespace reports
{

namespace
{

// Settings section holding the stored background colour and font size.
const QString kSettings = QStringLiteral("Settings");
// The designed client area. The constructor adds the menu bar height to the height.
constexpr int kClientWidth = 486;
constexpr int kClientHeight = 313;
// Caption and borders of the window as designed, for a window shown without a frame.
constexpr int kDesignFrameHeight = 25;
// Used by outerHeight and outerWidth when the reported frame size is zero, as for a frameless
// window or one not yet mapped.
constexpr int kDesignFrameWidth = 6;
// A size no one reads a report in: a damaged setting cannot make a font the window chokes on.
constexpr int kMaxPoints = 200;

// Sized in pixels, so the fixed-geometry layout does not grow with the screen's DPI. The family
// list gives fallbacks where the first family is missing.
QFont designFont()
{
    QFont f;
    f.setFamilies({"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica", "sans-serif"});
    f.setPixelSize(11); // 8 points at 96 pixels per inch
    return f;
}

// Centred, silver-filled label at a fixed geometry. Auto-fill is needed, or the black client would
// show through behind the text.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, QRect geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0)); // silver
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

} // namespace

// Children get fixed pixel geometries, not layouts; FormActivate and FormResize later move rows
// and resize the text area from the window height. The constructor hooks the shared report status
// callback to this window, which is why the destructor must unhook it.
TfrmForecast::TfrmForecast(context::AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowCloseButtonHint),
      ctx(ctx)
{
    setObjectName("frmForecast");
    setWindowTitle("Skyglass - Forecast");
    setFont(designFont());

    auto* client = new QWidget(this);
    client->setObjectName("client");
    client->setAutoFillBackground(true);
    QPalette black = client->palette();
    black.setColor(QPalette::Window, Qt::black);
    client->setPalette(black);
    setCentralWidget(client);

    RichEdit1 = new QPlainTextEdit(client);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setAccessibleName("Report");
    // The width is reset to the window width in FormResize; only the height changes with the kind.
    RichEdit1->setGeometry(0, 0, 488, 201);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    RichEdit1->setUndoRedoEnabled(false);
    auto* corner = new QWidget(RichEdit1); // between the scroll bars, not the window's black
    corner->setAutoFillBackground(true);
    corner->setBackgroundRole(QPalette::Button);
    RichEdit1->setCornerWidget(corner);
    {
        QFont f = designFont();
        f.setPointSize(8);
        RichEdit1->setFont(f);
    }

    lblCounty =
        makeLabel(client, "lblCounty", "Enter a County name (optional):", QRect(48, 216, 209, 17));
    editCounty = new QLineEdit(client);
    editCounty->setObjectName("editCounty");
    editCounty->setAccessibleName("County name");
    editCounty->setGeometry(264, 216, 153, 21);
    lblCounty->setBuddy(editCounty);

    lblState = makeLabel(client, "lblState", "Select a US state:", QRect(56, 240, 100, 17));
    lblState->adjustSize();
    // adjustSize fits the label to its text. Then 8 pixels of padding are added and the fixed
    // 17-pixel height restored.
    lblState->resize(lblState->width() + 8, 17);
    cboState = new QComboBox(client);
    cboState->setObjectName("cboState");
    cboState->setAccessibleName("US state");
    cboState->setEditable(true); // "Get it" writes its code and name back into it
    // Typed text never becomes a list entry, so the list stays as fillPicker last set it.
    cboState->setInsertPolicy(QComboBox::NoInsert);
    cboState->setGeometry(272, 240, 145, 21);
    lblState->setBuddy(cboState);

    lblZip = makeLabel(client, "lblZip", "Enter a US zip code:", QRect(56, 264, 100, 17));
    lblZip->adjustSize();
    lblZip->resize(lblZip->width() + 8, 17);
    txtZip = new QLineEdit(client);
    txtZip->setObjectName("txtZip");
    txtZip->setAccessibleName("US zip code");
    txtZip->setMaxLength(5);
    txtZip->setGeometry(272, 264, 73, 21);
    lblZip->setBuddy(txtZip);
    // Both rows start hidden; FormActivate and process_s1s2 show the row a kind needs.
    setStateRowVisible(false);
    setZipRowVisible(false);

    btnGetit = new QPushButton("&Get it", client);
    btnGetit->setObjectName("btnGetit");
    btnGetit->setGeometry(368, 256, 81, 25);
    btnGetit->setCursor(Qt::PointingHandCursor);
    // The default button; Return in the county or zip field also clicks it.
    btnGetit->setDefault(true);
    connect(btnGetit, &QPushButton::clicked, this, &TfrmForecast::btnGetitClick);
    connect(editCounty, &QLineEdit::returnPressed, btnGetit, &QPushButton::click);
    connect(txtZip, &QLineEdit::returnPressed, btnGetit, &QPushButton::click);

    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19);
    StatusBar1 = new QLabel(bar);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setAccessibleName("Status");
    bar->addWidget(StatusBar1, 1);

    buildMenu();
    // Adds the menu bar so the client below it keeps its designed 313 pixels.
    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());

    // The client's status texts come here while a report is shown.
    ctx.status().reportStatus = [this](const QString& text) { setStatus(text); };
    // Activation is detected from the application's focus-window changes; see
    // onFocusWindowChanged.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TfrmForecast::onFocusWindowChanged);
}

TfrmForecast::~TfrmForecast()
{
    // Removes the callback that captured this window, so later status texts cannot reach a
    // destroyed window.
    ctx.status().reportStatus = nullptr;
}

void TfrmForecast::buildMenu()
{
    QMenu* options = menuBar()->addMenu("&Options");
    mnubgColor = options->addAction("&Background Color...", this, &TfrmForecast::mnubgColorClick);
    mnubgColor->setObjectName("mnubgColor");
    QMenu* size = options->addMenu("&Font Size");
    mnuLargefont = size->addAction("&Large font", this, &TfrmForecast::mnuLargefontClick);
    mnuLargefont->setObjectName("mnuLargefont");
    mnuSmallfont = size->addAction("&Small font", this, &TfrmForecast::mnuSmallfontClick);
    mnuSmallfont->setObjectName("mnuSmallfont");
    QMenu* wrap = options->addMenu("&Wordwrap");
    mnuWordwrapOff1 = wrap->addAction("Of&f", this, &TfrmForecast::mnuWordwrapOff1Click);
    mnuWordwrapOff1->setObjectName("mnuWordwrapOff1");
    mnuwordwrapOn1 = wrap->addAction("O&n", this, &TfrmForecast::mnuwordwrapOn1Click);
    mnuwordwrapOn1->setObjectName("mnuwordwrapOn1");
    for (QAction* a : {mnuLargefont, mnuSmallfont, mnuWordwrapOff1, mnuwordwrapOn1})
        a->setCheckable(true);
    mnuSmallfont->setChecked(true);
    mnuWordwrapOff1->setChecked(true);
    mnuPrint = options->addAction("&Print", this, &TfrmForecast::mnuPrintClick);
    mnuPrint->setObjectName("mnuPrint");
    mnuCloseWindow = options->addAction("&Close Window", this, &TfrmForecast::mnuCloseWindowClick);
    mnuCloseWindow->setObjectName("mnuCloseWindow");
    mnuHelp = menuBar()->addAction("&Help", this, &TfrmForecast::mnuHelpClick);
    mnuHelp->setObjectName("mnuHelp");
}

// Runs the work and turns the two known exception types into messages: HTTP errors go to
// net::showError with this window's status line, conversion errors to an error dialog. Any other
// exception passes on to the caller.
void TfrmForecast::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const net::HttpError& e) {
        net::showError(e, [this](const QString& text) { setStatus(text); });
    } catch (const settings::ConversionError& e) {
        ctx.dialogs().error(e.message);
    }
}

void TfrmForecast::showReport(const QString& kind)
{
    ctx.state.report_kind = kind;
    // Read before show and activateWindow, because both change the answer.
    const bool wasActive = isVisible() && isActiveWindow();
    if (!isVisible()) show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
    // Already the active window: no activation follows, so start the report here.
    if (wasActive) FormActivate();
}

void TfrmForecast::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Only a show the program asks for resets, centres and fills the window. Spontaneous shows
    // from the window system, such as a restore from minimized, skip FormShow.
    if (!event->spontaneous()) FormShow();
}

void TfrmForecast::closeEvent(QCloseEvent* event)
{
    // Clears the report and the shared state before the base class handles the close.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfrmForecast::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    m_lastFocus = nullptr; // showing it again is a new visit
}

void TfrmForecast::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmForecast::onFocusWindowChanged(QWindow* window)
{
    // When focus leaves for another application, m_lastFocus keeps this window, so coming straight
    // back from outside counts as no new activation.
    if (!window) return;
    // A menu, list or tooltip is part of the window it opened from: leaving one is no return
    // from another window, so the window the user was in stays the last one.
    if (window->type() == Qt::Popup || window->type() == Qt::ToolTip) return;
    // Coming back from one of the program's own message boxes or dialogs is no new visit;
    // fetching again then would raise the same box again without end.
    const bool fromDialog =
        m_lastFocus && m_lastFocus != windowHandle() && m_lastFocus->modality() != Qt::NonModal;
    // Example: focus going from the main window to this one gives activated true. Going from this
    // window to a modal box and back gives fromDialog true, so no fetch starts.
    const bool activated = window == windowHandle() && m_lastFocus != window;
    m_lastFocus = window;
    if (activated && !fromDialog)
        QTimer::singleShot(0, this, [this] {
            if (isVisible()) FormActivate();
        });
}

int TfrmForecast::outerHeight() const
{
    // The frame the window system reports. Zero or less falls back to the designed 25 pixels;
    // outerWidth does the same with 6.
    const int frame = frameGeometry().height() - geometry().height();
    return height() + (frame > 0 ? frame : kDesignFrameHeight);
}

int TfrmForecast::outerWidth() const
{
    const int frame = frameGeometry().width() - geometry().width();
    return width() + (frame > 0 ? frame : kDesignFrameWidth);
}

void TfrmForecast::setTextSize(int points)
{
    QFont f = RichEdit1->font();
    f.setPointSize(points);
    RichEdit1->setFont(f);
}

void TfrmForecast::FormShow()
{
    RichEdit1->clear();
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->geometry();
        // Centred on the screen's full geometry, then raised 20 pixels.
        move(s.width() / 2 - outerWidth() / 2, s.height() / 2 - outerHeight() / 2 - 20);
    }

    // A stored value that does not convert is shown and the default used.
    QColor background = Qt::white;
    // kAbsent means no stored colour, so the background stays white. A stored text that does not
    // convert is reported, and white is kept.
    const QString colour = ctx.readSetting(kSettings, "Fbgcolor");
    if (colour != settings::kAbsent) {
        try {
            background = settings::toQColor(settings::textToColour(colour));
        } catch (const settings::ConversionError& e) {
            ctx.dialogs().error(e.message);
        }
    }
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Base, background);
    RichEdit1->setPalette(p);

    QString size = ctx.readSetting(kSettings, "FfontSiz");
    // Compared as text, so anything sorting before "1" (empty, "0…", a sign) counts as unset and
    // becomes 8 with Small font checked. Only exactly "12" checks Large font; any other value
    // leaves the check marks as they were.
    if (size < QLatin1String("1") || size == settings::kAbsent) {
        size = QStringLiteral("8");
        mnuLargefont->setChecked(false);
        mnuSmallfont->setChecked(true);
    }
    if (size == QLatin1String("12")) {
        mnuLargefont->setChecked(true);
        mnuSmallfont->setChecked(false);
    }
    int points = 8;
    try {
        points = settings::toInt(size);
    } catch (const settings::ConversionError& e) {
        ctx.dialogs().error(e.message);
    }
    // Clamped to 1..200, so a stored "5000" gives 200 points; a text that does not convert is
    // reported and 8 is used.
    setTextSize(qBound(1, points, kMaxPoints));

    // The main window stays minimized while a report is open; FormClose restores it.
    ctx.main().minimize();
    guarded([this] { showReportFields(ctx, *this); });
    // Crop weather starts in the state picker, with Get it next in the tab order.
    if (ctx.state.report_kind == "cw") {
        setTabOrder(cboState, btnGetit);
        cboState->setFocus();
    }
}

void TfrmForecast::setCountyRowVisible(bool visible)
{
    lblCounty->setVisible(visible);
    editCounty->setVisible(visible);
}

void TfrmForecast::setStateRowVisible(bool visible)
{
    lblState->setVisible(visible);
    cboState->setVisible(visible);
}

void TfrmForecast::setZipRowVisible(bool visible)
{
    lblZip->setVisible(visible);
    txtZip->setVisible(visible);
}

void TfrmForecast::FormActivate()
{
    // Returns at once while a fetch runs, for example when a dialog raised during the fetch closes
    // and the window is activated again.
    if (m_busy) return;
    setZipRowVisible(false);
    setStateRowVisible(false);
    setCountyRowVisible(true);
    const QString kind = ctx.state.report_kind;
    const int h = outerHeight();
    // Kinds that need a state or zip lay out their input row and wait for Get it.
    if (kind == "s1" || kind == "s2" || kind == "cw") {
        process_s1s2();
        return;
    }
    // Forecast and nowcast keep the county row and wait for Get it, with 150 pixels left below the
    // text area for the inputs.
    if (kind == "f" || kind == "n") {
        RichEdit1->resize(RichEdit1->width(), h - 150);
        btnGetit->setVisible(true);
        return;
    }
    // Every other kind is fetched right away. The county row and button are hidden, and the text
    // area takes all but 62 pixels.
    RichEdit1->resize(RichEdit1->width(), h - 62);
    setCountyRowVisible(false);
    btnGetit->setVisible(false);
    // The flag covers the fetch, so activations and clicks arriving during it return early.
    // guarded catches the known errors, so those do not leave the flag set.
    m_busy = true;
    guarded([this] { activateReport(ctx, *this); });
    m_busy = false;
}

void TfrmForecast::process_s1s2()
{
    const QString kind = ctx.state.report_kind;
    // 130 pixels above the outer bottom, where FormResize also puts the row.
    const int top = outerHeight() - 130;
    btnGetit->setVisible(true);
    setCountyRowVisible(false);
    if (kind == "s1" || kind == "cw") {
        lblState->move(lblState->x(), top);
        cboState->move(cboState->x(), top);
    } else if (kind == "s2") {
        lblZip->move(lblZip->x(), top);
        txtZip->move(txtZip->x(), top);
        setZipRowVisible(true);
    }
    activateReport(ctx, *this); // shows and fills the state picker; fetches nothing
}

void TfrmForecast::FormResize()
{
    const QString kind = ctx.state.report_kind;
    const int h = outerHeight();
    // The width follows the window, less 5 pixels. The height depends on the kind as in
    // FormActivate: 150 pixels reserved for the input kinds, 62 for the rest.
    RichEdit1->resize(outerWidth() - 5, RichEdit1->height());
    if (kind == "s1" || kind == "s2" || kind == "cw" || kind == "f" || kind == "n") {
        // s1, s2 and cw move the state row; f and n move the county row.
        const bool picker = kind != "f" && kind != "n";
        QLabel* label = picker ? lblState : lblCounty;
        QWidget* field = picker ? static_cast<QWidget*>(cboState) : editCounty;
        label->move(label->x(), h - 130);
        field->move(field->x(), h - 130);
        btnGetit->move(btnGetit->x(), h - 100);
        RichEdit1->resize(RichEdit1->width(), h - 150);
    } else {
        RichEdit1->resize(RichEdit1->width(), h - 62);
    }
    QMainWindow::repaint();
}

void TfrmForecast::FormClose()
{
    RichEdit1->clear();
    // Puts back a font saved when a report switched to the fixed-pitch font. The saved name is
    // cleared so a later close does not apply it again.
    if (!ctx.state.saved_font_name.isEmpty()) {
        setFontName(ctx.state.saved_font_name);
        ctx.state.saved_font_name.clear();
    }
    // With the kind and crop state cleared, the next showReport starts fresh.
    ctx.state.report_kind.clear();
    ctx.state.crop_state.clear();
    ctx.main().restore();
}

void TfrmForecast::btnGetitClick()
{
    // The same busy guard as FormActivate: a second click during a fetch does nothing.
    if (m_busy) return;
    m_busy = true;
    guarded([this] { reports::btnGetitClick(ctx, *this); });
    m_busy = false;
}

void TfrmForecast::mnubgColorClick()
{
    QColorDialog dialog(RichEdit1->palette().color(QPalette::Base), this);
    // Cancel leaves both the colour and the setting unchanged.
    if (dialog.exec() != QDialog::Accepted) return;
    const QColor chosen = dialog.selectedColor();
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Base, chosen);
    RichEdit1->setPalette(p);
    // Stored as text through colourToText; FormShow reads it back with textToColour.
    ctx.writeSetting(kSettings, "Fbgcolor", settings::colourToText(settings::fromQColor(chosen)));
}

void TfrmForecast::mnuLargefontClick()
{
    setTextSize(12);
    ctx.writeSetting(kSettings, "Ffontsiz", "12");
    mnuLargefont->setChecked(true);
    mnuSmallfont->setChecked(false);
}

void TfrmForecast::mnuSmallfontClick()
{
    setTextSize(8);
    ctx.writeSetting(kSettings, "Ffontsiz", "8");
    mnuSmallfont->setChecked(true);
    mnuLargefont->setChecked(false);
}

void TfrmForecast::mnuWordwrapOff1Click()
{
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    mnuWordwrapOff1->setChecked(true);
    mnuwordwrapOn1->setChecked(false);
}

void TfrmForecast::mnuwordwrapOn1Click()
{
    RichEdit1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mnuwordwrapOn1->setChecked(true);
    mnuWordwrapOff1->setChecked(false);
}

QStringList TfrmForecast::printedLines() const
{
    // Split on LF, one printed line per text line. Three more lines follow: a blank, an empty line
    // and the credit line.
    QStringList lines = RichEdit1->toPlainText().split(QLatin1Char('\n'));
    lines << QStringLiteral(" ") << QString()
          << QStringLiteral("[Printed from Skyglass (by Brightfold).]");
    return lines;
}

void TfrmForecast::printReport(QPrinter& printer) const
{
    QPainter painter;
    if (!painter.begin(&printer)) return;
    QFont font = RichEdit1->font();
    // The font is rebuilt for the printer device, so point sizes follow the printer's resolution,
    // not the screen's.
    painter.setFont(QFont(font, painter.device()));
    painter.setPen(RichEdit1->palette().color(QPalette::Text));
    const QFontMetrics metrics = painter.fontMetrics();
    const int pageHeight = painter.viewport().height();
    // y is the baseline. A new page starts when the next line's descent would pass the bottom of
    // the viewport.
    int y = metrics.ascent();
    for (const QString& line : printedLines()) {
        if (y + metrics.descent() > pageHeight) {
            printer.newPage();
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += metrics.lineSpacing();
    }
    painter.end();
}

void TfrmForecast::mnuPrintClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) printReport(printer);
}

void TfrmForecast::mnuCloseWindowClick()
{
    close();
    ctx.main().restore();
}

void TfrmForecast::mnuHelpClick()
{
    ctx.commands().run(context::cmd::kHelpContents);
}

// ReportView

void TfrmForecast::setStatus(const QString& text)
{
    StatusBar1->setText(text);
}

void TfrmForecast::repaint()
{
    // The status label is repainted at once, so a status set during a long fetch on this thread
    // shows before the fetch returns.
    StatusBar1->repaint();
    QMainWindow::repaint();
}

QString TfrmForecast::caption() const
{
    return windowTitle();
}
void TfrmForecast::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}
QString TfrmForecast::text() const
{
    return RichEdit1->toPlainText();
}
void TfrmForecast::setText(const QString& text)
{
    // The line ends are converted by displayText, so text() afterwards returns the converted text,
    // not what was passed in.
    RichEdit1->setPlainText(displayText(text));
}

QString TfrmForecast::fontName() const
{
    // The fixed-pitch system family is reported as the Fixedsys name, and setFontName maps that
    // name back, so callers can save and restore the font by name.
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    const QString family = RichEdit1->font().family();
    return family == fixed ? kFixedsys : family;
}

void TfrmForecast::setFontName(const QString& name)
{
    QFont f = RichEdit1->font();
    if (name == kFixedsys)
        f.setFamilies({QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    else
        f.setFamilies({name});
    RichEdit1->setFont(f);
}

QString TfrmForecast::countyText() const
{
    return editCounty->text();
}
void TfrmForecast::setCountyText(const QString& text)
{
    editCounty->setText(text);
}
bool TfrmForecast::pickerVisible() const
{
    // isHidden rather than isVisible, so the answer does not depend on whether the window itself
    // is shown.
    return !cboState->isHidden();
}

void TfrmForecast::setPickerVisible(bool visible)
{
    setStateRowVisible(visible);
}

QString TfrmForecast::pickerText() const
{
    return cboState->currentText();
}
void TfrmForecast::setPickerText(const QString& text)
{
    cboState->setEditText(text);
}

// The typed text outlives the clear. Index -1 leaves no item selected, so the kept text shows
// instead of the first item.
void TfrmForecast::fillPicker(const QStringList& items)
{
    const QString kept = cboState->currentText();
    cboState->clear();
    cboState->addItems(items);
    cboState->setCurrentIndex(-1);
    cboState->setEditText(kept);
}

QString TfrmForecast::zipText() const
{
    return txtZip->text();
}

} // namespace reports
