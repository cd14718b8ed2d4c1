// The main window's conditions requests: preset clicks, the start-up fetch and the timed
// refresh, and the Abort command.

#include "app/form1.h"

#include "net/http_client.h"
#include "net/http_status.h"
#include "net/request.h"
#include "platform/dialogs.h"
#include "settings/settings_store.h"
#include "text/cut.h"

#include <QAction>
#include <QTimer>

namespace app
{

conditions::RequestOutcome TForm1::Get_the_Stats(const QString& key)
{
    try {
        return conditions::Get_the_Stats(ctx, key, session, m_view);
    } catch (const net::HttpError& e) {
        net::showError(e, [this](const QString& text) { setStatus(text); });
        return conditions::RequestOutcome::Raised;
    }
}

void TForm1::update_moon_image()
{
    conditions::show_moon(m_view);
}

void TForm1::timer_startupTimer()
{
    timer_startup->stop(); // once per run
    m_startupFired = true;
    get_startup_wstats();
}

void TForm1::get_startup_wstats()
{
    const QString startup = ctx.readSetting("Settings", "StartupLoc");
    if (startup == settings::kAbsent || startup == "None") return;
    ctx.state.auto_fetch = true;
    const conditions::RequestOutcome outcome = Get_the_Stats(startup);
    ctx.state.auto_fetch = false;
    if (outcome == conditions::RequestOutcome::Raised)
        return; // the error box ended the command: no warnings check after it
    // The warnings check after the start-up fetch (it reads its own setting).
    ctx.commands().notify(context::cmd::kWarningsStartup);
}

void TForm1::Timer1Timer()
{
    if (!ctx.readFlag("Settings", "AutoUpdate")) return;
    Timer1->start(1500000); // 25 minutes from now on
    const QString caption = windowTitle();
    if (caption.size() <= 15) return;
    ctx.state.auto_fetch = true;
    const conditions::RequestOutcome outcome =
        Get_the_Stats(text::Trim(text::Copy(caption, 12, 30)));
    ctx.state.auto_fetch = false;
    if (outcome == conditions::RequestOutcome::Raised)
        return; // one error box per failed refresh; the next refresh tries again
    // After the refresh: the automatic wallpaper, then the warnings check.
    ctx.commands().notify(context::cmd::kWallpaperAuto);
    ctx.commands().notify(context::cmd::kWarningsCheck);
}

void TForm1::mnuViewstatsClick(int slot)
{
    if (QAction* entry = menuAction(QStringLiteral("mnuViewstats%1").arg(slot))) {
        Get_the_Stats(entry->text());
    }
}

void TForm1::mnuAbortconnectionClick()
{
    setStatus(net::abortConnection(ctx.client()));
    ctx.commands().notify(context::cmd::kImageDeleteLocal); // the current image's local file
    repaint();
    ctx.dialogs().pause(1200);
}

void TForm1::PresetEntries::setEntry(int slot, const QString& caption)
{
    if (QAction* entry = m_form->menuAction(QStringLiteral("mnuViewstats%1").arg(slot))) {
        entry->setText(caption);
        entry->setVisible(true);
    }
}

void TForm1::PresetEntries::hideEntry(int slot)
{
    if (QAction* entry = m_form->menuAction(QStringLiteral("mnuViewstats%1").arg(slot))) {
        entry->setText(QString());
        entry->setVisible(false);
    }
}

void TForm1::PresetEntries::repaint()
{
    m_form->repaint();
}

} // namespace app
