#pragma once
// The main window: the current conditions of one place (ConditionsPanel), the menus built
// from the menu model, the status bar, the tray icon and the two refresh timers. Other windows
// reach it only through the application context's MainWindow interface.

#include "app/conditions_panel.h"
#include "app/tray_picture.h"
#include "conditions/conditions_request.h"
#include "context/app_context.h"
#include "locations/presets.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace app
{

class TTrayIcon;
class TfrmPleaseWait;
class TfrmAbout;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 325;
    static constexpr int kDesignHeight = 355;

    explicit TForm1(context::AppContext& ctx, QWidget* parent = nullptr);
    ~TForm1() override;

    // The application context: shared state, the one HTTP client and its status texts.
    context::AppContext& ctx;
    // The client area with every label; `panel->lblTemp2` and so on.
    ConditionsPanel* panel;
    QLabel* statusPanel1; // the status panel: every progress and status text
    QLabel* statusPanel2;
    // The tray icon's right-click menu.
    QMenu* pmnRight;
    QAction *pitshow, *pithide, *pitExit;
    TTrayIcon* tray_icon;
    QTimer* timer_startup;
    QTimer* Timer1;
    // What the labels show.
    conditions::ConditionsSession session;

    // A built menu entry by object name ("mnuViewstats0", "mnuAbortconnection", ...).
    QAction* menuAction(const QString& objectName) const;

    void setStatus(const QString& text);
    void setSplash(TfrmPleaseWait* splash);
    // The about box, made the first time it is asked for; null until then from
    // aboutBoxIfMade().
    TfrmAbout* aboutBox();
    TfrmAbout* aboutBoxIfMade() const;
    bool firstPaintDone() const { return m_painted; }
    // Called once at the first paint (start-up measurements hook in here).
    std::function<void()> onFirstPaint;

    // Opens the help window at its contents (0) or at a topic number.
    void showHelp(int topic = 0);
    // Opens the help window at one of its pages ("image.html").
    void showHelpPage(const QString& page);

    void minimize_logic();
    void mnuAbortconnectionClick();
    // One conditions request for the location `key`; a client error is shown in an error box.
    conditions::RequestOutcome Get_the_Stats(const QString& key);
    // The moon picture for today.
    void update_moon_image();
    void timer_startupTimer();
    void get_startup_wstats();
    void Timer1Timer();
    // The conditions request's view of this window.
    conditions::ConditionsView& conditionsView() { return m_view; }
    // Where a conditions request made elsewhere (the location chooser) shows its page.
    conditions::ConditionsTarget conditionsTarget() { return {m_view, session}; }
    // A click on preset entry `slot`: fetch (or, in remove mode, remove) its location.
    void mnuViewstatsClick(int slot);
    // The preset entries as the preset routines see them.
    locations::PresetMenu& presetMenu() { return m_presetMenu; }
    // The picture the tray icon shows now, and whether it carries the temperature.
    const TrayPicture& trayPicture() const { return m_trayPicture; }
    // Sets the "Show temperature in tray icon" option (stored at once) and redraws the icon.
    void setTrayTemperature(TrayTemperature mode);
    TrayTemperature trayTemperature() const;
    // The screen's pixels per inch as the desktop means them: Qt's device-independent
    // pixels times the scale it applies (120 on a desktop set to 125 %).
    int screenDpi() const;

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // form1_show.cpp: creation steps and the settings read at start-up.
    void FormCreate();
    void FormShow();
    void geAutoScale();
    void restorePosition();
    void centreOnScreen();
    // form1.cpp
    void FormResize();
    void FormPaint();
    void FormClose();
    void registerCommands();
    void buildStatusBar();
    void buildTrayMenu();
    void setStayOnTop(bool onTop);
    void printWindow();
    // The tray icon's picture and description from what the window shows now.
    void updateTrayIcon();
    void syncTrayTemperatureEntries();
    void showTrayConditions(const QString& sky, const QString& temperature);
    void showAbout();

    class PresetEntries : public locations::PresetMenu
    {
    public:
        explicit PresetEntries(TForm1* form) : m_form(form) {}
        void setEntry(int slot, const QString& caption) override;
        void hideEntry(int slot) override;
        void repaint() override;

    private:
        TForm1* m_form;
    };
    PresetEntries m_presetMenu{this};

    class View : public conditions::ConditionsView
    {
    public:
        explicit View(TForm1* form) : m_form(form) {}
        void setStatus(const QString& text) override { m_form->setStatus(text); }
        void repaint() override { m_form->repaint(); }
        void showDisplay(const conditions::ConditionsDisplay& display) override;
        void setTrayIcon(int iconIndex) override;
        void setTrayHint(const QString& hint) override;
        void setCaption(const QString& caption) override { m_form->setWindowTitle(caption); }
        void showMoon(const QString& pictureKey) override { m_form->panel->showMoon(pictureKey); }
        locations::PresetMenu* presets() override { return &m_form->m_presetMenu; }

    private:
        TForm1* m_form;
    };
    View m_view{this};

    // What other windows may do to this one, through the context.
    class Ops : public context::MainWindow
    {
    public:
        explicit Ops(TForm1* form) : m_form(form) {}
        void setStatus(const QString& text) override { m_form->setStatus(text); }
        void setProgressStatus(const QString& text) override;
        void repaint() override { m_form->repaint(); }
        void minimize() override;
        void restore() override;
        void showTrayPicture(int iconIndex) override;
        void notify(const QString& title, const QString& message) override;
        QString caption() const override { return m_form->windowTitle(); }
        void setCaption(const QString& caption) override { m_form->setWindowTitle(caption); }
        QWidget* widget() override { return m_form; }
        context::AppearanceTargets appearance() override;

    private:
        TForm1* m_form;
        bool m_statusPaintQueued = false;
    };
    Ops m_ops{this};

    TrayPicture m_trayPicture;
    std::optional<TrayPicture> m_trayShown; // what the notification area was last given
    QString m_traySky;
    QPointer<TfrmPleaseWait> m_splash;
    QPointer<TfrmAbout> m_about;
    QPointer<QWidget> m_help;
    bool m_shownOnce = false;
    bool m_startupFired = false;
    bool m_painted = false;
    bool m_inResize = false;
};

} // namespace app
