#include "app/tray_icon.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace app
{

TTrayIcon::TTrayIcon(QWidget* owner)
    : QObject(owner), m_owner(owner), m_tray(new QSystemTrayIcon(this))
{
    connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        switch (r) {
        case QSystemTrayIcon::Trigger:
            leftButtonDown();
            emit Click();
            break;
        case QSystemTrayIcon::Context:
            rightButtonDown();
            break;
        case QSystemTrayIcon::MiddleClick:
            middleButtonDown();
            break;
        case QSystemTrayIcon::DoubleClick:
            emit DblClick();
            break;
        default:
            break;
        }
    });
}

TTrayIcon::~TTrayIcon()
{
    setActive(false);
}

bool TTrayIcon::trayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TTrayIcon::setHint(const QString& text)
{
    if (text == m_hint) return;
    m_hint = text;
    m_tray->setToolTip(text.left(kHintLimit));
    refresh();
}

void TTrayIcon::setIcon(const QIcon& icon)
{
    m_icon = icon;
    refresh();
}

void TTrayIcon::setActive(bool active)
{
    m_active = active;
    refresh();
}

void TTrayIcon::setAccessibleDescription(const QString& text)
{
    if (text == m_description) return;
    m_description = text;
    describeEmbeddedIcon();
}

// A notification area that embeds the icon as a small window of ours (XEmbed) shows it to
// screen readers as that window; a status-notifier host reads the hint instead. The icon's
// menus carry the description too, so it is read when a menu opens from the icon.
void TTrayIcon::describeEmbeddedIcon()
{
    for (QMenu* menu : {PopupLeft.data(), PopupRight.data(), PopupMiddle.data()})
        if (menu) menu->setAccessibleDescription(m_description);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QSystemTrayIconSys")) {
            w->setAccessibleName(QStringLiteral("Skyglass"));
            w->setAccessibleDescription(m_description);
        }
}

bool TTrayIcon::added() const
{
    return m_tray->isVisible();
}

void TTrayIcon::showMessage(const QString& title, const QString& message)
{
    m_lastMessage = title + QLatin1Char('\n') + message;
    if (m_tray->isVisible()) m_tray->showMessage(title, message, QSystemTrayIcon::Warning);
}

// An empty picture removes the icon rather than showing a blank one.
void TTrayIcon::refresh()
{
    if (m_active && !m_icon.isNull()) {
        m_tray->setIcon(m_icon);
        m_tray->setToolTip(m_hint.left(kHintLimit));
        if (!m_tray->isVisible()) {
            m_tray->show();
            describeEmbeddedIcon();
        }
    } else if (m_tray->isVisible()) {
        m_tray->hide();
    }
}

void TTrayIcon::ShowApplication(bool show)
{
    m_shown = show;
    refresh();
    // Before the window first appears there is nothing to show or hide yet: the state is only
    // recorded, and the window comes up as its own start-up decides (normal or minimized).
    if (!m_owner || !m_owner->testAttribute(Qt::WA_WState_ExplicitShowHide)) return;
    if (show) {
        m_owner->show();
        m_owner->setWindowState((m_owner->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_owner->raise();
        m_owner->activateWindow();
    } else if (trayAvailable() && added()) {
        m_owner->hide();
    } else {
        // No notification area to come back from: minimize instead of hiding.
        m_owner->showMinimized();
    }
}

void TTrayIcon::popup(QMenu* menu)
{
    if (!menu) return;
    if (m_owner) m_owner->activateWindow();
    menu->popup(QCursor::pos());
}

void TTrayIcon::leftButtonDown()
{
    if (LeftClickRestores)
        ShowApplication(true);
    else
        popup(PopupLeft);
}

void TTrayIcon::rightButtonDown()
{
    if (RightClickRestores)
        ShowApplication(true);
    else
        popup(PopupRight);
}

void TTrayIcon::middleButtonDown()
{
    popup(PopupMiddle);
}

} // namespace app
