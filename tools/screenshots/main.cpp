// Pictures for the README, taken from the real windows against the sample service:
//   background-<name>.png  the main window with each built-in background, after a fetch
//   country-browser.png    the country browser showing a country with its flag
//
//   skyglass-shots OUTDIR      (settings and downloads go where XDG_* point)

#include "app/form1.h"
#include "app/skyglass_app.h"
#include "net/endpoints.h"
#include "platform/dialogs.h"
#include "prefs/appearance.h"
#include "reference/web_form.h"
#include "sample_service.h"
#include "settings/settings_store.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace
{

void settle(int ms)
{
    QDeadlineTimer until(ms);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& done, int ms = 15000)
{
    QDeadlineTimer until(ms);
    while (!done() && !until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

bool save(QWidget* w, const QString& file)
{
    const bool ok = w->grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // Boxes are printed, not shown: nobody is there to close them.
    platform::StderrDialogs dialogs;
    platform::ScopedDialogs guard(&dialogs);
    if (qapp.arguments().size() != 2) {
        std::fprintf(stderr, "usage: skyglass-shots OUTDIR\n");
        return 2;
    }
    const QString out = qapp.arguments().at(1);
    QDir().mkpath(out);
    sample::SampleServiceThread service;
    net::Endpoints::instance().setAll(service.baseUrl());
    settings::write_setting("Settings", "Xpos", "0");
    settings::write_setting("Settings", "Ypos", "0");
    settings::write_setting("Settings", "PauseTime", "600000"); // the shots fetch themselves

    bool ok = true;
    for (const QString& name : prefs::builtinBackgrounds()) {
        settings::write_setting("Settings", "formbkgd", name);
        // Values over the picture, as a user who chose a picture would set them.
        settings::write_setting("Settings", "lbltrans", "y");
        settings::write_setting("Settings", "statsfcolor", name == "sky1" ? "clNavy" : "clYellow");
        app::SkyglassApp sg;
        sg.start();
        sg.Form1()->Get_the_Stats("Boston, MA");
        settle(300);
        ok = save(sg.Form1(), out + "/background-" + name + ".png") && ok;
    }

    settings::write_setting("Settings", "formbkgd", "");
    app::SkyglassApp sg;
    sg.start();
    context::AppContext& ctx = sg.context();
    ctx.commands().run("web:countries");
    auto& web = ctx.window<reference::TfrmWeb>();
    if (!waitFor([&] { return web.findChild<QComboBox*>("cboChoose")->count() > 0; })) {
        std::fprintf(stderr, "skyglass-shots: the country list did not come\n");
        return 1;
    }
    web.findChild<QComboBox*>("cboChoose")
        ->setCurrentIndex(web.findChild<QComboBox*>("cboChoose")->findText("ca,Canada"));
    web.findChild<QPushButton*>("btnGo")->click();
    settle(300);
    ok = save(&web, out + "/country-browser.png") && ok;
    web.close();

    // The appearance window beside the main window.
    ctx.commands().run("prefs:appearance");
    settle(200);
    QWidget* options = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmOptions")) options = w;
    ok = options && save(options, out + "/appearance-window.png") && ok;
    ctx.commands().run("help:appearance");
    settle(200);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("HelpWindow"))
            ok = save(w, out + "/help-window.png") && ok;
    return ok ? 0 : 1;
}
