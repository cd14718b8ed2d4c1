// The main window's creation steps and the settings it restores at start-up.

#include "app/form1.h"

#include "app/icon_list.h"
#include "app/tray_icon.h"
#include "net/proxy_settings.h"
#include "platform/dialogs.h"
#include "platform/large_fonts.h"
#include "prefs/appearance.h"
#include "settings/colour_text.h"
#include "settings/settings_store.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace app
{

namespace
{
const QString kNotice = QStringLiteral("Freeware");
} // namespace

void TForm1::FormCreate()
{
    if (ctx.readFlag("Settings", "StartMinimized")) setWindowState(Qt::WindowMinimized);
    // minimize_logic runs from changeEvent whenever the window becomes minimized.
    resize(kDesignWidth, kDesignHeight);

    tray_icon = new TTrayIcon(this);
    tray_icon->setHint(QStringLiteral("Skyglass")); // the application title
    tray_icon->PopupRight = pmnRight;
    syncTrayTemperatureEntries();
    updateTrayIcon(); // the application icon until the first conditions arrive
    tray_icon->LeftClickRestores = true;
    tray_icon->ShowApplication(true);
    tray_icon->setActive(true);

    if (screenDpi() > platform::kDesignDpi && ctx.readFlag("Settings", "AdjustLargeFonts")) {
        resize(width() + 30, height() + 15);
        geAutoScale();
    }
}

int TForm1::screenDpi() const
{
    return platform::screenDpi(this);
}

// Enlarges the window, its controls and their fonts by the screen's pixels per inch over the
// 96 the window was laid out for, on top of the scaling the desktop already applies: "larger
// fonts" for users who asked for them. (Scaling by the screen's width over a layout width of 800
// pixels would blow the window past its 500-pixel limit on any screen of today.)
void TForm1::geAutoScale()
{
    const double k = platform::largeFontsFactor(this);
    if (k <= 1.0) return;
    resize(qRound(width() * k), qRound(height() * k));
    platform::scaleWidgets(panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), k);
    QFont credit = panel->Label1->font();
    credit.setFamilies({"Liberation Sans", "Arial"});
    credit.setPointSizeF(6 * k);
    panel->Label1->setFont(credit);
    panel->Label1->adjustSize();
    QFont bar = statusBar()->font();
    bar.setFamilies({"Liberation Sans", "Arial"});
    bar.setPointSizeF(7 * k);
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

// A stored position is kept whenever some of the window's title area lands on a screen, so
// the user can still grab it; only a position left from a screen that is gone is centred.
void TForm1::restorePosition()
{
    const QString xpos = ctx.readSetting("Settings", "Xpos");
    if (xpos == settings::kAbsent) {
        centreOnScreen();
        return;
    }
    try {
        const int left = settings::toInt(xpos);
        const int top = settings::toInt(ctx.readSetting("Settings", "Ypos"));
        const QRect titleArea(left, top, width(), 24);
        bool onScreen = false;
        for (const QScreen* s : QGuiApplication::screens())
            onScreen = onScreen || s->geometry().intersects(titleArea);
        if (onScreen)
            move(left, top);
        else
            centreOnScreen();
    } catch (const settings::ConversionError& e) {
        ctx.dialogs().error(e.message);
        centreOnScreen();
    }
}

void TForm1::FormShow()
{
    // Position; a stored position that is not a number is reported and the rest still runs.
    restorePosition();

    // The notice in the second status panel.
    statusPanel2->setText(kNotice);
    repaint();

    // The pause before the start-up fetch.
    const QString pause = ctx.readSetting("Settings", "PauseTime");
    int interval = 4000;
    if (pause != settings::kAbsent) {
        try {
            interval = settings::toInt(pause);
        } catch (const settings::ConversionError& e) {
            ctx.dialogs().error(e.message);
        }
    }
    // The start-up fetch happens once: an error box above may have kept this running past it.
    if (!m_startupFired) timer_startup->start(qMax(0, interval));

    // Label colours and transparency, then the background picture or colour.
    prefs::restoreLabelColours(ctx);
    prefs::restoreBackground(ctx);

    // The user cams' menu entries.
    for (int i = 1; i <= 5; ++i) {
        const QString cam = ctx.readSetting("Settings", QStringLiteral("usercam%1").arg(i));
        QAction* entry = menuAction(QStringLiteral("mnuUserCam%1").arg(i));
        if (cam != settings::kAbsent && entry) {
            entry->setText(cam);
            entry->setVisible(true);
        }
    }
    repaint();

    // The preset locations' menu entries.
    locations::fillPresetMenu(m_presetMenu);
    repaint();

    // Today's moon picture.
    update_moon_image();
    repaint();

    // The stored proxy, handed to the HTTP client.
    try {
        net::process_proxy_info(ctx.client());
    } catch (const settings::ConversionError& e) {
        ctx.dialogs().error(e.message);
    }
}

context::AppearanceTargets TForm1::Ops::appearance()
{
    return {m_form->panel->captionLabels(), m_form->panel->valueLabels(),
            m_form->panel->transparencySet(), m_form->panel};
}

} // namespace app
