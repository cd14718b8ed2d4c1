#include "app/skyglass_app.h"

#include "app/about.h"
#include "app/form1.h"
#include "app/please_wait.h"

#include <QApplication>

namespace app {

SkyglassApp::SkyglassApp() = default;

TfrmPleaseWait* SkyglassApp::frmPleaseWait() const { return m_splash; }
TfrmAbout* SkyglassApp::frmAbout() const { return m_about; }

SkyglassApp::~SkyglassApp()
{
    for (const QPointer<QWidget>& w : m_windows)
        delete w.data();
    delete m_splash.data();
    delete m_form;
}

// Windows that have no content of their own yet are plain top-level windows with their name
// and caption, so the start-up order and the menus that will show them are in place.
QWidget* SkyglassApp::createWindow(const char* objectName, const char* title)
{
    auto* w = new QWidget(nullptr, Qt::Window);
    w->setObjectName(QString::fromLatin1(objectName));
    w->setWindowTitle(QString::fromLatin1(title));
    m_windows << w;
    return w;
}

void SkyglassApp::setGauge(int value)
{
    m_gaugeSteps << value;
    m_splash->Gauge1->setProgress(value);
    if (m_splash->isVisible())
        m_splash->repaint();
}

void SkyglassApp::start()
{
    m_form = new TForm1(m_ctx);
    m_form->show(); // visible at creation: FormShow runs before anything below

    m_splash = new TfrmPleaseWait(m_form);
    m_form->setSplash(m_splash);

    createWindow("frmOptions", "Skyglass - Options");
    createWindow("frmWeb", "Skyglass - Country Information");
    createWindow("SelectState_dlg", "Skyglass - Select State");
    createWindow("DlgAddUserCam", "Skyglass - Add User Cam");
    setGauge(10);
    m_about = new TfrmAbout(m_form);
    m_form->setAbout(m_about);
    m_windows << m_about.data();
    setGauge(25);
    createWindow("frmPref", "Skyglass - Preferences");
    setGauge(40);
    createWindow("frmImage", "Skyglass - Image");
    setGauge(55);
    createWindow("frmForecast", "Skyglass - Forecast");
    setGauge(70);
    setGauge(100);
    // The main window's first paint once the event loop runs takes the splash away.
    m_form->update();
}

QStringList SkyglassApp::creationOrder() const
{
    QStringList names;
    for (const QPointer<QWidget>& w : m_windows)
        if (w)
            names << w->objectName();
    return names;
}

} // namespace app
