#pragma once
// The main window: the current conditions of one place, every menu, the status bar, the tray
// icon and the two refresh timers.

#include "conditions/conditions_request.h"
#include "locations/presets.h"
#include "context/app_context.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace net {
class THttpClient;
class HttpStatusReporter;
} // namespace net

namespace app {

class TTrayIcon;
class TfrmPleaseWait;
class TfrmAbout;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 325;
    static constexpr int kDesignHeight = 355;

    explicit TForm1(context::AppContext& ctx, QWidget* parent = nullptr);
    ~TForm1() override;

    // Labels, by their component names.
    QLabel *lblConditions, *lblSky1, *lblsky2, *lblTemperature, *lblTemp2, *lblHumidity, *lblHumid2,
        *lblPressure, *lblPress2, *lblWind, *lblWind2, *lblVisible, *lblVisible2, *lblSunrise,
        *lblSunrise2, *lblSunset, *lblSunset2, *lblMoonrise, *lblMoonRise2, *lblMoonset, *lblMoonSet2,
        *lblWindChill1, *lblWindChill2, *lblHeatIndex1, *lblHeatIndex2, *lblMoonPhase, *Label1;
    QPushButton* btnMinimize;
    QLabel* statusPanel1; // the status panel: every progress and status text
    QLabel* statusPanel2;

    // Menus and their entries.
    QMenu *mnuOptions, *mnuGetStats, *mnuImages, *mnuForecasts, *mnuReports, *mnuHelp;
    QMenu *mnuPreferences, *mnuStayOnTop;
    QAction *mnuGeneralPreferences, *mnuBackgroundColors, *mnuStayOnTopNo, *mnuStayOnTopYes,
        *mnuMinimizeToTray, *mnuPrint, *mnuExit;
    QAction *mnuChooseLocation, *mnuAbortconnection, *mnuClearlocations,
        *mnuRemoveaspecificlocation1, *mnuSortlocations1;
    std::array<QAction*, 20> mnuViewstats{};
    std::array<QAction*, 5> mnuUserCam{};
    QAction *mnuHelpContents, *mnuWeatherFAQ, *mnuAbout, *CheckforUpdate1;
    QMenu* pmnRight;
    QAction *pitshow, *pithide, *pitExit;

    // The application context: shared state, the one HTTP client and its status texts.
    context::AppContext& ctx;
    // What the labels show.
    conditions::ConditionsSession session;
    // The 20 moon pictures, by picture key ("newmoonx", "GifImageL30x", ...).
    QMap<QString, QLabel*> moonPictures;

    TTrayIcon* tray_icon;
    QTimer* timer_startup;
    QTimer* Timer1;

    // The lists the appearance routines work on.
    QList<QLabel*> captionLabels() const;
    QList<QLabel*> valueLabels() const;
    QList<QLabel*> transparencySet() const;

    void setStatus(const QString& text);
    void setWindowColour(const QColor& colour);
    QColor windowColour() const;
    void setSplash(TfrmPleaseWait* splash);
    void setAbout(TfrmAbout* about);
    bool firstPaintDone() const { return m_painted; }
    // Called once at the first paint (start-up measurements hook in here).
    std::function<void()> onFirstPaint;

    // Colour routines shared with the appearance window; each reads the colour text given.
    void applyCaptionLabelColour(const QString& colourText);
    void applyCaptionLabelFontColour(const QString& colourText);
    void applyValueLabelFontColour(const QString& colourText);
    void setValueLabelsTransparent(bool transparent);

    // Opens the help window at its contents (0) or at a topic number.
    void showHelp(int topic = 0);

    void minimize_logic();
    void mnuAbortconnectionClick();
    // One conditions request for request.current_key; a client error is shown in an error box.
    conditions::RequestOutcome Get_the_Stats();
    // The moon picture for today.
    void update_moon_image();
    void timer_startupTimer();
    void get_startup_wstats();
    void Timer1Timer();
    // The conditions request's view of this window.
    conditions::ConditionsView& conditionsView() { return m_view; }
    // A click on preset entry `slot`: fetch (or, in remove mode, remove) its location.
    void mnuViewstatsClick(int slot);
    // The preset entries as the preset routines see them.
    locations::PresetMenu& presetMenu() { return m_presetMenu; }

protected:
    void showEvent(QShowEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormPaint();
    void FormClose();
    void geAutoScale();
    void buildLabels();
    void buildMenus();
    void buildStatusBar();
    void centreOnScreen();
    void setStayOnTop(bool onTop);
    void printWindow();
    void chooseLocation();
    int screenDpi() const;

    class PresetEntries : public locations::PresetMenu {
    public:
        explicit PresetEntries(TForm1* form) : m_form(form) {}
        void setEntry(int slot, const QString& caption) override;
        void hideEntry(int slot) override;
        void repaint() override;

    private:
        TForm1* m_form;
    };
    PresetEntries m_presetMenu{this};

    class View : public conditions::ConditionsView {
    public:
        explicit View(TForm1* form) : m_form(form) {}
        void setStatus(const QString& text) override { m_form->setStatus(text); }
        void repaint() override { m_form->repaint(); }
        void showDisplay(const conditions::ConditionsDisplay& display) override;
        void setTrayIcon(int iconIndex) override;
        void setTrayHint(const QString& hint) override;
        void setCaption(const QString& caption) override { m_form->setWindowTitle(caption); }
        void showMoon(const QString& pictureKey) override;
        locations::PresetMenu* presets() override { return &m_form->m_presetMenu; }

    private:
        TForm1* m_form;
    };
    View m_view{this};

    // What other windows may do to this one, through the context.
    class Ops : public context::MainWindow {
    public:
        explicit Ops(TForm1* form) : m_form(form) {}
        void setStatus(const QString& text) override { m_form->setStatus(text); }
        void repaint() override { m_form->repaint(); }
        void minimize() override;
        void restore() override;
        void showTrayPicture(int iconIndex) override;
        QString caption() const override { return m_form->windowTitle(); }
        void setCaption(const QString& caption) override { m_form->setWindowTitle(caption); }
        QWidget* widget() override { return m_form; }

    private:
        TForm1* m_form;
    };
    Ops m_ops{this};
    void buildMoonPictures();

    QPointer<TfrmPleaseWait> m_splash;
    QPointer<TfrmAbout> m_about;
    QPointer<QWidget> m_chooser;
    QPointer<QWidget> m_help;
    bool m_shownOnce = false;
    bool m_painted = false;
    bool m_inResize = false;
};

} // namespace app
