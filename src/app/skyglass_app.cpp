#include "app/skyglass_app.h"

#include "app/about.h"
#include "app/form1.h"
#include "app/main_menus.h"
#include "app/please_wait.h"
#include "imagery/imagery.h"
#include "imagery/wallpaper.h"
#include "locations/location_form.h"
#include "prefs/appearance_window.h"
#include "prefs/prefs_commands.h"
#include "reference/maintenance_commands.h"
#include "reference/web_form.h"
#include "reports/reports.h"

#include <QApplication>
#include <QLabel>

namespace app
{

SkyglassApp::SkyglassApp() = default;

TfrmPleaseWait* SkyglassApp::frmPleaseWait() const
{
    return m_splash;
}
TfrmAbout* SkyglassApp::frmAbout() const
{
    return m_form ? m_form->aboutBox() : nullptr;
}

SkyglassApp::~SkyglassApp()
{
    delete m_splash.data();
    delete m_form;
}

void SkyglassApp::setGauge(int value)
{
    m_gaugeSteps << value;
    // Painted at the next turn of the event loop: the steps follow each other with nothing made
    // in between (every window but the main one is made on first use), so painting each one
    // on the spot would show nothing a user could see.
    m_splash->Gauge1->setProgress(value);
}

void SkyglassApp::start()
{
    // Every subsystem's menu entries and commands are in place before the menu bar is built.
    imagery::registerCommands(m_ctx);
    reports::registerCommands(m_ctx);
    prefs::registerCommands(m_ctx);
    prefs::registerAppearanceCommands(m_ctx);
    reference::registerWebCommands(m_ctx);
    imagery::registerWallpaperCommands(m_ctx);
    locations::registerChooserCommands(m_ctx,
                                       [this]() -> std::optional<conditions::ConditionsTarget> {
                                           if (!m_form) return std::nullopt;
                                           return m_form->conditionsTarget();
                                       });
    reference::registerMaintenanceCommands(m_ctx, [this] {
        // The version is the about box's label, once there is an about box.
        const TfrmAbout* about = m_form ? m_form->aboutBoxIfMade() : nullptr;
        return about ? about->versionShown() : QString::fromLatin1(TfrmAbout::kVersion);
    });
    addAllMenus(m_ctx.menus());

    // A tray program lives until Exit: the main window hidden in the notification area must not
    // make the closing of a message box the close of the last window. Closing the main window
    // quits explicitly.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    m_form = new TForm1(m_ctx);
    m_form->show(); // visible at creation: FormShow runs before anything below

    m_splash = new TfrmPleaseWait(m_form);
    m_form->setSplash(m_splash);
    setGauge(10);
    // The about box, which shows nothing until asked for, is made on first use.
    setGauge(25);
    setGauge(40);
    setGauge(55);
    setGauge(70);
    setGauge(100);
    // The main window's first paint once the event loop runs takes the splash away.
    m_form->update();
}

} // namespace app
