#include "app/form1.h"

#include "app/about.h"
#include "app/app_style.h"
#include "app/help_window.h"
#include "app/icon_list.h"
#include "app/main_menus.h"
#include "app/please_wait.h"
#include "app/tray_icon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace app
{

namespace
{
const QString kThankYou = QStringLiteral("Thank you for using Skyglass...");
}

TForm1::TForm1(context::AppContext& ctx, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      ctx(ctx)
{
    AppStyle::install(); // before the menu bar exists
    setObjectName("Form1");
    setWindowTitle("Skyglass");
    // One font face for the whole window (see layoutFont): the menu and status bars take it
    // from here at their creation, before they first measure a text.
    setFont(layoutFont(font(), 12));
    setWindowIcon(applicationIcon());
    ctx.setMainWindow(&m_ops);

    // The menus come first: they measure no text, so they are made while the program's font
    // list may still be being read (see main), and the conditions panel, which measures text,
    // after them.
    registerCommands();
    if (ctx.menus().entries().isEmpty()) { // a window made on its own, as in tests
        addAllMenus(ctx.menus());
    }
    // Six menus fit the narrow window: the window's compact font, and the compact menu bar of
    // AppStyle.
    QMenuBar* bar = menuBar();
    buildMenuBar(bar, ctx);
    buildTrayMenu();

    panel = new ConditionsPanel(this);
    setCentralWidget(panel);
    panel->installEventFilter(this);
    panel->btnMinimize->installEventFilter(this);
    connect(panel->btnMinimize, &QPushButton::clicked, this,
            [this] { tray_icon->ShowApplication(false); });
    buildStatusBar();

    timer_startup = new QTimer(this);
    timer_startup->setObjectName("timer_startup");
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
    if (&ctx.main() == &m_ops) ctx.setMainWindow(nullptr);
}

// The shell's own commands; the other subsystems register theirs at start-up.
void TForm1::registerCommands()
{
    context::Commands& c = ctx.commands();
    c.add(context::cmd::kStayOnTopNo, [this] { setStayOnTop(false); });
    c.add(context::cmd::kStayOnTopYes, [this] { setStayOnTop(true); });
    c.add(context::cmd::kMinimize, [this] { tray_icon->ShowApplication(false); });
    c.add(context::cmd::kPrint, [this] { printWindow(); });
    c.add(context::cmd::kExit, [this] { close(); });
    c.add(context::cmd::kAbort, [this] { mnuAbortconnectionClick(); });
    c.add(context::cmd::kAbout, [this] { showAbout(); });
    c.add(context::cmd::kTrayTemperature, [this] {
        const QString style = this->ctx.readSetting("Settings", kTrayTemperatureStyleKey);
        setTrayTemperature(trayTemperature() == TrayTemperature::Off
                               ? trayTemperatureFrom("y", style)
                               : TrayTemperature::Off);
    });
    c.add(context::cmd::kTrayTemperatureWithSky,
          [this] { setTrayTemperature(TrayTemperature::WithSky); });
    c.add(context::cmd::kTrayTemperatureAlone,
          [this] { setTrayTemperature(TrayTemperature::Alone); });
    c.add(context::cmd::kPresetsClear, [this] { locations::clearAllLocations(m_presetMenu); });
    c.add(context::cmd::kPresetsRemove,
          [this] { locations::removeSpecificLocation(this->ctx.state); });
    c.add(context::cmd::kPresetsSort, [this] { locations::sortLocations(m_presetMenu); });
    for (int i = 0; i < 20; ++i)
        c.add(context::cmd::preset(i), [this, i] { mnuViewstatsClick(i); });
    // Help asked from another window opens that window's page.
    c.add(context::cmd::kHelpActiveWindow,
          [this] { showHelpPage(HelpWindow::pageForWindow(QApplication::activeWindow())); });
    c.add(context::cmd::kHelpContents, [this] { showHelp(0); });
    c.add(context::cmd::kHelpFaq, [this] { showHelp(1018); });
    for (const QString& name : HelpWindow::topicNames())
        c.add(context::cmd::help(name),
              [this, name] { showHelpPage(HelpWindow::pageForName(name)); });
    // The busy indicator while a window is built on first use (the location chooser).
    c.add(context::cmd::kBusyShow, [this] {
        if (m_splash) m_splash->showBusy();
    });
    c.add(context::cmd::kBusyHide, [this] {
        if (m_splash) m_splash->hideBusy();
    });
}

QAction* TForm1::menuAction(const QString& objectName) const
{
    return ctx.menus().action(objectName);
}

void TForm1::setSplash(TfrmPleaseWait* splash)
{
    m_splash = splash;
}
TfrmAbout* TForm1::aboutBox()
{
    if (!m_about) m_about = new TfrmAbout(this);
    return m_about;
}

TfrmAbout* TForm1::aboutBoxIfMade() const
{
    return m_about;
}

void TForm1::buildTrayMenu()
{
    pmnRight = new QMenu(this);
    pmnRight->setObjectName("pmnRight");
    pitshow = pmnRight->addAction("Restore window...");
    pithide = pmnRight->addAction("Hide window...");
    pmnRight->addSeparator();
    // The same entries as in the Options menu, so both show one state.
    bool added = false;
    for (const char* name :
         {"mnuTrayTemperature", "mnuTrayTemperatureWithSky", "mnuTrayTemperatureAlone"})
        if (QAction* a = menuAction(name)) {
            pmnRight->addAction(a);
            added = true;
        }
    if (added) pmnRight->addSeparator();
    pitExit = pmnRight->addAction("Exit");
    pitshow->setObjectName("pitshow");
    pithide->setObjectName("pithide");
    pitExit->setObjectName("pitExit");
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
    statusPanel1->setAccessibleName("Status");
    statusPanel2 = new QLabel(bar);
    statusPanel2->setObjectName("statusPanel2");
    statusPanel2->setFixedWidth(60);
    bar->addWidget(statusPanel1);
    bar->addWidget(statusPanel2);
}

void TForm1::setStatus(const QString& text)
{
    statusPanel1->setText(text);
    statusPanel1->repaint();
}

void TForm1::Ops::setProgressStatus(const QString& text)
{
    m_form->statusPanel1->setText(text);
    // Painted at the event loop's next turn, the next wait of the download: one paint for the
    // texts set in between, and without the delay the window system's frame pacing would add.
    if (m_statusPaintQueued) return;
    m_statusPaintQueued = true;
    QMetaObject::invokeMethod(
        m_form,
        [this] {
            m_statusPaintQueued = false;
            m_form->statusPanel1->repaint();
        },
        Qt::QueuedConnection);
}

void TForm1::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TForm1::FormResize()
{
    if (m_inResize) return;
    int w = qBound(kDesignWidth, width(), 500);
    int h = qBound(kDesignHeight, height(), 500);
    if (screenDpi() >= 120) {
        h = qMax(h, 375);
        w = qMax(w, 330);
    }
    panel->lblConditions->setFixedWidth(w);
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
    if (watched == panel && event->type() == QEvent::Paint) FormPaint();
    if (watched == panel->btnMinimize && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F1) {
            showHelp(0);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            panel->btnMinimize->click();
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
    if (m_splash) m_splash->hide();
    if (!m_painted) {
        m_painted = true;
        if (onFirstPaint) QTimer::singleShot(0, this, onFirstPaint);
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
    ctx.writeSettings("Settings", {{"Xpos", QString::number(x())}, {"Ypos", QString::number(y())}});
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

void TForm1::Ops::minimize()
{
    m_form->tray_icon->ShowApplication(false);
}

void TForm1::Ops::restore()
{
    m_form->tray_icon->ShowApplication(true);
    m_form->setWindowState(m_form->windowState() & ~Qt::WindowMinimized);
}

void TForm1::Ops::showTrayPicture(int iconIndex)
{
    m_form->m_trayPicture.picture = iconIndex;
    m_form->updateTrayIcon();
    m_form->tray_icon->setActive(true);
}

void TForm1::Ops::notify(const QString& title, const QString& message)
{
    m_form->tray_icon->showMessage(title, message);
}

void TForm1::View::showDisplay(const conditions::ConditionsDisplay& d)
{
    m_form->panel->showDisplay(d);
    m_form->showTrayConditions(d.lblsky2, d.lblTemp2);
}

void TForm1::View::setTrayIcon(int iconIndex)
{
    m_form->m_trayPicture.picture = iconIndex;
    m_form->updateTrayIcon();
}

// The icon follows the panel: the temperature it draws is the one the panel shows, in the
// units the panel shows it in.
void TForm1::showTrayConditions(const QString& sky, const QString& temperature)
{
    m_traySky = sky;
    m_trayPicture.temperature = temperature;
    updateTrayIcon();
}

// The option is read from the settings each time, as every setting is; the icon is handed to
// the notification area only when what it shows changed.
void TForm1::updateTrayIcon()
{
    m_trayPicture.mode = trayTemperature();
    TrayPicture drawn = m_trayPicture;
    if (!drawn.showsTemperature())
        drawn = TrayPicture{drawn.picture, QString(), TrayTemperature::Off};
    if (m_trayShown != drawn) {
        tray_icon->setIcon(trayIcon(drawn));
        m_trayShown = drawn;
    }
    tray_icon->setAccessibleDescription(trayDescription(m_traySky, m_trayPicture.temperature,
                                                        m_trayPicture.picture == kWarningIcon));
}

TrayTemperature TForm1::trayTemperature() const
{
    return trayTemperatureFrom(ctx.readSetting("Settings", kTrayTemperatureKey),
                               ctx.readSetting("Settings", kTrayTemperatureStyleKey));
}

void TForm1::setTrayTemperature(TrayTemperature mode)
{
    ctx.writeFlag("Settings", kTrayTemperatureKey, mode != TrayTemperature::Off);
    if (mode != TrayTemperature::Off)
        ctx.writeSetting("Settings", kTrayTemperatureStyleKey,
                         mode == TrayTemperature::Alone ? "alone" : "sky");
    syncTrayTemperatureEntries();
    updateTrayIcon();
}

void TForm1::syncTrayTemperatureEntries()
{
    const bool alone = ctx.readSetting("Settings", kTrayTemperatureStyleKey) == "alone";
    if (QAction* a = menuAction("mnuTrayTemperature"))
        a->setChecked(trayTemperature() != TrayTemperature::Off);
    if (QAction* a = menuAction(alone ? "mnuTrayTemperatureAlone" : "mnuTrayTemperatureWithSky"))
        a->setChecked(true);
}

void TForm1::View::setTrayHint(const QString& hint)
{
    m_form->tray_icon->setHint(hint);
}

void TForm1::setStayOnTop(bool onTop)
{
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (visible) show();
    if (QAction* a = menuAction(onTop ? "mnuStayOnTopYes" : "mnuStayOnTopNo")) a->setChecked(true);
}

void TForm1::printWindow()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Skyglass - Print");
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize size = this->size();
    size.scale(page.size(), Qt::KeepAspectRatio);
    const double k = static_cast<double>(size.width()) / width();
    painter.scale(k, k);
    render(&painter);
}

void TForm1::showAbout()
{
    TfrmAbout* about = aboutBox();
    about->show();
    about->raise();
    about->activateWindow();
}

void TForm1::showHelp(int topic)
{
    showHelpPage(HelpWindow::pageForTopic(topic));
}

void TForm1::showHelpPage(const QString& page)
{
    if (!m_help) m_help = new HelpWindow(this);
    static_cast<HelpWindow*>(m_help.data())->showPage(page);
}

} // namespace app
