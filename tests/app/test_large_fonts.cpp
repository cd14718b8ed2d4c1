// "Adjust for Large Fonts" on a screen of 120 pixels per inch: the desktop's own scaling is
// there either way, and the option makes the window and its fonts larger still.

#include "app/conditions_panel.h"
#include "app/form1.h"
#include "context/app_context.h"
#include "settings/settings_store.h"
#include "test_env.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

using settings::write_setting;

class TestLargeFonts : public QObject {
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
        return {f.size(), f.panel->lblTemp2->size(), QFontInfo(f.panel->lblTemp2->font()).pointSizeF()};
    }

private slots:
    void screenIs120Dpi()
    {
        const QScreen* s = QGuiApplication::primaryScreen();
        QCOMPARE(qRound(s->logicalDotsPerInch() * s->devicePixelRatio()), 120);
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
};

int main(int argc, char** argv)
{
    // A 120 DPI screen: Qt scales by 1.25 as the desktop would.
    qputenv("QT_FONT_DPI", "120");
    QApplication app(argc, argv);
    TestLargeFonts t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_large_fonts.moc"
