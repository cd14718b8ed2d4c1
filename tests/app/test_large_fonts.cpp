// "Adjust for Large Fonts" on a 1280 x 1024 screen of 120 pixels per inch: the desktop's own
// scaling is there either way, and the option makes the windows and their fonts larger still,
// every window by the same rule.

#include "app/conditions_panel.h"
#include "app/form1.h"
#include "app/skyglass_app.h"
#include "context/app_context.h"
#include "locations/location_form.h"
#include "prefs/preferences_window.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryFile>
#include <QtTest>

using settings::write_setting;

class TestLargeFonts : public QObject
{
    Q_OBJECT

    struct Look {
        QSize window;
        QSize label;
        qreal fontPoints = 0;
    };
    static Look lookWith(const QString& adjust)
    {
        TestEnv env;
        write_setting("Settings", "AdjustLargeFonts", adjust);
        context::AppContext ctx;
        app::TForm1 f(ctx);
        f.show();
        return {f.size(), f.panel->lblTemp2->size(),
                QFontInfo(f.panel->lblTemp2->font()).pointSizeF()};
    }

    // The sizes of the preferences window and the chooser as the program opens them.
    static QList<QSize> secondaryWindowsWith(const QString& adjust)
    {
        TestEnv env;
        write_setting("Settings", "AdjustLargeFonts", adjust);
        app::SkyglassApp sg;
        sg.start();
        sg.Form1()->timer_startup->stop();
        sg.context().commands().run("prefs:general");
        sg.Form1()->menuAction("mnuChooseLocation")->trigger();
        QList<QSize> sizes{sg.context().window<prefs::TfrmPref>().size(),
                           sg.context().existingWindow<locations::TfrmLocation>()->size()};
        // Shown again, they keep their size: the adjustment is made once.
        sg.context().window<prefs::TfrmPref>().close();
        sg.context().commands().run("prefs:general");
        sizes << sg.context().window<prefs::TfrmPref>().size();
        return sizes;
    }

private slots:
    void screenIs120Dpi()
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        QCOMPARE(qRound(s->logicalDotsPerInch() * s->devicePixelRatio()), 120);
        QCOMPARE(s->geometry().size() * s->devicePixelRatio(), QSize(1280, 1024));
    }

    void optionMakesWindowAndFontsLarger()
    {
        const Look off = lookWith("n");
        const Look on = lookWith("y");
        QVERIFY2(on.window.width() > off.window.width() && on.window.height() > off.window.height(),
                 qPrintable(QString("%1x%2").arg(on.window.width()).arg(on.window.height())));
        QVERIFY(on.window.width() <= 500 && on.window.height() <= 500);
        QVERIFY(on.label.width() > off.label.width());
        QVERIFY(on.fontPoints > off.fontPoints);
    }

    // The preferences window and the chooser grow as the main window does: by 120 / 96 after
    // the fixed allowance, not by the screen's size over 800 x 600.
    void everyWindowGrowsByTheSameRule()
    {
        const QList<QSize> off = secondaryWindowsWith("n");
        const QList<QSize> on = secondaryWindowsWith("y");
        for (int i = 0; i < 2; ++i) {
            const QSize expected(qRound((off[i].width() + 30) * 1.25),
                                 qRound((off[i].height() + 15) * 1.25));
            QVERIFY2(qAbs(on[i].width() - expected.width()) <= 2 &&
                         qAbs(on[i].height() - expected.height()) <= 2,
                     qPrintable(QString("window %1: %2x%3, expected %4x%5")
                                    .arg(i)
                                    .arg(on[i].width())
                                    .arg(on[i].height())
                                    .arg(expected.width())
                                    .arg(expected.height())));
        }
        QCOMPARE(on[2], on[0]);
    }
};

int main(int argc, char** argv)
{
    // A 1280 x 1024 screen of 120 DPI: Qt scales by 1.25 as the desktop would.
    qputenv("QT_FONT_DPI", "120");
    QTemporaryFile screens;
    if (!screens.open()) return 1;
    screens.write(
        R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 1280, "height": 1024}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestLargeFonts t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_large_fonts.moc"
