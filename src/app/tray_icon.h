#pragma once
// The notification-area icon. Wraps QSystemTrayIcon with the semantics the main window relies
// on: a hint cut to 63 characters, Active, ShowApplication, left-click restore and a right-click
// menu. Where no notification area exists the program runs on and the window cannot be hidden
// to the missing tray (it is minimized instead).

#include <QIcon>
#include <QObject>
#include <QPointer>

class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace app
{

class TTrayIcon : public QObject
{
    Q_OBJECT
public:
    static constexpr int kHintLimit = 63;

    explicit TTrayIcon(QWidget* owner);
    ~TTrayIcon() override;

    QString Hint() const { return m_hint; }
    void setHint(const QString& text);
    QIcon Icon() const { return m_icon; }
    void setIcon(const QIcon& icon);
    bool Active() const { return m_active; }
    void setActive(bool active);
    // What assistive technology reads for the icon (the hint keeps its own text). Given to the
    // icon's window where the notification area embeds one, and to its menus.
    QString AccessibleDescription() const { return m_description; }
    void setAccessibleDescription(const QString& text);

    bool LeftClickRestores = false;
    bool RightClickRestores = false;
    QPointer<QMenu> PopupLeft, PopupRight, PopupMiddle;

    // Shows (restores) or hides the application window; the icon stays in both states.
    void ShowApplication(bool show);
    bool applicationShown() const { return m_shown; }
    // True while the icon is present in a notification area.
    bool added() const;
    static bool trayAvailable();
    // A desktop notification from the icon; the last one is kept for the tests.
    void showMessage(const QString& title, const QString& message);
    QString lastMessage() const { return m_lastMessage; }

    // The mouse handling of the icon, also reachable for tests without a notification area.
    void leftButtonDown();
    void rightButtonDown();
    void middleButtonDown();

signals:
    void Click();
    void DblClick();

private:
    void refresh();
    void describeEmbeddedIcon();
    void popup(QMenu* menu);

    QWidget* m_owner;
    QSystemTrayIcon* m_tray;
    QString m_hint;
    QString m_lastMessage;
    QString m_description;
    QIcon m_icon;
    bool m_active = false;
    bool m_shown = true;
};

} // namespace app
