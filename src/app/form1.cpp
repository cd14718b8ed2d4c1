#include "app/form1.h"

#include "app/about.h"
#include "app/help_window.h"
#include "app/icon_list.h"
#include "app/please_wait.h"
#include "app/tray_icon.h"
#include "conditions/moon_phase.h"
#include "net/http_client.h"
#include "net/http_status.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "settings/colour_text.h"
#include "settings/settings_store.h"
#include "text/cut.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

using settings::read_setting;
using settings::write_setting;

namespace app {

namespace {

const QString kThankYou = QStringLiteral("Thank you for using Skyglass...");
const QString kNotice = QStringLiteral("Freeware");

const QColor kTeal(0, 128, 128);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 128, 0);

enum class Look { Caption, Value, CentredCaption, CentredValue, Title, Credit };

void styleLabel(QLabel* l, Look look, int pixelHeight)
{
    QFont f = l->font();
    f.setPixelSize(pixelHeight);
    QPalette pal = l->palette();
    switch (look) {
    case Look::Caption:
    case Look::CentredCaption:
        pal.setColor(QPalette::Window, kTeal);
        pal.setColor(QPalette::WindowText, Qt::black);
        break;
    case Look::Value:
    case Look::CentredValue:
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kLime);
        break;
    case Look::Title:
        f.setBold(true);
        pal.setColor(QPalette::Window, kTeal);
        pal.setColor(QPalette::WindowText, kYellow);
        break;
    case Look::Credit:
        pal.setColor(QPalette::Window, Qt::black);
        pal.setColor(QPalette::WindowText, kGreen);
        break;
    }
    l->setFont(f);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    const bool centred = look == Look::CentredCaption || look == Look::CentredValue || look == Look::Title;
    l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
}

} // namespace

TForm1::TForm1(context::AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx(ctx)
{
    setObjectName("Form1");
    setWindowTitle("Skyglass");
    setWindowIcon(applicationIcon());

    // The client area carries the window colour and the small layout font; the menu bar and
    // the status bar keep the desktop's own look.
    auto* central = new QWidget(this);
    central->setObjectName("client");
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::black);
    central->setPalette(pal);
    central->setAutoFillBackground(true);
    // Metric-compatible stand-ins for the small sans-serif faces the layout was drawn with.
    QFont f = central->font();
    f.setFamilies({"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica", "sans-serif"});
    f.setPixelSize(11);
    central->setFont(f);
    setCentralWidget(central);
    central->installEventFilter(this);
    buildLabels();
    buildMoonPictures();
    buildMenus();
    buildStatusBar();

    ctx.setMainWindow(&m_ops);

    timer_startup = new QTimer(this);
    timer_startup->setObjectName("timer_startup");
    timer_startup->setSingleShot(false);
    timer_startup->setInterval(4000);
    connect(timer_startup, &QTimer::timeout, this, &TForm1::timer_startupTimer);
    timer_startup->start();
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    FormCreate();
}

TForm1::~TForm1()
{
    if (&ctx.main() == &m_ops)
        ctx.setMainWindow(nullptr);
}

void TForm1::Ops::minimize() { m_form->tray_icon->ShowApplication(false); }

void TForm1::Ops::restore()
{
    m_form->tray_icon->ShowApplication(true);
    m_form->setWindowState(m_form->windowState() & ~Qt::WindowMinimized);
}

void TForm1::Ops::showTrayPicture(int iconIndex)
{
    m_form->tray_icon->setIcon(IconList(iconIndex));
    m_form->tray_icon->setActive(true);
}

void TForm1::setSplash(TfrmPleaseWait* splash) { m_splash = splash; }
void TForm1::setAbout(TfrmAbout* about) { m_about = about; }

void TForm1::buildLabels()
{
    struct Row {
        QLabel** slot;
        const char* name;
        const char* caption;
        QRect geometry;
        Look look;
        int height;
    };
    const Row rows[] = {
        {&lblConditions, "lblConditions", "", {0, 0, 321, 18}, Look::Title, 13},
        {&lblSky1, "lblSky1", "Sky Conditions:", {8, 32, 97, 17}, Look::Caption, 13},
        {&lblsky2, "lblsky2", "", {112, 32, 185, 17}, Look::Value, 13},
        {&lblTemperature, "lblTemperature", "Temperature:", {8, 52, 97, 17}, Look::Caption, 13},
        {&lblTemp2, "lblTemp2", "", {112, 52, 185, 17}, Look::Value, 13},
        {&lblHumidity, "lblHumidity", "Humidity:", {8, 72, 65, 17}, Look::Caption, 13},
        {&lblHumid2, "lblHumid2", "", {80, 72, 137, 17}, Look::Value, 12},
        {&lblPressure, "lblPressure", "Pressure:", {8, 92, 65, 17}, Look::Caption, 13},
        {&lblPress2, "lblPress2", "", {80, 92, 137, 17}, Look::Value, 12},
        {&lblWind, "lblWind", "Wind:", {8, 112, 65, 17}, Look::Caption, 13},
        {&lblWind2, "lblWind2", "", {80, 112, 137, 17}, Look::Value, 12},
        {&lblVisible, "lblVisible", "Visibility:", {8, 132, 65, 17}, Look::Caption, 13},
        {&lblVisible2, "lblVisible2", "", {80, 132, 137, 17}, Look::Value, 12},
        {&lblSunrise, "lblSunrise", "Sunrise:", {8, 160, 65, 17}, Look::Caption, 13},
        {&lblSunrise2, "lblSunrise2", "", {80, 160, 97, 17}, Look::Value, 12},
        {&lblSunset, "lblSunset", "Sunset:", {8, 180, 65, 17}, Look::Caption, 13},
        {&lblSunset2, "lblSunset2", "", {80, 180, 97, 17}, Look::Value, 12},
        {&lblMoonrise, "lblMoonrise", "Moonrise:", {8, 200, 65, 17}, Look::Caption, 13},
        {&lblMoonRise2, "lblMoonRise2", "", {80, 200, 97, 17}, Look::Value, 12},
        {&lblMoonset, "lblMoonset", "Moonset:", {8, 220, 65, 17}, Look::Caption, 13},
        {&lblMoonSet2, "lblMoonSet2", "", {80, 220, 97, 17}, Look::Value, 12},
        {&lblWindChill1, "lblWindChill1", "Wind Chill:", {224, 72, 81, 17}, Look::CentredCaption, 13},
        {&lblWindChill2, "lblWindChill2", "n/a", {224, 92, 81, 17}, Look::CentredValue, 13},
        {&lblHeatIndex1, "lblHeatIndex1", "Heat Index:", {224, 112, 81, 17}, Look::CentredCaption, 13},
        {&lblHeatIndex2, "lblHeatIndex2", "n/a", {224, 132, 81, 17}, Look::CentredValue, 13},
        {&lblMoonPhase, "lblMoonPhase", "Moon Phase:", {224, 152, 81, 17}, Look::CentredCaption, 13},
        {&Label1, "Label1", "Conditions provided by Weather Underground.", {11, 268, 0, 0}, Look::Credit, 11},
    };
    for (const Row& r : rows) {
        auto* l = new QLabel(QString::fromLatin1(r.caption), centralWidget());
        l->setObjectName(QString::fromLatin1(r.name));
        styleLabel(l, r.look, r.height);
        if (r.geometry.width() > 0) {
            l->setGeometry(r.geometry);
        } else {
            l->move(r.geometry.topLeft());
            l->adjustSize(); // auto size
        }
        *r.slot = l;
    }

    btnMinimize = new QPushButton("&Minimize", centralWidget());
    btnMinimize->setObjectName("btnMinimize");
    btnMinimize->setGeometry(232, 245, 73, 23);
    btnMinimize->setCursor(Qt::PointingHandCursor);
    btnMinimize->setToolTip("Pressing the Enter key also works...");
    btnMinimize->setDefault(true);
    btnMinimize->installEventFilter(this);
    connect(btnMinimize, &QPushButton::clicked, this, [this] { tray_icon->ShowApplication(false); });
}

void TForm1::buildMenus()
{
    QMenuBar* bar = menuBar();
    // Six menus must fit the narrow window: the desktop font's face at a compact size.
    QFont menuFont = bar->font();
    menuFont.setFamilies({"Liberation Sans", "Arial", "Nimbus Sans", "Helvetica", "sans-serif"});
    menuFont.setPixelSize(12);
    bar->setFont(menuFont);
    bar->setStyleSheet("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 4px; }");
    auto named = [](QAction* a, const char* name) {
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    mnuOptions = bar->addMenu("&Options");
    mnuPreferences = mnuOptions->addMenu("Pre&ferences");
    mnuGeneralPreferences = named(mnuPreferences->addAction("&General Preferences..."), "mnuGeneralPreferences");
    mnuBackgroundColors = named(mnuPreferences->addAction("&Background && Label Colors..."), "mnuBackgroundColors");
    mnuStayOnTop = mnuPreferences->addMenu("Stay on Top");
    auto* onTop = new QActionGroup(this);
    mnuStayOnTopNo = named(mnuStayOnTop->addAction("&No"), "mnuStayOnTopNo");
    mnuStayOnTopYes = named(mnuStayOnTop->addAction("&Yes"), "mnuStayOnTopYes");
    for (QAction* a : {mnuStayOnTopNo, mnuStayOnTopYes}) {
        a->setCheckable(true);
        onTop->addAction(a);
    }
    mnuStayOnTopNo->setChecked(true);
    connect(mnuStayOnTopNo, &QAction::triggered, this, [this] { setStayOnTop(false); });
    connect(mnuStayOnTopYes, &QAction::triggered, this, [this] { setStayOnTop(true); });
    mnuOptions->addSeparator();
    mnuMinimizeToTray = named(mnuOptions->addAction("&Minimize to tray"), "mnuMinimizeToTray");
    connect(mnuMinimizeToTray, &QAction::triggered, this, [this] { tray_icon->ShowApplication(false); });
    mnuPrint = named(mnuOptions->addAction("&Print"), "mnuPrint");
    connect(mnuPrint, &QAction::triggered, this, &TForm1::printWindow);
    mnuOptions->addSeparator();
    mnuExit = named(mnuOptions->addAction("E&xit"), "mnuExit");
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    mnuGetStats = bar->addMenu("&Get Stats");
    mnuChooseLocation = named(mnuGetStats->addAction("&Choose Location..."), "mnuChooseLocation");
    connect(mnuChooseLocation, &QAction::triggered, this, &TForm1::chooseLocation);
    mnuGetStats->addSeparator();
    for (int i = 0; i < 20; ++i) {
        mnuViewstats[i] = mnuGetStats->addAction(QString());
        mnuViewstats[i]->setObjectName(QStringLiteral("mnuViewstats%1").arg(i));
        mnuViewstats[i]->setVisible(false);
        connect(mnuViewstats[i], &QAction::triggered, this, [this, i] { mnuViewstatsClick(i); });
    }
    mnuGetStats->addSeparator();
    mnuAbortconnection = named(mnuGetStats->addAction("Abort GetStats connection"), "mnuAbortconnection");
    connect(mnuAbortconnection, &QAction::triggered, this, &TForm1::mnuAbortconnectionClick);
    mnuClearlocations = named(mnuGetStats->addAction("Clear all locations"), "mnuClearlocations");
    mnuRemoveaspecificlocation1 =
        named(mnuGetStats->addAction("Remove a specific location"), "mnuRemoveaspecificlocation1");
    mnuSortlocations1 = named(mnuGetStats->addAction("Sort locations"), "mnuSortlocations1");
    connect(mnuClearlocations, &QAction::triggered, this, [this] { locations::clearAllLocations(m_presetMenu); });
    connect(mnuRemoveaspecificlocation1, &QAction::triggered, this,
            [this] { locations::removeSpecificLocation(ctx.state); });
    connect(mnuSortlocations1, &QAction::triggered, this, [this] { locations::sortLocations(m_presetMenu); });

    mnuImages = bar->addMenu("&Images");
    for (int i = 0; i < 5; ++i) {
        mnuUserCam[i] = mnuImages->addAction(QString());
        mnuUserCam[i]->setObjectName(QStringLiteral("mnuUserCam%1").arg(i + 1));
        mnuUserCam[i]->setVisible(false);
    }
    mnuForecasts = bar->addMenu("&Forecasts");
    mnuReports = bar->addMenu("&Reports");

    mnuHelp = bar->addMenu("&Help");
    mnuHelpContents = named(mnuHelp->addAction("Help &Contents (F1)"), "mnuHelpContents");
    connect(mnuHelpContents, &QAction::triggered, this, [this] { showHelp(0); });
    mnuWeatherFAQ = named(mnuHelp->addAction("Weather &FAQ"), "mnuWeatherFAQ");
    connect(mnuWeatherFAQ, &QAction::triggered, this, [this] { showHelp(1018); });
    mnuHelp->addSeparator();
    mnuAbout = named(mnuHelp->addAction("&About Skyglass"), "mnuAbout");
    connect(mnuAbout, &QAction::triggered, this, [this] {
        if (!m_about)
            m_about = new TfrmAbout(this);
        m_about->show();
        m_about->raise();
        m_about->activateWindow();
    });
    CheckforUpdate1 = named(mnuHelp->addAction("Check for &Update"), "CheckforUpdate1");

    pmnRight = new QMenu(this);
    pmnRight->setObjectName("pmnRight");
    pitshow = named(pmnRight->addAction("Restore window..."), "pitshow");
    pithide = named(pmnRight->addAction("Hide window..."), "pithide");
    pmnRight->addSeparator();
    pitExit = named(pmnRight->addAction("Exit"), "pitExit");
    connect(pitshow, &QAction::triggered, this, [this] {
        tray_icon->ShowApplication(true);
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    });
    connect(pithide, &QAction::triggered, this, [this] { tray_icon->ShowApplication(false); });
    connect(pitExit, &QAction::triggered, this, &QWidget::close);
}

void TForm1::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(19);
    statusPanel1 = new QLabel(kThankYou, bar);
    statusPanel1->setObjectName("statusPanel1");
    statusPanel1->setFixedWidth(190);
    statusPanel2 = new QLabel(bar);
    statusPanel2->setObjectName("statusPanel2");
    statusPanel2->setFixedWidth(60);
    bar->addWidget(statusPanel1);
    bar->addWidget(statusPanel2);
}

void TForm1::FormCreate()
{
    if (read_setting("Settings", "StartMinimized") == "y")
        setWindowState(Qt::WindowMinimized);
    // minimize_logic runs from changeEvent whenever the window becomes minimized.
    resize(kDesignWidth, kDesignHeight);

    tray_icon = new TTrayIcon(this);
    tray_icon->setHint(QStringLiteral("Skyglass")); // the application title
    tray_icon->setIcon(applicationIcon());
    tray_icon->PopupRight = pmnRight;
    tray_icon->LeftClickRestores = true;
    tray_icon->ShowApplication(true);
    tray_icon->setActive(true);

    if (screenDpi() > 96) {
        if (read_setting("Settings", "AdjustLargeFonts") == "y") {
            resize(width() + 30, height() + 15);
            geAutoScale();
        }
    }
}

int TForm1::screenDpi() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInch()) : 96;
}

// Scales the window and its controls from the design screen (800 x 600 at 96 pixels per
// inch) to this screen.
void TForm1::geAutoScale()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QSize screenSize = s->geometry().size();
    const int dpi = screenDpi();
    if (screenSize.width() != 800 || dpi != 96) {
        resize(width() * screenSize.width() / 800, height() * screenSize.height() / 600);
        const double k = screenSize.width() / 800.0;
        for (QWidget* w : centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect g = w->geometry();
            w->setGeometry(qRound(g.x() * k), qRound(g.y() * k), qRound(g.width() * k), qRound(g.height() * k));
        }
    }
    QFont credit = Label1->font();
    credit.setFamily("Arial");
    credit.setPointSize(6);
    Label1->setFont(credit);
    QFont bar = statusBar()->font();
    bar.setFamily("Arial");
    bar.setPointSize(7);
    statusBar()->setFont(bar);
}

void TForm1::centreOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize sz = s ? s->geometry().size() : QSize(800, 600);
    move(sz.width() / 2 - width() / 2, sz.height() / 2 - height() / 2);
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FormShow();
    }
}

void TForm1::FormShow()
{
    // 1. Position. A stored position that is not a number is reported and the window centred;
    // the remaining steps still run.
    const QString xpos = read_setting("Settings", "Xpos");
    if (xpos != settings::kAbsent) {
        try {
            const int left = settings::toInt(xpos);
            const int top = settings::toInt(read_setting("Settings", "Ypos"));
            // A position left from a screen that is gone would hide the window for good.
            if (QGuiApplication::screenAt(QPoint(left + width() / 2, top + 10)))
                move(left, top);
            else
                centreOnScreen();
        } catch (const settings::ConversionError& e) {
            platform::dialogs().error(e.message);
            centreOnScreen();
        }
    } else {
        centreOnScreen();
    }

    // 2. Notice.
    statusPanel2->setText(kNotice);
    repaint();

    // 3. Start-up pause.
    const QString pause = read_setting("Settings", "PauseTime");
    int interval = 4000;
    if (pause != settings::kAbsent) {
        try {
            interval = settings::toInt(pause);
        } catch (const settings::ConversionError& e) {
            platform::dialogs().error(e.message);
        }
    }
    timer_startup->start(qMax(0, interval));

    // 4. Label colours.
    const QString labelColour = read_setting("Settings", "labelcolor");
    if (labelColour != settings::kAbsent)
        applyCaptionLabelColour(labelColour);
    const QString labelFont = read_setting("Settings", "labelfcolor");
    if (labelFont != settings::kAbsent)
        applyCaptionLabelFontColour(labelFont);
    const QString statsFont = read_setting("Settings", "statsfcolor");
    if (statsFont != settings::kAbsent)
        applyValueLabelFontColour(statsFont);

    // 5. Transparency.
    if (read_setting("Settings", "lbltrans") == "y")
        setValueLabelsTransparent(true);

    // 6. Background.
    const QString bkgd = read_setting("Settings", "formbkgd");
    if (bkgd.size() < 6 || bkgd == settings::kAbsent) {
        const QString colour = read_setting("Settings", "Formbkcolor");
        setWindowColour(colour == settings::kAbsent
                            ? QColor(Qt::black)
                            : settings::toQColor(settings::tryTextToColour(colour).value_or(0)));
    }

    // 7. User cams.
    for (int i = 0; i < 5; ++i) {
        const QString cam = read_setting("Settings", QStringLiteral("usercam%1").arg(i + 1));
        if (cam != settings::kAbsent) {
            mnuUserCam[i]->setText(cam);
            mnuUserCam[i]->setVisible(true);
        }
    }
    repaint();

    // 8. Presets.
    locations::fillPresetMenu(m_presetMenu);
    repaint();

    // 9. Moon picture.
    update_moon_image();
    repaint();

    // 10. Proxy settings.
    try {
        net::process_proxy_info(ctx.client());
    } catch (const settings::ConversionError& e) {
        platform::dialogs().error(e.message);
    }
}

// The colour routines convert the colour text once; a text that is not a colour changes
// nothing and reports nothing.
static void applyColour(const QList<QLabel*>& labels, QPalette::ColorRole role, const QString& colourText)
{
    const auto colour = settings::tryTextToColour(colourText);
    if (!colour)
        return;
    for (QLabel* l : labels) {
        QPalette pal = l->palette();
        pal.setColor(role, settings::toQColor(*colour));
        l->setPalette(pal);
    }
}

void TForm1::applyCaptionLabelColour(const QString& colourText)
{
    applyColour(captionLabels(), QPalette::Window, colourText);
}

void TForm1::applyCaptionLabelFontColour(const QString& colourText)
{
    applyColour(captionLabels(), QPalette::WindowText, colourText);
}

void TForm1::applyValueLabelFontColour(const QString& colourText)
{
    applyColour(valueLabels(), QPalette::WindowText, colourText);
}

void TForm1::setValueLabelsTransparent(bool transparent)
{
    for (QLabel* l : transparencySet())
        l->setAutoFillBackground(!transparent);
}

QList<QLabel*> TForm1::captionLabels() const
{
    return {lblSky1,  lblTemperature, lblHumidity, lblPressure,   lblWind,       lblVisible,  lblSunrise,
            lblSunset, lblMoonrise,   lblMoonset,  lblWindChill1, lblHeatIndex1, lblMoonPhase};
}

QList<QLabel*> TForm1::valueLabels() const
{
    return {lblsky2,     lblTemp2,     lblHumid2,    lblPress2,    lblWind2,      lblVisible2,
            lblSunrise2, lblSunset2,   lblMoonRise2, lblMoonSet2,  lblWindChill2, lblHeatIndex2};
}

QList<QLabel*> TForm1::transparencySet() const { return valueLabels() << Label1; }

void TForm1::setWindowColour(const QColor& colour)
{
    QPalette pal = centralWidget()->palette();
    pal.setColor(QPalette::Window, colour);
    centralWidget()->setPalette(pal);
}

QColor TForm1::windowColour() const { return centralWidget()->palette().color(QPalette::Window); }

void TForm1::setStatus(const QString& text)
{
    statusPanel1->setText(text);
    statusPanel1->repaint();
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TForm1::FormResize()
{
    if (m_inResize)
        return;
    int w = qBound(kDesignWidth, width(), 500);
    int h = qBound(kDesignHeight, height(), 500);
    lblConditions->setFixedWidth(w - 4);
    if (screenDpi() >= 120) {
        h = qMax(h, 375);
        w = qMax(w, 330);
    }
    if (w != width() || h != height()) {
        m_inResize = true;
        resize(w, h);
        m_inResize = false;
    }
}

void TForm1::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        showHelp(0);
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint)
        FormPaint();
    if (watched == btnMinimize && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F1) {
            showHelp(0);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnMinimize->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    FormPaint();
}

// The splash disappears at the first paint of the main window and stays hidden afterwards.
void TForm1::FormPaint()
{
    if (m_splash)
        m_splash->hide();
    if (!m_painted) {
        m_painted = true;
        if (onFirstPaint)
            QTimer::singleShot(0, this, onFirstPaint);
    }
}

void TForm1::closeEvent(QCloseEvent* e)
{
    FormClose();
    e->accept();
    QApplication::quit();
}

void TForm1::FormClose()
{
    write_setting("Settings", "Xpos", QString::number(x()));
    write_setting("Settings", "Ypos", QString::number(y()));
    tray_icon->ShowApplication(false);
    tray_icon->setActive(false);
}

void TForm1::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        QTimer::singleShot(0, this, &TForm1::minimize_logic);
}

// A minimized window leaves the task bar and lives on in the tray; without a tray it stays
// an ordinary minimized window.
void TForm1::minimize_logic()
{
    if ((windowState() & Qt::WindowMinimized) && TTrayIcon::trayAvailable() && tray_icon->added())
        hide();
}

void TForm1::PresetEntries::setEntry(int slot, const QString& caption)
{
    m_form->mnuViewstats[slot]->setText(caption);
    m_form->mnuViewstats[slot]->setVisible(true);
}

void TForm1::PresetEntries::hideEntry(int slot)
{
    m_form->mnuViewstats[slot]->setText(QString());
    m_form->mnuViewstats[slot]->setVisible(false);
}

void TForm1::PresetEntries::repaint() { m_form->repaint(); }

void TForm1::buildMoonPictures()
{
    // Hidden until chosen, parked outside the visible area like any unused picture.
    for (const QString& key : conditions::moon_picture_keys()) {
        auto* picture = new QLabel(centralWidget());
        picture->setObjectName(key);
        picture->setGeometry(-100, -100, 81, 65); // drawn when first chosen
        picture->hide();
        moonPictures.insert(key, picture);
    }
}

void TForm1::View::showDisplay(const conditions::ConditionsDisplay& d)
{
    const std::pair<QLabel*, const QString*> labels[] = {
        {m_form->lblConditions, &d.lblConditions}, {m_form->lblsky2, &d.lblsky2},
        {m_form->lblTemp2, &d.lblTemp2},           {m_form->lblHumid2, &d.lblHumid2},
        {m_form->lblPress2, &d.lblPress2},         {m_form->lblWind2, &d.lblWind2},
        {m_form->lblVisible2, &d.lblVisible2},     {m_form->lblSunrise2, &d.lblSunrise2},
        {m_form->lblSunset2, &d.lblSunset2},       {m_form->lblMoonRise2, &d.lblMoonRise2},
        {m_form->lblMoonSet2, &d.lblMoonSet2},     {m_form->lblWindChill2, &d.lblWindChill2},
        {m_form->lblHeatIndex2, &d.lblHeatIndex2}};
    for (const auto& [label, value] : labels)
        label->setText(*value);
}

void TForm1::View::setTrayIcon(int iconIndex) { m_form->tray_icon->setIcon(IconList(iconIndex)); }
void TForm1::View::setTrayHint(const QString& hint) { m_form->tray_icon->setHint(hint); }

// Shows one picture at its place below "Moon Phase:"; the picture of an earlier day is hidden.
void TForm1::View::showMoon(const QString& pictureKey)
{
    for (QLabel* picture : std::as_const(m_form->moonPictures))
        if (picture->objectName() != pictureKey)
            picture->hide();
    if (QLabel* picture = m_form->moonPictures.value(pictureKey)) {
        if (picture->pixmap().isNull())
            picture->setPixmap(conditions::moon_pixmap(pictureKey));
        picture->setGeometry(237, 177, 81, 65);
        picture->show();
    }
}

void TForm1::update_moon_image() { conditions::show_moon(m_view); }

conditions::RequestOutcome TForm1::Get_the_Stats()
{
    try {
        return conditions::Get_the_Stats(ctx, session, m_view);
    } catch (const net::HttpError& e) {
        platform::dialogs().error(e.message);
        return conditions::RequestOutcome::RetrievalFailed;
    }
}

void TForm1::timer_startupTimer()
{
    timer_startup->stop(); // once per run
    get_startup_wstats();
}

void TForm1::get_startup_wstats()
{
    const QString startup = read_setting("Settings", "StartupLoc");
    if (startup == settings::kAbsent || startup == "None")
        return;
    ctx.state.current_key = startup;
    ctx.state.auto_fetch = "y";
    Get_the_Stats();
    // The warnings check after the start-up fetch comes with the warnings window.
    ctx.state.auto_fetch.clear();
}

void TForm1::Timer1Timer()
{
    if (read_setting("Settings", "AutoUpdate") != "y")
        return;
    Timer1->start(1500000); // 25 minutes from now on
    const QString caption = windowTitle();
    if (caption.size() <= 15)
        return;
    ctx.state.current_key = text::Trim(text::Copy(caption, 12, 30));
    ctx.state.auto_fetch = "y";
    Get_the_Stats();
    // The automatic wallpaper and the warnings check join here with their windows.
    ctx.state.auto_fetch.clear();
}

void TForm1::mnuViewstatsClick(int slot)
{
    ctx.state.current_key = mnuViewstats[slot]->text();
    Get_the_Stats();
}

void TForm1::mnuAbortconnectionClick()
{
    setStatus(net::abortConnection(ctx.client()));
    repaint();
    platform::dialogs().pause(1200);
}

void TForm1::setStayOnTop(bool onTop)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible)
        show();
    (onTop ? mnuStayOnTopYes : mnuStayOnTopNo)->setChecked(true);
}

void TForm1::printWindow()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Skyglass - Print");
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = this->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    const double k = static_cast<double>(size.width()) / width();
    painter.scale(k, k);
    render(&painter);
}

void TForm1::chooseLocation()
{
    if (!m_chooser) {
        if (m_splash)
            m_splash->showBusy();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        auto* chooser = new QWidget(this, Qt::Window);
        chooser->setObjectName("frmLocation");
        chooser->setWindowTitle("Skyglass - Choose Location");
        chooser->resize(400, 420);
        m_chooser = chooser;
        if (m_splash)
            m_splash->hideBusy();
    }
    m_chooser->show();
    m_chooser->raise();
    m_chooser->activateWindow();
}

void TForm1::showHelp(int topic)
{
    if (!m_help)
        m_help = new HelpWindow(this);
    static_cast<HelpWindow*>(m_help.data())->showTopic(topic);
}

} // namespace app
